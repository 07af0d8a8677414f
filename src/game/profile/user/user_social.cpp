// Social-network records of the save.
#include "game/profile/user/user_social.h"

#include <string>

#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_switches.h"
#include "game/profile/user/user_reports.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {
namespace {

const TableRef& Save() {
  return UserSaves::Data();
}

// Holds the login flags, the post checkboxes and `is_social_web`. The reward flags, post dates and
// friends flags lie at the top level of the save instead.
TableRef LoginData() {
  return UserRecords::Ensure(Save(), "login_data", "");
}

bool LoginFlag(const char* key) {
  // Stricter than the Truthy reads further down: a stored number or text does not count as a login
  // or a ticked box.
  return IsTrue(LoginData()->Get(key));
}

void SetLoginFlag(const char* key, bool flag) {
  LoginData()->Set(key, flag);
}

// Today's post record: year, month, day and hour of the device's local time.
TableRef TodayRecord() {
  const engine::CalendarTime now = engine::LocalCalendar(engine::DeviceTime());
  return Table::Map(
      {{"year", now.year}, {"month", now.month}, {"day", now.day}, {"hour", now.hour}});
}

// A missing date is handed over as nil, which counts as a new day, so the first post ever
// qualifies.
bool PostStatus(const char* date_key) {
  return Utils::isNextDayCheck(Value(TodayRecord()), Save()->Get(date_key));
}

// Dates and logs the first post of a calendar day. With 3 May stored, another post on 3 May
// changes nothing, while one on 4 May stores the new record and writes the log line.
void SetPostDate(const char* date_key, const char* network) {
  // Taken once, so the record that is compared is also the one that is stored.
  TableRef today = TodayRecord();
  const Value stored = Save()->Get(date_key);
  if (!stored.IsNil() && !Utils::isNextDayCheck(Value(today), stored)) return;
  Save()->Set(date_key, today);
  engine::WriteLog(std::string(network) + " posted");
}

}  // namespace

bool getFacebookStatus() {
  return LoginFlag("login_on_facebook");
}
void setFacebookStatus(bool logged_in) {
  SetLoginFlag("login_on_facebook", logged_in);
}
bool getTwitterStatus() {
  return LoginFlag("login_on_twitter");
}
void setTwitterStatus(bool logged_in) {
  // The old flag must be read before the write below. Setting true twice in a row therefore sends
  // one report; a logout followed by a new login sends another. The Facebook setter sends none.
  if (logged_in && !getTwitterStatus())
    SendReport(Reports::SocialAction{"twitter", "twitter_login"});
  SetLoginFlag("login_on_twitter", logged_in);
}

bool getFacebookCheckboxStatus() {
  return LoginFlag("facebook_post");
}
void setFacebookCheckboxStatus(bool ticked) {
  SetLoginFlag("facebook_post", ticked);
}
bool getTwitterCheckboxStatus() {
  return LoginFlag("twitter_post");
}
void setTwitterCheckboxStatus(bool ticked) {
  SetLoginFlag("twitter_post", ticked);
}

bool getTwitterLoginRewardStatus() {
  // Independent of the login flag: logging out leaves the paid mark in place, so it outlasts any
  // number of logins.
  return Truthy(Save()->Get("twitter_login_status"));
}
void setTwitterLoginRewardStatus(bool paid) {
  Save()->Set("twitter_login_status", paid);
}
bool getFacebookLoginRewardStatus() {
  return Truthy(Save()->Get("facebook_login_status"));
}
void setFacebookLoginRewardStatus(bool paid) {
  Save()->Set("facebook_login_status", paid);
}

bool getTwitterPostStatus() {
  return PostStatus("twitter_post_date");
}
bool getFacebookPostStatus() {
  return PostStatus("facebook_post_date");
}
void setTwitterPostDate() {
  SetPostDate("twitter_post_date", "twitter");
}
void setFacebookPostDate() {
  SetPostDate("facebook_post_date", "facebook");
}
Value getTwitterPostDate() {
  return Save()->Get("twitter_post_date");
}
Value getFacebookPostDate() {
  return Save()->Get("facebook_post_date");
}

bool isSocialWebEnabled() {
  return Truthy(LoginData()->Get("is_social_web"));
}
void setSocialWeb(bool enabled) {
  LoginData()->Set("is_social_web", enabled);
}

void SocialWebStatusManagement() {
  // Reads the `quest_completed` counter, so a quest finished just now counts only if its counter
  // was raised before this call. With an unlock value of 5, the fifth quest unlocks. Below the
  // value nothing is written, which leaves an earlier unlock standing.
  if (GetNumberOfCompletedQuests() >= Balance::GetSocialWebUnlockValue()) setSocialWeb(true);
}

bool isFriendsAvailable() {
  return Truthy(Save()->Get("is_friends_available"));
}
void setFriendsAvailable(bool available) {
  Save()->Set("is_friends_available", available);
}

void SetFirstFacebookLoginDone() {
  // Kept apart from `login_on_facebook`, so a later logout does not make the next login look like
  // the first.
  Save()->Set("is_facebook_first_login_done", true);
}
bool IsFirstFacebookLoginDone() {
  return Truthy(Save()->Get("is_facebook_first_login_done"));
}

}  // namespace qm::User
