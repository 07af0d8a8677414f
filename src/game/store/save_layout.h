// The tree a new game starts from: every top-level key of the player's save with its default and
// nested defaults, as the shipped data unit holds them. Keys of the root, `energy` and
// `experience` that are not part of it live in the stored form "__" + key once written (see
// save_hooks.h); some defaults are in that form already.
#pragma once

#include "core/value.h"

namespace qm::SaveLayout {

// Stored key of a key in a hooked table: "__" + key.
inline constexpr const char* kStoredPrefix = "__";

// The data unit of the default tree and the name its table is assigned to.
inline constexpr const char* kDefaultSaveUnit = "assets/data/scripts/system/default_save";
inline constexpr const char* kDefaultSaveRoot = "default_save";

// A fresh default tree (before the save store adds the game version and the settings), no hooks,
// read from kDefaultSaveUnit. A missing or broken file is a GameError naming the file.
TableRef CreateDefaultTree();

// The six bonus sections of `bonuses` (and of `statistics.bonuses`), in layout order.
inline constexpr const char* kBonusSections[] = {"hint",  "day",        "palette",
                                                 "photo", "magic_ball", "lamp"};

}  // namespace qm::SaveLayout
