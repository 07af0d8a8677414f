// The achievement conditions the profile can read.
#include "game/profile/user/user_achievement_conditions.h"

#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_visit_events.h"

namespace qm::User {

namespace {

using CommonAchievementsData::Condition;

// Each row pairs the name a condition is written with and the function that reads its statistic.
// The name is plain text, so renaming a function does not rename it; it has to keep the spelling
// the conditions use, as in "GetTotallNumberOfCombosGainded", or a search by that name finds no
// row. GetUserLevel and GetReputationLevel go through lambdas without captures because their
// results have to be turned into double first. The level lambda also settles the case of an absent
// level: it gives 1.0 instead of nothing.
constexpr Condition kConditions[] = {
    {"GetNumberOfBlackCatsCollected", GetNumberOfBlackCatsCollected},
    {"GetUserLevel", [] { return static_cast<double>(GetUserLevel().value_or(1)); }},
    {"GetNumberOfHintsUsed", GetNumberOfHintsUsed},
    {"GetNumberOfPhotosUsed", GetNumberOfPhotosUsed},
    {"GetNumberOfMagicBallUsed", GetNumberOfMagicBallUsed},
    {"GetNumberOfPaletteUsed", GetNumberOfPaletteUsed},
    {"GetNumberOfLampUsed", GetNumberOfLampUsed},
    {"GetNumberOfDayHintsUsed", GetNumberOfDayHintsUsed},
    {"GetNumberOfLocationsCompletedInTime", GetNumberOfLocationsCompletedInTime},
    {"GetNumberOfCompiledCollections", GetNumberOfCompiledCollections},
    {"GetNumberOfCompiledArtifacts", GetNumberOfCompiledArtifacts},
    {"GetTimeBoughtValue", GetTimeBoughtValue},
    {"GetNumberOfCompletedQuests", GetNumberOfCompletedQuests},
    {"GetNumberOfGoldHouseUpgrades", GetNumberOfGoldHouseUpgrades},
    {"GetNumberLocationGoldenMedals", GetNumberLocationGoldenMedals},
    {"GetEnergySpentValue", GetEnergySpentValue},
    {"GetNumberOfAmuletsUsed", GetNumberOfAmuletsUsed},
    {"GetMoneySpentValue", GetMoneySpentValue},
    {"GetStampsFoundValue", GetStampsFoundValue},
    {"GetNumberOfLocationsCompletedInTextMode", GetNumberOfLocationsCompletedInTextMode},
    {"GetNumberOfLocationsCompletedInSilhouetteMode",
     GetNumberOfLocationsCompletedInSilhouetteMode},
    {"GetNumberOfLocationsCompletedInNightMode", GetNumberOfLocationsCompletedInNightMode},
    {"GetNumberOfCompletedPuzzles", GetNumberOfCompletedPuzzles},
    {"GetComplectsUsedValue", GetComplectsUsedValue},
    {"GetNumberOfSocialWebPosts", GetNumberOfSocialWebPosts},
    {"GetMoneyValue", GetMoneyValue},
    {"GetPremiumMoneySpentValue", GetPremiumMoneySpentValue},
    {"GetMisclicksValue", GetMisclicksValue},
    {"GetNumberOfFailedLocations", GetNumberOfFailedLocations},
    {"GetItemsBoughtValue", GetItemsBoughtValue},
    {"GetPurchasesMadeValue", GetPurchasesMadeValue},
    {"GetNumberOfUnlockedLocations", GetNumberOfUnlockedLocations},
    {"GetPuzzlesCompletionValue", GetPuzzlesCompletionValue},
    {"GetNumberOfNightsPlayed", GetNumberOfNightsPlayed},
    {"GetNumberOfMorningsPlayed", GetNumberOfMorningsPlayed},
    {"GetTotallNumberOfCombosGainded", GetTotallNumberOfCombosGainded},
    {"GetMaximumComboAchieved", GetMaximumComboAchieved},
    {"GetNumberOfVisitedNewFriend", GetNumberOfVisitedNewFriend},
    {"GetNumberOfActionsOnFriend", GetNumberOfActionsOnFriend},
    {"GetReputationLevel", [] { return static_cast<double>(GetReputationLevel()); }},
    {"GetStrengthSpent", GetStrengthSpent},
    {"GetNumberOfLocationsCompletedIn24Hours", GetNumberOfLocationsCompletedIn24Hours},
};

}  // namespace

// The span is a view of the static table, not a copy: it stays valid for the whole run, and the
// rows cannot be changed through it. Its size follows from the array, so a row added above reaches
// the callers without an edit here. No statistic is read at this point; that happens when a caller
// runs a row's function.
std::span<const Condition> AchievementConditions() {
  return kConditions;
}

}  // namespace qm::User
