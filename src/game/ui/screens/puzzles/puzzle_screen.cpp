// The mini-game screen: construction, the widgets, fade-in and fade-out, the save, solving and
// failing.
#include "game/ui/screens/puzzles/puzzle_screen.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/support/fps_container.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/screens/puzzles/puzzle_complete_dialog.h"
#include "game/ui/screens/puzzles/puzzle_failed_dialog.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game/ui/screens/puzzles/pzl_hint_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_hints_dialog.h"
#include "game/ui/system/sys_menu_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// Builds a mini-game's screen around its `PuzzleGame` and carries it from opening to the result
// dialog. `Create` makes the z-order table, then the game, then the widgets, because the widgets
// read the game. `OnFadeIn` starts the panel and sends a game that is already solved, failed or
// out of moves to its dialog. A solve runs from `CheckSolve` through `onSolve` to
// `OpenCompletion`, a failure from `setPuzzleFailed` through `CheckFailed` to `OnFailed`; neither
// opens a dialog for a settled game. The state lives in `game_`, which is written to the save on a
// solve, on a failure and at fade-out.
std::map<std::string, int, std::less<>> PuzzleScreen::DialogsOrder() {
  std::map<std::string, int, std::less<>> order;
  const TableRef table = RequireUnit(kOrderUnit);
  for (const auto& [key, value] : table->Entries()) {
    // One entry of the wrong type rejects the whole table instead of being skipped.
    if (!key.IsString() || !value.IsNumber())
      throw GameError(std::string(kOrderUnit) + kUnitFileExtension +
                      ": expected a z-order number for every id");
    // The cast drops a fraction: 12.7 becomes 12.
    order[key.AsString()] = static_cast<int>(value.AsNumber());
  }
  return order;
}

PuzzleScreen* PuzzleScreen::Current() {
  // For the runner and the tests; the game\'s own parts get their screen handed in.
  return dynamic_cast<PuzzleScreen*>(engine::CurrentScreen());
}

// Null data becomes an empty table, so `data_` can be read later without a null check.
PuzzleScreen::PuzzleScreen(std::string puzzle_id, TableRef data)
    : ScriptBaseScreen(std::move(puzzle_id)), data_(data ? std::move(data) : Table::New()) {
  SetType(std::string(ScreenType::PUZZLE));
}

PuzzleScreen::~PuzzleScreen() = default;

// ---- construction

void PuzzleScreen::Create() {
  ScriptBaseScreen::Create();
  std::map<std::string, int, std::less<>> order = DialogsOrder();
  // The kind's entries win: an id with 10 in the shared table and 20 here ends as 20, and new ids
  // are added.
  for (const auto& [key, value] : KindDialogsOrder()) order[key] = value;
  SetDialogsOrder(std::move(order));
  // Runs before the kind's model is handed to the game, so the kind can finish its setup first.
  doInit();
  game_ = std::make_unique<PuzzleGame>(GetId(), KindModel());
  game_->Start();
  // `game_` must exist by now, since `CreateUIWithDesc` dereferences it for the top panel and the
  // extra item.
  UI::Create(this, getUIDescTable());
}

// Returns a copy, so an override can lay its entries over it without changing the loaded unit.
TableRef PuzzleScreen::getUIDescTable() const {
  return DeepCopy(RequireUnit(kLayoutUnit));
}

// Stretches the backdrop's parts to the current screen, whatever position and size the layout
// gives them.
void PuzzleScreen::CreateBackdrop(const TableRef& desc) {
  const UI::ScreenSize screen = UI::GetScreenSize();
  const double offset = LayoutFields::NumberAt(desc, "background_paper_offset", 0);
  TableRef parts = DeepCopy(TableOrEmpty(desc, "background"));
  for (const Value& part : parts->ListPart()) {
    const Table* p = part.TablePtr();
    if (!p) continue;
    // A part whose first element is not a table has nothing to resize and goes through unchanged.
    if (!p->RawGet(1).IsTable()) continue;
    const bool paper = p->RawGet("id") == Value("paper_img");
    const double w = screen.width;
    // Only the paper stops short of the full height: on a 1024 by 768 screen with an offset of 40
    // it is 728 high, the other parts 768.
    const double h = paper ? screen.height - offset : screen.height;
    const TableRef entry = p->RawGet(1).AsTable();
    entry->Set("pos", Table::List({0, 0}));
    entry->Set("size", Table::List({w, h}));
    // Half the size in both directions: 1024 by 728 gives 512 by 364.
    entry->Set("tex_size", Table::List({w / 2, h / 2}));
    entry->Set("fill_mode", 2);
    entry->Set("flip", Table::List({true, true}));
  }
  std::shared_ptr<DynamicComplexBackground> background =
      DynamicComplexBackground::Make("background", parts);
  background->EnableOffset(false);
  Attach(background);
  background->Update();
  SetField("background", background);
}

void PuzzleScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  ui_desc_t_ = desc;
  // The panel and the input lock first, so that the kind can use them in doCreate; attached
  // where they belong.
  top_panel_ = PuzzleMovesTopPanel::Make(*game_, GetProperHintId());
  lock_btn_ref_ = engine::Make<engine::Button>("lock_btn");
  const UI::ScreenSize screen = UI::GetScreenSize();
  lock_btn_ref_->SetRect(0, 0, screen.width, screen.height);
  // The button covers the whole screen, so it starts hidden and leaves input alone until something
  // shows it.
  lock_btn_ref_->Hide();
  lock_btn_ = lock_btn_ref_.get();

  CreateBackdrop(desc);
  puzzle_img_ = GUICreator::AddImage(this, "puzzle_img", TableOrEmpty(desc, "puzzle_img"));
  GUICreator::KeepAsField(*this, puzzle_img_);
  auto board = engine::Make<engine::Widget>("puzzle_back_cnt");
  puzzle_back_cnt_ = Attach(board);
  SetField("puzzle_back_cnt", board);
  SysMenuDialog::CreateInstance(this);

  // The kind's hook finds the board container, the picture, the lock and the unattached panel
  // ready. The rules dialog, the pause and exit buttons and the effect layer are made later, so
  // their pointers are still null here.
  doCreate();

  const TableRef hint = TableAt(desc, "hint_btn");
  // An entry that is absent or not visible leaves `hint_btn_` null; the rules dialog is made all
  // the same.
  if (hint && IsTrue(hint->Get("visible"))) {
    hint_btn_ = GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "hint_btn", hint));
    hint_btn_->SetRect(UI::MakeRectWithAlignment(hint->Get("rect"), "LEFT", "SAFEAREA_LEFT"));
    // The rules show only while the button is held: touch down opens them, touch up closes them.
    // `hint_dlg_` is set further down, hence the null checks in both handlers.
    hint_btn_->AddListener(
        engine::kEventTouchDown,
        [this](const engine::Event&) {
          if (hint_dlg_) hint_dlg_->Open();
        },
        &lifetime());
    hint_btn_->AddListener(
        engine::kEventTouchUp,
        [this](const engine::Event&) {
          if (hint_dlg_) hint_dlg_->Close();
          engine::PlaySound(kClickSound);
        },
        &lifetime());
  }
  std::shared_ptr<PzlHintDialog> rules = PzlHintDialog::Make(GetId(), TextVariant());
  hint_dlg_ = rules.get();
  AttachDialog(rules);
  SetField("hint_dlg", rules);
  rules->Initialize();

  if (engine::Dialog* pause = GetPauseDialog()) {
    // It lies over the board and under the buttons, which stay usable while it shows.
    pause->SetShadingColor(kPauseShading);
    AttachDialog(std::static_pointer_cast<engine::Dialog>(pause->shared_from_this()));
    // The pause dialog's events go to the screen's general dialog hooks, so the game reacts to it
    // as to another dialog over the board.
    pause->AddListener(
        engine::kEventDialogOpening, [this](const engine::Event&) { onDialogOpening(); },
        &lifetime());
    pause->AddListener(
        engine::kEventDialogClosed, [this](const engine::Event&) { onDialogClose(); }, &lifetime());
  }

  for (const char* decoration : {"puzzles_skip_price", "puzzle_lower_left_corner"}) {
    const TableRef entry = TableAt(desc, decoration);
    if (!entry || !IsTrue(entry->Get("visible"))) continue;
    engine::Image* image = GUICreator::AddImage(this, decoration, entry);
    if (std::string(decoration) == "puzzles_skip_price")
      image->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), "RIGHT", "SAFEAREA_RIGHT"));
    // The decoration lets taps through to whatever lies under it.
    image->SetMouseTransparent(true);
    GUICreator::KeepAsField(*this, image);
  }
  CreateBottomPanel(desc);

  const double left = UI::GetSafeAreaMargins().left;
  for (auto [id, slot] : {std::pair{"pause_btn", &pause_btn_}, std::pair{"back_btn", &back_btn_}}) {
    const TableRef entry = TableOrEmpty(desc, id);
    engine::Button* button = GUICreator::AddButton(this, id, entry);
    // Shifts the button clear of the left safe-area margin: with a margin of 44, one laid out at x
    // 10 lands at 54.
    button->Move(left, 0);
    GUICreator::KeepAsField(*this, button);
    *slot = button;
  }
  pause_btn_->OnClick([this](const engine::Event&) { onPauseBtnClick(); }, &lifetime());
  back_btn_->OnClick([this](const engine::Event&) { onBackBtnClick(); }, &lifetime());
  UpdatePauseButton(false);

  Attach(top_panel_);
  SetField(PuzzleMovesTopPanel::kId, top_panel_);
  // The handler holds `this`; `OnFadeOut` and `Unload` remove it again through `clearDelegates`.
  top_panel_->no_moves_left_delegate.Add(this, [this] { OnLimitReached(); });

  FPSContainer::AttachTo(*this);

  std::shared_ptr<AddTimeEffectContainer> flights = AddTimeEffectContainer::Make(this);
  flights->SetZ(GetDialogOrder(AddTimeEffectContainer::kId));
  add_time_effect_ = Attach(flights);
  SetField(AddTimeEffectContainer::kId, flights);

  lock_btn_ref_->SetZ(GetDialogOrder("lock_btn"));
  Attach(lock_btn_ref_);
  SetField("lock_btn", lock_btn_ref_);
}

