// The balance of the seasonal events (`event_settings`, keyed by the event's map skin, and
// `event_settings_common`): which events exist, when and for whom they start, their scene, tasks,
// rewards, amulets, key item, item exchange, and the extra values of the 2014 Halloween event.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// The event's whole entry, or nil.
Ref GetEventSkinSettings(SelectorSkins event);
// The getters below require the event's entry.
bool IsEventImplemented(SelectorSkins event);
// The events whose entry is playable / every entry, in no defined order.
std::vector<SelectorSkins> GetEventsList();
std::vector<SelectorSkins> AllEvents();
bool IsEventLocation(std::string_view location);

// Event amulets (the id must be given, the nil-value assertion otherwise).
bool IsEventAmulet(std::string_view amulet);
std::optional<SelectorSkins> GetAmuletEvent(std::string_view amulet);
// The amulet record of an event amulet: the end date of the item's event, `action_time` 1 and an
// empty `use_data`; a new table.
TableRef GetEventAmuletData(std::string_view amulet);

// The loading-screen skin of the entry, AUTUMN when it names none.
SelectorSkins GetStartLoadingScreenMode(SelectorSkins event);
SelectorSkins getSelectorSkinValue();

bool IsEventEnabled(SelectorSkins event);
std::optional<double> GetEventStartLevel(SelectorSkins event);
// New date records (`year`, `month`, `day`, `hour`, `min`); "Event settings are missing" without
// an entry.
TableRef GetEventStartDate(SelectorSkins event);
TableRef GetEventEndDate(SelectorSkins event);
std::optional<std::string> GetEventAmuletId(SelectorSkins event);
std::optional<std::string> GetEventDownloadAmuletId(SelectorSkins event);
std::optional<std::string> GetEventLocationId(SelectorSkins event);
std::optional<std::string> GetEventHouseId(SelectorSkins event);
std::optional<double> GetEventLocationTaskEndCondition(SelectorSkins event);
std::optional<double> GetEventCompleteQuestsValue(SelectorSkins event);
std::optional<double> GetEventCompleteCollectionsValue(SelectorSkins event);
Ref GetEventStartQuestsId(SelectorSkins event);
// The key item and its starting quantity; the entry must hold `drop_item_id`.
std::string GetEventDropItemId(SelectorSkins event);
std::optional<double> GetEventDropItemStartQuantity(SelectorSkins event);
// The key-item count weights for the probability amulet in the panel (silver, gold, none).
Ref GetEventItemDropChance(SelectorSkins event);
std::optional<std::string> GetEventRewardId(SelectorSkins event, int64_t index);
std::optional<std::string> GetEventRewardInfoId(SelectorSkins event, int64_t index);
Ref GetEventAvatarZqId(SelectorSkins event);
Ref GetEventExchangeInfo(SelectorSkins event);
bool DoRemoveEventQuestsOnEndDate(SelectorSkins event);

// The 2014 Halloween event's own values.
std::optional<std::string> GetHalloweenSecondAmuletId();
std::optional<double> GetHalloweenSecondAmuletInitialDropValue();
std::optional<double> GetHalloweenAmuletDropParam();
bool DoHalloweenAmuletDropParamCheck();
bool DoResetHalloweenExchandeReadyDialog();
bool DoResetAmuletGive();
Ref GetHalloweenItemsInfo();
Ref GetHalloweenComplectsInfo();

void RegisterEventValidators();

}  // namespace qm::Balance
