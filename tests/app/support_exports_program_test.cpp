// The export strip played on the program by a tester's home (--support) on a tablet and a phone,
// from scripts/scenarios/support_exports.qms: every export button writing its files into the
// home's support folder, the screen shown and drawn the same before and after the exports, the
// keyword dump of the runner's `npp-export`, and the back key, a tap above the strip and the close
// button each closing it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/picture.h"

#include "program_run.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_exports_program {

struct ExportDevice {
  const char* name;
  const char* device;
  double scale;  // the picture's pixels a point of the logical screen
};

void PrintTo(const ExportDevice& d, std::ostream* os) {
  *os << d.name;
}

// The support menu's clock labels, which move on while the exports run.
constexpr const char* kClockLabels[] = {"label \"time_lbl\"", "label \"internet_time_lbl\"",
                                        "label \"real_time_lbl\""};

bool IsClockLabel(const std::string& line) {
  return std::any_of(std::begin(kClockLabels), std::end(kClockLabels),
                     [&](const char* label) { return line.find(label) != std::string::npos; });
}

// What the `show` after the given position printed, up to the next command, without the lines of
// the clock and of the sounds played since the last frame, which move on with every tap.
std::string ShowAfter(const std::string& out, std::size_t from) {
  const std::string command = "> show\n";
  const std::size_t at = out.find(command, from);
  if (at == std::string::npos) return "";
  std::size_t line = at + command.size();
  const std::size_t end = out.find("\n> ", line);
  std::string shown;
  while (line < end) {
    const std::size_t next = std::min(out.find('\n', line), end);
    const std::string text = out.substr(line, next - line);
    if (text.rfind("time ", 0) != 0 && text.rfind("sounds ", 0) != 0 && !IsClockLabel(text))
      shown += text + "\n";
    line = next + 1;
  }
  return shown;
}

// The rectangles ("(x,y wxh)") of the clock labels in a `show`, in the screen's own points.
std::vector<engine::Rect> ClockRects(const std::string& out) {
  std::vector<engine::Rect> rects;
  std::size_t at = 0;
  while ((at = out.find('\n', at)) != std::string::npos) {
    const std::size_t end = out.find('\n', at + 1);
    const std::string line = out.substr(at + 1, end == std::string::npos ? end : end - at - 1);
    at += 1;
    if (!IsClockLabel(line)) continue;
    engine::Rect r;
    const std::size_t open = line.find('(');
    if (open != std::string::npos &&
        std::sscanf(line.c_str() + open, "(%lf,%lf %lfx%lf)", &r.x, &r.y, &r.w, &r.h) == 4)
      rects.push_back(r);
  }
  return rects;
}

// Whether two pictures of the screen are the same outside the clock labels (the pictures drawn at
// `scale` pixels a point).
bool SameButTheClock(const std::string& first_png, const std::string& second_png,
                     const std::vector<engine::Rect>& clock, double scale) {
  std::optional<engine::Picture> first = engine::DecodePng(first_png);
  std::optional<engine::Picture> second = engine::DecodePng(second_png);
  if (!first || !second || first->width() != second->width() || first->height() != second->height())
    return false;
  for (int y = 0; y < first->height(); ++y)
    for (int x = 0; x < first->width(); ++x) {
      const bool on_clock = std::any_of(clock.begin(), clock.end(), [&](const engine::Rect& r) {
        return x >= r.x * scale && x < (r.x + r.w) * scale && y >= r.y * scale &&
               y < (r.y + r.h) * scale;
      });
      if (!on_clock && first->Pixel(x, y) != second->Pixel(x, y)) return false;
    }
  return true;
}

class SupportExportsProgramTest : public ::testing::TestWithParam<ExportDevice> {};

