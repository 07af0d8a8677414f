// The player's location records (`ho_scenes`, one record per hidden-object location and mini-game)
// and the one lock decision every screen asks of a location: download, game update, level (with a
// stamp buy-out), items, coins, or open. Also the unlock step that makes a freshly opened location
// playable (mastery level 1 and its items to find) and the location's card icon.
//
// A location id must be given: an empty id fails the assertion "\n\nnil value passed." where the
// game asserts it. The `...In` forms apply the same rule to another save tree (the save patches
// and a visited friend's copy, which creates no record on reading): they create what they write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::User {

// The location's record in the save's `ho_scenes`: with `create`, made (with `ho_scenes`) when
// missing; without it, nullptr when missing (the player's live `ho_scenes` makes the record on
// reading, a friend's copy does not). A record of another kind is a GameError. Asserts the id.
TableRef LocationRecordIn(const TableRef& save, std::string_view location_id, bool create);

// The location's record, created empty when missing. Asserts the id.
TableRef GetLocationData(std::string_view location_id);
TableRef GetLocationDataIn(const TableRef& save, std::string_view location_id);
// Always true: reading the record creates it.
bool IsLocationInitialized(std::string_view location_id);

// `purchased` = true: the location was bought or unlocked by a lock. Never cleared.
void SetLocationPurchase(std::string_view location_id);
void SetLocationPurchaseIn(const TableRef& save, std::string_view location_id);
// `purchased` (absent is false). Asserts the id.
bool IsLocationPurchased(std::string_view location_id);

// `is_ready_for_unlock`: the items lock found that the player holds the unlock items.
void setLocationReadyForUnlock(std::string_view location_id, bool value);
bool isLocationReadyForUnlock(std::string_view location_id);

// `new_location_dlg_shown`.
void SetNewLocationDialogShown(std::string_view location_id);
bool IsNewLocationDialogShown(std::string_view location_id);

// `boost`: a friend's visit boosted the location. Both assert the id.
void SetLocationBoost(std::string_view location_id, bool value);
bool IsLocationBoosted(std::string_view location_id);

// `hidden` as stored: nothing when not yet taken from the balance. Asserts the id.
std::optional<bool> GetLocationHidden(std::string_view location_id);
std::optional<bool> GetLocationHiddenIn(const TableRef& save, std::string_view location_id);
// Stores `hidden`; the value must be a boolean, else "Invalid type". Asserts the id.
void SetLocationHidden(std::string_view location_id, const Value& value);
void SetLocationHiddenIn(const TableRef& save, std::string_view location_id, const Value& value);
// While `hidden` is absent, stores the balance's hidden flag of the location (false when none).
void InitializeLocationHidden(std::string_view location_id);

// The location's lock state. The first rule that applies: download-locked (content missing and
// its download requested) DOWNLOAD; the house not released (unless the support mode's all-houses
// switch is on) UPDATE; the location not released or hidden UPDATE; a mini-game unlocked earlier,
// or a bought location, OPEN (DOWNLOAD while its content is missing); below the unlock level
// LEVEL; an unlock item ITEMS; a coin price above 0 COINS; else OPEN. Never STAMPS. Asserts the id
// and that the registry knows the location's house.
LocationLockState GetLocationState(std::string_view location_id);

// The unlock step of an OPEN location: at mastery level 0 it becomes level 1 (reported to
// analytics), its items to find are rebuilt and, unless `is_level_up`, the current screen's house
// dialog refreshes its strip; at any other level only the items to find are rebuilt. Nothing for
// a location that is not OPEN.
void LocationUnlockCheck(std::string_view location_id, bool is_level_up);

// The card icon: the registry's sprite; while download-locked "default_puzzle_icon_spr" for a
// mini-game and "default_location_icon_spr" for any other location. Asserts the id.
std::string GetLocationIcon(std::string_view location_id);

// The download lock test: the content is missing and its download was requested.
bool IsLocationDownloadLocked(std::string_view location_id);

}  // namespace qm::User
