// The shared utilities: time-left texts through the string table's formats, calendar-day and
// calendar-hour checks on the engine clock, the corrected clock, content versions, the game
// language, and the store, device and platform queries.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_platform.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/utils/utils_downloads.h"
#include "game/data/utils/utils_version.h"
#include "game/profile/user/user_real_timer.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Works on a copy of the current profile and installs it whole, so fields that the callback leaves
// alone keep the values set by earlier calls in the same test.
void UseDevice(const std::function<void(engine::DeviceProfile&)>& change) {
  engine::DeviceProfile profile = engine::Device();
  change(profile);
  engine::SetDevice(profile);
}

void UseLanguage(const std::string& language) {
  UseDevice([&](engine::DeviceProfile& p) { p.language = language; });
}

// The hour is in the table even when the caller gives none, as 0. Tests that need a field to be
// absent build their table by hand instead.
TableRef Date(int year, int month, int day, int hour = 0) {
  return Table::Map({{"year", year}, {"month", month}, {"day", day}, {"hour", hour}});
}

// ---------------------------------------------------------------- time-left texts

class TimeTextTest : public testing::RunTest {
 protected:
  // The padding in these formats tells the forms apart: 3661 seconds reads "01:01:01" through the
  // small format and "1h 1m" through the one under "other", so a wrong choice of format shows in
  // the text.
  void SetUp() override {
    SetStringTable(Table::Map({
        {"timer_small_time_format", "%02d:%02d:%02d"},
        {"timer_big_time_format", "%dd %02dh %02dm"},
        {"other", Table::Map({{"timer_day_hour_format", "%dd %dh"},
                              {"timer_hour_min_format", "%dh %dm"},
                              {"timer_min_sec_format", "%dm %ds"}})},
    }));
  }
};

struct TimeTextCase {
  std::string platform_language;
  double seconds;
  std::string text;
};

// Japanese, Korean and both Chinese forms take the two-unit text, the other languages here the
// clock-like one. The two-unit text starts at the largest unit that is not zero and keeps the next
// one even at zero: 3 * 86400 gives "3d 0h" and 59 gives "0m 59s". 86399 is one second short of a
// day and so the last whole second that still uses the small format.
TEST_F(TimeTextTest, DefaultOrTwoUnitFormByLanguage) {
  const std::vector<TimeTextCase> cases = {
      {"en", 90061, "1d 01h 01m"},  // 1 day, 1 hour, 1 minute, 1 second: seconds dropped
      {"ja", 90061, "1d 1h"},      {"en", 3661, "01:01:01"},      {"ko", 3661, "1h 1m"},
      {"zh_Hans", 59, "0m 59s"},   {"zh_TW", 3 * 86400, "3d 0h"}, {"ru", 59, "00:00:59"},
      {"pt", 86399, "23:59:59"},   {"fr", 59.9, "00:00:59"},  // fractions of a second are dropped
      {"de", -5, "00:00:00"},  // a time already past reads as nothing left
      {"ja", 0, "0m 0s"},
  };
  for (const auto& c : cases) {
    UseLanguage(c.platform_language);
    EXPECT_EQ(Utils::GetActionTimeInStringValue(c.seconds), c.text)
        << c.platform_language << " " << c.seconds;
  }
}

// The language is still changed on each pass, to show that it has no influence here. 7260 is 2
// hours and 1 minute; with 172800, two days, added, the minute falls away because days and hours
// already fill the two units.
TEST_F(TimeTextTest, ShortFormIsTwoUnitsInEveryLanguage) {
  for (const char* language : {"en", "ja", "ru", "zh_TW"}) {
    UseLanguage(language);
    EXPECT_EQ(Utils::GetActionTimeInShortStringValue(59), "0m 59s") << language;
    EXPECT_EQ(Utils::GetActionTimeInShortStringValue(7260), "2h 1m") << language;
    EXPECT_EQ(Utils::GetActionTimeInShortStringValue(172800 + 7260), "2d 2h") << language;
  }
}

TEST_F(TimeTextTest, FormatsFromDataAreInterpretedSafely) {
  // A translated format with a conversion the formatter does not know and too few arguments.
  SetStringTable(Table::Map({{"timer_small_time_format", "%s h %n %d:%d:%d:%d"}}));
  UseLanguage("en");
  // 3723 seconds is 1 hour, 2 minutes and 3 seconds. %s takes the 1, %n is copied as it stands and
  // uses up no argument, the next two conversions take 2 and 3, and the last two find nothing
  // left.
  EXPECT_EQ(Utils::GetActionTimeInStringValue(3723), "1 h %n 2:3:<missing>:<missing>");
}

