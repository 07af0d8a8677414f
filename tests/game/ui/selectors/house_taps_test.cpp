// Every house of the town, the event houses among them, takes a tap on the middle of its picture
// wherever the player brings it to the middle of the screen, at the view's least scale, at the
// scale the screen opens at and at its greatest: nothing else of the town, no other house's name
// plate, medals or their tap strip, no totem, lies over it. And every thing of the town a player
// taps (the houses' pictures, name plates and tap strips, the totems) can be brought, at each of
// those scales, where a tap at its middle reaches it: not under the screen's bars, not past the
// screen's edge, not under a house's name plate, which keeps its size as the town shrinks. On
// the town map and in a friend's town, on a 4:3 and a 16:9 tablet, a phone, a wide phone and the
// notched wide phone with its safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/base/device_cases.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/totems/friend_totems.h"
#include "game/ui/totems/totems_container.h"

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

  // The scales the player reaches the town at: the least, the one it opens at, the greatest.
  static std::vector<double> Scales(const engine::ZoomView& view) {
    std::vector<double> scales = {view.min_scale(), view.scale(), view.max_scale()};
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    return scales;
  }

  // Brings each shown house's picture to the middle of the screen at each scale and taps its
  // middle: what the tap reaches when that is not the house, one line each.
  static std::vector<std::string> Misses(const std::string& where, engine::ZoomView& view,
                                         const std::vector<SelectorHouse*>& houses, int& tapped) {
    std::vector<std::string> misses;
    const double width = engine::Display().logical_width, height = engine::Display().logical_height;
    const engine::ZoomView::ViewState opening = view.view_state();
    for (const double scale : Scales(view)) {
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
        if (hit &&
            (hit == house || house->IsAncestorOf(hit) || house->GetContainer()->IsAncestorOf(hit)))
          continue;
        misses.push_back(
            where + ": " + house->house_id() + " at scale " + std::to_string(scale) +
            ": the tap at its middle reaches " +
            (hit ? std::string(hit->Kind()) + " " + PathOf(*hit) : std::string("nothing")));
      }
    }
    view.SetViewState(opening);
    return misses;
  }

  // Pans the view at the scale so that the widget's middle comes as near the screen's middle as
  // the view lets it (a name plate keeps its size, so its middle moves less than the picture's);
  // where that middle then shows.
  static engine::Point BringToMiddle(engine::ZoomView& view, const engine::Widget& widget,
                                     double scale) {
    const engine::Point middle{engine::Display().logical_width / 2,
                               engine::Display().logical_height / 2};
    engine::Point at = engine::WidgetToStagePoint(widget, widget.rect().Center());
    view.ZoomToPoint(view.ScreenToContent(at), scale);
    at = engine::WidgetToStagePoint(widget, widget.rect().Center());
    const engine::Point centre = view.CentrePoint();
    const double ratio = view.ScaleRatio();
    view.ZoomToPoint({centre.x + (at.x - middle.x) / ratio, centre.y + (at.y - middle.y) / ratio},
                     scale);
    return engine::WidgetToStagePoint(widget, widget.rect().Center());
  }

  // The buttons of the town that a player sees, each named by its house or its totem, with what
  // a tap meant for it may reach: its house (the picture and the name plate open the same
  // house), or the button itself.
  struct Tappable {
    const engine::Widget* button;
    std::string name;
    std::vector<const engine::Widget*> own;
  };
  static void CollectButtons(const engine::Widget& at, std::vector<const engine::Widget*>& out) {
    for (const engine::WidgetRef& child : at.children()) {
      if (!child->IsShown()) continue;
      if (std::string_view(child->Kind()) == "button" && !child->IsMouseTransparent() &&
          child->rect().w > 0 && child->rect().h > 0)
        out.push_back(child.get());
      CollectButtons(*child, out);
    }
  }
  static std::vector<Tappable> TappablesOf(const engine::ZoomView& view,
                                           const std::vector<SelectorHouse*>& houses,
                                           const TotemsContainer* totems) {
    std::vector<const engine::Widget*> buttons;
    CollectButtons(*view.content(), buttons);
    std::vector<Tappable> tappables;
    for (const engine::Widget* button : buttons) {
      Tappable t{button, button->id(), {button}};
      for (const SelectorHouse* house : houses)
        if (house->IsAncestorOf(button) || house->GetContainer()->IsAncestorOf(button))
          t = {button, house->house_id() + "." + button->id(), {house, house->GetContainer()}};
      if (totems)
        for (const auto& [id, totem] : totems->totems())
          if (totem->button() == button) t.name = "the totem " + id;
      tappables.push_back(std::move(t));
    }
    return tappables;
  }

  // Brings each tappable thing toward the middle of the screen at each scale and taps its middle:
  // one line for each whose middle stays off the screen or whose tap another thing takes (a bar
  // or a panel of the screen, another house's name plate, a house's tap strip over a totem).
  static std::vector<std::string> Unreachable(const std::string& where, engine::ZoomView& view,
                                              const std::vector<Tappable>& tappables) {
    std::vector<std::string> faults;
    const double width = engine::Display().logical_width, height = engine::Display().logical_height;
    const engine::ZoomView::ViewState opening = view.view_state();
    for (const double scale : Scales(view)) {
      for (const Tappable& t : tappables) {
        const engine::Point at = BringToMiddle(view, *t.button, scale);
        const std::string head =
            where + ": " + t.name + " at scale " + std::to_string(scale) + ": its middle ";
        if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) {
          faults.push_back(head + "stays off the screen, at " + std::to_string(at.x) + "," +
                           std::to_string(at.y));
          continue;
        }
        const engine::Widget* hit = engine::HitTestStage(at.x, at.y);
        if (hit && std::any_of(t.own.begin(), t.own.end(), [hit](const engine::Widget* mine) {
              return hit == mine || mine->IsAncestorOf(hit);
            }))
          continue;
        faults.push_back(
            head + "at " + std::to_string(at.x) + "," + std::to_string(at.y) +
            ", as near the screen's middle as the view pans, lies under " +
            (hit ? std::string(hit->Kind()) + " " + PathOf(*hit) : std::string("nothing")));
      }
    }
    view.SetViewState(opening);
    return faults;
  }

  // The game on the device, past the tutorial, every house standing and every totem raised (its
  // house silver), back on the map from the credits with the arrival's notices closed.
  SelectorScreen* ArriveWithEveryHouseAndTotem() {
    const DeviceCase& d = GetParam();
    engine::DeviceProfile device = Device(d.device_class, d.width, d.height);
    device.safe_area = SafeAreaOf(d);
    if (!StartOnMap(device)) return nullptr;
    User::SetTutorialSkip(true);
    User::setTutorialActive(false);
    for (const std::string& house : Locations::HousesListId()) User::SetHouseHidden(house, false);
    RaiseEveryTotem();
    SelectorScreen* map = ReturnFrom("CreditsScreen");
    if (map) CloseArrivalNotices(*map);
    return map;
  }

  // A friend's town built from the player's own save, every totem received at silver there.
  FriendSelectorScreen* VisitOwnTownAsAFriends() {
    TableRef friend_save = DeepCopy(UserSaves::Data());
    TableRef totem_items = Table::New();
    for (const std::string& totem : TotemItems::Ids()) {
      TableRef shown = Table::New();
      shown->Set("shown", true);
      TableRef dialogs = Table::New();
      dialogs->Set(Value(2), shown);
      TableRef record = Table::New();
      record->Set("active", true);
      record->Set("mastering_lvl", 2);
      record->Set("dialog", dialogs);
      totem_items->Set(Value(totem), record);
    }
    TableRef totems = Table::New();
    totems->Set("items", totem_items);
    friend_save->Set("totems", totems);
    FriendSaves::SetData(friend_save);
    FadeTo(std::string(LocationsId::FriendSelectorScreen));
    // The loading view's closing.
    Frames(1500);
    return dynamic_cast<FriendSelectorScreen*>(engine::CurrentScreen());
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
  for (const std::string& miss :
       Misses("the town map", *map->GetZoomContainer(), map->town_houses().houses(), tapped))
    ADD_FAILURE() << miss;
  const int on_map = tapped;
  EXPECT_GE(on_map, 2 * static_cast<int>(map->town_houses().houses().size()))
      << "houses tapped on the map";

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
  for (const std::string& miss :
       Misses("a friend's town", *town->GetZoomContainer(), houses, tapped))
    ADD_FAILURE() << miss;
  EXPECT_GE(tapped - on_map, 2 * static_cast<int>(houses.size())) << "houses tapped in the town";
}

