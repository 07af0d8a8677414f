// The find-a-pair kind of mini-game.
#include "game/ui/screens/puzzles/find_a_pair_puzzle_screen.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/tree_dump.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kShuffleSound = "int_dialog_open_snd";
constexpr const char* kFoundSound = "loc_btn_hint_snd";
constexpr const char* kTimerText = "find_a_pair_pzl_tutorial_timer_lbl";

// Rounds to two decimals for the board's text lines: 12.346 becomes 1234.6, rounds to 1235 and
// prints as 12.35.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

}  // namespace

void FindAPairPuzzleScreen::RegisterKind() {
  // The record is narrowed to the device's layout first, and both the typed data and the screen
  // are made from that one table. If the data can't be read, no screen is made and `error` tells
  // the reason.
  PuzzleKinds::RegisterKind(
      kKind,
      [](std::shared_ptr<const PuzzleKinds::Record> record,
         std::string& error) -> engine::ScreenRef {
        TableRef own = PuzzleData::ForDevice(record->data, UI::GetDescKey());
        std::shared_ptr<const FindAPairData> data = FindAPairData::Read(own, record->file, error);
        if (!data) return nullptr;
        return engine::MakeScreen<FindAPairPuzzleScreen>(record->puzzle_id, own, data);
      });
}

// The id is copied into the base, not moved, because the model's constructor needs it afterwards.
FindAPairPuzzleScreen::FindAPairPuzzleScreen(std::string puzzle_id, TableRef data,
                                             std::shared_ptr<const FindAPairData> pair_data)
    : PuzzleScreen(puzzle_id, std::move(data)), game_(puzzle_id, std::move(pair_data)) {}

TableRef FindAPairPuzzleScreen::getUIDescTable() const {
  // The kind's entries go over the base's, so the order of the two steps decides which one wins.
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

// Cells count from 1, row by row. With 4 columns, cell 6 gives column (6 - 1) % 4 = 1 and row 5 /
// 4 = 1, the second cell of the second row. `origin_` must be set before the first call, as
// doCreate does.
engine::Rect FindAPairPuzzleScreen::CellRect(int cell) const {
  const FindAPairData::Level& level = game_.Level();
  const engine::Point size = game_.Data().cell_size;
  const int column = (cell - 1) % level.columns;
  const int row = (cell - 1) / level.columns;
  return {origin_.x + column * size.x, origin_.y + row * size.y, size.x, size.y};
}

// ---- the grid

void FindAPairPuzzleScreen::doCreate() {
  const TableRef& desc = ui_desc_t();
  const FindAPairData& data = game_.Data();
  emitter_scale_ = LayoutFields::NumberAt(TableOrEmpty(desc, "emitter"), "scale", 1);
  game_.StartCountdown();
  // The alignment shift is applied to x alone, and to the grid and both blind places alike, so
  // that the blind still covers the grid on a screen of another width.
  const engine::Point offset = UI::GetAlignmentOffset();
  origin_ = {game_.Level().field_start.x + offset.x, game_.Level().field_start.y};
  blind_start_ = {data.blind_start.x + offset.x, data.blind_start.y};
  blind_end_ = {data.blind_end.x + offset.x, data.blind_end.y};
  engine::Widget* board = puzzle_back_cnt();
  for (int cell = 1; cell <= game_.Cells(); ++cell) {
    // Box, highlight and button share one rectangle and are attached from back to front. The two
    // images let the mouse through, so the tap reaches the button.
    const engine::Rect rect = CellRect(cell);
    auto box = engine::Make<engine::Image>("box_img_" + std::to_string(cell));
    box->SetRect(rect);
    box->SetSprite(data.box_sprite);
    box->SetMouseTransparent(true);
    board->Attach(box);
    auto stroke = engine::Make<engine::Image>("stroke_img_" + std::to_string(cell));
    stroke->SetRect(rect);
    stroke->SetSprite(data.highlight_sprite);
    stroke->SetMouseTransparent(true);
    stroke->Hide();
    highlights_[cell] = board->Attach(stroke);
    auto button = engine::Make<engine::Button>(std::to_string(cell));
    button->SetRect(rect);
    // A cell takes no taps until ShowPictures enables it from the model, once a field has been
    // dealt.
    button->Disable();
    // The cell number is captured by value, since the loop variable is gone by the time of a
    // click.
    button->OnClick([this, cell](const engine::Event&) { OnCellClick(cell); }, &lifetime());
    buttons_[cell] = board->Attach(button);
    board->SetField(button->id(), button);
  }
  solve_delay_timer_ = &AddTimer("solve_delay_timer");
  solve_delay_timer_->SetHandler([this](engine::Timer&) { PuzzleScreen::onSolve(); });
  mess_field_timer_ = &AddTimer("mess_field_timer");
  mess_field_timer_->SetHandler([this](engine::Timer&) { OnTick(); });
  timer_hint_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "timer_hint_lbl", TableOrEmpty(desc, "timer_hint_lbl")));
  timer_hint_lbl_->SetText(GetString("find_a_pair_hint_lbl"));
  mess_time_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "mess_time_lbl", TableOrEmpty(desc, "mess_time_lbl")));
  // The caption stands without a time until the first tick fills it in.
  mess_time_lbl_->SetText(SafeFormat(GetString(kTimerText), ""));
  // The shuffle's clock stands beside the pause button, which keeps clear of a notch on the left.
  for (engine::Label* label : {timer_hint_lbl_, mess_time_lbl_})
    label->Move(UI::GetSafeAreaMargins().left, 0);
  // The background gets its own copy of the table, because `data` is shared and constant.
  std::shared_ptr<DynamicComplexBackground> blind =
      DynamicComplexBackground::Make("pzl_blind", DeepCopy(data.blind_background));
  blind->EnableOffset(false);
  // The blind begins at its closed place, so IsBlindClosed holds and TapPoint gives nothing until
  // Reveal has run.
  blind->SetPosition(blind_end_.x, blind_end_.y);
  blind_ = board->Attach(blind);
  blind_->Update();
  SetField("pzl_blind", blind);
  // When the pair is already found the emitters are not made; Find checks for the null entries and
  // then plays without particles.
  if (!game_.IsComplete()) {
    for (int i = 0; i < 2; ++i) {
      auto emitter =
          engine::Make<engine::ParticleEmitter>("complete_effect_" + std::to_string(i + 1));
      emitter->SetEffect(kFindParticle, false);
      emitter->SetScale(emitter_scale_);
      effects_[i] = board->Attach(emitter);
    }
  } else if (!Game().solved()) {
    // The pair was found before the restart: it completes once, whatever is left on the grid.
    if (game_.HasField())
      Find(game_.Solution()[0], game_.Solution()[1]);
    else
      solve_delay_timer_->Run(SolveDelay);
  }
}

