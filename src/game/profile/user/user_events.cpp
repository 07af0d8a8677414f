// Seasonal event records: start condition, running event, tasks, flags, Halloween and Winter 2014
// records, the download fallback and the skin's particle files.
#include "game/profile/user/user_events.h"

#include <cmath>
#include <string_view>

#include "core/error.h"
#include "engine/clock.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_events.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_feature_links.h"
#include "game/profile/user/user_seams.h"
#include "game/profile/user/user_season_skin.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Where an event keeps its records: its section in `skins`, its event-is-coming flag (in the
// section or in the save root) and its loading-screen flag (a top-level key).
struct EventPlaces {
  // Lookup key of the row. Places returns the first match, so an event belongs in the table once.
  SelectorSkins event;
  const char* section;
  // Decides where coming_key lives: true puts it directly on the save root, false inside the
  // section. Among the rows below only WINTER_2014 sets it.
  bool coming_in_root;
  const char* coming_key;
  // Used on the save root whatever coming_in_root says, so it has to be unique there, not just
  // within a section.
  const char* loading_key;
};

// These strings are the keys under which existing saves hold their records. Changing the spelling
// of one makes the flags already stored under it unreadable.
constexpr EventPlaces kEvents[] = {
    {SelectorSkins::WINTER_2014, "winter", true, "winter_coming_dlg_shown",
     "winter_loading_screen_shown"},
    {SelectorSkins::HALLOWEEN_2014, "halloween", false, "halloween_dialog_shown",
     "halloween_loading_screen_shown"},
    {SelectorSkins::SPRING, "spring", false, "spring_coming_dialog_shown",
     "spring_loading_screen_shown"},
    {SelectorSkins::CIRCUS, "circus", false, "circus_coming_dialog_shown",
     "circus_loading_screen_shown"},
    {SelectorSkins::SUMMER, "summer", false, "summer_coming_dialog_shown",
     "summer_loading_screen_shown"},
    {SelectorSkins::HARVEST, "harvest", false, "harvest_coming_dialog_shown",
     "harvest_loading_screen_shown"},
    {SelectorSkins::HALLOWEEN, "halloween_2015", false, "halloween_2015_coming_dialog_shown",
     "halloween_2015_loadings_screen_shown"},
    {SelectorSkins::WINTER, "winter_2015", false, "winter_coming_dialog_shown",
     "winter_2015_loading_screen_shown"},
    {SelectorSkins::FESTIVAL, "festival", false, "festival_coming_dialog_shown",
     "festival_loading_screen_shown"},
};

constexpr const char* kComingPathMissing = "\n\nEvent coming dialog save path not found.";
// Spring is only in the key's name: the field is written to the section of whichever event is
// passed, so each event with a section has its own copy.
constexpr const char* kExchangeKey = "need_to_show_spring_exchange_dialog";

// The pointer leads into the constant table and stays valid. nullptr marks an event without a
// section, which the callers have to handle before using the row.
const EventPlaces* Places(SelectorSkins event) {
  for (const EventPlaces& places : kEvents)
    if (places.event == event) return &places;
  return nullptr;
}

// Reads come through here as well, so even a question about an event leaves a `skins` table in a
// save that had none.
TableRef Skins(const TableRef& save) {
  return UserRecords::Ensure(save, "skins", "");
}

// The event's section: made when missing with `create`, else nullptr when missing; nullptr for
// an event without one.
TableRef SectionIn(const TableRef& save, SelectorSkins event, bool create) {
  const EventPlaces* places = Places(event);
  if (!places) return nullptr;
  TableRef skins = Skins(save);
  return create ? UserRecords::Ensure(skins, places->section, "skins")
                : UserRecords::Child(skins, places->section, "skins");
}

TableRef Section(SelectorSkins event, bool create) {
  return SectionIn(UserSaves::Data(), event, create);
}

// A missing section and a missing field both give nil, so the caller picks the default: Truthy
// turns nil into false, while !IsFalse turns it into true.
Value SectionField(SelectorSkins event, const char* field) {
  TableRef section = Section(event, false);
  return section ? section->Get(field) : Value();
}

