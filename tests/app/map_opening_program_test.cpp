// A player who skipped the tutorial arrives on the town map, on a 4:3 and a wide tablet, a phone
// and the notched wide phone: at the map's opening zoom the railway station, where the first
// quest sends them, opens its house dialog at a tap on its picture and at a tap on its name plate
// (which the house's touch button covers), the taps landing on what the screen shows there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace map_opening_program {

using qm::testing::TempDir;

struct DeviceCase {
  const char* name;
  std::vector<std::string> device;
};
void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.name;
}

class MapOpeningProgramTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(MapOpeningProgramTest, TheStationTakesTheTapsOnItsPictureAndItsNamePlate) {
  TempDir dir;
  std::vector<std::string> args = {
      "--home", dir.File("home"),  "--service",         dir.File("service"), "--log-echo",
      "off",    "--skip-tutorial", "--hold-daily-award"};
  args.insert(args.end(), GetParam().device.begin(), GetParam().device.end());
  const char* script =
      "wait 3000\n"
      "tap? khvl_noregistration_dlg.close_round_btn\nwait 800\n"
      "tap? download_need_content_download_dlg.ok_btn\nwait 1500\n"
      "expect screen SelectorScreen\n"
      "tap railway_station_cnt.house_big_btn\nwait 800\n"
      "expect dialog railway_station_dlg\n"
      "key back\nwait 800\n"
      "tap background_container.zoom_container.content.above_night_fixed.fixed_size."
      "railway_station_cnt.house_touch_btn\nwait 800\n"
      "expect dialog railway_station_dlg\n"
      "quit\n";
  const testing::ProgramRun run = testing::PlayProgram(args, script);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(" lands on "), std::string::npos) << "a tap missed the station\n"
                                                           << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MapOpeningProgramTest,
    ::testing::Values(DeviceCase{"tablet", {"--device", "tablet:1024x768"}},
                      DeviceCase{"wide_tablet", {"--device", "tablet:1366x768"}},
                      DeviceCase{"phone", {"--device", "smartphone:960x640"}},
                      DeviceCase{
                          "notched_wide_phone",
                          {"--device", "smartphone:2436x1125", "--safe-area", "132,0,2172,1062"}}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace map_opening_program
}  // namespace qm::app
