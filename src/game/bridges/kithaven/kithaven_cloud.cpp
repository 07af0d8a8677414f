// The cloud copy of the save and its judgement.
#include "game/bridges/kithaven/kithaven_cloud.h"

#include <functional>
#include <memory>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "core/save_text.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/version/in_game_version.h"
#include "game/profile/user/user_support.h"
#include "game/store/user_data_access.h"
#include "game/store/user_saves.h"

namespace qm::CloudSaves {

// Holds one cloud copy of the save for the run and decides whether it beats the local save.
// LoadSaveFile fills the shared CloudSaves::State and marks the tree with `loaded` and `path`;
// SaveData and NeedOverwriteUserSaveData then work on that same tree, so a load has to come before
// them. The judgement adds up the costs of the enabled criteria, after which a version guard or a
// support mark can overrule the sum. Data creates the table on first use, so a caller gets an
// empty table rather than a null one before any load.
const TableRef& Data() {
  State& state = Run().Get<State>();
  if (!state.data) state.data = Table::New();
  return state.data;
}

}  // namespace qm::CloudSaves

namespace qm::KithavenCloud {

namespace {

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven.cloud] " + text, style);
}

// A section the judgement reads; a save without it cannot be judged.
TableRef Section(const TableRef& save, const char* key) {
  Value v = save->Get(key);
  // Throws instead of counting the section as empty. The error leaves Score at once, and
  // NeedOverwriteUserSaveData then drops the whole sum to 0 rather than judging by the criteria
  // already read.
  if (!v.IsTable()) throw GameError(std::string("the save has no section '") + key + "'");
  return v.AsTable();
}

// A missing or non-numeric field counts as 0, unlike a missing section, which throws.
double NumberIn(const TableRef& table, const char* key) {
  return table->Get(key).Number().value_or(0);
}

double Experience(const TableRef& save) {
  return NumberIn(Section(save, "experience"), "value");
}
double Quests(const TableRef& save) {
  return NumberIn(Section(save, "statistics"), "quest_completed");
}
// Read from the root of the save, not from a section, so a save without the field gives 0 and does
// not stop the judgement.
double PlayTime(const TableRef& save) {
  return save->Get("game_play_time").Number().value_or(0);
}
double Collections(const TableRef& save) {
  TableRef stats = Section(save, "statistics");
  return NumberIn(stats, "collections_compiled") + NumberIn(stats, "artifacts_compiled");
}
double EnergySpent(const TableRef& save) {
  return NumberIn(Section(save, "statistics"), "energy_spent");
}
// Each location's completions priced by its entry cost at the level of the live save, so that a
// location is worth the same on both sides.
double Locations(const TableRef& save) {
  Value locations = Section(save, "statistics")->Get("locations");
  if (!locations.IsTable()) return 0;
  double sum = 0;
  for (const auto& [key, entry] : locations.AsTable()->Entries()) {
    if (!key.IsString() || !entry.IsTable()) continue;
    const double completed = entry.AsTable()->Get("completed").Number().value_or(0);
    // Skipped before the price is looked up, so a location that was never completed needs no entry
    // cost.
    if (completed == 0) continue;
    // With an entry cost of 20 and 3 completions a location adds 60.
    sum += Balance::getHOTransitionCost(key.AsString()) * completed;
  }
  return sum;
}

// One row of the judgement: `id` is the key for the switch, the threshold and the cost in the
// balance, `log_name` only appears in the log, and `value` is called once for each of the two
// saves.
struct Criterion {
  const char* id;
  const char* log_name;
  double (*value)(const TableRef& save);
  double threshold_scale;  // "time_spent" is given in minutes and compared in seconds
};

constexpr Criterion kCriteria[] = {
    {"experience", "experience", Experience, 1},
    {"quests_completed", "quests", Quests, 1},
    {"locations_completed", "locations", Locations, 1},
    {"time_spent", "time", PlayTime, 60},
    {"collection_completed", "collections", Collections, 1},
    {"energy_spent", "energy", EnergySpent, 1},
};

std::string Num(double v) {
  return FormatNumber14(v);
}

// Works in one direction only: a criterion in which the cloud copy trails adds nothing and never
// subtracts, so a strong lead in one can outweigh losses in others.
double Score(const TableRef& cloud, const TableRef& local) {
  double score = 0;
  for (const Criterion& c : kCriteria) {
    // Tested before the readers run, so a switched-off criterion needs neither its section in the
    // saves nor its numbers in the balance.
    if (!Balance::CloudSaveCheckEnabled(c.id)) continue;
    const double cloud_value = c.value(cloud);
    const double user_value = c.value(local);
    const double difference = cloud_value - user_value;
    const std::optional<double> diff = Balance::GetCloudSaveDiffValue(c.id);
    const std::optional<double> cost = Balance::GetClousSaveCheckCost(c.id);
    if (!diff || !cost)
      throw GameError(std::string("kithaven.cloud_save_check.") + c.id + " is incomplete");
    // Brings the threshold to the unit of the saved value: a time threshold of 10 becomes 600
    // seconds, the other criteria keep theirs.
    const double threshold = *diff * c.threshold_scale;
    // The cost is taken whole or not at all. With a threshold of 300, cloud 1500 against local
    // 1200 gives a difference of exactly 300 and earns the full cost; 1499 earns 0.
    const double result = difference >= threshold ? *cost : 0;
    Log(std::string(c.log_name) + ", cloud_save_value = " + Num(cloud_value) +
        ", user_save_value = " + Num(user_value) + ", difference = " + Num(difference) +
        ", diff_value = " + Num(threshold) + ", result_value = " + Num(result));
    score += result;
  }
  return score;
}

