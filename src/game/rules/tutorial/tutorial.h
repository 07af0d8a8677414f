// The tutorial's stage machine (`Tutorial`): one saved cursor names the current stage of the stage
// table; the game feeds actions, and the stage at the cursor starts, reacts, finishes or resumes
// on them. The machine keeps nothing of its own between runs: the cursor, the active flag and the
// skip answer live in the save. Its lookups give the presenters and scenes the settings of a
// stage (hints, zooms, the items a tutorial scene asks for).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::engine {
class Screen;
}

namespace qm::Tutorial {

using Test = std::function<bool(engine::Screen* screen, std::string_view action)>;
using Start = std::function<void(engine::Screen* screen)>;
using Reaction = std::function<void(engine::Screen* screen, std::string_view action)>;

// One stage of the table.
struct StageEntry {
  Test start_condition;         // whether the stage, inactive at the cursor, starts on the action
  Start start;                  // what it does when it starts or resumes
  Test finish_condition;        // whether the active stage finishes on the action
  Reaction processOtherAction;  // side reaction while active, before the finish test (optional)
  std::string continue_by_action;  // the action that resumes an active stage
  // Data the presenters and scenes read.
  Value hint_dialog_settings;  // list of hint settings records
  Value scale_settings;
  Value search_items;
  Value settings;
  Value level_complete_award;
  std::optional<std::string> download_pack_id;
};

// The stage table: numbered stages and the bonus hint stages keyed by bonus id.
struct StageTable {
  std::map<int64_t, StageEntry> numbered;
  std::map<std::string, StageEntry, std::less<>> named;
  const StageEntry* Find(const Value& stage) const;
};

struct State {
  // Built on first use from the stage settings data; a test may put a table of its own here.
  std::optional<StageTable> stages;
  // The stage settings data, keyed by stage id.
  TableRef stage_settings;
  // A new home starts past the tutorial, as the skip prompt's yes leaves it (the runner).
  bool start_past_tutorial = false;
  // The map feeds no arrival to the stages and pours a scene award at once, so that the tests of
  // other features meet no tutorial.
  bool map_stages_held = false;
  // Opens the new-mastering dialog in its four-medal mode on the screen (never none); filled at
  // start-up by the dialog. Empty, the stage opens nothing.
  Start open_four_medals_dialog;
};

// Whether a new home of this run starts past the tutorial, and setting it.
bool StartsPastTheTutorial();
void StartPastTheTutorial(bool on = true);
bool MapStagesHeld();
void HoldMapStages(bool on = true);
// Whether the town map holds a pending scene award back: only while the cursor stands in the
// scene-complete run whose combo-points hint cleared `do_give_ho_award`. A cleared flag found
// anywhere else is set again, so the award is poured.
bool HoldsSceneAward();

// The stage table of the current run (built from the stage settings data on first use).
const StageTable& Stages();
// The stage settings data (read once a run); a data error names file and line.
const TableRef& StageSettings();
// Reads and checks the stage settings data at `path` (relative to the game folder); throws a
// GameError naming file, line and what is wrong.
TableRef LoadStageSettings(const std::string& path);
// The check of a stage settings table: every fault as "file:line: what", in data order.
std::vector<std::string> CheckStageSettings(const Table& settings);
// The stages of the table that read a row of the settings data and find none.
std::vector<std::string> MissingStageRows(const StageTable& table, const Table& settings);

// ---- the machine
// Feeds the action to the stage at the cursor; the screen defaults to the engine's current one.
void processAction(std::string_view action, engine::Screen* screen = nullptr);
// Cursor + 1, the active flag cleared, then Action_StageFinished with no screen.
void FinishCurrentStage();
// True with the cursor's entry while the tutorial is not skipped and the cursor names a stage.
const StageEntry* IsNeedToProcessStage();
bool isStageActive(std::optional<int64_t> stage);
bool isAnyStageActive();
std::optional<int64_t> getActiveStage();
void setActiveStage(std::optional<int64_t> stage);

// ---- lookups
// Hint `number` of the stage at the cursor, with its texts resolved; nil when there is none.
Value getHintDialogSettings(int number = 1);
// A field of the cursor's stage entry ("search_items", "settings", "scale_settings",
// "level_complete_award", "hint_dialog_settings"), texts resolved in a record; nil for none.
Value getStageSettingsItem(std::string_view field);
// Hint `number` of the named stage (a number or a bonus id); texts not resolved. The stage must
// exist.
Value getHintDialogSettingsByName(const Value& stage, int number = 1);
// The stage's row of the stage settings data; nil when it has none.
Value getStageDataTable(const Value& stage);
// Writes `text` and `hint_text` from their touch and cursor variants, in place.
void SetTextsByCursor(const Value& record);
// A copy of a hint settings record for the layout in use, so that the stage data keeps its
// values: the record's positions are the tablet layout's, and its table under the layout's key
// ("480x320" on phones) gives the fields that differ there. Nil for a record that is none.
Value HintForLayout(const Value& record);
// The same for a named layout (`TabletKey` or `SmartPhoneKey`).
Value HintForLayout(const Value& record, std::string_view layout);

// ---- constants
inline constexpr int FadeAlpha = 130;
// The items of the two guided scenes ("FirstHoScene", "SecondHoScene").
std::vector<std::string> SearchItems(std::string_view scene);
struct QuestCondition {
  std::string quest;
  std::vector<std::string> locations;
};
QuestCondition ShowStampCondition();
QuestCondition ShowCatCondition();
// The action that finishes the seasonal event's scene tutorial; empty for an event without one.
std::string_view EventLocationFinishAction(SelectorSkins event);

}  // namespace qm::Tutorial
