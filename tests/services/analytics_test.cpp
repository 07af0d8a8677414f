// The local analytics service: the wire form of typed reports, the log file, the reporting switch.
#include "services/local_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/html_log.h"
#include "service_test.h"
#include "services/secrets.h"

namespace qm::services {
namespace {

// Drives one analytics service through its reports, custom events and mode changes, then checks
// both places an entry ends up: the list in memory and the text of the log file. Reports keep
// their call form in both. In the file, events and modes get a leading word, line breaks are
// escaped and registered secrets are masked. The tests share no entries, because each test gets a
// new fixture and so a new service.
class AnalyticsTest : public testing::ServiceTest {
 protected:
  // Also called by the initializer of kalvo_, which works because user() comes from the base
  // class, built before the members.
  std::filesystem::path log_file() const { return user() / "data/kalvo.log"; }
  LocalAnalytics kalvo_{log_file()};
};

TEST_F(AnalyticsTest, TypedReportsAreWrittenInCallForm) {
  struct Case {
    // Taking the interface type sends each report through AnalyticsService, as the game would call
    // it, and not through LocalAnalytics directly.
    std::function<void(AnalyticsService&)> send;
    const char* text;
  } cases[] = {
      {[](auto& a) { a.ReportVersion("1.5.2"); }, "version('1.5.2')"},
      {[](auto& a) { a.ReportMissionEnd("farm_barn", true, "win"); },
       "mission_end('farm_barn', true, 'win')"},
      {[](auto& a) { a.ReportLevel(7, true); }, "level(7, true)"},
      {[](auto& a) { a.ReportResourceBalance("gold", 150, 20, 0.5, 0, 100); },
       "resource_balance('gold', 150, 20, 0.5, 0, 100)"},
      {[](auto& a) { a.ReportItemConsumed("hint_item_hint", 1, "", 0); },
       "item_consumed('hint_item_hint', 1, '', 0)"},
      {[](auto& a) { a.ReportItemBoughtForMoney("pack", 1, 99); },
       "item_bought_for_money('pack', 1, 99)"},
      {[](auto& a) { a.ReportGameQuantumEnd("farm_barn", 3, 1, false, 61.25); },
       "game_quantum_end('farm_barn', 3, 1, false, 61.25)"},
  };
  for (const auto& c : cases) {
    // One service takes all the cases, so entries() grows by one a round and back() is the report
    // just sent.
    c.send(kalvo_);
    // Must stop the test here: back() on an empty list is undefined behaviour.
    ASSERT_FALSE(kalvo_.entries().empty());
    EXPECT_EQ(kalvo_.entries().back().text, c.text);
    EXPECT_EQ(kalvo_.entries().back().kind, AnalyticsEntry::Kind::Report);
  }
}

TEST_F(AnalyticsTest, EventsAndModesGoToTheLogFileInOrder) {
  kalvo_.SetModeId("app_loading");
  // The quote inside 'it's' is deliberate: event text is passed on as it came, neither parsed nor
  // escaped.
  kalvo_.SendCustomEvent("ce_resource_change('gold', -5, 10, 'it's')");
  kalvo_.ReportVersion("1.0");
  EXPECT_EQ(kalvo_.mode_id(), "app_loading");
  // EventTexts holds custom events alone, without the word "event" that the file puts before them;
  // the mode and the version report are left out.
  EXPECT_EQ(kalvo_.EventTexts(),
            std::vector<std::string>{"ce_resource_change('gold', -5, 10, 'it's')"});
  EXPECT_EQ(ReadUser("data/kalvo.log"),
            "mode('app_loading')\n"
            "event ce_resource_change('gold', -5, 10, 'it's')\n"
            "version('1.0')\n");
}

// The log stays open between its lines: a session's entries walk to the file once, not per line.
TEST_F(AnalyticsTest, TheLogFileIsOpenedOnceForAllItsLines) {
  engine::PlanFileFault(engine::FileFaultPlan{.only = engine::FileCall::Open});  // counts opens
  kalvo_.SetModeId("map");
  for (const char* text : {"ce_a()", "ce_b()", "ce_c()"}) kalvo_.SendCustomEvent(text);
  kalvo_.ReportLevel(2, false);
  // The plan was set after kalvo_ was built, and five lines follow it, so an open per line would
  // count 5.
  EXPECT_EQ(engine::FileCallCount(), 1u);
  // Lifted before ReadUser, so that the test's own reading runs without the plan.
  engine::PlanFileFault(std::nullopt);
  EXPECT_EQ(ReadUser("data/kalvo.log"),
            "mode('map')\nevent ce_a()\nevent ce_b()\nevent ce_c()\nlevel(2, false)\n");
}

TEST_F(AnalyticsTest, ALineBreakInAnEventCannotForgeALogLine) {
  kalvo_.SendCustomEvent("ce_a()\nversion('9.9')");
  // In the file the break becomes two characters, a backslash and an n, so the whole event stays
  // one line and "version('9.9')" does not start a line of its own.
  EXPECT_EQ(ReadUser("data/kalvo.log"), "event ce_a()\\nversion('9.9')\n");
  EXPECT_EQ(kalvo_.EventTexts().front(), "ce_a()\nversion('9.9')");  // the service got it unchanged
}

TEST_F(AnalyticsTest, ReportingOffSendsNothingUntilSwitchedOn) {
  kalvo_.SetBundleId("com.zqe.quillmarshkv");
  kalvo_.SetReportingEnabled(false);
  kalvo_.SendCustomEvent("ce_a()");
  kalvo_.ReportVersion("1.0");
  kalvo_.SetModeId("map");
  EXPECT_TRUE(kalvo_.entries().empty());
  // The event, the version report and the mode change each count as dropped, although the mode
  // itself is remembered.
  EXPECT_EQ(kalvo_.dropped(), 3);
  EXPECT_EQ(kalvo_.mode_id(), "map");  // the mode is still kept
  kalvo_.SetReportingEnabled(true);
  kalvo_.SendCustomEvent("ce_b()");
  // ce_a() does not turn up after the switch: what is dropped is not queued for later.
  EXPECT_EQ(kalvo_.EventTexts(), std::vector<std::string>{"ce_b()"});
  EXPECT_EQ(kalvo_.bundle_id(), "com.zqe.quillmarshkv");
}

TEST_F(AnalyticsTest, AnUnwritableLogKeepsEntriesInMemoryAndSaysSo) {
  // A plain file named "blocked" makes it impossible to create a folder of that name, so the log
  // below it cannot be opened.
  WriteUser("blocked", "a file where the folder should be");
  LocalAnalytics kalvo(user() / "blocked/kalvo.log");
  kalvo.SendCustomEvent("ce_a()");
  kalvo.SendCustomEvent("ce_b()");
  EXPECT_EQ(kalvo.entries().size(), 2u);
  EXPECT_TRUE(engine::LogContains("[kalvo] cannot write the analytics log"));
}

TEST_F(AnalyticsTest, RegisteredSecretsNeverReachTheLogFile) {
  // Registered before the event is sent, as the masking is done while the line is written.
  RegisterSecret("receipt-7f3a9c");
  kalvo_.SendCustomEvent("ce_buy('receipt-7f3a9c')");
  EXPECT_EQ(ReadUser("data/kalvo.log"), "event ce_buy('[secret]')\n");
}

TEST_F(AnalyticsTest, TheUpdateMessageIsShownNotReported) {
  kalvo_.ShowAppNeedsUpdate();
  EXPECT_EQ(kalvo_.update_messages_shown(), 1);
  EXPECT_TRUE(kalvo_.entries().empty());
}

}  // namespace
}  // namespace qm::services
