// The scene's feature introductions: the scene-mode explanation on the first visit in each mode,
// the black cat taken for the player, the final combo hint and a bonus introduced with its free
// charge, each offered once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "game/common/utils/strings.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items/cat_piece.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_mode_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm::testing {
namespace {

// A player past the first run, who did not skip it.
class IntroductionsTest : public SceneTest {
 protected:
  // These tests need introductions that are still due. Where another introduction could open
  // instead of the one under test, the test marks that other one as shown itself.
  bool IntroductionsSeen() const override { return false; }
  // Starts the game, then writes the tutorial state over it: first run completed, cursor one past
  // its last hint and no stage active, so that a running stage does not stand in the way of an
  // introduction.
  void SetUp() override {
    StartGame();
    Tutorial::HoldMapStages(false);
    User::SetTutorialSkip(false);
    User::SetTutorialCompleted(true);
    User::SetCurrentTutorialStage(Tutorial::Stage_HOTimerPanel + 1);  // the first run is over
    User::setTutorialActive(false);
  }
  // Gives null both when the screen has no such dialog and when it has one that is closed, so
  // callers can read null simply as "not open".
  static TutorialHoModeDialog* ModeDialog(engine::Screen& screen) {
    TutorialHoModeDialog* dialog = TutorialHoModeDialog::GetInstance(&screen);
    return dialog && dialog->IsOpened() ? dialog : nullptr;
  }
  // Taps the widget's centre and then runs 1000 of game time, so callers can assert the outcome at
  // once. Checks that depend on timing must count this wait.
  static void TapWidget(engine::Widget& widget) {
    Tap(widget.rect().x + widget.rect().w / 2, widget.rect().y + widget.rect().h / 2);
    Frames(1000);
  }
  // Goes back to the town map first, so even a second call for the same location is a new entry
  // into the scene. Callers must use the returned pointer in place of the one from an earlier
  // visit.
  HiddenBaseScreen* Visit(const std::string& location, std::optional<SceneLook> look) {
    ScreenManager::Fade(ScreenManager::kTownMap);
    Settle();
    return Enter(location, look);
  }
};

TEST_F(IntroductionsTest, EachSceneModeIsExplainedOnItsFirstVisitOnly) {
  // A look pairs a regime with a list of modes. The Image regime is explained with an empty list,
  // while Night, Ice and Mirror are explained through the list under the Text regime.
  struct Case {
    const char* name;
    SceneLook look;
    const char* mode;  // "": none is due
  } cases[] = {
      {"PlainTextList", {EnumNumber(HORegime::Text), {}}, ""},
      {"Night", {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Night)}}, "Night"},
      {"Silhouettes", {EnumNumber(HORegime::Image), {}}, "Image"},
      {"Ice", {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}}, "Ice"},
      {"Mirror", {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Mirror)}}, "Mirror"},
  };
  // The cases share one player, so the flags set by earlier ones stay set; each mode appears once
  // in the table and is still new when its turn comes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HiddenBaseScreen* scene = Visit("PlatformLocation", c.look);
    ASSERT_NE(scene, nullptr);
    Frames(1000);
    TutorialHoModeDialog* dialog = ModeDialog(*scene);
    // True for the empty string: the plain text list has nothing to explain, so there is no dialog
    // to answer and no second visit to make.
    if (!*c.mode) {
      EXPECT_EQ(dialog, nullptr);
      continue;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), c.mode);
    EXPECT_EQ(dialog->parts().title->text(), TutorialHoModeDialog::TextsOf(c.mode)->title);
    // Marked as it opens; the scene is held under it.
    EXPECT_TRUE(User::getHoModeDialogStatus(c.mode));
    EXPECT_TRUE(scene->IsHeld());
    TapWidget(*dialog->parts().ok);
    EXPECT_EQ(ModeDialog(*scene), nullptr);
    EXPECT_FALSE(scene->IsHeld());
    // The next visit in the mode explains nothing.
    scene = Visit("PlatformLocation", c.look);
    // Player and look are the same as before, so what keeps the dialog away is the mark left by
    // the first visit.
    ASSERT_NE(scene, nullptr);
    Frames(1000);
    EXPECT_EQ(ModeDialog(*scene), nullptr);
  }
}

TEST_F(IntroductionsTest, EveryModeHasItsTexts) {
  for (const auto& mode : TutorialHoModeDialog::Modes) {
    SCOPED_TRACE(std::string(mode.id));
    const std::optional<TutorialHoModeDialog::ModeTexts> texts =
        TutorialHoModeDialog::TextsOf(mode.id);
    // Must be an ASSERT, since the loop below dereferences the optional.
    ASSERT_TRUE(texts.has_value());
    for (const std::string* text : {&texts->title, &texts->info, &texts->hint}) {
      EXPECT_FALSE(text->empty());
      // Catches a text key that came back in place of its words.
      EXPECT_EQ(text->find("tutorial_"), std::string::npos) << *text;
    }
  }
  // An id without texts gives an empty optional rather than blank strings.
  EXPECT_FALSE(TutorialHoModeDialog::TextsOf("Day").has_value());
}

