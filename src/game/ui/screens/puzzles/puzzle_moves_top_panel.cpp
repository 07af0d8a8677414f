// The mini-game's moves and time panel and its alarm.
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

namespace {

// Shows what is left of a mini-game's limit, either as a rolling number of moves or as a clock,
// and sounds an alarm when time runs short. The item id given to the panel picks the form once,
// and the widgets of the other form stay null. The game owns the numbers: the panel's timer calls
// the game's Tick, then the clock, flash, font and alarm are brought in line with its time. Both
// forms report the end of the limit through no_moves_left_delegate.
constexpr const char* kRight = "RIGHT";
// The panel keeps to the right edge of the safe area, clear of a notch or a rounded corner.
constexpr const char* kSafeRight = "SAFEAREA_RIGHT";
constexpr const char* kAlarmTimer = "pzl_alarm_timer";

engine::Rect RightRect(const TableRef& entry) {
  return UI::MakeRectWithAlignment(entry ? entry->RawGet("rect") : Value(), kRight, kSafeRight);
}

engine::Point RightPoint(const TableRef& entry, const char* key) {
  Value point = entry ? entry->RawGet(key) : Value();
  // A missing or malformed point becomes 0, 0 before the alignment, so it still ends up relative
  // to the right edge.
  if (!point.IsTable()) point = Value(Table::List({0, 0}));
  return UI::MakePointWithAlignment(point, kRight, kSafeRight);
}

}  // namespace

// ---- the alarm

PzlAlarm::PzlAlarm() : Widget("pzl_alarm"), start_time_(Balance::getHOAlarmStartTime()) {
  // The handler calls Start, which plays the tick sound and runs this timer again. That makes the
  // alarm repeat every kPlayTimeMs until Stop halts the timer.
  AddTimer(kAlarmTimer).SetHandler([this](engine::Timer&) { Start(); });
}

void PzlAlarm::Start() {
  enabled_ = true;
  channel_ = engine::PlaySound(kTickSound);
  GetTimer(kAlarmTimer)->Run(kPlayTimeMs);
}

void PzlAlarm::Stop() {
  enabled_ = false;
  GetTimer(kAlarmTimer)->Stop();
  // Channel 0 stands for no sound, so a repeated Stop does not touch a channel that is no longer
  // the alarm's.
  if (channel_ != 0) engine::StopSound(channel_);
  channel_ = 0;
}

bool PzlAlarm::Initialize(std::optional<double> seconds) {
  if (!seconds) return false;
  // Called on each tick of the clock, so it acts only on a change: entering the window starts the
  // sound and leaving it stops it, for instance after time was added. Inside the window a running
  // alarm is left to its own timer, and the result tells whether the alarm view is due.
  const bool inside = PuzzleView::InAlarmWindow(seconds, start_time_);
  if (!enabled_) {
    if (!inside) return false;
    Start();
    return true;
  }
  if (inside) return true;
  Stop();
  return false;
}

// ---- the panel

