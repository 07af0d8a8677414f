// The map control on the town map of a game: its grid of cells, each of its buttons as a table of
// worked values over the save (levels, notices marked, bought flags, compiled collections), a
// location cell walked through every medal, a collection cell's tap, the closes, the layout on a
// tablet and a phone, and the tool refused on a screen that is not the town map.
#include "game/top/support/support_selector_control_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/stage.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/support/tester_view_of.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/top/support/support_mastering_collection_container.h"
#include "game/top/support/support_mastering_location_container.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/selector_screen.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The two levels that the mastery buttons write. A location can stand as high as 8, so writing
// either of them may also lower it.
constexpr int64_t kPaperLevel = 1;
constexpr int64_t kGoldLevel = 5;

// Every test starts a game, takes the town map from the engine and opens the tool on it. The tests
// then change the save directly and look at what a tap makes of it.
class SupportMapControlTest : public SceneTest {
 protected:
  void SetUp() override { Open(kTablet43); }

  // Kept apart from SetUp so that the layout tests can start on another device. The steps depend
  // on each other: the tool is made from the map's view and must be attached to the map before it
  // opens.
  void Open(const DeviceCase& device) {
    StartGame(device);
    // The cast also proves that the game has landed on the town map; on any other screen it gives
    // null and the set-up stops here.
    map_ = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
    ASSERT_NE(map_, nullptr);
    tool_ = SupportSelectorControlDialog::Make(ViewOf(map_));
    ASSERT_NE(tool_, nullptr);
    map_->Attach(tool_);
    tool_->Open();
    Frames(400);
  }
  // Some taps close the tool and others leave it open, so it is opened only when needed. The
  // frames let either case settle before the next tap.
  void Reopen() {
    if (!tool_->IsOpen()) tool_->Open();
    Frames(400);
  }

  // The scene locations and the mini-game of a house with mastery effects, enabled, with three
  // scene locations at least.
  struct House {
    std::string id;
    std::vector<std::string> scenes;
    std::vector<std::string> puzzles;
  };
  // Takes the first enabled house that has at least three scenes and one puzzle; a house with two
  // scenes is passed over. If none fits, the id comes back empty, and callers must check it before
  // they index the lists.
  static House SomeHouse() {
    for (const std::string& house : HouseMastering::AllHouses()) {
      if (!Locations::IsHouseEnabled(house)) continue;
      House h{house, {}, {}};
      for (const std::string& l : Locations::GetHouseLocationsList(house))
        (Locations::IsPuzzle(l) ? h.puzzles : h.scenes).push_back(l);
      if (h.scenes.size() >= 3 && !h.puzzles.empty()) return h;
    }
    return {};
  }
  // Houses that are not enabled under the current version are included, which the unlocking test
  // depends on.
  static std::vector<std::string> AllHouseLocations() {
    std::vector<std::string> all;
    for (const std::string& house : HouseMastering::AllHouses())
      for (const std::string& l : Locations::GetHouseLocationsList(house)) all.push_back(l);
    return all;
  }
  // The levels 1 to 8 whose medal notice the save marks as shown.
  static std::set<int64_t> Marked(const std::string& location) {
    std::set<int64_t> marked;
    for (int64_t level = 1; level <= 8; ++level)
      if (User::getCompleteLocation(location, level)) marked.insert(level);
    return marked;
  }
  // Null means either no cell under this id or a cell of another kind, such as a house or
  // collection cell.
  SupportMasteringLocationContainer* LocationCell(const std::string& id) {
    return dynamic_cast<SupportMasteringLocationContainer*>(tool_->Cell(id));
  }

  // Not owned here: the map belongs to the engine. The tool below is held by a shared pointer, so
  // the tests can still question it after it has closed.
  SelectorScreen* map_ = nullptr;
  std::shared_ptr<SupportSelectorControlDialog> tool_;
};

