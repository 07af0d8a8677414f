// The zoom settings tool: the rows' steps and formats as a table of worked values, the starting
// values read once from the screen's zoom description, the values handed unrounded to the town
// map's view and to both pictures of a differences scene, and a screen with nothing to tune.
#include "game/top/support/support_zoom_settings_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/button.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/zoom_view.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_zoom_setting_container.h"
#include "game/top/support/zoom_tuning.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_screen.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// The eight values of a zoom description (0 where one is missing).
std::map<std::string, double> Described(const TableRef& desc) {
  std::map<std::string, double> values;
  for (const char* key : SupportZoomSettingsDialog::kKeys)
    values[key] = desc->Get(key).Number().value_or(0);
  return values;
}

class SupportZoomSettingsTest : public SceneTest {
 protected:
  // The tool for the current screen, on it, opened.
  SupportZoomSettingsDialog* OpenTool() {
    engine::Screen* screen = engine::CurrentScreen();
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    if (!tool_) {
      tool_ = SupportZoomSettingsDialog::Make(ViewOf(screen));
      screen->Attach(tool_);
    }
    tool_->Open();
    Frames(400);
    return tool_.get();
  }
  static void Press(SupportZoomSettingsDialog& tool, const char* key, bool up, int times) {
    SupportZoomSettingContainer* row = tool.Row(key);
    ASSERT_NE(row, nullptr) << key;
    for (int i = 0; i < times; ++i) Tap(up ? row->inc_btn() : row->dec_btn());
  }

  std::shared_ptr<SupportZoomSettingsDialog> tool_;
};

// The worked values of one row: its step shown with two decimals on both buttons, the value with
// three, and the value kept unrounded.
TEST_F(SupportZoomSettingsTest, ARowStepsItsValueAndShowsStepAndValueInTheirFormats) {
  StartGame();
  struct Case {
    const char* name;
    double step;
    double start;
    int ups;
    int downs;
    const char* inc_text;
    const char* dec_text;
    const char* value_text;
    double value;
  } cases[] = {
      {"three hundredths on 0.07", 0.01, 0.07, 3, 0, "+0.01", "-0.01", "0.100",
       0.07 + 0.01 + 0.01 + 0.01},
      {"a step finer than a hundredth", 0.004, 0, 1, 0, "+0.00", "-0.00", "0.004", 0.004},
      {"a half-thousandth rounds on the value only", 0.0005, 0.2, 1, 0, "+0.00", "-0.00", "0.201",
       0.2005},
      {"below zero", 10, 5, 0, 2, "+10.00", "-10.00", "-15.000", -15},
      {"up and down again", 0.25, 1, 2, 2, "+0.25", "-0.25", "1.000", 1},
      {"a large step", 300, 300, 1, 0, "+300.00", "-300.00", "600.000", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = SupportZoomSettingContainer::Make("row");
    engine::CurrentScreen()->Attach(row);
    row->SetSettingName("Zoom speed");
    row->SetStep(c.step);
    row->SetValue(c.start);
    row->UpdateLabels();
    for (int i = 0; i < c.ups; ++i) row->onIncBtnClick();
    for (int i = 0; i < c.downs; ++i) row->onDecBtnClick();
    EXPECT_EQ(row->name_lbl()->text(), "Zoom speed: ");
    EXPECT_EQ(row->inc_btn()->text(), c.inc_text);
    EXPECT_EQ(row->dec_btn()->text(), c.dec_text);
    EXPECT_EQ(row->value_lbl()->text(), c.value_text);
    EXPECT_DOUBLE_EQ(row->value(), c.value);
    row->Detach();
  }
  // A new row: no name, step 10, value 0.
  auto fresh = SupportZoomSettingContainer::Make("fresh");
  EXPECT_EQ(fresh->setting_name(), "");
  EXPECT_EQ(fresh->step(), 10);
  EXPECT_EQ(fresh->value(), 0);
}

class SupportZoomMapTest : public SupportZoomSettingsTest,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SupportZoomMapTest, TheMapsRowsStartFromItsDescriptionAndApplyToItsViewUnrounded) {
  StartGame(GetParam());
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(map, nullptr);
  engine::ZoomView* zoom = map->GetZoomContainer();
  ASSERT_NE(zoom, nullptr);
  const std::map<std::string, double> described =
      Described(map->background_container()->GetZoomDescTable());
  SupportZoomSettingsDialog* tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->IsOpen());
  EXPECT_EQ(tool->note(), "");
  EXPECT_EQ(tool->Values(), described);
  // Every row, in its key's place, reads the description with three decimals.
  for (const char* key : SupportZoomSettingsDialog::kKeys) {
    SCOPED_TRACE(key);
    SupportZoomSettingContainer* row = tool->Row(key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value_lbl()->text(), SupportZoomSettingContainer::ValueText(described.at(key)));
    EXPECT_EQ(tool->GetField(key), row);
  }
  // Three presses of a hundredth on the pinch speed, one step down on the touch threshold.
  Press(*tool, "zoom_speed", true, 3);
  Press(*tool, "touch_threshold", false, 1);
  EXPECT_EQ(tool->Row("zoom_speed")->value_lbl()->text(), "0.100");
  std::map<std::string, double> expected = described;
  expected["zoom_speed"] = described.at("zoom_speed") + 0.01 + 0.01 + 0.01;
  expected["touch_threshold"] =
      described.at("touch_threshold") - tool->Row("touch_threshold")->step();
  // Nothing reaches the view before the apply.
  EXPECT_NE(Tuning(*zoom), expected);
  Tap(tool->GetField("apply_btn"));
  Frames(400);
  EXPECT_TRUE(tool->IsClosed());
  EXPECT_EQ(Tuning(*zoom), expected);
  // The description stays as it was: the map's own zoom-out still reads it.
  EXPECT_EQ(Described(map->background_container()->GetZoomDescTable()), described);
  // Opened again on the same screen, the rows are as the tester left them.
  tool = OpenTool();
  EXPECT_EQ(tool->Values(), expected);
}

