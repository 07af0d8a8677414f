// The shop registry (`CommonShopData`): every shop record of the balance's shop sections that is
// for sale in this game version, by shop id, with its section and its place among that section's
// records on sale. It is built after the save has loaded and built anew after each balance change
// (the last step of the item registry's rebuild), from empty: a record the new balance no longer
// lists is no longer for sale at its old price.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/balance/balance_access.h"

namespace qm::CommonShopData {

// The main shop's sections, in their order down its side.
inline constexpr std::string_view kSections[] = {"energy", "hints", "amulets", "complect", "other"};
// Whether the id names one of the sections.
bool IsSection(std::string_view section);

struct Entry {
  Balance::Ref data;    // the shop record of the balance
  std::string section;  // the shop section that holds it
  int64_t index = 0;    // its place among the section's records on sale, from 1
};

struct State {
  std::unordered_map<std::string, Entry> item_data;
  // Per section, the shop ids of its records on sale in their order (empty for a record without).
  std::unordered_map<std::string, std::vector<std::string>> section_ids;
  std::size_t longest = 0;  // the records on sale of the longest section
};

// Indexes the shop lists of the balance (getFullShopList: records whose item is registered and
// released). A record without a shop id is left out with a log line; a shop id in two sections
// ends with the entry of the section indexed last.
void Initialize();

// The entry of a shop id, or nullptr.
const Entry* Find(std::string_view shop_id);
// The shop record of a shop id; nil when none is for sale.
Balance::Ref GetShopRecord(std::string_view shop_id);
// The shop ids of the section's records on sale, in their order (a place from 1 is the index
// plus 1); none for a section that holds none.
const std::vector<std::string>& SectionIds(std::string_view section);
// How many records on sale the longest section holds.
std::size_t LongestSection();

}  // namespace qm::CommonShopData