TEST_F(SupportMapControlTest, TheGridHoldsACellForEveryHouseLocationAndFinalItemInMapOrder) {
  // Counts every cell the walk finds. Compared with the tool's own count at the end, it shows that
  // the grid holds no cell beyond these.
  std::size_t expected = 0;
  for (const std::string& house : Locations::HousesListId()) {
    SCOPED_TRACE(house);
    ASSERT_NE(tool_->Cell(house), nullptr);
    ++expected;
    const engine::Rect head = tool_->Cell(house)->rect();
    // Runs on from the house cell through the locations into the final items, so the column can
    // have neither a gap nor an overlap. A house with four locations and two items makes seven
    // cells, the last one six rows below the first.
    double last_y = head.y;
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      SupportMasteringLocationContainer* cell = LocationCell(location);
      ASSERT_NE(cell, nullptr) << location;
      ++expected;
      // One column per house, the locations downwards in list order, one row apart.
      EXPECT_EQ(cell->rect().x, head.x);
      EXPECT_DOUBLE_EQ(cell->rect().y - last_y, tool_->ItemWith());
      last_y = cell->rect().y;
      EXPECT_EQ(cell->location_btn()->id(), location + "_btn");
      EXPECT_EQ(cell->mastering_ico()->sprite(),
                Locations::GetLocationBigStatusSprite(
                    static_cast<double>(User::GetMasteringLvlValue(location).value_or(0))));
    }
    // The final items one under the other below the last location.
    for (const std::string& item : HouseMastering::AllCollectionItemsInHouse(house)) {
      // An empty item name makes no cell and takes up no row, so the running position must stay
      // where it is.
      if (item.empty()) {
        EXPECT_EQ(tool_->Cell(item), nullptr);
        continue;
      }
      engine::Widget* cell = tool_->Cell(item);
      ASSERT_NE(cell, nullptr) << item;
      ++expected;
      EXPECT_EQ(cell->rect().x, head.x);
      EXPECT_DOUBLE_EQ(cell->rect().y - last_y, tool_->ItemWith());
      last_y = cell->rect().y;
    }
  }
  EXPECT_EQ(tool_->CellCount(), expected);
  // The railway station names two final items: two cells, neither over the other.
  const engine::Widget* passenger = tool_->Cell("collection_passenger_final");
  const engine::Widget* model = tool_->Cell("collection_model_railway_final");
  ASSERT_NE(passenger, nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_NE(passenger->rect().y, model->rect().y);
  // The columns, one step apart, page sideways in a content two houses wider than the town.
  const double step = tool_->Cell(Locations::HousesListId()[1])->rect().x -
                      tool_->Cell(Locations::HousesListId()[0])->rect().x;
  EXPECT_DOUBLE_EQ(step, tool_->ItemStep());
  EXPECT_DOUBLE_EQ(tool_->scrollable_cnt()->content()->rect().w,
                   tool_->PageWidth() * static_cast<double>(Locations::HousesListId().size() + 2));
}

