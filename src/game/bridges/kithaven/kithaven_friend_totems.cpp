// The visited friend's totems, read defensively from the friend's save.
#include "game/bridges/kithaven/kithaven_friend_totems.h"

#include <cmath>

#include "core/value.h"
#include "game/store/kithaven/friend_saves.h"

namespace qm::KithavenFriend {

namespace {

// A null table passes straight through, so lookups can be nested without checks between them: a
// missing or non-table value at one step makes the rest of the chain null.
TableRef ChildTable(const TableRef& table, const Value& key) {
  if (!table) return nullptr;
  const Value v = table->Get(key);
  return v.IsTable() ? v.AsTable() : nullptr;
}

TableRef Record(std::string_view totem_id) {
  return ChildTable(ChildTable(ChildTable(FriendSaves::Data(), Value("totems")), Value("items")),
                    Value(std::string(totem_id)));
}

// The record's level when the record is a well-formed active totem.
std::optional<int64_t> ActiveLevel(std::string_view totem_id) {
  const TableRef record = Record(totem_id);
  if (!record || record->RawGet("active") != Value(true)) return std::nullopt;
  const Value level = record->RawGet("mastering_lvl");
  if (!level.IsNumber()) return std::nullopt;
  const double n = level.AsNumber();
  // The range test is a negated "inside" test so that NaN, which fails both comparisons, is
  // refused too. 2 passes; 2.5, -1 and 4 do not.
  if (!(n >= 0 && n <= 3) || std::floor(n) != n) return std::nullopt;
  return static_cast<int64_t>(n);
}

}  // namespace

bool isTotemActive(std::string_view totem_id) {
  return ActiveLevel(totem_id).has_value();
}

int64_t GetTotemMasteringLevel(std::string_view totem_id) {
  // An active totem can be at level 0 as well, so 0 alone does not tell inactive from active.
  return ActiveLevel(totem_id).value_or(0);
}

std::optional<bool> IsTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl) {
  // The totem has to be active, but mastering_lvl is not compared with its current level, so the
  // entry of another level can be read too.
  if (!ActiveLevel(totem_id)) return std::nullopt;
  const TableRef entry = ChildTable(ChildTable(Record(totem_id), Value("dialog")),
                                    Value(static_cast<double>(mastering_lvl)));
  if (!entry) return std::nullopt;
  const Value shown = entry->RawGet("shown");
  if (!shown.IsBool()) return std::nullopt;
  return shown.AsBool();
}

}  // namespace qm::KithavenFriend
