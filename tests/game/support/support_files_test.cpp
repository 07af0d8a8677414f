// The support mode's files: the checkpoint slot file that the first overlay of a run reads or
// makes, for the super user alone, and the prepared saves, whose names never lead out of their
// folder and whose load lets the regular saves go on.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/html_log.h"
#include "game/base/base_fixture.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/startup_values.h"
#include "game/store/support/support_files.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_overlay.h"

namespace qm::testing {
namespace {

// Works on two places: the slot file in the user folder, written through the writer thread, and
// the prepared saves in a folder below the game folder, which the tests write, load and delete by
// name.
class SupportFilesTest : public BaseTest {
 protected:
  // Both switches are needed, the balance's allow_support and the settings' own;
  // APlayerWhoIsNoSuperUserNeverTouchesTheSlotFile shows that either one alone is not enough.
  static void BecomeSuperUser() {
    Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", true}}))));
    SetSupportEnabled(true);
  }
  // The support lines of the log since the last call, in order.
  static std::vector<std::string> SupportLines() {
    std::vector<std::string> lines;
    // The first letter is left out so that both "Support data" and "support data" match. The whole
    // record is cleared afterwards, so a later LogContains cannot find any line logged before this
    // call.
    for (const engine::LogLine& line : engine::LogRecord())
      if (line.text.find("upport data") != std::string::npos) lines.push_back(line.text);
    engine::ClearLogRecord();
    return lines;
  }
  // The frames that take the slot file's write from the writer thread.
  static void Settle() {
    for (int i = 0; i < 3; ++i) engine::Frame(16);
  }
  std::string SlotFile() const { return UserPath(Support::FileName); }
  TableRef ReadSlotFile() const {
    SaveReadResult read = ReadSaveText(TempDir::Read(SlotFile()), "support.tbl");
    return read.root;
  }
  std::string CheckPointFile(const std::string& name) const {
    return (home_.path() / "game" / Support::GlobalCheckPointsFolder / name).string();
  }
};

TEST_F(SupportFilesTest, APlayerWhoIsNoSuperUserNeverTouchesTheSlotFile) {
  struct Case {
    const char* name;
    bool allow_support;
    bool settings_switch;
  };
  // Each case turns on just one of the two switches, so a check that looked at only one of them
  // would fail in one of the cases.
  const Case cases[] = {{"no switch", true, false}, {"support not allowed", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", c.allow_support}}))));
    SetSupportEnabled(c.settings_switch);
    engine::ClearLogRecord();
    Support::Create(nullptr);
    EXPECT_TRUE(SupportLines().empty());
    EXPECT_FALSE(std::filesystem::exists(SlotFile()));
    // The list can be asked for even when nothing was read or made: it is empty, not null.
    EXPECT_EQ(Support::Data()->Length(), 0u);
  }
}

TEST_F(SupportFilesTest, TheFirstOverlayMakesThirtyFreeSlotsTheSecondReadsThemTheThirdNothing) {
  BecomeSuperUser();
  engine::ClearLogRecord();
  // The slot file goes to the writer thread: the overlay does not wait for it.
  engine::HoldFileWrites(true);
  Support::Create(nullptr);
  EXPECT_FALSE(std::filesystem::exists(SlotFile()));
  engine::HoldFileWrites(false);
  Settle();
  // The last line belongs to the write's result, so it is logged only after the writes are let go
  // and the frames have run; the other three come from the call to Create.
  EXPECT_EQ(SupportLines(),
            (std::vector<std::string>{"Loading support data.", "Support data was not found.",
                                      "Initializing support data.",
                                      "Initial support data were saved properly."}));
  TableRef written = ReadSlotFile();
  ASSERT_TRUE(written);
  ASSERT_EQ(written->Length(), Support::kCheckPointSlotCount);
  for (std::size_t i = 1; i <= written->Length(); ++i) {
    const Table* slot = written->RawGet(static_cast<double>(i)).TablePtr();
    ASSERT_TRUE(slot) << i;
    EXPECT_EQ(slot->RawGet("file").String(), "") << i;
    EXPECT_EQ(slot->RawGet("scene").String(), "") << i;
  }
  // A newly made list goes out without the loaded mark. That is why the second Create still reads
  // the file; reading sets the mark in memory, and the third Create then finds it and does
  // nothing.
  EXPECT_TRUE(written->RawGet("loaded").IsNil());

  Support::Create(nullptr);
  EXPECT_EQ(SupportLines(), (std::vector<std::string>{"Loading support data.",
                                                      "Support data were loaded properly."}));
  EXPECT_TRUE(IsTrue(Support::Data()->RawGet("loaded")));
  Support::Create(nullptr);
  EXPECT_TRUE(SupportLines().empty());
  // A slot written afterwards goes out with the list's mark.
  Support::Data()->RawGet(3.0).TablePtr()->Set("file", "slot3.tbl");
  // Empty means that no answer has come yet, which a plain bool could not tell from a failed
  // write. The callback holds a reference to it, so the frames that deliver the answer have to run
  // before the test returns.
  std::optional<bool> saved;
  Support::SaveLocalCheckPointsData([&saved](bool written) { saved = written; });
  EXPECT_FALSE(saved.has_value());  // told at a later frame
  Settle();
  EXPECT_EQ(saved, true);
  written = ReadSlotFile();
  EXPECT_EQ(written->RawGet(3.0).TablePtr()->RawGet("file").String(), "slot3.tbl");
  EXPECT_TRUE(IsTrue(written->RawGet("loaded")));
}

TEST_F(SupportFilesTest, ADamagedSlotIsMadeFreeAndAnUnreadableFileMadeAfresh) {
  BecomeSuperUser();
  TableRef damaged = Table::New();
  // Slot 1 is a proper record and slot 2 the number 7. Only the bad slot may be replaced by a free
  // one, so a.tbl has to survive, and the list of two is filled up to the full count.
  damaged->Append(Table::Map({{"file", "a.tbl"}, {"scene", "SelectorScreen"}}));
  damaged->Append(7.0);
  home_.Write(std::string("user/") + Support::FileName, WriteSaveText(damaged));
  Support::Create(nullptr);
  const TableRef& slots = Support::Data();
  EXPECT_EQ(slots->RawGet(1.0).TablePtr()->RawGet("file").String(), "a.tbl");
  EXPECT_EQ(slots->RawGet(2.0).TablePtr()->RawGet("file").String(), "");
  EXPECT_EQ(slots->Length(), Support::kCheckPointSlotCount);
  EXPECT_TRUE(engine::LogContains("slot 2 is not a record"));

  // Text that is no save (read as data, never run): the list starts afresh, as for a missing file.
  Support::SetData(nullptr);
  // The list in memory had to be dropped first: it carries the loaded mark from the read above,
  // and with that mark Create would not look at the file again.
  home_.Write(std::string("user/") + Support::FileName, "os.execute('rm -rf /')");
  Support::Create(nullptr);
  Settle();
  EXPECT_TRUE(engine::LogContains("Support data was not found."));
  EXPECT_EQ(ReadSlotFile()->Length(), Support::kCheckPointSlotCount);
}

TEST_F(SupportFilesTest, AFailedWriteIsLoggedAndKeepsTheListInMemory) {
  BecomeSuperUser();
  std::filesystem::create_directories(SlotFile());  // a folder where the file should be
  Support::Create(nullptr);
  Settle();
  // The failure is known only once the writer thread has tried, so the line is looked for after
  // the frames and not straight after Create.
  EXPECT_TRUE(engine::LogContains("Couldn't save support data. Error : "));
  EXPECT_FALSE(engine::LogContains("Initial support data were saved properly."));
  EXPECT_EQ(Support::Data()->Length(), Support::kCheckPointSlotCount);
}

TEST_F(SupportFilesTest, APreparedSaveNameNeverLeadsOutOfItsFolder) {
  // Covers an empty name, steps to the parent folder, both kinds of slash, a leading dot and
  // blanks. Each operation is tried as well as the name check, because each has to refuse the name
  // by itself and answer false.
  const char* bad[] = {"", "../user.tbl", "a/b.tbl", ".hidden", "..", "/etc/passwd", "a\\b",
                       "name with blanks.tbl"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Support::IsCheckPointFileName(name));
    EXPECT_FALSE(Support::SaveGlobalCheckPointsData(name));
    EXPECT_FALSE(Support::LoadGlobalCheckPointsData(name));
    EXPECT_FALSE(Support::DeleteGlobalCheckPointsData(name));
  }
  // Dots inside a name are allowed, as are digits and underscores; only a dot at the start is
  // refused.
  EXPECT_TRUE(Support::IsCheckPointFileName("user.ver.1.0_all.tbl"));
  EXPECT_FALSE(std::filesystem::exists(home_.path() / "user.tbl"));
}

TEST_F(SupportFilesTest, APreparedSaveBecomesTheLiveSaveAndTheRunSavesAfterIt) {
  UserSaves::Data()->Set("__money", 4321.0);
  ASSERT_TRUE(Support::SaveGlobalCheckPointsData("rich.tbl"));
  ASSERT_TRUE(std::filesystem::exists(CheckPointFile("rich.tbl")));
  // The live value is moved away from the saved one, so that finding 4321 after the load can only
  // come from the file.
  UserSaves::Data()->Set("__money", 5.0);

  // The checkpoint tool confirms the load: no regular save while it is applied.
  Support::SetLoadingCheckPoint(true);
  // While the mark is set, a regular save is refused and answers false. The load clears the mark
  // itself, as checked below, so the caller need not do it.
  EXPECT_FALSE(UserSaves::SaveData());
  ASSERT_TRUE(Support::LoadGlobalCheckPointsData("rich.tbl"));
  EXPECT_TRUE(engine::LogContains("Globale check point file 'ipad/assets/support/checkpoints/"
                                  "rich.tbl' loaded successfully."));
  // Data is asked for again after the load and not kept from before it, since a load may put
  // another table in place of the live one.
  EXPECT_EQ(UserSaves::Data()->Get("__money").Number(), 4321.0);
  EXPECT_FALSE(Support::LoadingCheckPoint());

  // Progress after the load reaches the disk.
  UserSaves::Data()->Set("__money", 4400.0);
  ASSERT_TRUE(UserSaves::SaveData());
  // SaveData only starts the save; reading the file before FinishSaving could find the old
  // contents. The value is then read from the disk, since the live table would show 4400 even if
  // nothing had been written.
  ASSERT_TRUE(UserSaves::FinishSaving());
  SaveReadResult saved = ReadSaveText(Bytes(UserSaves::UserFileName), "user.tbl");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.root->RawGet("__money").Number(), 4400.0);

