// Amulet records: the panel's records, the version and event filter, the panel's page and state
// and the marketing flags and dates.
#include "game/profile/user/user_amulets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/common_items.h"
#include "game/data/utils/utils_version.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_feature_links.h"
#include "game/profile/user/user_season_skin.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

constexpr const char* kNilInitialize = "\n\nNil value passed while trying to initialize amulet.";

TableRef Amulets() {
  return UserRecords::Ensure(UserSaves::Data(), "amulets", "");
}

TableRef InPanel() {
  return UserRecords::Ensure(Amulets(), "in_panel", "amulets");
}

TableRef AmuletMap(const char* key) {
  return UserRecords::Ensure(Amulets(), key, "amulets");
}

// Unfiltered lookup that also finds an amulet Shown hides. The setters build on it through
// NeedRecord, while the view getters add the filter, so a value written to a hidden amulet is
// stored but not given back by those getters until the amulet is shown again.
TableRef FindRecord(std::string_view amulet_id) {
  return UserRecords::Child(InPanel(), Value(amulet_id), "amulets.in_panel");
}

TableRef NeedRecord(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  TableRef record = FindRecord(amulet_id);
  if (!record)
    throw GameError("[user] the amulet '" + std::string(amulet_id) + "' is not on the panel");
  return record;
}

std::string RecordPath(std::string_view amulet_id) {
  return "amulets.in_panel." + std::string(amulet_id);
}

// The filter of the view for one stored amulet.
bool Shown(const std::string& amulet_id) {
  if (amulet_id.empty() || !CommonItems::CheckItemValid(amulet_id)) return false;
  if (!Utils::IsProperVersion(CommonItems::GetItemUpdateVersion(amulet_id))) return false;
  const std::optional<SelectorSkins> event = Balance::GetAmuletEvent(amulet_id);
  // An amulet without an event passes here, and so does the one its event names as download
  // amulet, whether or not that event is running. The others need both tests below: the current
  // skin must be the event's, and the event's start condition must hold.
  if (!event || Balance::GetEventDownloadAmuletId(*event) == amulet_id) return true;
  return getSeasonSkin() == *event && CheckEventStartCondition(*event);
}

// A balance date record as local calendar seconds; nothing when it is not a record.
std::optional<double> DateSeconds(const Balance::Ref& date) {
  if (!date.IsTable()) return std::nullopt;
  return Utils::LocalDateToTime(date.Raw());
}

// An empty result can mean that there is no record, that the amulet is hidden or that the field
// gave no number; the caller cannot tell these apart.
std::optional<double> ViewNumber(std::string_view amulet_id, const char* field) {
  Assert(!amulet_id.empty());
  TableRef record = GetAmuletData(amulet_id);
  return record ? UserRecords::Number(*record, field, RecordPath(amulet_id)) : std::nullopt;
}

void SetField(std::string_view amulet_id, const char* field, double value) {
  NeedRecord(amulet_id)->Set(field, value);
}

}  // namespace

void AmuletInitialize(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), kNilInitialize);
  TableRef record = FindRecord(amulet_id);
  if (!record) {
    record = Table::New();
    // The new table goes into the panel before it is filled. The panel then refers to this same
    // table, so the writes below reach the save.
    InPanel()->Set(Value(amulet_id), record);
  } else {
    engine::WriteLog("Amulet '" + std::string(amulet_id) + "' has been already initialized");
  }
  record->Set("real_time_timer", Table::New());
  record->Set("state", EnumNumber(AmuletState::Undefine));
  std::optional<double> action_time = Balance::GetAmuletActionTime(amulet_id);
  // Nil is stored when the balance has no action time, so that re-initialising does not leave the
  // remaining time of an earlier use behind.
  record->Set("action_time", action_time ? Value(*action_time) : Value());
  record->Set("index", -1);
  AmuletMap("user_level")->Set(Value(amulet_id), GetUserLevel().value_or(1));
}