TEST_F(TimeTextTest, MissingFormatsShowTheirIdsAndAreLoggedOnce) {
  SetStringTable(nullptr);
  UseLanguage("en");
  // The count below must cover the calls of this test alone, so the record is emptied first.
  engine::ClearLogRecord();
  // Without a format there is nothing to fill in, so the id itself is the text and the seconds do
  // not appear in it.
  EXPECT_EQ(Utils::GetActionTimeInStringValue(5), "timer_small_time_format");
  EXPECT_EQ(Utils::GetActionTimeInStringValue(6), "timer_small_time_format");
  EXPECT_EQ(Utils::GetActionTimeInShortStringValue(5), "timer_min_sec_format");
  // Two calls with different seconds asked for the same missing format, and one log line is
  // expected: the report is made once for an id, not once for a call.
  int lines = 0;
  for (const auto& line : engine::LogRecord())
    if (line.text.find("timer_small_time_format") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  // The text shows just the last part of the id, while the log gives the whole path, which tells a
  // maintainer where in the string table the entry belongs.
  EXPECT_TRUE(engine::LogContains("other.timer_min_sec_format"));
}

TEST(DigitalClockText, MinutesAndSecondsOfTwoDigitsAtLeast) {
  // Minutes are not carried over into hours: 3600 gives "60:00", and 6000 / 60 = 100 gives three
  // digits, so two digits are a minimum and not a limit. Fractions are dropped, 9.7 to 9, and
  // negative time reads as zero.
  const std::vector<std::pair<double, std::string>> cases = {
      {65, "01:05"},  {0, "00:00"},   {3600, "60:00"}, {6000, "100:00"},
      {9.7, "00:09"}, {599, "09:59"}, {-30, "00:00"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(Utils::GetActionTimeInDigitalClockStringValue(seconds), text) << seconds;
}

TEST(TimeSplit, DaysHoursMinutesSeconds) {
  // Each unit gets a different amount, so two units mixed up in the split could not go unnoticed.
  const Utils::TimeSplit t = Utils::SplitTime(2 * 86400 + 5 * 3600 + 7 * 60 + 9);
  EXPECT_EQ(t.days, 2);
  EXPECT_EQ(t.hours, 5);
  EXPECT_EQ(t.minutes, 7);
  EXPECT_EQ(t.seconds, 9);
}

// ---------------------------------------------------------------- calendar checks

struct CalendarCase {
  const char* name;
  Value current;
  // Both dates are general values and not table references, so that a row can also pass nil or
  // plain text as the last date.
  Value last;
  bool next_day;
  bool next_hour;
};

// The year decides first, then the month, then the day, and for the hour check the hour. A lower
// field counts only when the higher ones are equal: 28 February is before 1 March although 28 is
// more than 1. Elapsed time plays no part, so 10:59 to 11:00 is a new hour and 10:00 to 10:59 is
// not. A last date that is nil, no table, or has a field missing or of the wrong type counts as no
// last date, and both checks hold, even where its day 9 is after the current day 5.
TEST(CalendarChecks, ByCalendarFieldsOnly) {
  const std::vector<CalendarCase> cases = {
      {"no last date", Date(2026, 3, 5, 10), Value(), true, true},
      {"new year", Date(2026, 1, 1, 0), Date(2025, 12, 31, 23), true, true},
      {"same day, later hour", Date(2026, 3, 5, 23), Date(2026, 3, 5, 10), false, true},
      {"10:59 to 11:00", Date(2026, 3, 5, 11), Date(2026, 3, 5, 10), false, true},
      {"10:00 to 10:59", Date(2026, 3, 5, 10), Date(2026, 3, 5, 10), false, false},
      {"earlier than last", Date(2026, 3, 5, 10), Date(2026, 3, 6, 9), false, false},
      {"earlier year", Date(2025, 12, 31, 23), Date(2026, 1, 1, 0), false, false},
      {"next month, lower day", Date(2026, 3, 1, 0), Date(2026, 2, 28, 23), true, true},
      {"earlier month, higher day", Date(2026, 2, 28), Date(2026, 3, 1), false, false},
      {"last without year", Date(2026, 3, 5), Table::Map({{"month", 3}, {"day", 9}}), true, true},
      {"last with a text day", Date(2026, 3, 5),
       Table::Map({{"year", 2026}, {"month", 3}, {"day", "9"}, {"hour", 1}}), true, true},
      {"last not a table", Date(2026, 3, 5), Value("yesterday"), true, true},
  };
  for (const auto& c : cases) {
    // The current date is the first argument and the last date the second; the checks are not
    // symmetric, as the rows with an earlier current date show.
    EXPECT_EQ(Utils::isNextDayCheck(c.current, c.last), c.next_day) << c.name;
    EXPECT_EQ(Utils::isNextHourCheck(c.current, c.last), c.next_hour) << c.name;
  }
}

TEST(CalendarChecks, CurrentDateIsRequired) {
  // The two arguments are treated differently: a missing last date is an ordinary first visit, but
  // a missing current date is a mistake of the caller and stops with an assertion.
  EXPECT_THROW(Utils::isNextDayCheck(Value(), Date(2026, 1, 1)), GameAssertion);
  EXPECT_THROW(Utils::isNextHourCheck(Table::Map({{"year", 2026}, {"month", 1}, {"day", 1}}),
                                      Date(2026, 1, 1)),
               GameAssertion);  // no hour to compare
}

using EngineCalendarTest = testing::RunTest;

TEST_F(EngineCalendarTest, ChecksFollowTheLocalCalendarOfTheEngineClock) {
  // 2025-12-31 23:30 UTC, then 40 minutes later.
  const double before = engine::FromUtcCalendar({2025, 12, 31, 23, 30, 0});
  struct ZoneCase {
    int offset_seconds;
    bool next_day;
    bool next_hour;
  };
  const std::vector<ZoneCase> zones = {
      {0, true, true},           // 23:30 -> 00:10 of the next day
      {3600, false, true},       // 00:30 -> 01:10 of the same day
      {-30 * 60, false, false},  // 23:00 -> 23:40 of the same hour
  };
  for (const auto& z : zones) {
    engine::SetTimeZoneOffset(z.offset_seconds);
    // The previous zone left the clock 40 minutes further on, so each pass sets it back to the
    // same moment.
    engine::SetDeviceTime(before);
    // Taken before the clock moves. The table has to keep its fields afterwards, or both dates
    // would be equal and the first zone could not report a new day.
    TableRef last = Utils::GetLocalDateTable();
    // The clock is advanced in milliseconds, 2400000 here, whereas the device time is set in
    // seconds.
    engine::AdvanceClock(40 * 60 * 1000.0);
    TableRef now = Utils::GetLocalDateTable();
    EXPECT_EQ(Utils::isNextDayCheck(now, last), z.next_day) << z.offset_seconds;
    EXPECT_EQ(Utils::isNextHourCheck(now, last), z.next_hour) << z.offset_seconds;
  }
}

// ---------------------------------------------------------------- corrected clock

class CorrectTimeTest : public testing::RunTest {
 protected:
  void SetUp() override {
    // Noon UTC on 1 June 2026 is the fixed present from which the time-left cases below are worked
    // out.
    engine::SetDeviceTime(engine::FromUtcCalendar({2026, 6, 1, 12, 0, 0}));
    Seams::ConnectCommon();
  }
};

TEST_F(CorrectTimeTest, CorrectionAppliesOnlyWhileTheSaveSwitchIsOn) {
  // The correction is in place before the switch is turned on, so the next check shows that the
  // switch holds it back and not that it is absent.
  KithavenTime::SetCorrection(-3600);
  EXPECT_EQ(Utils::GetCorrectOsTime(), engine::DeviceTime());  // an empty save: switch off
  User::SetSupportRealTimerEnabled(true);
  EXPECT_EQ(Utils::GetCorrectOsTime(), engine::DeviceTime() - 3600);
  EXPECT_EQ(Utils::GetCorrectOsTime(), KithavenTime::Get());
  // This writes to the save directly, past the setter in User. The corrected time must follow at
  // once, so the switch has to be read from the save at each call.
  UserSaves::Data()->Set("support_real_timer_enabled", false);
  EXPECT_EQ(Utils::GetCorrectOsTime(), engine::DeviceTime());
}

TEST_F(CorrectTimeTest, TimeLeftToALocalDate) {
  engine::SetTimeZoneOffset(2 * 3600);  // local 14:00
  User::SetSupportRealTimerEnabled(true);
  KithavenTime::SetCorrection(60);
  struct Case {
    TableRef end;
    double left;
  };
  // The corrected present is 14:01 local time, 14:00 plus the 60 seconds, so each result is 60
  // less than the plain distance. 14:30:15 is 1815 seconds after 14:00 and leaves 1755. A missing
  // hour means noon, while missing minutes and seconds mean zero. A date already past gives a
  // negative number and is not cut to zero. Days and months beyond their range roll over: 32 May
  // is 1 June, and month 18 of 2025 is June 2026.
  const std::vector<Case> cases = {
      {Table::Map({{"year", 2026}, {"month", 6}, {"day", 1}, {"hour", 15}}), 3600 - 60},
      {Table::Map(
           {{"year", 2026}, {"month", 6}, {"day", 1}, {"hour", 14}, {"min", 30}, {"sec", 15}}),
       1815 - 60},
      {Table::Map({{"year", 2026}, {"month", 6}, {"day", 1}}), -2 * 3600 - 60},      // hour 12
      {Table::Map({{"year", 2026}, {"month", 5}, {"day", 32}, {"hour", 14}}), -60},  // = June 1
      {Table::Map({{"year", 2025}, {"month", 18}, {"day", 1}, {"hour", 14}}), -60},  // = 2026-06
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::GetCorrectTimeLeft(Value(c.end)), c.left);
}

TEST_F(CorrectTimeTest, BadEndDates) {
  EXPECT_THROW(Utils::GetCorrectTimeLeft(Value()), GameAssertion);
  try {
    // Unlike the hour, the day has no default. The message names the missing field, so its exact
    // text is part of what is checked.
    Utils::GetCorrectTimeLeft(Value(Table::Map({{"year", 2026}, {"month", 6}})));
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "field 'day' missing in date table");
  }
  // The year is a valid double but far beyond the range of the integer types, so it has to be
  // refused with an error and not converted.
  EXPECT_THROW(
      Utils::GetCorrectTimeLeft(Value(Table::Map({{"year", 1e300}, {"month", 1}, {"day", 1}}))),
      GameError);
}

// ---------------------------------------------------------------- versions

using VersionTest = testing::RunTest;

TEST_F(VersionTest, ContentIsProperWhenNotNewerThanTheGame) {
  Balance::SetRunningGameVersion("1.10.36");
  // Parts are compared as numbers: 1.9.99 is older than 1.10.36 because 9 is less than 10, and
  // "1.10" counts as 1.10.0. Content with no version at all is accepted, but a version text that
  // cannot be read, the empty one included, is refused.
  const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
      {std::nullopt, true}, {"1.10.36", true},  {"1.10.35", true},  {"1.9.99", true},
      {"1.10", true},       {"1.2.x", true},    {"1.10.37", false}, {"1.11", false},
      {"2.0.0", false},     {"garbage", false}, {"", false},
  };
  // The view passed on refers to the string held in the case list, which outlives the call.
  for (const auto& [content, proper] : cases)
    EXPECT_EQ(
        Utils::IsProperVersion(content ? std::optional<std::string_view>(*content) : std::nullopt),
        proper)
        << content.value_or("(absent)");
}

TEST_F(VersionTest, CurrentVersionIndexInTheSupportList) {
  // No index is given both for a well-formed version that is not in the list and for text that is
  // no version. "1.07.1" finds nothing although its second part is the same number as in 1.7.2, so
  // the text as written matters to the lookup.
  const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
      {"1.0.5", 1},
      {"1.7.2", 8},
      {"1.9", 10},
      {"1.10.36", 11},
      {"3.0.1", 12},
      {"2.0.0", std::nullopt},
      {"1.07.1", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& [version, index] : cases) {
    Balance::SetRunningGameVersion(version);
    EXPECT_EQ(Utils::GetCurrentVersionIndex(), index) << version;
  }
}

// ---------------------------------------------------------------- language and fonts

using LanguageTest = testing::RunTest;

TEST_F(LanguageTest, GameLanguageFromThePlatformLanguage) {
  // Letter case is ignored but the separator is not always: zh_TW gives zh_tw, while zh-tw gives
  // plain zh. A region is not simply cut off when it is unknown: "PT" alone gives br, yet pt_br,
  // like ru_RU, ends at English. Empty and unknown texts end there too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"PT", "br"},      {"pt-PT", "pt"}, {"pt_pt", "pt"}, {"zh_TW", "zh_tw"},    {"zh-tw", "zh"},
      {"zh_Hans", "zh"}, {"pt_br", "en"}, {"ru_RU", "en"}, {"fr", "fr"},          {"JA", "ja"},
      {"", "en"},        {"xx", "en"},    {"ko", "ko"},    {"zh_tw_hk", "zh_tw"},
  };
  for (const auto& [platform, game] : cases) {
    UseLanguage(platform);
    EXPECT_EQ(Utils::GetCurrentLanguage(), game) << platform;
  }
}

