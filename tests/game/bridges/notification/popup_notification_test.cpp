// The local reminders over a player profile: which reminders a focus loss schedules, at which
// local dates and times, with which texts, for the tutorial, the story, energy, the daily award,
// totems and an event's end, across month ends and time zones; and the replacement of what was
// scheduled before.
#include "game/bridges/notification/popup_notification.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/safe_format.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/totem_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "services/local_notifications.h"
#include "services/services.h"

namespace qm::testing::feature {
namespace {

using Lines = std::vector<std::string>;

// The profile as the cases arrange it.
TableRef ReadTable(const std::string& text) {
  // A text that does not parse fails the test with the reader's message, and the caller goes on
  // with an empty table, because a function that returns a value cannot use ASSERT.
  DataReadResult read = ReadDataText(text, "totems.tbl");
  EXPECT_TRUE(read) << read.error;
  return read ? read.table : Table::New();
}
// The offset is passed to the engine in seconds and is set before the local time is worked out.
// The callers here leave it at zero; the two cases about other zones set offset and time
// themselves.
void Clock(int year, int month, int day, int hour, int minute, int tz_hours = 0) {
  engine::SetTimeZoneOffset(tz_hours * 3600);
  engine::SetDeviceTime(Local(year, month, day, hour, minute));
}
// Moves the cursor to a stage at which the full set of reminders applies. With the defaults of
// SetUp, only the story reminders are then left.
void PastTheTutorial() {
  User::SetCurrentTutorialStage(Tutorial::Stage_DailyAward);
}
void StartEvent() {
  User::SetUserLevel(3);  // the event's start level, with its energy full
  // The maximum is read after the level is set. Energy below it would add energy reminders to the
  // expected lists.
  User::SetValueEnergy(User::GetMaxValueEnergy());
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  // The end reminders need this record in the panel as well as the skin: EventWithoutItsAmuletNone
  // removes only the record and gets none.
  TableRef record = Table::Map({{"index", -1}, {"state", -1}, {"real_time_timer", Table::New()}});
  UserSaves::Data()
      ->Get("amulets")
      .AsTable()
      ->Get("in_panel")
      .AsTable()
      ->Set("amulet_winter", record);
}
// The respawn time is an absolute time like the ones Local returns, not a duration. The first
// totem reminder falls exactly on it.
void ActivateOwl(double respawn) {
  User::InitTotem("totem_owl");
  User::SetTotemActive("totem_owl");
  User::SetTotemRespawnTime("totem_owl", respawn);
}

class PopupNotificationTest : public FeatureTest {
 protected:
  // Sets a quiet baseline of full energy, no daily award and no active totem, so that each case
  // shows only the reminders that it arranges itself.
  void SetUp() override {
    FeatureTest::SetUp();
    // The recovery time sets the date of the first energy reminder: at 70 of 80 units, 10 * 180 =
    // 1800 seconds are missing.
    PublishBalance(
        std::string(kBalance) +
        "energy_system = { recover_time = 180 }, starting_energy = 80, gain_energy = 2,");
    // The reminders take their wording from the shipped string table, and KindOf looks up the same
    // table to recognise them.
    InstallShippedFiles(home_.path() / "game", {"assets/data/scripts/system/string-table.tbl"});
    SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
    // The item name is what the totem texts are filled with; KindOf formats with the same words,
    // so the two must stay equal.
    TotemItems::Load(ReadTable(R"(return { totem_owl = { id = "totem_owl", house_id = "station",
                                            item_name = "Owl Totem" } })"),
                     nullptr);
    User::TotemsSystemInit();
    // Ties the amulet to the winter skin that StartEvent selects.
    RegisterAmulet("amulet_winter", {"winter"}, nullptr, SelectorSkins::WINTER);
    SetLevel(1);
    User::SetValueEnergy(User::GetMaxValueEnergy());
    User::DailyAwardSetPostNotification(false);
    // Process schedules into the installed service, and Scheduled reads the same object through
    // the fixture's pointer.
    services::Install(notifications_);
  }

  // The kind of a reminder text: its type, or its own id for the event's fixed texts.
  static std::string KindOf(const std::string& text) {
    // Walks the known text ids and returns at the first one whose wording matches, so the cases
    // can compare short kinds instead of whole sentences.
    for (const auto& [type, ids] : PopupNotification::TextIds()) {
      for (const std::string& id : ids) {
        std::optional<std::string> own = FindText({id, "notifications"});
        if (!own) continue;
        // The end reminders return their own id because their order matters: each of the four
        // dates has its own text.
        if (type == PopupNotification::Type::EndEvent && *own == text) return id;
        // The table holds the totem text with a place for the name, so it is filled in before
        // comparing. A reminder with another name would come out as unknown.
        if (type == PopupNotification::Type::Totem && text == SafeFormat(*own, "Owl Totem"))
          return "totem";
        if (*own == text) return type;
      }
    }
    // Keeps the wording in the result, so that a failed comparison shows which text was not
    // recognised.
    return "unknown: " + text;
  }
  // What the service holds, soonest first, as "local date and time, kind".
  Lines Scheduled() const {
    Lines lines;
    // The list is compared in the order in which the service returns it, so the expected lines
    // must be sorted by time across all kinds.
    for (const services::ScheduledNotification& n : notifications_->List())
      lines.push_back(services::LocalTimeText(n.local) + " " + KindOf(n.text));
    return lines;
  }