// The number in a button's name says how many scenes of a house go to level 5, counted from the
// first; the rest go to 1. With two golds, levels 0, 2 and 6 become 5, 5 and 1, so the third scene
// is lowered.
TEST_F(SupportMapControlTest, EachMasteryButtonSetsEveryEnabledHousesScenesAsItsWorkedValuesSay) {
  const House house = SomeHouse();
  ASSERT_FALSE(house.id.empty());
  struct Case {
    int golds;
    std::vector<int64_t> start;  // the first three scenes
    int64_t puzzle_start;
    std::vector<int64_t> after;
    std::vector<std::set<int64_t>> marked;
    // Only the scenes raised to gold are bought. A scene that goes from 0 to Paper stays unbought,
    // as the first case shows with its third scene.
    std::vector<bool> bought;  // each scene bought (none was before)
  };
  const std::set<int64_t> all{1, 2, 3, 4, 5};
  const Case cases[] = {
      // Every scene to Paper, higher levels lost; nothing bought.
      {0, {3, 8, 0}, 4, {1, 1, 1}, {{1}, {1}, {1}}, {false, false, false}},
      {1, {0, 2, 6}, 0, {5, 1, 1}, {all, {1}, {1}}, {true, false, false}},
      {2, {0, 2, 6}, 7, {5, 5, 1}, {all, all, {1}}, {true, true, false}},
      {3, {7, 0, 1}, 2, {5, 5, 5}, {all, all, all}, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("golds " + std::to_string(c.golds));
    // The cases run on one save, so the levels of all houses go back to zero first. Purchases are
    // not reset here, which is why they are noted separately below.
    for (const std::string& l : AllHouseLocations()) {
      User::SetLocationMasteringLevel(l, 0);
      User::SetMasteringSubLevel(l, 0);
    }
    // A save without marked notices or purchases: a fresh profile's record of each location.
    for (std::size_t i = 0; i < 3; ++i) {
      User::SetLocationMasteringLevel(house.scenes[i], c.start[i]);
      User::SetMasteringSubLevel(house.scenes[i], 40);
    }
    User::SetLocationMasteringLevel(house.puzzles[0], c.puzzle_start);
    const std::vector<bool> bought_before = {User::IsLocationPurchased(house.scenes[0]),
                                             User::IsLocationPurchased(house.scenes[1]),
                                             User::IsLocationPurchased(house.scenes[2])};
    // The button of the previous case has closed the tool, so it has to be opened again before the
    // tap.
    Reopen();
    Tap(tool_->GetField("open_mastering_level_btn_0" + std::to_string(c.golds)));
    Frames(400);
    EXPECT_TRUE(tool_->IsClosed());
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(house.scenes[i]);
      EXPECT_EQ(User::GetLocationMasteringLevel(house.scenes[i]), c.after[i]);
      // Only the expected levels are looked up. Gold must mark every level from 1 to 5, including
      // those that the scene has jumped over.
      for (int64_t level : c.marked[i])
        EXPECT_TRUE(User::getCompleteLocation(house.scenes[i], level)) << level;
      // A scene bought in an earlier case says nothing about this tap, so it is left out. By the
      // case of three golds, the first two scenes have already been bought.
      if (!bought_before[i]) {
        EXPECT_EQ(User::IsLocationPurchased(house.scenes[i]), c.bought[i]);
      }
      // The sub-level is the save's, untouched.
      EXPECT_EQ(User::GetMasteringSubLevel(house.scenes[i]), 40);
      // The cell shows the new medal.
      EXPECT_EQ(LocationCell(house.scenes[i])->mastering_ico()->sprite(),
                Locations::GetLocationBigStatusSprite(static_cast<double>(c.after[i])));
    }
    // The mini-game keeps its level.
    EXPECT_EQ(User::GetLocationMasteringLevel(house.puzzles[0]), c.puzzle_start);
    // The scenes past the first `golds` stand at Paper.
    for (std::size_t i = 3; i < house.scenes.size(); ++i)
      EXPECT_EQ(User::GetLocationMasteringLevel(house.scenes[i]),
                static_cast<int>(i) < c.golds ? kGoldLevel : kPaperLevel);
  }
}

TEST_F(SupportMapControlTest, TheLastMasteryButtonRaisesEveryScene) {
  const House house = SomeHouse();
  ASSERT_FALSE(house.id.empty());
  Tap(tool_->GetField("open_mastering_level_btn_05"));
  Frames(400);
  for (const std::string& l : house.scenes) {
    SCOPED_TRACE(l);
    // Five raised, or all of a house with fewer.
    const auto at = std::find(house.scenes.begin(), house.scenes.end(), l) - house.scenes.begin();
    // The position in the house's list decides, not the level held before. In a house of seven
    // scenes the first five stand at 5 and the last two at 1; in a house of four all stand at 5.
    EXPECT_EQ(User::GetLocationMasteringLevel(l), at < 5 ? kGoldLevel : kPaperLevel);
  }
  // The map's mastery layer shows the gold houses' effects.
  ASSERT_NE(map_->house_mastering_cnt(), nullptr);
  EXPECT_FALSE(map_->house_mastering_cnt()->ShownEffects().empty());
}

TEST_F(SupportMapControlTest, AHouseOfALaterVersionKeepsItsLevelsUnderTheMasteryButtons) {
  // Under the version 1.7 the houses of 1.8 and 1.9 are not released.
  SetGameVersion("1.7");
  // Ends up as the last house that is not enabled. The assertion below matters because without
  // such a house there would be nothing to check.
  std::string later;
  for (const std::string& house : HouseMastering::AllHouses())
    if (!Locations::IsHouseEnabled(house)) later = house;
  ASSERT_FALSE(later.empty());
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(later);
  ASSERT_FALSE(locations.empty());
  // Level 3 is neither Paper nor gold, so any write by the button would show.
  for (const std::string& l : locations) User::SetLocationMasteringLevel(l, 3);
  // The handler is called directly with the number of golds, so no button or closing takes part in
  // this check.
  tool_->onHousesUnlockMasteringLevelBtnClick(4);
  for (const std::string& l : locations) EXPECT_EQ(User::GetLocationMasteringLevel(l), 3) << l;
}