TEST_F(LanguageTest, SpecificFontByLanguage) {
  // The override is keyed by the game language. A label whose overrides lack that language, or
  // that has no overrides, uses its "fonts" entry.
  TableRef layout = Table::Map({
      {"title_lbl", Table::Map({{"fonts", "title_fnt"},
                                {"font_override", Table::Map({{"ja", "title_ja_fnt"}})}})},
      {"plain_lbl", Table::Map({{"fonts", "plain_fnt"}})},
  });
  UseLanguage("en");
  EXPECT_EQ(Utils::getSpecificFont(layout, "title_lbl"), Value("title_fnt"));
  UseLanguage("ja_JP");  // not a game locale: English
  EXPECT_EQ(Utils::getSpecificFont(layout, "title_lbl"), Value("title_fnt"));
  UseLanguage("ja");
  EXPECT_EQ(Utils::getSpecificFont(layout, "title_lbl"), Value("title_ja_fnt"));
  EXPECT_EQ(Utils::getSpecificFont(layout, "plain_lbl"), Value("plain_fnt"));
  // A label without overrides is normal, but a label that is not in the layout, or no layout at
  // all, is an assertion and not an empty result.
  EXPECT_THROW(Utils::getSpecificFont(layout, "missing_lbl"), GameAssertion);
  EXPECT_THROW(Utils::getSpecificFont(nullptr, "title_lbl"), GameAssertion);
}

