// The award layer that shows drops while the map stands.
#include "game/profile/user/user_item_screen_hooks.h"

#include "core/run.h"

namespace qm::User {

namespace {

struct ShownDropsState {
  CertainObjectsScreen* shown = nullptr;
};

CertainObjectsScreen*& Shown() {
  return Run().Get<ShownDropsState>().shown;
}

}  // namespace

void ShowDrops(CertainObjectsScreen& drops) {
  Shown() = &drops;
}

void DropDrops(const CertainObjectsScreen& drops) {
  if (Shown() == &drops) Shown() = nullptr;
}

CertainObjectsScreen* ShownDrops() {
  return Shown();
}

}  // namespace qm::User
