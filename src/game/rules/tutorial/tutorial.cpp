// The tutorial's stage machine and the lookups of its stage settings.
#include "game/rules/tutorial/tutorial.h"

#include "core/data_text.h"
#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "engine/text_files.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_platform.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"

namespace qm::Tutorial {

namespace {

// Runs the tutorial as a cursor over numbered stages and an active flag, both kept in the user's
// profile, while the stage table supplies each stage's conditions and hooks. Actions enter through
// processAction, which hands them to the running stage, finishes it, or starts or resumes the
// stage at the cursor. Finishing moves the cursor and feeds a further action back in, so the next
// stage can start within the same call. The lookups below mostly read the entry at that same
// cursor and fill in the texts for the pointer in use.
constexpr const char* kStageSettingsPath =
    "assets/data/scripts/tutorial/tutorial_stage_settings.tbl";

State& Get() {
  return Run().Get<State>();
}

bool IsActive() {
  return User::isTutorialActive() == std::optional<bool>(true);
}

// Null when the cursor is unset or its number has no entry, as after the last stage; processAction
// then does nothing.
const StageEntry* EntryAtCursor() {
  std::optional<int64_t> cursor = User::GetCurrentTutorialStage();
  if (!cursor) return nullptr;
  const StageTable& table = Stages();
  auto found = table.numbered.find(*cursor);
  return found == table.numbered.end() ? nullptr : &found->second;
}

std::string StageText(const Value& stage) {
  if (stage.IsString()) return stage.AsString();
  if (stage.IsInteger()) return std::to_string(static_cast<int64_t>(stage.AsNumber()));
  return "(no stage)";
}

Value HintOf(const Value& hints, int number) {
  if (!hints.IsTable()) return Value();
  return hints.TablePtr()->Get(Value(number));
}

}  // namespace

// Integer and string keys are separate: the string "5" does not find stage 5.
const StageEntry* StageTable::Find(const Value& stage) const {
  if (stage.IsInteger()) {
    auto found = numbered.find(static_cast<int64_t>(stage.AsNumber()));
    return found == numbered.end() ? nullptr : &found->second;
  }
  if (stage.IsString()) {
    auto found = named.find(stage.AsString());
    return found == named.end() ? nullptr : &found->second;
  }
  return nullptr;
}

const TableRef& StageSettings() {
  State& state = Get();
  // Loaded on first use. A failed load throws before the assignment, so the next call tries again.
  if (!state.stage_settings) state.stage_settings = LoadStageSettings(kStageSettingsPath);
  return state.stage_settings;
}

TableRef LoadStageSettings(const std::string& path) {
  DataReadResult read =
      engine::ReadDataFile(engine::ResolveFilePathIn(engine::FolderKind::Game, path));
  if (!read) throw GameError("[tutorial] " + read.error);
  std::vector<std::string> faults = CheckStageSettings(*read.table);
  if (!faults.empty()) throw GameError("[tutorial] " + faults.front());
  return read.table;
}

// ---------------------------------------------------------------- the machine

void processAction(std::string_view action, engine::Screen* screen) {
  // An action raised with no screen is the showing screen's.
  if (!screen) screen = engine::CurrentScreen();
  if (User::isTutorialSkip() == std::optional<bool>(true)) return;
  const StageEntry* entry = EntryAtCursor();
  if (!entry) return;
  // A stage whose pack is missing is passed over, started or not; through FinishCurrentStage
  // several such stages in a row are skipped in one call.
  if (entry->download_pack_id && !DownloadTriggers::IsPackDownloaded(*entry->download_pack_id)) {
    FinishCurrentStage();
    return;
  }
  if (IsActive() && entry->processOtherAction) entry->processOtherAction(screen, action);
  // Read again because processOtherAction may have changed the flag.
  const bool active = IsActive();
  if (active && entry->finish_condition && entry->finish_condition(screen, action)) {
    FinishCurrentStage();
    return;
  }
  // A running stage can have its start hook run again by its continue action; a stage not yet
  // running needs its start condition instead.
  const bool resumes = active && action == entry->continue_by_action;
  const bool starts = !active && entry->start_condition && entry->start_condition(screen, action);
  if (!resumes && !starts) return;
  // Set before the hook, so an action raised inside it finds the stage active.
  User::setTutorialActive(true);
  if (entry->start) entry->start(screen);
}

void FinishCurrentStage() {
  // Cursor and flag must both change before the action is raised: it is then tested against the
  // next stage's start condition, not taken for an action of a running stage. The recursion stops
  // at a stage that does not start or finish on it.
  User::IncreaseCurrentTutorialStage();
  User::setTutorialActive(false);
  processAction(Action_StageFinished, nullptr);
}

const StageEntry* IsNeedToProcessStage() {
  if (User::isTutorialSkip() == std::optional<bool>(true)) return nullptr;
  return EntryAtCursor();
}

bool isStageActive(std::optional<int64_t> stage) {
  Assert(stage.has_value());
  // Only an explicit false passes; an unset skip flag gives false here.
  return User::isTutorialSkip() == std::optional<bool>(false) &&
         User::GetCurrentTutorialStage() == stage && IsActive();
}

bool isAnyStageActive() {
  return User::isAnyTutorialStageActive();
}

std::optional<int64_t> getActiveStage() {
  // This is the cursor, whether or not its stage has started; isStageActive checks that as well.
  return User::GetCurrentTutorialStage();
}

void setActiveStage(std::optional<int64_t> stage) {
  Assert(stage.has_value());
  // Moves the cursor only; the active flag stays as it was.
  User::SetCurrentTutorialStage(*stage);
}

// ---------------------------------------------------------------- lookups

Value getHintDialogSettings(int number) {
  const StageEntry* entry = EntryAtCursor();
  if (!entry) return Value();
  Value hint = HintOf(entry->hint_dialog_settings, number);
  SetTextsByCursor(hint);
  return hint;
}

Value getStageSettingsItem(std::string_view field) {
  Assert(!field.empty());
  const StageEntry* entry = EntryAtCursor();
  if (!entry) return Value();
  Value value;
  if (field == "search_items")
    value = entry->search_items;
  else if (field == "settings")
    value = entry->settings;
  else if (field == "scale_settings")
    value = entry->scale_settings;
  else if (field == "level_complete_award")
    value = entry->level_complete_award;
  else if (field == "hint_dialog_settings")
    value = entry->hint_dialog_settings;
  else if (field == "download_pack_id" && entry->download_pack_id)
    value = Value(*entry->download_pack_id);
  // Resolves top-level texts only, so the hints inside hint_dialog_settings get theirs through
  // getHintDialogSettings. A field name without a branch above gives nil.
  SetTextsByCursor(value);
  return value;
}

Value getHintDialogSettingsByName(const Value& stage, int number) {
  const StageEntry* entry = Stages().Find(stage);
  Assert(entry != nullptr, "[tutorial] no stage " + StageText(stage));
  // Texts stay unresolved here, unlike in getHintDialogSettings.
  return HintOf(entry->hint_dialog_settings, number);
}

Value getStageDataTable(const Value& stage) {
  return StageSettings()->Get(stage);
}

void SetTextsByCursor(const Value& record) {
  if (!record.IsTable()) return;
  Table& table = *record.TablePtr();
  auto resolve = [&table](const char* touch, const char* cursor, const char* into) {
    Value touch_text = table.Get(touch);
    // Without a touch text the record keeps the text it has. The touch and cursor texts are never
    // overwritten, so a repeated call can choose afresh.
    if (!touch_text.IsString()) return;
    Value cursor_text = table.Get(cursor);
    std::optional<std::string_view> cursor_view;
    if (cursor_text.IsString()) cursor_view = cursor_text.AsString();
    table.Set(into, Value(Utils::GetStringByCursor(touch_text.AsString(), cursor_view)));
  };
  resolve("text_touch", "text_cursor", "text");
  resolve("hint_text_touch", "hint_text_cursor", "hint_text");
}

Value HintForLayout(const Value& record) {
  return HintForLayout(record, LayoutFields::DeviceLayoutKey());
}

Value HintForLayout(const Value& record, std::string_view layout) {
  if (!record.IsTable()) return Value();
  // Copied first, so the overlay does not leak into the stage's own record.
  TableRef copy = DeepCopy(record.AsTable());
  // The layout's fields override the common ones: {x: 10, tablet fields {x: 20}} gives x 20 on a
  // tablet and 10 on a phone. Both layout entries are then removed from the copy.
  const Value own = copy->RawGet(Value(std::string(layout)));
  if (const Table* fields = own.TablePtr())
    for (const auto& [key, value] : fields->Entries()) copy->Set(key, value);
  for (std::string_view key : {TabletKey, SmartPhoneKey})
    copy->Set(Value(std::string(key)), Value());
  return Value(copy);
}

// ---------------------------------------------------------------- constants

std::vector<std::string> SearchItems(std::string_view scene) {
  if (scene == "FirstHoScene") return {"loc_porch_specs_4", "loc_porch_7393", "loc_porch_hare"};
  if (scene == "SecondHoScene")
    return {"loc_porch_candytrain", "loc_porch_candybee", "loc_porch_candysun"};
  return {};
}

QuestCondition ShowStampCondition() {
  return {"StoryLineQuest_FoundWallet", {"PorchLocation"}};
}

QuestCondition ShowCatCondition() {
  return {"SmallStoryQuest_FoundBlackCat",
          {"PlatformLocation", "PorchLocation", "MagicShopLocation"}};
}

bool StartsPastTheTutorial() {
  return Run().Get<State>().start_past_tutorial;
}

void StartPastTheTutorial(bool on) {
  Run().Get<State>().start_past_tutorial = on;
}

bool MapStagesHeld() {
  return Run().Get<State>().map_stages_held;
}

void HoldMapStages(bool on) {
  // processAction does not look at this flag; whatever starts a map stage has to ask
  // MapStagesHeld.
  Run().Get<State>().map_stages_held = on;
}

// More than a query: outside the three stages below, or with no cursor, it sets the give flag and
// so releases the award.
bool HoldsSceneAward() {
  if (User::DoGiveHoAward()) return false;
  const std::optional<int64_t> cursor = User::GetCurrentTutorialStage();
  if (cursor == Stage_HOComboPointsPanel || cursor == Stage_HOMasteringMedal ||
      cursor == Stage_HOLocationUpgrade)
    return true;
  // The run that held the award ended or was cut off another way: the map pours it again.
  User::SetGiveHoAward(true);
  return false;
}

}  // namespace qm::Tutorial
