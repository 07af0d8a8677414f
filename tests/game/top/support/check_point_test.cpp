// The checkpoint replacement and the support screens on a tester's town map: a prepared save or a
// slot save becomes the player's save and loads; a missing or unreadable one, a write that fails
// and a save the loader refuses leave the player's save files and the save in memory as they were;
// the checkpoint list's buttons and the new game go through their splash screens to the map.
#include "game/top/support/check_point_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "core/value.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "game/common/support/check_point_files.h"
#include "game/common/support/support_values.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/store/support/support_files.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_check_points_list_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/support_screens.h"

namespace qm::testing {
namespace {

using Support::CheckPointOutcome;

// Replaces the player's save from a prepared file or a slot file and compares the save files,
// their checksum and the save in memory with what they were before. The first test calls
// ReplaceWithCheckPoint directly for a table of cases; the other two go through the support
// screens by stepping frames. The chosen checkpoint file and the loading flag are static state of
// Support, so each case sets them again. Background saves are finished before files are read or
// faults are planned.
class CheckPointTest : public SupportMapTest {
 public:
  void SetUp() override { ASSERT_NE(StartSuperUser(), nullptr); }

  static std::string UserPath(const std::string& relative) {
    return engine::ResolveFilePathIn(engine::FolderKind::User, relative);
  }
  // The player's save as it is now, with other coins, as a checkpoint file's text.
  static std::string SaveWithMoney(double money, bool fake) {
    // A copy, so that setting the coins or the mark leaves the live save alone.
    const TableRef save = DeepCopy(UserSaves::Data());
    save->RawSet("__money", money);
    if (fake) save->RawSet("fake", true);
    return WriteSaveText(save);
  }
  void WritePrepared(const std::string& text) const {
    // The prepared cases choose no file of their own, so this name has to agree with
    // kDefaultGlobalCheckPointFile. It is also the file the list's 1_0_all button chooses.
    install_.Write(std::string(Support::GlobalCheckPointsFolder) + "user.ver.1.0_all.tbl", text);
  }
  // A slot save of the save folder, with its checksum file when `checksum` is given.
  static void WriteSlot(const std::string& text, const std::string& checksum) {
    ASSERT_TRUE(engine::WriteFile(UserPath("data/slot.tbl"), text));
    ASSERT_TRUE(engine::WriteFile(UserPath("data/slot.tbl.crc"), checksum));
  }
  static double Money() { return UserSaves::Data()->RawGet("__money").AsNumber(); }
  static std::string SaveFile() { return TempDir::Read(UserPath(UserSaves::UserFileName)); }
  static std::string ChecksumFile() { return TempDir::Read(UserPath("data/user.tbl.crc")); }
  static void SettleOn(const char* screen_id) {
    // Gives up after 400 frames of 16 ms, about 6.4 seconds of game time, without failing. Callers
    // therefore assert the current screen's id afterwards. The null test has to come before the
    // calls on the screen.
    for (int i = 0; i < 400 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                engine::CurrentScreen()->GetId() != screen_id ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
  }
};

TEST_F(CheckPointTest, AReplacementLoadsItsSaveOrLeavesThePlayersSaveAsItWas) {
  struct Case {
    const char* name;
    // Takes the fixture because WritePrepared is not static and the lambdas capture nothing.
    std::function<void(CheckPointTest&)> arrange;
    CheckPointOutcome outcome;
    double money;  // the coins of the save that loaded; 0: the player's save is kept
  };
  const std::vector<Case> cases = {
      {"a prepared save", [](CheckPointTest& t) { t.WritePrepared(SaveWithMoney(4321, true)); },
       CheckPointOutcome::Loaded, 4321},
      {"a prepared save without the mark",
       [](CheckPointTest& t) { t.WritePrepared(SaveWithMoney(4322, false)); },
       CheckPointOutcome::Loaded, 4322},
      {"a slot save",
       [](CheckPointTest&) {
         // Kept in a variable because the checksum must be that of exactly the text written.
         const std::string text = SaveWithMoney(4323, false);
         WriteSlot(text, engine::ChecksumText(text));
         Support::SetLocalCheckPointFile("data/slot.tbl");
       },
       CheckPointOutcome::Loaded, 4323},
      {"no prepared save",
       [](CheckPointTest&) { Support::SetGlobalCheckPointFile("user.ver.0.0.tbl"); },
       CheckPointOutcome::Missing, 0},
      {"a name outside the folder",
       [](CheckPointTest&) { Support::SetGlobalCheckPointFile("../assets/settings.ini"); },
       CheckPointOutcome::Missing, 0},
      {"a prepared save that is no save",
       [](CheckPointTest& t) { t.WritePrepared("return { not a save"); },
       CheckPointOutcome::Unreadable, 0},
      {"a slot save failing its checksum",
       [](CheckPointTest&) {
         // The save itself is well formed, so the wrong checksum alone makes it unreadable.
         WriteSlot(SaveWithMoney(4324, false), "12345");
         Support::SetLocalCheckPointFile("data/slot.tbl");
       },
       CheckPointOutcome::Unreadable, 0},
      {"a data folder that refuses the write",
       [](CheckPointTest& t) {
         t.WritePrepared(SaveWithMoney(4325, true));
         // A save still being written would use up the planned rename, and the fault would miss
         // the replacement.
         UserSaves::FinishSaving();
         engine::PlanFileFault(engine::FailFileCall(1, EROFS, engine::FileCall::Rename));
       },
       CheckPointOutcome::WriteFailed, 0},
      // The checksum took its name, and then the save's own rename is refused: both go back.
      {"a data folder that refuses the save once its checksum is written",
       [](CheckPointTest& t) {
         t.WritePrepared(SaveWithMoney(4326, true));
         UserSaves::FinishSaving();
         // Counts on the replacement renaming the checksum first and the save second; another
         // order would test a different half-done state.
         engine::PlanFileFault(engine::FailFileCall(2, EROFS, engine::FileCall::Rename));
       },
       CheckPointOutcome::WriteFailed, 0},
      {"a save the loader refuses",
       [](CheckPointTest& t) {
         const TableRef save = DeepCopy(UserSaves::Data());
         // The text still parses as a save, so reading it succeeds and only the loader meets the
         // wrong type. That separates LoadFailed from Unreadable.
         save->RawSet("ho_scenes", "not a table");
         t.WritePrepared(WriteSaveText(save));
       },
       CheckPointOutcome::LoadFailed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have chosen another file, and that choice would carry over.
    Support::SetGlobalCheckPointFile(Support::kDefaultGlobalCheckPointFile);
    // Set here so that the check after the call shows the replacement clears it, whatever the
    // outcome.
    Support::SetLoadingCheckPoint(true);
    UserSaves::FinishSaving();
    const std::string save_before = SaveFile();
    const std::string checksum_before = ChecksumFile();
    const TableRef tree_before = UserSaves::Data();
    // Kept as a number beside the tree, because the tree's handle would show a change made in
    // place on both sides of the comparison.
    const double money_before = Money();
    c.arrange(*this);

    EXPECT_EQ(Support::ReplaceWithCheckPoint(), c.outcome);
    // Lifted before the files are read and saved again below, or a fault not yet used could strike
    // those calls.
    engine::PlanFileFault(std::nullopt);
    EXPECT_FALSE(Support::LoadingCheckPoint());
    EXPECT_EQ(Support::LocalCheckPointFile(), "");
    if (c.money != 0) {
      EXPECT_EQ(Money(), c.money);
      // The mark of a prepared save must not reach the player's save, in memory here or in the
      // file below.
      EXPECT_TRUE(UserSaves::Data()->RawGet("fake").IsNil());
      // Compared with the checksum of the file as it now stands, so a checksum carried over from
      // before the replacement would fail.
      EXPECT_EQ(ChecksumFile(), engine::ChecksumText(SaveFile()));
      EXPECT_EQ(SaveFile().find("\"fake\""), std::string::npos);
    } else {
      EXPECT_EQ(UserSaves::Data(), tree_before);
      EXPECT_EQ(Money(), money_before);
      EXPECT_EQ(SaveFile(), save_before);
      EXPECT_EQ(ChecksumFile(), checksum_before);
    }
    // The regular saves go on, from the save in memory.
    ASSERT_TRUE(UserSaves::SaveData());
    ASSERT_TRUE(UserSaves::FinishSaving());
    // Holds for both kinds of outcome: the file has 4321 coins after the first case, and the
    // player's former coins after a refused one.
    EXPECT_EQ(ReadSaveText(SaveFile(), "save").root->RawGet("__money").AsNumber(), Money());
  }
}

TEST_F(CheckPointTest, EachListButtonLoadsItsCheckPointThroughTheSplashScreen) {
  Overlay()->OpenTool(SupportTool::CheckPoints);
  Frames(300);
  auto* list =
      Overlay()->GetField<SupportCheckPointsListDialog>(SupportCheckPointsListDialog::kDialogId);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsOpen());
  for (const Support::CheckPointFile& row : Support::GameSaveFilesList) {
    engine::Button* button = list->Button(SupportCheckPointsListDialog::ButtonId(row.key));
    ASSERT_NE(button, nullptr) << row.key;
    EXPECT_EQ(button->text(), "ver. " + std::string(row.key));
  }
  // Has to be in place before the tap, since the button leads straight to the replacement.
  WritePrepared(SaveWithMoney(5555, true));
  Tap(list->Button("check_point_1_0_all_btn"));
  EXPECT_EQ(Support::GlobalCheckPointFile(), "user.ver.1.0_all.tbl");
  SettleOn("SupportSplashScreen");
  ASSERT_EQ(engine::CurrentScreen()->GetId(), "SupportSplashScreen");
  // The coins are already those of the checkpoint on the splash screen, before the map is reached.
  EXPECT_EQ(Money(), 5555);
  ASSERT_NE(Settle(), nullptr);
  EXPECT_EQ(User::GetMoneyValue(), 5555);
}

TEST_F(CheckPointTest, ANewGameRemovesThePlayersSaveFilesAndKeepsTheTestersSlots) {
  // An amount to recognise the old save by, in memory and in the files.
  UserSaves::Data()->RawSet("__money", 7777.0);
  ASSERT_TRUE(UserSaves::SaveData());
  ASSERT_TRUE(UserSaves::SaveData());
  Frames(300);
  UserSaves::FinishSaving();
  // The content is no save at all; the end of the test only asks that the same bytes are still
  // there.
  ASSERT_TRUE(engine::WriteFile(UserPath("data/2026-01-01_00-00-00.tbl"), "slot"));
  // The tester's slot names it, as a slot save leaves it.
  Support::Data()->RawGet(1.0).TablePtr()->Set("file", "data/2026-01-01_00-00-00.tbl");
  Support::SaveLocalCheckPointsData([](bool) {});
  Frames(10);
  ASSERT_TRUE(engine::FileExists(UserPath(Support::FileName)));
  // Each file the new game removes must exist beforehand, or the checks at the end could be met by
  // files that never were.
  for (std::string_view file : SupportNewGameSplashScreen::kRemovedFiles)
    ASSERT_TRUE(engine::FileExists(UserPath(std::string(file)))) << file;

  ScreenManager::Fade(std::string(SupportLocationsId::NewGameSplashScreen));
  SettleOn("SupportNewGameSplashScreen");
  ASSERT_EQ(engine::CurrentScreen()->GetId(), "SupportNewGameSplashScreen");
  ASSERT_NE(Settle(), nullptr);
  // The new game's save may still be on its way to the disk, and the files are read below.
  UserSaves::FinishSaving();

  const TableRef save = UserSaves::Data();
  for (const char* flag :
       {"created", "support_is_actual_save", "is_start_new_game_save", "is_friends_available"})
    EXPECT_TRUE(IsTrue(save->Get(flag))) << flag;
  // Only rules out the old amount; the coins a new game starts with are not fixed here.
  EXPECT_NE(Money(), 7777);
  EXPECT_EQ(User::GetUserLevel(), 1);
  const TableRef history = save->Get("screen_history").AsTable();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->Get(1.0).AsTable()->Get("id").AsString(), "SelectorScreen");
  // The new save stands alone: neither file holds the old one.
  for (const char* file : {"data/user.tbl", "data/user.tbl.bak"}) {
    const SaveReadResult read = ReadSaveText(TempDir::Read(UserPath(file)), file);
    // A file that is missing or does not read as a save holds no old coins and is passed over. The
    // player's main save file is required to exist after the loop.
    if (read) {
      EXPECT_NE(read.root->RawGet("__money"), Value(7777.0)) << file;
    }
  }
  EXPECT_TRUE(engine::FileExists(UserPath(UserSaves::UserFileName)));
  EXPECT_EQ(TempDir::Read(UserPath("data/2026-01-01_00-00-00.tbl")), "slot");
  EXPECT_TRUE(engine::FileExists(UserPath(Support::FileName)));
}

}  // namespace
}  // namespace qm::testing
