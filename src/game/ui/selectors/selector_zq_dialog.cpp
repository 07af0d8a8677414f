// The overlay over the town map while the friends service's panel is open.
#include "game/ui/selectors/selector_zq_dialog.h"
#include "game/ui/tutorial/adviser.h"

#include "engine/image.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/ui.h"

namespace qm {

SelectorZqDialog::SelectorZqDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(true);
  SetWaitQueueFree(true);
  SetCloseOnFocusLost(false);
}

void SelectorZqDialog::Create() {
  ScriptBaseDialog::Create();
  // One image without a sprite over the whole screen, also where a wide screen shifts the dialog.
  engine::Rect rect = Settings::GetScreenRect();
  const double shift = UI::GetAlignmentOffset().x;
  rect.x -= shift;
  rect.w += shift;
  auto cover = engine::Make<engine::Image>("zq_cover_img");
  cover->SetRect(rect);
  cover->SetMouseTransparent(false);
  Attach(cover);
  SetField("zq_cover_img", cover);
  time_limit_ = &AddTimer("time_limit");
  time_limit_->SetHandler([this](engine::Timer&) {
    if (!IsClosed()) Close();
  });
}

void SelectorZqDialog::CloseInstance(engine::Screen* screen) {
  if (!screen) return;
  if (SelectorZqDialog* dialog = GetInstance(screen); dialog && !dialog->IsClosed())
    dialog->Close();
}

void SelectorZqDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::KHVL_FRIENDS);
  time_limit_->Run(kTimeLimitMs);
}

void SelectorZqDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  time_limit_->Stop();
  Adviser::processAction(kClosedAction, Table::New(), nullptr, this);
}

}  // namespace qm
