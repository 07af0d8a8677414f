// The town map of a screen, for the dialogs and panels shown over it.
#include "game/ui/selectors/town_map.h"

#include "engine/screen.h"

namespace qm {

TownMap* TownMap::Of(engine::Screen* screen) {
  return dynamic_cast<TownMap*>(screen);
}

}  // namespace qm
