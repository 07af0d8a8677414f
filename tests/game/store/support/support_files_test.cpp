// The support mode's files: the checkpoint slot file that the first overlay of a run reads or
// makes, for the super user alone, and the prepared saves, whose names never lead out of their
// folder and whose load lets the regular saves go on.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/support/tester_view_of.h"
#include "game/store/support/check_point_slots.h"
#include "game/store/support/support_files.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_overlay.h"

namespace qm::testing {
namespace {

class SupportFilesTest : public BaseTest {
 protected:
  static void BecomeSuperUser() {
    Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", true}}))));
    SetSupportEnabled(true);
  }
  // The support lines of the log since the last call, in order.
  static std::vector<std::string> SupportLines() {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::LogRecord())
      if (line.text.find("upport data") != std::string::npos) lines.push_back(line.text);
    engine::ClearLogRecord();
    return lines;
  }
  // The frames that take the slot file's write from the writer thread.
  static void Settle() {
    for (int i = 0; i < 3; ++i) engine::Frame(16);
  }
  // The slot list written, as the writer thread tells it.
  static bool SaveList() {
    std::optional<bool> saved;
    Support::SaveLocalCheckPointsData([&saved](bool written) { saved = written; });
    EXPECT_FALSE(saved.has_value()) << "told at a later frame";
    Settle();
    return saved == true;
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
  const Case cases[] = {{"no switch", true, false}, {"support not allowed", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", c.allow_support}}))));
    SetSupportEnabled(c.settings_switch);
    engine::ClearLogRecord();
    Support::Create(TesterView());
    EXPECT_TRUE(SupportLines().empty());
    EXPECT_FALSE(std::filesystem::exists(SlotFile()));
    EXPECT_EQ(Support::Data()->Length(), 0u);
  }
}

TEST_F(SupportFilesTest, TheFirstOverlayMakesThirtyFreeSlotsTheSecondReadsThemTheThirdNothing) {
  BecomeSuperUser();
  engine::ClearLogRecord();
  // The slot file goes to the writer thread: the overlay does not wait for it.
  engine::HoldFileWrites(true);
  Support::Create(TesterView());
  EXPECT_FALSE(std::filesystem::exists(SlotFile()));
  engine::HoldFileWrites(false);
  Settle();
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
  EXPECT_TRUE(written->RawGet("loaded").IsNil());

  Support::Create(TesterView());
  EXPECT_EQ(SupportLines(), (std::vector<std::string>{"Loading support data.",
                                                      "Support data were loaded properly."}));
  EXPECT_TRUE(IsTrue(Support::Data()->RawGet("loaded")));
  Support::Create(TesterView());
  EXPECT_TRUE(SupportLines().empty());
  // A slot written afterwards goes out with the list's mark.
  Support::Data()->RawGet(3.0).TablePtr()->Set("file", "slot3.tbl");
  ASSERT_TRUE(SaveList());
  written = ReadSlotFile();
  EXPECT_EQ(written->RawGet(3.0).TablePtr()->RawGet("file").String(), "slot3.tbl");
  EXPECT_TRUE(IsTrue(written->RawGet("loaded")));
}

TEST_F(SupportFilesTest, ADamagedSlotOrOneNamingNoSlotFileIsMadeFree) {
  BecomeSuperUser();
  TableRef damaged = Table::New();
  damaged->Append(
      Table::Map({{"file", "data/2012-09-18_11-20-38.tbl"}, {"scene", "SelectorScreen"}}));
  damaged->Append(7.0);
  damaged->Append(Table::Map({{"file", "data/balance.tbl"}, {"scene", "SelectorScreen"}}));
  damaged->Append(Table::Map({{"file", "data/dynamic.tbl"}, {"scene", "SelectorScreen"}}));
  home_.Write(std::string("user/") + Support::FileName, WriteSaveText(damaged));
  Support::Create(TesterView());
  const TableRef& slots = Support::Data();
  auto file = [&](double slot) { return slots->RawGet(slot).TablePtr()->RawGet("file").String(); };
  EXPECT_EQ(file(1), "data/2012-09-18_11-20-38.tbl");
  EXPECT_EQ(file(2), "");
  EXPECT_EQ(file(3), "");
  EXPECT_EQ(file(4), "");
  EXPECT_EQ(slots->Length(), Support::kCheckPointSlotCount);
  EXPECT_TRUE(engine::LogContains("slot 2 is not a record"));
  EXPECT_TRUE(engine::LogContains("slot 3 names 'data/balance.tbl', which is no check point file"));
  EXPECT_TRUE(engine::LogContains("slot 4 names 'data/dynamic.tbl', which is no check point file"));
}

// A slot file of the save folder, whole (its checksum beside it) or not.
void PutSlotFile(const TempDir& home, const std::string& file, int mark, bool whole = true) {
  const std::string text = WriteSaveText(Table::Map({{"mark", mark}}));
  home.Write("user/" + file, text);
  home.Write("user/" + file + ".crc", whole ? engine::ChecksumText(text) : "0");
}

// A slot list read whole: the slot files it does not name (a slot save killed before the list
// named its file, or after the list named a new one and before the replaced one went) are removed
// with their side and temporary files, at the overlay's first start; named ones stay, and so do
// files of the save folder that are no slot files.
TEST_F(SupportFilesTest, SlotFilesTheListDoesNotNameAreRemovedAtTheStart) {
  BecomeSuperUser();
  const std::string named = "data/2012-09-18_10-00-00.tbl";
  const std::string unnamed = "data/2012-09-18_10-05-00.tbl";
  TableRef list = Table::New();
  list->Append(Table::Map({{"file", named}, {"scene", "SelectorScreen"}}));
  for (std::size_t i = 1; i < Support::kCheckPointSlotCount; ++i)
    list->Append(Table::Map({{"file", ""}, {"scene", ""}}));
  list->RawSet("loaded", true);
  home_.Write(std::string("user/") + Support::FileName, WriteSaveText(list));
  PutSlotFile(home_, named, 1);
  PutSlotFile(home_, unnamed, 2);
  home_.Write("user/" + unnamed + ".tmp", "cut short");
  home_.Write("user/data/2012-09-18_10-06-00.tbl.tmp", "a slot save killed while written");
  home_.Write("user/data/balance.tbl", "kept");
  Support::Create(TesterView());
  EXPECT_TRUE(std::filesystem::exists(UserPath(named)));
  EXPECT_TRUE(std::filesystem::exists(UserPath(named + ".crc")));
  for (const std::string& gone : {unnamed, unnamed + ".crc", unnamed + ".tmp",
                                  std::string("data/2012-09-18_10-06-00.tbl.tmp")})
    EXPECT_FALSE(std::filesystem::exists(UserPath(gone))) << gone;
  EXPECT_TRUE(std::filesystem::exists(UserPath("data/balance.tbl")));
  EXPECT_TRUE(
      engine::LogContains("Removed '" + unnamed + "', a check point file that no slot names."));
}

// A list that cannot be read is kept aside, never written over, and the slots come back from the
// slot files that are whole: the protected ones in their own slots, the newest eighteen others in
// slots 1 to 18 by their times; a file that fails its checksum or is no slot file is not listed,
// and the side files of a slot file that is gone are removed. The tester is told once.
TEST_F(SupportFilesTest, AnUnreadableListIsKeptAsideAndItsSlotsComeBackFromTheirWholeFiles) {
  BecomeSuperUser();
  const std::string damaged = "os.execute('rm -rf /') -- no save";
  home_.Write(std::string("user/") + Support::FileName, damaged);
  // Nineteen whole time-stamped files (the oldest of them left out), one more failing its
  // checksum, two protected ones, two files that are no slot files, the side files of one gone.
  auto stamped = [](int minute, const char* more = "") {
    return "data/2012-09-18_10-" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
           "-00" + more + ".tbl";
  };
  for (int m = 0; m < 19; ++m) PutSlotFile(home_, stamped(m), m);
  PutSlotFile(home_, stamped(5, "-2"), 105);
  PutSlotFile(home_, stamped(30), 30, false);
  PutSlotFile(home_, "data/global_checkpoint_index-3.tbl", 203);
  PutSlotFile(home_, "data/global_checkpoint_index-0.tbl", 200);
  PutSlotFile(home_, "data/balance.tbl", 300);
  PutSlotFile(home_, "data/user_copy.tbl", 301);
  home_.Write("user/data/2012-01-01_00-00-00.tbl.crc", "orphan");
  home_.Write("user/data/2012-01-01_00-00-00.tbl.bak.crc", "orphan");

  engine::ClearLogRecord();
  const std::string told = Support::LoadCheckPointSlots();
  Settle();
  EXPECT_EQ(told, "Damaged slot list kept as data/support.tbl.bad-1; 20 slots restored");
  EXPECT_EQ(TempDir::Read(UserPath("data/support.tbl.bad-1")), damaged);
  std::vector<std::string> expected(Support::kCheckPointSlotCount, "");
  // The newest eighteen, the second file of minute 5 after its first: 2-4, 5, 5-2, 6-18.
  std::vector<std::string> local;
  for (int m = 2; m < 19; ++m) {
    local.push_back(stamped(m));
    if (m == 5) local.push_back(stamped(5, "-2"));
  }
  ASSERT_EQ(local.size(), 18u);
  for (std::size_t i = 0; i < local.size(); ++i) expected[i] = local[i];
  expected[19 - 1] = "data/global_checkpoint_index-0.tbl";
  expected[22 - 1] = "data/global_checkpoint_index-3.tbl";
  auto files = [](const TableRef& slots) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= Support::kCheckPointSlotCount; ++i) {
      const Table* slot = slots ? slots->RawGet(static_cast<double>(i)).TablePtr() : nullptr;
      out.push_back(slot ? slot->RawGet("file").String().value_or("?") : "<none>");
    }
    return out;
  };
  EXPECT_EQ(files(Support::Data()), expected);
  EXPECT_EQ(files(ReadSlotFile()), expected);
  EXPECT_FALSE(std::filesystem::exists(UserPath("data/2012-01-01_00-00-00.tbl.crc")));
  EXPECT_FALSE(std::filesystem::exists(UserPath("data/2012-01-01_00-00-00.tbl.bak.crc")));
  for (const std::string& kept : {stamped(0), stamped(30), std::string("data/balance.tbl")})
    EXPECT_TRUE(std::filesystem::exists(UserPath(kept))) << kept;

