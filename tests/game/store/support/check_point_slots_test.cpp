// The tester's local checkpoint slots without their grid: the file a slot save goes to (its
// local time, a file of its own within the same second, the protected slots' fixed names), which
// names a slot may load or remove, a slot save that lists its file only once the file and the
// list are written and only then removes the file it replaces (never one another slot names), a
// failed write that changes no slot and removes nothing, and the choice of a slot to load.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/store/support/check_point_save.h"
#include "game/store/support/check_point_slots.h"
#include "game/store/support/support_files.h"
#include "game/store/user_saves.h"

namespace qm::testing {
namespace {

// 18 September 2012, 11:20:38 local time in a zone two hours east of UTC.
constexpr double kSaveTime = 1347960038;
constexpr const char* kStamped = "data/2012-09-18_11-20-38.tbl";

class CheckPointSlotsTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    engine::SetTimeZoneOffset(2 * 3600);
    engine::SetDeviceTime(kSaveTime);
    Support::LoadCheckPointSlots();
  }
  // Names the file in the slot, in memory and in the slot file, with the file on disk.
  void FillSlot(int index, const std::string& file, bool on_disk = true) {
    Support::Data()->RawSet(static_cast<double>(index),
                            Table::Map({{"file", file}, {"scene", "SelectorScreen"}}));
    Support::SaveLocalCheckPointsData();
    engine::WaitForAllFileWrites();
    if (on_disk) Put(file, "return {}\n");
  }
  // The slot's file as the slot file on disk lists it.
  std::string ListedFile(int index) const {
    SaveReadResult read = ReadSaveText(Bytes(Support::FileName), "support.tbl");
    if (!read.root) return "<unreadable>";
    const Value slot = read.root->RawGet(static_cast<double>(index));
    return slot.IsTable() ? slot.TablePtr()->RawGet("file").AsString() : "<none>";
  }
  // A slot save, and the frames until its result is taken; what `done` was told, if anything.
  struct Told {
    bool made = false;
    std::optional<bool> saved;
  };
  static Told SaveSlot(int index, const std::string& scene = "SelectorScreen") {
    Told told;
    told.made = Support::SaveCheckPointSlot(
        index, scene, [&told](bool saved, const std::string&) { told.saved = saved; });
    for (int i = 0; i < 40; ++i) engine::Frame(16);
    return told;
  }
};

