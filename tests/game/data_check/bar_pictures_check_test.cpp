// The buttons of one bar each show a picture of their own: a small installation whose bar lays two
// buttons with the same picture (one sprite twice, or two sprites drawn alike) is a break naming
// both; buttons with pictures of their own, or with captions of their own, are none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data_check/data_check.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing::data_check {
namespace {

constexpr const char* kBar = "assets/data/scripts/desc/test_panel_desc.tbl";

struct BarCase {
  const char* name;
  const char* second_button;  // the second button's entry in the tablet's part
  const char* expected;       // the break's id; empty for none
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<Break> BreaksOf(const BarCase& c) {
  TempDir root;
  InstallShippedFiles(root.path());
  // The pictures: bag_spr and bag_copy_spr the same bytes, stall_spr other bytes.
  root.Write("art/bag_spr.png", "\x89PNG a bag");
  root.Write("art/bag_copy_spr.png", "\x89PNG a bag");
  root.Write("art/stall_spr.png", "\x89PNG a stall");
  root.Write(kBar, std::string("test_panel_desc = {\n  [\"1024x768\"] = {\n"
                               "    inventory_btn = { rect = { 0, 0, 80, 64 }, sprites = { "
                               "\"bag_spr\", \"bag_spr\" } },\n    ") +
                       c.second_button + "\n  },\n}\n");
  std::vector<Break> breaks;
  for (const Break& b :
       CheckInstallation(root.path().string(), {BarPicturesCheck((root.path() / "art").string())}))
    if (b.file == kBar) breaks.push_back(b);
  return breaks;
}

class BarPicturesCheckTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarPicturesCheckTest, NamesTwoButtonsOfOneBarWithOnePicture) {
  const BarCase& c = GetParam();
  const std::vector<Break> breaks = BreaksOf(c);
  if (std::string(c.expected).empty()) {
    EXPECT_TRUE(breaks.empty()) << breaks.front().id << ": " << breaks.front().what;
    return;
  }
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_EQ(breaks[0].id, c.expected);
  EXPECT_NE(breaks[0].what.find("the same picture"), std::string::npos) << breaks[0].what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarPicturesCheckTest,
    ::testing::Values(
        BarCase{"APictureOfItsOwn",
                "shop_btn = { rect = { 90, 0, 80, 64 }, sprites = { \"stall_spr\" } },", ""},
        BarCase{"TheSameSpriteTwice",
                "shop_btn = { rect = { 90, 0, 80, 64 }, sprites = { \"bag_spr\" } },",
                "1024x768.inventory_btn, shop_btn"},
        BarCase{"TwoSpritesDrawnAlike",
                "shop_btn = { rect = { 90, 0, 80, 64 }, sprites = { \"bag_copy_spr\" } },",
                "1024x768.inventory_btn, shop_btn"},
        BarCase{"AButtonWithACaptionOfItsOwn",
                "shop_btn = { rect = { 90, 0, 80, 64 }, text = \"Shop\", sprites = { "
                "\"bag_spr\" } },",
                ""},
        BarCase{"AnImageWithThePicture",
                "shop_img = { rect = { 90, 0, 80, 64 }, sprite = \"bag_spr\" },", ""}),
    ByName());

}  // namespace
}  // namespace qm::testing::data_check