  // Told once: the overlays after it, and the next run, read the list as it is now.
  EXPECT_EQ(Support::LoadCheckPointSlots(), "");
  Support::SetData(nullptr);
  EXPECT_EQ(Support::LoadCheckPointSlots(), "");
  EXPECT_EQ(files(Support::Data()), expected);
}

// A rebuilt list puts each slot file back in the slot its own record names, with the screen it
// was saved on: the newer of two files naming one slot there and the older in a free slot; a file
// written without a record in a free slot, by its time, with the screen its save was made on; a
// protected file in the slot its name gives.
TEST_F(SupportFilesTest, ARebuiltListPutsEachSlotFileBackInItsOwnSlotWithItsScreen) {
  BecomeSuperUser();
  home_.Write(std::string("user/") + Support::FileName, "return { \"damaged");
  auto put = [this](const std::string& file, int slot, const char* scene, const char* made_on) {
    TableRef save = Table::Map({{"current_screen", Table::Map({{"screen_id", made_on}})}});
    if (slot > 0) save->RawSet("check_point_slot", Table::Map({{"slot", slot}, {"scene", scene}}));
    const std::string text = WriteSaveText(save);
    home_.Write("user/" + file, text);
    home_.Write("user/" + file + ".crc", engine::ChecksumText(text));
  };
  put("data/2012-09-18_10-00-00.tbl", 5, "SelectorScreen", "SelectorScreen");
  put("data/2012-09-18_10-01-00.tbl", 3, "PoliceLocation", "SelectorScreen");
  put("data/2012-09-18_10-02-00.tbl", 5, "SelectorScreen", "SelectorScreen");
  put("data/2012-09-18_10-03-00.tbl", 0, "", "SelectorScreen");
  put("data/2012-09-18_10-04-00.tbl", 19, "SelectorScreen", "SelectorScreen");
  put("data/global_checkpoint_index-2.tbl", 21, "KitchenLocation", "SelectorScreen");
  engine::ClearLogRecord();
  EXPECT_EQ(Support::LoadCheckPointSlots(),
            "Damaged slot list kept as data/support.tbl.bad-1; 6 slots restored");
  Settle();
  std::vector<std::string> expected(Support::kCheckPointSlotCount, " ");
  expected[1 - 1] = "data/2012-09-18_10-00-00.tbl SelectorScreen";
  expected[2 - 1] = "data/2012-09-18_10-03-00.tbl SelectorScreen";
  expected[3 - 1] = "data/2012-09-18_10-01-00.tbl PoliceLocation";
  expected[4 - 1] = "data/2012-09-18_10-04-00.tbl SelectorScreen";
  expected[5 - 1] = "data/2012-09-18_10-02-00.tbl SelectorScreen";
  expected[21 - 1] = "data/global_checkpoint_index-2.tbl KitchenLocation";
  auto listed = [](const TableRef& slots) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= Support::kCheckPointSlotCount; ++i) {
      const Table* slot = slots ? slots->RawGet(static_cast<double>(i)).TablePtr() : nullptr;
      out.push_back(slot ? slot->RawGet("file").String().value_or("?") + " " +
                               slot->RawGet("scene").String().value_or("?")
                         : "<none>");
    }
    return out;
  };
  EXPECT_EQ(listed(Support::Data()), expected);
  EXPECT_EQ(listed(ReadSlotFile()), expected);
}

