// The save store on real files: load paths, new games, the write order, refusals, saves that never
// make a frame wait, and the screen history.
#include "game/store/user_saves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "engine/text_files.h"
#include "game/common/utils/strings.h"
#include "game/profile/user/user_delegates.h"
#include "game/store/save_fixture.h"
#include "game/top/main/seams.h"

namespace qm {
namespace {

using testing::SaveStoreTest;
namespace fs = std::filesystem;

const char* const kMainSave = "data/user.tbl";
const char* const kBak = "data/user.tbl.bak";

// ------------------------------------------------------------------ load paths

TEST_F(SaveStoreTest, FirstStartWithoutFilesIsNoError) {
  engine::ClearLogRecord();
  bool handler_called = false;
  EXPECT_FALSE(UserSaves::LoadUserData([&] { handler_called = true; }));
  EXPECT_FALSE(handler_called);
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(engine::IsMessageBoxOpen());
  EXPECT_FALSE(engine::LogContains("Failed"));
  EXPECT_FALSE(engine::LogContains("CRC"));
  EXPECT_EQ(engine::CurrentFolderKind(), engine::FolderKind::Game);
}

TEST_F(SaveStoreTest, NewGameThenNextRunLoadsIt) {
  StartNewGame();
  EXPECT_TRUE(Exists(kMainSave));
  EXPECT_TRUE(CrcHolds(kMainSave));
  EXPECT_FALSE(Exists(kBak));  // nothing to back up before the first save
  UserSaves::Data()->Set("money", 345);
  ASSERT_TRUE(Saved());
  EXPECT_TRUE(CrcHolds(kBak));  // the first save, copied before the second write

  qm::testing::TestRun next;  // a new run of the game on the same folders
  Configure(false);
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(345));
  EXPECT_TRUE(engine::LogContains("Successfully loaded user data file \"data/user.tbl\""));
}

TEST_F(SaveStoreTest, HandEditedMainFileFallsBackToTheGoodBackup) {
  StartNewGame();
  UserSaves::Data()->Set("money", 500);
  ASSERT_TRUE(Saved());  // backup = the first save (100 coins)
  const std::string backup_before = Bytes(kBak);
  std::string edited = Bytes(kMainSave);
  edited.replace(edited.find("[\"__money\"]=500"), 15, "[\"__money\"]=999");
  Put(kMainSave, edited);
  engine::ClearLogRecord();

  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_TRUE(engine::LogContains("User data file \"data/user.tbl\" CRC check failed"));
  EXPECT_EQ(
      Events(),
      (std::vector<std::string>{"savegame_load_failed('1.10.60', true, 'CRC check failed')"}));
  EXPECT_EQ(Money(), Value(100));            // the backup's coins
  EXPECT_FALSE(engine::IsMessageBoxOpen());  // no box for the main file
  // The edited file is kept aside before anything is written over it; the backup that loaded
  // is not.
  EXPECT_EQ(Bytes("data/user.tbl.bad-1"), edited);
  EXPECT_FALSE(Exists("data/user.tbl.bak.bad-1"));

  ASSERT_TRUE(Saved());
  EXPECT_EQ(Bytes(kBak), backup_before);  // the edited main file was not copied to the backup
  EXPECT_TRUE(CrcHolds(kMainSave));
  EXPECT_EQ(Bytes("data/user.tbl.bad-1"), edited);
}

TEST_F(SaveStoreTest, BadBackupHaltsWithARepeatingBoxAndWritesNothing) {
  struct Case {
    const char* name;
    bool break_checksum;  // else the text does not read
    const char* reason;
    const char* cause;
  };
  for (const Case& c :
       {Case{"checksum", true, "User data file \"data/user.tbl.bak\" CRC check failed",
             "CRC check failed"},
        Case{"text", false,
             "Failed to load user data file \"data/user.tbl.bak\": ", "Failed to load table"}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Configure(true);
    Put(kMainSave, "return { broken");  // no checksum file: refused
    if (c.break_checksum) {
      PutSave(kBak, SaveTree(10));
      Put(kBak, Bytes(kBak) + " ");
    } else {
      Put(kBak, "return { {");
      ASSERT_TRUE(
          engine::WriteFile(UserPath(kBak) + ".crc", *engine::FileChecksum(UserPath(kBak))));
    }
    const std::string main_bytes = Bytes(kMainSave);
    const std::string bak_bytes = Bytes(kBak);
    bool handler_called = false;

    EXPECT_FALSE(UserSaves::LoadUserData([&] { handler_called = true; }));
    EXPECT_TRUE(handler_called);
    EXPECT_TRUE(UserSaves::IsHalted());
    auto box = engine::CurrentMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(box->text.rfind("Failed to load saved game. Please wait for game update or contact "
                              "support.\nReason : " +
                                  std::string(c.reason),
                              0),
              0u)
        << box->text;
    EXPECT_EQ(box->buttons, std::vector<std::string>{"ok"});
    EXPECT_EQ(Events().back(),
              "savegame_load_failed('1.10.60', false, '" + std::string(c.cause) + "')");
    // Closing the box shows it again.
    const int first = box->id;
    ASSERT_TRUE(engine::AnswerMessageBox("ok"));
    engine::Frame(16);
    auto again = engine::CurrentMessageBox();
    ASSERT_TRUE(again);
    EXPECT_GT(again->id, first);
    EXPECT_EQ(again->text, box->text);
    // A new game started behind the box writes nothing over the files.
    EXPECT_FALSE(NewGameSaved());
    EXPECT_EQ(Bytes(kMainSave), main_bytes);
    EXPECT_EQ(Bytes(kBak), bak_bytes);
    EXPECT_EQ(Bytes("data/user.tbl.bad-1"), main_bytes);
    EXPECT_EQ(Bytes("data/user.tbl.bak.bad-1"), bak_bytes);
  }
}

TEST_F(SaveStoreTest, FakeKeyIsRefusedQuietly) {
  struct Case {
    const char* name;
    Value fake;
    bool stored_form;
    bool loads;
  };
  for (const Case& c : {Case{"true", true, false, false}, Case{"false", false, false, true},
                        Case{"zero", 0, false, false}, Case{"stored form", true, true, false}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Configure(true);
    TableRef tree = SaveTree(250);
    tree->RawSet(c.stored_form ? "__fake" : "fake", c.fake);
    PutSave(kMainSave, tree);
    engine::ClearLogRecord();
    EXPECT_EQ(UserSaves::LoadUserData(), c.loads);
    EXPECT_EQ(
        engine::LogContains("Fail! User data file 'data/user.tbl' contains inappropriate key."),
        !c.loads);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(engine::IsMessageBoxOpen());
    if (c.loads) {
      EXPECT_EQ(Money(), Value(250));
    }
  }
}

TEST_F(SaveStoreTest, SkippedValidationWithoutBackupFailsQuietly) {
  Put("cloud.tbl", "return { {");  // unreadable main, no backup
  EXPECT_FALSE(UserSaves::LoadUserData(nullptr, "cloud.tbl", true));
  EXPECT_FALSE(UserSaves::IsHalted());
  EXPECT_FALSE(engine::IsMessageBoxOpen());
}

TEST_F(SaveStoreTest, ATreeOfTheWrongShapeIsRefusedCleanly) {
  TableRef tree = SaveTree(5);
  tree->RawSet("energy", "not a table");  // a cloud copy or a hand-made file
  PutSave(kMainSave, tree);
  PutSave(kBak, SaveTree(7));
  EXPECT_TRUE(UserSaves::LoadUserData());
  EXPECT_TRUE(engine::LogContains("'energy' is string, not a table"));
  EXPECT_EQ(Money(), Value(7));
}

// A full disk writes nothing; the log says why and the player is told once, as for a failed write.
TEST_F(SaveStoreTest, AFullDiskWritesNothingAndTellsThePlayerOnce) {
  StartNewGame();
  const std::string main_before = Bytes(kMainSave);
  UserSaves::Data()->Set("money", 1);
  engine::SimulateFreeSpaceMb(0.5);
  EXPECT_TRUE(UserSaves::IsThereNoFreeSpace());
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Bytes(kMainSave), main_before);
  EXPECT_FALSE(Exists(kBak));
  EXPECT_TRUE(engine::LogContains(
      "Couldn't save user data. Error : less than 1 MB of free space is left on the disk"));
  ASSERT_EQ(engine::MessageBoxHistory().size(), 1u);
  EXPECT_NE(engine::MessageBoxHistory()[0].text.find("Your progress is not being saved"),
            std::string::npos);
  EXPECT_EQ(engine::CurrentFolderKind(), engine::FolderKind::Game);
  engine::SimulateFreeSpaceMb(std::nullopt);
  EXPECT_TRUE(Saved());
}

// What waits for a durable save runs once the first save whose text is made after it is written
// whole: not before the store takes that save's result, not for a save that failed (the next one
// takes the wait over), and never for a tree replaced before its save began.
TEST_F(SaveStoreTest, WhatWaitsForADurableSaveRunsOnceASaveHoldingItIsOnDisk) {
  StartNewGame();
  std::vector<std::string> ran;
  UserSaves::AfterDurableSave([&] { ran.push_back("first"); });
  engine::Pump(500);
  EXPECT_TRUE(ran.empty());  // it asks for no save itself
  ASSERT_TRUE(UserSaves::SaveData());
  UserSaves::AfterDurableSave([&] { ran.push_back("second"); });  // the text was made before it
  engine::Pump(200);
  EXPECT_TRUE(ran.empty());
  engine::Pump(100);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  fs::create_directories(UserPath("data/user.tbl.tmp"));
  EXPECT_FALSE(Saved());
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  fs::remove(UserPath("data/user.tbl.tmp"));
  EXPECT_TRUE(Saved());
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // A save of another file does not hold the player's.
  UserSaves::AfterDurableSave([&] { ran.push_back("third"); });
  EXPECT_TRUE(Saved("data/other.tbl"));
  EXPECT_EQ(ran.size(), 2u);
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_TRUE(Saved());
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(SaveStoreTest, TemporaryFilesLeftByAStoppedWriteGoAtTheNextLoad) {
  StartNewGame();
  Put("data/user.tbl.tmp", "half a save");
  Put("data/user.tbl.bak.crc.tmp", "12");
  ScopedRun run;
  Configure(false);
  EXPECT_TRUE(UserSaves::LoadUserData());
  EXPECT_FALSE(Exists("data/user.tbl.tmp"));
  EXPECT_FALSE(Exists("data/user.tbl.bak.crc.tmp"));
  EXPECT_TRUE(Exists(kMainSave));
}

// What a load keeps aside: what failed, never a file that loaded or that holds the save that did.
TEST_F(SaveStoreTest, OnlyWhatFailedIsKeptAside) {
  struct Case {
    const char* name;
    bool main_broken;          // else the main file holds the backup's save
    bool main_checksum_holds;  // else it holds the next save's checksum
    bool backup_broken;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"main broken, backup loads", true, true, false, {"data/user.tbl.bad-1"}},
      {"both broken", true, true, true, {"data/user.tbl.bad-1", "data/user.tbl.bak.bad-1"}},
      {"a write stopped before the new save took its name", false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRun run;
    Configure(true);
    PutSave(kBak, SaveTree(10));
    if (c.backup_broken) Put(kBak, "return { broken backup");
    Put(kMainSave, c.main_broken ? std::string("return { broken") : Bytes(kBak));
    Put("data/user.tbl.crc", c.main_checksum_holds ? Bytes("data/user.tbl.bak.crc") : "12345");
    UserSaves::LoadUserData();
    std::vector<std::string> kept;
    for (const char* name : {"data/user.tbl.bad-1", "data/user.tbl.bak.bad-1"})
      if (Exists(name)) kept.push_back(name);
    EXPECT_EQ(kept, c.kept);
  }
}

TEST_F(SaveStoreTest, CopiesKeptAsideArePrunedToTheNewestWithinABound) {
  constexpr std::size_t kFileBytes = 100000;
  struct Case {
    const char* name;
    std::uintmax_t bound;
    std::vector<std::string> kept_after_eleven;
  };
  const Case cases[] = {
      {"within the bound: the newest three of each file",
       100 * kFileBytes,
       {"user.tbl.bad-10", "user.tbl.bad-11", "user.tbl.bad-9", "user.tbl.bak.bad-10",
        "user.tbl.bak.bad-11", "user.tbl.bak.bad-9"}},
      {"over the bound: the newest of each file stays",
       5 * kFileBytes / 2,
       {"user.tbl.bad-11", "user.tbl.bak.bad-11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(UserPath("data"));
    for (int fallback = 1; fallback <= 11; ++fallback) {
      ScopedRun run;
      Configure(false);
      qm::Run().Get<UserSaves::StoreState>().kept_aside_bytes = c.bound;
      // Both files fail each time, with bytes of their own.
      Put(kMainSave, "return { broken " + std::to_string(fallback) + std::string(kFileBytes, ' '));
      Put(kBak, "return { bad " + std::to_string(fallback) + std::string(kFileBytes, ' '));
      UserSaves::LoadUserData();
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(UserPath("data"))) {
      const std::string name = entry.path().filename().string();
      if (name.find(UserSaves::kKeptAsideSuffix) != std::string::npos) kept.push_back(name);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, c.kept_after_eleven);
    EXPECT_EQ(Bytes("data/user.tbl.bad-11"), Bytes(kMainSave));
  }
}

TEST_F(SaveStoreTest, ASaveThatCannotBeWrittenTellsThePlayerOnce) {
  struct Case {
    const char* name;
    std::function<void(const std::string& save_path)> break_home;
    std::optional<engine::FileFaultPlan> plan;
    const char* error;
  };
  const Case cases[] = {
      {"a folder where the save should be",
       [](const std::string& save) { fs::create_directories(save); }, std::nullopt,
       "cannot write data/user.tbl: Is a directory"},
      {"an empty home on a read-only disk", [](const std::string&) {},
       engine::FailFileCall(1, EROFS, engine::FileCall::MakeFolder),
       "cannot make the folder of data/user.tbl.crc: Read-only file system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRun run;
    Configure(true);
    std::vector<std::string> reported;
    engine::SetErrorSink([&](const std::string& m) { reported.push_back(m); });
    c.break_home(UserPath(kMainSave));
    engine::PlanFileFault(c.plan);
    EXPECT_FALSE(NewGameSaved());
    EXPECT_TRUE(engine::LogContains(std::string("Couldn't save user data. Error : ") + c.error));
    auto box = engine::CurrentMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(box->text,
              std::string("Failed to save the game. Your progress is not being saved.\nReason : ") +
                  c.error);
    EXPECT_EQ(reported, std::vector<std::string>{
                            std::string("[user.data] progress is not being saved: ") + c.error});
    // Later failures are logged only.
    UserSaves::Data()->Set("money", 5);
    Saved();
    EXPECT_EQ(engine::MessageBoxHistory().size(), 1u);
    EXPECT_EQ(reported.size(), 1u);
    engine::SetErrorSink(nullptr);
  }
}

// A store that start-up did not connect keeps to itself: its change hooks tell delegates of its
// own, and a new game and its save need nobody above the store.
class UnconnectedStoreTest : public SaveStoreTest {
 protected:
  UnconnectedStoreTest() { connect_seams_ = false; }
};

TEST_F(UnconnectedStoreTest, KeepsToItselfUntilStartUpConnectsIt) {
  int heard = 0;
  User::GetDelegates().onChangeMoney.Add(
      this, [&](const std::string&, const Value&, const Value&) { ++heard; });
  StartNewGame();
  UserSaves::Data()->Set("money", 7);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(UserSaves::Data()->RawGet("__money"), Value(7));
  ASSERT_TRUE(UserSaves::SaveData());
  EXPECT_TRUE(UserSaves::FinishSaving());
  // Connected, the store hooks the next tree it takes with the profile's delegates.
  Seams::ConnectStore();
  UserSaves::InitDelegates();
  UserSaves::Data()->Set("money", 8);
  EXPECT_EQ(heard, 1);
}

// Without another save, the frames take a save's result a quarter second of game time later: a
// written file goes to the friends service, a failure shows its box.
TEST_F(SaveStoreTest, TheFramesTakeASavesResult) {
  std::vector<std::string> sent;
  UserSaves::Environment().send_user_data = [&](const std::string& file, const auto&) {
    sent.push_back(file);
  };
  StartNewGame();
  sent.clear();
  UserSaves::Data()->Set("money", 7);
  ASSERT_TRUE(UserSaves::SaveData());
  engine::Pump(200);
  EXPECT_TRUE(sent.empty());
  engine::Pump(100);
  EXPECT_EQ(sent, std::vector<std::string>{kMainSave});

  fs::create_directories(UserPath("data/user.tbl.tmp"));
  ASSERT_TRUE(UserSaves::SaveData());
  engine::Pump(300);
  EXPECT_TRUE(engine::IsMessageBoxOpen());
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(UserSaves::FinishSaving());
}

TEST_F(SaveStoreTest, ASaveThatWorksAgainIsToldOfItsNextFailure) {
  fs::create_directories(UserPath(kMainSave));
  EXPECT_FALSE(NewGameSaved());
  fs::remove(UserPath(kMainSave));
  EXPECT_TRUE(Saved());
  fs::create_directories(UserPath("data/user.tbl.tmp"));
  EXPECT_FALSE(Saved());
  EXPECT_EQ(engine::MessageBoxHistory().size(), 2u);
}

TEST_F(SaveStoreTest, ATreeThatHasNoTextWritesNothing) {
  StartNewGame();
  const std::string before = Bytes(kMainSave);
  UserSaves::Data()->Set("money", std::nan(""));
  EXPECT_FALSE(UserSaves::SaveData());
  EXPECT_EQ(Bytes(kMainSave), before);
  EXPECT_TRUE(engine::IsMessageBoxOpen());
}

TEST_F(SaveStoreTest, AFailedWriteLeavesThePreviousSaveAndItsChecksum) {
  StartNewGame();
  const std::string main_before = Bytes(kMainSave);
  fs::create_directories(UserPath("data/user.tbl.tmp"));  // the file beside cannot be made
  UserSaves::Data()->Set("money", 1);
  EXPECT_FALSE(Saved());
  EXPECT_TRUE(engine::LogContains("Couldn't save user data. Error : "));
  EXPECT_EQ(Bytes(kMainSave), main_before);
  EXPECT_TRUE(CrcHolds(kMainSave));
  EXPECT_TRUE(CrcHolds(kBak));
}

TEST_F(SaveStoreTest, ACrashBetweenTheFileAndItsChecksumLeavesThePreviousSaveReadable) {
  StartNewGame();
  UserSaves::Data()->Set("money", 200);
  ASSERT_TRUE(Saved());
  const std::string crc_of_200 = Bytes("data/user.tbl.crc");
  UserSaves::Data()->Set("money", 300);
  ASSERT_TRUE(Saved());
  // As if the game had stopped after the new file replaced the old one, before its checksum was
  // written, with a cut file left beside it.
  Put("data/user.tbl.crc", crc_of_200);
  Put("data/user.tbl.tmp", "return { -- cut");
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(Money(), Value(200));  // the previous save, from the backup made before the write
}

// The backup and the file are written by the writer thread once the tree holds the name and the
// payload; what the friends service is handed reads as the whole new save.
TEST_F(SaveStoreTest, WriteOrder) {
  StartNewGame();
  const std::string first_save = Bytes(kMainSave);
  std::vector<std::string> order;
  auto& env = UserSaves::Environment();
  env.player_name = [&] {
    order.push_back("name");
    return std::string("Kit");
  };
  env.store_ingame_data = [&] {
    order.push_back("payload; khvl_name " + UserSaves::Data()->Get("khvl_name").AsString());
  };
  env.send_user_data = [&](const std::string& file, const auto& bytes) {
    order.push_back("send " + file + "; checksum " + (CrcHolds(kMainSave) ? "holds" : "missing") +
                    "; backup " +
                    (CrcHolds(kBak) && Bytes(kBak) == first_save ? "made" : "missing") +
                    "; bytes " + (bytes && *bytes == Bytes(kMainSave) ? "as on disk" : "differ"));
  };
  engine::SetDeviceTime(946684800.0 + 3600 + 1.75);  // 2000-01-01 01:00:01.75 UTC
  engine::SetTimeZoneOffset(0);
  ASSERT_TRUE(Saved());
  EXPECT_EQ(order, (std::vector<std::string>{"name", "payload; khvl_name Kit",
                                             "send data/user.tbl; checksum holds; backup made; "
                                             "bytes as on disk"}));
  EXPECT_EQ(UserSaves::Data()->Get("save_time"), Value(3601));
  EXPECT_EQ(UserSaves::Data()->RawGet("__khvl_name"), Value("Kit"));
  SaveReadResult file = engine::ReadSaveFile(UserPath(kMainSave));
  ASSERT_TRUE(file);
  EXPECT_EQ(file.root->RawGet("save_time"), Value(3601));
  EXPECT_EQ(engine::CurrentFolderKind(), engine::FolderKind::Game);
}

TEST_F(SaveStoreTest, SaveTimeCountsFromLocalMidnight2000) {
  StartNewGame();
  engine::SetTimeZoneOffset(2 * 3600);  // local time is two hours ahead of UTC
  engine::SetDeviceTime(946684800.0);   // 2000-01-01 00:00 UTC = 02:00 local
  ASSERT_TRUE(Saved());
  EXPECT_EQ(UserSaves::Data()->Get("save_time"), Value(7200));
}

TEST_F(SaveStoreTest, SavesThatAreNotAllowedWriteNothing) {
  struct Case {
    const char* name;
    bool created;
    bool checkpoint;
    bool switching;
    bool forced;
    bool writes;
  };
  for (const Case& c : {Case{"not created", false, false, false, true, false},
                        Case{"checkpoint load", true, true, false, true, false},
                        Case{"player switch", true, false, true, false, false},
                        Case{"player switch, forced", true, false, true, true, true},
                        Case{"plain", true, false, false, false, true}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Configure(true);
    UserSaves::CreateNewUserData();
    UserSaves::Data()->Set("created", c.created);
    UserSaves::Environment().loading_check_point = [&] { return c.checkpoint; };
    UserSaves::Environment().player_changing = [&] { return c.switching; };
    EXPECT_EQ(Saved(UserSaves::UserFileName, c.forced), c.writes);
    EXPECT_EQ(Exists(kMainSave), c.writes);
    EXPECT_EQ(engine::CurrentFolderKind(), engine::FolderKind::Game);
  }
}

TEST_F(SaveStoreTest, ANewGameNeverOverwritesASaveItCouldNotUse) {
  // Both files are sound but from a version the game's patches cannot carry.
  UserSaves::PatchHandlerTable table{{"1.10.59", testing::PassingHandler()},
                                     {kGameVersion, testing::PassingHandler()}};
  table[kGameVersion].upgrade = [](const InGameVersion&) { return false; };
  UserSaves::SetUserDataPatchHandlers(table);
  TableRef old = SaveTree(4000);
  old->RawSet("__version", "1.10.5");
  PutSave(kMainSave, old);
  PutSave(kBak, old);
  const std::string bytes = Bytes(kMainSave);
  EXPECT_FALSE(UserSaves::LoadUserData());
  StartNewGame();
  UserSaves::Data()->Set("money", 1);
  ASSERT_TRUE(Saved());  // the first save of the new game copies the main file
  EXPECT_EQ(Bytes("data/user.tbl.bad-1"), bytes);
  EXPECT_EQ(Bytes("data/user.tbl.bak.bad-1"), bytes);
  EXPECT_TRUE(CrcHolds("data/user.tbl.bad-1"));
}

TEST_F(SaveStoreTest, AFileKeptAsideOnceIsNotCopiedAgain) {
  Put(kMainSave, "return { broken");
  EXPECT_FALSE(UserSaves::LoadUserData());
  EXPECT_FALSE(UserSaves::LoadUserData());
  EXPECT_TRUE(Exists("data/user.tbl.bad-1"));
  EXPECT_FALSE(Exists("data/user.tbl.bad-2"));
  Put(kMainSave, "return { broken again");  // another bad file in the same run gets its own copy
  EXPECT_FALSE(UserSaves::LoadUserData());
  EXPECT_EQ(Bytes("data/user.tbl.bad-1"), "return { broken");
  EXPECT_EQ(Bytes("data/user.tbl.bad-2"), "return { broken again");
}

TEST_F(SaveStoreTest, AFailedCopyAsideBlocksWritesUntilItSucceeds) {
  Put(kMainSave, "return { broken");
  fs::create_directories(UserPath("data/user.tbl.bad-1.tmp"));  // the copy cannot be made
  EXPECT_FALSE(UserSaves::LoadUserData());
  UserSaves::CreateNewUserData();
  UserSaves::Data()->Set("created", true);
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Bytes(kMainSave), "return { broken");
  fs::remove(UserPath("data/user.tbl.bad-1.tmp"));
  EXPECT_TRUE(Saved());
  EXPECT_EQ(Bytes("data/user.tbl.bad-1"), "return { broken");
}

TEST_F(SaveStoreTest, DeleteRemovesOnlyTheFileAndResetsTheData) {
  StartNewGame();
  ASSERT_TRUE(Saved());
  UserSaves::Data()->Set("money", 77);
  EXPECT_TRUE(UserSaves::DeleteUserData());
  EXPECT_FALSE(Exists(kMainSave));
  EXPECT_TRUE(Exists("data/user.tbl.crc"));
  EXPECT_TRUE(Exists(kBak));
  EXPECT_EQ(UserSaves::Data()->hook(), nullptr);
  EXPECT_EQ(Money(), Value(100));
  EXPECT_FALSE(UserSaves::DeleteUserData());
  EXPECT_TRUE(engine::LogContains("Couldn't remove user data file. Error : "));
}

// ------------------------------------------------------------------ new game and layout

TEST_F(SaveStoreTest, NewGameTakesTheBalanceStartingValues) {
  Balance::Publish(Balance::Ref(
      Value(Table::Map({{"starting_money", 300},
                        {"starting_premium_money", 25},
                        {"starting_energy", 90},
                        {"strength_system", Table::Map({{"starting_strength", 40}})}}))));
  SetStringTable(Table::Map({{"new_user_name_lbl", "Player"}}));
  int notices = 0;
  User::GetDelegates().onChangeMoney.Add(this, [&](auto&&...) { ++notices; });
  StartNewGame();
  EXPECT_EQ(notices, 0);  // the starting values are written straight to the stored keys
  SaveReadResult file = engine::ReadSaveFile(UserPath(kMainSave));
  ASSERT_TRUE(file);
  const TableRef& root = file.root;
  EXPECT_EQ(root->RawGet("__money"), Value(300));
  EXPECT_EQ(root->RawGet("__premium_money"), Value(25));
  EXPECT_EQ(GetPath(root, {"energy", "__value"}), Value(90));
  EXPECT_EQ(GetPath(root, {"energy", "__max_value"}), Value(90));
  EXPECT_EQ(GetPath(root, {"strength", "value"}), Value(40));
  EXPECT_EQ(GetPath(root, {"strength", "max_value"}), Value(40));
  EXPECT_EQ(GetPath(root, {"__starting_resources", "energy"}), Value(90));
  EXPECT_EQ(GetPath(root, {"__starting_resources", "strength"}), Value(40));
  EXPECT_EQ(root->RawGet("user_name"), Value("Player"));  // the string table's name
  EXPECT_EQ(root->RawGet("created"), Value(true));
  EXPECT_FALSE(UserSaves::DataFound());
}

TEST_F(SaveStoreTest, ANamedNewGameStoresTheName) {
  UserSaves::CreateNewUserData("Rowan");
  EXPECT_EQ(UserSaves::Data()->Get("name"), Value("Rowan"));
  EXPECT_EQ(UserSaves::Data()->Get("user_name"), Value("Rowan"));
  EXPECT_EQ(UserSaves::Data()->Get("created"), Value(false));
}

TEST_F(SaveStoreTest, DefaultTreeAsWritten) {
  TableRef tree = DeepCopy(UserSaves::Default());
  SaveReadResult read = ReadSaveText(WriteSaveText(tree), "default");
  ASSERT_TRUE(read);
  const TableRef& root = read.root;
  EXPECT_EQ(root->RawGet("__money"), Value(100));
  EXPECT_EQ(root->RawGet("__premium_money"), Value(12));
  EXPECT_EQ(root->RawGet("__version"), Value(kGameVersion));
  EXPECT_EQ(GetPath(root, {"__settings", "music_volume"}), Value(40));
  EXPECT_EQ(GetPath(root, {"__settings", "effects_volume"}), Value(58));
  EXPECT_EQ(root->RawGet("last_adventure"), Value(""));
  Value tutorial = root->RawGet("tutorial");
  ASSERT_TRUE(tutorial.IsTable());
  EXPECT_EQ(tutorial.TablePtr()->Size(), 3u);
  EXPECT_EQ(tutorial.TablePtr()->RawGet("stage"), Value(0));
  EXPECT_EQ(tutorial.TablePtr()->RawGet("is_active"), Value(true));
  EXPECT_TRUE(tutorial.TablePtr()->RawGet("do_show_house_mastering_tutorial").IsNil());
  EXPECT_EQ(UserSaves::Default()->hook(), nullptr);
}

TEST_F(SaveStoreTest, LateKeysAreWrittenInStoredForm) {
  StartNewGame();
  const TableRef& data = UserSaves::Data();
  for (const char* key : {"first_session_time", "next_screen", "skip_tutorial", "winter_start_date",
                          "marketing_quests_need_update"}) {
    EXPECT_TRUE(data->Get(key).IsNil()) << key;
    data->Set(key, true);
  }
  ASSERT_TRUE(Saved());
  SaveReadResult file = engine::ReadSaveFile(UserPath(kMainSave));
  ASSERT_TRUE(file);
  for (const char* key : {"first_session_time", "next_screen", "skip_tutorial", "winter_start_date",
                          "marketing_quests_need_update"}) {
    EXPECT_TRUE(file.root->RawGet(key).IsNil()) << key;
    EXPECT_EQ(file.root->RawGet(std::string("__") + key), Value(true)) << key;
  }
}

TEST_F(SaveStoreTest, PrepareKeepsAVersionAndSettingsAlreadySet) {
  qm::testing::TestRun run;
  engine::SetGameFolder((home_.path() / "game").string());
  Balance::SetRunningGameVersion(std::string("2.0.0"));
  UserSaves::Prepare();
  UserSaves::Data()->RawSet("__version", "9.9.9");
  UserSaves::Prepare();  // once per run
  EXPECT_EQ(UserSaves::Data()->RawGet("__version"), Value("9.9.9"));
  EXPECT_EQ(UserSaves::Default()->RawGet("__version"), Value("2.0.0"));
}

// ------------------------------------------------------------------ screen history

TableRef Screen(const std::string& id, const std::string& type) {
  return Table::Map({{"id", id}, {"type", type}});
}

TEST_F(SaveStoreTest, ScreenHistoryKeepsTheLastTen) {
  UserSaves::CreateNewUserData();
  EXPECT_EQ(UserSaves::GetPreviousScreenData(), nullptr);
  EXPECT_EQ(UserSaves::GetLastAdventureScreenData(), nullptr);
  TableRef first = Screen("SelectorScreen", "adventure");
  UserSaves::PushScreenHistoryData(first);
  EXPECT_EQ(UserSaves::GetPreviousScreenData(), first);  // a history of one gives that entry
  for (int i = 2; i <= 11; ++i)
    UserSaves::PushScreenHistoryData(Screen("s" + std::to_string(i), "hidden"));
  Value list = UserSaves::Data()->Get("screen_history");
  ASSERT_TRUE(list.IsTable());
  EXPECT_EQ(list.TablePtr()->Length(), 10u);
  EXPECT_EQ(GetPath(list, {1, "id"}), Value("s2"));  // the oldest went
  EXPECT_EQ(GetPath(list, {10, "id"}), Value("s11"));
  EXPECT_EQ(UserSaves::GetPreviousScreenData()->RawGet("id"), Value("s10"));
  EXPECT_EQ(UserSaves::GetLastAdventureScreenData(), nullptr);  // it left the list
  EXPECT_EQ(UserSaves::Data()->Get("last_adventure"), Value(first));
  EXPECT_THROW(UserSaves::PushScreenHistoryData(nullptr), GameAssertion);
}

TEST_F(SaveStoreTest, LastAdventureStaysTheSameTableThroughAFile) {
  StartNewGame();
  UserSaves::PushScreenHistoryData(Screen("FarmScreen", "hidden"));
  ASSERT_TRUE(Saved());
  ASSERT_TRUE(UserSaves::LoadUserData());
  TableRef last = UserSaves::GetLastAdventureScreenData();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(UserSaves::Data()->Get("last_adventure"), Value(last));
  last->Set("extra", 1);
  EXPECT_EQ(GetPath(UserSaves::Data()->Get("last_adventure"), {"extra"}), Value(1));
}

// ------------------------------------------------------------------ saves that never wait

class SaveWithoutWaitsTest : public SaveStoreTest {
 protected:
  void SetUp() override {
    SaveStoreTest::SetUp();
    UserSaves::Environment().send_user_data = [this](const std::string& file, const auto&) {
      sent_.push_back(file);
    };
    StartNewGame();
    sent_.clear();
  }
  void TearDown() override { engine::HoldFileWrites(false); }

  // The coins of a save file as it stands.
  Value FileMoney(const std::string& name) const {
    SaveReadResult read = ReadSaveText(Bytes(name), name);
    return read ? read.root->RawGet("__money") : Value();
  }
  // One frame in which the coins become `money` and a save is asked for `times` times, then
  // `then` runs (before the frame's end makes the save).
  static void FrameThatSaves(double money, int times = 1, std::function<void()> then = nullptr) {
    engine::Post([money, times, then] {
      for (int i = 0; i < times; ++i) {
        UserSaves::Data()->Set("money", money + i);
        EXPECT_TRUE(UserSaves::SaveData());
      }
      if (then) then();
    });
    engine::Frame(16);
  }

  std::vector<std::string> sent_;
};

// However often a frame asks, its saves are one write, of the last of them: the backup still
// holds the save from before the frame.
TEST_F(SaveWithoutWaitsTest, TheSavesOfAFrameAreOneWriteOfTheLast) {
  const std::string before = Bytes(kMainSave);
  FrameThatSaves(40, 3);
  UserSaves::Data()->Set("money", 99);  // after the last save of the frame: not in it
  engine::Frame(16);
  ASSERT_TRUE(UserSaves::FinishSaving());
  EXPECT_EQ(FileMoney(kMainSave), Value(42));
  EXPECT_EQ(Bytes(kBak), before);
  EXPECT_EQ(sent_, std::vector<std::string>{kMainSave});
}

// With frames that follow the wall clock, a held writer makes no frame wait: the results wait for
// it, and a save it has not started gives its place to the next, which holds all of it.
TEST_F(SaveWithoutWaitsTest, AFrameNeverWaitsForTheWriter) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  const std::string first_game = Bytes(kMainSave);
  engine::HoldFileWrites(true);
  std::vector<int> confirmed;
  FrameThatSaves(10, 1, [&] {
    UserSaves::AfterDurableSave([&] { confirmed.push_back(1); });
    EXPECT_TRUE(UserSaves::SaveData());
  });
  engine::Pump(1000);
  FrameThatSaves(20, 1, [&] {
    UserSaves::AfterDurableSave([&] { confirmed.push_back(2); });
    EXPECT_TRUE(UserSaves::SaveData());
  });
  engine::Pump(1000);
  EXPECT_TRUE(confirmed.empty());
  EXPECT_TRUE(sent_.empty());
  engine::HoldFileWrites(false);
  engine::WaitForAllFileWrites();
  EXPECT_EQ(FileMoney(kMainSave), Value(20));
  EXPECT_EQ(Bytes(kBak), first_game);  // the save of 10 was never written
  engine::Pump(32);
  EXPECT_EQ(confirmed, (std::vector<int>{1, 2}));
  EXPECT_EQ(sent_, std::vector<std::string>{kMainSave});
  EXPECT_TRUE(UserSaves::FinishSaving());
}

// A save writes its text into the memory of the last save's text only once nothing else holds
// that text: what was handed on with an earlier save keeps reading as that save did.
TEST_F(SaveWithoutWaitsTest, ATextHandedOnStaysAsItWasWhenTheNextSaveIsMade) {
  std::vector<std::shared_ptr<const std::string>> texts;
  UserSaves::Environment().send_user_data = [&texts](const std::string&, const auto& bytes) {
    texts.push_back(bytes);
  };
  for (double money : {10.0, 20.0, 30.0}) {
    FrameThatSaves(money);
    ASSERT_TRUE(UserSaves::FinishSaving());
  }
  ASSERT_EQ(texts.size(), 3u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SaveReadResult read = ReadSaveText(*texts[i], kMainSave);
    ASSERT_TRUE(read) << i;
    EXPECT_EQ(read.root->RawGet("__money"), Value(10.0 * static_cast<double>(i + 1))) << i;
  }
  EXPECT_EQ(FileMoney(kMainSave), Value(30));
}

// Once nothing else holds a save's text (its writes done, a later save the file's known bytes), a
// save writes into its storage: a large save touches no memory that is not in use already.
TEST_F(SaveWithoutWaitsTest, ASaveWritesIntoTheStorageOfAnEarlierTextNothingHolds) {
  std::vector<const char*> storage;
  for (double money : {10.0, 20.0, 30.0, 40.0}) {
    FrameThatSaves(money);
    ASSERT_TRUE(UserSaves::FinishSaving());
    storage.push_back(UserSaves::SavedText()->data());
  }
  EXPECT_NE(storage[1], storage[0]);
  EXPECT_EQ(storage[2], storage[0]);
  EXPECT_EQ(storage[3], storage[1]);
  EXPECT_EQ(FileMoney(kMainSave), Value(40));
}

// An action runs once its save is written whole; when that save fails or is not made, it waits
// for the next one that is written, and runs once.
TEST_F(SaveWithoutWaitsTest, AnActionWaitsForItsSaveOrTheNextThatIsWritten) {
  int confirmed = 0;
  fs::create_directories(UserPath("data/user.tbl.tmp"));
  UserSaves::AfterDurableSave([&] { ++confirmed; });
  EXPECT_TRUE(UserSaves::SaveData());
  EXPECT_FALSE(UserSaves::FinishSaving());
  EXPECT_EQ(confirmed, 0);
  fs::remove(UserPath("data/user.tbl.tmp"));
  FrameThatSaves(30);
  EXPECT_TRUE(UserSaves::FinishSaving());
  EXPECT_EQ(confirmed, 1);

  bool changing = true;
  UserSaves::Environment().player_changing = [&] { return changing; };
  UserSaves::AfterDurableSave([&] { ++confirmed; });
  EXPECT_FALSE(UserSaves::SaveData());
  EXPECT_TRUE(UserSaves::FinishSaving());
  EXPECT_EQ(confirmed, 1);
  changing = false;
  FrameThatSaves(40);
  EXPECT_TRUE(UserSaves::FinishSaving());
  EXPECT_EQ(confirmed, 2);
  FrameThatSaves(50);
  EXPECT_TRUE(UserSaves::FinishSaving());
  EXPECT_EQ(confirmed, 2);
}

}  // namespace
}  // namespace qm