// The record's picture replaces the layout's only when both a rect and a sprite are given;
// otherwise the picture stays as the layout made it.
void PuzzleScreen::PlaceBoardPicture() {
  const Table* back = data_->RawGet("pzl_back").TablePtr();
  if (!back) return;
  const Value rect = back->RawGet("rect");
  const std::optional<std::string> sprite = back->RawGet("sprite").String();
  if (!rect.IsTable() || !sprite) return;
  puzzle_img_->SetSprite(*sprite);
  puzzle_img_->SetRect(UI::MakeRectWithAlignment(rect));
}

// ---- fade-in and fade-out

void PuzzleScreen::OnFadeIn() {
  engine::SetLoadingPlaceholderAnimation("throbber_anim");
  ScriptBaseScreen::OnFadeIn();
  AudioManager::ApplySavedVolumes();
  PlaceBoardPicture();
  // Must come before the pause check below, because it gives a new time game the allowance that
  // the check compares.
  top_panel_->Initialize();
  AudioManager::MusicFadeIn();
  // The order decides when several hold: a game solved with its last move also has no moves left,
  // yet it opens the completion and not the out-of-moves flow.
  if (game_->solved()) {
    OpenCompletion();
  } else if (game_->failed()) {
    OnFailed();
  } else if (game_->MovesLeft() == 0) {
    OnLimitReached();
  }
  if (!Tutorial::MapStagesHeld()) {
    // The explanation opens only while its status is unset for this mini-game; the hints dialog is
    // requested at each fade-in that gets here.
    if (!User::getPuzzleTutorialDialogStatus(GetId())) TutorialPuzzleDialog::OpenInstance(this);
    TutorialPuzzleHintsDialog::OpenInstance(this);
  }
  Update();
  game_->ReportFadeIn();
  game_->StartQuantumClock();
  // A time game already under way opens paused: 75 seconds against a session of 120 pauses, 120
  // against 120 runs on.
  if (game_->IsTimeGame() && !game_->IsSolved() && game_->GameTime() != game_->SessionTime())
    StartPause();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::MINI_GAME);
  game_->SetGameStarted();
}

void PuzzleScreen::OnFadeOut() {
  // The dialog queue and the game are written before the base class fades the screen out.
  GetDialogQueue().Serialize();
  Serialize();
  // From here on a late tick or move can no longer open the out-of-moves dialog on a screen that
  // is leaving.
  top_panel_->clearDelegates();
  ScriptBaseScreen::OnFadeOut();
  engine::SetLoadingPlaceholderAnimation("");
}

