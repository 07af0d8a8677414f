// The scene bonuses used in a real scene: the charge spent, the effect on the picture and the
// list, the countdown on the scene clock and the finish; then each bonus's own rules. The hint's
// choice of pieces, which reads the visit alone, is tested on the visit model
// (hint_bonus_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/particles.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/kit/system/display_settings.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/screens/bonuses/hint_bonus.h"
#include "game/ui/screens/bonuses/lamp_bonus.h"
#include "game/ui/screens/bonuses/magic_bonus.h"
#include "game/ui/screens/bonuses/palette_bonus.h"
#include "game/ui/screens/bonuses/photo_bonus.h"
#include "game/ui/screens/bonuses/sun_bonus.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/ho_search_item_image_panel.h"
#include "game/ui/screens/ho/ho_search_mode_container.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Plays the kitchen scene in a chosen look, uses a bonus in it and checks the picture, the word
// list, the charges and the pointer. Tables of cases pair a bonus with a look and its expected
// outcome; the parameterised tests enter the scene, add charges, call Activate and move the scene
// clock on with Frames, in milliseconds. Effects and sounds are read from engine records that pile
// up until cleared, so tests clear them just before the step they measure. Single tests after the
// tables cover what belongs to one bonus, such as the lamp's width or the photo's cards.
SceneLook Ice() {
  return {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}};
}

// The lambdas in the case tables are not members of the fixture, so the helpers they call are
// public and static and take the scene as an argument.
class SceneBonusesTest : public SceneTest {
 public:
  // What the cases' checks read.
  using SceneTest::FindablePieces;
  using SceneTest::Played;
  // Callers cast the result to the concrete bonus. They use static_cast where the id settles the
  // type and dynamic_cast where the type is itself under test.
  static Bonus& BonusOf(HiddenBaseScreen& scene, std::string_view id) {
    return scene.GetBottomPanel()->GetBonusManager().GetBonus(id);
  }
  // Read in day and ice scenes too, because this layer also holds the hit sprite of the aperture.
  static engine::NightLayer& NightOf(HiddenBaseScreen& scene) {
    return *scene.GetModeContainer()->night_layer();
  }
  // The aperture comes as edges, not as a position and size: left 100 and right 300 give a centre
  // of 200 and a width of 200.
  static engine::Point ApertureCentre(HiddenBaseScreen& scene) {
    const engine::Edges a = scene.GetModeContainer()->GetFadedContainerAperture();
    return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
  }
  static double ApertureWidth(HiddenBaseScreen& scene) {
    const engine::Edges a = scene.GetModeContainer()->GetFadedContainerAperture();
    return a.right - a.left;
  }
  // A match must open the line, and the space after the name keeps a longer name with the same
  // beginning from matching.
  static bool Started(const std::string& effect) {
    for (const std::string& line : engine::ParticleRecord())
      if (line.rfind("start " + effect + " ", 0) == 0) return true;
    return false;
  }
  static bool StartedAt(const std::string& effect, engine::Point at) {
    for (const std::string& line : engine::ParticleRecord()) {
      if (line.rfind("start " + effect + " ", 0) != 0) continue;
      double x = 0;
      double y = 0;
      // The 7 skips "start " and the space after the name. For hint_particle, 13 letters long,
      // reading starts at offset 20, on the first digit of x. A line without two numbers is passed
      // over.
      if (std::sscanf(line.c_str() + effect.size() + 7, "%lf %lf", &x, &y) == 2 &&
          std::abs(x - at.x) < 1e-6 && std::abs(y - at.y) < 1e-6)
        return true;
    }
    return false;
  }
  // The widgets of that id shown below the widget.
  static int CountShown(const engine::Widget& root, const std::string& id) {
    int count = 0;
    for (const engine::WidgetRef& child : root.children()) {
      if (child->id() == id && !child->IsDeleted() && child->IsVisible()) ++count;
      // The search goes into every child, matched or not, hidden or not. The root itself is not
      // counted.
      count += CountShown(*child, id);
    }
    return count;
  }
  // The cast is unchecked, so call this only for a look whose container is a HOSearchModeContainer
  // with an ice layer.
  static engine::IceLayer& IceOf(HiddenBaseScreen& scene) {
    return *static_cast<HOSearchModeContainer*>(scene.GetModeContainer())
                ->ice_mode_cnt()
                ->ice_layer();
  }

 protected:
  HiddenBaseScreen* Play(SceneLook look) {
    StartGame();
    HiddenBaseScreen* scene = Enter("KitchenLocation", look);
    // ASSERT_NE cannot be used in a function that returns a value, so a failed entry is only
    // reported here and each caller must stop on null itself.
    EXPECT_NE(scene, nullptr);
    return scene;
  }
};

// ---- every bonus through one use, its countdown and its end

struct UseCase {
  const char* name;
  std::string_view id;
  // A function rather than a value, so the look is built when the test runs and not while the
  // table is being initialised.
  SceneLook (*look)();
  // What the effect shows once it has had time to play out (the scene, the state before use).
  std::function<void(HiddenBaseScreen&)> effect;
  // What is left once the bonus has ended and its closing effect played.
  std::function<void(HiddenBaseScreen&)> finished;
};
void PrintTo(const UseCase& c, std::ostream* os) {
  *os << c.name;
}

