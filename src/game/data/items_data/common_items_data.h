// The item records by kind (`CommonItemsData`), built from the item data modules in
// "assets/data/scripts/items_data/": one ordered list per kind key. A record is a table of data
// fields (its texts already taken from the string table) with the operations its kind gives it
// (using the item, describing it, an amulet's own tap action). Building makes new records, so a
// record held from before keeps its texts.
//
// | kind key   | modules, in order                               |
// |------------|-------------------------------------------------|
// | other      | other_items, then tool_items, then key_items    |
// | keys/tools | none: tools and keys are "other" items          |
// | energy     | energy_items                                    |
// | special    | special_items                                   |
// | hints      | hint_items                                      |
// | amulets    | amulet_items                                    |
// | complex    | complex_items                                   |
// | complect   | complect_items (packages)                       |
// | strength   | strength_items                                  |
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm::CommonItemsData {

// What a kind's records do; an empty member is an operation the record does not have.
struct ItemOperations {
  // Using the item (`use_item_func`); an item without it cannot be used.
  std::function<void(const std::string& item_id)> use_item_func;
  // Making the description when asked (`getItemInfo`); nothing means "no text", and the record's
  // `item_info` stands.
  std::function<std::optional<std::string>(const std::string& item_id)> getItemInfo;
  // A description that is an operation rather than a text (`item_info` of hint, totem and friend
  // avatar records), called with the record's own id, or a friend's id for the avatar.
  std::function<std::string(const std::string& id)> item_info;
  // An amulet's own tap action (`custom_func`).
  std::function<void(const std::string& item_id)> custom_func;
  // An amulet's start after the amulet manager assigned it by level (`on_start`).
  std::function<void(const std::string& item_id)> on_start;
  // The description of the item info dialog's special mode (`getSpecialItemInfo`).
  std::function<std::optional<std::string>(const std::string& item_id)> getSpecialItemInfo;
};

struct ItemRecord {
  TableRef data;  // the record's fields; `id` always a non-empty text
  ItemOperations ops;
};
using RecordList = std::vector<ItemRecord>;

// The folder of the item data modules.
inline constexpr std::string_view kFolder = "assets/data/scripts/items_data/";

// What the rules give the records of a kind once the catalogue made them: using the item, an
// amulet's taps and start, a friend's name. Start-up connects each kind's; without them the
// records carry what the catalogue itself makes (their descriptions) and none can be used.
using GiveOperations = std::function<void(ItemRecord& record)>;
struct KindOperations {
  std::vector<std::pair<std::string, GiveOperations>> kinds;  // kind key -> its operations
};
// Puts the operations of a kind's records in place for the run (a second call for the kind
// replaces the first); the next Build gives them.
void SetKindOperations(std::string_view kind, GiveOperations give);

struct State {
  // Kind key -> records, in the order of the table above.
  std::vector<std::pair<std::string, RecordList>> lists;
  RecordList none;  // what Get answers for a key that is not a kind
};

// Builds every list anew from the modules (writes "[common items] creating data structure"). A
// module that is not shipped gives no records and a log line; a module that cannot be read, or a
// record without an id, is a GameError naming the file.
void Build();

// The kind's list; an empty list for a key that is not a kind (or before Build).
const RecordList& Get(std::string_view kind);
// The kind keys in table order.
std::vector<std::string> Kinds();

// The records of one item data module by its stem ("energy_items"), texts resolved; empty with a
// log line when the module is not shipped.
RecordList LoadModule(std::string_view stem);

// The unit of a module: kFolder followed by the stem.
std::string ModuleUnit(std::string_view stem);

}  // namespace qm::CommonItemsData
