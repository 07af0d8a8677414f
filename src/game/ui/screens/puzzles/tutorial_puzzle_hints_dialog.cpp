// The tour of a mini-game's controls.
#include "game/ui/screens/puzzles/tutorial_puzzle_hints_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/tutorial/tutorial_dark_layer.h"

namespace qm {

namespace Tutorial {

// Walks the player through a mini-game's controls one step at a time, with step_ as the state that
// ties the calls together. CallDialog decides whether to open and at which step, OnOpening lights
// and labels that step's control, and the OK handler raises step_, closes and opens again until
// step_ passes kPuzzleTourSteps. Opening stops the puzzle's activity, and closing starts it again
// once step_ is past the last step.
double PuzzleTourShift(int step, double screen_width, double base_width, double right_margin) {
  if (screen_width <= base_width) return 0;
  const double shift = screen_width - base_width;
  // With a base width of 1000, a screen of 1200 and a margin of 40, step 1 moves by 200 and steps
  // 2 and 3 by 160.
  return step == 1 ? shift : shift - right_margin;
}

PuzzleTourTexts PuzzleTourStepTexts(int step, std::string_view kind, const std::string& skip_info) {
  auto tutorial = [](const char* id) { return GetString("tutorial", id); };
  // A kind other than "time", the empty one included, gets the texts for moves.
  const bool time = kind == "time";
  switch (step) {
    case 1:
      if (time) {
        return {tutorial("tutorial_buy_time_title_lbl"), tutorial("tutorial_buy_time_info_lbl"),
                tutorial("tutorial_buy_time_hint_lbl")};
      } else {
        // Looks up two strings, the id itself and the id with "_desktop" added, and lets
        // GetStringByCursor choose between them. These ids are read without the "tutorial" group
        // that the other texts use.
        auto by_cursor = [](const char* id) {
          return Utils::GetStringByCursor(GetString(id), GetString(std::string(id) + "_desktop"));
        };
        return {by_cursor("tutorial_buy_moves_title_lbl"), by_cursor("tutorial_buy_moves_info_lbl"),
                by_cursor("tutorial_buy_moves_hint_lbl")};
      }
    case 2:
      if (time) {
        return {tutorial("tutorial_puzzle_hourglass_title_lbl"),
                tutorial("tutorial_puzzle_hourglass_info_lbl"),
                tutorial("tutorial_puzzle_hourglass_hint_lbl")};
      }
      return {tutorial("tutorial_puzzle_pawn_title_lbl"), tutorial("tutorial_puzzle_pawn_info_lbl"),
              tutorial("tutorial_puzzle_pawn_hint_lbl")};
    default:
      return {tutorial("tutorial_puzzle_skip_title_lbl"), skip_info,
              tutorial("tutorial_puzzle_skip_hint_lbl")};
  }
}

}  // namespace Tutorial

namespace {

using LayoutFields::TableAt;

PuzzleScreen* PuzzleOf(engine::Screen* screen) {
  return dynamic_cast<PuzzleScreen*>(screen);
}

double BaseWidth() {
  return engine::IsSmartphone() ? UI::GetSmartphoneWidth() : UI::GetTabletWidth();
}

}  // namespace

TutorialPuzzleHintsDialog::TutorialPuzzleHintsDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

// Returns the instance even when no step is due and nothing was opened, so a caller must not take
// the result as a sign that the tour shows.
TutorialPuzzleHintsDialog* TutorialPuzzleHintsDialog::OpenInstance(engine::Screen* screen) {
  Assert(screen != nullptr);
  TutorialPuzzleHintsDialog* dialog = CreateInstance(screen);
  dialog->CallDialog();
  return dialog;
}

void TutorialPuzzleHintsDialog::SupportOpenInstance(engine::Screen& screen) {
  TutorialPuzzleHintsDialog* dialog = CreateInstance(&screen);
  // A dialog already up keeps its step; setting step_ under it would make the next OK end the tour
  // early.
  if (!dialog->IsClosed()) return;
  dialog->step_ = Tutorial::kPuzzleTourSteps;
  dialog->Open();
}

void TutorialPuzzleHintsDialog::Create() {
  ScriptBaseDialog::Create();
  setTransform();
  Utils::UIdisabled(*this, Value("touch"), [this](engine::Dialog&) { onOkButtonClick(); });
  desc_ = DeepCopy(RequireUnit(kLayoutUnit));
  UI::Create(this, desc_);
}

void TutorialPuzzleHintsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept because OnOpening reads the spot and the pointer target of the current step from it at
  // every opening.
  desc_ = desc;
  const UI::ScreenSize size = UI::GetScreenSize();
  const engine::Rect screen_rect{0, 0, size.width, size.height};
  // The dark layer with its see-through spot, light until a step opens.
  TableRef faded = TableAt(desc, "faded_container");
  auto dark = Tutorial::MakeDarkLayer(screen_rect, faded, Tutorial::FadeAlpha, kDarkTime, 0);
  dark->SetTutorialOffRectAllow(LayoutFields::NumberAt(faded, "tutorial_off_rect_allow", 1));
  dark->Hide();
  dark_ = Attach(dark);
  SetField("faded_container", dark);
  // The touch lock: taps over it do nothing.
  auto lock = engine::Make<engine::Button>("touch_lock");
  lock->SetRect(LayoutFields::RectAt(TableAt(desc, "touch_lock")));
  touch_lock_ = Attach(lock);
  SetField("touch_lock", lock);
  // The text box and the hand.
  parts_ = TutorialTextBox::Build(*this, desc, {"tutorial_puzzle_back_img"},
                                  [this] { onOkButtonClick(); });
  std::shared_ptr<PointerObject> pointer = PointerObject::Make(this, true);
  pointer_ = pointer.get();
  pointer_->SetMouseTransparent(true);
  SetField("pointer", pointer);
  // The box moves for a wide screen; the dark layer and the touch lock stay where they are.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // The dialog's move carried these two along; the opposite shift cancels it, so an offset of 100
  // is answered with -100.
  dark_->Move(-offset.x, -offset.y);
  touch_lock_->Move(-offset.x, -offset.y);
}