TEST_P(SupportZoomMapTest, ClosingWithoutApplyingLeavesTheViewAndKeepsTheEdits) {
  StartGame(GetParam());
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(map, nullptr);
  const std::map<std::string, double> before = Tuning(*map->GetZoomContainer());
  const struct {
    const char* how;
    std::function<void(SupportZoomSettingsDialog&)> close;
  } closes[] = {
      {"close button", [](SupportZoomSettingsDialog& t) { Tap(t.GetField("close_btn")); }},
      {"back key", [](SupportZoomSettingsDialog&) { engine::PressKey(engine::Key::Back); }},
      // A tap beside every control: the strip's lower edge is above the screen's bottom.
      {"tap beside",
       [](SupportZoomSettingsDialog&) {
         Tap(engine::Stage().width() / 2, engine::Stage().height() - 4);
       }},
  };
  int presses = 0;
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    SupportZoomSettingsDialog* tool = OpenTool();
    ASSERT_NE(tool, nullptr);
    Press(*tool, "move_speed", true, 1);
    ++presses;
    c.close(*tool);
    Frames(400);
    EXPECT_TRUE(tool->IsClosed());
    EXPECT_EQ(Tuning(*map->GetZoomContainer()), before);
    EXPECT_DOUBLE_EQ(tool->Row("move_speed")->value(),
                     before.at("move_speed") + presses * tool->Row("move_speed")->step());
  }
}

TEST_P(SupportZoomMapTest, AMinimumAboveTheMaximumIsAppliedAndTheViewRaisesItsMaximumToIt) {
  StartGame(GetParam());
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(map, nullptr);
  SupportZoomSettingsDialog* tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  SupportZoomSettingContainer* min_row = tool->Row("min_scale");
  SupportZoomSettingContainer* max_row = tool->Row("max_scale");
  while (min_row->value() <= max_row->value() + 0.5) min_row->onIncBtnClick();
  Tap(tool->GetField("apply_btn"));
  Frames(400);
  EXPECT_DOUBLE_EQ(map->GetZoomContainer()->min_scale(), min_row->value());
  EXPECT_DOUBLE_EQ(map->GetZoomContainer()->max_scale(), min_row->value());
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportZoomMapTest, ::testing::Values(kTablet43, kPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return std::string(info.param.device_class);
                         });

TEST_F(SupportZoomSettingsTest,
       BothPicturesOfADifferencesSceneTakeTheValuesOfTheLeftOnesDescription) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Differences());
  ASSERT_NE(scene, nullptr);
  const std::vector<engine::ZoomView*> views = scene->GetZoomContainer();
  ASSERT_EQ(views.size(), 2u);
  const std::map<std::string, double> described = Described(scene->GetZoomDescTable());
  SupportZoomSettingsDialog* tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Values(), described);
  Press(*tool, "max_scale", true, 2);
  Press(*tool, "touch_delay", false, 1);
  const std::map<std::string, double> edited = tool->Values();
  Tap(tool->GetField("apply_btn"));
  Frames(400);
  EXPECT_EQ(Tuning(*views[0]), edited);
  EXPECT_EQ(Tuning(*views[1]), edited);
  EXPECT_EQ(Described(scene->GetZoomDescTable()), described);
}

