// The cloud save judgement: the six criteria and their thresholds, the minimum score, a scoring
// failure, the version guard and the support copy, on small fixture saves.
#include "game/bridges/kithaven/kithaven_cloud.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data_text.h"
#include "core/run.h"
#include "core/save_text.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/settings_file.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/device_cases.h"
#include "game/profile/user/user_profile.h"
#include "game/store/user_saves.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// A player the friends service marks as a tester, or not.
class TesterMark : public services::LocalFriends {
 public:
  explicit TesterMark(bool tester) : LocalFriends({}), tester_(tester) {}
  bool IsCurrentPlayerTester() const override { return tester_; }

 private:
  bool tester_;
};

// What a save holds for the judgement; the rest of a save plays no part.
struct SaveFigures {
  // Each default is the neutral figure, so a case names only what it is about. The cases use
  // designated initializers, which must follow the order of declaration: .version has to come
  // after .quests, for example, so moving a field here breaks them.
  double experience = 0;
  double quests = 0;
  // The threshold is 300 in cost, not in runs. The case with 5 runs against 3 is 2 * 200 = 400
  // ahead and counts, while a lead of one run would be only 200.
  double location_runs = 0;  // completions of one location priced 200
  // The balance gives its threshold of 30 in minutes: 1800 seconds reach it and 1799 do not.
  double play_time = 0;      // seconds
  double collections = 0;
  // Has no criterion of its own in the balance text. One artifact and no collection still reaches
  // the collection threshold of 1.
  double artifacts = 0;
  double energy_spent = 0;
  // Equal to the version the test writes into settings.ini, so a case that says nothing about
  // versions passes the guard.
  const char* version = "1.10.60";
  // False leaves the whole table out of the save, which is a scoring failure and not the same as a
  // table full of zeros.
  bool statistics = true;
  bool support_copy = false;
};

// Builds a new table on each call, so the cloud and local saves of a case never share data.
TableRef SaveOf(const SaveFigures& f) {
  TableRef save = Table::Map({{"experience", Table::Map({{"value", f.experience}})},
                              {"game_play_time", f.play_time},
                              {"version", f.version}});
  // Experience, play time and version sit outside this table. A save without statistics therefore
  // still carries its 5000 experience, and the case expects even that to score nothing.
  if (f.statistics) {
    save->Set(
        "statistics",
        Table::Map({{"quest_completed", f.quests},
                    {"collections_compiled", f.collections},
                    {"artifacts_compiled", f.artifacts},
                    {"energy_spent", f.energy_spent},
                    {"locations", Table::Map({{"PorchLocation",
                                               Table::Map({{"completed", f.location_runs}})}})}}));
  }
  // The key is absent, not false, in an ordinary save.
  if (f.support_copy) save->Set("support_is_actual_save", true);
  return save;
}

// The cases fill this by position. One that sets tester must also spell out the minimum and the
// version switch before it, as in "true, 3, true, true", so new fields belong at the end.
struct JudgementCase {
  const char* name;
  SaveFigures cloud;
  SaveFigures local;
  bool wins;
  // Experience and quests cost 2 each and the other enabled criteria 1 each. No single criterion
  // reaches 3, but experience with play time does: 2 + 1.
  double minimum = 3;
  bool check_versions = true;
  bool tester = false;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const JudgementCase& c, std::ostream* os) {
  *os << c.name;
}

// Only the minimum and the version switch vary between cases; the thresholds and costs are the
// fixed ground the figures are chosen against. std::to_string writes 3 as "3.000000", which the
// data reader takes as the same number.
std::string BalanceText(const JudgementCase& c) {
  // The first piece is made a std::string so that + joins text. Without it, a literal and the
  // result of the conditional would be two character pointers, which cannot be added.
  return std::string(
             "balance = {\n  allow_support = true,\n  check_versions_on_switching_accounts = ") +
         (c.check_versions ? "true" : "false") +
         ",\n  location_state = { Default = { location_transition = 200 } },\n"
         "  kithaven = {\n    minimum_totall_cost = " +
         std::to_string(c.minimum) +
         ",\n    cloud_save_check = {\n"
         "      experience = { enabled = true, diff = 500, cost = 2 },\n"
         "      quests_completed = { enabled = true, diff = 3, cost = 2 },\n"
         "      locations_completed = { enabled = true, diff = 300, cost = 1 },\n"
         "      time_spent = { enabled = true, diff = 30, cost = 1 },\n"
         "      collection_completed = { enabled = true, diff = 1, cost = 1 },\n"
         "      energy_spent = { enabled = false, diff = 300, cost = 1 },\n"
         "    },\n  },\n}\n";
}

