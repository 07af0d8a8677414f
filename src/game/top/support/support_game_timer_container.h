// `SupportGameTimerContainer`: the main support menu's clock of three lines, refreshed every
// 1000 ms: the player's total and session play time, the device's date and time, and the corrected
// date and time the game's waits count by (shown as the server time). Both clocks are shown in UTC
// with the device's time-zone offset in brackets. The labels stay empty until the first refresh.
//
// Layout: `support_game_timer_container_desc` (tablet and phone): time_lbl, internet_time_lbl,
// real_time_lbl.
#pragma once

#include <memory>
#include <string>

#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SupportGameTimerContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/support_game_timer_container_desc";
  static constexpr const char* kTimerId = "support_game_timer";
  static constexpr double kRefreshMs = 1000;

  // The id is the menu's ("time_lbl"), kept for its field; the container takes it as its own.
  static std::shared_ptr<SupportGameTimerContainer> Make(std::string id);

  // The three lines for the clocks and play times now.
  static std::string PlayTimeLine(double total_seconds, double session_seconds);
  static std::string ClockLine(const char* title, double seconds, int tz_offset_seconds);

  engine::Label* time_lbl() const { return time_lbl_; }
  engine::Label* internet_time_lbl() const { return internet_time_lbl_; }
  engine::Label* real_time_lbl() const { return real_time_lbl_; }

 protected:
  explicit SupportGameTimerContainer(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Refresh();

  engine::Label* time_lbl_ = nullptr;
  engine::Label* internet_time_lbl_ = nullptr;
  engine::Label* real_time_lbl_ = nullptr;
};

}  // namespace qm
