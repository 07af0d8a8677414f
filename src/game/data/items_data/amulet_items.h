// Amulets (`AmuletItems`): timed boosts that run in a cell of the town map's amulet panel while
// they grant the bonus of their kinds; marketing, chest-offer, event, download and deal-overlay
// amulets use the panel to show a running action. Every amulet is an item of the kind "amulets".
// The catalogue is the item data module "amulet_items" (written by tools/make_amulet_items.py):
// each record names its kinds (`type`), pictures, texts, `quality`, `skin`, `update_ver`,
// `support_type`, `download_pack_id` and `enable_real_timer`, and the operations it takes (its
// description is made here, the others are the rules' own, game/rules/items_data):
//   describe = { builder, text, special_text }: how the description is made from the balance's
//     values when it is shown (see Describe);
//   use: "common" (an owned amulet goes onto the panel) or "none";
//   tap = { action, skin }: what a tap on its panel cell does instead of the amulet info dialog
//     ("nothing", "bank", "chest_offer", "halloween", "event", "download");
//   on_start: "bank_start", run when the amulet manager assigns the bank amulet by level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/data/items_data/common_items_data.h"

namespace qm::AmuletItems {

// The balance field (`use_data`) whose value describes a kind; none for kinds without a value.
std::optional<std::string_view> UseDataField(std::string_view kind);

// The description builders, by name: "booster" (the first kind's value, whole minutes),
// "daily_award" (`increase_money`, whole days), "artifact" (each kind's value in order, then the
// two-unit time text), "event_energy" (`energy_boost_multiplier`, whole hours), "halloween_reward"
// (the two-unit time text) and "empty". The text is read from the string table at the call. A
// builder that reads a balance value needs the amulet's balance record (else the balance's
// assertion "there is no <id> in balance"); an unknown builder gives the empty text.
std::string Describe(std::string_view builder, const Value& text, const std::string& amulet_id);

// The bank-action notice's data for the amulet: its id and the bank amulet's title, explanation
// and time line.
TableRef BankNotice(const std::string& amulet_id);
// Gives an amulet record its descriptions and checks the names of its other operations: a name
// the game does not know is a GameError naming the amulet.
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::AmuletItems