// ---------------------------------------------------------------- store, device, platform

class StoreQueryTest : public testing::RunTest {
 protected:
  // The game folder is the source tree here, so files looked up under it are the shipped ones.
  void SetUp() override { engine::SetGameFolder(QM_SOURCE_DIR); }
};

TEST_F(StoreQueryTest, ExactlyTheVariantsOwnQueryHolds) {
  struct Case {
    const char* platform_store_id;
    bool (*query)();
  };
  const std::vector<Case> cases = {
      {"apple", &Utils::isAppleAppstore},   {"google", &Utils::isGooglePlay},
      {"amazon", &Utils::isAmazonAppstore}, {"mac", &Utils::isMacAppstore},
      {"nook", &Utils::isNookMarket},
  };
  // The Windows query is in this list although its variant is not among the cases: it must stay
  // false for the other five. Its own variant has a separate test, which can be skipped.
  bool (*all[])() = {&Utils::isAppleAppstore, &Utils::isGooglePlay, &Utils::isAmazonAppstore,
                     &Utils::isMacAppstore,   &Utils::isNookMarket, &Utils::isWinAppstore};
  for (const auto& c : cases) {
    // Each variant is installed over the previous one, so the count also shows that the earlier
    // variant's query no longer holds.
    StoreInfo::UpdateStoreInfo(c.platform_store_id);
    int holding = 0;
    // The count proves that one query holds, and the check of the case's own query then proves
    // that it is the right one. Neither is enough alone.
    for (auto* query : all) holding += query() ? 1 : 0;
    EXPECT_EQ(holding, 1) << c.platform_store_id;
    EXPECT_TRUE(c.query()) << c.platform_store_id;
    EXPECT_EQ(Utils::GetStoreUrl(), StoreInfo::Url());
    EXPECT_EQ(Utils::GetSocialPostUrl(), StoreInfo::Url());
  }
}

