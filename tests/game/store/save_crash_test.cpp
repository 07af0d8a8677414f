// The save store stopped at every file call of a save, by a kill or a failing disk: a load
// afterwards finds the newest save whose write had completed, with its checksum, and nothing
// that was whole is kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/callbacks.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "engine/text_files.h"
#include "game/store/save_fixture.h"
#include "game/store/user_saves.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class SaveCrashTest : public testing::SaveStoreTest {
 protected:
  using Files = std::map<std::string, std::string>;

  // Every file of the save folder's data folder, by name.
  Files Snapshot() const {
    engine::WaitForAllFileWrites();
    Files files;
    for (const auto& entry : fs::directory_iterator(UserPath("data")))
      files[entry.path().filename().string()] = testing::TempDir::Read(entry.path().string());
    return files;
  }
  void Restore(const Files& files) const {
    fs::remove_all(UserPath("data"));
    for (const auto& [name, bytes] : files) Put("data/" + name, bytes);
  }
  std::vector<std::string> KeptAside() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Snapshot())
      if (name.find(UserSaves::kKeptAsideSuffix) != std::string::npos) names.push_back(name);
    return names;
  }

  // A new run of the game that loads the folder as it stands: the coins of the save it loaded
  // (none when nothing loaded), and the file it came from.
  struct Loaded {
    std::optional<double> coins;
    std::string file;
    bool checksum_holds = false;
  };
  Loaded LoadInANewRun() {
    ScopedRun run;
    Configure(false);
    engine::ClearLogRecord();
    Loaded loaded;
    if (!UserSaves::LoadUserData()) return loaded;
    loaded.coins = Money().Number();
    loaded.file = engine::LogContains("Successfully loaded user data file \"data/user.tbl\"")
                      ? "data/user.tbl"
                      : "data/user.tbl.bak";
    loaded.checksum_holds = CrcHolds(loaded.file);
    return loaded;
  }

  // How a save is followed by a copy of it to the backup: none, or one asked for in the frame
  // that made the save, or between frames once the save is queued.
  enum class Backup { None, InTheFrame, BetweenFrames };

  // In a new run that loaded the folder, a save of `coins` under the plan; the calls it made.
  std::size_t SaveInANewRun(double coins, std::optional<engine::FileFaultPlan> plan,
                            Backup backup = Backup::None) {
    ScopedRun run;
    Configure(false);
    EXPECT_TRUE(UserSaves::LoadUserData());
    UserSaves::Data()->Set("money", coins);
    engine::PlanFileFault(plan);
    if (backup == Backup::InTheFrame) {
      engine::Post([] {
        UserSaves::SaveData();
        UserSaves::SaveBackupData();
      });
      engine::Frame(16);
    } else {
      UserSaves::SaveData();
      if (backup == Backup::BetweenFrames) UserSaves::SaveBackupData();
    }
    UserSaves::FinishSaving();
    const std::size_t calls = engine::FileCallCount();
    engine::PlanFileFault(std::nullopt);
    return calls;
  }

  // Two saves stand: 200 coins in the main file, 100 in the backup.
  Files TwoSaves() {
    StartNewGame();
    UserSaves::Data()->Set("money", 200);
    EXPECT_TRUE(Saved());
    return Snapshot();
  }
};

// Killed, or stopped by a failing disk, at each call of a save; then a load in a new run, and the
// game's next save from there.
TEST_F(SaveCrashTest, AStopAtAnyCallOfASaveLoadsTheNewestSaveWhoseWriteCompleted) {
  const Files before = TwoSaves();
  const std::size_t calls = SaveInANewRun(300, engine::FileFaultPlan{});
  ASSERT_GE(calls, 16u);  // four files, each written beside, synced, renamed and its folder synced
  for (engine::FileFault fault : {engine::FileFault::Kill, engine::FileFault::Fail}) {
    const bool kill = fault == engine::FileFault::Kill;
    for (std::size_t at = 1; at <= calls; ++at) {
      SCOPED_TRACE(std::string(kill ? "killed" : "failed") + " at call " + std::to_string(at) +
                   " of " + std::to_string(calls));
      Restore(before);
      SaveInANewRun(300, kill ? engine::KillAtFileCall(at) : engine::FailFileCall(at));
      Loaded loaded = LoadInANewRun();
      // The last call syncs the folder after the new file took its name: that write completed.
      EXPECT_EQ(loaded.coins, at == calls ? 300 : 200);
      EXPECT_TRUE(loaded.checksum_holds) << loaded.file;
      EXPECT_EQ(KeptAside(), std::vector<std::string>{});
      // The game goes on from what it loaded: its next save is whole and loads.
      SaveInANewRun(400, std::nullopt);
      EXPECT_EQ(LoadInANewRun().coins, 400);
      EXPECT_EQ(KeptAside(), std::vector<std::string>{});
    }
  }
}

TEST_F(SaveCrashTest, ASaveNeverReadsBackWhatTheStoreHolds) {
  TwoSaves();
  {
    ScopedRun run;
    Configure(false);
    ASSERT_TRUE(UserSaves::LoadUserData());
    // From here on the store knows the files: its saves only write.
    engine::PlanFileFault(engine::FailFileCall(0, EIO, engine::FileCall::Read));  // counts reads
    for (double coins : {300, 400, 500}) {
      UserSaves::Data()->Set("money", coins);
      ASSERT_TRUE(UserSaves::SaveData());
      EXPECT_TRUE(UserSaves::FinishSaving());
    }
    EXPECT_EQ(engine::FileCallCount(), 0u);
    engine::PlanFileFault(std::nullopt);
  }
  EXPECT_EQ(LoadInANewRun().coins, 500);
  SaveReadResult backup = engine::ReadSaveFile(UserPath("data/user.tbl.bak"));
  ASSERT_TRUE(backup) << backup.error;
  EXPECT_EQ(backup.root->RawGet("__money"), Value(400));  // the save before the last, from memory
}

