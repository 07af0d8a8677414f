// The record families' links to their neighbours, and their answers to the modules that ask.
#include "game/user/user_record_links.h"

#include "core/run.h"
#include "game/downloads/dlc_table.h"
#include "game/downloads/download_triggers.h"
#include "game/items_data/locations.h"
#include "game/user/user_game_value_links.h"
#include "game/user/user_locations.h"
#include "game/user/user_mastery.h"
#include "game/user/user_quests.h"
#include "game/user/user_saves.h"
#include "game/user/user_scene_regime.h"
#include "game/user/user_tutorial.h"
#include "game/utils/utils_platform.h"
#include "services/services.h"

namespace qm::User {

namespace {

// An installed function wins over the fallback, so filling may run after a module has put its own
// function in place.
template <class F, class D>
void Fill(F& member, D fallback) {
  if (!member) member = std::move(fallback);
}

// Covers the function members only; MarketingQuests needs no step here because a new vector is
// already empty. The lambdas do their lookups when called, so filling the links reads neither the
// save nor the download manager.
void FillDefaults(RecordLinks& l) {
  Fill(l.IsContentMissing, [](std::string_view id) { return DownloadTriggers::IsContentMissing(id); });
  Fill(l.IsDownloadRequested,
       [](std::string_view id) { return services::Downloads().IsQueried(std::string(id)); });
  // Follows the save at each call; a mini-game without an `unlocked` value counts as locked.
  Fill(l.IsPuzzleUnlocked, [](std::string_view id) {
    return Truthy(GetPath(Value(UserSaves::Data()), {"puzzle", std::string(id), "unlocked"}));
  });
  Fill(l.IsQuestAllowed, [](std::string_view) { return true; });
  Fill(l.GetNumberOfBonusUsedById, [](std::string_view) { return 0.0; });
  Fill(l.addCommonScreensParticles, [] { return std::vector<std::string>(); });
}

}  // namespace

// Defaults go in once per state. The reference leads to the stored links, so a module can still
// replace a default after the first call.
RecordLinks& GetRecordLinks() {
  RecordLinksState& s = Run().Get<RecordLinksState>();
  if (!s.ready) {
    FillDefaults(s.links);
    s.ready = true;
  }
  return s.links;
}

// Works on GameValueLinks, not on RecordLinks. Since filled members are skipped, calling it again
// changes nothing. Each lambda calls the namespace function that shares the member's name and
// forwards its argument.
void InstallRecordLinks() {
  GameValueLinks& l = GetGameValueLinks();
  // The tutorial's answer is optional, while this link gives a plain bool: no answer counts as not
  // active.
  Fill(l.isTutorialActive, [] { return isTutorialActive().value_or(false); });
  Fill(l.initializeForbiddenQuests, [] { initializeForbiddenQuests(); });
  Fill(l.InitilaizeHouseVisibility,
       [](std::string_view house) { InitilaizeHouseVisibility(house); });
  Fill(l.UpdateHouseVisibility, [](std::string_view house) { UpdateHouseVisibility(house); });
  Fill(l.InitializeLocation, [](std::string_view id) { InitializeLocation(id); });
  Fill(l.InitializeLocationHidden, [](std::string_view id) { InitializeLocationHidden(id); });
  Fill(l.InitializeLocationMastering, [](std::string_view id) { InitializeLocationMastering(id); });
  Fill(l.LocationHOModeInitialize, [](std::string_view id) { LocationHOModeInitialize(id); });
  Fill(l.GetMasteringLvlValue, [](std::string_view id) { return GetMasteringLvlValue(id); });
  Fill(l.GetCurrentScreenHORegimeAndMode,
       [](std::string_view id) { return GetCurrentScreenHORegimeAndMode(id); });
  Fill(l.GetLocationHidden, [](std::string_view id) { return GetLocationHidden(id); });
  Fill(l.IsLocationPurchased, [](std::string_view id) { return IsLocationPurchased(id); });
  Fill(l.IsHouseHidden, [](std::string_view house) { return IsHouseHidden(house); });
}

}  // namespace qm::User