std::shared_ptr<PuzzleMovesTopPanel> PuzzleMovesTopPanel::Make(PuzzleGame& game,
                                                               const std::string& item_id) {
  // The constructor has to settle time_panel_ first, because CreateUIWithDesc reads it to choose
  // the widgets.
  auto panel = engine::detail::MakeUnbuilt<PuzzleMovesTopPanel>(game, item_id);
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

PuzzleMovesTopPanel::PuzzleMovesTopPanel(PuzzleGame& game, std::string item_id)
    : Widget(kId), game_(game), item_id_(std::move(item_id)) {
  // Fixed for the panel's life. Only the hourglass gives a clock, with timer, alarm and flash;
  // other items give the moves label. Later methods rely on this when they test a pointer for
  // null.
  time_panel_ = item_id_ == GameBonusId::HOURGLASS;
}

void PuzzleMovesTopPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  desc_t_ = desc;
  using LayoutFields::TableAt;
  const TableRef frame = TableAt(desc, "moves_frame_img");
  auto frame_img = engine::Make<engine::Image>(
      "moves_frame_img",
      LayoutFields::TextAt(frame, "sprite").value_or("toppanel_puzzle_back_spr"));
  frame_img->SetRect(RightRect(frame));
  frame_img->SetMouseTransparent(true);
  frame_ = Attach(frame_img);
  SetField("moves_frame_img", frame_img);

  auto hint = engine::Make<engine::Image>(
      "moves_hint_img", CommonItems::GetItemSprite(item_id_).value_or("nill_spr"));
  hint->SetRect(RightRect(TableAt(desc, "moves_hint_img")));
  hint->SetMouseTransparent(true);
  hint_ = Attach(hint);
  SetField("moves_hint_img", hint);

  if (!time_panel_) {
    const TableRef entry = TableAt(desc, "moves_value_lbl");
    auto moves = engine::Make<engine::RollingNumberLabel>("moves_value_lbl");
    moves->SetRect(RightRect(entry));
    moves->SetAlignment("CENTER|MIDDLE");
    moves->SetMouseTransparent(true);
    LayoutFields::ApplyFont(*moves, entry ? entry->RawGet("font") : Value());
    moves->SetRollTime(WinderTime);
    moves->SetFormat("%d");
    moves_lbl_ = Attach(moves);
    SetField("moves_value_lbl", moves);
  } else {
    game_timer_ = &AddTimer("game_timer");
    game_timer_->SetHandler([this](engine::Timer&) { Tick(); });
    auto holder = engine::Make<engine::EntityHolder>("effect_holder");
    holder->SetMouseTransparent(true);
    effect_holder_ = Attach(holder);
    const TableRef end = TableAt(desc, "time_end_effect");
    time_end_effect_ = engine::Make<FlashingEntity>("time_end_effect");
    time_end_effect_->SetSprite("timer_splash_pzl_spr");
    const double scale = LayoutFields::NumberAt(end, "scale", 1);
    time_end_effect_->SetScale(scale, scale);
    const engine::Point size = LayoutFields::PairAt(end, "size");
    // The anchor is the middle of the effect, so "position" places its centre: a size of 80 by 60
    // gives the anchor 40, 30.
    time_end_effect_->SetAnchorPoint({size.x / 2, size.y / 2});
    const engine::Point at = RightPoint(end, "position");
    time_end_effect_->SetPos(at.x, at.y);
    time_end_effect_->SetFlashInterval(LayoutFields::NumberAt(end, "interval", 0.5));
    effect_holder_->AddEntity(time_end_effect_);
    alarm_ = Attach(engine::Make<PzlAlarm>());
    const TableRef entry = TableAt(desc, "time_left_lbl");
    const TableRef fonts = TableAt(entry, "fonts");
    normal_font_ = LayoutFields::TextAt(fonts, "normal").value_or("");
    alarm_font_ = LayoutFields::TextAt(fonts, "alarm").value_or("");
    auto time = engine::Make<engine::Label>("time_left_lbl");
    time->SetRect(RightRect(entry));
    time->SetAlignment("CENTER|MIDDLE");
    time->SetMouseTransparent(true);
    time->SetFont(normal_font_);
    time_lbl_ = Attach(time);
    SetField("time_left_lbl", time);
  }

  const TableRef effect = TableAt(desc, "panel_effect");
  auto emitter = engine::Make<engine::ParticleEmitter>("panel_effect");
  const engine::Point at = RightPoint(effect, "position");
  // The emitter has no area of its own, only the point it emits from. FirePanelEffect sets it off.
  emitter->SetRect(at.x, at.y, 0, 0);
  emitter->SetEffect(LayoutFields::TextAt(effect, "particle").value_or(""), false);
  emitter->SetScale(LayoutFields::NumberAt(effect, "scale", 1));
  panel_effect_ = Attach(emitter);
}