TEST_F(SupportMapControlTest, UnlockAllOpensEveryLockedLocationAtPaperAndLeavesTheOthers) {
  // The older version leaves some houses disabled, and unlocking must reach those as well, unlike
  // the mastery buttons.
  SetGameVersion("1.7");
  const std::vector<std::string> all = AllHouseLocations();
  ASSERT_GT(all.size(), 3u);
  // Every location is locked first, so each one except the second has to be changed by the tap.
  for (const std::string& l : all) User::SetLocationMasteringLevel(l, 0);
  // One location with a level keeps it.
  User::SetLocationMasteringLevel(all[1], 3);
  Tap(tool_->GetField("unlock_all_houses_btn"));
  Frames(400);
  EXPECT_TRUE(tool_->IsClosed());
  for (const std::string& l : all) {
    SCOPED_TRACE(l);
    if (l == all[1]) {
      EXPECT_EQ(User::GetLocationMasteringLevel(l), 3);
      continue;
    }
    // Mini-games and houses of later versions too.
    EXPECT_EQ(User::GetLocationMasteringLevel(l), kPaperLevel);
    // Unlocking also buys the location, whereas the mastery buttons bring a scene to the same
    // level without buying it.
    EXPECT_TRUE(User::IsLocationPurchased(l));
    EXPECT_EQ(LocationCell(l)->mastering_ico()->sprite(), Locations::GetLocationBigStatusSprite(1));
  }
}

TEST_F(SupportMapControlTest,
       TheCollectionButtonCompilesEachHouseCollectionOnceAndShowsItsEffects) {
  // A set, so several items of one collection count once. Empty items and items that belong to no
  // collection add nothing.
  std::set<std::string> collections;
  for (const std::string& house : HouseMastering::AllHouses())
    for (const std::string& item : HouseMastering::AllCollectionItemsInHouse(house))
      if (!item.empty())
        if (auto id = CollectionsItemsBase::GetCollectionIdByItemId(item)) collections.insert(*id);
  ASSERT_GE(collections.size(), 2u);
  for (const std::string& id : collections) EXPECT_FALSE(User::getCompleteCollection(id)) << id;
  // Taken before the tap, so that the effect looked for below is known to be new and not one the
  // map was already showing.
  const std::vector<std::string> before = map_->house_mastering_cnt()->ShownEffects();
  Tap(tool_->GetField("open_mastering_level_cc_btn"));
  Frames(400);
  EXPECT_TRUE(tool_->IsClosed());
  for (const std::string& id : collections) EXPECT_TRUE(User::getCompleteCollection(id)) << id;
  const std::vector<std::string> after = map_->house_mastering_cnt()->ShownEffects();
  EXPECT_NE(std::find(after.begin(), after.end(), "collection_passenger_final_effect"),
            after.end());
  EXPECT_EQ(std::find(before.begin(), before.end(), "collection_passenger_final_effect"),
            before.end());
}