// `revealed_` keeps a later fade-in from revealing again. When a dialog is open or the pause is
// shown, the reveal is left to doOnDialogClosed.
void FindAPairPuzzleScreen::OnFadeIn() {
  PuzzleScreen::OnFadeIn();
  // Without a tutorial dialog to close first, the grid shows at once.
  if (!revealed_ && !game_.IsComplete() && !IsPauseOpen() &&
      !ScriptBaseDialog::GetTopDialogFromOpenedQueue())
    Reveal();
}

engine::Button* FindAPairPuzzleScreen::CellButton(int cell) const {
  auto it = buttons_.find(cell);
  return it == buttons_.end() ? nullptr : it->second;
}

engine::Image* FindAPairPuzzleScreen::Highlight(int cell) const {
  auto it = highlights_.find(cell);
  return it == highlights_.end() ? nullptr : it->second;
}

// Brings the buttons in line with the model after a deal or a shuffle. The one sprite serves all
// five button states. Alpha goes back to 1 because FadeOut leaves a removed cell's button at 0,
// and after a shuffle that button may have to show a picture again.
void FindAPairPuzzleScreen::ShowPictures() {
  for (auto& [cell, button] : buttons_) {
    const std::string sprite = game_.Sprite(cell);
    button->SetSprites(sprite, sprite, sprite, sprite, sprite);
    button->SetEnabled(game_.Enabled(cell));
    button->SetAlpha(1);
  }
}

void FindAPairPuzzleScreen::HideHighlights() {
  for (auto& [cell, stroke] : highlights_) stroke->Hide();
}

// Runs at the first showing and again after each dialog closes. A board without a field is dealt
// one behind the closed blind, which then slides away; a board that has one is shown at once.
// While the blind is closing it does nothing, since CloseAndReopen will open the grid itself.
void FindAPairPuzzleScreen::Reveal() {
  if (game_.IsComplete() || closing_) return;
  revealed_ = true;
  if (!game_.HasField()) {
    game_.NewField();
    HideHighlights();
    ShowPictures();
    engine::PlaySound(kShuffleSound);
    blind_->SetPosition(blind_end_.x, blind_end_.y);
    blind_->Show();
  } else {
    ShowPictures();
    // With the blind put at its open place, SlideBlindOpen skips the motion and goes straight to
    // starting the clock.
    blind_->SetPosition(blind_start_.x, blind_start_.y);
  }
  SlideBlindOpen();
}

