// The items of each catalogue kind that the player holds (a quantity other than 0), in the order
// of the kind's catalogue list: the inventory's sections and the adviser's way to an inventory
// card read them. The index of a kind is made once from the catalogue list and the save, then
// kept as the item records change (every quantity written through the profile's item records
// tells it), so reading a kind, or an item's place in it, costs nothing however long the list.
//
// It answers for the save and the catalogue lists it was made from: a new save tree, a new
// `items` record of the kind, or a rebuilt catalogue list makes it again; records added at the end
// of a list are taken in as they come. Code that writes quantities into the live save past the
// profile's item records (the save's patches) calls Forget afterwards.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

// A kind's held items at one moment: later changes never alter a list already handed out.
using HeldItems = std::shared_ptr<const std::vector<std::string>>;

namespace HeldIndex {

struct Kind {
  std::weak_ptr<Table> save;        // the save tree it was made from
  std::weak_ptr<Table> records;     // that save's `items` record of the kind (none: empty)
  std::size_t scanned = 0;          // catalogue records taken in, from the first
  std::weak_ptr<Table> last;        // the last of them
  std::vector<std::size_t> places;  // list places (from 1) of the held, ascending
  std::shared_ptr<std::vector<std::string>> ids;  // their ids, in the same order
};

struct State {
  std::vector<std::pair<std::string, Kind>> kinds;
};

// The held items of a catalogue kind, in list order (empty for a key that is not a kind).
HeldItems Of(std::string_view kind);
// The item's place (from 1) among the held items of the kind; nothing when it is not held.
std::optional<std::size_t> PlaceOf(std::string_view kind, std::string_view item_id);
// After a quantity of the item was written into the player's save under `items.<kind>`.
void Note(std::string_view kind, std::string_view item_id);
// Drops every index; the next reading makes it again.
void Forget();

}  // namespace HeldIndex
}  // namespace qm::User
