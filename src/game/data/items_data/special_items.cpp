// The description operations of special items.
#include "game/data/items_data/special_items.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_totems.h"

namespace qm::SpecialItems {

namespace {

// The grade whose award a totem's description names.
constexpr int64_t kGoldGrade = EnumNumber(TotemMastering::Gold);

struct AwardTextRow {
  std::string_view type;
  const char* text;
};

constexpr AwardTextRow kAwardTexts[] = {
    {"exp", "reward_type_exp"},
    {"energy", "reward_type_energy"},
    {"money", "reward_type_money"},
    {"premium", "reward_type_premium"},
    {"collections", "reward_type_collections"},
    {"other", "reward_type_other"},
};

}  // namespace

std::optional<std::string> AwardText(std::string_view award_type, double quantity) {
  // Hints are settled ahead of the table because their text depends on the quantity: exactly 1
  // takes the singular, while 0, 1.5 or 2 take the plural.
  if (award_type == "hints")
    return GetString("other", quantity == 1 ? "reward_type_hint" : "reward_type_hints");
  for (const AwardTextRow& row : kAwardTexts)
    if (row.type == award_type) return GetString("other", row.text);
  return std::nullopt;
}

std::string DescribeTotem(const std::string& totem_id) {
  Assert(!totem_id.empty());
  const std::optional<std::string> type = Balance::GetTotemAwardType(totem_id, kGoldGrade);
  // A totem without an award quantity counts as 0, which for hints selects the plural text.
  const double quantity = Balance::GetTotemAwardQuantity(totem_id, kGoldGrade).value_or(0);
  const std::optional<std::string> award = type ? AwardText(*type, quantity) : std::nullopt;
  // A missing award type and a type without a text both end here, before the charge time is read.
  if (!award) return std::string();
  // Seconds become whole hours, rounded down: 9000 gives 2, and 3599 gives 0.
  const double hours = std::floor(Balance::GetChargeTime(totem_id, kGoldGrade) / 3600);
  return SafeFormat(GetString("items", "totem_item_owl_info_lbl"), *award, hours);
}

bool IsFriendAvatar(const CommonItemsData::ItemRecord& record) {
  // `totem_id` takes precedence: a record with both fields is a totem here, just as Decorate
  // treats it.
  return !record.data->RawGet("totem_id").String() && IsTrue(record.data->RawGet("friend_avatar"));
}

void Decorate(CommonItemsData::ItemRecord& record) {
  // The lambda keeps its own copy of the totem id and ignores the id it is called with. The text
  // is built on each call, not when the record is decorated.
  if (std::optional<std::string> totem = record.data->RawGet("totem_id").String())
    record.ops.item_info = [totem = *totem](const std::string&) { return DescribeTotem(totem); };
}

}  // namespace qm::SpecialItems