TEST_F(StoreQueryTest, NothingHoldsBeforeAVariantIsInstalled) {
  EXPECT_FALSE(Utils::isAppleAppstore());
  EXPECT_FALSE(Utils::isWinAppstoreEnabled());
  // Without a variant the address is an empty string and not an error, so callers can ask before
  // the store is known.
  EXPECT_EQ(Utils::GetStoreUrl(), "");
  EXPECT_FALSE(Utils::IsCursorEnabled());
}

TEST_F(StoreQueryTest, CursorOnTheMacStoreOrBySupportSwitch) {
  StoreInfo::UpdateStoreInfo("mac");
  EXPECT_TRUE(Utils::IsCursorEnabled());
  EXPECT_EQ(Utils::GetStringByCursor("tap", "click"), "click");
  // With no cursor text given, the touch text is returned even though the cursor is on.
  EXPECT_EQ(Utils::GetStringByCursor("tap"), "tap");
  StoreInfo::UpdateStoreInfo("apple");
  UseDevice([](engine::DeviceProfile& p) { p.mouse_pointer = true; });
  EXPECT_FALSE(Utils::IsCursorEnabled());  // a mouse counts only on the Windows store
  EXPECT_EQ(Utils::GetStringByCursor("tap", "click"), "tap");
  // The store is still the apple one, so the support switch is enough by itself to turn the cursor
  // on.
  Support::SetCursor(true);
  EXPECT_TRUE(Utils::IsCursorEnabled());
}

