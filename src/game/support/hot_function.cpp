// The developer keys of the support mode. No key has an action bound yet.
#include "game/support/hot_function.h"

#include "game/user/user_support.h"

namespace qm::HotFunction {

bool DoPressKey(std::string_view /*key*/) {
  if (!User::isSuperUser()) return false;
  return false;
}

}  // namespace qm::HotFunction
