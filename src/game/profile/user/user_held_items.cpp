// The index of the held items by catalogue kind.
#include "game/profile/user/user_held_items.h"

#include <algorithm>

#include "core/run.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/store/user_saves.h"

namespace qm::User::HeldIndex {

namespace {

template <class T>
bool SameObject(const std::weak_ptr<Table>& kept, const std::shared_ptr<T>& now) {
  return !kept.owner_before(now) && !now.owner_before(kept);
}

// The save's `items` record of the kind, or nullptr.
TableRef RecordsOf(const TableRef& save, std::string_view kind) {
  if (!save) return nullptr;
  Table* items = save->Get("items").TablePtr();
  if (!items) return nullptr;
  const Value records = items->Get(std::string(kind));
  return records.IsTable() ? records.AsTable() : nullptr;
}

bool IsHeld(const TableRef& records, const Value& id) {
  if (!records) return false;
  Table* record = records->Get(id).TablePtr();
  return record && record->Get("quantity").Number().value_or(0) != 0;
}

std::vector<std::string>& Writable(Kind& index) {
  // A list handed out stays as it was.
  if (index.ids.use_count() > 1) index.ids = std::make_shared<std::vector<std::string>>(*index.ids);
  return *index.ids;
}

// Takes in the catalogue records from `index.scanned` on.
void TakeIn(Kind& index, const CommonItemsData::RecordList& list, const TableRef& records) {
  std::vector<std::string>* ids = nullptr;
  for (std::size_t i = index.scanned; i < list.size(); ++i) {
    const Value id = list[i].data->RawGet("id");
    if (!IsHeld(records, id)) continue;
    if (!ids) ids = &Writable(index);
    index.places.push_back(i + 1);
    ids->push_back(id.AsString());
  }
  index.scanned = list.size();
  if (!list.empty()) index.last = list.back().data;
}

// The kind's index, made again when what it was made from changed, with the records added to the
// end of the list since taken in.
Kind& Current(std::string_view kind) {
  State& state = Run().Get<State>();
  auto it = std::find_if(state.kinds.begin(), state.kinds.end(),
                         [&](const auto& entry) { return entry.first == kind; });
  if (it == state.kinds.end()) it = state.kinds.insert(state.kinds.end(), {std::string(kind), {}});
  Kind& index = it->second;
  const TableRef& save = UserSaves::Data();
  const TableRef records = RecordsOf(save, kind);
  const CommonItemsData::RecordList& list = CommonItemsData::Get(kind);
  const bool fits = index.ids && SameObject(index.save, save) &&
                    SameObject(index.records, records) && list.size() >= index.scanned &&
                    (index.scanned == 0 || SameObject(index.last, list[index.scanned - 1].data));
  if (!fits) {
    index = Kind{};
    index.save = save;
    index.records = records;
    index.ids = std::make_shared<std::vector<std::string>>();
  }
  if (index.scanned < list.size()) TakeIn(index, list, records);
  return index;
}

// The item's place in the kind's catalogue list (from 1) as the registry gives it, checked
// against the list; nothing for an item the list does not hold there.
std::optional<std::size_t> ListPlace(std::string_view kind, std::string_view item_id) {
  const CommonItems::Entry* entry = CommonItems::Find(item_id);
  if (!entry || !entry->index || entry->type != kind || *entry->index < 1) return std::nullopt;
  const auto place = static_cast<std::size_t>(*entry->index);
  const CommonItemsData::RecordList& list = CommonItemsData::Get(kind);
  if (place > list.size()) return std::nullopt;
  const Value id = list[place - 1].data->RawGet("id");
  if (!id.IsString() || id.AsString() != item_id) return std::nullopt;
  return place;
}

}  // namespace

HeldItems Of(std::string_view kind) {
  return Current(kind).ids;
}

std::optional<std::size_t> PlaceOf(std::string_view kind, std::string_view item_id) {
  const Kind& index = Current(kind);
  const std::vector<std::string>& ids = *index.ids;
  if (const std::optional<std::size_t> place = ListPlace(kind, item_id)) {
    auto at = std::lower_bound(index.places.begin(), index.places.end(), *place);
    if (at == index.places.end() || *at != *place) return std::nullopt;
    return static_cast<std::size_t>(at - index.places.begin()) + 1;
  }
  // An item the registry places elsewhere is looked for by its id.
  auto found = std::find(ids.begin(), ids.end(), item_id);
  if (found == ids.end()) return std::nullopt;
  return static_cast<std::size_t>(found - ids.begin()) + 1;
}

void Note(std::string_view kind, std::string_view item_id) {
  Kind& index = Current(kind);
  const std::optional<std::size_t> place = ListPlace(kind, item_id);
  if (!place) {
    // An item the registry does not place in the kind's list: the index is made again when next
    // asked for.
    index = Kind{};
    return;
  }
  const bool held = IsHeld(RecordsOf(UserSaves::Data(), kind), Value(std::string(item_id)));
  auto at = std::lower_bound(index.places.begin(), index.places.end(), *place);
  const bool listed = at != index.places.end() && *at == *place;
  if (held == listed) return;
  const auto k = at - index.places.begin();
  std::vector<std::string>& ids = Writable(index);
  if (held) {
    index.places.insert(at, *place);
    ids.insert(ids.begin() + k, std::string(item_id));
  } else {
    index.places.erase(at);
    ids.erase(ids.begin() + k);
  }
}

void Forget() {
  Run().Get<State>().kinds.clear();
}

}  // namespace qm::User::HeldIndex