// The parameter interface is mixed in separately because RunTest already brings the GoogleTest
// base class, and TestWithParam would bring a second one.
class CloudJudgementTest : public RunTest, public ::testing::WithParamInterface<JudgementCase> {};

// Sets up everything the judgement reads besides its argument (game version, balance, player,
// cloud copy), then asks once and compares the answer.
TEST_P(CloudJudgementTest, TheCloudCopyWinsByItsScoreGuardAndSupportMark) {
  const JudgementCase& c = GetParam();
  // The guard compares with this version part by part as numbers. 1.9.4 counts as older than
  // 1.10.60 since 9 is below 10, though as text it would sort after it.
  home_.Write("settings.ini", "[game]\nversion = 1.10.60\n");
  engine::SetGameFolder(home_.path().string());
  ASSERT_TRUE(engine::SetSettingsFile("settings.ini"));
  DataReadResult read = ReadDataText(BalanceText(c), "balance.tbl", {"balance", false});
  // Stops the case before a table that failed to parse is published, and shows the reader's own
  // message.
  ASSERT_TRUE(read) << read.error;
  Balance::Publish(Balance::Ref(Value(read.table)));
  services::Install(std::make_shared<TesterMark>(c.tester));
  User::InstallBalanceHooks();
  UserSaves::SetData(Table::Map({{"ho_scenes", Table::New()}}));
  // The cloud copy goes straight into the run's state, so no file has to be loaded. The judgement
  // receives only the local save as its argument and finds this one by itself.
  qm::Run().Get<CloudSaves::State>().data = SaveOf(c.cloud);
  const bool wins = KithavenCloud::NeedOverwriteUserSaveData(SaveOf(c.local));
  // Gathered after the judgement, so a failing case shows what was logged on the way to the wrong
  // answer.
  std::string log;
  for (const engine::LogLine& line : engine::LogRecord()) log += line.text + "\n";
  EXPECT_EQ(wins, c.wins) << log;
}

// Not an empty save: it has the current version and a statistics table of zeros, so it can be
// scored and passes the guard.
constexpr SaveFigures kNothing{};

// Most losing cases sit just under a limit. With 500 experience against 100 the lead is 400, below
// 500, so only the 2 points for quests remain and 2 is less than 3. With a minimum of 0, a score
// of 0 is enough, even after a scoring failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudJudgementTest,
    ::testing::Values(
        // experience 2 + quests 2, each ahead by exactly its threshold
        JudgementCase{
            "thresholds reached exactly count", {.experience = 500, .quests = 3}, kNothing, true},
        JudgementCase{"a point below the minimum keeps the local save",
                      {.experience = 500, .quests = 2},
                      kNothing,
                      false},
        JudgementCase{"a score equal to the minimum wins",
                      {.experience = 500, .play_time = 1800},
                      kNothing,
                      true},
        JudgementCase{"play time a second short of its minutes does not count",
                      {.experience = 500, .play_time = 1799},
                      kNothing,
                      false},
        JudgementCase{"locations count at their entry cost",
                      {.experience = 500, .location_runs = 5},
                      {.location_runs = 3},
                      true},
        JudgementCase{"artifacts count with collections",
                      {.experience = 500, .artifacts = 1},
                      kNothing,
                      true},
        JudgementCase{"a disabled criterion adds nothing",
                      {.experience = 500, .energy_spent = 5000},
                      kNothing,
                      false},
        JudgementCase{"differences are cloud minus local",
                      {.experience = 500, .quests = 3},
                      {.experience = 100},
                      false},
        JudgementCase{"a save without statistics scores nothing",
                      {.experience = 5000, .quests = 30, .statistics = false},
                      kNothing,
                      false},
        JudgementCase{"a minimum of 0 wins after a scoring failure",
                      {.statistics = false},
                      kNothing,
                      true,
                      0},
        JudgementCase{"a minimum of 0 wins when nothing counts", kNothing, kNothing, true, 0},
        JudgementCase{"a newer minor version is refused",
                      {.experience = 500, .quests = 3, .version = "1.11.0"},
                      kNothing,
                      false},
        JudgementCase{"a newer major version is refused",
                      {.experience = 500, .quests = 3, .version = "2.3.0"},
                      kNothing,
                      false},
        JudgementCase{"an older version passes the guard",
                      {.experience = 500, .quests = 3, .version = "1.9.4"},
                      kNothing,
                      true},
        JudgementCase{"without the guard a newer version is judged",
                      {.experience = 500, .quests = 3, .version = "1.11.0"},
                      kNothing,
                      true,
                      3,
                      false},
        JudgementCase{"a support copy wins for a tester",
                      {.support_copy = true},
                      kNothing,
                      true,
                      3,
                      true,
                      true},
        JudgementCase{"a support copy counts nothing for other players",
                      {.support_copy = true},
                      kNothing,
                      false},
        JudgementCase{"a support copy never beats the version guard",
                      {.version = "1.11.0", .support_copy = true},
                      kNothing,
                      false,
                      3,
                      true,
                      true}),
    ByName());

