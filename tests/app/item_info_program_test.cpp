// The item info dialog on the quillmarsh program, played from the scripts beside this file: from a
// scene's result and from the content dialog of a package bought in the shop and opened from the
// inventory, each with the one button its screen and item choose, closed by the back key as by
// its own buttons, over the dialog it was opened from.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

struct ItemInfoScript {
  const char* name;
  const char* script;  // under tests/app/scripts
  int expectations;
  const char* opened_from;  // the dialog that stays open beneath
  bool past_tutorial;       // a new home started past the tutorial
};

void PrintTo(const ItemInfoScript& c, std::ostream* os) {
  *os << c.name;
}

class ItemInfoProgramTest : public ::testing::TestWithParam<ItemInfoScript> {};

TEST_P(ItemInfoProgramTest, ShowsTheOneButtonItsPlaceChoosesAndTheBackKeyCloses) {
  const ItemInfoScript& c = GetParam();
  qm::testing::TempDir dir;
  std::vector<std::string> args = {
      "--home", dir.File("home"), "--log-echo",
      "off",    "--script",       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/" + c.script};
  if (c.past_tutorial) args.push_back("--skip-tutorial");
  testing::ProgramRun run = testing::PlayQuillmarsh(args, "");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  const std::string held = "expectations held " + std::to_string(c.expectations) + " of " +
                           std::to_string(c.expectations);
  EXPECT_NE(out.find(held), std::string::npos) << out;
  // OK alone: the two collection buttons are never shown where a tap reaches them.
  EXPECT_EQ(out.find("tap=item_info_dlg.goto_collection_btn"), std::string::npos) << out;
  EXPECT_EQ(out.find("tap=item_info_dlg.show_location_btn"), std::string::npos) << out;
  // The back key closes it and nothing beneath.
  const std::size_t back = out.find("> key back");
  ASSERT_NE(back, std::string::npos) << out;
  const std::size_t next = out.find("\n> tap", back);
  const std::string after = out.substr(back, next - back);
  EXPECT_NE(after.find("dialog closed item_info_dlg"), std::string::npos) << after;
  EXPECT_EQ(after.find(std::string("dialog closed ") + c.opened_from), std::string::npos) << after;
}

const ItemInfoScript kItemInfoScripts[] = {
    {"SceneResult", "item_info_scene_result.qms", 7, "ho_complete_dlg", false},
    {"PackageFromTheShopOpenedInTheInventory", "item_info_package.qms", 10,
     "complect_item_info_dlg", true},
};

INSTANTIATE_TEST_SUITE_P(Places, ItemInfoProgramTest, ::testing::ValuesIn(kItemInfoScripts),
                         [](const ::testing::TestParamInfo<ItemInfoScript>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::app