// With `create` set, Section is null only for an event without a table row, and such a write is
// dropped silently.
void SetSectionField(SelectorSkins event, const char* field, Value value) {
  if (TableRef section = Section(event, true)) section->Set(field, std::move(value));
}

// Reaches a section by name without consulting kEvents. SetNamedField uses the result unchecked,
// relying on Ensure to deliver a table.
TableRef NamedSection(const char* name, bool create) {
  TableRef skins = Skins(UserSaves::Data());
  return create ? UserRecords::Ensure(skins, name, "skins")
                : UserRecords::Child(skins, name, "skins");
}

Value NamedField(const char* section, const char* field) {
  TableRef record = NamedSection(section, false);
  return record ? record->Get(field) : Value();
}

void SetNamedField(const char* section, const char* field, Value value) {
  NamedSection(section, true)->Set(field, std::move(value));
}

// `create` applies to the section and the list alike, so a pure read adds neither of them to the
// save.
TableRef Tasks(SelectorSkins event, bool create) {
  TableRef section = Section(event, create);
  if (!section) return nullptr;
  return create ? UserRecords::Ensure(section, "event_tasks", "skins")
                : UserRecords::Child(section, "event_tasks", "skins");
}

// The support mode's forced event: the entry of its map whose value is true.
std::optional<Value> ForcedEvent() {
  // The result is the entry's key, not its value. Should several entries be true, the first in the
  // map's order wins.
  const TableRef forced = Support::EventEnabled();
  for (const auto& [event, on] : forced->Entries())
    if (IsTrue(on)) return event;
  return std::nullopt;
}

bool WithinEventDates(SelectorSkins event) {
  // Dropping the fraction keeps the whole last second inside the event: with an end of 1000, a
  // clock of 1000.7 counts as 1000 and passes, while 1001 does not.
  const double now = std::floor(Utils::GetCorrectOsTime());
  const double start = Utils::LocalDateToTime(Value(Balance::GetEventStartDate(event)));
  const double end = Utils::LocalDateToTime(Value(Balance::GetEventEndDate(event)));
  return start <= now && now <= end;
}

bool AmuletInView(const std::optional<std::string>& amulet) {
  return amulet && !amulet->empty() && IsAmuletInPanel(*amulet);
}

// The same section that HALLOWEEN_2014 has in kEvents; its special records therefore sit beside
// the tasks and flags of that event. kWinter matches WINTER_2014 in the same way.
constexpr const char* kHalloween = "halloween";
constexpr const char* kWinter = "winter";

}  // namespace

std::optional<SelectorSkins> GetCurrentEventId() {
  const SelectorSkins skin = GetCurrentSelectorSkin();
  for (SelectorSkins event : Balance::GetEventsList())
    if (event == skin) return event;
  return std::nullopt;
}

bool IsEventAmuletActive(SelectorSkins event_id) {
  if (Balance::GetEventSkinSettings(event_id).IsNil()) return false;
  return AmuletInView(Balance::GetEventAmuletId(event_id));
}

bool CheckEventStartCondition(SelectorSkins event_id) {
  // Tested first, so that neither settings, level, finished tasks nor dates can hold back a forced
  // event. The map's keys are enum numbers, hence the comparison through EnumNumber.
  if (std::optional<Value> forced = ForcedEvent()) return *forced == Value(EnumNumber(event_id));
  if (Balance::GetEventSkinSettings(event_id).IsNil()) return false;
  if (!Balance::IsEventEnabled(event_id)) return false;
  const std::optional<double> start_level = Balance::GetEventStartLevel(event_id);
  // A save without a level counts as level 1, and a balance without a start level sets no limit.
  // With a start level of 5, level 4 is refused and level 5 goes on to the next test.
  if (start_level && static_cast<double>(GetUserLevel().value_or(1)) < *start_level) return false;
  if (IsAllEventTasksCompleted(event_id)) return false;
  return WithinEventDates(event_id);
}

