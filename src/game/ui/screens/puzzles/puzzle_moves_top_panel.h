// `PuzzleMovesTopPanel`: the panel at the top right of every mini-game screen. It shows the limit
// of the game with the icon of its extra item: the moves left as a rolling number in a moves
// panel, or the seconds left as minutes and seconds in a time panel, which also runs the
// countdown (a one-shot timer re-armed every 1000 ms, the first tick 100 ms after `Initialize` or
// 50 ms after `StartTimer`), raises `no_moves_left_delegate` when the moves or the seconds are used
// up, and during the last seconds plays the alarm (`PzlAlarm`: a tick sound every 1200 ms), blinks
// a splash over the clock and sets the clock in its alarm font.
//
// The panel keeps no state of its own: the seconds left are the game's, which the screen owns and
// hands in (`PuzzleGame`). Layout: "assets/data/scripts/desc/pzl_moves_top_panel_desc", every
// rect and point aligned to the screen's right edge.
#pragma once

#include <memory>
#include <string>

#include "core/delegate.h"
#include "engine/entity_holder.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/rolling_number_label.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/ui/screens/flashing_entity.h"

namespace qm {

class PuzzleGame;

// The alarm of a time game's last seconds.
class PzlAlarm : public engine::Widget {
 public:
  static constexpr double kPlayTimeMs = 1200;
  static constexpr const char* kTickSound = "clock_tick_snd";

  PzlAlarm();
  const char* Kind() const override { return "pzl_alarm"; }

  void Start();
  void Stop();
  bool isEnabled() const { return enabled_; }
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  // Given the seconds left: starts inside the alarm window, stops outside it; true while on.
  bool Initialize(std::optional<double> seconds);
  double start_time() const { return start_time_; }

 private:
  double start_time_;
  bool enabled_ = false;
  int channel_ = 0;
};

class PuzzleMovesTopPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "pzl_moves_top_panel";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/pzl_moves_top_panel_desc";
  static constexpr double WinderTime = 0.1;
  static constexpr double kFirstTickMs = 100;
  static constexpr double kRestartTickMs = 50;
  static constexpr double kTickMs = 1000;

  // The panel of the game with the screen's extra item ("hint_item_hourglass" makes a time panel).
  static std::shared_ptr<PuzzleMovesTopPanel> Make(PuzzleGame& game, const std::string& item_id);

  // The limit is used up.
  Delegate<> no_moves_left_delegate;

  bool IsTimePanel() const { return time_panel_; }
  // The moves at once; a new time game's allowance, the countdown started, the clock written.
  void Initialize();
  // The moves roll to the moves left; the clock is written.
  void Update();
  void updatePanel() { Update(); }
  // Raises the notice when no moves are left.
  void onMovesChanged();
  void clearDelegates() { no_moves_left_delegate.RemoveAll(); }
  // The countdown (time panels; nothing otherwise).
  void PauseTimer();
  void ResumeTimer();
  void StartTimer();
  void IncreaseTime(double seconds);
  void DecreaseTime(double seconds);
  void FirePanelEffect();
  // The alarm window evaluated: blinking, tick sound and font on or off.
  void UpdateTimeEndEffects();
  void StopTimeEndEffects();
  void SetAlarmViewTimePanel();
  void SetNormalViewTimePanel();

  engine::Image* moves_frame_img() const { return frame_; }
  engine::Image* moves_hint_img() const { return hint_; }
  engine::RollingNumberLabel* moves_value_lbl() const { return moves_lbl_; }
  engine::Label* time_left_lbl() const { return time_lbl_; }
  engine::Timer* game_timer() const { return game_timer_; }
  FlashingEntity* time_end_effect() const { return time_end_effect_.get(); }
  PzlAlarm* pzl_alarm() const { return alarm_; }
  engine::ParticleEmitter* panel_effect() const { return panel_effect_; }
  bool IsAlarmView() const { return alarm_view_; }
  // The screen point of the value label, where the item flights end.
  engine::Point ValuePoint() const;

 protected:
  PuzzleMovesTopPanel(PuzzleGame& game, std::string item_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Tick();
  void WriteClock();

  PuzzleGame& game_;
  std::string item_id_;
  bool time_panel_ = false;
  TableRef desc_t_;
  engine::Image* frame_ = nullptr;
  engine::Image* hint_ = nullptr;
  engine::RollingNumberLabel* moves_lbl_ = nullptr;
  engine::Label* time_lbl_ = nullptr;
  engine::Timer* game_timer_ = nullptr;
  engine::EntityHolder* effect_holder_ = nullptr;
  std::shared_ptr<FlashingEntity> time_end_effect_;
  PzlAlarm* alarm_ = nullptr;
  engine::ParticleEmitter* panel_effect_ = nullptr;
  std::string normal_font_;
  std::string alarm_font_;
  bool alarm_view_ = false;
};

}  // namespace qm