engine::Point PuzzleMovesTopPanel::ValuePoint() const {
  // The casts give both branches one type. Before the widgets are made neither label exists and
  // the default point is returned.
  const engine::Widget* value = moves_lbl_ ? static_cast<const engine::Widget*>(moves_lbl_)
                                           : static_cast<const engine::Widget*>(time_lbl_);
  return value ? value->rect().Center() : engine::Point{};
}

void PuzzleMovesTopPanel::Initialize() {
  // Set at once, since a new panel has no earlier number to roll from; Update rolls to later
  // values.
  if (moves_lbl_) moves_lbl_->SetValueInstant(game_.MovesLeft());
  if (time_panel_) {
    // Must precede WriteClock, or the clock would first show the time from before the game got its
    // own.
    game_.GiveNewGameItsTime();
    game_timer_->Run(kFirstTickMs);
  }
  WriteClock();
}

void PuzzleMovesTopPanel::Update() {
  if (moves_lbl_) moves_lbl_->SetValue(game_.MovesLeft());
  WriteClock();
}

void PuzzleMovesTopPanel::WriteClock() {
  if (time_lbl_) time_lbl_->SetText(PuzzleView::ClockText(game_.GameTime().value_or(0)));
}

void PuzzleMovesTopPanel::onMovesChanged() {
  if (game_.MovesLeft() == 0) no_moves_left_delegate();
}

void PuzzleMovesTopPanel::Tick() {
  // The timer fires once per Run, so each tick has to order the next. A true result means the time
  // is used up: the delegate is told and no further tick is ordered. The clock is still written
  // afterwards and so shows the final value.
  if (game_.Tick()) {
    no_moves_left_delegate();
  } else {
    game_timer_->Run(kTickMs);
  }
  WriteClock();
  UpdateTimeEndEffects();
}

void PuzzleMovesTopPanel::PauseTimer() {
  // The moves form has no timer, so callers may pause, resume or start either form without asking
  // which it is.
  if (game_timer_) game_timer_->Pause();
}

void PuzzleMovesTopPanel::ResumeTimer() {
  if (game_timer_) game_timer_->Resume();
}

void PuzzleMovesTopPanel::StartTimer() {
  if (game_timer_) game_timer_->Run(kRestartTickMs);
}

void PuzzleMovesTopPanel::IncreaseTime(double seconds) {
  // Changes only the game's time; the label follows at the next Tick or Update.
  game_.IncreaseTime(seconds);
}

void PuzzleMovesTopPanel::DecreaseTime(double seconds) {
  game_.DecreaseTime(seconds);
}

void PuzzleMovesTopPanel::FirePanelEffect() {
  // Stopped first so that a call during a running effect plays it from the beginning.
  panel_effect_->Stop();
  panel_effect_->Start();
}

void PuzzleMovesTopPanel::UpdateTimeEndEffects() {
  if (!time_panel_) return;
  // One answer drives sound, flash and font, which keeps the three in step.
  if (alarm_->Initialize(game_.GameTime())) {
    time_end_effect_->Start();
    SetAlarmViewTimePanel();
  } else {
    time_end_effect_->Stop();
    SetNormalViewTimePanel();
  }
}

void PuzzleMovesTopPanel::StopTimeEndEffects() {
  if (!time_panel_) return;
  time_end_effect_->Stop();
  // Silences the alarm without looking at the time left. If the clock goes on ticking inside the
  // alarm window, the next Tick switches everything on again.
  alarm_->Stop();
  SetNormalViewTimePanel();
}

void PuzzleMovesTopPanel::SetAlarmViewTimePanel() {
  if (!time_lbl_) return;
  alarm_view_ = true;
  time_lbl_->SetFont(alarm_font_);
}

void PuzzleMovesTopPanel::SetNormalViewTimePanel() {
  if (!time_lbl_) return;
  alarm_view_ = false;
  time_lbl_->SetFont(normal_font_);
}

}  // namespace qm