TableRef GetAmuletInPanelData() {
  return InPanel();
}

TableRef GetAmuletInPanelBasedOnGameVersion() {
  TableRef view = Table::New();
  // Letting through just string keys with table records allows the loops over this view to call
  // AsString and TablePtr without checking again.
  for (const auto& [key, record] : InPanel()->KeyedEntries())
    if (key.IsString() && record.IsTable() && Shown(key.AsString())) view->Set(key, record);
  return view;
}

TableRef GetAmuletData(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  TableRef record = FindRecord(amulet_id);
  if (!record || !Shown(std::string(amulet_id))) return nullptr;
  return record;
}

bool IsAmuletInPanel(std::string_view amulet_id) {
  return GetAmuletData(amulet_id) != nullptr;
}

void SetAmuletInPanelIndex(std::string_view amulet_id, double index) {
  SetField(amulet_id, "index", index);
}

// Slot 3 becomes 2, and a missing slot counts as 0. Just this one amulet moves, so closing a gap
// takes a call for each amulet behind it.
void AmuletPanelRemoveAmuletIndexInPanel(std::string_view amulet_id) {
  TableRef record = NeedRecord(amulet_id);
  const double index = UserRecords::Number(*record, "index", RecordPath(amulet_id)).value_or(0);
  record->Set("index", index - 1);
}

void SetAmuletInPanelState(std::string_view amulet_id, double state) {
  SetField(amulet_id, "state", state);
}
void SetAmuletItemActionTime(std::string_view amulet_id, double seconds) {
  SetField(amulet_id, "action_time", seconds);
}
void SetAmuletItemStartTime(std::string_view amulet_id, double seconds) {
  SetField(amulet_id, "start_time", seconds);
}
void SetAmuletElapsedTime(std::string_view amulet_id, double seconds) {
  SetField(amulet_id, "elapsed_time", seconds);
}

std::optional<double> GetAmuletItemActionTime(std::string_view amulet_id) {
  return ViewNumber(amulet_id, "action_time");
}
std::optional<double> GetAmuletItemStartTime(std::string_view amulet_id) {
  return ViewNumber(amulet_id, "start_time");
}
double GetAmuletElapsedTime(std::string_view amulet_id) {
  return ViewNumber(amulet_id, "elapsed_time").value_or(0);
}

// Gives the live table, so what the caller writes into it lands in the save. AmuletInitialize puts
// a new table in its place; a reference taken before that no longer belongs to the record.
TableRef GetAmuletRealTimeTimer(std::string_view amulet_id) {
  return UserRecords::Ensure(NeedRecord(amulet_id), "real_time_timer", RecordPath(amulet_id));
}

void AmuletItemSerialize(std::string_view amulet_id, double index, double state,
                         double action_time) {
  TableRef record = NeedRecord(amulet_id);
  record->Set("index", index);
  record->Set("state", state);
  record->Set("action_time", action_time);
}

// Just the panel record goes. The amulet's entries in `user_level`, `marketing_complete` and
// `marketing_done` stay, and its marketing flags still apply if it is initialised again.
void RemoveAmuletUseData(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  InPanel()->Set(Value(amulet_id), Value());
}

// The order of the view decides, not the order of `kinds`: asked for {b, a} with an amulet of kind
// a stored before one of kind b, it returns the one of kind a. An empty list matches nothing.
std::optional<std::string> GetAmuletFromPanelByType(const std::vector<std::string>& kinds) {
  for (const auto& [key, record] : GetAmuletInPanelBasedOnGameVersion()->KeyedEntries()) {
    const Value state = record.TablePtr()->Get("state");
    if (state == Value(EnumNumber(AmuletState::Delete))) continue;
    for (const std::string& kind : CommonItems::GetAmuletTypeTable(key.AsString()))
      if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return key.AsString();
  }
  return std::nullopt;
}

void AmuletPanelSetPage(double x, double y) {
  TableRef page = GetAmuletPanelPage();
  page->Set("x", x);
  page->Set("y", y);
}