// While the damaged list cannot be kept aside, nothing is written over it; once it can, it is.
TEST_F(SupportFilesTest, ADamagedListThatCannotBeKeptAsideIsNeverWrittenOver) {
  BecomeSuperUser();
  const std::string damaged = "return { not a list";
  home_.Write(std::string("user/") + Support::FileName, damaged);
  PutSlotFile(home_, "data/2012-09-18_10-00-00.tbl", 1);
  engine::PlanFileFault(engine::FailFileCall(1, EIO, engine::FileCall::Rename));
  EXPECT_EQ(Support::LoadCheckPointSlots(),
            "Damaged slot list could not be kept aside; 1 slot found, not saved");
  EXPECT_EQ(TempDir::Read(SlotFile()), damaged);
  EXPECT_EQ(Support::GetCheckPointSlot(1).file, "data/2012-09-18_10-00-00.tbl");
  engine::PlanFileFault(engine::FailFileCall(1, EIO, engine::FileCall::Rename));
  EXPECT_FALSE(SaveList());
  EXPECT_EQ(TempDir::Read(SlotFile()), damaged);
  engine::PlanFileFault(std::nullopt);
  ASSERT_TRUE(SaveList());
  EXPECT_EQ(TempDir::Read(UserPath("data/support.tbl.bad-1")), damaged);
  ASSERT_TRUE(ReadSlotFile());
  EXPECT_EQ(ReadSlotFile()->RawGet(1.0).TablePtr()->RawGet("file").String(),
            "data/2012-09-18_10-00-00.tbl");
}