// A save copied to its backup, killed at each call of the writes: the next load finds a whole
// save, the new one once the main file holds it, and without a stop the backup holds it too.
TEST_F(SaveCrashTest, AKillWhileASaveIsCopiedToItsBackupLoadsAWholeSave) {
  const Files before = TwoSaves();
  for (Backup backup : {Backup::InTheFrame, Backup::BetweenFrames}) {
    SCOPED_TRACE(backup == Backup::InTheFrame ? "asked in the frame" : "asked between frames");
    Restore(before);
    const std::size_t calls = SaveInANewRun(300, engine::FileFaultPlan{}, backup);
    SaveReadResult copy = engine::ReadSaveFile(UserPath("data/user.tbl.bak"));
    ASSERT_TRUE(copy) << copy.error;
    EXPECT_EQ(copy.root->RawGet("__money"), Value(300));
    EXPECT_TRUE(CrcHolds("data/user.tbl.bak"));
    for (std::size_t at = 1; at <= calls; ++at) {
      SCOPED_TRACE("killed at call " + std::to_string(at) + " of " + std::to_string(calls));
      Restore(before);
      SaveInANewRun(300, engine::KillAtFileCall(at), backup);
      const Loaded loaded = LoadInANewRun();
      ASSERT_TRUE(loaded.coins.has_value());
      EXPECT_TRUE(*loaded.coins == 200 || *loaded.coins == 300) << *loaded.coins;
      EXPECT_TRUE(loaded.checksum_holds) << loaded.file;
      EXPECT_EQ(KeptAside(), std::vector<std::string>{});
    }
  }
}

// A save that fails to load is copied aside before a new game is written over it: stopped at any
// call of that copy or of the new game's first save, the old bytes stay on the disk.
TEST_F(SaveCrashTest, AKillWhileKeepingAFailedSaveAsideLosesNothing) {
  const std::string broken = "return { broken save";
  auto load_and_start_again = [&](std::optional<engine::FileFaultPlan> plan) {
    ScopedRun run;
    Configure(false);
    engine::PlanFileFault(plan);
    UserSaves::LoadUserData();
    NewGameSaved();
    const std::size_t calls = engine::FileCallCount();
    engine::PlanFileFault(std::nullopt);
    return calls;
  };
  Put("data/user.tbl", broken);
  const Files before = Snapshot();
  const std::size_t calls = load_and_start_again(engine::FileFaultPlan{});
  for (std::size_t at = 1; at <= calls; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at) + " of " + std::to_string(calls));
    Restore(before);
    load_and_start_again(engine::KillAtFileCall(at));
    const Files after = Snapshot();
    bool kept = false;
    for (const auto& [name, bytes] : after)
      kept = kept || (bytes == broken && name.find(".tmp") == std::string::npos);
    EXPECT_TRUE(kept);
  }
}

// The backup a save makes of the save before it: the main file under a second name when it holds
// that save, a copy of the store's bytes when it was changed behind the store. A copy asked for on
// its own, while the main file keeps its name, is a copy. Either way, with the main file broken, a
// new run loads the backup, whole.
TEST_F(SaveCrashTest, ABackupOfThePreviousSaveRestoresWhenTheMainFileIsBroken) {
  enum class Before { Nothing, MainChangedBehindTheStore, BackupAskedFor };
  struct Case {
    const char* name;
    Before before;
    bool same_file;  // the backup is the file the main file was
  };
  for (const Case& c :
       {Case{"the main file holds the save", Before::Nothing, true},
        Case{"the main file was changed behind the store", Before::MainChangedBehindTheStore,
             false},
        Case{"a backup was asked for after the save", Before::BackupAskedFor, true}}) {
    SCOPED_TRACE(c.name);
    ScopedRun run;
    Configure(true);
    StartNewGame();
    UserSaves::Data()->Set("money", 100);
    ASSERT_TRUE(Saved());
    // A name of the test's own for the file the main name holds now, outside the save folder.
    const fs::path was_main = UserPath("was_main.tbl");
    fs::remove(was_main);
    fs::create_hard_link(UserPath("data/user.tbl"), was_main);
    if (c.before == Before::MainChangedBehindTheStore) {
      Put("data/user.tbl", "return { changed behind the store }");
    } else if (c.before == Before::BackupAskedFor) {
      UserSaves::SaveBackupData();
      UserSaves::FinishSaving();
      EXPECT_FALSE(fs::equivalent(UserPath("data/user.tbl.bak"), UserPath("data/user.tbl")));
    }
    UserSaves::Data()->Set("money", 200);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(fs::equivalent(UserPath("data/user.tbl.bak"), was_main), c.same_file);
    EXPECT_FALSE(fs::equivalent(UserPath("data/user.tbl.bak"), UserPath("data/user.tbl")));
    for (const auto& [name, bytes] : Snapshot())
      EXPECT_EQ(name.find(engine::kTemporarySuffix), std::string::npos) << name;
    Put("data/user.tbl", "return { broken save");
    const Loaded loaded = LoadInANewRun();
    EXPECT_EQ(loaded.coins, 100);
    EXPECT_EQ(loaded.file, "data/user.tbl.bak");
    EXPECT_TRUE(loaded.checksum_holds);
  }
}

}  // namespace
}  // namespace qm
