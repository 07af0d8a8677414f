// The achievement editor of a tester's home (--support) on a wide tablet and a notched wide
// phone, played as a tester completes every group: from the town map's support menu, the editor
// paged sideways by a finger until the group's column is in view, its "Complete" tapped, the toast
// and the map's congratulation closed, and so on for each group of the achievement data. Every
// group's first level is then completed in the save; none of the editor's cells lies off the
// screen or under the notch, where no tap reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/value.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_achievements_wide_program {

using qm::testing::TempDir;

struct WideDevice {
  const char* name;
  std::vector<std::string> options;  // --device and --safe-area
  const char* layout;                // the layout the device class takes
  double width;                      // the logical screen
  double safe_left;                  // the safe area's edges on it
  double safe_right;
  double drag_y;  // a height where a finger drawn sideways runs over the cells
};

void PrintTo(const WideDevice& d, std::ostream* os) {
  *os << d.name;
}

TableRef ReadShipped(const std::string& file) {
  const DataReadResult read =
      ReadDataText(TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + file), file);
  EXPECT_TRUE(read) << read.error;
  return read.table;
}

struct Group {
  std::string id;
  std::string first_level;
};

// The groups in the order of the achievement data, each with the id of its first level.
std::vector<Group> Groups() {
  std::vector<Group> groups;
  const TableRef data = ReadShipped("assets/data/scripts/achievements/achievements_data.tbl");
  if (!data) return groups;
  for (const Value& g : data->ListPart()) {
    if (!g.IsTable()) continue;
    const Value first = g.TablePtr()->RawGet(1);
    groups.push_back({g.TablePtr()->RawGet("id").String().value_or(""),
                      first.IsTable() ? first.TablePtr()->RawGet("id").String().value_or("") : ""});
  }
  return groups;
}

class SupportAchievementsWideProgramTest : public ::testing::TestWithParam<WideDevice> {};

TEST_P(SupportAchievementsWideProgramTest, EveryGroupIsCompletedFromTheEditor) {
  const WideDevice& device = GetParam();
  const std::vector<Group> groups = Groups();
  ASSERT_GT(groups.size(), 20u);
  const TableRef layouts =
      ReadShipped("assets/data/scripts/dialogs/desc/support_achievement_desc.tbl");
  ASSERT_NE(layouts, nullptr);
  const Value layout = layouts->RawGet(device.layout);
  ASSERT_TRUE(layout.IsTable());
  const double cell_w = RawGetPath(layout, {"size_cell", 1}).Number().value_or(0);
  const double rows = RawGetPath(layout, {"row_count"}).Number().value_or(0);
  const Value button = RawGetPath(layout, {"cell", "complete_btn", "rect"});
  const double button_middle = RawGetPath(button, {1}).Number().value_or(0) +
                               RawGetPath(button, {3}).Number().value_or(0) / 2;
  ASSERT_GT(cell_w, 0);
  ASSERT_GT(rows, 0);

  std::string script =
      "wait 3000\ntap? skip_tutorial_dlg.skip_tutorial_btn\nwait 3000\nclose-notices\n"
      "tap support_cnt.support_btn\nwait 1000\ntap download_need_content_download_dlg.ok_btn\n"
      "wait 5000\n";
  // The editor keeps the page it was left on; a finger drawn half a cell to the left turns one.
  // Its pages are a cell wide; the last ends with the content, a column past the last full one
  // and the safe area's margins.
  // The view ends at the close button's left edge, at the safe area's right edge as on the
  // design screen.
  const Value close = RawGetPath(layout, {"close_btn", "rect"});
  const double design_w = device.layout == std::string("1024x768") ? 1024 : 480;
  const double view_right =
      RawGetPath(close, {1}).Number().value_or(0) - design_w + device.safe_right;
  const double filled = std::floor(static_cast<double>(groups.size()) / rows);
  const double content = device.safe_left + (filled + 1) * cell_w;
  const double last_offset = std::max(0.0, content - view_right);
  auto offset = [&](int page) { return std::min(page * cell_w, last_offset); };
  int page = 0;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const int column = static_cast<int>(static_cast<double>(k) / rows);
    script +=
        "tap support_cnt.support_btn\nwait 1300\ntap support_main_dlg.achievements_btn\n"
        "wait 400\n";
    // Its button in view and clear of the notch, as a tester pages to it.
    while (device.safe_left + column * cell_w - offset(page) + button_middle > view_right &&
           offset(page) < last_offset) {
      const double x = device.width / 2;
      script += "drag " + std::to_string(x) + " " + std::to_string(device.drag_y) + " " +
                std::to_string(x - cell_w / 2) + " " + std::to_string(device.drag_y) + " 200\n" +
                "wait 600\n";
      ++page;
    }
    script += "show\ntap support_achievement_dlg." + groups[k].id + "_btn\n" +
              "expect save achievements." + groups[k].first_level + ".completed true\n" +
              "wait 1800\ntap? achievement_info_dlg.cancel_btn\nwait 1500\n"
              "tap? achievement_info_dlg.cancel_btn\nwait 600\nclose-notices\n";
  }
  script += "quit\n";

  TempDir dir;
  std::vector<std::string> args = {"--home", dir.File("home"), "--support",        "--log-echo",
                                   "off",    "--service",      dir.File("service")};
  args.insert(args.end(), device.options.begin(), device.options.end());
  const testing::ProgramRun run = testing::PlayQuillmarsh(args, script, dir.path().string());
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string held =
      "expectations held " + std::to_string(groups.size()) + " of " + std::to_string(groups.size());
  EXPECT_NE(run.out.find(held), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  // Each button was tapped where the screen shows it, inside the safe area: its place in the
  // `show` before its tap.
  for (const Group& group : groups) {
    SCOPED_TRACE(group.id);
    const std::size_t tap = run.out.find("> tap support_achievement_dlg." + group.id + "_btn\n");
    ASSERT_NE(tap, std::string::npos);
    const std::size_t line = run.out.rfind("button \"" + group.id + "_btn\" (", tap);
    ASSERT_NE(line, std::string::npos);
    double x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(
        std::sscanf(run.out.c_str() + run.out.find('(', line), "(%lf,%lf %lfx%lf)", &x, &y, &w, &h),
        4);
    EXPECT_GE(x + w / 2, device.safe_left);
    EXPECT_LE(x + w / 2, device.safe_right);
    EXPECT_GE(y, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SupportAchievementsWideProgramTest,
    ::testing::Values(
        WideDevice{"wide_tablet", {"--device", "tablet:1366x768"}, "1024x768", 1366, 0, 1366, 384},
        // 2436 by 1125 pixels at 3.515625 a point: 692.9 by 320, the notch's
        // 132 pixels at each side 37.5 points.
        WideDevice{"notched_phone",
                   {"--device", "smartphone:2436x1125", "--safe-area", "132,0,2172,1104"},
                   "480x320",
                   2436 / 3.515625,
                   132 / 3.515625,
                   2304 / 3.515625,
                   160}),
    [](const ::testing::TestParamInfo<WideDevice>& info) { return std::string(info.param.name); });

}  // namespace support_achievements_wide_program
}  // namespace qm::app
