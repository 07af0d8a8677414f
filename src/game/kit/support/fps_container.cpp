// The frame-rate label.
#include "game/kit/support/fps_container.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/engine.h"
#include "engine/timer.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_support.h"

namespace qm {

// Builds a label that shows how many engine frames passed between two timer ticks. Make lays out
// the label, adds the timer and calls Update, which starts or stops the counting by the profile's
// switch; after that Refresh keeps itself going by running the timer again. Refresh does not look
// at the switch, so Update must be called whenever it changes.
std::shared_ptr<FPSContainer> FPSContainer::Make(std::string id) {
  std::shared_ptr<FPSContainer> display(new FPSContainer(std::move(id)));
  UI::Create(display.get(), RequireUnit(kLayoutUnit));
  const engine::Point shift = UI::GetAlignmentOffset();
  display->Move(shift.x, shift.y);
  // The timer has to exist before Update, which asserts on it. Its handler holds a bare pointer,
  // because a shared one would let the container keep itself alive through its own timer.
  engine::Timer& timer = display->AddTimer(kTimerId);
  timer.SetHandler([raw = display.get()](engine::Timer&) { raw->Refresh(); });
  display->Update();
  return display;
}

FPSContainer* FPSContainer::AttachTo(engine::Widget& screen, int order) {
  std::shared_ptr<FPSContainer> display = Make();
  display->SetZ(order);
  // The bare pointer is taken here because the next line moves the shared one into the field.
  FPSContainer* raw = screen.Attach(display);
  screen.SetField(kField, std::move(display));
  return raw;
}

FPSContainer::FPSContainer(std::string id) : engine::Widget(std::move(id)) {
  SetZ(kOrder);
  SetMouseTransparent(true);
}

void FPSContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableAt(desc, "fps_lbl");
  if (!entry) throw GameError("support_fps_container_desc has no entry fps_lbl");
  fps_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "fps_lbl", entry));
  fps_lbl_->SetFont("menu_replenish_buy_lbl_fnt", "menu_replenish_buy_lbl_shd", {1, 1});
  // The tester's counter reads over whatever the screen shows: on a dark plate of its own.
  fps_lbl_->SetPlate(engine::MakeColor(0, 0, 0, 170));
  fps_lbl_->SetMouseTransparent(true);
}

void FPSContainer::Update() {
  engine::Timer* timer = GetTimer(kTimerId);
  Assert(timer != nullptr);
  if (User::getShowFps()) {
    fps_lbl_->SetVisible(true);
    // A new starting count keeps out frames from before the switch came on: with 1200 here and
    // 1260 at the first Refresh, the label reads "FPS: 60".
    last_frame_count_ = engine::FrameCount();
    timer->Stop();
    timer->Run(kRefreshMs);
  } else {
    fps_lbl_->SetVisible(false);
    timer->Stop();
  }
}

void FPSContainer::Refresh() {
  const std::int64_t frames = engine::FrameCount();
  fps_lbl_->SetText(SafeFormat(FpsFormat, std::to_string(frames - last_frame_count_)));
  last_frame_count_ = frames;
  GetTimer(kTimerId)->Run(kRefreshMs);
}

}  // namespace qm
