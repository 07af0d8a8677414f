// The tester's god-mode screen.
#include "game/top/support/support_god_mode_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/value.h"
#include "engine/html_log.h"
#include "engine/timer.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/items_data/locations.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/amulet/amulet_bonuses.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/items/found_item_generator.h"
#include "game/store/user_saves.h"

namespace qm {

namespace {

// Credits one location as a won visit without playing it, then leaves for the selector screen. The
// timer started at fade-in picks the hidden-object or the puzzle path by the location's kind. Both
// paths take the base award for the current mastery level, add the amulet bonuses and store the
// sum with User::SetAward; the hidden-object path also adds one combo draw. The mastery is moved
// on last, because everything before it is computed for the level being credited.
constexpr const char* kBox = "pandora_box";
// What a box opens into in god mode, each with the same chance.
constexpr const char* kBoxContents[] = {"money", "exp", "energy"};

// The bonus of the active amulet of the kind on an amount (0 without one).
double MoneyBonus(double coins) {
  return AmuletManager::AmuletMoneyAwardGetProfit(coins, {std::string(AmuletType::MONEY)});
}
double ExpBonus(double experience) {
  return AmuletManager::AmuletExpAwardGetProfit(experience, {std::string(AmuletType::EXPERIENCE)});
}

// The things to find at the level in the modes (0 when the balance names none).
double ItemsToFind(int64_t level, const std::vector<int>& modes) {
  // A missing count becomes 0, which MeanComboHits turns into 0 hits, so the combo pays nothing
  // and the stored combo value is 0 too.
  return Balance::GetNumberOfItemsPerMastering(level, modes).value_or(0);
}

}  // namespace

void SupportGodModeScreen::Define() {
  ScreenRegistry::DefineModuleClass<SupportGodModeScreen>(kModule, std::string(kScreenId));
}

SupportGodModeScreen::SupportGodModeScreen(std::string id) : engine::Screen(std::move(id)) {
  SetType(kType);
  engine::Timer& timer = AddTimer(kTimerId);
  // The timer is only prepared here and starts in OnFadeIn, so a screen that was built but not
  // faded in credits nothing.
  timer.SetHandler([this](engine::Timer&) { OnTimer(); });
}

std::string SupportGodModeScreen::LocationId() {
  return Support::QuickLocationCompleteId();
}

void SupportGodModeScreen::OnFadeIn() {
  engine::Screen::OnFadeIn();
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Run(kDelayMs);
  // The entry carries the id of the completed location, not the id of this screen.
  UserSaves::PushScreenHistoryData(Table::Map({{"id", LocationId()}, {"type", kType}}));
}

void SupportGodModeScreen::OnTimer() {
  const std::string location = LocationId();
  engine::WriteLog("[support] god mode completes " + location);
  if (Locations::IsPuzzle(location))
    PlayPuzzleGodMode();
  else
    PlayHOGodMode();
  // The fade comes after the chosen path has stored its results, so the next screen finds the
  // pending award complete.
  ScreenManager::Fade(LocationsId::SelectorScreen);
}

double SupportGodModeScreen::MeanComboHits(double items_to_find) {
  // With 15 things (15 - 4) / 2 is 5.5, so 5 hits; with 3 things the floor gives -1, which is
  // raised to 0.
  return std::max(0.0, std::floor((items_to_find - 4) / 2));
}

// For 15 things and a coefficient of 2.5 the product is 5 * 2.5 = 12.5, and the drawn type gets
// 12.
SupportGodModeScreen::ComboRewards SupportGodModeScreen::RewardsOfDraw(std::string_view reward_type,
                                                                       double coefficient,
                                                                       double items_to_find) {
  ComboRewards rewards;
  // Whole coins, experience and energy, as a visit's combo credits them.
  const double amount = std::floor(MeanComboHits(items_to_find) * coefficient);
  if (reward_type == "exp")
    rewards.exp = amount;
  else if (reward_type == "money")
    rewards.money = amount;
  else if (reward_type == "energy")
    rewards.energy = amount;
  return rewards;
}

SupportGodModeScreen::ComboRewards SupportGodModeScreen::getComboRewards(
    std::string_view location_id) {
  // The draw needs generator_ to be initialized for this location first, as PlayHOGodMode does.
  std::string type = generator_.GetResult();
  // The box is swapped for its content before the coefficient is looked up, so the balance is
  // asked about the type really paid. The bounds are the first and last index of kBoxContents and
  // must follow its size.
  if (type == kBox) type = kBoxContents[Random::NextInt(0, 2)];
  // The balance reads a location at level 0 as at level 1.
  const double coefficient = Balance::GetComboRewardCoeff(type, location_id).value_or(0);
  const int64_t level = User::GetLocationMasteringLevel(location_id);
  const User::HORegimeAndMode look = User::GetCurrentScreenHORegimeAndMode(location_id);
  return RewardsOfDraw(type, coefficient, ItemsToFind(level, look.modes));
}

void SupportGodModeScreen::PlayHOGodMode() {
  const std::string location = LocationId();
  generator_.Initialize(location);
  const int64_t level = User::GetLocationMasteringLevel(location);
  // A location at level 0 is paid as at level 1.
  const Balance::LocationAward base = Balance::GetLocationAward(location, level);
  double exp = base.experience.value_or(0);
  double money = base.money.value_or(0);
  // The amulet bonuses are worked out on the base award alone and the combo is added afterwards. A
  // base of 100 with a bonus of 20 and a combo of 12 gives 132.
  money += MoneyBonus(money);
  exp += ExpBonus(exp);
  const ComboRewards combo = getComboRewards(location);
  exp += combo.exp;
  money += combo.money;
  const User::HORegimeAndMode look = User::GetCurrentScreenHORegimeAndMode(location);
  User::SceneAward award;
  award.exp = exp;
  award.money = money;
  award.premium_money = 0;
  award.energy = combo.energy;
  award.found_items = FoundItemGenerator::GenerateFoundItems(location);
  User::SetAward(location, look.regime, look.modes, level, award);

  double item_value = Balance::getComboItemValue(2);
  // A value that is NaN or infinite would spoil the product below, so the base item value takes
  // its place.
  if (!std::isfinite(item_value)) item_value = Balance::getBaseComboItemValue();
  User::SetCurrentComboValue(item_value * ItemsToFind(level, look.modes));
  // These two calls move the location on, so they follow every use of the old level and modes: the
  // award, the found items and the combo value.
  User::MasteringLvlUpdate(location, true);
  User::UpdateHOModeIndex(location);
}

void SupportGodModeScreen::PlayPuzzleGodMode() {
  const std::string location = LocationId();
  const int64_t level = User::GetLocationMasteringLevel(location);
  TableRef found = FoundItemGenerator::GenerateFoundItems(location);
  // A mini-game at level 0 is paid as at level 1, as a scene is.
  const Balance::LocationAward base = Balance::GetLocationAward(location, level);
  const double exp = base.experience.value_or(0);
  const double money = base.money.value_or(0);
  User::SceneAward award;
  award.exp = exp + ExpBonus(exp);
  award.money = money + MoneyBonus(money);
  award.premium_money = 0;
  award.found_items = std::move(found);
  // A mini-game's award is stored without regime, modes or level, unlike a scene's.
  User::SetAward(location, std::nullopt, std::nullopt, std::nullopt, award);
  User::IncreaseMasteringSubLevel(location, 1);
}

}  // namespace qm
