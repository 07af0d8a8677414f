// `FPSContainer` ("support_fps_cnt"): the frame-rate label that the town map, a friend's town, the
// scenes, the mini-games and the credits screen carry in their field `fps_cnt`, whether or not the
// player is the super user. While the save's frame-rate switch (`show_fps`) is on, the label shows
// "FPS: " and the frames of the last second, refreshed every 1000 ms; while it is off the label is
// hidden and not refreshed. The switch is flipped from the main support menu, which then calls
// `Update`.
//
// Layout: `support_fps_container_desc` (tablet and phone): fps_lbl; on wide screens the container
// is moved by the centre alignment offset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/label.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class FPSContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "support_fps_cnt";
  static constexpr const char* kField = "fps_cnt";
  static constexpr int kOrder = 100;
  static constexpr double kRefreshMs = 1000;
  static constexpr const char* kTimerId = "fps_timer";
  static constexpr const char* FpsFormat = "FPS: %s";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/support_fps_container_desc";

  static std::shared_ptr<FPSContainer> Make(std::string id = kId);
  // Makes the label, attaches it to the screen with the order given and keeps it in `fps_cnt`.
  static FPSContainer* AttachTo(engine::Widget& screen, int order = kOrder);

  // Shows the label and runs the refresh while the switch is on; hides it and stops otherwise.
  void Update();

  engine::Label* fps_lbl() const { return fps_lbl_; }

 protected:
  explicit FPSContainer(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Refresh();

  engine::Label* fps_lbl_ = nullptr;
  std::int64_t last_frame_count_ = 0;
};

}  // namespace qm