TEST_F(SupportFilesTest, AFailedWriteIsLoggedAndKeepsTheListInMemory) {
  BecomeSuperUser();
  std::filesystem::create_directories(SlotFile());  // a folder where the file should be
  Support::Create(TesterView());
  Settle();
  EXPECT_TRUE(engine::LogContains("Couldn't save support data. Error : "));
  EXPECT_FALSE(engine::LogContains("Initial support data were saved properly."));
  EXPECT_EQ(Support::Data()->Length(), Support::kCheckPointSlotCount);
}

TEST_F(SupportFilesTest, APreparedSaveNameNeverLeadsOutOfItsFolder) {
  const char* bad[] = {"",   "../user.tbl", "a/b.tbl", ".hidden",
                       "..", "/etc/passwd", "a\\b",    "name with blanks.tbl"};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Support::IsCheckPointFileName(name));
    EXPECT_FALSE(Support::SaveGlobalCheckPointsData(name));
    EXPECT_FALSE(Support::LoadGlobalCheckPointsData(name));
    EXPECT_FALSE(Support::DeleteGlobalCheckPointsData(name));
  }
  EXPECT_TRUE(Support::IsCheckPointFileName("user.ver.1.0_all.tbl"));
  EXPECT_FALSE(std::filesystem::exists(home_.path() / "user.tbl"));
}

TEST_F(SupportFilesTest, APreparedSaveBecomesTheLiveSaveAndTheRunSavesAfterIt) {
  UserSaves::Data()->Set("__money", 4321.0);
  ASSERT_TRUE(Support::SaveGlobalCheckPointsData("rich.tbl"));
  ASSERT_TRUE(std::filesystem::exists(CheckPointFile("rich.tbl")));
  UserSaves::Data()->Set("__money", 5.0);

  // The checkpoint tool confirms the load: no regular save while it is applied.
  Support::SetLoadingCheckPoint(true);
  EXPECT_FALSE(UserSaves::SaveData());
  ASSERT_TRUE(Support::LoadGlobalCheckPointsData("rich.tbl"));
  EXPECT_TRUE(
      engine::LogContains("Globale check point file 'ipad/assets/support/checkpoints/"
                          "rich.tbl' loaded successfully."));
  EXPECT_EQ(UserSaves::Data()->Get("__money").Number(), 4321.0);
  EXPECT_FALSE(Support::LoadingCheckPoint());

  // Progress after the load reaches the disk.
  UserSaves::Data()->Set("__money", 4400.0);
  ASSERT_TRUE(UserSaves::SaveData());
  ASSERT_TRUE(UserSaves::FinishSaving());
  SaveReadResult saved = ReadSaveText(Bytes(UserSaves::UserFileName), "user.tbl");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved.root->RawGet("__money").Number(), 4400.0);

  ASSERT_TRUE(Support::DeleteGlobalCheckPointsData("rich.tbl"));
  EXPECT_FALSE(std::filesystem::exists(CheckPointFile("rich.tbl")));
  EXPECT_FALSE(Support::DeleteGlobalCheckPointsData("rich.tbl"));
  EXPECT_TRUE(engine::LogContains("Couldn't remove global check point file. Error : "));
}

TEST_F(SupportFilesTest, AFailedLoadKeepsTheLiveSaveAndLetsTheSavesGoOn) {
  UserSaves::Data()->Set("__money", 77.0);
  const TableRef live = UserSaves::Data();
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: no file
  };
  const Case cases[] = {{"missing.tbl", std::nullopt},
                        {"broken.tbl", std::string("return {{")},
                        {"not_a_save.tbl", WriteSaveText(Table::Map({{"__money", 1.0}}))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text)
      home_.Write(std::string("game/") + Support::GlobalCheckPointsFolder + c.name, *c.text);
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
