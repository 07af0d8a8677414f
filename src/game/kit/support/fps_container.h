// The support mode's frame-rate display: a label "FPS: <frames>" that counts the frames of the
// last second and refreshes every 1000 ms, shown only while the display is switched on
// (`show_fps` of the save).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/label.h"

namespace qm {

class FPSContainer : public engine::Label {
 public:
  static constexpr double kRefreshMs = 1000;
  static constexpr const char* kTimerId = "fps_refresh_tmr";

  // Made with `Make`: the refresh timer starts at once.
  static std::shared_ptr<FPSContainer> Make(std::string id = "fps_cnt");

  // Shows or hides the display for the current switch and writes the frames counted since the
  // last refresh.
  void Refresh();

 protected:
  explicit FPSContainer(std::string id);

 private:
  void Arm();
  std::int64_t last_frame_count_ = 0;
};

}  // namespace qm
