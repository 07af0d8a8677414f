// The countdown ring to the next free tokens.
#include "game/ui/wheel_of_fortune/timer_tokens.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_time.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/wheel_of_fortune/timer_data.h"

namespace qm {

namespace {
using LayoutFields::TableOrEmpty;
}  // namespace

TimerTokens* TimerTokens::Make(engine::Widget* container, const std::string& id,
                               const TableRef& desc) {
  Assert(container != nullptr && desc != nullptr);
  auto timer = engine::detail::MakeUnbuilt<TimerTokens>(id);
  timer->Build(container, desc);
  // The plain pointer outlives the local owner because Build has already attached the widget to
  // the container.
  return timer.get();
}

void TimerTokens::Build(engine::Widget* container, const TableRef& desc) {
  const engine::Rect r = LayoutFields::RectAt(desc);
  SetRect(container->x() + r.x, container->y() + r.y, r.w, r.h);
  container->Attach(shared_from_this());
  time_prb_ = GUICreator::KeepAsField(
      *this, GUICreator::AddCircleProgressBar(this, "time_prb", TableOrEmpty(desc, "time_prb")));
  // From -90 to 270 is one whole turn, and the range of 0 to 100 matches the percentage that
  // Refresh writes.
  time_prb_->SetAngles(-90, 270);
  time_prb_->SetRange(0, 100);
  for (const char* id : {"frame_img", "over_img"}) {
    engine::Image* image = GUICreator::AddImage(this, id, TableOrEmpty(desc, id));
    image->SetMouseTransparent(true);
    GUICreator::KeepAsField(*this, image);
  }
  time_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "time_lbl", TableOrEmpty(desc, "time_lbl")));
  time_lbl_->SetMouseTransparent(true);
  // The handler arms the timer again on each run, which keeps the refreshing going until Hide
  // stops it. Build only sets the handler; nothing runs before Show.
  AddTimer("refresh").SetHandler([this](engine::Timer& t) {
    t.Run(kRefreshMs);
    Refresh();
  });
}

void TimerTokens::Show() {
  Refresh();
  AddTimer("refresh").Run(kRefreshMs);
}

void TimerTokens::Hide() {
  AddTimer("refresh").Stop();
}

// With 30 of 120 units left the ring shows (1 - 30 / 120) * 100 = 75. With no period running, the
// time left falls back to 0 and the duration is taken as 1, so the division still works and gives
// 100.
void TimerTokens::Refresh() {
  const TimerData period(User::GetDataTimerToken());
  const double left = period.GetLeftTime().value_or(0);
  const double duration = period.IsStart() ? period.GetDuration().value_or(1) : 1;
  time_prb_->SetValue((1 - left / duration) * 100);
  time_lbl_->SetText(Utils::GetActionTimeInShortStringValue(left));
}

}  // namespace qm