// A cloud copy from a newer game (any of major, minor, revision) cannot be used by this one.
bool NewerThanGame(const TableRef& cloud) {
  std::optional<std::string> text = cloud->Get("version").String();
  auto cloud_version = text ? InGameVersion::Create(*text) : nullptr;
  auto game_version = InGameVersion::Create(UserSaves::GameVersion());
  // Without two versions to compare the copy is not treated as newer, and the score decides.
  if (!cloud_version || !game_version) return false;
  if (*cloud_version <= *game_version) return false;
  Log("cloud data could not be applied - version mismatch: " + game_version->ToString() + " - " +
      cloud_version->ToString());
  return true;
}

}  // namespace

std::pair<bool, std::string> LoadSaveFile(const std::optional<std::string>& cloud_save_path) {
  Assert(cloud_save_path.has_value());
  // The previous copy is dropped before the read, so a failed load leaves a table marked as not
  // loaded instead of the older copy.
  Run().Get<CloudSaves::State>().data = Table::New();
  UserDataAccess::LoadedCopy copy = UserDataAccess::LoadCopy(*cloud_save_path);
  if (!copy) {
    CloudSaves::Data()->Set("loaded", false);
    CloudSaves::Data()->Set("path", "");
    return {false,
            "Failed to load cloud user data file \"" + *cloud_save_path + "\":\n" + copy.error};
  }
  Run().Get<CloudSaves::State>().data = copy.tree;
  // Both marks are set after the load and replace whatever the file held under these keys. They
  // are part of the tree, so SaveData writes them out with the rest.
  copy.tree->Set("loaded", true);
  copy.tree->Set("path", *cloud_save_path);
  return {true, {}};
}

std::shared_ptr<const std::string> SaveData() {
  const TableRef& data = CloudSaves::Data();
  const std::string path = data->Get("path").String().value_or("");
  // Only a copy that came from a file has a place to go back to; otherwise nothing is written and
  // the caller gets null.
  if (data->Get("loaded") != Value(true) || path.empty()) return nullptr;
  std::shared_ptr<const std::string> text;
  try {
    text = std::make_shared<const std::string>(WriteSaveText(data));
  } catch (const GameError& e) {
    // A tree with no text form.
    engine::WriteLog(std::string("Couldn't save cloud data. Error: ") + e.what(),
                     engine::LogStyle::RedBold);
    return nullptr;
  }
  // Written on the writer thread; a read of the file waits for it.
  const engine::FileWriteTicket ticket =
      engine::WriteFilesInBackground({engine::FileWrite{path, text}});
  // The text is returned before the write has finished, so a non-null result does not mean the
  // file is on disk; a failed write shows only in the log. The callback keeps its own copy of
  // `path` because it may run after this function has returned.
  engine::WhenFileWritesDone(ticket, 0, [path](const engine::FileWriteResult& result) {
    if (!result.ok) {
      engine::WriteLog("Couldn't save cloud data. Error: " + result.error,
                       engine::LogStyle::RedBold);
      return;
    }
    engine::WriteLog("Successfully save cloud data '" + path + "'", engine::LogStyle::GreenBold);
  });
  return text;
}

bool NeedOverwriteUserSaveData(const TableRef& user_save) {
  TableRef local = user_save;
  // Without a save from the caller the comparison uses the saved text, not the live profile. A
  // missing text takes the same failure branch as an unreadable one.
  if (!local) {
    const std::shared_ptr<const std::string> text = UserSaves::SavedText();
    UserDataAccess::LoadedCopy copy =
        text ? UserDataAccess::ReadCopy(*text, UserSaves::UserFileName)
             : UserDataAccess::LoadedCopy{nullptr, "the file holds no save"};
    if (!copy) {
      Log(std::string("Something went wrong. Failed to load user data file \"") +
          UserSaves::UserFileName + "\":\n" + copy.error);
      // With no local save to compare against, the answer is to leave things as they are.
      return false;
    }
    local = copy.tree;
  }
  const TableRef& cloud = CloudSaves::Data();
  double score = 0;
  try {
    score = Score(cloud, local);
  } catch (const std::exception& e) {
    score = 0;
    Log(std::string("Failed to calculate result value.\n\n") + e.what());
  }
  // Needed beside the zero score: when the minimum is 0, a score of 0 would still pass the `>=`
  // test below, and the support mark must be held back too.
  bool guarded = false;
  if (Balance::CheckVersionsOnSwitchingAccounts() && NewerThanGame(cloud)) {
    score = 0;
    guarded = true;
  }
  const double minimum = Balance::GetCloudSaveMinimumTotallCost().value_or(0);
  bool decision = !guarded && score >= minimum;
  Log("saves difference, " + Num(score) + ", override data - " + (decision ? "true" : "false"));
  // A support copy wins only for a tester in the support mode, and never over a newer version.
  if (!guarded && cloud->Get("support_is_actual_save") == Value(true) && User::isSuperUser()) {
    decision = true;
    engine::WriteLog("UserSaves.Data.support_is_actual_save");
  }
  return decision;
}

void PostResult() {
  Kithaven::State& s = Kithaven::GetState();
  struct Note {
    bool& flag;
    const char* message;
  };
  // The notes hold references into the shared state, so clearing `n.flag` clears the state's own
  // flag and each note is shown once. Several pending notes are shown in this order, for 5 seconds
  // each.
  Note notes[] = {
      {s.SupportSaveDataAppliedFromCloud, "User save data applied from cloud"},
      {s.SupportCloudDataNotActual, "User save data from cloud not actual"},
      {s.SupportCloudDataBecameActual,
       "User save data became actual and will be sent to the cloud"},
  };
  for (Note& n : notes) {
    if (!n.flag) continue;
    n.flag = false;
    Kithaven::ShowDebugMessage(n.message, 5);
  }
}

}  // namespace qm::KithavenCloud
