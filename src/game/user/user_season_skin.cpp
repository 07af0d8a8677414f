// The current map skin, read from the save.
#include "game/user/user_season_skin.h"

#include "game/user/user_saves.h"

namespace qm::User {

SelectorSkins getSeasonSkin() {
  Value skin = UserSaves::Data()->Get("selector_skin");
  if (!skin.IsInteger() || skin.AsNumber() < 0 || skin.AsNumber() > 1e6)
    return SelectorSkins::AUTUMN;
  return static_cast<SelectorSkins>(skin.AsInt());
}

}  // namespace qm::User
