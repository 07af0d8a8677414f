// The support mode's overlay on a screen, without widgets of its own.
#include "game/top/support/support_overlay.h"

#include "engine/screen.h"
#include "engine/widget.h"
#include "game/profile/user/user_support.h"
#include "game/store/support/support_files.h"

namespace qm::Support {

namespace {
constexpr const char* kOverlayId = "support_overlay";
}

void Create(engine::Screen* screen) {
  if (!User::isSuperUser()) return;
  if (screen && !HasOverlay(screen)) {
    auto overlay = engine::Make<engine::Widget>(kOverlayId);
    overlay->SetMouseTransparent(true);
    screen->Attach(overlay);
  }
  LoadCheckPointSlots();
}

void CheckSuperUser(engine::Screen* /*screen*/) {}

void Destroy(engine::Screen* screen) {
  if (!screen) return;
  if (engine::Widget* overlay = screen->FindChild(kOverlayId)) screen->DetachChild(overlay);
}

bool HasOverlay(const engine::Screen* screen) {
  return screen && screen->FindChild(kOverlayId) != nullptr;
}

}  // namespace qm::Support
