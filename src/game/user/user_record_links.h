// What the location, scene-mode, quest and tutorial records of the profile ask of modules beside
// them that keep their own rules: the content-download state of a location, the mini-game unlock
// record, the quest engine's permission test and marketing quest list, the bonus use statistic and
// the skin particle lists. Each member is filled by the module it names once that module is built;
// until then the defaults below stand (see each member).
//
// InstallRecordLinks also hands the profile's own answers to the modules that ask for them through
// their links: the profile's start-up steps and the balance's player state (GameValueLinks) and the
// content-download step's lock test.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::User {

struct RecordLinks {
  // DownloadTriggers::IsContentMissing. Default: downloadable content is available on this build,
  // the content-pack table lists a pack under the id and the download manager has not completed it.
  std::function<bool(std::string_view id)> IsContentMissing;
  // The download manager holds a download of the id that was requested. Default: any state but
  // none.
  std::function<bool(std::string_view id)> IsDownloadRequested;
  // getPuzzleStatus: the mini-game's saved record says it was unlocked. Default: `unlocked` of the
  // mini-game's entry in the save's `puzzle` section.
  std::function<bool(std::string_view puzzle_id)> IsPuzzleUnlocked;
  // QuestManager::IsQuestAllowed. Default: every quest is allowed.
  std::function<bool(std::string_view quest_id)> IsQuestAllowed;
  // QuestManager's `MarketingQuests`, in order. Default: none.
  std::vector<std::string> MarketingQuests;
  // GetNumberOfBonusUsedById: uses of a hint bonus over the player's life. Default: 0.
  std::function<double(std::string_view bonus_id)> GetNumberOfBonusUsedById;
  // addCommonScreensParticles: the common screen particle files and the current skin's. Default:
  // none.
  std::function<std::vector<std::string>()> addCommonScreensParticles;
};

struct RecordLinksState {
  RecordLinks links;
  bool ready = false;
};

// The links of the current run, their defaults filled in on first use.
RecordLinks& GetRecordLinks();

// Fills every empty member of GameValueLinks that these records answer (the house and location
// steps of the start-up, the tutorial's active flag, the forbidden quests, and the balance's
// mastery, scene mode, hidden and purchase questions) and the download-lock test of the content
// download step. Members already filled stay.
void InstallRecordLinks();

}  // namespace qm::User
