// The support mode's seams in the screens and dialogs.
#include "game/kit/support/support_seams.h"

#include "core/run.h"

namespace qm::SupportSeams {

State& Get() {
  return Run().Get<State>();
}

void CreateOverlay(engine::Screen* screen) {
  if (const auto& seam = Get().create_overlay) seam(screen);
}

void CheckSuperUser(engine::Screen* screen) {
  if (const auto& seam = Get().check_super_user) seam(screen);
}

void DestroyOverlay(engine::Screen* screen) {
  if (const auto& seam = Get().destroy_overlay) seam(screen);
}

void PressKey(engine::Screen& screen, std::string_view key) {
  if (const auto& seam = Get().press_key) seam(screen, key);
}

void ProcessAction(std::string_view action, CompiledSetNotice* sender) {
  if (const auto& seam = Get().process_action) seam(action, sender);
}

}  // namespace qm::SupportSeams
