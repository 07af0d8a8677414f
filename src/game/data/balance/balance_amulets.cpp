// Amulet values of the balance: duration, hand-out rules and effect values of each amulet.
#include "game/data/balance/balance_amulets.h"

#include <string>

#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_events.h"

namespace qm::Balance {

namespace {

// Reads amulet settings out of the balance, with every lookup passing through `GetAmuletData`.
// That function takes an event amulet's record from the events side and any other from the
// `amulets` table, and asserts when there is none. The getters then pick one field: some return
// the stored node as it is, others turn it into a number with or without a fallback.
// `RegisterAmuletValidators` adds the matching checks, which run on the root they are handed and
// not on the published data.
Ref Field(std::string_view amulet_id, const char* field) {
  return GetAmuletData(amulet_id).Get(Value(field));
}

}  // namespace

Ref GetAmuletData(std::string_view amulet_id) {
  CheckPlain(!amulet_id.empty());
  // This comes before the table lookup, so an event amulet needs no row in `amulets` and a row
  // stored there under its id is not read.
  if (IsEventAmulet(amulet_id)) return Ref(Value(GetEventAmuletData(amulet_id)));
  Ref record = Key("amulets").Get(Value(amulet_id));
  Check(!record.IsNil(), "there is no " + std::string(amulet_id) + " in balance");
  return record;
}

std::optional<double> GetAmuletActionTime(std::string_view amulet_id) {
  return Field(amulet_id, "action_time").Number();
}

TableRef GetAmuletEndDate(std::string_view amulet_id) {
  const Ref date = Field(amulet_id, "end_date");
  // Tested before the copy is made, so a missing date gives nullptr and not a table with empty
  // parts.
  if (!date.IsTable()) return nullptr;
  // A fresh table lets the caller change the date without touching the shared balance record. Only
  // the five named parts are carried over, and a part the record lacks stays absent in the copy.
  TableRef copy = Table::New();
  for (const char* part : {"year", "month", "day", "hour", "min"})
    copy->RawSet(Value(part), date.Get(Value(part)).Raw());
  return copy;
}

std::optional<double> GetAmuletStartLevel(std::string_view amulet_id) {
  return Field(amulet_id, "start_by_level").Number();
}

Ref GetAmuletUseData(std::string_view amulet_id) {
  return Field(amulet_id, "use_data");
}

Ref GetAmuletEndTime(std::string_view amulet_id) {
  return Field(amulet_id, "end_time");
}

Ref GetAmuletBoostValue(std::string_view amulet_id) {
  return Field(amulet_id, "booster");
}

Ref GetAmuletStartTime(std::string_view amulet_id) {
  return Field(amulet_id, "start_time");
}

Ref GetAmuletLevelDivider(std::string_view amulet_id) {
  return Field(amulet_id, "level_divider");
}

Ref GetAmuletSubscriberValue(std::string_view amulet_id) {
  return Field(amulet_id, "subscriber");
}

Ref GetAmuletUserLevelRange(std::string_view amulet_id) {
  return Field(amulet_id, "user_level_range");
}

Ref GetAmuletUserConvertedValue(std::string_view amulet_id) {
  return Field(amulet_id, "user_converted");
}

Ref GetAmuletCustomValue(std::string_view amulet_id) {
  return Field(amulet_id, "custom");
}

// The fallback covers a missing `use_data`, a missing field and a value that is not a number
// alike, so a reader cannot tell these from a stored 0.
double GetAmuletUseValue(std::string_view amulet_id, std::string_view field) {
  return GetAmuletUseData(amulet_id).Get(Value(field)).Number().value_or(0);
}

// Each kind of player falls back separately: with only `converted` = 5 stored, a paying player
// gets 5 and the others get 1. A stored 0 is returned as 0, since the fallback applies only where
// there is no number.
double GetAmuletLevelDividerValue(std::string_view amulet_id, bool converted) {
  const Ref divider = GetAmuletLevelDivider(amulet_id);
  return divider.Get(Value(converted ? "converted" : "non_converted")).Number().value_or(1);
}

void RegisterAmuletValidators() {
  AddValidator("amulets", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref amulets = root.Get(Value("amulets"));
    if (!check.Table(amulets, "amulets")) return check.Result();
    for (const auto& [id, record] : amulets.Entries()) {
      // A key that is not a string has no text to show, so it appears as "?" in the message.
      const std::string name = "amulets." + (id.IsString() ? id.AsString() : std::string("?"));
      if (!check.Table(record, name)) break;
      check.OptionalNumber(record.Get(Value("action_time")), name + ".action_time");
      check.OptionalNumber(record.Get(Value("start_by_level")), name + ".start_by_level");
      // Absence is accepted because the getters cope with nil; only a present value of another
      // type fails.
      if (const Ref use = record.Get(Value("use_data")); !use.IsNil())
        check.Table(use, name + ".use_data");
      if (const Ref divider = record.Get(Value("level_divider")); !divider.IsNil()) {
        if (check.Table(divider, name + ".level_divider")) {
          check.OptionalNumber(divider.Get(Value("converted")), name + ".level_divider.converted");
          check.OptionalNumber(divider.Get(Value("non_converted")),
                               name + ".level_divider.non_converted");
        }
      }
      // The check keeps just its first failure, so going on to further amulets would add nothing
      // to the result.
      if (!check.ok()) break;
    }
    return check.Result();
  });
}

}  // namespace qm::Balance
