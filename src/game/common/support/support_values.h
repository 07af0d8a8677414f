// The support mode's state for one run (`Support`): the switches the rest of the game reads, the
// fixed lists of the mode (versions under test, forced scene modes), the
// checkpoint slots and the walk state of the quest tools. Nothing of it is saved: every start
// begins from the defaults below, and nothing of it shows unless the player is a super user.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::Support {

// The game versions of the support mode's version switch, in order ("1.10" follows "1.9").
inline constexpr std::array<std::string_view, 12> GameVersionsList = {
    "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "3.0"};
// `CurrentGameVersionIndex` at start: "1.7".
inline constexpr int kDefaultGameVersionIndex = 8;

// `FileName`: the checkpoint slot file, in the player's save folder.
inline constexpr const char* FileName = "data/support.tbl";
// The slots of the checkpoint grid, 5 rows of 6.
inline constexpr std::size_t kCheckPointSlotCount = 30;
// `GlobalCheckPointsFolder`: the prepared saves, relative to the game folder.
inline constexpr const char* GlobalCheckPointsFolder = "ipad/assets/support/checkpoints/";
inline constexpr const char* kDefaultGlobalCheckPointFile = "user.ver.1.0_all.tbl";
inline constexpr const char* kDefaultQuickLocationCompleteId = "PlatformLocation";

// `QuestView`: the walk modes of the quest tools.
namespace QuestView {
inline constexpr std::string_view ALL = "all";
inline constexpr std::string_view VERSION = "version";
inline constexpr std::string_view SUPPORT_TYPE = "support_type";
}  // namespace QuestView

// A list regime (`HORegime`) with its modes (`HOMode` numbers).
struct HORegimeAndMode {
  int regime = 0;
  std::vector<int> modes;
  bool operator==(const HORegimeAndMode&) const = default;
};

// `HOModes`, the forced scene modes: the entry the next scene under `override` takes, the entry
// forced now (0: none) and the search time under `override`. The six entries themselves are
// fixed (`HOModeEntry`).
struct HOModesState {
  int current_ho_mode_index = 0;
  int ho_mode_index = 1;
  bool override = false;
  double ho_default_search_time_day = 1500;
  // A look forced now that is no entry of the list (the runner asks for any regime and modes, and
  // a visit resumed from its record takes the look it was forced into again): in force while
  // `current_ho_mode_index` is 0, and ended with it when a scene fades out.
  std::optional<HORegimeAndMode> unlisted_look;
};
// The scene mode editor's text of each entry, from 1.
inline constexpr std::array<std::string_view, 6> kHOModeTexts = {
    "Text Mode", "Image Mode", "Text Night", "Text Ice", "Text Mirror", "Text Diff"};
// The regime and modes of the entry (1 to 6): text; image; text by night, frozen, in the mirror
// and with differences. Nothing for a position that names no entry.
std::optional<HORegimeAndMode> HOModeEntry(int index);

struct State {
  bool loading_check_point = false;       // `LoadingCheckPoint`: no regular save while set
  bool all_houses_enabled = false;        // `AllHousesEnabled`
  TableRef viewed_quests = Table::New();  // `ViewedQuests`: quest id to 1
  std::string quest_version = "1.0";      // `QuestVersion`
  std::string quest_view_mode = std::string(QuestView::ALL);  // `QuestViewMode`
  std::vector<std::string> view_quests_by_version;            // `ViewQuestsByVersion`
  std::vector<std::string> view_quests_by_support_type;       // `ViewQuestsBySupportType`
  bool quick_location_complete = false;                       // `QuickLocationComplete`
  std::string quick_location_complete_id = kDefaultQuickLocationCompleteId;
  bool daily_reward_buy_allowed = false;  // `DailyRewardBuyAllowed`
  std::optional<int> current_game_version_index = kDefaultGameVersionIndex;
  bool collection_version_override = false;  // `CollectionVersionOverride`
  bool collection_loc_debug = false;         // `CollectionLocDebug`
  bool allow_collection_debug_mode = false;  // `AllowCollectionDebugMode`
  TableRef data = Table::New();              // `Data`: the checkpoint slots
  std::string global_check_point_file = kDefaultGlobalCheckPointFile;
  std::string local_check_point_file;        // the slot save the next replacement loads
  TableRef loading_location = Table::New();  // `LoadingLocation`
  bool cursor = false;                       // `Cursor`: the pointer wording of texts
  bool create_all_totems = false;            // `create_all_totems`
  TableRef event_enabled = Table::New();     // `EventEnabled`: event id to true
  HOModesState ho_modes;                     // `HOModes`
};

State& Get();

// `LoadingCheckPoint`: set while a checkpoint's save is being applied; the store makes no regular
// save meanwhile. Cleared once that save is loaded.
bool LoadingCheckPoint();
void SetLoadingCheckPoint(bool loading);

// `AllHousesEnabled`: every house counts as released for the lock decision; false at start.
bool AllHousesEnabled();
void SetAllHousesEnabled(bool enabled);

// `QuickLocationComplete` and the location it completes, `QuickLocationCompleteId`.
bool QuickLocationComplete();
void SetQuickLocationComplete(bool on);
const std::string& QuickLocationCompleteId();
void SetQuickLocationCompleteId(std::string location_id);

// `DailyRewardBuyAllowed`: the daily award's fail mode is allowed whatever the balance says.
bool DailyRewardBuyAllowed();
void SetDailyRewardBuyAllowed(bool allowed);

// `CurrentGameVersionIndex`: a position in `GameVersionsList` from 1, or none.
std::optional<int> CurrentGameVersionIndex();
void SetCurrentGameVersionIndex(std::optional<int> index);
// One step of the version buttons: from the last entry back to the first (none starts at 1).
void AdvanceGameVersionIndex();

// `CollectionVersionOverride`, `CollectionLocDebug` and `AllowCollectionDebugMode`.
bool CollectionVersionOverride();
void SetCollectionVersionOverride(bool on);
bool CollectionLocDebug();
void SetCollectionLocDebug(bool on);
bool AllowCollectionDebugMode();
void SetAllowCollectionDebugMode(bool on);

// `Data`, the checkpoint slots (with `loaded` once read from the slot file).
const TableRef& Data();
void SetData(TableRef data);

// `GlobalCheckPointFile`: the prepared save the checkpoint list chose.
const std::string& GlobalCheckPointFile();
void SetGlobalCheckPointFile(std::string file_name);

// The slot save, relative to the player's save folder, that the next checkpoint replacement loads
// instead of the prepared save; empty when a prepared save is meant.
const std::string& LocalCheckPointFile();
void SetLocalCheckPointFile(std::string file_name);

// `LoadingLocation`, the scene mode editor's download-lock switch.
const TableRef& LoadingLocation();

// `Cursor`, false at start.
bool Cursor();
void SetCursor(bool on);

// `EventEnabled`: event id to true for the event the support mode forces; empty at start. The
// map modes tool replaces it with a map of the chosen event alone.
TableRef EventEnabled();
void SetEventEnabled(TableRef events);

// `create_all_totems`, off at start; the support menu's create-totems button turns it on.
bool CreateAllTotems();
void SetCreateAllTotems(bool on);

// The quest tools' walk: `ViewedQuests`, `QuestVersion`, `QuestViewMode`, `ViewQuestsByVersion`
// and `ViewQuestsBySupportType`.
const TableRef& ViewedQuests();
const std::string& QuestVersion();
void SetQuestVersion(std::string version);
const std::string& QuestViewMode();
void SetQuestViewMode(std::string_view mode);
std::vector<std::string>& ViewQuestsByVersion();
std::vector<std::string>& ViewQuestsBySupportType();

// `HOModes`, the support mode's scene-mode settings.
HOModesState& HOModes();

}  // namespace qm::Support
