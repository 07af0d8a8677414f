// What the amulet records do: the common use (an owned amulet goes onto the amulet panel), the
// taps of the panel cells that do something other than show the amulet's info, and the bank
// amulet's start once the amulet manager assigns it by level.
#pragma once

#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/items_data/common_items_data.h"

namespace qm::AmuletItems {

// The common use: when no counted panel amulet shares one of the amulet's kinds, puts it on the
// current screen's panel and, only when it was placed there, takes one of it and one of its linked
// artifact item (cause "consume"), reports "ce_use_amulet" and tells the screens (onAmuletUsed:
// the inventory closes); when one does, asks for the message about that amulet
// (onAmuletAlreadyWorking) and takes nothing.
void CommonUse(const std::string& amulet_id);
// The bank amulet's start: stores the level as its last grant, takes the philosophical crystal and
// runs its tap (the bank-action notice).
void BankStart(const std::string& amulet_id);
// The tap of an event amulet (reports the manual opening and asks for the event's main dialog,
// onEventAmuletTapped) and of a download amulet (asks for the event-is-coming dialog,
// onEventComingAmuletTapped).
void EventTap(SelectorSkins skin);
void DownloadTap(SelectorSkins skin);

// Gives an amulet record (its names checked by the catalogue) its use, its tap and its start.
void GiveOperations(CommonItemsData::ItemRecord& record);

}  // namespace qm::AmuletItems
