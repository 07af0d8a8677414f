// The support mode's seams in the screens and dialogs.
#include "game/kit/support/support_seams.h"

#include "core/run.h"

namespace qm::SupportSeams {

// Forwards calls from screens and dialogs to functions held in the run's State. Each forwarder
// tests its std::function first, because calling an empty one throws; an unfilled seam thus makes
// the call do nothing. Whoever fills the seams writes through this reference.
State& Get() {
  return Run().Get<State>();
}

void CreateOverlay(const TesterView& view) {
  if (const auto& seam = Get().create_overlay) seam(view);
}

void CheckSuperUser(engine::Screen* screen) {
  if (const auto& seam = Get().check_super_user) seam(screen);
}

void DestroyOverlay(engine::Screen* screen) {
  if (const auto& seam = Get().destroy_overlay) seam(screen);
}

void PressKey(const TesterView& view, std::string_view key) {
  if (const auto& seam = Get().press_key) seam(view, key);
}

void ProcessAction(std::string_view action, CompiledSetNotice* sender) {
  if (const auto& seam = Get().process_action) seam(action, sender);
}

}  // namespace qm::SupportSeams