void InitializeEventTasks(SelectorSkins event_id, int64_t number_of_tasks) {
  TableRef tasks = Tasks(event_id, true);
  if (!tasks) return;
  // Occupied positions are kept, so repeating the call loses no progress. With 3 records present,
  // a call for 5 adds only positions 4 and 5, and a call for 2 removes nothing.
  for (int64_t index = 1; index <= number_of_tasks; ++index)
    if (tasks->Get(Value(index)).IsNil()) tasks->Set(Value(index), Table::New());
}

void SetEventTaskRewardGiven(SelectorSkins event_id, int64_t index) {
  Assert(index >= 1, "assertion failed!");
  TableRef tasks = Tasks(event_id, true);
  if (!tasks) return;
  // Creates the record when it is missing, so a reward can be marked without InitializeEventTasks
  // having run.
  UserRecords::Ensure(tasks, Value(index), "event_tasks")->Set("reward_given", true);
}

bool IsEventTaskRewardGiven(SelectorSkins event_id, int64_t index) {
  Assert(index >= 1, "assertion failed!");
  TableRef tasks = Tasks(event_id, false);
  TableRef task = tasks ? UserRecords::Child(tasks, Value(index), "event_tasks") : nullptr;
  // Only an exact true counts here, the same test as in IsAllEventTasksCompleted, so the two agree
  // on a record.
  return task && IsTrue(task->Get("reward_given"));
}

bool IsAllEventTasksCompleted(SelectorSkins event_id) {
  TableRef tasks = Tasks(event_id, false);
  if (!tasks) return false;
  for (const Value& task : tasks->ListPart()) {
    Table* record = task.TablePtr();
    // One entry that is not a table, or whose reward is still open, settles the answer for the
    // whole list.
    if (!record || !IsTrue(record->Get("reward_given"))) return false;
  }
  return true;
}

bool ExchangeDialogEnabled(SelectorSkins event_id) {
  // Nil is not false, so the dialog stays enabled until EnableExchangeDialog stores false. For an
  // event without a section that write is dropped and the answer remains true.
  return !IsFalse(SectionField(event_id, kExchangeKey));
}

void EnableExchangeDialog(SelectorSkins event_id, bool flag) {
  SetSectionField(event_id, kExchangeKey, flag);
}

void SetEventAmuletGiven(SelectorSkins event_id) {
  SetSectionField(event_id, "amulet_given", true);
}
bool IsEventAmuletGiven(SelectorSkins event_id) {
  return Truthy(SectionField(event_id, "amulet_given"));
}
void SetEventInitialDropItemGiven(SelectorSkins event_id) {
  SetSectionField(event_id, "initial_drop_items_given", true);
}
bool IsEventInitialDropItemGiven(SelectorSkins event_id) {
  return Truthy(SectionField(event_id, "initial_drop_items_given"));
}

bool IsEventComingDialogShown(SelectorSkins event_id) {
  const EventPlaces* places = Places(event_id);
  // Must precede the use of `places`. The loading-screen functions below tolerate an event without
  // a row instead.
  Assert(places != nullptr, kComingPathMissing);
  if (places->coming_in_root) return Truthy(UserSaves::Data()->Get(places->coming_key));
  return Truthy(SectionField(event_id, places->coming_key));
}

void SetEventComingDialogShown(SelectorSkins event_id, bool flag) {
  SetEventComingDialogShownIn(UserSaves::Data(), event_id, flag);
}

void SetEventComingDialogShownIn(const TableRef& save, SelectorSkins event_id, bool flag) {
  Assert(save != nullptr);
  const EventPlaces* places = Places(event_id);
  Assert(places != nullptr, kComingPathMissing);
  if (places->coming_in_root) {
    save->Set(places->coming_key, flag);
  } else {
    // No null check is needed: the row was asserted above, so SectionIn finds it and creates the
    // section. It takes `save` rather than the live profile, which keeps the write in the tree the
    // caller passed.
    SectionIn(save, event_id, true)->Set(places->coming_key, flag);
  }
}

void OnDownloadMissingResetEvent() {
  const SelectorSkins skin = GetCurrentSelectorSkin();
  if (IsPackDownloaded(GetEventDownloadPackId(skin))) return;
  // The guard keeps skins without a table row away from the assertion in the setter. `skin` was
  // read before the switch to AUTUMN, so the flag cleared belongs to the event being left.
  if (Places(skin)) SetEventComingDialogShown(skin, false);
  SetCurrentSelectorSkin(SelectorSkins::AUTUMN);
}

