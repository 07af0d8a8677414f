// A missing collection item bought from its item view on the quillmarsh program, played from the
// script beside this file: each tap of the buy dialog charges the coin price once and adds one
// item, and the dialog stays open with the count held.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

TEST(CollectionItemProgramTest, EachTapOfTheBuyDialogBuysOneItemAtItsPrice) {
  qm::testing::TempDir dir;
  testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/collection_item_buy.qms"},
      "");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("expectations held 9 of 9"), std::string::npos) << run.out;
  // One charge and one item per tap, in this order.
  const std::size_t first = run.out.find("money 1500 -> 1100 (spent_buy_item)");
  ASSERT_NE(first, std::string::npos) << run.out;
  const std::string second_line = "money 1100 -> 700 (spent_buy_item)";
  const std::size_t second = run.out.find(second_line, first);
  ASSERT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("item collection_home_return_camera 0 -> 1 (purchase)", first),
            std::string::npos);
  EXPECT_NE(run.out.find("item collection_home_return_camera 1 -> 2 (purchase)", second),
            std::string::npos);
  EXPECT_EQ(run.out.find("(spent_buy_item)", second + second_line.size()), std::string::npos)
      << "a third charge";
}

}  // namespace
}  // namespace qm::app
