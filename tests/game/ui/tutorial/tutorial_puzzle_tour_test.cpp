// The mini-games' first-time explanation and the tour of their controls: the whole tour once for
// each limit kind, the skip step alone for a later mini-game, the active flag as it was found, and
// the tour's spot and pointer moved for wide screens and safe areas.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_locations.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/screens/puzzles/puzzle_screen_fixture.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_hints_dialog.h"

namespace qm::testing {
namespace {

TEST(PuzzleTourShiftTest, WideScreensMoveTheSpotRightLessTheRightMarginAfterTheFirstStep) {
  struct Case {
    const char* name;
    int step;
    double width, base, right_margin, shift;
  } cases[] = {
      {"TabletAtItsBaseWidth", 1, 1024, 1024, 0, 0},
      {"NarrowerThanTheBase", 2, 1000, 1024, 44, 0},
      {"WideTabletFirstStep", 1, 1366, 1024, 0, 342},
      {"WideTabletFirstStepIgnoresTheMargin", 1, 1366, 1024, 44, 342},
      {"WideTabletSecondStepLessTheMargin", 2, 1366, 1024, 44, 298},
      {"WideTabletSkipStepLessTheMargin", 3, 1366, 1024, 44, 298},
      {"WideTabletSecondStepWithoutAMargin", 2, 1366, 1024, 0, 342},
      {"WidePhoneSkipStep", 3, 568, 480, 44, 44},
      {"PhoneAtItsBaseWidth", 3, 480, 480, 44, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(Tutorial::PuzzleTourShift(c.step, c.width, c.base, c.right_margin), c.shift);
  }
}

// A new player's first mini-games: nothing of the tours seen yet.
class PuzzleTourTest : public PuzzleScreenTest {
 protected:
  bool ToursSeen() const override { return false; }

  static TutorialPuzzleDialog* Explanation(engine::Screen& screen) {
    TutorialPuzzleDialog* dialog = TutorialPuzzleDialog::GetInstance(&screen);
    return dialog && dialog->IsOpened() ? dialog : nullptr;
  }
  static TutorialPuzzleHintsDialog* Tour(engine::Screen& screen) {
    TutorialPuzzleHintsDialog* dialog = TutorialPuzzleHintsDialog::GetInstance(&screen);
    return dialog && dialog->IsOpened() ? dialog : nullptr;
  }
  // A tap on the dialog's OK, and the frames of its close (and of the next step's opening).
  static void TapOk(engine::Dialog& dialog) {
    engine::Widget* ok = dialog.GetField("ok_btn");
    ASSERT_NE(ok, nullptr);
    Tap(ok->rect().x + ok->rect().w / 2, ok->rect().y + ok->rect().h / 2);
    Settle();
  }
  // The titles of the tour's steps as the player taps through them.
  std::vector<std::string> TourTitles(engine::Screen& screen) {
    std::vector<std::string> titles;
    for (int i = 0; i < 5; ++i) {
      TutorialPuzzleHintsDialog* tour = Tour(screen);
      if (!tour) break;
      titles.push_back(tour->parts().title->text());
      EXPECT_TRUE(User::isTutorialActive().value_or(false)) << "step " << tour->step();
      TapOk(*tour);
    }
    return titles;
  }
};

TEST_F(PuzzleTourTest, TheMoveAndTimeKindsGetTheWholeTourOnceThenALaterGameTheSkipStepAlone) {
  const std::vector<std::string> moves = {GetString("tutorial_buy_moves_title_lbl"),
                                          GetString("tutorial", "tutorial_puzzle_pawn_title_lbl"),
                                          GetString("tutorial", "tutorial_puzzle_skip_title_lbl")};
  const std::vector<std::string> time = {
      GetString("tutorial", "tutorial_buy_time_title_lbl"),
      GetString("tutorial", "tutorial_puzzle_hourglass_title_lbl"),
      GetString("tutorial", "tutorial_puzzle_skip_title_lbl")};

  // The first move game: its explanation, then the three steps with the moves texts.
  CardPuzzleScreen* cards = Enter(kCards);
  ASSERT_NE(cards, nullptr);
  Settle();
  TutorialPuzzleDialog* explanation = Explanation(*cards);
  ASSERT_NE(explanation, nullptr);
  EXPECT_EQ(explanation->parts().info->text(), CommonLocations::GetTutorialInfo(kCards));
  EXPECT_TRUE(cards->Game().IsHeld());
  TapOk(*explanation);
  EXPECT_EQ(TourTitles(*cards), moves);
  EXPECT_TRUE(User::getPuzzleBuyMovesTutorialDialogStatus());
  EXPECT_FALSE(User::getPuzzleTimeTutorialDialogStatus());
  EXPECT_TRUE(User::getPuzzleTutorialDialogStatus(kCards));
  EXPECT_FALSE(cards->Game().IsHeld());

  // The first time game: its explanation, then the whole tour with the time texts.
  CardPuzzleScreen* runes = Enter(kRunes);
  ASSERT_NE(runes, nullptr);
  Settle();
  ASSERT_NE(Explanation(*runes), nullptr);
  TapOk(*Explanation(*runes));
  EXPECT_EQ(TourTitles(*runes), time);
  EXPECT_TRUE(User::getPuzzleTimeTutorialDialogStatus());

  // A later game met for the first time (both kinds toured): the explanation and the skip alone.
  User::setPuzzleTutorialDialogStatus(kCards, false);
  cards = Enter(kCards);
  ASSERT_NE(cards, nullptr);
  Settle();
  ASSERT_NE(Explanation(*cards), nullptr);
  TapOk(*Explanation(*cards));
  ASSERT_NE(Tour(*cards), nullptr);
  EXPECT_EQ(Tour(*cards)->step(), 3);
  EXPECT_EQ(TourTitles(*cards), std::vector<std::string>{moves.back()});

  // Seen to the end: neither dialog opens again.
  cards = Enter(kCards);
  ASSERT_NE(cards, nullptr);
  Settle();
  EXPECT_EQ(Explanation(*cards), nullptr);
  EXPECT_EQ(Tour(*cards), nullptr);
}

TEST_F(PuzzleTourTest, TheActiveFlagEndsAsTheTourFoundItAndASaveMidTourKeepsIt) {
  for (const bool found : {false, true}) {
    SCOPED_TRACE(found ? "active before" : "inactive before");
    User::setTutorialActiveIn(UserSaves::Data(), found);
    User::setPuzzleTutorialDialogStatus(kCards, false);
    CardPuzzleScreen* cards = Enter(kCards);
    ASSERT_NE(cards, nullptr);
    Settle();
    ASSERT_NE(Explanation(*cards), nullptr);
    EXPECT_TRUE(User::isTutorialActive().value_or(false));
    TapOk(*Explanation(*cards));
    ASSERT_NE(Tour(*cards), nullptr);
    // What a save written now holds.
    EXPECT_EQ(User::isTutorialActiveIn(UserSaves::Data()), std::optional<bool>(found));
    while (TutorialPuzzleHintsDialog* tour = Tour(*cards)) TapOk(*tour);
    EXPECT_EQ(User::isTutorialActive(), std::optional<bool>(found));
  }
}

TEST_F(PuzzleTourTest, EachStepLightsItsControlAndTheBackKeyActsAsOk) {
  CardPuzzleScreen* cards = Enter(kCards);
  ASSERT_NE(cards, nullptr);
  Settle();
  ASSERT_NE(Explanation(*cards), nullptr);
  cards->processBackPressed();
  Settle();
  TutorialPuzzleHintsDialog* tour = Tour(*cards);
  ASSERT_NE(tour, nullptr);
  EXPECT_EQ(tour->step(), 1);
  EXPECT_TRUE(tour->faded_container()->IsVisible());
  EXPECT_TRUE(tour->faded_container()->tutorial_shift());
  EXPECT_EQ(tour->faded_container()->aperture(), (engine::Rect{864, -6, 166, 76}));
  EXPECT_EQ(tour->pointer()->direction(), "up");
  cards->processBackPressed();
  Settle();
  tour = Tour(*cards);
  ASSERT_NE(tour, nullptr);
  EXPECT_EQ(tour->step(), 2);
  EXPECT_EQ(tour->faded_container()->aperture(), (engine::Rect{914, 686, 116, 72}));
  EXPECT_EQ(tour->pointer()->direction(), "down");
  // A tap on the box does nothing; a tap beside it acts as OK.
  Tap(512, 384);
  Settle();
  ASSERT_NE(Tour(*cards), nullptr);
  EXPECT_EQ(Tour(*cards)->step(), 2);
  Tap(100, 600);
  Settle();
  ASSERT_NE(Tour(*cards), nullptr);
  EXPECT_EQ(Tour(*cards)->step(), 3);
  EXPECT_EQ(Tour(*cards)->parts().info->text(), cards->GetSkipInfo());
}

}  // namespace
}  // namespace qm::testing