// Each row picks a look in which its bonus may be used: night for the day and the lamp, ice for
// the sun. A null check is skipped by the test.
const UseCase kUses[] = {
    {"the hint glides the aperture onto a piece to find", GameBonusId::HINT, Day,
     [](HiddenBaseScreen& scene) {
       // The sparkle stands on one of the pieces to find.
       bool on_piece = false;
       // The hint chooses its piece at random, so a sparkle on any findable piece passes. The hint
       // does not collect the piece, which is therefore still in this list.
       for (Piece* piece : SceneBonusesTest::FindablePieces(scene)) {
         const engine::Point p = piece->GetCenter();
         on_piece = on_piece || SceneBonusesTest::StartedAt("hint_particle", p);
       }
       EXPECT_TRUE(on_piece);
       EXPECT_TRUE(SceneBonusesTest::Played("loc_btn_hint_snd"));
     },
     nullptr},
    {"the palette turns the word list into coloured pictures", GameBonusId::PALETTE, Day,
     [](HiddenBaseScreen& scene) {
       EXPECT_EQ(scene.GetSIPanel(), scene.GetBottomPanel()->GetSIImagePanel());
       EXPECT_EQ(scene.GetBottomPanel()->GetSIImagePanel()->GetImageMode(), HOImageMode::Color);
       EXPECT_TRUE(SceneBonusesTest::Started("toimage_effect_panel"));
       // The button is off while the colour effect plays; by now it must be on again, though the
       // palette is still running.
       EXPECT_TRUE(scene.GetBottomPanel()->pause_btn()->IsEnabled());
     },
     [](HiddenBaseScreen& scene) {
       EXPECT_EQ(scene.GetSIPanel(), scene.GetBottomPanel()->GetSITextPanel());
       // The picture panel is no longer the list in use, but its mode must go back as well.
       EXPECT_EQ(scene.GetBottomPanel()->GetSIImagePanel()->GetImageMode(),
                 HOImageMode::Silhouette);
       EXPECT_TRUE(scene.GetBottomPanel()->pause_btn()->IsEnabled());
     }},
    {"the day lifts the darkness of a night scene", GameBonusId::DAY, Night,
     [](HiddenBaseScreen& scene) {
       EXPECT_FALSE(scene.GetModeContainer()->IsNightMode());
       // Exact values are right here: the fade has run its course, so the darkness is gone
       // entirely, and after the finish entirely back.
       EXPECT_EQ(SceneBonusesTest::NightOf(scene).alpha(), 0);
     },
     [](HiddenBaseScreen& scene) {
       EXPECT_TRUE(scene.GetModeContainer()->IsNightMode());
       EXPECT_EQ(SceneBonusesTest::NightOf(scene).alpha(), 1);
     }},
    {"the lamp widens the aperture by its scale", GameBonusId::LAMP, Night,
     [](HiddenBaseScreen& scene) {
       EXPECT_TRUE(SceneBonusesTest::Played("loc_bonus_lamp_snd"));
       // Only a rough check, as the width before the use is not known here; the lamp's own test
       // measures the scale.
       EXPECT_GT(SceneBonusesTest::ApertureWidth(scene), 0);
     },
     nullptr},
    {"the sun puts its frame on the ice and holds the pointer", GameBonusId::SUN, Ice,
     [](HiddenBaseScreen& scene) {
       auto& sun = static_cast<SunBonus&>(SceneBonusesTest::BonusOf(scene, GameBonusId::SUN));
       // A failed ASSERT leaves only this lambda, which is enough to keep the null frame from
       // being read below. The test itself goes on.
       ASSERT_NE(sun.frame(), nullptr);
       EXPECT_TRUE(sun.frame()->IsShown());
       EXPECT_TRUE(sun.HoldsMouseTrack());
       // While the sun runs, the ice must not react to touches itself; the finish gives them back.
       EXPECT_TRUE(SceneBonusesTest::IceOf(scene).ignores_touch());
       EXPECT_EQ(SceneBonusesTest::NightOf(scene).aperture_hit_sprite(), "bonus_sun_frame_spr");
     },
     [](HiddenBaseScreen& scene) {
       auto& sun = static_cast<SunBonus&>(SceneBonusesTest::BonusOf(scene, GameBonusId::SUN));
       // The sun drops its frame at the end, so the pointer is null. The magic ball keeps its
       // image and only hides it.
       EXPECT_EQ(sun.frame(), nullptr);
       EXPECT_FALSE(sun.HoldsMouseTrack());
       EXPECT_FALSE(SceneBonusesTest::IceOf(scene).ignores_touch());
       EXPECT_EQ(SceneBonusesTest::NightOf(scene).aperture_hit_sprite(), "");
     }},
    {"the magic ball sits on the aperture", GameBonusId::MAGIC_BALL, Day,
     [](HiddenBaseScreen& scene) {
       auto& ball =
           static_cast<MagicBonus&>(SceneBonusesTest::BonusOf(scene, GameBonusId::MAGIC_BALL));
       EXPECT_TRUE(ball.ball_image()->IsShown());
       EXPECT_TRUE(ball.HoldsMouseTrack());
       EXPECT_EQ(SceneBonusesTest::NightOf(scene).aperture_hit_sprite(), "bonus_magic_ball_spr");
       EXPECT_TRUE(SceneBonusesTest::Played("loc_bonus_magic_ball_snd"));
     },
     [](HiddenBaseScreen& scene) {
       auto& ball =
           static_cast<MagicBonus&>(SceneBonusesTest::BonusOf(scene, GameBonusId::MAGIC_BALL));
       EXPECT_FALSE(ball.ball_image()->IsShown());
       EXPECT_FALSE(ball.HoldsMouseTrack());
       EXPECT_EQ(SceneBonusesTest::NightOf(scene).aperture_hit_sprite(), "");
     }},
    {"the photo lays cards of the pieces to find", GameBonusId::PHOTO, Day,
     [](HiddenBaseScreen& scene) {
       auto& photo = static_cast<PhotoBonus&>(SceneBonusesTest::BonusOf(scene, GameBonusId::PHOTO));
       const int findable = static_cast<int>(SceneBonusesTest::FindablePieces(scene).size());
       // With a limit of 5, three findable pieces would show 3 cards and nine would show 5.
       EXPECT_EQ(photo.ShownCards(), std::min(findable, photo.photos_limit()));
       EXPECT_TRUE(photo.holder()->IsShown());
       EXPECT_TRUE(photo.flash()->image()->IsShown());
       EXPECT_TRUE(SceneBonusesTest::Started("photo_effect"));
       EXPECT_TRUE(SceneBonusesTest::Played("loc_bonus_foto_snd"));
     },
     [](HiddenBaseScreen& scene) {
       auto& photo = static_cast<PhotoBonus&>(SceneBonusesTest::BonusOf(scene, GameBonusId::PHOTO));
       EXPECT_FALSE(photo.holder()->IsVisible());
       EXPECT_EQ(photo.ShownCards(), 0);
     }},
};

