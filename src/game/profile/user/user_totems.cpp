// Totem records: creation, grade, charge, dialogs, boost and creation permission.
#include "game/profile/user/user_totems.h"

#include <cmath>
#include <string>

#include "core/error.h"
#include "engine/clock.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/totem_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps one record per totem under `totems.items` of a save tree. A per-totem call reaches the
// record through FindRecord or NeedRecord, then reads or writes its fields; the plain forms pass
// UserSaves::Data() to the same lookups. TotemsSystemInitIn has to run first, because Items raises
// an error while the section is missing. CheckMasteringUpdated links the parts: it compares the
// house badge with the balance's thresholds, raises the grade and makes that grade's dialog
// pending until SetTotemDialogShown. The grade also picks the charge time in
// ResetTotemRespawnTime.
constexpr int64_t kGold = EnumNumber(TotemMastering::Gold);

// `totems` of the save; a GameError when the save has none (profile start-up makes it).
TableRef Totems(const TableRef& save) {
  Assert(save != nullptr);
  return UserRecords::Require(save, "totems", "");
}

TableRef Items(const TableRef& save) {
  return UserRecords::Require(Totems(save), "items", "totems");
}

// Gives null for an id without a record, which lets InitTotemIn test for existence; NeedRecord
// turns the same null into a GameError.
TableRef FindRecord(const TableRef& save, std::string_view totem_id) {
  Assert(!totem_id.empty());
  return UserRecords::Child(Items(save), Value(totem_id), "totems.items");
}

TableRef NeedRecord(const TableRef& save, std::string_view totem_id) {
  TableRef record = FindRecord(save, totem_id);
  if (!record) throw GameError("[user] the totem '" + std::string(totem_id) + "' has no record");
  return record;
}

TableRef NeedRecord(std::string_view totem_id) {
  return NeedRecord(UserSaves::Data(), totem_id);
}

std::string RecordPath(std::string_view totem_id) {
  return "totems.items." + std::string(totem_id);
}

// The grade's dialog record (made empty when missing).
TableRef DialogRecord(const TableRef& record, std::string_view totem_id, int64_t grade) {
  // Checked before anything is created, so a grade such as 0 or 4 leaves no stray entry in
  // `dialog`.
  Assert(grade >= 1 && grade <= kGold);
  TableRef dialogs = UserRecords::Ensure(record, "dialog", RecordPath(totem_id));
  return UserRecords::Ensure(dialogs, Value(grade), RecordPath(totem_id) + ".dialog");
}

TableRef NewTotemRecord() {
  TableRef record = Table::New();
  record->Set("mastering_lvl", 0);
  record->Set("active", false);
  record->Set("charges", 0);
  record->Set("full", false);
  // The entries carry no `shown`, so no dialog is pending yet. `respawn_time` is left out as well,
  // which is what makes InitRespawnTime start the first charge.
  record->Set("dialog", Table::List({Table::New(), Table::New(), Table::New()}));
  record->Set("boost", false);
  return record;
}

bool Flag(std::string_view totem_id, const char* field) {
  return UserRecords::Flag(*NeedRecord(totem_id), field);
}

}  // namespace

void TotemsSystemInitIn(const TableRef& save) {
  Assert(save != nullptr);
  // The maps come before the records, because InitTotemIn reaches `items` through Require. On a
  // filled save this only adds records for ids that have none, so progress is kept.
  TableRef totems = UserRecords::Ensure(save, "totems", "");
  UserRecords::Ensure(totems, "items", "totems");
  for (const std::string& id : TotemItems::Ids()) InitTotemIn(save, id);
}

void TotemsSystemReloadIn(const TableRef& save) {
  Assert(save != nullptr);
  save->Set("totems", Value());
  TotemsSystemInitIn(save);
}

void InitTotemIn(const TableRef& save, std::string_view totem_id) {
  if (!FindRecord(save, totem_id)) Items(save)->Set(Value(totem_id), NewTotemRecord());
}

void TotemsSystemInit() {
  TotemsSystemInitIn(UserSaves::Data());
}
void TotemsSystemReload() {
  TotemsSystemReloadIn(UserSaves::Data());
}
void InitTotem(std::string_view totem_id) {
  InitTotemIn(UserSaves::Data(), totem_id);
}

void SetUpdateTotemsDialogsStatusIn(const TableRef& save, std::optional<bool> value) {
  Totems(save)->Set("need_to_update_dialogs", value ? Value(*value) : Value());
}
void SetUpdateTotemsDialogsStatus(std::optional<bool> value) {
  SetUpdateTotemsDialogsStatusIn(UserSaves::Data(), value);
}
bool IsNeedToUpdateTotemsDialogs() {
  return IsTrue(Totems(UserSaves::Data())->Get("need_to_update_dialogs"));
}

std::optional<bool> IsTotemDialogShownIn(const TableRef& save, std::string_view totem_id,
                                         int64_t mastering_lvl) {
  TableRef record = NeedRecord(save, totem_id);
  Assert(mastering_lvl >= 1 && mastering_lvl <= kGold);
  // Looks up with Child where DialogRecord uses Ensure, so asking adds nothing to the save. A
  // missing map, grade entry or `shown` all give nothing.
  TableRef dialogs = UserRecords::Child(record, "dialog", RecordPath(totem_id));
  TableRef dialog =
      dialogs ? UserRecords::Child(dialogs, Value(mastering_lvl), RecordPath(totem_id) + ".dialog")
              : nullptr;
  return dialog ? UserRecords::OptionalFlag(*dialog, "shown") : std::nullopt;
}
std::optional<bool> IsTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl) {
  return IsTotemDialogShownIn(UserSaves::Data(), totem_id, mastering_lvl);
}

void SetTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl) {
  DialogRecord(NeedRecord(totem_id), totem_id, mastering_lvl)->Set("shown", true);
}

bool IsTotemDialogReady(std::string_view totem_id, int64_t mastering_lvl) {
  // Only a stored false reads as a present, falsy flag.
  std::optional<bool> shown = IsTotemDialogShown(totem_id, mastering_lvl);
  return shown.has_value() && !*shown;
}

void SetTotemDialogReady(std::string_view totem_id, int64_t mastering_lvl) {
  TableRef dialog = DialogRecord(NeedRecord(totem_id), totem_id, mastering_lvl);
  if (dialog->Get("shown").IsNil()) dialog->Set("shown", false);
}

bool isTotemFull(std::string_view totem_id) {
  return Flag(totem_id, "full");
}
void SetTotemFull(std::string_view totem_id, bool value) {
  NeedRecord(totem_id)->Set("full", value);
}
bool isTotemActiveIn(const TableRef& save, std::string_view totem_id) {
  return UserRecords::Flag(*NeedRecord(save, totem_id), "active");
}
bool isTotemActive(std::string_view totem_id) {
  return isTotemActiveIn(UserSaves::Data(), totem_id);
}
void SetTotemActive(std::string_view totem_id) {
  NeedRecord(totem_id)->Set("active", true);
}
bool IsTotemBoosted(std::string_view totem_id) {
  return Flag(totem_id, "boost");
}
void SetTotemBoost(std::string_view totem_id, bool value) {
  NeedRecord(totem_id)->Set("boost", value);
}

std::optional<double> getTotemRespawnTime(std::string_view totem_id) {
  InitTotem(totem_id);
  return UserRecords::Number(*NeedRecord(totem_id), "respawn_time", RecordPath(totem_id));
}

void SetTotemRespawnTime(std::string_view totem_id, double respawn_time) {
  NeedRecord(totem_id)->Set("respawn_time", respawn_time);
}

void InitRespawnTime(std::string_view totem_id) {
  // Tests for presence, not value: a time already past counts as set and stays.
  if (!UserRecords::Number(*NeedRecord(totem_id), "respawn_time", RecordPath(totem_id)))
    ResetTotemRespawnTime(totem_id);
}

void ResetTotemRespawnTime(std::string_view totem_id) {
  // The grade is read at the reset, so a later grade changes the time only at the next reset. With
  // a clock of 5000.8 and a charge time of 300, the stored time is 5000 + 300 = 5300.
  const double charge = Balance::GetChargeTime(totem_id, GetTotemMasteringLevel(totem_id));
  SetTotemRespawnTime(totem_id, std::floor(engine::DeviceTime()) + charge);
}

int64_t GetTotemMasteringLevelIn(const TableRef& save, std::string_view totem_id) {
  return UserRecords::WholeNumber(*NeedRecord(save, totem_id), "mastering_lvl",
                                  RecordPath(totem_id))
      .value_or(0);
}
int64_t GetTotemMasteringLevel(std::string_view totem_id) {
  return GetTotemMasteringLevelIn(UserSaves::Data(), totem_id);
}
void SetTotemMasteringLevel(std::string_view totem_id, int64_t mastering_lvl) {
  NeedRecord(totem_id)->Set("mastering_lvl", mastering_lvl);
}

void CheckMasteringUpdated(std::string_view totem_id) {
  // Called only for its check: a totem without a record fails here, before the house and balance
  // lookups.
  NeedRecord(totem_id);
  if (!TotemItemsFunc::IsValidTotem(totem_id))
    throw GameError("[user] the house of the totem '" + std::string(totem_id) + "' is not known");
  const std::string house = TotemItemsFunc::GetTotemHouseId(totem_id);
  const Balance::Ref thresholds = Balance::GetTotemHouseMasteringLevels(totem_id);
  const int64_t badge = GetHouseBadgeMasteringLevel(house);
  int64_t reached = 0;
  // `reached` counts the thresholds met so far. With thresholds 1, 2 and 3, a badge of 2 and a
  // stored grade of 0, the first pass stores grade 1, the second stores grade 2 and the third is
  // skipped, leaving dialogs 1 and 2 pending. From a stored grade of 1, only grade 2 is added.
  for (const Balance::Ref& threshold : thresholds.List()) {
    const int64_t grade = GetTotemMasteringLevel(totem_id);
    std::optional<double> needed = threshold.Number();
    // Skips instead of stopping, so the count does not rely on the list being sorted. An entry
    // without a number is not counted.
    if (!needed || static_cast<double>(badge) < *needed) continue;
    ++reached;
    // An equal grade is left alone, so a repeated call changes nothing. The cap also keeps
    // SetTotemDialogReady within the range DialogRecord asserts if the balance lists more than
    // three thresholds.
    if (reached > grade && reached <= kGold) {
      SetTotemMasteringLevel(totem_id, reached);
      SetTotemDialogReady(totem_id, reached);
    }
  }
}

void AllowTotemCreation(std::string_view totem_id) {
  NeedRecord(totem_id)->Set("allow_totem", true);
}
bool IsTotemCreationAllowed(std::string_view totem_id) {
  return Flag(totem_id, "allow_totem");
}

}  // namespace qm::User