// Moves y and leaves x alone: y 1 with a step of 2 gives 3, a missing y counts as 0, and a
// negative step goes back.
void AmuletPanelUpdatePageCounter(double page) {
  TableRef record = GetAmuletPanelPage();
  record->Set("y", UserRecords::Number(*record, "y", "amulets.page").value_or(0) + page);
}

TableRef GetAmuletPanelPage() {
  return UserRecords::Ensure(Amulets(), "page", "amulets");
}

void SaveAmuletPanelState(double state) {
  Amulets()->Set("panel_state", state);
}

// Stores nil so that AmuletPanelGetState gives nothing; a stored 0 would read as a state.
void ClearAmuletPanelState() {
  Amulets()->Set("panel_state", Value());
}

std::optional<double> AmuletPanelGetState() {
  return UserRecords::Number(*Amulets(), "panel_state", "amulets");
}

bool IsAmuletMarketing(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  const std::vector<std::string> kinds = CommonItems::GetAmuletTypeTable(amulet_id);
  // Has to leave before front(), which is undefined on an empty vector. Just the first kind counts
  // below, so an amulet that lists a marketing kind second is not a marketing amulet.
  if (kinds.empty()) return false;
  for (std::string_view marketing : MarketingsAmuletsTypes)
    if (kinds.front() == marketing) return true;
  return false;
}

double GetMarketingAmuletsCount() {
  double count = 0;
  for (const auto& [key, record] : GetAmuletInPanelBasedOnGameVersion()->KeyedEntries())
    if (IsAmuletMarketing(key.AsString())) count += 1;
  return count;
}

// Holds as long as the marketing amulets fill the slots from 0 without gaps: two of them take
// slots 0 and 1, so the first other amulet belongs in slot 2.
double GetFirstNonMarketingAmuletIdx() {
  return GetMarketingAmuletsCount();
}

bool GetMarketingAmuletComplete(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  return UserRecords::Flag(*AmuletMap("marketing_complete"), Value(amulet_id));
}

void SetMarketingAmuletComplete(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  AmuletMap("marketing_complete")->Set(Value(amulet_id), true);
}

// Sets the complete flag through its own setter, which also asserts the id before either map is
// touched.
void SetMarketingAmuletDone(std::string_view amulet_id) {
  SetMarketingAmuletComplete(amulet_id);
  AmuletMap("marketing_done")->Set(Value(amulet_id), true);
}

bool GetMarketingAmuletDone(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  return UserRecords::Flag(*AmuletMap("marketing_done"), Value(amulet_id));
}

// Stores false instead of deleting the entries, which GetMarketingAmuletComplete and
// GetMarketingAmuletDone read the same as absent ones.
void ClearMarketingAmuletComplete(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  AmuletMap("marketing_complete")->Set(Value(amulet_id), false);
  AmuletMap("marketing_done")->Set(Value(amulet_id), false);
}

std::optional<double> GetMarketingAmuletStartTime(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  return DateSeconds(Balance::GetAmuletStartTime(amulet_id));
}

std::optional<double> GetMarketingAmuletEndTime(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "assertion failed!");
  return DateSeconds(Balance::GetAmuletEndTime(amulet_id));
}

bool IsTimeToStartMarketingAmulet(std::string_view amulet_id) {
  const std::optional<double> start = GetMarketingAmuletStartTime(amulet_id);
  const std::optional<double> end = GetMarketingAmuletEndTime(amulet_id);
  // A missing date does not mean an open period: with just a start or just an end the amulet does
  // not start.
  if (!start || !end) return false;
  // The fraction is dropped so that the end second counts in full: with an end of 1000, a time of
  // 1000.7 becomes 1000 and still passes, while unrounded it would be too late.
  const double now = std::floor(Utils::GetCorrectOsTime());
  return *start <= now && now <= *end;
}

}  // namespace qm::User
