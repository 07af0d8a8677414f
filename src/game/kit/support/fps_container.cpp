// The frame-rate display.
#include "game/kit/support/fps_container.h"

#include "engine/engine.h"
#include "game/profile/user/user_support.h"

namespace qm {

std::shared_ptr<FPSContainer> FPSContainer::Make(std::string id) {
  std::shared_ptr<FPSContainer> display(new FPSContainer(std::move(id)));
  display->Arm();
  display->SetVisible(User::getShowFps());
  return display;
}

FPSContainer::FPSContainer(std::string id) : Label(std::move(id), "") {
  SetRect(4, 4, 120, 20);
  SetMouseTransparent(true);
  last_frame_count_ = engine::FrameCount();
}

void FPSContainer::Arm() {
  engine::Timer& timer = AddTimer(kTimerId);
  timer.SetHandler([this](engine::Timer& t) {
    Refresh();
    t.Run(kRefreshMs);
  });
  timer.Run(kRefreshMs);
}

void FPSContainer::Refresh() {
  const std::int64_t frames = engine::FrameCount();
  SetText("FPS: " + std::to_string(frames - last_frame_count_));
  last_frame_count_ = frames;
  SetVisible(User::getShowFps());
}

}  // namespace qm
