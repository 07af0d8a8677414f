// The hint overlay on the town map: when the step's callback runs for each close rule, the tap
// through its lit spot and its text box's OK, what shows for a record's layer and text choices,
// the press shown on the forwarded button, the back key's rule and the emitter's timer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/input.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

TableRef Record(const std::string& fields) {
  DataReadResult read = ReadDataText("return {" + fields + "}", "hint.tbl");
  EXPECT_TRUE(read) << read.error;
  return read ? read.table : Table::New();
}

class TutorialHintDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap(device_);
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    Frames(1500);
    // The service notices of a home past the tutorial go first.
    for (engine::Dialog* dialog : engine::OpenDialogsIn(*map_))
      if (dynamic_cast<ScriptBaseDialog*>(dialog)) dialog->Close();
    Frames(1000);
  }
  TutorialHintDialog* Open(const std::string& fields, engine::Widget* control = nullptr,
                           engine::Widget* button = nullptr) {
    TutorialHintDialog* dialog = TutorialHintDialog::OpenInstance(
        map_, Value(Record(fields)), control, button,
        [this] { calls_.push_back(TutorialHintDialog::GetInstance(map_)->GetViewState()); });
    Frames(100);
    return dialog;
  }
  engine::DeviceProfile device_ = Device("tablet", 1024, 768);
  SelectorScreen* map_ = nullptr;
  std::vector<engine::ViewState> calls_;  // the overlay's state at each callback
};

struct TimingCase {
  std::string name;
  std::string rule;  // the record's do_action_after_close
  std::vector<engine::ViewState> calls;
};
void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

class HintOverlayTimingTest : public TutorialHintDialogTest,
                              public ::testing::WithParamInterface<TimingCase> {};