TEST_F(SupportMapControlTest, ALocationCellWalksThroughEveryMedalAsItsWorkedValuesSay) {
  const House house = SomeHouse();
  ASSERT_FALSE(house.id.empty());
  const std::string location = house.scenes[0];
  struct Step {
    int64_t before;
    int64_t after;
    bool notice;       // the medal notice opens
    bool tool_closes;  // the map control closes
  };
  // Each step begins at the level where the one before it ended, so the order of the rows must not
  // change. The first tap only unlocks and shows no notice, reaching level 5 closes the tool, and
  // at 8 a tap changes nothing.
  const Step steps[] = {
      {0, 1, false, false}, {1, 2, true, false}, {2, 3, true, false},
      {3, 4, true, false},  {4, 5, true, true},  {5, 6, true, false},
      {6, 7, true, false},  {7, 8, true, false}, {8, 8, false, false},
  };
  User::SetLocationMasteringLevel(location, 0);
  // An arbitrary progress value that has to survive every step: the cell changes the level alone.
  User::SetMasteringSubLevel(location, 23);
  ASSERT_FALSE(User::IsLocationPurchased(location));
  for (const Step& s : steps) {
    SCOPED_TRACE("from " + std::to_string(s.before));
    // The step from 4 to 5 closes the tool, so the step from 5 finds it closed and needs it opened
    // again.
    Reopen();
    ASSERT_EQ(User::GetLocationMasteringLevel(location), s.before);
    // Dialogs already open before the tap are remembered, so that the clean-up at the end of the
    // step closes only what the tap brought.
    const std::vector<engine::Dialog*> standing = engine::OpenDialogsIn(*map_);
    Tap(LocationCell(location)->location_btn());
    Frames(600);
    EXPECT_EQ(User::GetLocationMasteringLevel(location), s.after);
    EXPECT_EQ(User::GetMasteringSubLevel(location), 23);
    EXPECT_EQ(LocationCell(location)->mastering_ico()->sprite(),
              Locations::GetLocationBigStatusSprite(static_cast<double>(s.after)));
    EXPECT_EQ(tool_->IsClosed(), s.tool_closes);
    UpgradeHouseNotifyDialog* notice = UpgradeHouseNotifyDialog::GetInstance(map_);
    // A notice object may exist without being open, so its presence alone does not count as shown.
    const bool shown = notice && notice->IsOpened();
    EXPECT_EQ(shown, s.notice);
    if (s.before == 0) {
      EXPECT_TRUE(User::IsLocationPurchased(location));
    }
    if (shown) {
      EXPECT_EQ(notice->location_id(), location);
      // Its OK records the medal as a visit's notice does.
      notice->onOkBtnClick();
      Frames(600);
      // The mark is checked for the level just reached, and only after the OK. In the step from 1
      // it is level 2 that gets recorded.
      EXPECT_TRUE(User::getCompleteLocation(location, s.after));
    }
    // Whatever the map queued after the notice (a badge, a salute) is left behind.
    for (engine::Dialog* d : engine::OpenDialogsIn(*map_))
      if (d != tool_.get() && std::find(standing.begin(), standing.end(), d) == standing.end())
        d->InstantClose();
  }
}

TEST_F(SupportMapControlTest, ACollectionCellShowsTheCompiledDialogOfItsItemAndCompilesNothing) {
  auto* cell =
      dynamic_cast<SupportMasteringCollectionContainer*>(tool_->Cell("collection_detective_final"));
  ASSERT_NE(cell, nullptr);
  const auto collection =
      CollectionsItemsBase::GetCollectionIdByItemId("collection_detective_final");
  ASSERT_TRUE(collection);
  // Without this list a dialog that was open before the tap would pass for the one the cell should
  // bring up.
  const std::vector<engine::Dialog*> standing = engine::OpenDialogsIn(*map_);
  Tap(cell->collection_btn());
  Frames(600);
  // The cell is a preview: showing the dialog of a compiled collection must leave the save's own
  // record unset.
  EXPECT_FALSE(User::getCompleteCollection(*collection));
  std::vector<std::string> opened;
  for (engine::Dialog* d : engine::OpenDialogsIn(*map_))
    if (std::find(standing.begin(), standing.end(), d) == standing.end()) opened.push_back(d->id());
  EXPECT_FALSE(opened.empty());
}

TEST_F(SupportMapControlTest, TheCloseButtonAndTheBackKeyCloseIt) {
  const struct {
    const char* how;
    std::function<void()> close;
  } closes[] = {
      {"close button", [this] { Tap(tool_->close_btn()); }},
      {"back key", [] { engine::PressKey(engine::Key::Back); }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    // The first way of closing leaves the tool closed, so each way begins with an opening of its
    // own.
    Reopen();
    ASSERT_TRUE(tool_->IsOpened());
    c.close();
    Frames(400);
    EXPECT_TRUE(tool_->IsClosed());
  }
}

// Reuses the map fixture and adds the device as the test's parameter, which the TEST_P below
// requires.
class SupportMapControlLayoutTest : public SupportMapControlTest,
                                    public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // Replaces the base set-up and does not call it, so the game starts once, on the parameter's
  // device, and not first on the default tablet.
  void SetUp() override { Open(GetParam()); }
};

TEST_P(SupportMapControlLayoutTest, ItsTextsFitAndItsButtonsStandOnTheScreen) {
  // The check returns a list of findings. Comparing it with an empty list makes a failure print
  // the findings themselves.
  EXPECT_EQ(LayoutCheck::CheckOnStage(*tool_), std::vector<std::string>{});
}

// Runs the layout test once for each of the two tablets and two phones; the tests inherited from
// the base fixture are not repeated.
INSTANTIATE_TEST_SUITE_P(Devices, SupportMapControlLayoutTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone), ByName());

}  // namespace
}  // namespace qm::testing
