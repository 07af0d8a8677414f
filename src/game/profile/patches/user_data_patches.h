// The save patch table by game version: for every version from "1.1.0" to "1.10.60" a handler with
// `initialize` (a one-time change, at most once per save), `upgrade` (each time a save is carried
// up across the version) and `downgrade` (each time it is carried down). Every operation writes
// its log line, fetches the save its access key selects (see user_data_patch_access.h), runs its
// steps and returns true; an error inside it is its failure. `GetUserDataPatchHandlers` (declared
// with the save store, game/store/user_saves.h) builds the table.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/profile/patches/user_data_migrations.h"
#include "game/profile/patches/user_data_patch_access.h"
#include "game/store/user_saves.h"

namespace qm::UserDataPatches {

// The steps of one custom operation on the selected save.
using PatchSteps = void (*)(PatchTarget& target);

// An operation of the table: the log line of its direction, the save of the key, the steps (none
// for a default operation), true.
UserSaves::PatchOperation MakeOperation(std::string access_key, PatchDirection direction,
                                        PatchSteps steps = nullptr);

// The 70 version texts of the table, in ascending order.
inline constexpr std::size_t kPatchVersionCount = 70;
inline constexpr std::array<std::string_view, kPatchVersionCount> kPatchVersions = {
    "1.1.0",   "1.2.0",   "1.3.0",   "1.4.0",   "1.5.0",   "1.6.0",   "1.7.0",   "1.8.0",
    "1.9.0",   "1.10.0",  "1.10.1",  "1.10.2",  "1.10.3",  "1.10.4",  "1.10.5",  "1.10.6",
    "1.10.7",  "1.10.8",  "1.10.9",  "1.10.10", "1.10.11", "1.10.12", "1.10.13", "1.10.14",
    "1.10.15", "1.10.16", "1.10.17", "1.10.18", "1.10.19", "1.10.20", "1.10.21", "1.10.22",
    "1.10.23", "1.10.24", "1.10.25", "1.10.26", "1.10.27", "1.10.28", "1.10.29", "1.10.30",
    "1.10.31", "1.10.32", "1.10.33", "1.10.34", "1.10.35", "1.10.36", "1.10.37", "1.10.38",
    "1.10.39", "1.10.40", "1.10.41", "1.10.42", "1.10.43", "1.10.44", "1.10.45", "1.10.46",
    "1.10.47", "1.10.48", "1.10.49", "1.10.50", "1.10.51", "1.10.52", "1.10.53", "1.10.54",
    "1.10.55", "1.10.56", "1.10.57", "1.10.58", "1.10.59", "1.10.60",
};

// Custom operations, by version range.
// 1.1.0 to 1.4.0 (user_data_patches_early.cpp).
void Initialize_1_1_0(PatchTarget& target);
void Initialize_1_2_0(PatchTarget& target);
void Initialize_1_3_0(PatchTarget& target);
void Initialize_1_4_0(PatchTarget& target);
// 1.5.0 to 1.7.0 (user_data_patches_mid.cpp).
void Initialize_1_5_0(PatchTarget& target);
void Initialize_1_6_0(PatchTarget& target);
void Initialize_1_7_0(PatchTarget& target);
// 1.8.0 and later (user_data_patches_late.cpp).
void Initialize_1_8_0(PatchTarget& target);
void Upgrade_1_8_0(PatchTarget& target);
void Initialize_1_9_0(PatchTarget& target);
void Initialize_1_10_0(PatchTarget& target);
void Initialize_1_10_1(PatchTarget& target);
void Initialize_1_10_2(PatchTarget& target);
void Initialize_1_10_4(PatchTarget& target);
void Initialize_1_10_6(PatchTarget& target);
void Initialize_1_10_37(PatchTarget& target);
void Initialize_1_10_39(PatchTarget& target);
void Initialize_1_10_40(PatchTarget& target);
void Initialize_1_10_55(PatchTarget& target);
void Initialize_1_10_56(PatchTarget& target);
void Initialize_1_10_59(PatchTarget& target);
void Initialize_1_10_60(PatchTarget& target);
// `selector_skin` back to AUTUMN (the upgrades of 1.9.0, 1.10.0 and 1.10.37).
void ResetMapSkin(PatchTarget& target);

// Steps several versions share.
// Removes the `ho_scenes` records of the locations: each starts afresh.
void RemoveLocationRecords(const TableRef& save, std::initializer_list<const char*> locations);
// Removes the top-level key (its stored form on a hooked root).
void RemoveKey(const TableRef& save, std::string_view key);

}  // namespace qm::UserDataPatches