TEST_P(SupportExportsProgramTest, EveryExportWritesIntoTheHomeAndLeavesTheGameAsItWas) {
  qm::testing::TempDir dir;
  const std::string scenario = "scripts/scenarios/support_exports.qms";
  const std::optional<std::vector<std::string>> options = testing::DocumentedOptions(scenario);
  ASSERT_TRUE(options) << scenario << " is on no road of " << testing::kRoadsGuide;
  std::vector<std::string> command = {QM_PROGRAM, "--home",          dir.File("home"),
                                      "--device", GetParam().device, "--log-echo",
                                      "off",      "--service",       dir.File("service")};
  command.insert(command.end(), options->begin(), options->end());
  command.insert(command.end(), {"--script", std::string(QM_SOURCE_DIR) + "/" + scenario});
  const testing::ProgramRun run = testing::RunCommand(dir, command, "", {}, dir.path().string());
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  // Among them, the strip's line saying how far the exports are while they run.
  EXPECT_NE(out.find("expectations held 12 of 12"), std::string::npos) << out;

  // The same screen before and after the exports, in words and in the picture, but for the
  // menu's clock, which goes on while they run.
  const std::size_t exports = out.find("> tap support_scrape_info_dlg.save_constants_btn");
  ASSERT_NE(exports, std::string::npos);
  const std::string before = ShowAfter(out, 0);
  EXPECT_NE(before.find("KHVL Items"), std::string::npos) << before;
  EXPECT_EQ(ShowAfter(out, exports), before);
  const std::vector<engine::Rect> clock = ClockRects(out.substr(0, exports));
  EXPECT_EQ(clock.size(), 3u);
  const std::string png_before = qm::testing::TempDir::Read(dir.File("exports_before.png"));
  EXPECT_FALSE(png_before.empty());
  EXPECT_TRUE(SameButTheClock(png_before, qm::testing::TempDir::Read(dir.File("exports_after.png")),
                              clock, GetParam().scale));

  // The files of the exports, in the home's support folder.
  const std::string support = dir.File("home") + "/support/";
  const nlohmann::json constants = nlohmann::json::parse(qm::testing::TempDir::Read(
      support + "sublime_text_2/Data/Packages/User/qmh_game_constants.sublime-completions"));
  EXPECT_FALSE(constants.at("completions").empty());
  EXPECT_TRUE(std::filesystem::exists(
      support + "sublime_text_2/Data/Packages/User/qmh_functions.sublime-completions"));
  const std::string gifts =
      qm::testing::TempDir::Read(support + "khv_config_init/result/gifts.nut");
  EXPECT_EQ(gifts.rfind("::GIFTS <-\n[\n\t{\n\t\tname = \"collection_", 0), 0u) << gifts;
  EXPECT_NE(gifts.find("bitmap = \"https://promo.quillmarsh.example/QuillMarshKV/khvl/config/"
                       "gifts/tool_item_"),
            std::string::npos);
  const std::string help =
      qm::testing::TempDir::Read(support + "khv_config_init/result/help_requests.nut");
  EXPECT_EQ(help.rfind("::HELP_REQUESTS <-\n[\n\n\t{\n", 0), 0u) << help;
  for (const char* suffix :
       {"", "_de", "_ru", "_es", "_fr", "_it", "_ja", "_ko", "_pt", "_pt_PT", "_zh", "_zh_TW"})
    EXPECT_TRUE(std::filesystem::exists(support + "khv_config_init/result/strings" +
                                        std::string(suffix) + ".nut"))
        << suffix;
  const std::string script = qm::testing::TempDir::Read(support + "khv_config_init/open_file.cmd");
  EXPECT_EQ(script.rfind("start /w scripts\\delay.vbs 1000\ncopy \"..\\..\\ipad\\", 0), 0u)
      << script;
  EXPECT_NE(out.find("npp-export wrote "), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(support + "npp_export/lua.xml"));

  // Each way of closing closes the strip and leaves the menu.
  for (const char* way : {"> key back\n> wait 400\n", "> tap 240 60\n> wait 400\n",
                          "> tap support_scrape_info_dlg.close_btn\n> wait 400\n"})
    EXPECT_NE(out.find(std::string(way) + "dialog closed support_scrape_info_dlg"),
              std::string::npos)
        << way;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportExportsProgramTest,
                         ::testing::Values(ExportDevice{"tablet", "tablet:1024x768", 1},
                                           ExportDevice{"phone", "smartphone:480x320", 2}),
                         qm::testing::ByName());

}  // namespace support_exports_program
}  // namespace qm::app
