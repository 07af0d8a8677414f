// The combo reward generator of a location.
#include "game/rules/screens/combo/probability_generator.h"

#include <cmath>
#include <optional>

#include "core/random.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"

namespace qm {

namespace {

// The search in GetResult starts from this distance and takes only smaller ones, so when each type
// lies 100 or more from the roll nothing is picked.
constexpr double kNoPickDistance = 100;
// The pick count forced on "exp" at the level cap. A chance of 30 becomes 30 - 100 = -70, which
// lies 80 from a roll of 10, so nearer types win.
constexpr double kCapExpDrops = 100;

int64_t Count(const TableRef& list) {
  return static_cast<int64_t>(list->Length());
}

// A stored list of the save: every entry a record with a text `id` and a number of picks.
bool IsSoundItemList(const TableRef& list) {
  // An empty list is refused like a missing one, so Initialize fills it from the balance. Each
  // record is checked before the list is taken, because GetResult reads ids and counts without
  // testing their types.
  if (!list || list->Length() == 0) return false;
  for (int64_t i = 1; i <= Count(list); ++i) {
    Value entry = list->Get(Value(i));
    if (!entry.IsTable()) return false;
    const TableRef& record = entry.AsTable();
    if (!record->Get(Value("id")).IsString() || !record->Get(Value("number_of_drops")).IsNumber())
      return false;
  }
  return true;
}

}  // namespace

ProbabilityGenerator::ProbabilityGenerator()
    : items_(Table::New()), roll_limit_(Balance::GetComboProbabilityRange()) {}

void ProbabilityGenerator::Initialize(std::string location_id) {
  location_id_ = std::move(location_id);
  TableRef stored = location_id_.empty() ? nullptr : User::GetComboProbabilityData(location_id_);
  if (IsSoundItemList(stored)) {
    items_ = stored;
  } else {
    if (stored)
      engine::LogWarning("combo reward counters of " + location_id_ +
                         " are damaged; they start again from the balance");
    SetItemsData();
  }
  std::optional<double> drops =
      location_id_.empty() ? std::nullopt : User::GetComboRewardDrops(location_id_);
  // A NaN, infinite or negative draw count becomes 0, while pick counts that passed their own
  // check are kept.
  number_of_rolls_ = drops && std::isfinite(*drops) && *drops >= 0 ? *drops : 0;
}

void ProbabilityGenerator::SetItemsData() {
  items_ = Table::New();
  Balance::Ref types = Balance::GetComboRewardList();
  for (int64_t i = 1;; ++i) {
    std::optional<std::string> type = types.Get(Value(i)).String();
    // The list has no stored length here: the first index without a text ends it.
    if (!type) break;
    items_->Append(Value(Table::Map({{"id", *type}, {"number_of_drops", 0}})));
  }
}

void ProbabilityGenerator::Reset() {
  number_of_rolls_ = 0;
  for (int64_t i = 1; i <= Count(items_); ++i)
    if (Value entry = items_->Get(Value(i)); entry.IsTable())
      entry.AsTable()->Set("number_of_drops", 0);
}

std::string ProbabilityGenerator::GetResult() {
  number_of_rolls_ += 1;
  // The count is raised before the test: with a limit of 100 the 100th draw still belongs to the
  // cycle, and the 101st clears the counters before it picks.
  if (number_of_rolls_ > roll_limit_) Reset();

  std::optional<int64_t> level = User::GetUserLevel();
  if (level && static_cast<double>(*level) >= Balance::getLevelCap()) {
    // Set again on each draw, after the possible Reset above, which would otherwise put the count
    // back to 0.
    for (int64_t i = 1; i <= Count(items_); ++i) {
      TableRef record = items_->Get(Value(i)).AsTable();
      if (record->Get(Value("id")) == Value("exp")) record->Set("number_of_drops", kCapExpDrops);
    }
  }

  // The upper end is held at 1 or more, so a limit of 0 still gives the valid range 1 to 1.
  const int64_t roll = Random::NextInt(1, std::max<int64_t>(1, static_cast<int64_t>(roll_limit_)));
  Balance::Ref chances = Balance::GetComboProbability();
  double best = kNoPickDistance;
  TableRef picked;
  for (int64_t i = 1; i <= Count(items_); ++i) {
    TableRef record = items_->Get(Value(i)).AsTable();
    // Chances are matched to records by position, so items_ must keep the order of the balance's
    // list.
    std::optional<double> chance = chances.Get(Value(i)).Number();
    if (!chance) continue;
    const double adjusted = *chance - record->Get(Value("number_of_drops")).AsNumber();
    // A type whose chance is used up sits out: a chance of 5 reaches 0 after 5 picks. A chance of
    // 0 is skipped from the start.
    if (adjusted == 0) continue;
    const double distance = std::fabs(adjusted - static_cast<double>(roll));
    if (distance == 0) {
      picked = record;
      break;
    }
    // The strict comparison lets the earlier type win a tie: adjusted chances 10 and 20 both lie 5
    // from a roll of 15, and the 10 stays.
    if (distance < best) {
      best = distance;
      picked = record;
    }
  }

  if (!picked) {
    // With no pick the cycle starts again and the first type is the answer, or an empty text when
    // the balance lists none. This draw adds no pick count.
    Reset();
    if (items_->Length() == 0) SetItemsData();
    Value first = items_->Get(Value(1));
    return first.IsTable() ? first.AsTable()->Get(Value("id")).AsString() : std::string();
  }
  picked->Set("number_of_drops", picked->Get(Value("number_of_drops")).AsNumber() + 1);
  if (!location_id_.empty()) {
    User::SetComboProbabilityData(location_id_, items_);
    User::SetComboRewardDrops(location_id_, number_of_rolls_);
  }
  return picked->Get(Value("id")).AsString();
}

bool ProbabilityGenerator::isRewardAllowed(std::string_view reward_type) const {
  if (reward_type != "energy") return true;
  const double cost = Balance::getHOEnergyCost(location_id_);
  const double kept = std::floor(cost * Balance::getComboEnergyRewardPercentage() / 100);
  const User::HORegimeAndMode regime = User::GetCurrentScreenHORegimeAndMode(location_id_);
  const double items = Balance::GetNumberOfItemsPerMastering(
                           User::GetMasteringLvlValue(location_id_).value_or(0), regime.modes)
                           .value_or(0);
  // With a cost of 30, a percentage of 50, 10 items and a coefficient of 2, most is 6 * 2 = 12 and
  // kept is 15; 30 - 12 = 18 allows energy. A coefficient of 3 leaves 12 and refuses it.
  const double most =
      (items - 4) * Balance::GetComboRewardCoeff("energy", location_id_).value_or(0);
  return cost - most >= kept;
}

}  // namespace qm
