// The daily award streak and the daily friend-visit list of the player profile.
#include "game/profile/user/user_daily_award.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/common/utils/utils_time.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps the award streak as one day number from 1 to 25 in the `daily_award` section of the save
// and works out the part and the day within it on request. Getters and setters fetch that section
// anew on each call, so nothing is cached here. Changes to the streak go through SetDays. The date
// check only returns a verdict and leaves advancing or restarting the streak to its caller.
TableRef Section() {
  return UserRecords::Ensure(UserSaves::Data(), "daily_award", "");
}

void SetDays(int days) {
  Section()->Set("days_played_in_row", days);
}

TableRef FriendsList() {
  return UserRecords::Ensure(Section(), "friends", "daily_award");
}

// The year, month and day of a date record; none unless all three are whole numbers.
struct Ymd {
  int64_t year = 0, month = 0, day = 0;
};
std::optional<Ymd> YmdOf(const Value& date) {
  const Table* t = date.TablePtr();
  if (!t) return std::nullopt;
  const Value year = t->RawGet("year"), month = t->RawGet("month"), day = t->RawGet("day");
  if (!year.IsInteger() || !month.IsInteger() || !day.IsInteger()) return std::nullopt;
  return Ymd{year.AsInt(), month.AsInt(), day.AsInt()};
}

}  // namespace

void DailyAwardSetState(bool active) {
  Section()->Set("is_activate", active);
}

bool DailyAwardGetState() {
  return Truthy(Section()->Get("is_activate"));
}

int DailyAwardGetDaysPlayed() {
  Value d = Section()->Get("days_played_in_row");
  // A rejected value stays in the save until the next write: with 40 stored, the counter update
  // reads 1 and stores 2.
  if (d.IsInteger() && d.AsNumber() >= 1 && d.AsNumber() <= kDailyAwardDays)
    return static_cast<int>(d.AsInt());
  const std::string shown = d.IsNumber() ? FormatNumber14(d.AsNumber()) : d.TypeName();
  engine::LogWarning("[user] daily_award.days_played_in_row " + shown +
                     " is no day of the award calendar; counting day 1");
  return 1;
}

int DailyAwardGetCurrentAmuletPart() {
  // Adding 4 before the integer division rounds up: day 5 gives 9 / 5 = 1, day 6 gives 10 / 5 = 2.
  return (DailyAwardGetDaysPlayed() + kDailyAwardPartDays - 1) / kDailyAwardPartDays;
}

int DailyAwardGetCurrentDayThisPart() {
  const int day = DailyAwardGetDaysPlayed() % kDailyAwardPartDays;
  // The last day of a part leaves remainder 0: day 10 is day 5 of part 2, day 11 is day 1 of part
  // 3.
  return day == 0 ? kDailyAwardPartDays : day;
}

void DailyAwardUpdateDaysPlayedCounter() {
  const int next = DailyAwardGetDaysPlayed() + 1;
  if (next > kDailyAwardDays) return DailyAwardRestartDaysPlayed();
  SetDays(next);
}

void DailyAwardRestartDaysPlayed() {
  SetDays(1);
}

void DailyAwardResetAward() {
  // Completed parts are kept: day 13 lies in part 3, so it falls back to 2 * 5 + 1 = 11.
  SetDays((DailyAwardGetCurrentAmuletPart() - 1) * kDailyAwardPartDays + 1);
}

void DailyAwardRestartThisPart() {
  // Day 13 moves on to 3 * 5 + 1 = 16, while days 21 to 25 give 26 and wrap to day 1.
  const int next = DailyAwardGetCurrentAmuletPart() * kDailyAwardPartDays + 1;
  if (next > kDailyAwardDays) return DailyAwardRestartDaysPlayed();
  SetDays(next);
}

void DailyAwardSetPostNotification(std::optional<bool> flag) {
  Assert(flag.has_value());
  Section()->Set("notification", *flag);
}

bool DailyAwardGetPostNotification() {
  return Truthy(Section()->Get("notification"));
}

void SetDailyAwardDate(const TableRef& date) {
  Assert(date != nullptr);
  Section()->Set("last_daily_award_date_able", date);
}

Value GetDailyAwardDate() {
  return Section()->Get("last_daily_award_date_able");
}

void SetDailyAwardFailMode(bool fail_mode) {
  Section()->Set("fail_mode", fail_mode);
}

bool GetDailyAwardFailMode() {
  return Truthy(Section()->Get("fail_mode"));
}

void SetFriendDailyAwardDate(const TableRef& date) {
  Assert(date != nullptr);
  Section()->Set("last_date", date);
}

Value GetFriendDailyAwardDate() {
  return Section()->Get("last_date");
}

void AddToListFriendsVisited(std::string_view friend_id) {
  Assert(!friend_id.empty());
  // Adding an id twice keeps one entry, so a repeated visit does not raise the count.
  if (InListFriendsVisited(friend_id)) return;
  FriendsList()->Append(Value(friend_id));
}

bool InListFriendsVisited(std::string_view friend_id) {
  Assert(!friend_id.empty());
  const auto& ids = FriendsList()->ListPart();
  return std::find(ids.begin(), ids.end(), Value(friend_id)) != ids.end();
}

int SizeListFriendsVisited() {
  // Reads the field directly instead of through FriendsList, so counting does not create a missing
  // list.
  Value list = Section()->Get("friends");
  return list.IsTable() ? static_cast<int>(list.TablePtr()->Length()) : 0;
}

void CleanListFriendsVisited() {
  Section()->Set("friends", Table::New());
}

TableRef DailyAwardToday() {
  return Utils::DateTable(engine::LocalCalendar(Utils::GetCorrectOsTime()));
}

DailyAwardDay DailyAwardCheckDate(const Value& today) {
  std::optional<Ymd> now = YmdOf(today);
  Assert(now.has_value(), "[user] today is not a date record");
  const Value stored = GetDailyAwardDate();
  const Table* last_table = stored.TablePtr();
  // Tested before the full parse so that a first award, with nothing stored, is not a break; a
  // record with a year but, say, a text month is one.
  if (!last_table || last_table->RawGet("year").IsNil()) return DailyAwardDay::Continue;
  std::optional<Ymd> last = YmdOf(stored);
  if (!last) return DailyAwardDay::Break;
  if (last->year == now->year) {
    if (last->month == now->month) {
      if (last->day == now->day) return DailyAwardDay::SameDay;
      return last->day == now->day - 1 ? DailyAwardDay::Continue : DailyAwardDay::Break;
    }
    // Any stored day from the 28th on counts as the eve of the next month's first.
    if (last->month == now->month - 1 && now->day == 1 && last->day >= 28)
      return DailyAwardDay::Continue;
    return DailyAwardDay::Break;
  }
  // The month test above cannot match across a year, since January minus 1 is 0, not 12.
  if (last->year == now->year - 1 && now->month == 1 && last->month == 12 && now->day == 1 &&
      last->day == 31)
    return DailyAwardDay::Continue;
  return DailyAwardDay::Break;
}

// Only answers the question; emptying the list and storing the new date are separate calls.
bool IsFriendDailyAwardNewDay(const Value& today) {
  return Utils::isNextDayCheck(today, GetFriendDailyAwardDate());
}

}  // namespace qm::User
