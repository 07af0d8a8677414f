// Special items: catalogue entries that give an icon, a name and a description to things that are
// not consumables — event avatars, event totems, the placeholders that stand for a package's
// content before it is drawn, the wheel of fortune's token, a default item and the template that
// shows a friend in an item strip. None can be used. Two kinds of record describe themselves when
// asked:
// - a record with `totem_id` (the event totems) describes that totem at its gold grade: the award
//   text of its award type, then the charge time in whole hours, in `totem_item_owl_info_lbl`;
// - the record with `friend_avatar` set describes the friend whose player id it is given: the
//   friend's name as the friends service holds it (game/rules/items_data/special_item_friend.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/items_data/common_items_data.h"

namespace qm::SpecialItems {

// The award text of a totem award type at a quantity: "exp", "energy", "money", "premium",
// "collections" and "other" give their `reward_type_*` text of the section `other`, "hints" gives
// `reward_type_hint` for exactly one and `reward_type_hints` otherwise; nothing for any other type.
std::optional<std::string> AwardText(std::string_view award_type, double quantity);
// The description of a totem at its gold grade (the empty text when its award type has no text).
std::string DescribeTotem(const std::string& totem_id);
// True for the record that stands for a friend in an item strip (`friend_avatar`, not a totem).
bool IsFriendAvatar(const CommonItemsData::ItemRecord& record);

// Gives a special record its description operation when it is a totem.
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::SpecialItems
