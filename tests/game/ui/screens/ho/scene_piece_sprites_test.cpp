// The sprites a scene shows its pieces with: every kind of sprite follows its piece through a
// find (the picture it shows, the state its tree line gives, the holder it leaves), and a piece
// that no sprite shows is an error with its id.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/error.h"
#include "game/profile/user/user_pieces.h"
#include "game/rules/items/double_piece.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

// A piece of one kind in a scene, its sprite, and the scene's find of it.
struct Shown {
  ScenePiece* piece = nullptr;
  ScenePieceSprite* sprite = nullptr;
  std::function<void()> find;
};

struct SpriteKind {
  const char* name;
  bool differences;  // played in the difference look, else by day with cats and stamps
  Shown (*pick)(HiddenBaseScreen& scene);
  // Whether a found piece's sprite leaves the holder it flew in (a cat fades where it sat, a
  // stamp stays on the list's layer).
  bool leaves_on_found;
};

void PrintTo(const SpriteKind& kind, std::ostream* os) {
  *os << kind.name;
}

Shown ThingToFind(HiddenBaseScreen& scene) {
  for (const auto& item : scene.Visit().GetSearchItems())
    for (const auto& [id, piece] : item->GetPieces())
      if (item->in_sequence && piece->GetState() == PieceState::Active)
        return {piece.get(), &scene.PieceSprites()->Of(*piece),
                [&scene, p = piece.get()] { scene.FindPiece(*p, false); }};
  return {};
}

Shown Cat(HiddenBaseScreen& scene) {
  if (scene.Visit().GetCats().empty()) return {};
  CatPiece& cat = *scene.Visit().GetCats().front();
  return {&cat, &scene.PieceSprites()->Of(cat), [&scene, &cat] { scene.FindCat(cat); }};
}

Shown Stamp(HiddenBaseScreen& scene) {
  if (scene.Visit().GetStamps().empty()) return {};
  StampPiece& stamp = *scene.Visit().GetStamps().front();
  return {&stamp, &scene.PieceSprites()->Of(stamp), [&scene, &stamp] { scene.FindStamp(stamp); }};
}

const SpriteKind kKinds[] = {
    {"thing to find", false, ThingToFind, true},
    {"difference", true, ThingToFind, true},
    {"black cat", false, Cat, false},
    {"stamp", false, Stamp, false},
};

class SpriteFollowsPieceTest : public SceneTest, public ::testing::WithParamInterface<SpriteKind> {
 protected:
  HiddenBaseScreen* Play() {
    StartGame();
    User::EnableBlackCats();
    User::EnableShowStamps();
    HiddenBaseScreen* scene =
        Enter("KitchenLocation", GetParam().differences ? Differences() : Day());
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  static bool Says(const ScenePieceSprite& sprite, const std::string& words) {
    return sprite.Describe().find(words) != std::string::npos;
  }
};

TEST_P(SpriteFollowsPieceTest, ThroughAFind) {
  HiddenBaseScreen* scene = Play();
  ASSERT_NE(scene, nullptr);
  const Shown shown = GetParam().pick(*scene);
  ASSERT_NE(shown.piece, nullptr) << "the kitchen shows no " << GetParam().name;
  ScenePieceSprite& sprite = *shown.sprite;
  EXPECT_EQ(&sprite.Model(), shown.piece);
  EXPECT_NE(sprite.GetHolder(), nullptr);
  EXPECT_TRUE(Says(sprite, "state=active tappable"));
  ASSERT_FALSE(shown.piece->GetDefFullSprite().empty());
  EXPECT_NE(sprite.sprite(), shown.piece->GetDefFullSprite());

  shown.find();
  EXPECT_EQ(shown.piece->GetState(), PieceState::Moving);
  EXPECT_TRUE(Says(sprite, "state=moving"));
  EXPECT_FALSE(Says(sprite, "tappable"));
  EXPECT_EQ(sprite.sprite(), shown.piece->GetDefFullSprite()) << "the found picture shows";

  Frames(2000);
  EXPECT_EQ(shown.piece->GetState(), PieceState::Found);
  EXPECT_TRUE(Says(sprite, "state=found"));
  if (GetParam().leaves_on_found) {
    EXPECT_EQ(sprite.GetHolder(), nullptr);
    EXPECT_EQ(sprite.parent(), nullptr);
  } else {
    EXPECT_NE(sprite.GetHolder(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpriteFollowsPieceTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return NameOf(info.param.name); });

class PieceSpritesTest : public SceneTest {};

TEST_F(PieceSpritesTest, APieceThatNoSpriteShowsIsAnErrorWithItsId) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  const auto loose = std::make_shared<Piece>("loose_piece", "loose", Table::New(), scene);
  try {
    scene->PieceSprites()->Of(*loose);
    ADD_FAILURE() << "a piece without a sprite was answered";
  } catch (const GameError& error) {
    EXPECT_NE(std::string(error.what()).find("loose_piece"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace qm::testing
