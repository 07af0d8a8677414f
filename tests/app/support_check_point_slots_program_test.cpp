// The tester's local checkpoint grid played on the program by a tester's home on a tablet and a
// phone: scripts/scenarios/support_check_point_slots.qms saves slots 1 and 5 within one second
// and the protected slot 19, loads each of the two back through the support splash screen and
// plays on; the home then holds both slot files with their checksums, the slot list naming them,
// and the save of the play after the last load. Its slot list then damaged, the next start keeps
// the list aside, lists the three slots again from their files, each in its own slot with the
// town map it was saved on, and tells the tester once
// (scripts/scenarios/support_check_point_slots_damaged.qms loads slot 5 from the grid); the start
// after that tells nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

#include "core/save_text.h"
#include "core/value.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_check_point_slots_program {

using qm::testing::TempDir;

class SupportCheckPointSlotsProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportCheckPointSlotsProgramTest, SlotsSavedInOneSecondLoadEachTheirOwnAndPlayGoesOn) {
  TempDir dir;
  const testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_check_point_slots.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;

  const std::string data = dir.File("home/data/");
  const SaveReadResult slots = ReadSaveText(TempDir::Read(data + "support.tbl"), "support.tbl");
  ASSERT_TRUE(slots) << slots.error;
  const char* const files[] = {"data/2026-03-14_09-26-53.tbl", "data/2026-03-14_09-26-53-2.tbl"};
  const int saved_slots[] = {1, 5};
  for (int n : {0, 1}) {
    const int slot = saved_slots[n];
    const Value record = slots.root->RawGet(slot);
    ASSERT_TRUE(record.IsTable()) << slot;
    EXPECT_EQ(record.TablePtr()->RawGet("file"), Value(files[n]));
    EXPECT_EQ(record.TablePtr()->RawGet("scene"), Value("SelectorScreen"));
    const std::string file = dir.File(std::string("home/") + files[n]);
    const SaveReadResult saved = ReadSaveText(TempDir::Read(file), files[n]);
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ(saved.root->RawGet("__money"), Value(1500.0));
    EXPECT_TRUE(std::filesystem::exists(file + ".crc"));
  }
  const Value protected_slot = slots.root->RawGet(19);
  ASSERT_TRUE(protected_slot.IsTable());
  EXPECT_EQ(protected_slot.TablePtr()->RawGet("file"), Value("data/global_checkpoint_index-0.tbl"));

  // The play after the last load was saved as any play is.
  const SaveReadResult save = ReadSaveText(TempDir::Read(data + "user.tbl"), "user.tbl");
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(save.root->RawGet("__money"), Value(6600.0));

  // The slot list damaged: kept aside, and the slots listed again from their files, each in its
  // own slot with the screen it was saved on.
  const std::string damaged = "return { \"damaged by a test";
  dir.Write("home/data/support.tbl", damaged);
  const testing::ProgramRun again =
      testing::RunSupportScenario(dir, GetParam().device, "support_check_point_slots_damaged.qms");
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(again.out.find("expect failed"), std::string::npos) << again.out;
  EXPECT_EQ(TempDir::Read(data + "support.tbl.bad-1"), damaged);
  const SaveReadResult rebuilt = ReadSaveText(TempDir::Read(data + "support.tbl"), "support.tbl");
  ASSERT_TRUE(rebuilt) << rebuilt.error;
  for (const auto& [slot, file] : {std::pair{1, files[0]}, std::pair{5, files[1]},
                                   std::pair{19, "data/global_checkpoint_index-0.tbl"}}) {
    const Value record = rebuilt.root->RawGet(slot);
    ASSERT_TRUE(record.IsTable()) << slot;
    EXPECT_EQ(record.TablePtr()->RawGet("file"), Value(file)) << slot;
    EXPECT_EQ(record.TablePtr()->RawGet("scene"), Value("SelectorScreen")) << slot;
  }
  const Value free_slot = rebuilt.root->RawGet(2);
  ASSERT_TRUE(free_slot.IsTable());
  EXPECT_EQ(free_slot.TablePtr()->RawGet("file"), Value(""));
  const testing::ProgramRun third = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--device", GetParam().device, "--support", "--log-echo", "off"},
      "wait 3000\nshow\nquit\n", dir.path().string());
  ASSERT_EQ(third.exit_code, 0) << third.out << third.err;
  EXPECT_EQ(third.out.find("Damaged slot list"), std::string::npos) << "told once";
  EXPECT_NE(third.out.find("SelectorScreen"), std::string::npos) << third.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportCheckPointSlotsProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_check_point_slots_program
}  // namespace qm::app