// The screen stays locked from here until `opened` runs, either at once or when the motion ends.
void FindAPairPuzzleScreen::SlideBlindOpen() {
  LockPuzzleUI(true);
  auto opened = [this] {
    closing_ = false;
    // Away from the grid the blind is not drawn.
    blind_->Hide();
    RunMessTimer(true);
    // The clock is started and then paused, not left stopped, because doResumeAllTimers resumes
    // nothing but a paused timer.
    if (Game().IsHeld() || IsPauseOpen()) mess_field_timer_->Pause();
    LockPuzzleUI(false);
  };
  // No motion is needed when the blind already stands at the open place.
  if (blind_->position() == blind_start_) {
    opened();
    return;
  }
  // The data gives the time in seconds and the motion takes milliseconds: 0.5 becomes 500.
  // `opened` is captured by value because the motion outlives this call.
  blind_->RunMotion(blind_start_, game_.Data().blind_time * 1000,
                    [opened](engine::Widget&) { opened(); });
}

// The shuffle waits until the blind has landed, so the player doesn't see the pictures change
// places. `closing_` stays set through the whole trip and is cleared when the blind is open again.
void FindAPairPuzzleScreen::CloseAndReopen() {
  closing_ = true;
  LockPuzzleUI(true);
  blind_->Show();
  blind_->RunMotion(blind_end_, game_.Data().blind_time * 1000, [this](engine::Widget&) {
    game_.Shuffle();
    HideHighlights();
    ShowPictures();
    engine::PlaySound(kShuffleSound);
    SlideBlindOpen();
  });
}

// The position alone would not do: in the first moment of closing the blind still stands at its
// open place, and `closing_` covers that.
bool FindAPairPuzzleScreen::IsBlindClosed() const {
  return closing_ || blind_->position() != blind_start_;
}

// ---- activity

void FindAPairPuzzleScreen::doOnDialogClosed() {
  if (IsPauseOpen()) return;
  // Besides showing the grid, this restarts the clock that doOnDialogOpening stopped.
  Reveal();
}

// Stops the clock instead of pausing it, since Reveal starts a fresh tick when the dialog closes.
// The seconds counted so far are in the model; a dialog opened 400 ms into a tick costs those 400
// ms, and a full 1000 ms tick follows.
void FindAPairPuzzleScreen::doOnDialogOpening() {
  if (IsPauseOpen()) return;
  mess_field_timer_->Stop();
}

void FindAPairPuzzleScreen::doPauseAllTimers() {
  mess_field_timer_->Pause();
}

void FindAPairPuzzleScreen::doResumeAllTimers() {
  // A clock that was stopped, by a dialog or by the find, must not be set going by the end of a
  // pause.
  if (mess_field_timer_->IsPaused()) mess_field_timer_->Resume();
}

// Asking for the clock on a finished board stops it, so callers needn't check for completion.
void FindAPairPuzzleScreen::RunMessTimer(std::optional<bool> run) {
  Assert(run.has_value());
  if (*run && !game_.IsComplete())
    mess_field_timer_->Run(kTickMs);
  else
    mess_field_timer_->Stop();
}

// Each tick arms the next. The closing tick does not: the clock rests while the blind travels, and
// SlideBlindOpen starts it again.
void FindAPairPuzzleScreen::OnTick() {
  const FindAPair::Tick tick = game_.CountdownTick();
  mess_time_lbl_->SetText(
      SafeFormat(GetString(kTimerText), Utils::GetActionTimeInDigitalClockStringValue(tick.shown)));
  if (tick.close)
    CloseAndReopen();
  else
    mess_field_timer_->Run(kTickMs);
}

// ---- taps

void FindAPairPuzzleScreen::OnCellClick(int cell) {
  // Read before the tap, because TapCell may change which cell is held as the first.
  const std::optional<int> first = game_.FirstCell();
  switch (game_.TapCell(cell)) {
    case FindAPair::Tap::Ignored:
      return;
    case FindAPair::Tap::First:
    // A mismatch looks like a new first tap: the old highlight goes and the tapped cell is lit
    // below the switch.
    case FindAPair::Tap::Mismatch:
      HideHighlights();
      break;
    case FindAPair::Tap::Found:
      // `Found` takes a held first cell for granted, as the optional is read without a check. The
      // code after the switch still runs, so the click sounds together with the find.
      Find(cell, *first);
      break;
  }
  if (engine::Image* stroke = Highlight(cell)) stroke->Show();
  engine::PlaySound(kClickSound);
}