TEST_F(SupportZoomSettingsTest, AOnePictureSceneTakesTheValuesToItsView) {
  StartGame(kPhone);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->GetZoomContainer().size(), 1u);
  SupportZoomSettingsDialog* tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Values(), Described(scene->GetZoomDescTable()));
  Press(*tool, "zoom_distance_threshold", false, 1);
  const std::map<std::string, double> edited = tool->Values();
  EXPECT_TRUE(tool->ApplyCurrentZoomParams());
  EXPECT_EQ(Tuning(*scene->GetZoomContainer()[0]), edited);
}

TEST_F(SupportZoomSettingsTest, AScreenWithoutAZoomViewSaysSoAndApplyOnlyCloses) {
  StartGame();
  // The credits screen has no zoom view.
  ScreenManager::Fade(std::string("CreditsScreen"));
  Settle();
  ASSERT_EQ(engine::CurrentScreen()->GetId(), "CreditsScreen");
  SupportZoomSettingsDialog* tool = OpenTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->note(), SupportZoomSettingsDialog::kNoZoomViewNote);
  for (const char* key : SupportZoomSettingsDialog::kKeys)
    EXPECT_EQ(tool->Row(key)->value_lbl()->text(), "0.000") << key;
  Press(*tool, "zoom_speed", true, 1);
  EXPECT_FALSE(tool->ApplyCurrentZoomParams());
  Tap(tool->GetField("apply_btn"));
  Frames(400);
  EXPECT_TRUE(tool->IsClosed());
}

// A friends service to which "ann-1" is a friend.
class ZoomToolFriends : public services::LocalFriends {
 public:
  ZoomToolFriends() : LocalFriends({}) {}
  services::FriendData GetFriendData(const std::string& id) const override {
    services::FriendData data;
    data.name = id == "ann-1" ? "Ann" : "Stranger";
    data.type = id == "ann-1" ? services::FriendType::Actual : services::FriendType::Unknown;
    return data;
  }
};

class SupportZoomFriendTownTest : public MapTest {};

// A friend's town has a zoom view but no description: the tool says so, its rows read 0.000, and
// "Apply Settings" closes it without handing the view values it never read from it.
TEST_F(SupportZoomFriendTownTest, AViewWithoutADescriptionIsLeftAsItIsAndTheToolSaysSo) {
  ASSERT_NE(StartOnMap(), nullptr);
  User::setTutorialActive(false);
  services::Install(std::make_shared<ZoomToolFriends>());
  FriendSaves::SetData(DeepCopy(UserSaves::Data()));
  qm::Run().Get<Kithaven::VisitActionsState>().visit.id = "ann-1";
  FadeTo(std::string(LocationsId::FriendSelectorScreen));
  auto* town = dynamic_cast<FriendSelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(town, nullptr);
  engine::ZoomView* zoom = town->GetZoomContainer();
  ASSERT_NE(zoom, nullptr);
  const std::map<std::string, double> before = Tuning(*zoom);
  std::shared_ptr<SupportZoomSettingsDialog> tool = SupportZoomSettingsDialog::Make(ViewOf(town));
  town->Attach(tool);
  tool->Open();
  Frames(400);
  EXPECT_EQ(SupportZoomSettingsDialog::GetZoomDescTable(ViewOf(town)), nullptr);
  EXPECT_EQ(tool->note(), SupportZoomSettingsDialog::kNoDescriptionNote);
  for (const char* key : SupportZoomSettingsDialog::kKeys)
    EXPECT_EQ(tool->Row(key)->value_lbl()->text(), "0.000") << key;
  EXPECT_FALSE(tool->ApplyCurrentZoomParams());
  tool->onApplyBtnClick();
  Frames(400);
  EXPECT_TRUE(tool->IsClosed());
  EXPECT_EQ(Tuning(*zoom), before);
  EXPECT_TRUE(engine::LogContains(SupportZoomSettingsDialog::kNoDescriptionNote));
}

}  // namespace
}  // namespace qm::testing