class CloudCopyTest : public RunTest {};

// Follows one copy from file to memory and back to the same file, then loads a damaged file in the
// same run to see that the good copy does not linger.
TEST_F(CloudCopyTest, ALoadedCopyIsWrittenBackOverItsFileAndAFailedLoadLeavesNothing) {
  TableRef bonuses = Table::New();
  for (const char* b : {"hint", "day", "palette", "photo", "magic_ball", "lamp"})
    bonuses->Set(b, Table::New());
  const std::string file =
      home_.Write("handover/user.tbl", WriteSaveText(Table::Map({{"version", "1.10.60"},
                                                                 {"ho_scenes", Table::New()},
                                                                 {"queue", Table::New()},
                                                                 {"energy", Table::New()},
                                                                 {"experience", Table::New()},
                                                                 {"bonuses", bonuses}})));
  // The result is a pair: whether the load succeeded, and the reason when it did not.
  auto [loaded, reason] = KithavenCloud::LoadSaveFile(file);
  ASSERT_TRUE(loaded) << reason;
  // The copy remembers where it came from. SaveData takes no path, yet its text must land in this
  // same file.
  EXPECT_EQ(CloudSaves::Data()->Get("path"), Value(file));
  // Changed after loading, so the text written back can be told from the text that was read.
  CloudSaves::Data()->Set("ingame_payload", "payload");
  std::shared_ptr<const std::string> written = KithavenCloud::SaveData();
  // The pointer is null when there is nothing to write, so this check has to come before the
  // dereferences below.
  ASSERT_NE(written, nullptr);
  EXPECT_NE(written->find("payload"), std::string::npos);
  engine::WaitForAllFileWrites();  // the copy is written on the writer thread
  EXPECT_EQ(TempDir::Read(file), *written);

  home_.Write("handover/bad/user.tbl", "return { broken");
  auto [bad, why] = KithavenCloud::LoadSaveFile(home_.File("handover/bad/user.tbl"));
  EXPECT_FALSE(bad);
  EXPECT_NE(why.find("Failed to load cloud user data file"), std::string::npos);
  EXPECT_EQ(CloudSaves::Data()->Get("loaded"), Value(false));
  EXPECT_EQ(KithavenCloud::SaveData(), nullptr);  // nothing to write
  // The damaged file keeps its exact content: neither the failed load nor the refused save writes
  // over it.
  EXPECT_EQ(TempDir::Read(home_.File("handover/bad/user.tbl")), "return { broken");
}

TEST_F(CloudCopyTest, PendingNotesAreClearedOnceShown) {
  Kithaven::State& s = Kithaven::GetState();
  // All three notes are raised together, and the check below joins them with "or", so a single one
  // left standing fails the test.
  s.SupportSaveDataAppliedFromCloud = s.SupportCloudDataNotActual = s.SupportCloudDataBecameActual =
      true;
  KithavenCloud::PostResult();
  EXPECT_FALSE(s.SupportSaveDataAppliedFromCloud || s.SupportCloudDataNotActual ||
               s.SupportCloudDataBecameActual);
}

}  // namespace
}  // namespace qm::testing