// False: on the tap, while the overlay closes; true: once it has closed; missing: never. Either
// way the overlay closes.
TEST_P(HintOverlayTimingTest, TheCallbackRunsByTheCloseRule) {
  const TimingCase& c = GetParam();
  TutorialHintDialog* dialog =
      Open("radius = 30, offset = { 400, 400 }, direction = \"down\"" + c.rule);
  ASSERT_TRUE(dialog->IsDialogOpened());
  const engine::Rect spot = dialog->cancel_btn()->rect();
  engine::TapAt(spot.x + spot.w / 2, spot.y + spot.h / 2);
  engine::Frame(16);
  EXPECT_FALSE(dialog->IsDialogOpened());
  Frames(700);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_EQ(calls_, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HintOverlayTimingTest,
    ::testing::Values(
        TimingCase{"OnTheTap", ", do_action_after_close = false", {engine::ViewState::Closing}},
        TimingCase{"AfterTheClose", ", do_action_after_close = true", {engine::ViewState::Closed}},
        TimingCase{"Never", "", {}}),
    ByName());

// CloseInstance on a screen without an overlay does nothing; on an open one it acts as the tap,
// once, however often it is called.
TEST_F(TutorialHintDialogTest, CloseInstanceActsAsTheTapOnce) {
  TutorialHintDialog::CloseInstance(map_);
  EXPECT_EQ(TutorialHintDialog::GetInstance(map_), nullptr);
  Open("radius = 30, offset = { 400, 400 }, direction = \"up\", do_action_after_close = false");
  TutorialHintDialog::CloseInstance(map_);
  TutorialHintDialog::CloseInstance(map_);
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_FALSE(TutorialHintDialog::IsInstanceOpened(map_));
}

// The text box's OK acts as the tap on the lit spot.
TEST_F(TutorialHintDialogTest, TheBoxOkActsAsTheTap) {
  TutorialHintDialog* dialog = Open(
      "radius = 30, offset = { 512, 600 }, direction = \"down\", text = \"Look\", "
      "show_ok_btn = true, do_action_after_close = true");
  engine::Button* ok = dialog->inner_dialog()->ok_btn();
  ASSERT_TRUE(ok->IsShown());
  engine::TapAt(ok->x() + ok->width() / 2, ok->y() + ok->height() / 2);
  Frames(700);
  EXPECT_EQ(calls_.size(), 1u);
}

struct LookCase {
  std::string name;
  std::string fields;
  bool dark, sprite, box, line, hint, pointer;
};
void PrintTo(const LookCase& c, std::ostream* os) {
  *os << c.name;
}

class HintOverlayLookTest : public TutorialHintDialogTest,
                            public ::testing::WithParamInterface<LookCase> {};

TEST_P(HintOverlayLookTest, ShowsWhatTheRecordAsks) {
  const LookCase& c = GetParam();
  TutorialHintDialog* dialog =
      Open("radius = 30, offset = { 512, 600 }, direction = \"down\", " + c.fields);
  Frames(900);
  EXPECT_EQ(dialog->faded_container()->IsShown(), c.dark);
  EXPECT_EQ(dialog->faded_img()->IsShown(), c.sprite);
  TutorialHintInnerDialog* box = dialog->inner_dialog();
  EXPECT_EQ(box->IsShown(), c.box);
  if (c.box) {
    EXPECT_EQ(box->dividing_line_img()->IsShown(), c.line);
    EXPECT_EQ(box->hint_txt_lbl()->IsShown(), c.hint);
  }
  EXPECT_EQ(dialog->pointer()->IsShown(), c.pointer);
  EXPECT_TRUE(dialog->cancel_btn()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(
    Records, HintOverlayLookTest,
    ::testing::Values(LookCase{"TextAndHint", "text = \"A\", hint_text = \"B\"", true, false, true,
                               true, true, true},
                      // The explanation takes the hint's place; the line goes.
                      LookCase{"TextAlone", "text = \"A\"", true, false, true, false, false, true},
                      // No text: no box, whatever else it has.
                      LookCase{"TitleWithoutText", "title = \"T\", hint_text = \"B\"", true, false,
                               false, false, false, true},
                      LookCase{"TextNotShown", "text = \"A\", show_text = false", true, false,
                               false, false, false, true},
                      LookCase{"NoFade", "show_fade = false, text = \"A\"", false, false, true,
                               false, false, true},
                      LookCase{"Sprite", "fade_spr = \"dialog_panel_small_spr\"", false, true,
                               false, false, false, true},
                      LookCase{"NoPointer", "disable_pointer = true", true, false, false, false,
                               false, false}),
    ByName());

// The lit spot follows the control; the overlay puts the box's place into the record.
TEST_F(TutorialHintDialogTest, TheSpotStandsOnTheControl) {
  engine::Widget* lock = map_->town_cover().touch_lock();
  auto control = engine::Make<engine::Button>("probe");
  control->SetRect(200, 300, 80, 40);
  engine::Button* probe = map_->Attach(control);
  TutorialHintDialog* dialog = Open("rect = \"control\", direction = \"left\"", probe);
  EXPECT_EQ(dialog->cancel_btn()->rect(), (engine::Rect{200, 300, 80, 40}));
  EXPECT_EQ(dialog->faded_container()->aperture(), (engine::Rect{200, 300, 80, 40}));
  EXPECT_TRUE(dialog->settings_table()->Get("pos").IsTable());
  (void)lock;
}

// A press on the lit spot shows on the forwarded button; its own click never runs.
TEST_F(TutorialHintDialogTest, TheForwardedButtonOnlyShowsThePress) {
  auto real = engine::Make<engine::Button>("real");
  real->SetRect(600, 100, 60, 60);
  engine::Button* button = map_->Attach(real);
  int clicks = 0;
  button->OnClick([&clicks](const engine::Event&) { ++clicks; });
  TutorialHintDialog* dialog = Open(
      "radius = 30, offset = { 300, 500 }, direction = \"down\", do_action_after_close = false",
      nullptr, button);
  dialog->OnCancelBtnDown();
  EXPECT_EQ(button->state(), engine::ButtonState::Down);
  dialog->OnCancelBtnClick();
  EXPECT_EQ(button->state(), engine::ButtonState::Up);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(calls_.size(), 1u);
}

// The back key's rule is the record's: false when it names none.
TEST_F(TutorialHintDialogTest, TheBackKeyRuleIsTheRecords) {
  TutorialHintDialog* dialog = Open("radius = 30, offset = { 300, 500 }, direction = \"down\"");
  EXPECT_EQ(dialog->BackButtonClose(), std::optional<bool>(false));
  dialog->OnCancelBtnClick();
  Frames(700);
  Open("radius = 30, offset = { 300, 500 }, direction = \"down\", back_button_close = true");
  EXPECT_EQ(dialog->BackButtonClose(), std::optional<bool>(true));
}

// The emitter's timer runs while the hint shows and stops when the overlay closes.
TEST_F(TutorialHintDialogTest, TheEmitterStopsWithTheOverlay) {
  TutorialHintDialog* dialog = Open(
      "radius = 30, offset = { 300, 500 }, direction = \"down\", "
      "emitter = { effect = \"sparkle\", pos = { 300, 500 }, interval = 2 }");
  ASSERT_NE(dialog->GetTimer("emitter_timer"), nullptr);
  EXPECT_TRUE(dialog->GetTimer("emitter_timer")->IsRunning());
  dialog->OnCancelBtnClick();
  Frames(700);
  EXPECT_FALSE(dialog->GetTimer("emitter_timer")->IsArmed());
}

// A bad record is a data error with the game's message.
TEST_F(TutorialHintDialogTest, ABadRecordRaisesTheGamesMessage) {
  EXPECT_THROW(Open("direction = \"down\""), GameError);
}

}  // namespace
}  // namespace qm::testing
