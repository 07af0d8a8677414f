// Catalogue record fields by item id.
#include "game/items_data/common_items_records.h"

#include "core/error.h"
#include "core/run.h"
#include "game/items_data/common_items_ids.h"

namespace qm::CommonItems {

namespace {

// The stored record of the item, or none.
const Table* FindRecord(std::string_view item_id) {
  const auto& records = Run().Get<RecordsState>().records;
  auto it = records.find(std::string(item_id));
  return it == records.end() ? nullptr : it->second.get();
}

Value Field(std::string_view item_id, const char* field) {
  Assert(CheckItemValid(item_id), "\n\nNo such item in CommonItems: " + std::string(item_id));
  const Table* record = FindRecord(item_id);
  return record ? record->RawGet(field) : Value();
}

}  // namespace

void SetItemRecord(std::string_view item_id, TableRef record) {
  auto& records = Run().Get<RecordsState>().records;
  if (record)
    records[std::string(item_id)] = std::move(record);
  else
    records.erase(std::string(item_id));
}

std::optional<std::string> GetItemUpdateVersion(std::string_view item_id) {
  return Field(item_id, "update_ver").String();
}

Value GetItemSupportType(std::string_view item_id) {
  return Field(item_id, "support_type");
}

Value GetItemEventType(std::string_view item_id) {
  return Field(item_id, "event_type");
}

std::string GetItemSprite(std::string_view item_id) {
  const Table* record = FindRecord(item_id);
  Assert(record != nullptr);
  std::optional<std::string> sprite = record->RawGet("sprite").String();
  Assert(sprite.has_value());
  return *sprite;
}

}  // namespace qm::CommonItems