// Each scene where cats are introduced shows its own cat.
struct CatCase {
  // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
  const char* location;
  // Compared with CatPiece::id() to find the piece, and used as the key of the cat's saved state.
  const char* cat;
};
void PrintTo(const CatCase& c, std::ostream* os) {
  *os << c.location;
}

class BlackCatTest : public IntroductionsTest, public ::testing::WithParamInterface<CatCase> {};

// Follows the introduction through its two steps: the description box, then the lit spot on the
// cat. The cat is still not found when the spot appears; the tap on the spot is what takes it.
TEST_P(BlackCatTest, TheSceneCatIsShownThenTakenForThePlayerOnce) {
  const CatCase& c = GetParam();
  User::EnableBlackCats();
  User::InitializeQuestData("SmallStoryQuest_FoundBlackCat");
  User::SetQuestCompleted("SmallStoryQuest_FoundBlackCat");
  // Marks the final combo hint as shown so that it cannot open in place of the cats. The plain
  // text look used for the visit has no mode dialog either.
  User::setFinalComboTutorialHintDialog(true);
  HiddenBaseScreen* scene = Visit(c.location, SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  Frames(500);
  TutorialBlackCatsDialog* cats = TutorialBlackCatsDialog::GetInstance(scene);
  ASSERT_NE(cats, nullptr);
  ASSERT_TRUE(cats->IsDialogOpened());
  EXPECT_TRUE(scene->IsHeld());
  ASSERT_TRUE(cats->description_dialog()->IsOpened());
  // Taps beside the box do nothing; its OK starts the zoom and, 1200 ms on, the lit spot.
  Tap(20, 20);
  Frames(100);
  EXPECT_TRUE(cats->description_dialog()->IsOpened());
  TapWidget(*cats->description_dialog()->parts().ok);
  // TapWidget has already run 1000, still short of the 1200 after which the spot appears. The next
  // 800 bring the total to 1800, so the button must be visible by then.
  EXPECT_FALSE(cats->ok_btn()->IsVisible());
  Frames(800);
  ASSERT_TRUE(cats->ok_btn()->IsVisible());
  EXPECT_TRUE(cats->faded_container()->IsVisible());
  // The lit spot stands on the cat as the view shows it.
  CatPiece* shown = nullptr;
  // Entries can be null, so each is tested before its id is read.
  for (const auto& piece : scene->Visit().GetCats())
    if (piece && piece->id() == c.cat) shown = piece.get();
  ASSERT_NE(shown, nullptr);
  // The sprite's rectangle is local to the scene's container. Two opposite corners are converted
  // to screen points, so the container's shift and scale are both taken into account before the
  // middle is worked out.
  const engine::Rect& drawn = scene->Sprites().Of(*shown).rect();
  const engine::Point top_left =
      scene->GetModeContainer()->GetPointLocalToScreen({drawn.x, drawn.y}, 1);
  const engine::Point bottom_right =
      scene->GetModeContainer()->GetPointLocalToScreen({drawn.x + drawn.w, drawn.y + drawn.h}, 1);
  const engine::Rect& spot = cats->ok_btn()->rect();
  const engine::Point middle{spot.x + spot.w / 2, spot.y + spot.h / 2};
  const engine::Point cat_middle{(top_left.x + bottom_right.x) / 2,
                                 (top_left.y + bottom_right.y) / 2};
  // Middles are compared within 2 on each axis, which leaves room for rounding.
  EXPECT_NEAR(middle.x, cat_middle.x, 2);
  EXPECT_NEAR(middle.y, cat_middle.y, 2);
  // Opening the dialog and reaching the spot must neither mark the introduction as shown nor take
  // the cat.
  EXPECT_FALSE(User::isCatsTutorialHintDialogShown());
  EXPECT_EQ(User::GetCatPieceState(c.location, Value(c.cat)), User::CatPieceState::NotFound);
  TapWidget(*cats->ok_btn());
  EXPECT_FALSE(cats->IsOpen());
  // The dialog object is still there after closing, so its timer can be asked whether it was
  // stopped.
  EXPECT_FALSE(cats->GetTimer(TutorialBlackCatsDialog::kEmitterTimer)->IsRunning());
  EXPECT_TRUE(User::isCatsTutorialHintDialogShown());
  // Accepts any state other than NotFound; the test does not fix which one a taken cat gets.
  EXPECT_NE(User::GetCatPieceState(c.location, Value(c.cat)), User::CatPieceState::NotFound);
  EXPECT_FALSE(scene->IsHeld());
}

INSTANTIATE_TEST_SUITE_P(Scenes, BlackCatTest,
                         ::testing::Values(CatCase{"PlatformLocation", "loc_platform_cat_1"},
                                           CatCase{"PorchLocation", "loc_porch_cat_1"},
                                           CatCase{"MagicShopLocation", "loc_magic_shop_cat_1"}),
                         [](const ::testing::TestParamInfo<CatCase>& info) {
                           return std::string(info.param.location);
                         });

TEST_F(IntroductionsTest, TheBlackCatsSupportOpeningNeedsACatOfTheScene) {
  // Cats hidden: nothing opens.
  HiddenBaseScreen* scene = Visit("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  // With the introduction marked as shown, a visit has no reason to open the dialog itself, so an
  // open one comes from SupportOpenInstance.
  User::setCatsTutorialHintDialog(true);
  TutorialBlackCatsDialog::SupportOpenInstance(*scene);
  TutorialBlackCatsDialog* cats = TutorialBlackCatsDialog::GetInstance(scene);
  // Both outcomes count as not open: the dialog was never made, or it exists and is closed.
  EXPECT_TRUE(cats == nullptr || cats->IsClosed());
  // Cats shown: it opens with a record for one of them, whose tap takes nothing.
  User::EnableBlackCats();
  // The scene is entered again after the cats are enabled, so that this visit is made with them.
  scene = Visit("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  TutorialBlackCatsDialog::SupportOpenInstance(*scene);
  cats = TutorialBlackCatsDialog::GetInstance(scene);
  ASSERT_NE(cats, nullptr);
  EXPECT_TRUE(cats->IsOpen());
  ASSERT_NE(cats->dialog_settings(), nullptr);
}

TEST_F(IntroductionsTest, TheFinalComboHintShowsAtWoodMasteryOnceAnswered) {
  // Marks the cat introduction as shown, leaving the combo hint as the one that is due.
  User::setCatsTutorialHintDialog(true);
  User::SetLocationMasteringLevel("PlatformLocation", 2);
  HiddenBaseScreen* scene = Visit("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  Frames(500);
  TutorialHintDialog* overlay = TutorialHintDialog::GetInstance(scene);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->IsDialogOpened());
  EXPECT_TRUE(scene->IsHeld());
  // Cancelling counts as an answer: it sets the shown flag and releases the scene.
  overlay->OnCancelBtnClick();
  Frames(1000);
  EXPECT_TRUE(User::isFinalComboTutorialHintDialogShown());
  EXPECT_FALSE(scene->IsHeld());
  // The mastery level is unchanged, so only the shown flag can hold the hint back on this visit.
  scene = Visit("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  Frames(500);
  overlay = TutorialHintDialog::GetInstance(scene);
  EXPECT_TRUE(overlay == nullptr || !overlay->IsDialogOpened());
}

TEST_F(IntroductionsTest, ABonusDueAtTheFirstFindIsIntroducedOnceWithItsFreeCharge) {
  User::setCatsTutorialHintDialog(true);
  User::setFinalComboTutorialHintDialog(true);
  const char* photo = "hint_item_photo";  // fits every visit
  // Creates the bonus's saved record, which the next line then edits in place; the order cannot be
  // swapped, because the path must already lead to a table.
  User::BonusTutorialInitialize(photo);
  GetPath(Value(UserSaves::Data()), {"tutorial", "bonuses", photo}).AsTable()->Set("wait_time", 10);
  // Read before the visit, so the later check holds for any starting amount: 0 must become 1, and
  // 3 must become 4.
  const double charges = User::GetItemQuantity(photo);
  HiddenBaseScreen* scene = Visit("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  Frames(500);
  std::vector<Piece*> pieces = FindablePieces(*scene);
  ASSERT_FALSE(pieces.empty());
  // The find is what triggers the introduction, so the overlay is looked for only after this
  // click.
  scene->onPieceClicked(pieces.front());
  Frames(500);
  TutorialHintDialog* overlay = TutorialHintDialog::GetInstance(scene);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->IsDialogOpened());
  // The free charge is given while the hint is still open, before the player answers it.
  EXPECT_EQ(User::GetItemQuantity(photo), charges + 1);
  EXPECT_TRUE(User::isBonusChargeGiven(photo));
  overlay->OnCancelBtnClick();
  Frames(1000);
  // A separate flag from the one for the charge: this one is checked once the hint has been
  // answered.
  EXPECT_TRUE(User::isBonusHintTutorialShown(photo));
  // Answered: not offered again, and no second free charge.
  scene = Visit("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  Frames(500);
  pieces = FindablePieces(*scene);
  ASSERT_FALSE(pieces.empty());
  // Repeats the find that opened the hint the first time, so the absence of an overlay is not just
  // the lack of a trigger.
  scene->onPieceClicked(pieces.front());
  Frames(500);
  overlay = TutorialHintDialog::GetInstance(scene);
  EXPECT_TRUE(overlay == nullptr || !overlay->IsDialogOpened());
}

}  // namespace
}  // namespace qm::testing