TEST_P(HouseTapsTest, EveryTappableThingOfTheTownComesWhereATapReachesItAtEveryScale) {
  SelectorScreen* map = ArriveWithEveryHouseAndTotem();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->OpenDialogs().size(), 1u) << "a notice stands over the town";
  const std::vector<Tappable> on_map =
      TappablesOf(*map->GetZoomContainer(), map->town_houses().houses(), map->totems_cnt());
  for (const std::string& fault : Unreachable("the town map", *map->GetZoomContainer(), on_map))
    ADD_FAILURE() << fault;
  // With the totems standing, no totem lies over a house's picture either.
  int tapped = 0;
  for (const std::string& miss : Misses("the town map with its totems", *map->GetZoomContainer(),
                                        map->town_houses().houses(), tapped))
    ADD_FAILURE() << miss;

  FriendSelectorScreen* town = VisitOwnTownAsAFriends();
  ASSERT_NE(town, nullptr);
  ASSERT_EQ(town->OpenDialogs().size(), 1u) << "a notice stands over the friend's town";
  std::vector<SelectorHouse*> houses;
  for (const std::string& id : Locations::HousesListId())
    if (SelectorHouse* house = town->GetHouse(id)) houses.push_back(house);
  const std::vector<Tappable> in_town =
      TappablesOf(*town->GetZoomContainer(), houses, town->totems_cnt());
  for (const std::string& fault :
       Unreachable("a friend's town", *town->GetZoomContainer(), in_town))
    ADD_FAILURE() << fault;
  for (const std::string& miss :
       Misses("a friend's town with its totems", *town->GetZoomContainer(), houses, tapped))
    ADD_FAILURE() << miss;

  // Every kind is there to be tapped: the houses' pictures and name plates, the totems.
  for (const std::vector<Tappable>* things : {&on_map, &in_town}) {
    auto count = [&](const std::string& part) {
      return std::count_if(things->begin(), things->end(), [&](const Tappable& t) {
        return t.name.find(part) != std::string::npos;
      });
    };
    EXPECT_GE(count(".house_big_btn"), static_cast<long>(houses.size()));
    EXPECT_GE(count(".house_btn"), static_cast<long>(houses.size()));
    EXPECT_GT(count("the totem "), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, HouseTapsTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone,
                                           kNotchedPhone),
                         ByName());

}  // namespace
}  // namespace qm::testing