  std::shared_ptr<services::LocalNotifications> notifications_ =
      std::make_shared<services::LocalNotifications>("");
};

// ---- the schedule of a focus loss

struct ScheduleCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Runs in the test body, after SetUp has built the profile, and not when the list of cases is
  // created.
  std::function<void()> arrange;
  Lines expected;  // soonest first
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) {
  *os << c.name;
}

class ReminderScheduleTest : public PopupNotificationTest,
                             public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ReminderScheduleTest, SchedulesWhatAppliesAtTheLocalTimes) {
  GetParam().arrange();
  PopupNotification::Process();
  // The whole list is compared, so a reminder too many fails just as a missing one does.
  EXPECT_EQ(Scheduled(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    FocusLoss, ReminderScheduleTest,
    ::testing::Values(
        ScheduleCase{"StoryBefore1900IncludesToday",
                     [] {
                       // Story reminders fall at 19:00 today, if that is still ahead, and then 1,
                       // 3 and 7 days later: the 10th, 11th, 13th and 17th.
                       Clock(2026, 3, 10, 18, 59);
                       PastTheTutorial();
                     },
                     {"2026-03-10T19:00:00 story", "2026-03-11T19:00:00 story",
                      "2026-03-13T19:00:00 story", "2026-03-17T19:00:00 story"}},
        ScheduleCase{"StoryAt1900SkipsToday",
                     [] {
                       // The comparison is strict: at exactly 19:00 today's reminder no longer
                       // counts as ahead.
                       Clock(2026, 3, 10, 19, 0);
                       PastTheTutorial();
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story"}},
        // A new player's cursor: the tutorial set alone, whatever else applies.
        ScheduleCase{"TutorialCursorOnlyTheTutorialSet",
                     [] {
                       // The first tutorial reminder comes 612 seconds after the focus loss, at
                       // 09:10:12, and the others at 13:00 after 1 and 3 days. Low energy, the
                       // award flag and the totem are set to show that they add nothing.
                       Clock(2026, 3, 10, 9, 0);
                       User::SetValueEnergy(10);
                       User::DailyAwardSetPostNotification(true);
                       ActivateOwl(Local(2026, 3, 10, 12, 0));
                     },
                     {"2026-03-10T09:10:12 tutorial", "2026-03-11T13:00:00 tutorial",
                      "2026-03-13T13:00:00 tutorial"}},
        ScheduleCase{"TutorialCursorSkippedTheFullSet",
                     [] {
                       // The cursor still stands in the tutorial; the skip flag alone opens the
                       // full set.
                       Clock(2026, 3, 10, 9, 0);
                       User::SetTutorialSkip(true);
                     },
                     {"2026-03-10T19:00:00 story", "2026-03-11T19:00:00 story",
                      "2026-03-13T19:00:00 story", "2026-03-17T19:00:00 story"}},
        ScheduleCase{"EmptyCursorTheFullSet",
                     [] {
                       Clock(2026, 3, 10, 20, 0);
                       // Removes the stage from the save. A missing cursor counts as past the
                       // tutorial, not as a new player.
                       UserSaves::Data()->Get("tutorial").AsTable()->Set("stage", Value());
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story"}},
        // 10 units missing at 180 seconds each: full again in 30 minutes.
        ScheduleCase{"EnergyFullAgainAndTheDaysAfter",
                     [] {
                       Clock(2026, 3, 10, 20, 0);
                       PastTheTutorial();
                       // The first reminder comes when the energy is full, at 20:30, and the next
                       // ones at 13:00 after 1 and 3 days.
                       User::SetValueEnergy(70);
                     },
                     {"2026-03-10T20:30:00 energy", "2026-03-11T13:00:00 energy",
                      "2026-03-11T19:00:00 story", "2026-03-13T13:00:00 energy",
                      "2026-03-13T19:00:00 story", "2026-03-17T19:00:00 story"}},
        ScheduleCase{"DailyAwardWhileItsFlagIsSet",
                     [] {
                       Clock(2026, 3, 10, 20, 0);
                       PastTheTutorial();
                       // The flag adds a single reminder, at 15:00 the next day.
                       User::DailyAwardSetPostNotification(true);
                     },
                     {"2026-03-11T15:00:00 daily", "2026-03-11T19:00:00 story",
                      "2026-03-13T19:00:00 story", "2026-03-17T19:00:00 story"}},
        ScheduleCase{"MonthEndRollsIntoTheNextMonth",
                     [] {
                       // From the 31st, 1, 3 and 7 days on are 1, 3 and 7 April; a day number such
                       // as 32 must never reach the service.
                       Clock(2026, 3, 31, 20, 0);
                       PastTheTutorial();
                     },
                     {"2026-04-01T19:00:00 story", "2026-04-03T19:00:00 story",
                      "2026-04-07T19:00:00 story"}},
        ScheduleCase{"YearEndRollsIntoTheNextYear",
                     [] {
                       Clock(2026, 12, 30, 20, 0);
                       PastTheTutorial();
                     },
                     {"2026-12-31T19:00:00 story", "2027-01-02T19:00:00 story",
                      "2027-01-06T19:00:00 story"}},
        // 09:00 UTC is 19:00 at UTC+10 and 04:00 at UTC-5: the hours are the device's own.
        ScheduleCase{"EastOfUtcPastTheEveningHour",
                     [] {
                       // The local clock stands at exactly 19:00, so today's reminder is skipped
                       // as in StoryAt1900SkipsToday, although it is only 09:00 in UTC.
                       engine::SetTimeZoneOffset(10 * 3600);
                       engine::SetDeviceTime(engine::FromUtcCalendar({2026, 3, 10, 9, 0, 0}));
                       PastTheTutorial();
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story"}},
        ScheduleCase{"WestOfUtcTheEveningAhead",
                     [] {
                       engine::SetTimeZoneOffset(-5 * 3600);
                       engine::SetDeviceTime(engine::FromUtcCalendar({2026, 3, 10, 9, 0, 0}));
                       PastTheTutorial();
                     },
                     {"2026-03-10T19:00:00 story", "2026-03-11T19:00:00 story",
                      "2026-03-13T19:00:00 story", "2026-03-17T19:00:00 story"}},
        ScheduleCase{
            "TotemChargingAllFourWithItsName",
            [] {
              Clock(2026, 3, 10, 20, 0);
              PastTheTutorial();
              // After the respawn time itself come 16:00 reminders 1, 3 and 7 days later, on the
              // 11th, 13th and 17th.
              ActivateOwl(Local(2026, 3, 10, 22, 15, 30));
            },
            {"2026-03-10T22:15:30 totem", "2026-03-11T16:00:00 totem", "2026-03-11T19:00:00 story",
             "2026-03-13T16:00:00 totem", "2026-03-13T19:00:00 story", "2026-03-17T16:00:00 totem",
             "2026-03-17T19:00:00 story"}},
        // Its respawn time passed: the first reminder is dropped, the 16:00 ones ahead stay.
        ScheduleCase{"TotemAlreadyFullDropsWhatPassed",
                     [] {
                       Clock(2026, 3, 11, 17, 0);
                       PastTheTutorial();
                       // Totem days count from the respawn date, the 10th, and story days from
                       // today, the 11th. The totem's 16:00 on the 11th has passed an hour ago, so
                       // the 13th and 17th remain.
                       ActivateOwl(Local(2026, 3, 10, 22, 0));
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-12T19:00:00 story",
                      "2026-03-13T16:00:00 totem", "2026-03-14T19:00:00 story",
                      "2026-03-17T16:00:00 totem", "2026-03-18T19:00:00 story"}},
        ScheduleCase{"TotemWithoutRespawnTimeNone",
                     [] {
                       Clock(2026, 3, 10, 20, 0);
                       PastTheTutorial();
                       User::InitTotem("totem_owl");
                       User::SetTotemActive("totem_owl");  // before its first charge
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story"}},
        // A save is outside input: a respawn time no calendar holds gives no reminder.
        ScheduleCase{"TotemWithADamagedRespawnTimeNone",
                     [] {
                       Clock(2026, 3, 10, 20, 0);
                       PastTheTutorial();
                       // The damaged value must cost only the totem its reminders; the story ones
                       // still go out.
                       ActivateOwl(1e300);
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story"}},
        // The event ends on the 31st: 16:00 on the 23rd, 27th, 28th and 29th, texts 04 to 01.
        ScheduleCase{"EventEndAllFour",
                     [] {
                       // The four dates lie 8, 4, 3 and 2 days before the end: 31 - 8 = 23, then
                       // 27, 28 and 29.
                       Clock(2026, 3, 10, 20, 0);
                       PastTheTutorial();
                       StartEvent();
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story", "2026-03-23T16:00:00 event_notification_04",
                      "2026-03-27T16:00:00 event_notification_03",
                      "2026-03-28T16:00:00 event_notification_02",
                      "2026-03-29T16:00:00 event_notification_01"}},
        ScheduleCase{"EventEndPastSlotsDropped",
                     [] {
                       // Of the four dates only the 23rd has passed, so text 04 is missing and the
                       // other texts keep their own dates rather than moving up.
                       Clock(2026, 3, 26, 20, 0);
                       PastTheTutorial();
                       StartEvent();
                     },
                     {"2026-03-27T16:00:00 event_notification_03", "2026-03-27T19:00:00 story",
                      "2026-03-28T16:00:00 event_notification_02",
                      "2026-03-29T16:00:00 event_notification_01", "2026-03-29T19:00:00 story",
                      "2026-04-02T19:00:00 story"}},
        ScheduleCase{"EventWithoutItsAmuletNone",
                     [] {
                       Clock(2026, 3, 10, 20, 0);
                       PastTheTutorial();
                       StartEvent();
                       // Level and skin stay as StartEvent left them, so the missing record is the
                       // only reason for the silence.
                       UserSaves::Data()
                           ->Get("amulets")
                           .AsTable()
                           ->Get("in_panel")
                           .AsTable()
                           ->Set("amulet_winter", Value());
                     },
                     {"2026-03-11T19:00:00 story", "2026-03-13T19:00:00 story",
                      "2026-03-17T19:00:00 story"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- dates and the replacement

TEST_F(PopupNotificationTest, EightDaysBeforeTheThirdLiesInTheMonthBefore) {
  engine::CalendarTime third{2026, 4, 3, 18, 30, 0};
  // The day is moved by -8 while the hour is replaced by 16 and the minutes are cleared. Going
  // back from 3 April through a March of 31 days gives 31 + 3 - 8 = 26 March.
  engine::CalendarTime moved = AddDateTime(third, -8, 16);
  // The trip through seconds and back normalises the date, so the check holds even if the moved
  // day lies outside its month.
  const engine::CalendarTime normal = engine::UtcCalendar(engine::FromUtcCalendar(moved));
  EXPECT_EQ(std::vector<int>({normal.year, normal.month, normal.day, normal.hour, normal.minute}),
            std::vector<int>({2026, 3, 26, 16, 0}));
  ExpectAssertion([] { GetBeforeEndEvent(std::nullopt, 16); }, "Nil value passed.");
}

TEST_F(PopupNotificationTest, AFocusLossThenAnExitSchedulesEveryReminderOnceAndFocusGainEmptiesIt) {
  Clock(2026, 3, 10, 20, 0);
  PastTheTutorial();
  PopupNotification::Process();
  const Lines once = Scheduled();
  // The second run has to replace the first one's reminders; adding to them would double each
  // line.
  PopupNotification::Process();
  EXPECT_EQ(Scheduled(), once);
  PopupNotification::CancelAll();
  EXPECT_TRUE(Scheduled().empty());
}

TEST_F(PopupNotificationTest, ATypeWithoutScheduleOrTextsSchedulesNothing) {
  Clock(2026, 3, 10, 20, 0);
  PopupNotification::Post(PopupNotification::Type::TotemEaster);
  PopupNotification::Post("unknown");
  EXPECT_TRUE(Scheduled().empty());
  // The award flag is off here, yet the reminder is scheduled: the flag does not hold back a
  // direct Post. This also shows that the empty list above was not due to the setup.
  PopupNotification::Post(PopupNotification::Type::Daily);
  EXPECT_EQ(Scheduled(), Lines{"2026-03-11T15:00:00 daily"});
}

TEST_F(PopupNotificationTest, OnlyTotemAndEventDatesInThePastAreIncorrect) {
  Clock(2026, 3, 10, 20, 0);
  // One second before the clock is already the past, while the clock's own second still counts as
  // correct.
  const engine::CalendarTime before{2026, 3, 10, 19, 59, 59};
  const engine::CalendarTime now{2026, 3, 10, 20, 0, 0};
  EXPECT_FALSE(PopupNotification::IsDataCorrect(PopupNotification::Type::Totem, before));
  EXPECT_FALSE(PopupNotification::IsDataCorrect(PopupNotification::Type::EndEvent, before));
  EXPECT_TRUE(PopupNotification::IsDataCorrect(PopupNotification::Type::Totem, now));
  // A past story date passes this check, so leaving out today's 19:00 reminder does not depend on
  // it.
  EXPECT_TRUE(PopupNotification::IsDataCorrect(PopupNotification::Type::Story, before));
}

}  // namespace
}  // namespace qm::testing::feature