// The common end for a tap, a skip and a pair restored from a save. It locks the screen and does
// not unlock it. The clock is stopped because a shuffle now would move the cells under the
// effects.
void FindAPairPuzzleScreen::Find(int a, int b) {
  LockPuzzleUI(true);
  game_.MarkFound();
  RunMessTimer(false);
  int i = 0;
  for (int cell : {a, b}) {
    if (engine::Image* stroke = Highlight(cell)) stroke->Show();
    // The index advances even when the emitter is missing, so each cell keeps its own place in the
    // array.
    if (engine::ParticleEmitter* emitter = effects_[i++]) {
      const engine::Point at = CellRect(cell).Center();
      emitter->SetPosition(at.x, at.y);
      emitter->Start();
    }
  }
  // The fade lasts 0.5 s, well within the 1500 ms before the solve timer fires.
  for (int cell : game_.EnabledList()) {
    if (engine::Image* stroke = Highlight(cell)) stroke->Hide();
    FadeOut(cell);
  }
  engine::PlaySound(kFoundSound);
  solve_delay_timer_->Run(SolveDelay);
}

// Changes the look alone; the button can still be tapped. Find relies on the lock for that, and
// doSkip disables the button itself.
void FindAPairPuzzleScreen::FadeOut(int cell) {
  if (engine::Button* button = CellButton(cell))
    button->RunAlphaTransform(1, 0, AlphaTransformTime * 1000);
}

// ---- the skip

void FindAPairPuzzleScreen::LockPuzzleUI(std::optional<bool> lock) {
  Assert(lock.has_value());
  if (*lock)
    lock_btn()->Show();
  else
    lock_btn()->Hide();
}

// The lock button's visibility is the lock's state; there is no separate flag to keep in step.
bool FindAPairPuzzleScreen::IsUILocked() const {
  return lock_btn()->IsVisible();
}

// No skip before the first deal, after the find, or while the lock is up, which includes the
// blind's travel.
bool FindAPairPuzzleScreen::doCanSkip() const {
  return game_.HasField() && !game_.IsComplete() && !IsUILocked();
}

bool FindAPairPuzzleScreen::doIsCompleting() const {
  return solve_delay_timer_->IsArmed();
}

// The model decides between the two outcomes. Removed cells are disabled at once, before their
// fade ends, so a fading picture can't be tapped.
void FindAPairPuzzleScreen::doSkip() {
  const FindAPair::Skip skip = game_.UseSkip();
  if (skip.finds) {
    Find(game_.Solution()[0], game_.Solution()[1]);
  } else {
    for (int cell : skip.removed) {
      if (engine::Image* stroke = Highlight(cell)) stroke->Hide();
      FadeOut(cell);
      if (engine::Button* button = CellButton(cell)) button->Disable();
    }
  }
  engine::PlaySound(kClickSound);
}

std::string FindAPairPuzzleScreen::GetSkipInfo() const {
  // The base text serves as a format string here, filled with the number of pictures one skip
  // takes away.
  return SafeFormat(PuzzleScreen::GetSkipInfo(), GetNumberOfPiecesToSkip());
}

// ---- what the runner shows

std::optional<engine::Point> FindAPairPuzzleScreen::TapPoint(int cell) const {
  // The point is withheld while a tap would not reach the cell: removed, under the blind or
  // already won.
  if (!game_.Enabled(cell) || IsBlindClosed() || game_.IsComplete()) return std::nullopt;
  return CellRect(cell).Center();
}

std::vector<std::string> FindAPairPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  std::string state = "board " + std::to_string(game_.Level().columns) + " x " +
                      std::to_string(game_.Level().rows) + " cells, skill level " +
                      std::to_string(game_.SkillLevel());
  if (game_.FindId()) state += ", pair picture " + std::to_string(*game_.FindId());
  if (game_.MessTime())
    state += ", countdown " + Num(*game_.MessTime()) + " of " + Num(game_.SumMessTime()) + " s";
  if (game_.IsComplete()) state += ", found";
  if (IsBlindClosed()) state += ", blind closed";
  if (IsUILocked()) state += ", locked";
  lines.push_back(state);
  for (int cell = 1; cell <= game_.Cells(); ++cell) {
    // Removed cells are left out. The others are listed even under the blind, but then without a
    // tap point.
    if (!game_.Enabled(cell)) continue;
    std::string line =
        "  cell " + std::to_string(cell) + " picture " + std::to_string(game_.Picture(cell));
    if (std::optional<engine::Point> at = TapPoint(cell))
      line += " at " + Num(at->x) + "," + Num(at->y);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