bool IsEventLoadingScreenShown(SelectorSkins event_id) {
  const EventPlaces* places = Places(event_id);
  return places && Truthy(UserSaves::Data()->Get(places->loading_key));
}

void SetEventLoadingScreenShown(SelectorSkins event_id, bool flag) {
  if (const EventPlaces* places = Places(event_id))
    UserSaves::Data()->Set(places->loading_key, flag);
}

double GetCurrentHalloweenAmuletDropParam() {
  return NamedField(kHalloween, "amulet_drop_param").Number().value_or(0);
}
void SetCurrentHalloweenAmuletDropParam(double value) {
  SetNamedField(kHalloween, "amulet_drop_param", value);
}
bool IsHalloweenSweetsAmuletGiven() {
  return Truthy(NamedField(kHalloween, "sweets_amulet_given"));
}
void SetHalloweenSweetsAmuletGiven() {
  SetNamedField(kHalloween, "sweets_amulet_given", true);
}
bool IsHalloweenAmuletInitialDropDone() {
  return Truthy(NamedField(kHalloween, "sweets_amulet_initial_drop_done"));
}
void SetHalloweenAmuletInitialDropDone() {
  SetNamedField(kHalloween, "sweets_amulet_initial_drop_done", true);
}

void HalloweenEventIncreaseLocationCompleteParam(double value) {
  if (!IsEventAmuletActive(SelectorSkins::HALLOWEEN_2014)) return;
  // The second amulet stops the progress only while the balance check is on; with the check off,
  // progress keeps growing even when that amulet is in view.
  if (Balance::DoHalloweenAmuletDropParamCheck() &&
      AmuletInView(Balance::GetHalloweenSecondAmuletId()))
    return;
  SetCurrentHalloweenAmuletDropParam(GetCurrentHalloweenAmuletDropParam() + value);
}

bool HalloweenEventDoGiveAmulet() {
  const std::optional<double> threshold = Balance::GetHalloweenAmuletDropParam();
  // Without a threshold in the balance nothing is ever given. With a threshold of 10, progress 12
  // gives true and restarts from 0; the surplus of 2 is not carried over.
  if (!threshold || GetCurrentHalloweenAmuletDropParam() < *threshold) return false;
  SetCurrentHalloweenAmuletDropParam(0);
  return true;
}

void SetWinterSecondAmuletCompleted() {
  SetNamedField(kWinter, "amulet_2_completed", true);
}
bool IsNeedToShowWinterExchangeDialog() {
  return !IsFalse(NamedField(kWinter, "need_to_show_winter_exchange_dialog"));
}
void SetNeedToShowWinterExchangeDialog(bool flag) {
  SetNamedField(kWinter, "need_to_show_winter_exchange_dialog", flag);
}
double GetWinterStartTime() {
  std::optional<double> start = NamedField(kWinter, "winter_start_time").Number();
  // Until SetWinterStartTime stores a value, each call answers the current time, so the result
  // moves with the clock. This is the device clock, not the corrected one used for the event
  // dates.
  return start ? *start : std::floor(engine::DeviceTime());
}
void SetWinterStartTime(double seconds) {
  SetNamedField(kWinter, "winter_start_time", seconds);
}

std::vector<std::string> addSkinParticles() {
  FeatureLinks& links = GetFeatureLinks();
  // Only an absent list falls back to AUTUMN; a list that is present but empty is returned as it
  // is.
  if (auto files = links.SkinParticles(GetCurrentSelectorSkin())) return *files;
  return links.SkinParticles(SelectorSkins::AUTUMN).value_or(std::vector<std::string>());
}

std::vector<std::string> addCommonScreensParticles() {
  std::vector<std::string> files = GetFeatureLinks().CommonScreensParticle();
  // The strings are moved out of the temporary vector that addSkinParticles returned, which lives
  // until the loop ends.
  for (std::string& file : addSkinParticles()) files.push_back(std::move(file));
  return files;
}

}  // namespace qm::User
