// Hint items: the charges of the game's bonuses, three records per bonus (the single charge,
// whose id is the bonus's id, and the packs of five and ten). They cannot be used from the
// inventory; the bonus screens spend them. Their description is an operation of the record: the
// record's template (`item_info`) filled with the bonus's current balance values that the record
// names in `info_values`, in that order:
//   "photos_limit"         getBonusPhotosLimit (how many items a photo shows)
//   "active_time"          getBonusActiveTime (how long the bonus stays active)
//   "moves_added"          getBonusMovesAdded
//   "combo_delay_percent"  getBonusComboDelayTimeInPercent (the palette's slowing of the combo)
// each read under the record's own id. A pack record names no value and keeps its fixed text.
#pragma once

#include <string>
#include <vector>

#include "game/data/items_data/common_items_data.h"

namespace qm::HintItems {

// The names info_values may hold.
std::vector<std::string> InfoValueNames();

// Gives a hint record its description operation. A name in `info_values` that is none of the
// above is a GameError naming the record.
void Decorate(CommonItemsData::ItemRecord& record);

}  // namespace qm::HintItems
