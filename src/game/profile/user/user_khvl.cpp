// The friends service's records of the save.
#include "game/profile/user/user_khvl.h"

#include <algorithm>

#include "core/error.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps the friends service's data in the player's save, so each call works straight on the tree
// from UserSaves::Data(). Sections are reached through ChildOf, which creates a missing one, so
// even a plain read can add an empty table to the save. The notice functions are pairs over one
// flag name: both sides must use the same string, or a notice that was marked shown would read as
// not shown.
constexpr const char* kGuestsKey = "visit_friend_guests_list";

TableRef ChildOf(const TableRef& parent, const char* key) {
  return UserRecords::Ensure(parent, key, "");
}

// Passing false stores an explicit false under the id; the entry is not removed from the section.
void SetFlag(const char* section, std::string_view id, bool flag) {
  ChildOf(UserSaves::Data(), section)->Set(Value(id), flag);
}

bool NoticeFlag(const char* key) {
  return Truthy(GetKithavenSection()->Get(key));
}

// Nothing here lowers a flag again, so a raised one stays raised until the `kithaven` section
// itself is changed elsewhere.
void RaiseNoticeFlag(const char* key) {
  GetKithavenSection()->Set(key, true);
}

TableRef Guests() {
  return ChildOf(UserSaves::Data(), kGuestsKey);
}

}  // namespace

void setKHVLPopups(std::string_view popup_id, bool flag) {
  SetFlag("khvl_popups", popup_id, flag);
}

void setKHVLTabs(std::string_view tab_id, bool flag) {
  SetFlag("khvl_tabs", tab_id, flag);
}

TableRef GetKithavenSection() {
  return ChildOf(UserSaves::Data(), "kithaven");
}

bool IsNotRegisteredNotificationShown() {
  return NoticeFlag("not_registered_notification");
}
void SetNotRegisteredNotificationShown() {
  RaiseNoticeFlag("not_registered_notification");
}
bool IsNotRegisteredNoResemble() {
  return NoticeFlag("not_registered_no_resemble");
}
void SetNotRegisteredNoResemble() {
  RaiseNoticeFlag("not_registered_no_resemble");
}
bool IsRegisteredNotificationShown() {
  return NoticeFlag("registered_notification");
}
void SetRegisteredNotificationShown() {
  RaiseNoticeFlag("registered_notification");
}
bool IsRegisteredNoResemble() {
  return NoticeFlag("registered_no_resemble");
}
void SetRegisteredNoResemble() {
  RaiseNoticeFlag("registered_no_resemble");
}
bool IsCloudDataLoadedNotificationShown() {
  return NoticeFlag("cloud_data_loaded_notification");
}
void SetCloudDataLoadedNotificationShown() {
  RaiseNoticeFlag("cloud_data_loaded_notification");
}
bool IsCloudDataLoadedNoResemble() {
  return NoticeFlag("cloud_data_loaded_no_resemble");
}
void SetCloudDataLoadedNoResemble() {
  RaiseNoticeFlag("cloud_data_loaded_no_resemble");
}

double GetKithavenMessageCount() {
  return GetKithavenSection()->Get("message_count").Number().value_or(0);
}

void SetKithavenMessageCount(double count) {
  GetKithavenSection()->Set("message_count", count);
}

std::vector<std::string> AllGuestList() {
  std::vector<std::string> ids;
  // Entries that are not text are skipped, so the result can be shorter than the stored list.
  for (const Value& v : Guests()->ListPart())
    if (v.IsString()) ids.push_back(v.AsString());
  return ids;
}

void AddToGuestList(std::string_view friend_id) {
  Assert(!friend_id.empty());
  TableRef guests = Guests();
  const auto& ids = guests->ListPart();
  // The search walks the whole list and leaves a known friend at the old position: adding A, B, A
  // gives A, B.
  if (std::find(ids.begin(), ids.end(), Value(friend_id)) != ids.end()) return;
  guests->Append(Value(friend_id));
}

void ClearGuestList() {
  // A new table takes the place of the old one, so a TableRef obtained earlier from Guests() still
  // points at the old list and must be fetched again.
  UserSaves::Data()->Set(kGuestsKey, Table::New());
}

}  // namespace qm::User
