// The save patch table by game version. Until the patch handlers are written this table is empty:
// a save of another version then fails its patch step and is kept aside (never overwritten).
#include "game/system/user_saves.h"

namespace qm::UserSaves {

PatchHandlerTable GetUserDataPatchHandlers(std::string_view /*access_key*/) { return {}; }

}  // namespace qm::UserSaves