class SceneBonusUseTest : public SceneBonusesTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(SceneBonusUseTest, SpendsAChargeShowsTheEffectCountsDownAndFinishes) {
  const UseCase& c = GetParam();
  HiddenBaseScreen* scene = Play(c.look());
  ASSERT_NE(scene, nullptr);
  const std::string id(c.id);
  // Two charges, so that one is left after the use and the later refusal cannot come from an empty
  // stock.
  User::AddItem(id, 2);
  const double held = User::GetItemQuantity(id);
  Bonus& bonus = BonusOf(*scene, id);
  // A bonus with no active time in the balance counts as 0, and the rest of the test takes it as
  // one that acts at once.
  const double time = Balance::getBonusActiveTime(id).value_or(0);
  ASSERT_TRUE(bonus.IsCanBeActivated());
  // Entering the scene may have left sounds and effects in the records, and those must not pass
  // for the bonus's own.
  engine::ClearAudioRecord();
  engine::ClearParticleRecord();

  ASSERT_TRUE(bonus.Activate());
  EXPECT_EQ(User::GetItemQuantity(id), held - 1) << "one charge spent";
  EXPECT_EQ(bonus.IsActive(), time > 0);
  EXPECT_EQ(bonus.GetTimeLeft(), time);
  if (time > 0) {
    EXPECT_FALSE(bonus.IsCanBeActivated()) << "an active bonus is not used again";
  }
  Frames(1800);
  if (c.effect) c.effect(*scene);

  if (time > 0) {
    // A 10 s bonus should have about 8.2 s left; the tolerance takes in the length of a frame.
    EXPECT_NEAR(bonus.GetTimeLeft(), time - 1.8, 0.1) << "counted down on the scene clock";
    // Runs the rest of the time and 100 ms more, so the end is surely crossed. For 10 s that is
    // 8300 ms, 10100 ms in all.
    Frames(time * 1000 - 1800 + 100);
    EXPECT_FALSE(bonus.IsActive());
    EXPECT_EQ(bonus.GetTimeLeft(), 0);
    // The bonus is already inactive, but its closing effect still needs time before the picture
    // can be checked.
    Frames(1800);
  }
  if (c.finished) c.finished(*scene);
  // Neither the countdown nor the finish may take another charge.
  EXPECT_EQ(User::GetItemQuantity(id), held - 1);
}