  ASSERT_TRUE(Support::DeleteGlobalCheckPointsData("rich.tbl"));
  EXPECT_FALSE(std::filesystem::exists(CheckPointFile("rich.tbl")));
  // Deleting the same name twice is an error and not a quiet success: the second call answers
  // false and logs why.
  EXPECT_FALSE(Support::DeleteGlobalCheckPointsData("rich.tbl"));
  EXPECT_TRUE(engine::LogContains("Couldn't remove global check point file. Error : "));
}

TEST_F(SupportFilesTest, AFailedLoadKeepsTheLiveSaveAndLetsTheSavesGoOn) {
  UserSaves::Data()->Set("__money", 77.0);
  // Holding the table itself shows whether a failed load swapped it for another, which comparing
  // only the money would miss if the values were equal.
  const TableRef live = UserSaves::Data();
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
  };
  // The three cases fail at different points: there is no file, the text cannot be parsed, and the
  // text parses into a table that is still not accepted as a save although it holds __money.
  const Case cases[] = {{"missing.tbl", std::nullopt},
                        {"broken.tbl", std::string("return {{")},
                        {"not_a_save.tbl", WriteSaveText(Table::Map({{"__money", 1.0}}))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text)
      home_.Write(std::string("game/") + Support::GlobalCheckPointsFolder + c.name, *c.text);
    // Set again for each case, because a failed load clears the mark too. If it stayed set,
    // SaveData would go on refusing and the player's later progress would not be saved.
    Support::SetLoadingCheckPoint(true);
    EXPECT_FALSE(Support::LoadGlobalCheckPointsData(c.name));
    EXPECT_TRUE(engine::LogContains("Couldn't load global check point file. "));
    EXPECT_EQ(UserSaves::Data(), live);
    EXPECT_EQ(UserSaves::Data()->Get("__money").Number(), 77.0);
    EXPECT_FALSE(Support::LoadingCheckPoint());
    EXPECT_TRUE(UserSaves::SaveData());
  }
}

}  // namespace
}  // namespace qm::testing
