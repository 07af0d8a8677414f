// The town map as a player past the tutorial finds it on arrival, at its opening zoom, on a 4:3
// and a 16:9 tablet, a phone and a long phone with a notch: every house and every totem that
// shows on the screen takes a tap at its centre, on its picture and on its name plate. None
// stands under the map's panels, where the tap would reach the bar instead of what the player
// sees there.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/zoom_view.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/totems/totems_container.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

struct ScreenCase {
  const char* name;
  const char* device_class;
  double width, height;
  // The safe area in the device's pixels; empty for the whole screen.
  engine::DeviceRect safe_area;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class MapOpeningZoomTest : public MapTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The map of a player past the tutorial with every totem raised, back from the credits: the
  // arrival that shows the town at its opening zoom.
  SelectorScreen* Arrive() {
    const ScreenCase& c = GetParam();
    engine::DeviceProfile device = Device(c.device_class, c.width, c.height);
    device.safe_area =
        c.safe_area.w > 0 ? c.safe_area : engine::DeviceRect{0, 0, c.width, c.height};
    if (!StartOnMap(device)) return nullptr;
    User::SetTutorialSkip(true);
    User::setTutorialActive(false);
    RaiseEveryTotem();
    SelectorScreen* map = ReturnFrom("CreditsScreen");
    if (!map) return nullptr;
    CloseArrivalNotices(*map);
    return map;
  }

  // What a tap at the centre of the widget reaches, when the centre shows on the screen: empty
  // when the tap reaches `own` (the house or the totem the widget belongs to), else what it
  // reaches instead.
  static std::optional<std::string> Missed(const engine::Widget& widget,
                                           std::vector<const engine::Widget*> own) {
    if (!widget.IsShown()) return std::nullopt;
    const engine::Point at = engine::WidgetToStagePoint(widget, widget.rect().Center());
    const double width = engine::Display().logical_width, height = engine::Display().logical_height;
    if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return std::nullopt;
    const engine::Widget* hit = engine::HitTestStage(at.x, at.y);
    for (const engine::Widget* mine : own)
      if (hit && mine && (hit == mine || mine->IsAncestorOf(hit))) return std::nullopt;
    return std::string(" at ") + std::to_string(at.x) + "," + std::to_string(at.y) + " reaches " +
           (hit ? std::string(hit->Kind()) + " \"" + hit->id() + "\"" : std::string("nothing"));
  }
};

TEST_P(MapOpeningZoomTest, EveryHouseAndTotemOnTheScreenTakesATapAtItsCentre) {
  SelectorScreen* map = Arrive();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->OpenDialogs().size(), 1u) << "a notice stands over the town";
  int shown = 0;
  for (const SelectorHouse* house : map->town_houses().houses()) {
    if (!house->IsShown()) continue;
    const std::vector<const engine::Widget*> own = {house, house->GetContainer()};
    const engine::Widget* parts[] = {house->GetField("house_big_btn"), house->name_button()};
    for (const engine::Widget* part : parts)
      if (part) {
        if (const std::optional<std::string> missed = Missed(*part, own))
          ADD_FAILURE() << house->house_id() << "." << part->id() << *missed;
        ++shown;
      }
  }
  ASSERT_NE(map->totems_cnt(), nullptr);
  int totems = 0;
  for (const auto& [id, totem] : map->totems_cnt()->totems()) {
    if (!totem->IsShown() || !totem->button()) continue;
    ++totems;
    // The totem's button lies on the map's layer of totem buttons, apart from its picture.
    if (const std::optional<std::string> missed =
            Missed(*totem->button(), {totem, totem->button()}))
      ADD_FAILURE() << "the totem " << id << *missed;
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(totems, 0) << "no totem stands on the map";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MapOpeningZoomTest,
    ::testing::Values(ScreenCase{"tablet_4_3", "tablet", 1024, 768, {}},
                      ScreenCase{"tablet_16_9", "tablet", 1366, 768, {}},
                      ScreenCase{"phone", "smartphone", 960, 640, {}},
                      ScreenCase{
                          "notched_wide_phone", "smartphone", 2436, 1125, {132, 0, 2172, 1062}}),
    ByName());

}  // namespace
}  // namespace qm::testing