TEST_F(CheckPointSlotsTest, ASlotSaveGoesToAFileOfItsOwn) {
  struct Case {
    const char* name;
    int index;
    std::vector<std::string> taken_by_slots;
    std::vector<std::string> taken_on_disk;
    std::string expected;
  };
  const Case cases[] = {
      {"the local date and time", 1, {}, {}, kStamped},
      {"a slot names the stamped name", 2, {kStamped}, {}, "data/2012-09-18_11-20-38-2.tbl"},
      {"a file holds it", 18, {}, {kStamped}, "data/2012-09-18_11-20-38-2.tbl"},
      {"both and the next",
       5,
       {kStamped},
       {"data/2012-09-18_11-20-38-2.tbl"},
       "data/2012-09-18_11-20-38-3.tbl"},
      {"the first protected slot", 19, {}, {}, "data/global_checkpoint_index-0.tbl"},
      {"the last protected slot", 30, {}, {}, "data/global_checkpoint_index-11.tbl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 1; i <= Support::LocalCheckPointsCount; ++i) FillSlot(i, "", false);
    for (const char* file : {kStamped, "data/2012-09-18_11-20-38-2.tbl"})
      std::filesystem::remove(UserPath(file));
    int slot = 7;
    for (const std::string& file : c.taken_by_slots) FillSlot(slot++, file, false);
    for (const std::string& file : c.taken_on_disk) Put(file, "return {}\n");
    EXPECT_EQ(Support::NewCheckPointFileName(c.index), c.expected);
  }
}

TEST_F(CheckPointSlotsTest, OnlyAFileOfTheFormsTheGridWritesIsASlotFile) {
  struct Case {
    const char* file;
    bool slot_file;
  };
  const Case cases[] = {
      {kStamped, true},
      {"data/2012-09-18_11-20-38-2.tbl", true},
      {"data/2012-09-18_11-20-38-17.tbl", true},
      {"data/global_checkpoint_index-0.tbl", true},
      {"data/global_checkpoint_index-11.tbl", true},
      {"data/global_checkpoint_index-12.tbl", false},
      {"data/global_checkpoint_index-011.tbl", false},
      {"data/global_checkpoint_index-.tbl", false},
      {"data/2012-09-18_11-20-38-1.tbl", false},
      {"data/2012-09-18_11-20-38-02.tbl", false},
      {"data/2012-09-18_11-20-38-.tbl", false},
      {"data/2012-9-18_11-20-38.tbl", false},
      {"data/2012-09-18 11-20-38.tbl", false},
      {"data/2012-09-18_11-20-38.tbl.crc", false},
      {"data/2012-09-18_11-20-38.tbl.bak", false},
      {"data/user.tbl", false},
      {"data/support.tbl", false},
      {"data/balance.tbl", false},
      {"data/dynamic.tbl", false},
      {"data/save.tbl", false},
      {"data/../2012-09-18_11-20-38.tbl", false},
      {"data/sub/2012-09-18_11-20-38.tbl", false},
      {"data/.tbl", false},
      {"data/2012-09-18_11-20-38.txt", false},
      {"2012-09-18_11-20-38.tbl", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Support::IsSlotFileName(c.file), c.slot_file) << c.file;
}

TEST_F(CheckPointSlotsTest, ASlotNamesItsSaveOnceTheSaveAndTheListAreWritten) {
  UserSaves::Data()->RawSet("slot_mark", 7);
  const Told told = SaveSlot(3, "KitchenLocation");
  ASSERT_TRUE(told.made);
  EXPECT_EQ(told.saved, std::optional<bool>(true));
  const Support::CheckPointSlot slot = Support::GetCheckPointSlot(3);
  EXPECT_EQ(slot.file, kStamped);
  EXPECT_EQ(slot.scene, "KitchenLocation");
  EXPECT_EQ(ListedFile(3), kStamped);
  // A whole save with its checksum, as the regular saves are written.
  SaveReadResult read = ReadSaveText(Bytes(kStamped), kStamped);
  ASSERT_TRUE(read.root);
  EXPECT_EQ(read.root->RawGet("slot_mark"), Value(7));
  EXPECT_EQ(Bytes(std::string(kStamped) + ".crc"), engine::ChecksumText(Bytes(kStamped)));
  EXPECT_FALSE(Support::IsCheckPointSlotSaving(3));
  // The file says which slot it is and where it was saved; the live save and a load of the file
  // keep none of that.
  EXPECT_EQ(RawGetPath(Value(read.root), {Support::kSlotRecordKey, "slot"}), Value(3));
  EXPECT_EQ(RawGetPath(Value(read.root), {Support::kSlotRecordKey, "scene"}),
            Value("KitchenLocation"));
  EXPECT_TRUE(UserSaves::Data()->RawGet(Support::kSlotRecordKey).IsNil());
  std::string error;
  std::optional<Support::SlotRecord> record;
  const TableRef loaded = Support::ReadCheckPointSave(UserPath(kStamped), true, error, &record);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_TRUE(loaded->RawGet(Support::kSlotRecordKey).IsNil());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->slot, 3);
  EXPECT_EQ(record->scene, "KitchenLocation");
}

// A save into a filled slot removes the file it replaces with its checksum and backup, unless
// another slot names it; a file the grid never writes is never removed, whatever a slot names.
TEST_F(CheckPointSlotsTest, ASaveIntoAFilledSlotRemovesTheFileItReplacesUnlessAnotherSlotNamesIt) {
  struct Case {
    const char* name;
    std::string file;
    bool named_elsewhere;
    bool removed;
  };
  const std::string old_save = "data/2012-09-18_09-00-00.tbl";
  const Case cases[] = {
      {"named by this slot alone", old_save, false, true},
      {"named by slot 9 too", old_save, true, false},
      {"the balance", "data/balance.tbl", false, false},
      {"the dynamic data", "data/dynamic.tbl", false, false},
      {"the player's save", UserSaves::UserFileName, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SetDeviceTime(engine::DeviceTime() + 60);
    FillSlot(4, c.file);
    for (const char* side : {".crc", ".bak", ".bak.crc"}) Put(c.file + side, "kept beside it");
    FillSlot(9, c.named_elsewhere ? c.file : "");
    const Told told = SaveSlot(4);
    ASSERT_EQ(told.saved, std::optional<bool>(true));
    EXPECT_NE(Support::GetCheckPointSlot(4).file, c.file);
    EXPECT_EQ(Exists(c.file), !c.removed);
    for (const char* side : {".crc", ".bak", ".bak.crc"})
      EXPECT_EQ(Exists(c.file + side), !c.removed) << side;
    EXPECT_EQ(ListedFile(9), c.named_elsewhere ? c.file : "");
  }
}

TEST_F(CheckPointSlotsTest, AFailedWriteChangesNoSlotAndRemovesNothing) {
  struct Case {
    const char* name;
    bool disk_full;
  };
  for (const Case c :
       {Case{"no free space", true}, Case{"its checksum cannot be written", false}}) {
    SCOPED_TRACE(c.name);
    FillSlot(6, "data/kept_save.tbl");
    const std::string next = Support::NewCheckPointFileName(6);
    if (c.disk_full) {
      engine::SimulateFreeSpaceMb(0.5);
    } else {
      // A folder where the new checksum file must go stops the write of the whole save.
      std::filesystem::create_directories(UserPath(next + ".crc"));
    }
    const Told told = SaveSlot(6);
    engine::SimulateFreeSpaceMb(std::nullopt);
    // A save that could not be made is refused at once; one whose write failed is told so.
    EXPECT_EQ(told.made, !c.disk_full);
    EXPECT_EQ(told.saved, c.disk_full ? std::nullopt : std::optional<bool>(false));
    EXPECT_EQ(Support::GetCheckPointSlot(6).file, "data/kept_save.tbl");
    EXPECT_EQ(ListedFile(6), "data/kept_save.tbl");
    EXPECT_TRUE(Exists("data/kept_save.tbl"));
    EXPECT_FALSE(Support::IsCheckPointSlotSaving(6));
    std::filesystem::remove_all(UserPath(next + ".crc"));
  }
}

// The slot list is written after the slot's save, on the writer thread; when it cannot be, the
// slot keeps what it held, is told so, and the file it named stays.
TEST_F(CheckPointSlotsTest, ASlotWhoseListCannotBeWrittenKeepsWhatItHeld) {
  FillSlot(6, "data/kept_save.tbl");
  std::filesystem::remove(UserPath(Support::FileName));
  std::filesystem::create_directories(UserPath(Support::FileName));  // a folder in its place
  engine::ClearLogRecord();
  const Told told = SaveSlot(6);
  EXPECT_TRUE(told.made);
  EXPECT_EQ(told.saved, std::optional<bool>(false));
  EXPECT_EQ(Support::GetCheckPointSlot(6).file, "data/kept_save.tbl");
  EXPECT_TRUE(Exists("data/kept_save.tbl"));
  EXPECT_FALSE(Support::IsCheckPointSlotSaving(6));
  EXPECT_TRUE(engine::LogContains("is not listed in slot 6. The slot keeps what it held."));
}

TEST_F(CheckPointSlotsTest, OnlyASlotFileIsChosenToLoadAndItHoldsTheRegularSaves) {
  EXPECT_FALSE(Support::ChooseCheckPointSlotToLoad("data/user.tbl"));
  EXPECT_EQ(Support::LocalCheckPointFile(), "");
  EXPECT_FALSE(Support::LoadingCheckPoint());
  ASSERT_TRUE(Support::ChooseCheckPointSlotToLoad(kStamped));
  EXPECT_EQ(Support::LocalCheckPointFile(), kStamped);
  EXPECT_TRUE(Support::LoadingCheckPoint());
  EXPECT_FALSE(UserSaves::SaveData());
  // A slot save lets them go on.
  EXPECT_TRUE(SaveSlot(2).made);
  EXPECT_FALSE(Support::LoadingCheckPoint());
}

}  // namespace
}  // namespace qm::testing
