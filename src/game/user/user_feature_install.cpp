// The feature records' answers, installed into their neighbours' links.
#include "game/user/user_feature_install.h"

#include <utility>

#include "game/system/kalvo_log.h"
#include "game/user/user_achievements.h"
#include "game/user/user_amulets.h"
#include "game/user/user_chest_offers.h"
#include "game/user/user_collections.h"
#include "game/user/user_events.h"
#include "game/user/user_game_value_links.h"
#include "game/user/user_notebook.h"
#include "game/user/user_profile_links.h"
#include "game/user/user_puzzles.h"
#include "game/user/user_record_links.h"
#include "game/user/user_season_skin.h"
#include "game/user/user_statistics.h"
#include "game/user/user_totems.h"

namespace qm::User {

namespace {

// Puts small lambdas that call the feature records into three link tables and the analytics
// environment. The GameValueLinks members go through Fill, which leaves a member that already
// holds a function alone, so a recorder put there earlier survives. The other members are assigned
// outright and replace what they held. The lambdas capture nothing, so each answer is worked out
// when it is asked for.
template <class F, class D>
void Fill(F& member, D answer) {
  if (!member) member = std::move(answer);
}

void FillGameValueLinks(GameValueLinks& l) {
  Fill(l.IncreaseMoneySpentValue, [](double amount) { IncreaseMoneySpentValue(amount); });
  Fill(l.IncreasePremiumMoneySpentValue,
       [](double amount) { IncreasePremiumMoneySpentValue(amount); });
  // The link hands over an amount, but this counter takes none, so the number is dropped.
  Fill(l.IncreaseAchievementMoneyValue, [](double) { IncreaseAchievementMoneyValue(); });
  Fill(l.IncreaseEnergySpentValue, [](double amount) { IncreaseEnergySpentValue(amount); });
  Fill(l.IncreaseExperienceGainedValue,
       [](double amount) { IncreaseExperienceGainedValue(amount); });
  Fill(l.ReportIngameStat, [] { ReportIngameStat(); });
  Fill(l.GetAmuletFromPanelByType,
       [](const std::vector<std::string>& kinds) { return GetAmuletFromPanelByType(kinds); });
  Fill(l.IsAmuletInPanel, [](std::string_view id) { return IsAmuletInPanel(id); });
  Fill(l.CollectionItemsInitialize, [] { CollectionItemsInitialize(); });
  Fill(l.StatisticsInitialize, [] { StatisticsInitialize(); });
  Fill(l.AchievemtsInitialize, [] { AchievemtsInitialize(); });
  Fill(l.PuzzleInitialize, [] { PuzzleInitialize(); });
  Fill(l.NotebookInit, [] { NotebookInit(); });
  // GetGameValueLinks puts its own default here on first use, so this line normally finds the
  // member filled and changes nothing.
  Fill(l.TotemsSystemInit, [] { TotemsSystemInit(); });
  Fill(l.InitIssuedGiftsTable, [] { InitIssuedGiftsTable(); });
  Fill(l.InitializeSkin, [] { InitializeSkin(); });
  Fill(l.IsBankBoosterActive, [] { return IsBankBoosted(); });
  Fill(l.IsChestOfferReady, [] { return IsChestOfferReady(); });
  Fill(l.GetChestOfferChestItems,
       [](std::string_view chest_id) { return Value(GetChestOfferChestItems(chest_id)); });
}

}  // namespace

void InstallFeatureLinks() {
  FillGameValueLinks(GetGameValueLinks());

  ProfileLinks& profile = Links();
  profile.GetCurrentEventId = [] { return GetCurrentEventId(); };
  profile.GetNumberOfCompletedQuests = [] { return GetNumberOfCompletedQuests(); };

  RecordLinks& records = GetRecordLinks();
  records.IsPuzzleUnlocked = [](std::string_view id) {
    // The unlocked flag is optional; a puzzle that has none counts as locked.
    return getPuzzleStatus(id).unlocked.value_or(false);
  };
  records.GetNumberOfBonusUsedById = [](std::string_view id) {
    return GetNumberOfBonusUsedById(id);
  };
  records.addCommonScreensParticles = [] { return addCommonScreensParticles(); };

  // A function is stored instead of the id itself, so the log asks for the event anew and follows
  // a change of event during the run.
  KalvoLog::GetEnvironment().current_event = [] { return GetCurrentEventId(); };
}

}  // namespace qm::User
