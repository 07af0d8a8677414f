// Every house of the town, the event houses among them, takes a tap on the middle of its picture
// wherever the player brings it to the middle of the screen, at the view's least scale, at the
// scale the screen opens at and at its greatest: nothing else of the town, no other house's name
// plate, medals or their tap strip, lies over it. On the town map and in a friend's town, on a
// 4:3 tablet, a phone and the notched wide phone with its safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/device_cases.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"

namespace qm::testing {
namespace {

class HouseTapsTest : public MapTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // The ids from the stage down to the widget.
  static std::string PathOf(const engine::Widget& widget) {
    std::string path = widget.id();
    for (const engine::Widget* at = widget.parent(); at && at->parent(); at = at->parent())
      path = at->id() + "." + path;
    return path;
  }

  // Brings each shown house's picture to the middle of the screen at each scale and taps its
  // middle: what the tap reaches when that is not the house, one line each.
  static std::vector<std::string> Misses(const std::string& where, engine::ZoomView& view,
                                         const std::vector<SelectorHouse*>& houses,
                                         int& tapped) {
    std::vector<std::string> misses;
    const double width = engine::Display().logical_width, height = engine::Display().logical_height;
    std::vector<double> scales = {view.min_scale(), view.scale(), view.max_scale()};
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    for (const double scale : scales) {
      for (const SelectorHouse* house : houses) {
        const engine::Widget* picture = house->GetField("house_big_btn");
        if (!house->IsShown() || !picture || !picture->IsShown()) continue;
        view.ZoomToPoint(picture->rect().Center(), scale);
        const engine::Point at = engine::WidgetToStagePoint(*picture, picture->rect().Center());
        if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) continue;
        const engine::Widget* hit = engine::HitTestStage(at.x, at.y);
        // A screen's panel over the picture is the panels' own matter.
        if (hit && !view.IsAncestorOf(hit)) continue;
        ++tapped;
        if (hit && (hit == house || house->IsAncestorOf(hit) ||
                    house->GetContainer()->IsAncestorOf(hit)))
          continue;
        misses.push_back(where + ": " + house->house_id() + " at scale " + std::to_string(scale) +
                         ": the tap at its middle reaches " +
                         (hit ? std::string(hit->Kind()) + " " + PathOf(*hit)
                              : std::string("nothing")));
      }
    }
    return misses;
  }
};

TEST_P(HouseTapsTest, EveryHousesPictureTakesATapAtItsMiddleAtEveryScale) {
  const DeviceCase& d = GetParam();
  engine::DeviceProfile device = Device(d.device_class, d.width, d.height);
  device.safe_area = SafeAreaOf(d);
  ASSERT_NE(StartOnMap(device), nullptr);
  User::SetTutorialSkip(true);
  User::setTutorialActive(false);
  // The season's houses stand in the town, as while their events run.
  for (const std::string& house : Locations::HousesListId()) User::SetHouseHidden(house, false);
  SelectorScreen* map = ReturnFrom("CreditsScreen");
  ASSERT_NE(map, nullptr);
  CloseArrivalNotices(*map);
  int tapped = 0;
  for (const std::string& miss : Misses("the town map", *map->GetZoomContainer(), map->houses(), tapped))
    ADD_FAILURE() << miss;
  const int on_map = tapped;
  EXPECT_GE(on_map, 2 * static_cast<int>(map->houses().size())) << "houses tapped on the map";

  // A friend whose town has every house.
  FriendSaves::SetData(DeepCopy(UserSaves::Data()));
  FadeTo(std::string(LocationsId::FriendSelectorScreen));
  // The loading view's closing.
  Frames(1500);
  auto* town = dynamic_cast<FriendSelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(town, nullptr);
  std::vector<SelectorHouse*> houses;
  for (const std::string& id : Locations::HousesListId())
    if (SelectorHouse* house = town->GetHouse(id)) houses.push_back(house);
  for (const std::string& miss : Misses("a friend's town", *town->GetZoomContainer(), houses, tapped))
    ADD_FAILURE() << miss;
  EXPECT_GE(tapped - on_map, 2 * static_cast<int>(houses.size())) << "houses tapped in the town";
}

INSTANTIATE_TEST_SUITE_P(Devices, HouseTapsTest,
                         ::testing::Values(kTablet43, kPhone, kNotchedPhone), ByName());

}  // namespace
}  // namespace qm::testing