TEST_F(StoreQueryTest, CursorOnTheWindowsStoreWithAMouse) {
  // Installing this variant throws when its record cannot be had. That case is reported as skipped
  // and not as failed.
  try {
    StoreInfo::UpdateStoreInfo("winrt");
  } catch (const GameError&) {
    GTEST_SKIP() << "no Windows store record";
  }
  ASSERT_TRUE(Utils::isWinAppstore());
  EXPECT_TRUE(Utils::isWinAppstoreEnabled());
  // The store alone is not enough: the cursor comes on only once the profile also reports a mouse.
  EXPECT_FALSE(Utils::IsCursorEnabled());
  UseDevice([](engine::DeviceProfile& p) { p.mouse_pointer = true; });
  EXPECT_TRUE(Utils::IsCursorEnabled());
}

using PlatformTest = testing::RunTest;

TEST_F(PlatformTest, IPod4TouchInTheOsTextInAnyCase) {
  // The model text is searched for anywhere in the OS text and without regard to case. The ",1"
  // belongs to it, so "iPod4" alone does not match.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"iPod4,1", true},
      {"iPhone OS 6.1.6 (iPod4,1)", true},
      {"IPOD4,1", true},
      {"(ipod4,1)", true},
      {"iPod5,1", false},
      {"iPod4", false},
      {"iPad OS 9.3 (headless)", false},
  };
  for (const auto& [os, ipod] : cases) {
    UseDevice([&](engine::DeviceProfile& p) { p.os_text = os; });
    EXPECT_EQ(Utils::IsIPod4Touch(), ipod) << os;
  }
}

TEST_F(PlatformTest, DeviceQueries) {
  // The phone query follows the device class and the PC query the platform, so one profile can
  // satisfy both.
  UseDevice([](engine::DeviceProfile& p) {
    p.device_class = engine::kSmartphoneClass;
    p.platform = "windows";
  });
  EXPECT_TRUE(Utils::isIphone());
  EXPECT_TRUE(Utils::IsPC());
  EXPECT_TRUE(Utils::IsFullscreen());
  // The display is changed in place through the returned reference, and the next query must see
  // the change without a new profile.
  engine::Display().windowed = true;
  EXPECT_FALSE(Utils::IsFullscreen());
  UseDevice([](engine::DeviceProfile& p) {
    p.device_class = engine::kTabletClass;
    p.platform = "ios";
  });
  EXPECT_FALSE(Utils::isIphone());
  EXPECT_FALSE(Utils::IsPC());
  EXPECT_FALSE(Utils::isGooglePlusEnabled());
}

TEST_F(PlatformTest, DownloadsNeedThePlatformAndAPack) {
  struct Case {
    bool enabled;
    bool packs;
    bool available;
  };
  for (const Case& c : std::vector<Case>{
           {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}}) {
    UseDevice([&](engine::DeviceProfile& p) { p.downloads_enabled = c.enabled; });
    // The table of packs is present in each case, so the rows without packs show that an empty
    // table counts as having nothing to download.
    TableRef downloads = Table::New();
    // The pack's own table is empty; its presence under a name is what counts.
    if (c.packs) downloads->Set("loc_village", Table::New());
    Dlc::Set(Table::Map({{"downloads", downloads}}));
    EXPECT_EQ(Utils::IsDLCAvailable(), c.available) << c.enabled << c.packs;
  }
}

TEST_F(PlatformTest, SocialServices) {
  // "single" is false only when both services are available. It therefore holds with one service
  // and also with none, as the last row shows.
  struct Case {
    bool facebook;
    bool twitter;
    bool single;
  };
  for (const Case& c : std::vector<Case>{
           {true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}}) {
    UseDevice([&](engine::DeviceProfile& p) {
      p.facebook_available = c.facebook;
      p.twitter_available = c.twitter;
    });
    EXPECT_EQ(Utils::isFacebookEnabled(), c.facebook);
    EXPECT_EQ(Utils::isTwitterEnabled(), c.twitter);
    EXPECT_EQ(Utils::isSingleSocialObject(), c.single);
  }
}

}  // namespace
}  // namespace qm
