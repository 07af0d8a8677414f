// The railway station's totem as a tester drives it through the runner: the house raised to the
// totem's first level announces it, also again after a restart; the totem appears once the queue
// is empty; a tap while it charges opens the info dialog with its countdown; the device clock moved
// to its time fills it; a tap pays its award onto the map once and starts the next charge.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kTotem = "totem totem_railway_station level 1";
constexpr const char* kButton =
    "background_container.zoom_container.content.picture.totem_buttons_cnt."
    "totem_railway_station_btn";

class TotemScriptTest : public ::testing::Test {
 protected:
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_); }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  // A new player past the tutorial whose railway station's scenes stand at level 3: the house's
  // badge reaches the totem's first level.
  void RaiseTheStation() {
    ASSERT_EQ(Play("wait 3000\nquit\n"), kExitOk) << out_;
    std::string error;
    ASSERT_TRUE(testing::EditSave(
        home_,
        [](const TableRef& save) {
          save->Get("tutorial").AsTable()->Set("is_active", false);
          save->Get("tutorial").AsTable()->Set("totem_tutorial_finished", true);
          const TableRef scenes = save->Get("ho_scenes").AsTable();
          for (const char* id : {"PlatformLocation", "StationCafeLocation", "RailDepotLocation",
                                 "RailwayStationLocation"}) {
            if (!scenes->Get(id).IsTable()) scenes->Set(id, Table::New());
            scenes->Get(id).AsTable()->Set("mastering_level", 3);
          }
        },
        error))
        << error;
  }
  TempDir home_;
  std::string out_;
};

TEST_F(TotemScriptTest, TheLevelDialogComesBackAfterARestartAndTheTotemAppearsAfterIt) {
  RaiseTheStation();
  ASSERT_EQ(Play("wait 6000\nexpect dialog totem_receive_dlg\nshow\nquit\n"), kExitOk) << out_;
  const std::regex hidden(std::string(kTotem) + ", full in [0-9]+ s, hidden");
  EXPECT_TRUE(std::regex_search(out_, hidden)) << out_;
  ASSERT_EQ(Play("wait 6000\nexpect dialog totem_receive_dlg\nexpect show Waiting Dog\n"
                 "tap totem_receive_dlg.ok_btn\nwait 2500\nshow\nquit\n"),
            kExitOk)
      << out_;
  const std::string after = testing::Between(out_, "tap totem_receive_dlg.ok_btn", "quit");
  EXPECT_NE(after.find(kTotem), std::string::npos) << after;
  EXPECT_FALSE(std::regex_search(after, std::regex(std::string(kTotem) + ".*, hidden"))) << after;
  EXPECT_EQ(after.find("totem_receive_dlg (opened)"), std::string::npos) << after;
}

TEST_F(TotemScriptTest, TheClockFillsTheTotemAndATapPaysItsAwardOnce) {
  RaiseTheStation();
  ASSERT_EQ(Play(std::string("wait 6000\ntap totem_receive_dlg.ok_btn\nwait 2500\n") + "tap " +
                 kButton + "\nwait 1000\nexpect dialog totem_info_dlg\nshow\n" +
                 "clock +14400\nwait 2000\nshow\ntap " + kButton + "\nwait 3000\nshow\ntap " +
                 kButton + "\nwait 1000\nexpect dialog totem_info_dlg\nquit\n"),
            kExitOk)
      << out_;
  const std::string filled = testing::Between(out_, "clock +14400", "tap " + std::string(kButton));
  EXPECT_NE(filled.find(std::string(kTotem) + ", full"), std::string::npos) << filled;
  EXPECT_EQ(filled.find("totem_info_dlg (opened)"), std::string::npos) << filled;
  // The railway station's Bronze totem pays 200 coins, once.
  const std::string paid = out_.substr(out_.find("> clock +14400"));
  const std::size_t award = paid.find("(totem_award)");
  ASSERT_NE(award, std::string::npos) << paid;
  EXPECT_EQ(paid.find("(totem_award)", award + 1), std::string::npos) << paid;
  EXPECT_NE(paid.find("money 1500 -> 1700 (totem_award)"), std::string::npos) << paid;
  const std::regex charging(std::string(kTotem) + ", full in 1439[0-9] s");
  EXPECT_TRUE(std::regex_search(paid.substr(award), charging)) << paid;
}

}  // namespace
}  // namespace qm::app
