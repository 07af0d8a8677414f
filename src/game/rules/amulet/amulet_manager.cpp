// The amulet manager: the game's own placements, the one-per-kind rule, the kill list and the
// bonuses of working amulets.
#include "game/rules/amulet/amulet_manager.h"

#include <cmath>

#include "core/error.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/ui/amulet/amulet_host_screen.h"
#include "game/ui/money/chest_offer_dialog.h"

namespace qm::AmuletManager {

namespace {

double PlayerLevel() {
  return static_cast<double>(User::GetUserLevel().value_or(1));
}

// Places the amulet through the screen handed in (the town map's AssignAmulet).
bool PlaceOnScreen(engine::Screen* screen, const std::string& amulet_id) {
  return AssignAmulet(screen, amulet_id);
}

// The amount times the panel amulet's percentage under `field`, divided by 100 and rounded up.
double PercentProfit(double amount, const Kinds& kinds, const char* field) {
  Assert(!kinds.empty());
  Assert(!std::isnan(amount));
  std::optional<std::string> amulet = User::GetAmuletFromPanelByType(kinds);
  if (!amulet || !std::isfinite(amount)) return 0;
  const double percent = Balance::GetAmuletUseValue(*amulet, field);
  if (!std::isfinite(percent)) return 0;
  return std::ceil(amount * percent / 100);
}

// The panel amulet of the kinds and its `use_data` table under `field`.
AmuletProfit TableProfit(const Kinds& kinds, const char* field) {
  Assert(!kinds.empty());
  AmuletProfit profit;
  profit.amulet_id = User::GetAmuletFromPanelByType(kinds);
  if (!profit.amulet_id) return profit;
  Balance::Ref use_data = Balance::GetAmuletUseData(*profit.amulet_id);
  if (use_data.IsTable()) {
    Balance::Ref value = use_data.Get(Value(field));
    if (value.IsTable()) profit.value = value;
  }
  return profit;
}

bool IsCustom(const std::string& amulet_id) {
  return Balance::GetAmuletCustomValue(amulet_id).Truthy();
}

}  // namespace

bool AssignAmulet(engine::Screen* screen, std::string_view amulet_id) {
  AmuletHostScreen* host = AmuletHostScreen::Of(screen);
  return host && host->AssignAmulet(std::string(amulet_id));
}

void RemoveAmulet(engine::Screen* screen, std::string_view amulet_id) {
  if (AmuletHostScreen* host = AmuletHostScreen::Of(screen))
    host->RemoveAmulet(std::string(amulet_id));
}

std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id) {
  AmuletHostScreen* host = AmuletHostScreen::Of(screen);
  return host ? host->GetAmuletActionTime(amulet_id) : std::nullopt;
}

bool IsNotAssigned(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  return !User::GetAmuletFromPanelByType(CommonItems::GetAmuletTypeTable(amulet_id)).has_value();
}

bool Assign(std::string_view amulet_id) {
  if (!IsNotAssigned(amulet_id)) return false;
  User::AmuletInitialize(amulet_id);
  if (User::IsAmuletMarketing(amulet_id)) KalvoLogActionStart(amulet_id);
  return true;
}

void AssignByLevelUp(engine::Screen* screen) {
  const double level = PlayerLevel();
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("amulets")) {
    const std::string id = record.data->RawGet("id").AsString();
    if (IsCustom(id)) continue;
    const std::optional<double> start_level = Balance::GetAmuletStartLevel(id);
    if (!start_level || !Balance::GetAmuletStartTime(id).IsNil()) continue;
    if (level < *start_level || User::GetMarketingAmuletComplete(id)) continue;
    const std::optional<double> skin = record.data->RawGet("skin").Number();
    if (skin && (*skin != static_cast<double>(Balance::getSelectorSkinValue()) ||
                 IsAmuletMustDie(id)))
      continue;
    // Marked complete either way; an amulet refused for its kind starts nothing.
    User::SetMarketingAmuletComplete(id);
    if (PlaceOnScreen(screen, id) && record.ops.on_start) record.ops.on_start(id);
  }
}

