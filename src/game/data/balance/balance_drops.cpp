// The balance of found-item drops and of the combo system.
#include "game/data/balance/balance_drops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_read.h"

namespace qm::Balance {

namespace {

// Works out what a found-item scene may drop and what a combo earns, reading the balance tree on
// demand and keeping no state of its own. Drop weights come from items_in_house.probability: slot
// weights by number of open locations, and weights for five rarity groups, both of which an amulet
// of the player can replace with its own list. Combo figures come from combo_system, and reward
// coefficients from location_state. Several getters lean on the shape RegisterDropValidators
// demands, above all five weights matched by group_1 to group_5.
constexpr int64_t kGroups = 5;

Ref Probability() {
  return At({"items_in_house", "probability"});
}

Ref Combo() {
  return Key("combo_system");
}

// The third argument spells out the whole path for messages, since the lookup itself is given just
// the last key.
double ComboNumber(const char* field) {
  return Read::Number(Combo(), Value(field), std::string("combo_system.") + field);
}

// A group outside the range is moved to the nearest end and not refused: 0 becomes 1 and 9 becomes
// 5, which keeps the weight lookups within the five entries.
int64_t ClampGroup(int64_t group) {
  return std::clamp<int64_t>(group, 1, kGroups);
}

// The player-state lookups take a list of amulet kinds, so a single kind is wrapped into a list of
// one.
std::vector<std::string> Kinds(std::string_view kind) {
  return {std::string(kind)};
}

}  // namespace

Ref GetSlotsProbability(std::optional<int64_t> open_locations) {
  // A caller with no count at all fails here, unlike a count without an entry, which is corrected
  // below.
  CheckPlain(open_locations.has_value());
  const Ref slots = Read::Table(Probability(), Value("slots"), "items_in_house.probability.slots");
  int64_t n = *open_locations;
  // Zero is tested by itself, so it is corrected whatever the table holds under 0.
  if (n == 0 || slots.Get(Value(n)).IsNil()) {
    engine::WriteLog(std::to_string(n) + " not a valid number of opened ho scenes in house");
    n = ClampIndex(n, slots.Length());
  }
  Ref weights = slots.Get(Value(n));
  const auto profit = Player().AmuletIncreaseProbabilitiesGetProfit(Kinds(AmuletType::PROBABILITY));
  // The corrected n is used here as well, so the amulet's list is read at the same position as the
  // plain one. Its entry replaces the weights and is not merged with them.
  if (profit.amulet_id) weights = profit.value.Get(Value(n));
  return weights;
}

Ref GetGroupsProbability() {
  const auto profit = Player().AmuletIncreaseQualityGetProfit(Kinds(AmuletType::QUALITY));
  if (profit.amulet_id) return profit.value;
  // The copy keeps a caller who adjusts the weights from altering the balance that
  // GetItemProbability reads.
  return Ref(Value(BalanceDeepCopy(Probability().Get(Value("groups")))));
}

Ref GetOriginalProbabilitySection() {
  return Probability();
}

int64_t GetItemGroup(std::string_view item) {
  const Ref section = Probability();
  std::vector<Ref> groups;
  for (int64_t i = 1; i <= kGroups; ++i) {
    Ref group = section.Get(Value("group_" + std::to_string(i)));
    // Collecting stops at the first gap: with group_1, group_2 and group_4 present, two groups are
    // gathered, and the count check below then fails against five weights.
    if (group.IsNil()) break;
    groups.push_back(group);
  }
  CheckPlain(section.Get(Value("groups")).Length() == groups.size());
  const Value wanted(item);
  // The search runs upwards from group 1, so an item listed twice gets the lower number. Index 0
  // holds group_1, hence the added one.
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (!groups[i].Get(wanted).IsNil()) return static_cast<int64_t>(i + 1);
  return 1;
}

double GetItemProbability(int64_t group) {
  const Ref section = Probability();
  const Ref weights = section.Get(Value("groups"));
  const double attempts = Read::Number(section, Value("rare_item_attemts"),
                                       "items_in_house.probability.rare_item_attemts");
  const double last = Read::Number(weights, Value(weights.Length()), "groups (last weight)");
  const double weight = Read::Number(weights, Value(ClampGroup(group)), "groups");
  // The last group is the yardstick: its chance is 100 / attempts, and the others scale by their
  // weight. With 50 attempts, a last weight of 4 and a group weight of 40, this gives 2 / 4 * 40 =
  // 20 percent, while the last group itself gets 2.
  return (100 / attempts) / last * weight;
}

std::optional<double> GetQuestItemMaxAttemptsCount(int64_t group) {
  return Probability().Path({"quest_items_attempts_count", ClampGroup(group)}).Number();
}

int64_t getItemGroupFromDropValueTable(std::string_view item, std::string_view kind) {
  const Value wanted(item);
  for (const auto& [name, list] : At({"drop_value", Value(kind)}).Entries()) {
    if (!name.IsString() || name.AsString().empty()) continue;
    if (!Read::Contains(list, wanted)) continue;
    // The number is the final character of the list's name, so a name ending in 3 gives 3. The
    // first list holding the item settles the answer: a name without a final digit gives 0 at
    // once, and later lists are not tried.
    const char digit = name.AsString().back();
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
  }
  return 0;
}

double getBaseComboItemValue() {
  return ComboNumber("item_base_value");
}

double getMaxComboBonusLevel() {
  return ComboNumber("max_combo_bonus_level");
}

double getComboItemValue(double combo_level) {
  // Level 1 earns the base value and each further level adds one increment, up to the cap. With
  // base 10, increment 5 and cap 4, level 6 counts as 4 and gives 10 + 3 * 5 = 25.
  const double level = std::min(combo_level, getMaxComboBonusLevel());
  return getBaseComboItemValue() + (level - 1) * ComboNumber("item_value_increment");
}

double getNumberOfComboLevels() {
  return ComboNumber("number_of_combo_level");
}

std::optional<double> getComboTimeLength(std::string_view level_type,
                                         std::optional<int64_t> mastery_level) {
  return Combo().Path({"combo_time", Value(level_type), MasteryIndex(mastery_level)}).Number();
}

bool isComboImmediate() {
  return Combo().Get(Value("start_combo_immediately")).Truthy();
}

double GetComboRewardValue(std::string_view reward_type) {
  auto value = Combo().Path({"reward_base_value", Value(reward_type)}).Number();
  // An unknown reward type is an error here, whereas GetComboRewardCoeff answers it with an absent
  // value.
  Check(value.has_value(), "no such reward in balance: " + std::string(reward_type));
  return *value;
}

std::optional<double> GetComboRewardCoeff(std::string_view reward_type, std::string_view location) {
  const Value position(MasteryIndex(Player().GetMasteringLvlValue(location)));
  const Ref locations = Key("location_state");
  std::optional<double> coeff =
      locations.Path({kDefaultKey, "combo_reward_coeff", Value(reward_type), position}).Number();
  const Ref own = locations.Path({Value(location), "combo_reward_coeff"});
  // The location's own table overrides the default one entry at a time, so a reward type or
  // mastery position it leaves out keeps the default coefficient.
  if (own.IsTable())
    if (auto entry = own.Path({Value(reward_type), position}).Number()) coeff = entry;
  return coeff;
}

Ref GetComboRewardList() {
  return Combo().Get(Value("reward_types"));
}

Ref GetComboProbability() {
  return Combo().Get(Value("reward_probability"));
}

double GetComboProbabilityRange() {
  return ComboNumber("reward_probability_range");
}

TableRef GetPandoraBoxRewardList() {
  TableRef list = BalanceDeepCopy(Combo().Get(Value("pandora_box_content")));
  // A missing content list becomes an empty one, so callers get a table in either case.
  if (!list) list = Table::New();
  if (Player().isLevelCapReached()) {
    for (std::size_t i = 1; i <= list->Length(); ++i) {
      if (list->RawGet(Value(i)) == Value("exp")) {
        // Removing from the list is harmless to the balance because it is a copy. The loop stops
        // right after, so it does not go on with positions counted before the removal.
        list->RemoveAt(i);
        break;
      }
    }
  }
  return list;
}

double getComboPanelUpdateSlowFactor() {
  return ComboNumber("combo_panel_update_slow_factor");
}

double getComboEnergyRewardPercentage() {
  return ComboNumber("energy_reward_allowed_percent");
}

std::optional<double> getBonusComboDelayTimeInPercent(std::string_view bonus_id) {
  auto factor = getBonusComboDelayTime(bonus_id);
  if (!factor) return std::nullopt;
  // A factor written as 1.1 is a tenth more, not a hair over: drop the binary rounding noise
  // before rounding up.
  const double percent = (*factor - 1) * 100;
  // For 1.1 the product comes out slightly above 10, and without the small subtraction it would
  // round up to 11. A true fraction still rounds up: 1.105 gives 11.
  return std::ceil(percent - 1e-9);
}

void RegisterDropValidators() {
  AddRequiredKeys("drops", {{"items_in_house", "probability", "slots"},
                            {"items_in_house", "probability", "groups"},
                            {"items_in_house", "probability", "quest_items_attempts_count"},
                            {"items_in_house", "probability", "rare_item_attemts"},
                            {"drop_value"},
                            {"combo_system", "item_base_value"},
                            {"combo_system", "item_value_increment"},
                            {"combo_system", "max_combo_bonus_level"},
                            {"combo_system", "number_of_combo_level"},
                            {"combo_system", "combo_time"},
                            {"combo_system", "reward_types"},
                            {"combo_system", "reward_probability"},
                            {"combo_system", "reward_probability_range"},
                            {"combo_system", "reward_base_value"},
                            {"combo_system", "pandora_box_content"},
                            {"combo_system", "combo_panel_update_slow_factor"},
                            {"combo_system", "energy_reward_allowed_percent"},
                            {"location_state", kDefaultKey, "combo_reward_coeff"}});
  // Key presence is covered above; this adds the shape. It reads from the root it is given and not
  // through Probability(), because the data under test is the candidate copy.
  AddValidator("drop groups", [](const Ref& root) -> std::optional<std::string> {
    const Ref section = root.Path({"items_in_house", "probability"});
    if (section.Path({"slots"}).Length() == 0)
      return std::string("items_in_house.probability.slots is empty");
    // GetItemGroup compares the number of weights with the number of groups, so both must come to
    // kGroups. The message spells the number out and has to change along with the constant.
    if (section.Get(Value("groups")).Length() != kGroups)
      return std::string("items_in_house.probability.groups must hold 5 weights");
    for (int64_t i = 1; i <= kGroups; ++i)
      if (!section.Get(Value("group_" + std::to_string(i))).IsTable())
        return "items_in_house.probability has no group_" + std::to_string(i);
    return std::nullopt;
  });
}

}  // namespace qm::Balance