// Test names allow no spaces, so the sentence in each row goes through NameOf.
INSTANTIATE_TEST_SUITE_P(EveryBonus, SceneBonusUseTest, ::testing::ValuesIn(kUses),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- where a bonus can serve

struct RuleCase {
  const char* name;
  std::string_view id;
  SceneLook (*look)();
  std::string_view running;  // a bonus made active first, or none
  // Expected both of the query and of the use itself.
  bool allowed;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

// The day switches night mode off while it runs, which leaves the lamp in the position of a day
// scene. The sun and the magic ball both hold the pointer, and each is refused while the other
// runs.
const RuleCase kRules[] = {
    {"day in a day scene", GameBonusId::DAY, Day, "", false},
    {"day at night", GameBonusId::DAY, Night, "", true},
    {"lamp in a day scene", GameBonusId::LAMP, Day, "", false},
    {"lamp at night", GameBonusId::LAMP, Night, "", true},
    {"lamp while the day runs", GameBonusId::LAMP, Night, GameBonusId::DAY, false},
    {"sun without ice", GameBonusId::SUN, Day, "", false},
    {"sun on ice", GameBonusId::SUN, Ice, "", true},
    {"sun while the magic ball runs", GameBonusId::SUN, Ice, GameBonusId::MAGIC_BALL, false},
    {"magic ball while the sun runs", GameBonusId::MAGIC_BALL, Ice, GameBonusId::SUN, false},
    {"palette with a word list", GameBonusId::PALETTE, Day, "", true},
    {"palette in the difference mode", GameBonusId::PALETTE, Differences, "", false},
    {"magic ball in the difference mode", GameBonusId::MAGIC_BALL, Differences, "", true},
};

class SceneBonusRuleTest : public SceneBonusesTest,
                           public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SceneBonusRuleTest, ServesOnlyWhereItsRuleAllows) {
  const RuleCase& c = GetParam();
  HiddenBaseScreen* scene = Play(c.look());
  ASSERT_NE(scene, nullptr);
  if (!c.running.empty()) {
    User::AddItem(std::string(c.running), 1);
    // Must succeed, or the refusal expected below would say nothing about the two bonuses
    // together.
    ASSERT_TRUE(BonusOf(*scene, c.running).Activate());
  }
  const std::string id(c.id);
  // With a charge in stock, a refusal can only come from the rule.
  User::AddItem(id, 1);
  const double held = User::GetItemQuantity(id);
  // The query has to come before the use: a timed bonus that has just started answers false.
  EXPECT_EQ(BonusOf(*scene, id).IsCanBeActivated(), c.allowed);
  EXPECT_EQ(BonusOf(*scene, id).Activate(), c.allowed);
  EXPECT_EQ(User::GetItemQuantity(id), c.allowed ? held - 1 : held)
      << "a refused use keeps its charge";
}

INSTANTIATE_TEST_SUITE_P(Looks, SceneBonusRuleTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- a pause and its end rebuild what runs

struct RestoreCase {
  const char* name;
  std::string_view id;
  SceneLook (*look)();
};
void PrintTo(const RestoreCase& c, std::ostream* os) {
  *os << c.name;
}

class PointerBonusRestoreTest : public SceneBonusesTest,
                                public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(PointerBonusRestoreTest, HoldsOnePointerRequestThroughPausesAndNoneAfterItsEnd) {
  HiddenBaseScreen* scene = Play(GetParam().look());
  ASSERT_NE(scene, nullptr);
  const std::string id(GetParam().id);
  // Compared as a difference, so requests the scene holds for itself do not matter.
  const int before = scene->GetModeContainer()->MouseTrackRequests();
  User::AddItem(id, 1);
  Bonus& bonus = BonusOf(*scene, id);
  ASSERT_TRUE(bonus.Activate());
  EXPECT_EQ(scene->GetModeContainer()->MouseTrackRequests(), before + 1);
  // Restored twice without a finish between. If each restore added a request, the count would
  // reach before + 3, and the single Finish could not bring it back to before.
  bonus.Restore();
  bonus.Restore();
  EXPECT_EQ(scene->GetModeContainer()->MouseTrackRequests(), before + 1);
  // One picture follows the aperture, not one per restore.
  const std::string picture = id == GameBonusId::SUN ? "sun_frame_img" : "magic_ball_img";
  Frames(100);
  EXPECT_EQ(CountShown(*scene->GetModeContainer()->zoom_container(), picture), 1);
  bonus.Finish();
  EXPECT_EQ(scene->GetModeContainer()->MouseTrackRequests(), before);
}

INSTANTIATE_TEST_SUITE_P(Pointer, PointerBonusRestoreTest,
                         ::testing::Values(RestoreCase{"the sun on ice", GameBonusId::SUN, Ice},
                                           RestoreCase{"the magic ball at night",
                                                       GameBonusId::MAGIC_BALL, Night}),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- the hint

struct TutorialChargeCase {
  const char* name;
  double charges;
  // A last charge is kept: 1 stays 1, while 2 goes down to 1.
  double left;
};
void PrintTo(const TutorialChargeCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialHintChargeTest : public SceneBonusesTest,
                               public ::testing::WithParamInterface<TutorialChargeCase> {};

TEST_P(TutorialHintChargeTest, TheTutorialKeepsTheLastCharge) {
  HiddenBaseScreen* scene = Play(Day());
  ASSERT_NE(scene, nullptr);
  User::setTutorialActive(true);
  ASSERT_TRUE(User::isTutorialActive().value_or(false));
  const std::string id(GameBonusId::HINT);
  // Clears whatever hints the game began with. Otherwise one added charge might be the second or
  // third and would be spent.
  User::RemoveItem(id, User::GetItemQuantity(id), "test");
  User::AddItem(id, GetParam().charges);
  // True even when the charge is kept: the result says that the hint acted, not that it was paid
  // for.
  EXPECT_TRUE(BonusOf(*scene, id).Activate());
  EXPECT_EQ(User::GetItemQuantity(id), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Charges, TutorialHintChargeTest,
                         ::testing::Values(TutorialChargeCase{"one charge stays", 1, 1},
                                           TutorialChargeCase{"of two one is spent", 2, 1}),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(SceneBonusesTest, OnIceTheHintMeltsThePieceItShows) {
  HiddenBaseScreen* scene = Play(Ice());
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->GetModeContainer()->IsIceEnabled());
  User::AddItem(std::string(GameBonusId::HINT), 1);
  const int before = IceOf(*scene).ActiveSources();
  ASSERT_TRUE(BonusOf(*scene, GameBonusId::HINT).Activate());
  // No frame has run since the use, so the new source of melting is added by Activate itself.
  EXPECT_EQ(IceOf(*scene).ActiveSources(), before + 1);
}

struct ComboPaceCase {
  const char* name;
  std::string_view id;
  bool chain_running;
  // A hint slows only a chain that is already running, while a lamp sets the slow mode without
  // one.
  bool slowed;
};
void PrintTo(const ComboPaceCase& c, std::ostream* os) {
  *os << c.name;
}

class BonusComboPaceTest : public SceneBonusesTest,
                           public ::testing::WithParamInterface<ComboPaceCase> {};

TEST_P(BonusComboPaceTest, AUsedBonusSlowsTheChainForItsPauseTime) {
  const ComboPaceCase& c = GetParam();
  // Night for every row, because the lamp is refused in a day scene.
  HiddenBaseScreen* scene = Play(Night());
  ASSERT_NE(scene, nullptr);
  ComboProgressPanel* panel = scene->GetComboProgressPanel();
  ASSERT_NE(panel, nullptr);
  if (c.chain_running) {
    // A real tap on a piece starts the chain the way play does, so the scene's own link to the
    // panel is used too.
    TapAt(ScreenPoint(*scene, *FindablePieces(*scene).front()));
    ASSERT_TRUE(panel->isComboActive());
  }
  const std::string id(c.id);
  User::AddItem(id, 1);
  ASSERT_TRUE(BonusOf(*scene, id).Activate());
  EXPECT_EQ(panel->isComboTimerPauseMode(), c.slowed);
  if (c.slowed) {
    // Compared with the balance rather than a fixed number, so new tuning does not break the test.
    EXPECT_EQ(panel->getComboTimerPauseTime(), Balance::getBonusComboPauseTime(id).value_or(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, BonusComboPaceTest,
                         ::testing::Values(ComboPaceCase{"a hint with no chain leaves it",
                                                         GameBonusId::HINT, false, false},
                                           ComboPaceCase{"a hint during a chain slows it",
                                                         GameBonusId::HINT, true, true},
                                           ComboPaceCase{"a lamp slows it even with no chain",
                                                         GameBonusId::LAMP, false, true}),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(SceneBonusesTest, InTheDifferenceModeTheHintSparklesInBothPictures) {
  HiddenBaseScreen* scene = Play(Differences());
  ASSERT_NE(scene, nullptr);
  // The cast shows that this mode builds its own kind of hint; the counts below then show what it
  // does.
  ASSERT_NE(dynamic_cast<DoubleHintBonus*>(&BonusOf(*scene, GameBonusId::HINT)), nullptr);
  User::AddItem(std::string(GameBonusId::HINT), 1);
  const engine::Edges aperture = scene->GetModeContainer()->GetFadedContainerAperture();
  engine::ClearParticleRecord();
  ASSERT_TRUE(BonusOf(*scene, GameBonusId::HINT).Activate());
  Frames(600);
  const auto& record = engine::ParticleRecord();
  EXPECT_EQ(
      std::count_if(record.begin(), record.end(),
                    [](const std::string& l) { return l.rfind("start hint_particle ", 0) == 0; }),
      2);
  const engine::Edges after = scene->GetModeContainer()->GetFadedContainerAperture();
  // Elsewhere the hint glides the aperture to its piece; with a sparkle in both pictures it must
  // not move.
  EXPECT_EQ(after.left, aperture.left) << "the aperture stays";
  EXPECT_EQ(after.top, aperture.top);
}

// ---- the lamp

TEST_F(SceneBonusesTest, TheLampWidensAroundTheCentreAndComesBackWithoutANewStartSound) {
  HiddenBaseScreen* scene = Play(Night());
  ASSERT_NE(scene, nullptr);
  const std::string id(GameBonusId::LAMP);
  // Two charges for the two uses below.
  User::AddItem(id, 2);
  const double width = ApertureWidth(*scene);
  const engine::Point centre = ApertureCentre(*scene);
  const double scale = Balance::getBonusItemScale(id);
  Bonus& lamp = BonusOf(*scene, id);
  ASSERT_TRUE(lamp.Activate());
  Frames(700);
  // At a scale of 1.5, an aperture 200 wide would become 300, growing by 50 on each side, which
  // leaves the centre where it was.
  EXPECT_NEAR(ApertureWidth(*scene), width * scale, 1e-6);
  EXPECT_NEAR(ApertureCentre(*scene).x, centre.x, 1e-6);
  EXPECT_NEAR(ApertureCentre(*scene).y, centre.y, 1e-6);
  lamp.Finish();
  Frames(700);
  // Back at the first width, so the second use scales from that width and does not build on the
  // first.
  EXPECT_NEAR(ApertureWidth(*scene), width, 1e-6);
  // The first use and its finish have both left the sound in the record, which would hide a silent
  // second start.
  engine::ClearAudioRecord();
  ASSERT_TRUE(lamp.Activate());
  EXPECT_FALSE(Played("loc_bonus_lamp_snd")) << "a second lamp starts without its sound";
  Frames(700);
  EXPECT_NEAR(ApertureWidth(*scene), width * scale, 1e-6);
  lamp.Finish();
  // The record was last cleared before the silent second start, so the sound found here was played
  // after it.
  EXPECT_TRUE(Played("loc_bonus_lamp_snd")) << "every finish plays it";
}

// ---- the palette

TEST_F(SceneBonusesTest, APaletteEndedAtOnceRestoresTheListAtOnce) {
  HiddenBaseScreen* scene = Play(Day());
  ASSERT_NE(scene, nullptr);
  User::AddItem(std::string(GameBonusId::PALETTE), 1);
  Bonus& palette = BonusOf(*scene, GameBonusId::PALETTE);
  ASSERT_TRUE(palette.Activate());
  EXPECT_EQ(scene->GetSIPanel(), scene->GetBottomPanel()->GetSITextPanel())
      << "the list changes only after the colour effect";
  // Pausing is locked while the list is being changed.
  EXPECT_FALSE(scene->GetBottomPanel()->pause_btn()->IsEnabled());
  Frames(500);
  // True asks for an immediate end. It comes 500 ms in, when the colour effect has begun.
  palette.Finish(true);
  EXPECT_EQ(scene->GetSIPanel(), scene->GetBottomPanel()->GetSITextPanel());
  // Brings the total to 1800 ms, by which time an undisturbed palette has changed the list. A
  // change left waiting by the early finish would show up here.
  Frames(1300);
  EXPECT_EQ(scene->GetSIPanel(), scene->GetBottomPanel()->GetSITextPanel());
  EXPECT_TRUE(scene->GetBottomPanel()->pause_btn()->IsEnabled());
  // The save keeps the list's regime from before the palette, which is the one to go back to.
  EXPECT_EQ(UserSaves::Data()
                ->Get(Value("bonuses"))
                .AsTable()
                ->Get(Value("palette"))
                .AsTable()
                ->Get(Value("prev_mode")),
            Value(EnumNumber(HORegime::Text)));
}

// ---- the magic ball

class MagicBallTest : public SceneBonusesTest {
 protected:
  // Each test starts with the ball already running in a day scene. A fatal failure here keeps the
  // test body from running, so tests use scene and ball without checking them.
  void SetUp() override {
    SceneBonusesTest::SetUp();
    scene = Play(Day());
    ASSERT_NE(scene, nullptr);
    User::AddItem(std::string(GameBonusId::MAGIC_BALL), 1);
    ball = static_cast<MagicBonus*>(&BonusOf(*scene, GameBonusId::MAGIC_BALL));
    ASSERT_TRUE(ball->Activate());
  }
  void ApertureOn(engine::Point p) {
    const engine::Edges a = scene->GetModeContainer()->GetFadedContainerAperture();
    const double w = a.right - a.left;
    const double h = a.bottom - a.top;
    // The container gives edges but takes left, top, width and height. For a centre at 500 and a
    // width of 200, left is 400; the size stays as it was.
    scene->GetModeContainer()->SetFadedContainerAperture(p.x - w / 2, p.y - h / 2, w, h);
  }
  HiddenBaseScreen* scene = nullptr;
  MagicBonus* ball = nullptr;
};

TEST_F(MagicBallTest, ShowsThePieceUnderTheBallFadingInAndFindsItByItsPicture) {
  Piece* piece = FindablePieces(*scene).front();
  ApertureOn(piece->GetCenter());
  // The piece is chosen as soon as the aperture moves, before any frame has run; only its picture
  // needs time.
  ASSERT_EQ(ball->current_piece(), piece);
  EXPECT_EQ(ball->piece_image()->sprite(), piece->GetDefFullSprite());
  EXPECT_EQ(ball->picture_state(), MagicBonus::ItemState::FADE_IN_INIT);
  // Enough for the whole fade, and well within the ball's active time.
  Frames(3000);
  EXPECT_EQ(ball->picture_state(), MagicBonus::ItemState::VISIBLE);
  EXPECT_DOUBLE_EQ(ball->piece_image()->alpha(), 1);
  const int found = scene->getNumberOfCollectedItems();
  // The piece's centre is in the scene's own coordinates and a tap needs screen ones.
  TapAt(scene->GetModeContainer()->GetPointLocalToScreen(piece->GetCenter(), 1));
  EXPECT_EQ(scene->getNumberOfCollectedItems(), found + 1);
  EXPECT_EQ(ball->current_piece(), nullptr) << "the found piece's picture goes as it flies";
  EXPECT_EQ(ball->piece_image()->alpha(), 0);
}

TEST_F(MagicBallTest, AwayFromEveryPieceTheBallShowsNothing) {
  ApertureOn({-5000, -5000});
  EXPECT_EQ(ball->current_piece(), nullptr);
  EXPECT_FALSE(ball->piece_button()->IsVisible());
}

TEST_F(MagicBallTest, AHintedPieceIsShownAtOnce) {
  User::AddItem(std::string(GameBonusId::HINT), 1);
  // Starts with nothing under the ball, so the piece seen later can only have come there through
  // the hint.
  ApertureOn({-5000, -5000});
  ASSERT_TRUE(BonusOf(*scene, GameBonusId::HINT).Activate());
  // Set by the hint's use at once, before the aperture arrives, so that the next piece skips the
  // fade that normally begins in FADE_IN_INIT.
  EXPECT_TRUE(ball->GetInstantTransform());
  Frames(600);
  ASSERT_NE(ball->current_piece(), nullptr);
  EXPECT_EQ(ball->picture_state(), MagicBonus::ItemState::VISIBLE);
  EXPECT_DOUBLE_EQ(ball->piece_image()->alpha(), 1);
}

TEST_F(MagicBallTest, AnAnimatedFinishFadesTheBallAndThePictureOut) {
  ApertureOn(FindablePieces(*scene).front()->GetCenter());
  Frames(3000);
  ASSERT_EQ(ball->picture_state(), MagicBonus::ItemState::VISIBLE);
  ball->Finish();
  EXPECT_EQ(ball->picture_state(), MagicBonus::ItemState::FADE_OUT);
  // The pointer is given up at once, while the ball and the picture are still fading.
  EXPECT_FALSE(ball->HoldsMouseTrack());
  // Short enough to catch the picture between its steps: at a fifth each, five steps would finish
  // it.
  Frames(140);
  EXPECT_GT(ball->piece_image()->alpha(), 0);
  EXPECT_LT(ball->piece_image()->alpha(), 1) << "a fifth of the way out each step";
  EXPECT_TRUE(ball->ball_image()->IsShown()) << "the ball fades out over 0.3 s";
  // 540 ms in all, past both the ball's 0.3 s and the picture's last step.
  Frames(400);
  EXPECT_FALSE(ball->ball_image()->IsShown());
  EXPECT_FALSE(ball->piece_image()->IsShown());
}

// ---- the photo

TEST_F(SceneBonusesTest, APhotoWithNoCardToFillKeepsItsCharge) {
  HiddenBaseScreen* scene = Play(Day());
  ASSERT_NE(scene, nullptr);
  // With every piece inactive there is none left to find, so no card can be filled.
  for (const auto& item : scene->Visit().GetSearchItems())
    for (const auto& [id, piece] : item->GetPieces()) piece->SetState(PieceState::Inactive);
  const std::string id(GameBonusId::PHOTO);
  User::AddItem(id, 1);
  const double held = User::GetItemQuantity(id);
  engine::ClearAudioRecord();
  // The use has to fail before it spends, starts or plays anything, which the checks below follow
  // one by one.
  EXPECT_FALSE(BonusOf(*scene, id).Activate());
  EXPECT_EQ(User::GetItemQuantity(id), held);
  EXPECT_FALSE(BonusOf(*scene, id).IsActive());
  EXPECT_FALSE(Played("loc_bonus_foto_snd"));
}

TEST_F(SceneBonusesTest, ATappedCardFindsItsPieceOnce) {
  HiddenBaseScreen* scene = Play(Day());
  ASSERT_NE(scene, nullptr);
  User::AddItem(std::string(GameBonusId::PHOTO), 1);
  auto& photo = static_cast<PhotoBonus&>(BonusOf(*scene, GameBonusId::PHOTO));
  ASSERT_TRUE(photo.Activate());
  Frames(700);
  PhotoBonusEntity* card = photo.AllCards().front();
  ASSERT_TRUE(card->IsShown());
  // Taken before the tap, while the card still holds its piece.
  Piece* piece = card->GetPiece();
  const int found = scene->getNumberOfCollectedItems();
  engine::Event tap;
  tap.type = engine::kEventEntityClick;
  // The event is sent to the holder with the card's frame as its source, and that source alone
  // tells which card was tapped.
  tap.source = card->frame();
  photo.holder()->Dispatch(tap);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), found + 1);
  EXPECT_NE(piece->GetState(), PieceState::Active);
  // A hidden card cannot be tapped for the same piece again.
  EXPECT_FALSE(card->IsShown());
}

struct CardScaleCase {
  const char* name;
  double data_scale;
  // The piece's own scale held between 0.7 and 1.2: 2.0 becomes 1.2, 0.5 becomes 0.7 and 0.9
  // stays.
  double card_scale;
};
void PrintTo(const CardScaleCase& c, std::ostream* os) {
  *os << c.name;
}

class PhotoCardScaleTest : public SceneBonusesTest,
                           public ::testing::WithParamInterface<CardScaleCase> {};

TEST_P(PhotoCardScaleTest, ACardsScaleIsHeldWithinItsBounds) {
  HiddenBaseScreen* scene = Play(Day());
  ASSERT_NE(scene, nullptr);
  Piece* piece = FindablePieces(*scene).front();
  piece->GetData()->Set("scale", GetParam().data_scale);
  // The card leans up to 20 degrees either way from the piece's own rotation, so 10 gives the
  // range from -10 to 30 checked below.
  piece->GetData()->Set("rotation", 10);
  auto& photo = static_cast<PhotoBonus&>(BonusOf(*scene, GameBonusId::PHOTO));
  // The cards exist before the bonus is used, so one can be filled directly without spending a
  // charge.
  PhotoBonusEntity* card = photo.AllCards().front();
  // The angle is drawn anew at each Initialize, so one try would prove little. The scale must come
  // out the same every time.
  for (int i = 0; i < 20; ++i) {
    card->Initialize(piece, piece->GetDefPosition());
    EXPECT_DOUBLE_EQ(card->scale(), GetParam().card_scale);
    EXPECT_GE(card->angle_degrees(), -10);
    EXPECT_LE(card->angle_degrees(), 30);
    EXPECT_EQ(card->angle_degrees(), std::floor(card->angle_degrees())) << "whole degrees";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, PhotoCardScaleTest,
                         ::testing::Values(CardScaleCase{"twice is held at the most", 2.0, 1.2},
                                           CardScaleCase{"half is held at the least", 0.5, 0.7},
                                           CardScaleCase{"within is kept", 0.9, 0.9}),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(SceneBonusesTest, APhotoRunningWhenTheGameEndsShowsItsCardsAgainOnTheResumedVisit) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  User::AddItem(std::string(GameBonusId::PHOTO), 1);
  ASSERT_TRUE(BonusOf(*scene, GameBonusId::PHOTO).Activate());
  Frames(700);
  // The checks use the scene handed to the lambda; the earlier one belongs to the game that was
  // left.
  RestartAfterLeaving([](HiddenBaseScreen* resumed) {
    ASSERT_NE(resumed, nullptr);
    auto& photo = static_cast<PhotoBonus&>(BonusOf(*resumed, GameBonusId::PHOTO));
    EXPECT_TRUE(photo.IsActive());
    EXPECT_GT(photo.ShownCards(), 0);
    EXPECT_TRUE(photo.holder()->IsVisible());
  });
}

TEST_F(SceneBonusesTest, InTheDifferenceModeCardsComeInPairsHalfAScreenApart) {
  HiddenBaseScreen* scene = Play(Differences());
  ASSERT_NE(scene, nullptr);
  auto* photo = dynamic_cast<DoublePhotoBonus*>(&BonusOf(*scene, GameBonusId::PHOTO));
  ASSERT_NE(photo, nullptr);
  const engine::Rect screen = Settings::GetScreenRect();
  // The place is random, so the distance is checked over several draws.
  for (int i = 0; i < 20; ++i) {
    const auto [left, right] = photo->GetPiecePosition();
    EXPECT_EQ(left.y, right.y);
    // On a screen 1024 wide, the right card stands 512 to the right of the left one, at the same
    // height.
    EXPECT_DOUBLE_EQ(right.x - left.x, screen.w / 2);
  }
  User::AddItem(std::string(GameBonusId::PHOTO), 1);
  ASSERT_TRUE(photo->Activate());
  Frames(700);
  // List 1 holds the cards of the left picture and list 2 those of the right; the same position in
  // both makes a pair.
  PhotoBonusEntity* left = photo->GetEntities(1).front().get();
  PhotoBonusEntity* right = photo->GetEntities(2).front().get();
  ASSERT_TRUE(left->IsShown());
  ASSERT_TRUE(right->IsShown());
  // A copy, so the places can still be read after the tap has found the piece. The map is keyed by
  // piece id, and at() throws if the piece has no entry.
  const auto places = photo->entities_effects().at(left->GetPiece()->id());
  EXPECT_EQ(places.first.y, places.second.y);

  // A tap on the right card finds the piece once and plays its effects at both cards.
  const int found = scene->getNumberOfCollectedItems();
  engine::ClearParticleRecord();
  engine::Event tap;
  tap.type = engine::kEventEntityClick;
  // The tap comes from the item here and from the frame in the single-card test: either part of a
  // card counts.
  tap.source = right->item();
  photo->holder()->Dispatch(tap);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), found + 1);
  // Both cards of the pair go, although only the right one was tapped.
  EXPECT_FALSE(left->IsShown());
  EXPECT_FALSE(right->IsShown());
  // The effect starts at this offset from each card's place: a card at (100, 200) has it at (147,
  // 247).
  const engine::Point hot{47, 47};
  EXPECT_TRUE(StartedAt("diff_mode_effect", {places.first.x + hot.x, places.first.y + hot.y}));
  EXPECT_TRUE(StartedAt("diff_mode_effect", {places.second.x + hot.x, places.second.y + hot.y}));
}

}  // namespace
}  // namespace qm::testing