std::string TutorialPuzzleHintsDialog::LimitKind() const {
  engine::Screen* screen = GetScreen();
  return screen ? Balance::GetPuzzleType(screen->GetId()) : std::string();
}

void TutorialPuzzleHintsDialog::CallDialog() {
  engine::Screen* screen = GetScreen();
  if (!screen) return;
  const std::string kind = LimitKind();
  // A limit kind that is neither "move" nor "time" has no whole tour and falls through to the skip
  // step. When the tour is due, step_ keeps its value, which is 1 in a new dialog.
  const bool tour_due = (kind == "move" && !User::getPuzzleBuyMovesTutorialDialogStatus()) ||
                        (kind == "time" && !User::getPuzzleTimeTutorialDialogStatus());
  if (!tour_due) {
    if (User::getPuzzleTutorialDialogStatus(screen->GetId())) return;
    step_ = Tutorial::kPuzzleTourSteps;
  }
  Open();
}

engine::Rect TutorialPuzzleHintsDialog::StepRect(const TableRef& list, const char* key) const {
  TableRef entry = TableAt(list, Value(static_cast<int64_t>(step_)));
  // A null key means the entry is itself the rectangle, as in the aperture list; with a key the
  // rectangle is a field of the entry, as in the pointer list.
  engine::Rect r = key ? LayoutFields::RectAt(entry, key) : LayoutFields::RectOf(Value(entry));
  r.x += Tutorial::PuzzleTourShift(step_, UI::GetScreenSize().width, BaseWidth(),
                                   UI::GetSafeAreaMargins().right);
  return r;
}

void TutorialPuzzleHintsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The last OK leaves step_ at 4, so a later opening is brought back to 3, the skip step. The
  // value is stored again because StepRect reads step_, not the local copy.
  const int step = std::min(step_, Tutorial::kPuzzleTourSteps);
  step_ = step;
  PuzzleScreen* puzzle = PuzzleOf(GetScreen());
  // The skip info is asked of the puzzle at the last step alone; the other steps pass an empty
  // text that their branch ignores.
  const Tutorial::PuzzleTourTexts texts = Tutorial::PuzzleTourStepTexts(
      step, LimitKind(), step == Tutorial::kPuzzleTourSteps && puzzle ? puzzle->GetSkipInfo() : "");
  TutorialTextBox::Show(parts_, texts.title, texts.info, texts.hint);
  // The spot over the step's control; the dark fades in.
  TableRef faded = TableAt(desc_, "faded_container");
  dark_->EnableTutorialShift(true);
  dark_->SetAperture(StepRect(TableAt(faded, "aperture"), nullptr));
  dark_->Show();
  // Clears the dark at once, so that the fade-in starts from clear at each step.
  dark_->FadeOut(0);
  dark_->FadeIn();
  // The hand at the step's control.
  TableRef targets = TableAt(desc_, "pointer_target");
  TableRef target = TableAt(targets, Value(static_cast<int64_t>(step)));
  pointer_->Initialize(StepRect(targets, "rect"),
                       LayoutFields::TextAt(target, "direction").value_or(PointerObject::down));
  pointer_->StartAni();
  if (puzzle) puzzle->StopActivity();
  User::HoldTutorialActive(shared_from_this());
}

void TutorialPuzzleHintsDialog::onOkButtonClick() {
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("all_button_click_snd");
  // Raised before Close, because OnClosing judges the end of the tour by it: going from 2 to 3
  // leaves the activity stopped, going from 3 to 4 starts it.
  ++step_;
  Close();
  if (step_ <= Tutorial::kPuzzleTourSteps) {
    // Between steps nothing is recorded and the tutorial hold is not released; both wait for the
    // last OK.
    Open();
    return;
  }
  const std::string kind = LimitKind();
  // These flags are also written when the skip step was shown alone, since every run ends here.
  // Another limit kind sets neither and records just the mini-game below.
  if (kind == "time") User::setPuzzleTimeTutorialDialogStatus();
  if (kind == "move") User::setPuzzleBuyMovesTutorialDialogStatus();
  if (engine::Screen* screen = GetScreen())
    User::setPuzzleTutorialDialogStatus(screen->GetId(), true);
  User::ReleaseTutorialActive(static_cast<engine::Widget*>(this));
}

void TutorialPuzzleHintsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  dark_->EnableTutorialShift(false);
  dark_->FadeOut(0);
  dark_->Hide();
  pointer_->StopAni();
  if (step_ > Tutorial::kPuzzleTourSteps)
    if (PuzzleScreen* puzzle = PuzzleOf(GetScreen())) puzzle->StartActivity();
}

}  // namespace qm
