// `TimerTokens`: the ring inside the wheel dialog that counts down to the next free tokens. It
// keeps no state of its own: every 500 ms while shown it reads the saved free-token period, fills
// the ring to the share of the period gone by and writes the time left in two units. With no
// period running the ring is full and the time is zero.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/circle_progress_bar.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class TimerTokens : public engine::Widget {
 public:
  static constexpr double kRefreshMs = 500;

  // Builds it inside the container (required) from its layout entry (`rect`, moved by the
  // container's position, `time_prb`, `frame_img`, `over_img`, `time_lbl`) and attaches it.
  static TimerTokens* Make(engine::Widget* container, const std::string& id, const TableRef& desc);

  // Refreshes at once and then every 500 ms.
  void Show();
  // Stops the refreshing.
  void Hide();
  void Refresh();

  engine::CircleProgressBar* time_prb() const { return time_prb_; }
  engine::Label* time_lbl() const { return time_lbl_; }

 protected:
  explicit TimerTokens(std::string id) : engine::Widget(std::move(id)) {}

 private:
  void Build(engine::Widget* container, const TableRef& desc);

  engine::CircleProgressBar* time_prb_ = nullptr;
  engine::Label* time_lbl_ = nullptr;
};

}  // namespace qm
