// The item catalogue's registry (`CommonItems`), as far as the player profile needs it before the
// catalogue itself loads: the item kind of an id, whether an id is registered, the record lists by
// catalogue section (`CommonItemsData`) and the use function of an item. The catalogue registers
// its items when it loads (RegisterItem); until then no id is known. Also the kind test of
// collection ids that needs no record: an artifact collection's id begins with "artifact_".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm::CommonItems {

// What an item does when used (a chest turns into its contents, ...).
using UseFunction = std::function<void(const std::string& item_id)>;

struct State {
  // Sections in the order they were first named, each with its item ids in registration order.
  std::vector<std::pair<std::string, std::vector<std::string>>> sections;
  std::unordered_map<std::string, std::string> section_of;  // item id -> section
  std::unordered_map<std::string, UseFunction> use;
};

// True when the collection id begins with "artifact_".
bool IsArtifact(std::string_view collection_id);

// Registers a catalogue item under its section ("other", "energy", "hints", ...), with its use
// function when it has one. A second registration of the id moves it to the new section.
void RegisterItem(std::string_view section, std::string_view item_id, UseFunction use = nullptr);

// The item's kind: its catalogue section, or "collections" / "final_item" for the items of a
// collection and "artifact_item" for the final item of an artifact set; nothing for an id that no
// registry knows. An empty id is an assertion.
std::optional<std::string> GetItemType(std::string_view item_id);
// True when the id is registered in the catalogue. An empty id is an assertion.
bool CheckItemValid(std::string_view item_id);
// Runs the item's use function when it has one; nothing otherwise. An empty id is an assertion.
void UseItem(std::string_view item_id);

// `CommonItemsData`: the catalogue's sections with their item ids, in registration order.
const std::vector<std::pair<std::string, std::vector<std::string>>>& CommonItemsData();

}  // namespace qm::CommonItems
