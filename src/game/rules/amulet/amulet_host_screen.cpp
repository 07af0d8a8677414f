// Finding the amulet panel's host screen.
#include "game/rules/amulet/amulet_host_screen.h"

#include "engine/screen.h"

namespace qm {

AmuletHostScreen* AmuletHostScreen::Of(engine::Screen* screen) {
  return dynamic_cast<AmuletHostScreen*>(screen);
}

}  // namespace qm
