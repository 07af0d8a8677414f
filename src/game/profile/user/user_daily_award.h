// The daily award records of the player profile (`daily_award` of the save): the streak of the
// award calendar, 25 days in 5 parts of 5 days, with its fail mode and reminder flag, the day the
// award was last made available, and the friends whose town gave today's friend-visit reward.
// The daily award manager and dialog decide about dates, prices and rewards; this keeps the
// records and their arithmetic, and compares calendar days for them.
#pragma once

#include <optional>
#include <string_view>

#include "core/value.h"

namespace qm::User {

inline constexpr int kDailyAwardDays = 25;
inline constexpr int kDailyAwardPartDays = 5;

// `is_activate` (Truthy).
void DailyAwardSetState(bool active);
bool DailyAwardGetState();

// d, the calendar day the next award pays (`days_played_in_row`, 1..25). A stored value that is
// not a whole number from 1 to 25 is logged and counts as day 1.
int DailyAwardGetDaysPlayed();
// d / 5 rounded up: 1..5.
int DailyAwardGetCurrentAmuletPart();
// d modulo 5, 0 read as 5: 1..5.
int DailyAwardGetCurrentDayThisPart();
// d + 1; past day 25 the calendar starts again at day 1.
void DailyAwardUpdateDaysPlayedCounter();
// d = 1.
void DailyAwardRestartDaysPlayed();
// d = the first day of the current part.
void DailyAwardResetAward();
// d = the first day of the next part; after the last part the calendar starts again at day 1.
void DailyAwardRestartThisPart();

// `notification`: a daily-award reminder should be posted. The setter needs a value ("\n\nnil
// value passed."); false is stored as false.
void DailyAwardSetPostNotification(std::optional<bool> flag);
bool DailyAwardGetPostNotification();

// `last_daily_award_date_able`: the date record of the day the award was last made available.
void SetDailyAwardDate(const TableRef& date);
Value GetDailyAwardDate();
// `fail_mode` (false when absent).
void SetDailyAwardFailMode(bool fail_mode);
bool GetDailyAwardFailMode();

// `last_date`: the day of the current list of visited friends.
void SetFriendDailyAwardDate(const TableRef& date);
Value GetFriendDailyAwardDate();
// `friends`: ids whose daily visit reward was taken today; created empty when absent.
void AddToListFriendsVisited(std::string_view friend_id);
bool InListFriendsVisited(std::string_view friend_id);
int SizeListFriendsVisited();
void CleanListFriendsVisited();

// ---- calendar days ----

// Today's date record (year, month, day, hour, min, sec) of the corrected clock in local time.
TableRef DailyAwardToday();
// How today relates to the stored award date, by year, month and day alone (the rule knows no
// month lengths): no stored date, or none with a year, continues; the day after it in the same
// month continues, and so does the 1st after any stored day from the 28th of the month before, or
// 1 January after 31 December; the same day does nothing; anything else (a gap, or a date before
// the stored one when the clock went back) breaks the streak. Today must be a date record with
// whole-number year, month and day (else a GameAssertion).
enum class DailyAwardDay { Continue, SameDay, Break };
DailyAwardDay DailyAwardCheckDate(const Value& today);
// True when a later calendar day has begun since `last_date` (or none is stored): the list of
// visited friends starts again.
bool IsFriendDailyAwardNewDay(const Value& today);

}  // namespace qm::User
