// The player's save table as the game reaches it (`UserSaves::Data`) lives with the save store;
// this name stays for the files that still include it.
#pragma once

#include "game/system/user_saves.h"
