// The hint's choice over a visit, without a screen: never the same position twice running, only
// the tutorial's item while the tutorial restricts the finds, and no charge spent when there is
// nothing to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_items.h"
#include "game/rules/screens/ho/visit_fixture.h"
#include "game/ui/screens/bonuses/hint_bonus.h"

namespace qm::testing {
namespace {

class HintChoiceTest : public VisitTest {
 protected:
  void SetUp() override {
    VisitTest::SetUp();
    InstallShippedFiles(home_.path() / "game",
                        {"assets/data/scripts/screens/desc/ho_bonuses_desc.tbl"});
    AddCatalogueItem("hints", std::string(GameBonusId::HINT));
    // The achievements that count items are not the hint's concern here.
    scene = &Enter(kKitchen);
    hint = std::make_unique<HintBonus>(Table::New(), Table::New(), scene);
  }

  RecordingScene* scene = nullptr;
  std::unique_ptr<HintBonus> hint;
};

TEST_F(HintChoiceTest, NeverChoosesThePreviousPositionTwiceRunning) {
  int previous = hint->GetRandomIndex(3);
  for (int i = 0; i < 50; ++i) {
    const int index = hint->GetRandomIndex(3);
    EXPECT_NE(index, previous);
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 3);
    previous = index;
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hint->GetRandomIndex(1), 1) << "one candidate, every time";
}

TEST_F(HintChoiceTest, WithNothingToShowSpendsNothing) {
  User::AddItem(std::string(GameBonusId::HINT), 1);
  const double held = User::GetItemQuantity(std::string(GameBonusId::HINT));
  scene->Visit().SetTutorialSearchItems(std::vector<std::string>{"no_such_item"});
  engine::ClearAudioRecord();
  EXPECT_FALSE(hint->Activate());
  EXPECT_EQ(User::GetItemQuantity(std::string(GameBonusId::HINT)), held);
  EXPECT_EQ(Sounds("loc_btn_hint_snd"), 0);
}

TEST_F(HintChoiceTest, UnderATutorialRestrictionShowsTheTutorialsItem) {
  Piece* wanted = FindablePieces(scene->Visit()).back();
  scene->Visit().SetTutorialSearchItems(std::vector<std::string>{wanted->GetSearchId()});
  for (Piece* piece : hint->GetPieceList()) EXPECT_EQ(piece->GetSearchId(), wanted->GetSearchId());
  EXPECT_FALSE(hint->GetPieceList().empty());
}

}  // namespace
}  // namespace qm::testing
