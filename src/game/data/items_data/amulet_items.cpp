// The amulet records' descriptions and the names of the operations they take.
#include "game/data/items_data/amulet_items.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/items_data/common_items.h"

namespace qm::AmuletItems {

namespace {

// The value each kind reads from the amulet's `use_data`.
struct KindValue {
  std::string_view kind;
  std::string_view field;
};
// UseDataField takes the first match, so a kind belongs here once, while two kinds may share a
// field, as PROBABILITY and QUALITY do.
constexpr KindValue kKindValues[] = {
    {AmuletType::MONEY, "increase_money"},
    {AmuletType::EXPERIENCE, "increase_experience"},
    {AmuletType::ENERGY, "decrease_energy_cost"},
    {AmuletType::PROBABILITY, "drop_chance"},
    {AmuletType::QUALITY, "drop_chance"},
    {AmuletType::COMBO, "increase_combo_time"},
    {AmuletType::ENERGY_RESTORE, "energy_boost_multiplier"},
};

// A kind without a row in kKindValues gives 0 instead of an error, so its description shows 0.
double KindValueOf(const std::string& amulet_id, std::string_view kind) {
  std::optional<std::string_view> field = UseDataField(kind);
  return field ? Balance::GetAmuletUseValue(amulet_id, *field) : 0;
}

// An amulet without an action time counts as 0 seconds.
double ActionTime(const std::string& amulet_id) {
  return Balance::GetAmuletActionTime(amulet_id).value_or(0);
}

// Counts full units only: 5400 seconds is 90 with a unit of 60, 1 with a unit of 3600 and 0 with a
// unit of 86400.
double WholeUnits(double seconds, double unit) {
  return std::floor(seconds / unit);
}

// The text of a description, read now so that it follows the current language.
std::string TextOf(const Value& text) {
  // A text that cannot be resolved becomes an empty format, so the description comes out without
  // its wording instead of failing.
  return DataText(text).value_or(std::string());
}

[[noreturn]] void BadRecord(const std::string& amulet_id, const std::string& what) {
  throw GameError("[amulets] " + amulet_id + ": " + what);
}

// The taps a record may name, and whether each opens an event's dialog (and needs its skin).
struct TapName {
  std::string_view action;
  bool skinned;
};
constexpr TapName kTaps[] = {{"nothing", false},   {"bank", false}, {"chest_offer", false},
                             {"halloween", false}, {"event", true}, {"download", true}};

// A record's tap: none (the amulet's info shows), or one of kTaps with its skin when it needs one.
void CheckTap(const std::string& amulet_id, const Value& tap) {
  const Table* entry = tap.TablePtr();
  if (!entry) return;
  // A tap table without a text action gets an empty name, which matches nothing in kTaps and ends
  // in the error after the loop.
  const std::string action = entry->RawGet("action").String().value_or(std::string());
  for (const TapName& name : kTaps) {
    if (name.action != action) continue;
    if (name.skinned && !entry->RawGet("skin").Number())
      BadRecord(amulet_id, "the tap " + action + " names no event skin");
    return;
  }
  BadRecord(amulet_id, "no such tap '" + action + "'");
}

}  // namespace

std::optional<std::string_view> UseDataField(std::string_view kind) {
  for (const KindValue& value : kKindValues)
    if (value.kind == kind) return value.field;
  return std::nullopt;
}

std::string Describe(std::string_view builder, const Value& text, const std::string& amulet_id) {
  // Returns before the id is asserted, so this builder also works without an amulet id.
  if (builder == "empty") return std::string();
  Assert(!amulet_id.empty());
  const std::string format = TextOf(text);
  const std::vector<std::string> kinds = CommonItems::GetAmuletTypeTable(amulet_id);
  // Shows the first kind only, then whole minutes: an action time of 1800 seconds is passed as 30.
  if (builder == "booster")
    return SafeFormat(format, kinds.empty() ? 0 : KindValueOf(amulet_id, kinds.front()),
                      WholeUnits(ActionTime(amulet_id), 60));
  // The time is given in whole days, so 172800 seconds is passed as 2.
  if (builder == "daily_award")
    return SafeFormat(format, Balance::GetAmuletUseValue(amulet_id, "increase_money"),
                      WholeUnits(ActionTime(amulet_id), 86400));
  // Passes one value per kind, in the order of the amulet's kinds, and the time last. An amulet
  // with two kinds gives three values, so the text's placeholders must follow that order.
  if (builder == "artifact") {
    std::vector<Value> values;
    for (const std::string& kind : kinds) values.emplace_back(KindValueOf(amulet_id, kind));
    values.emplace_back(Utils::GetActionTimeInShortStringValue(ActionTime(amulet_id)));
    return SafeFormat(format, values);
  }
  // The time is given in whole hours, rounded down.
  if (builder == "event_energy")
    return SafeFormat(format, Balance::GetAmuletUseValue(amulet_id, "energy_boost_multiplier"),
                      WholeUnits(ActionTime(amulet_id), 3600));
  if (builder == "halloween_reward")
    return SafeFormat(format, Utils::GetActionTimeInShortStringValue(ActionTime(amulet_id)));
  // Records that went through Decorate do not get here, since it refuses other builder names.
  return std::string();
}

// The texts are looked up at each call and put in a new table, so a caller may change the result
// without affecting a later notice.
TableRef BankNotice(const std::string& amulet_id) {
  return Table::Map({{"amulet_id", Value(amulet_id)},
                     {"title", GetString("items", "bank_amulet_dlg_title_lbl")},
                     {"info_text", GetString("items", "bank_amulet_dlg_info_lbl")},
                     {"timer_template", GetString("items", "bank_amulet_timer_lbl")}});
}

// Checks a record's describe, use, tap and on_start entries and installs its description
// operations. A bad entry raises an error naming the amulet's id, so the id is read first.
void Decorate(CommonItemsData::ItemRecord& record) {
  const std::string id = record.data->RawGet("id").AsString();
  const Table* describe = record.data->RawGet("describe").TablePtr();
  if (!describe) BadRecord(id, "no description builder");
  const std::string builder = describe->RawGet("builder").String().value_or(std::string());
  // These names must match the branches of Describe: a builder added only there is refused here,
  // and one added only here would give an empty description.
  if (builder != "empty" && builder != "booster" && builder != "daily_award" &&
      builder != "artifact" && builder != "event_energy" && builder != "halloween_reward")
    BadRecord(id, "no such description builder '" + builder + "'");
  const Value text = describe->RawGet("text");
  // The builder and the unresolved text are captured by value, so the operation does not depend on
  // this function's locals and the wording is looked up at each call.
  record.ops.getItemInfo = [builder, text](const std::string& amulet_id) {
    return std::optional<std::string>(Describe(builder, text, amulet_id));
  };
  // The special operation is set only for a record that has such a text; otherwise the field keeps
  // what it held.
  if (Value special = describe->RawGet("special_text"); !special.IsNil())
    record.ops.getSpecialItemInfo = [builder, special](const std::string& amulet_id) {
      return std::optional<std::string>(Describe(builder, special, amulet_id));
    };

  const Value use = record.data->RawGet("use");
  // A record must state its use: an absent entry equals neither name and is refused, whereas `tap`
  // and `on_start` may be left out.
  if (use != Value("common") && use != Value("none")) BadRecord(id, "no such use");
  CheckTap(id, record.data->RawGet("tap"));
  if (const Value start = record.data->RawGet("on_start");
      !start.IsNil() && start != Value("bank_start"))
    BadRecord(id, "no such start");
}

}  // namespace qm::AmuletItems
