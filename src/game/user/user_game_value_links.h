// What the profile's currency, energy, experience, purchase and start-up records ask of the
// modules beside them: the statistics and achievement counters, the quest counters, the amulet
// panel, the friends service, the offers manager and the record
// initialisers of the other profile families. Each member is filled by the module it names when
// that module is built; an empty member means the module is not there yet, and the profile goes
// on without it (a counter is not advanced, an initialiser does not run). Members that stand for a
// module that exists already call it when left empty (tests and tools put recorders there).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/balance/balance_player_state.h"

namespace qm::User {

struct GameValueLinks {
  // ---- statistics and achievements (User::Increase...Value, ReportIngameStat)
  std::function<void(double)> IncreaseMoneySpentValue;
  std::function<void(double)> IncreasePremiumMoneySpentValue;
  std::function<void(double)> IncreaseAchievementMoneyValue;  // group "gold_collected"
  std::function<void(double)> IncreaseEnergySpentValue;
  std::function<void(double)> IncreaseExperienceGainedValue;
  std::function<void()> ReportIngameStat;

  // ---- quest counters (QuestManager)
  std::function<void()> ExpendMoneyIncreaseTaskCounter;
  std::function<void()> GainExperienceIncreaseTaskCounter;

  // ---- the amulet panel (User::GetAmuletFromPanelByType, IsAmuletInPanel): an amulet of the
  // panel with one of the kinds; nothing / false while there is no panel.
  std::function<std::optional<std::string>(const std::vector<std::string>& kinds)>
      GetAmuletFromPanelByType;
  std::function<bool(std::string_view amulet_id)> IsAmuletInPanel;
  // The shortened regeneration interval of a running energy-restore amulet; nothing when none
  // runs (the balance's recover time applies).
  std::function<std::optional<double>()> EnergyRestoreInterval;

  // ---- the friends service (Kithaven)
  // SetResourceItemCount: sends the held count of "gold" or "stamps". Empty:
  // Kithaven::SetResourceItemCount.
  std::function<void(std::string_view id)> SetResourceItemCount;
  // Purchase: keeps a credited store purchase for a later restore. Empty: with universal login
  // on, the payload "product|checksum|info" (checksum and its bar left out when 0) to the service.
  std::function<void(const std::string& product_id, double checksum, const std::string& info)>
      KithavenPurchase;

  // ---- offers manager (offersManager)
  std::function<void(const Value& deal_info)> consumeRealDeal;
  std::function<void(const Value& stored_deal)> consumeStampsDeal;
  std::function<void(const Value& stored_deal)> consumeGoldDeal;

  // ---- tutorial (User::isTutorialActive). Default: `tutorial.is_active` of the save is true.
  std::function<bool()> isTutorialActive;

  // ---- record initialisers run by Initialize, in its order; an empty one is skipped.
  std::function<void()> CollectionItemsInitialize;
  std::function<void()> StatisticsInitialize;
  std::function<void()> AchievemtsInitialize;
  std::function<void()> PuzzleInitialize;
  std::function<void()> initializeForbiddenQuests;
  std::function<void()> NotebookInit;
  std::function<void()> TotemsSystemInit;  // default: User::TotemsSystemInit
  std::function<void()> InitIssuedGiftsTable;
  std::function<void()> InitializeSkin;
  // Per house of the town, then per location of it.
  std::function<void(std::string_view house_id)> InitilaizeHouseVisibility;
  std::function<void(std::string_view house_id)> UpdateHouseVisibility;
  std::function<void(std::string_view location_id)> InitializeLocation;
  std::function<void(std::string_view location_id)> InitializeLocationHidden;
  std::function<void(std::string_view location_id)> InitializeLocationMastering;
  std::function<void(std::string_view location_id)> LocationHOModeInitialize;

  // ---- what the balance getters ask of the player's other records (locations, scene modes, the
  // chest offer); the profile's player state forwards them. An empty member fails the getter
  // with "[user] <name> is not available yet".
  std::function<std::optional<int64_t>(std::string_view id)> GetMasteringLvlValue;
  std::function<Balance::PlayerState::HORegimeAndMode(std::string_view location)>
      GetCurrentScreenHORegimeAndMode;
  std::function<std::optional<bool>(std::string_view location)> GetLocationHidden;
  std::function<bool(std::string_view location)> IsLocationPurchased;
  std::function<bool(std::string_view house)> IsHouseHidden;
  // A bank-booster amulet is in the panel; false while there is no panel.
  std::function<bool()> IsBankBoosterActive;
  // The chest offer; none ready while there is no chest offer module.
  std::function<bool()> IsChestOfferReady;
  std::function<Value(std::string_view chest_id)> GetChestOfferChestItems;
  // The amulet manager's profits; nothing while there is no panel.
  std::function<double(double amount, const std::vector<std::string>& kinds)>
      AmuletDecreaseEnergyCostGetProfit;
  std::function<Balance::PlayerState::AmuletProfit(const std::vector<std::string>& kinds)>
      AmuletIncreaseProbabilitiesGetProfit;
  std::function<Balance::PlayerState::AmuletProfit(const std::vector<std::string>& kinds)>
      AmuletIncreaseQualityGetProfit;
};

struct GameValueLinksState {
  GameValueLinks links;
  bool ready = false;
};

// The links of the current run, their defaults filled in on first use.
GameValueLinks& GetGameValueLinks();

}  // namespace qm::User