void PuzzleScreen::Unload() {
  // Covers an unload that did not pass through the fade-out; clearing twice does no harm.
  top_panel_->clearDelegates();
  ScriptBaseScreen::Unload();
}

void PuzzleScreen::Serialize() {
  game_->Serialize();
}

void PuzzleScreen::SerializeAndSave() {
  Serialize();
  UserSaves::SaveData();
}

// ---- solving

void PuzzleScreen::CheckSolve() {
  if (IsSolved()) onSolve();
}

// Pending means either showing or still waiting in the queue; without a dialog instance the answer
// is false. The cast is there because the lookups take a non-const screen.
bool PuzzleScreen::CompletionDialogPending() const {
  auto* self = const_cast<PuzzleScreen*>(this);
  PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::GetInstance(self);
  if (!dialog) return false;
  if (dialog->IsProcessing()) return true;
  for (const DialogPtr& queued : self->GetDialogQueue().Items())
    if (queued.get() == dialog) return true;
  return false;
}

// The order matters: the kind's hook runs before `Serialize`, so what it changes in the game is
// saved too, and the save comes before the dialog. The pause is resumed first, so that the
// completion does not open over it. A refused `MarkSolved` ends the solve with no hook, save or
// dialog.
void PuzzleScreen::onSolve() {
  if (game_->IsSettled() || CompletionDialogPending()) return;
  if (!game_->MarkSolved()) return;
  doOnSolve();
  Serialize();
  ResumeFromPause();
  OpenCompletion();
}

void PuzzleScreen::OpenCompletion() {
  // The check is repeated because `OnFadeIn` comes here directly for a saved solved game, without
  // `onSolve`.
  if (game_->IsSettled() || CompletionDialogPending()) return;
  PuzzleCompleteDialog::OpenInstance(this);
}

void PuzzleScreen::OnCompleteDialogClosing() {
  processCompleteDialogClosing();
}

TesterView PuzzleScreen::SupportView() {
  TesterView view = ScriptBaseScreen::SupportView();
  view.kind = TesterView::Kind::Puzzle;
  view.puzzle = this;
  return view;
}

void PuzzleScreen::SupportInstantSolve() {
  game_->MarkSolved();
  CheckSolve();
}

void PuzzleScreen::SupportInstantSolveWithMaxSubMastering() {
  // Switched on first, because the solve below can open the completion dialog within the same
  // call.
  PuzzleCompleteDialog::EnableSupportMode(this);
  SupportInstantSolve();
}

// ---- failing

void PuzzleScreen::setPuzzleFailed() {
  // Only marks the game; saving, reporting and the dialog wait for `CheckFailed`.
  game_->MarkFailed();
}

// `OnFadeIn` skips this method and calls `OnFailed` itself, so reopening a game that failed
// earlier does not report the mission's end again.
void PuzzleScreen::CheckFailed() {
  if (!game_->failed()) return;
  Serialize();
  // Anything that is not a move game is reported as "time_limit".
  KalvoLogMissionEnd(game_->MissionId(), false, game_->IsMoveGame() ? "move_limit" : "time_limit");
  OnFailed();
}

void PuzzleScreen::OnFailed() {
  if (game_->IsSettled()) return;
  PuzzleFailedDialog::OpenInstance(this);
}

// ---- hooks

std::string PuzzleScreen::GetSkipInfo() const {
  return CommonLocations::GetPuzzleSkipInfo(GetId(), TextVariant());
}

bool PuzzleScreen::ShouldApplyPieceTouchOffset() const {
  // Both conditions must hold: a device that is not a PC but has a cursor enabled gets no offset,
  // since no finger hides the piece.
  return !Utils::IsPC() && !Utils::IsCursorEnabled();
}

// ---- money

void PuzzleScreen::onNotEnoughMoney(double lack) {
  // The request is noted before it is forwarded, so the list keeps the order of the requests
  // whatever the dialogs do with them.
  money_requests_.push_back({false, lack});
  MoneyDialogs().onNotEnoughMoney(lack);
}

void PuzzleScreen::onNotEnoughPremiumMoney(double lack) {
  money_requests_.push_back({true, lack});
  MoneyDialogs().onNotEnoughPremiumMoney(lack);
}

MoneyDialogContainer& PuzzleScreen::MoneyDialogs() {
  return *MoneyDialogContainer::Ensure(*this, GetDialogOrder(MoneyDialogContainer::kId));
}

}  // namespace qm
