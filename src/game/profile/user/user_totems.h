// The totem records of the profile (`totems`): per totem of the registry whether it stands on the
// map, its grade (0 none, then Bronze 1, Silver 2, Gold 3) earned from its house's mastery badge,
// whether it is full and when it will be full again, whether a visiting friend boosted it, which
// grade dialogs are pending or shown, and whether an event totem may be built; plus the request of
// a save patch to mark every pending grade dialog shown.
//
// Totem ids must be given ("\n\nnil value passed."), grades must be 1 to 3. Operations on one
// totem, except InitTotem and getTotemRespawnTime, raise a GameError for a totem without a record;
// all but TotemsSystemInit and TotemsSystemReload need the `totems` section. The `...In` forms
// apply the same rule to another save tree (the save patches, a visited friend's copy).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// Creates `totems` with an empty `items` map when absent, then InitTotem for every registered id.
void TotemsSystemInit();
void TotemsSystemInitIn(const TableRef& save);
// Removes `totems`, then TotemsSystemInit: every record starts over.
void TotemsSystemReload();
void TotemsSystemReloadIn(const TableRef& save);
// Creates the totem's record when missing (grade 0, inactive, 0 charges, not full, one empty
// dialog record per grade, not boosted); an existing record stays unchanged.
void InitTotem(std::string_view totem_id);
void InitTotemIn(const TableRef& save, std::string_view totem_id);

// `need_to_update_dialogs`: nothing stores absent; the reader is true only for exactly true.
void SetUpdateTotemsDialogsStatus(std::optional<bool> value);
void SetUpdateTotemsDialogsStatusIn(const TableRef& save, std::optional<bool> value);
bool IsNeedToUpdateTotemsDialogs();

// The grade's dialog: `shown` as stored (nothing: no dialog pending); marked shown; pending only
// when stored exactly false; made pending only while it is absent (a shown dialog stays shown).
std::optional<bool> IsTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl);
std::optional<bool> IsTotemDialogShownIn(const TableRef& save, std::string_view totem_id,
                                         int64_t mastering_lvl);
void SetTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl);
bool IsTotemDialogReady(std::string_view totem_id, int64_t mastering_lvl);
void SetTotemDialogReady(std::string_view totem_id, int64_t mastering_lvl);

// `full`, `active` (never set back), `boost` (Truthy).
bool isTotemFull(std::string_view totem_id);
void SetTotemFull(std::string_view totem_id, bool value);
bool isTotemActive(std::string_view totem_id);
bool isTotemActiveIn(const TableRef& save, std::string_view totem_id);
void SetTotemActive(std::string_view totem_id);
bool IsTotemBoosted(std::string_view totem_id);
void SetTotemBoost(std::string_view totem_id, bool value);

// `respawn_time` in device-clock seconds. The getter runs InitTotem first and gives nothing
// before the totem's first charge cycle. InitRespawnTime resets it when absent; the reset makes
// it now (whole seconds) plus the balance's charge time of the totem's grade (1000 seconds when the
// balance has none for the grade).
std::optional<double> getTotemRespawnTime(std::string_view totem_id);
void SetTotemRespawnTime(std::string_view totem_id, double respawn_time);
void InitRespawnTime(std::string_view totem_id);
void ResetTotemRespawnTime(std::string_view totem_id);

// `mastering_lvl`, 0 when absent.
int64_t GetTotemMasteringLevel(std::string_view totem_id);
int64_t GetTotemMasteringLevelIn(const TableRef& save, std::string_view totem_id);
void SetTotemMasteringLevel(std::string_view totem_id, int64_t mastering_lvl);
// Raises the grade to the number of the totem's house-badge thresholds the house has reached
// (capped at Gold, never lowered), making each grade passed on the way pending. A totem whose
// house is not known is a GameError.
void CheckMasteringUpdated(std::string_view totem_id);

// `allow_totem`: an event totem may be built (absent is not allowed).
void AllowTotemCreation(std::string_view totem_id);
bool IsTotemCreationAllowed(std::string_view totem_id);

}  // namespace qm::User
