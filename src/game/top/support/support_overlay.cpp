// The support mode's overlay on a screen.
#include "game/top/support/support_overlay.h"

#include <string>

#include "core/run.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_support.h"
#include "game/store/support/support_files.h"
#include "game/top/support/check_point_replacement.h"
#include "game/top/support/export_queue.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_ho_container.h"
#include "game/top/support/support_pzl_container.h"

namespace qm::Support {

namespace {

// A null overlay is dropped here, so the field stays empty and a later call may try again. The
// move into the field comes last because it empties the local reference that Attach still needs.
void AttachInto(engine::Screen& screen, const char* field, engine::WidgetRef overlay) {
  if (!overlay) return;
  screen.Attach(overlay);
  screen.SetField(field, std::move(overlay));
}

// Undoes AttachInto for one field, and does nothing when that field is empty. The scene is cleared
// first, while the field still holds the overlay, and the casts pick the overlay kinds that have a
// scene to clear. The parent test skips the detach for an overlay that is not a direct child of
// this screen.
void DetachField(engine::Screen& screen, const char* field) {
  engine::Widget* overlay = screen.GetField(field);
  if (!overlay) return;
  if (auto* general = dynamic_cast<SupportContainer*>(overlay)) general->ClearScene();
  if (auto* scene = dynamic_cast<SupportHOContainer*>(overlay)) scene->ClearScene();
  screen.RemoveField(field);
  if (overlay->parent() == &screen) screen.DetachChild(overlay);
}

}  // namespace

// The super-user test stands before everything else, so for other players no slots are read and no
// export leftovers are removed. The view's screen matters to the overlay alone: without one, the
// remaining steps still run.
void Create(const TesterView& view) {
  if (!User::isSuperUser()) return;
  if (view.screen) AttachOverlay(view);
  const std::string slots = LoadCheckPointSlots();
  if (!slots.empty()) DebugMessage(slots, 5);
  ExportQueue::RemoveWhatAKilledRunLeft();
  ShowCheckPointNotice();
}

// Dereferences the view's screen unchecked, so a caller must test it first, as Create does.
void AttachOverlay(const TesterView& view) {
  engine::Screen& screen = *view.screen;
  const std::string& type = screen.GetType();
  if (type == ScreenType::HIDDEN) {
    // The field test sits inside the type's branch on purpose. A hidden screen that already has
    // its overlay stops here, whereas joining both tests in one condition would let it fall
    // through and gain the general overlay too.
    if (!screen.GetField(kSceneOverlayField))
      AttachInto(screen, kSceneOverlayField, SupportHOContainer::Create(view));
  } else if (type == ScreenType::PUZZLE) {
    if (!screen.GetField(kPuzzleOverlayField))
      AttachInto(screen, kPuzzleOverlayField, SupportPzlContainer::Make(view));
  } else if (!screen.GetField(kGeneralOverlayField)) {
    AttachInto(screen, kGeneralOverlayField, SupportContainer::Make(view));
  }
}

void CheckSuperUser(engine::Screen* screen) {
  if (!screen) return;
  if (auto* general = screen->GetField<SupportContainer>(kGeneralOverlayField))
    general->checkSuperUser();
  if (auto* scene = screen->GetField<SupportHOContainer>(kSceneOverlayField))
    scene->checkSuperUser();
}

void Destroy(engine::Screen* screen) {
  if (!screen) return;
  DetachField(*screen, kGeneralOverlayField);
  DetachField(*screen, kSceneOverlayField);
}

// The mini-game field counts here although Destroy leaves it alone, so a mini-game screen still
// answers true after Destroy.
bool HasOverlay(const engine::Screen* screen) {
  return screen && (screen->GetField(kGeneralOverlayField) ||
                    screen->GetField(kSceneOverlayField) || screen->GetField(kPuzzleOverlayField));
}

}  // namespace qm::Support