void AssignByDate(engine::Screen* screen) {
  const double level = PlayerLevel();
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("amulets")) {
    const std::string id = record.data->RawGet("id").AsString();
    if (IsCustom(id) || !User::IsTimeToStartMarketingAmulet(id)) continue;
    if (User::GetMarketingAmuletComplete(id)) continue;
    if (level < Balance::GetAmuletStartLevel(id).value_or(level)) continue;
    User::SetMarketingAmuletComplete(id);
    PlaceOnScreen(screen, id);
  }
}

namespace {

bool ChestOfferQualifies() {
  if (!User::IsChestOfferReady()) return false;
  const double level = PlayerLevel();
  const std::optional<double> min = User::GetChestOfferMinUserLevel();
  const std::optional<double> max = User::GetChestOfferMaxUserLevel();
  if (!min || !max || level < *min || level > *max) return false;
  const std::optional<bool> converted = User::GetChestOfferUserConverted();
  if (converted && *converted != User::GetUserConverted()) return false;
  TableRef end = User::GetChestOfferEndDate();
  if (!end) return false;
  return Utils::GetCorrectTimeLeft(Value(end)) > 1;
}

}  // namespace

void AssignChestOffer(engine::Screen* screen) {
  const std::string id(AmuletItemId::ChestOffer);
  if (ChestOfferQualifies()) PlaceOnScreen(screen, id);
  if (User::IsAmuletInPanel(id)) ChestOfferDialog::OpenInstance(screen, true);
}

bool IsAmuletMustDie(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  const double now = engine::DeviceTime();
  for (const Balance::Ref& entry : Balance::getActionsToKill()) {
    if (entry.Get(Value("id")).String() != std::optional<std::string>(std::string(amulet_id)))
      continue;
    const TableRef date = entry.PlainTable();
    if (!date || !date->RawGet("year").IsNumber() || !date->RawGet("month").IsNumber() ||
        !date->RawGet("day").IsNumber()) {
      engine::LogWarning("[amulets] a kill-list entry for '" + std::string(amulet_id) +
                         "' has no date: it condemns nothing");
      continue;
    }
    if (Utils::LocalDateToTime(Value(date)) <= now) return true;
  }
  return false;
}

void AddZqOverlay(const std::string& deal_id) {
  // A capability hook of whichever screen shows when the deal arrives.
  if (AmuletHostScreen* host = AmuletHostScreen::Of(engine::CurrentScreen()))
    host->AssignZqOverlay(deal_id);
}

void RemoveZqOverlay(const std::string& deal_id) {
  // A capability hook of whichever screen shows when the deal ends.
  if (AmuletHostScreen* host = AmuletHostScreen::Of(engine::CurrentScreen()))
    host->DissmissZqOverlay(deal_id);
}

double AmuletMoneyAwardGetProfit(double coins, const Kinds& kinds) {
  return PercentProfit(coins, kinds, "increase_money");
}

double AmuletExpAwardGetProfit(double experience, const Kinds& kinds) {
  return PercentProfit(experience, kinds, "increase_experience");
}

double AmuletDecreaseEnergyCostGetProfit(double energy, const Kinds& kinds) {
  return PercentProfit(energy, kinds, "decrease_energy_cost");
}

SpeedRestoredData AmuletEnergyGetSpeedRestoredData(const Kinds& kinds) {
  Assert(!kinds.empty());
  SpeedRestoredData data;
  data.amulet_id = User::GetAmuletFromPanelByType(kinds);
  if (!data.amulet_id) return data;
  const double multiplier = Balance::GetAmuletUseValue(*data.amulet_id, "energy_boost_multiplier");
  if (multiplier > 0 && std::isfinite(multiplier))
    data.recover_time = std::floor(Balance::GetRecoverTime() / multiplier);
  return data;
}

AmuletProfit AmuletIncreaseProbabilitiesGetProfit(const Kinds& kinds) {
  return TableProfit(kinds, "increase_possibility_found_item");
}

AmuletProfit AmuletIncreaseQualityGetProfit(const Kinds& kinds) {
  return TableProfit(kinds, "increase_quality_found_item");
}

}  // namespace qm::AmuletManager
