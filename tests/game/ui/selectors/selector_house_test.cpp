// The houses of the town map over callbacks the test answers: the plate and the bar in each state
// of a house, the medals and their places, the bar's start and fill, and the tap; and the house
// mastery effects with their salute.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particle_emitter.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/support/support_scene_switches.h"
#include "game/ui/selectors/house_mastering_container.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"

namespace qm::testing {
namespace {

// What the callbacks answer for the house under test.
struct HouseAnswers {
  bool locked = false;
  bool hidden = false;
  bool fully_upgraded = false;
  int64_t badge = 0;
  bool full = false;
  double value = 0;
  // Mastering level by location; a location without an entry answers 0.
  std::map<std::string, int64_t> levels;
  // Lock state by location; a location without an entry answers OPEN, so a test lists just the
  // exceptions.
  std::map<std::string, LocationLockState> states;
  // Log of what the house asked to open, in order: the house's id for its dialog, or "not
  // available" for the notice.
  std::vector<std::string> opened;
};

// The callbacks keep a reference to the answers, not a copy. The answers must outlive every house
// built with them, and a later change is seen by the next call. The house callbacks ignore the id
// they get, so one set of answers serves whichever house is built.
HouseCallbacks CallbacksOf(HouseAnswers& a) {
  HouseCallbacks c;
  c.house.is_locked = [&a](std::string_view) { return a.locked; };
  c.house.is_hidden = [&a](std::string_view) { return a.hidden; };
  c.house.is_fully_upgraded = [&a](std::string_view) { return a.fully_upgraded; };
  c.house.get_badge_level = [&a](std::string_view) { return a.badge; };
  c.house.open_not_available = [&a] { a.opened.emplace_back("not available"); };
  c.house.open_dialog = [&a](std::string_view house) { a.opened.emplace_back(house); };
  c.progressbar.is_full = [&a](std::string_view) { return a.full; };
  c.progressbar.get_value = [&a](std::string_view) { return a.value; };
  c.location.get_mastering_level = [&a](std::string_view l) {
    // The map is keyed by std::string and finds no string_view directly, hence the conversion.
    // Using find rather than [] keeps a question from adding an entry.
    auto it = a.levels.find(std::string(l));
    return it == a.levels.end() ? int64_t{0} : it->second;
  };
  c.location.get_state = [&a](std::string_view l) {
    auto it = a.states.find(std::string(l));
    return it == a.states.end() ? LocationLockState::OPEN : it->second;
  };
  return c;
}

class SelectorHouseTest : public MapTest {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on without a
  // map.
  void SetUp() override { ASSERT_NE(StartOnMap(), nullptr); }
  // Makes a new house on each call and doesn't attach it to the map. Set answers_ first: the
  // plate, bar and medals are checked as they stand right after building.
  std::shared_ptr<SelectorHouse> Build(const std::string& house) {
    return SelectorHouse::Make(house, CallbacksOf(answers_));
  }
  // As a fixture member it outlives the houses, which are locals of the test bodies, so the
  // references inside their callbacks stay valid.
  HouseAnswers answers_;
};

TEST(HousePlate, EachBadgeLevelHasItsPlate) {
  // The position in the array is the badge level. The numbers in the sprite names are not: they
  // skip 1, 3 and 10, so level 3 wears the sprite numbered 5 and level 8 the one numbered 11.
  const char* plates[] = {
      "house_button_with_pb_0_spr", "house_button_with_pb_2_spr", "house_button_with_pb_4_spr",
      "house_button_with_pb_5_spr", "house_button_with_pb_6_spr", "house_button_with_pb_7_spr",
      "house_button_with_pb_8_spr", "house_button_with_pb_9_spr", "house_button_with_pb_11_spr"};
  for (int level = 0; level <= 8; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(HousePlateSprite(level), plates[level]);
  }
}

TEST_F(SelectorHouseTest, ThePlateBarAndLabelFollowTheHousesState) {
  struct Case {
    const char* name;
    bool locked;
    bool full;
    int64_t badge;
    double value;
    const char* plate;
    bool bar;
    const char* label;
  };
  // The locked house shows neither bar nor percent. A third, 33.33, reads "33%". The full bar wins
  // over the badge: at level 8 the plate is the gold one, not the level's own sprite, and the bar
  // is hidden.
  const Case cases[] = {
      {"locked", true, false, 0, 0, "house_button_spr", false, ""},
      {"in progress", false, false, 1, 40, "house_button_with_pb_2_spr", true, "40%"},
      {"a third", false, false, 0, 100.0 / 3, "house_button_with_pb_0_spr", true, "33%"},
      {"bar full", false, true, 8, 100, "house_button_gold_plus_spr", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers_.locked = c.locked;
    answers_.full = c.full;
    answers_.badge = c.badge;
    answers_.value = c.value;
    // Built anew in each round, after the answers are set, so no state carries over from the case
    // before.
    auto house = Build("railway_station");
    EXPECT_EQ(house->nameplate()->sprite(), c.plate);
    EXPECT_EQ(house->nameplate()->fill_mode(), engine::FillMode::MirroredTiled);
    EXPECT_EQ(house->progress_bar()->IsVisible(), c.bar);
    // With the bar hidden the label's text is not checked, so the empty labels in the table are
    // placeholders.
    if (c.bar) {
      EXPECT_EQ(house->progress_label()->text(), c.label);
    }
  }
}

TEST_F(SelectorHouseTest, TheBarAndItsPercentStandOnThePlate) {
  // The railway station's rectangle starts at 421,515; the layout gives the bar 14,54 and the
  // label 14,40 from that corner.
  answers_.value = 40;
  auto house = Build("railway_station");
  // 421 + 14 = 435 and 515 + 54 = 569. The label starts at 515 + 40 = 555 and is 14 high, so it
  // ends at 569, where the bar begins.
  EXPECT_EQ(house->progress_bar()->rect(), (engine::Rect{435, 569, 112, 10}));
  EXPECT_EQ(house->progress_label()->rect(), (engine::Rect{435, 555, 112, 14}));
  const engine::Rect plate = house->nameplate()->rect();
  for (const engine::Rect& r : {house->progress_bar()->rect(), house->progress_label()->rect()}) {
    // Tests the first and the last pixel inside each rectangle. For the bar the last one is 435 +
    // 112 - 1 = 546 across and 569 + 10 - 1 = 578 down.
    EXPECT_TRUE(plate.Contains(r.x, r.y) && plate.Contains(r.x + r.w - 1, r.y + r.h - 1));
  }
}

TEST_F(SelectorHouseTest, TheBarStartsRerollBelowItsValueAndFillsToIt) {
  // house_pb_settings: reroll 20, fill_time 0.5; the railway station has five locations.
  answers_.value = 40;
  auto house = Build("railway_station");
  // Five locations at a fill_time of 0.5 each make a full bar of 2.5; the percentages below are
  // shares of that.
  EXPECT_DOUBLE_EQ(house->bar_full(), 2.5);
  // 40 percent less the reroll of 20 leaves 20 percent, so the bar starts at 0.5 of 2.5.
  EXPECT_DOUBLE_EQ(house->bar_value(), 20 * 2.5 / 100);
  house->FillProgressBar(40);
  Frames(1200);
  // The fill ends at 40 percent of 2.5, which is 1.0.
  EXPECT_DOUBLE_EQ(house->bar_value(), 40 * 2.5 / 100);
  // With the second argument true the bar runs to its full 2.5, whatever percent is passed.
  house->FillProgressBar(40, true);
  Frames(1200);
  EXPECT_DOUBLE_EQ(house->bar_value(), 2.5);

  // 6 less the reroll of 20 would be below zero; the start is held at 0.
  answers_.value = 6;
  EXPECT_DOUBLE_EQ(Build("railway_station")->bar_value(), 0);
}

TEST_F(SelectorHouseTest, MedalsStandByTheHousesSizeAndShowTheirLevelOrTheUnlockNowSign) {
  // The police station has three locations: medals at 36, 58 and 80 from its left edge.
  const std::vector<std::string> locations = Locations::GetHouseLocationsList("police");
  // The lines below index three locations, so a different count has to end the test here.
  ASSERT_EQ(locations.size(), 3u);
  answers_.levels[locations[0]] = 3;
  // COINS stands for a location that can be unlocked now: its medal takes the sprite of status -1
  // in place of a level's.
  answers_.states[locations[1]] = LocationLockState::COINS;
  // An UPDATE location keeps its medal but shows it at half alpha, while the open one with level 3
  // stays at 1.
  answers_.states[locations[2]] = LocationLockState::UPDATE;
  auto house = Build("police");
  const engine::Rect rect = *Locations::GetHouseRect("police");
  const double offsets[] = {36, 58, 80};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(locations[i]);
    SelectorHouseMedal* medal = house->medals().at(locations[i]);
    EXPECT_EQ(medal->id(), locations[i] + "_lvl_medal");
    // The medals stand 22 apart, in the order of the house's location list, and 10 above the top
    // of its rectangle.
    EXPECT_EQ(medal->image()->rect().x, rect.x + offsets[i]);
    EXPECT_EQ(medal->image()->rect().y, rect.y - 10);
  }
  EXPECT_EQ(house->medals().at(locations[0])->image()->sprite(),
            Locations::GetLocationStatusSprite(3));
  EXPECT_EQ(house->medals().at(locations[1])->image()->sprite(),
            Locations::GetLocationStatusSprite(-1));
  EXPECT_EQ(house->medals().at(locations[2])->image()->alpha(), 0.5);
  EXPECT_EQ(house->medals().at(locations[0])->image()->alpha(), 1);
}

TEST_F(SelectorHouseTest, AHiddenHouseShowsNothingAndATapOpensItsDialog) {
  answers_.hidden = true;
  auto hidden = Build("shop");
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_FALSE(hidden->GetContainer()->IsVisible());

  answers_.hidden = false;
  // A second house is built because the first was made while the answer was hidden.
  auto house = Build("shop");
  EXPECT_TRUE(house->GetContainer()->IsVisible());
  // The click is sent straight to the button, since this house is not attached to the screen and a
  // tap would not find it. The single entry in the log also shows that the hidden house opened
  // nothing.
  house->name_button()->Dispatch(engine::kEventClick);
  EXPECT_EQ(answers_.opened, std::vector<std::string>{"shop"});
}

TEST_F(SelectorHouseTest, AHouseNotReleasedYetHasNoNameBarOrMedals) {
  // A house that a later game version releases.
  Locations::GetHouseData("hospital")->RawSet("update_ver", "9.9");
  ASSERT_FALSE(Locations::IsHouseEnabled("hospital"));
  // For a released house this value would show a half-filled bar, so the hidden bar below comes
  // from the version alone.
  answers_.value = 50;
  auto house = Build("hospital");
  EXPECT_EQ(house->nameplate()->sprite(), "house_button_inactive_spr");
  EXPECT_EQ(house->name_button()->text(), "");
  EXPECT_FALSE(house->name_button()->IsEnabled());
  EXPECT_FALSE(house->progress_bar()->IsVisible());
  for (const auto& [location, medal] : house->medals()) EXPECT_FALSE(medal->IsVisible());
  // The button is disabled, but an event dispatched directly still reaches its handler, which
  // opens the notice instead of the house's dialog.
  house->name_button()->Dispatch(engine::kEventClick);
  EXPECT_EQ(answers_.opened, std::vector<std::string>{"not available"}) << "and no dialog";
}

// ---------------------------------------------------------------- house mastery

TableRef MasteryData() {
  // One effect part, whose id also serves as its particle. The position is the same for all parts,
  // as the tests compare ids only.
  auto part = [](const char* id) {
    return Value(Table::Map({{"id", id}, {"particle", id}, {"position", Table::List({1, 2})}}));
  };
  auto list = [](std::initializer_list<Value> ids) { return Value(Table::List(ids)); };
  // The police house has effects a at level 0, a and b at level 1, b and c at level 2, and no
  // entry for level 3. Only level 1 names salute points. The final collection lists an effect x
  // that has no part, for the lookup of an unknown part.
  return Table::Map(
      {{"EffectsFiles", Table::Map({{"police", "police.ptc"}})},
       {"Effect", Table::List({part("a"), part("b"), part("c"), part("coll")})},
       {"Effects",
        Table::Map(
            {{"police",
              Table::Map({{"mastering_level",
                           Table::Map({{0, Table::Map({{"effects", list({"a"})}})},
                                       {1, Table::Map({{"effects", list({"a", "b"})},
                                                       {"fireworks",
                                                        Table::List({Table::List({10, 20}),
                                                                     Table::List({30, 40}),
                                                                     Table::List({50, 60})})}})},
                                       {2, Table::Map({{"effects", list({"b", "c"})}})}})},
                          {"collection",
                           Table::Map({{"", Table::Map({{"effects", list({"a"})}})},
                                       {"collection_detective_final",
                                        Table::Map({{"effects", list({"coll", "x"})}})}})}})}})}});
}

TEST(HouseMasteryLookups, ALevelChangeTouchesOnlyTheDifference) {
  ScopedRun run;
  HouseMastering::SetData(MasteryData());
  struct Case {
    int level;
    std::vector<std::string> added;
    std::vector<std::string> removed;
  };
  // Each level is compared with the one before it. From 1 to 2 the set goes from a, b to b, c: c
  // is added, a removed and b left alone. Level 3 has no entry, which counts as an empty set, so b
  // and c go. Level 0 has nothing before it and reports no change.
  const Case cases[] = {{0, {}, {}}, {1, {"b"}, {}}, {2, {"c"}, {"a"}}, {3, {}, {"b", "c"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::vector<std::string> added;
    std::vector<std::string> removed;
    HouseMastering::GetAddEffects("police", c.level, added);
    HouseMastering::GetRemoveEffects("police", c.level, removed);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(removed, c.removed);
  }
  // Level 2 names no salute points, so the lookup falls back to the single default one.
  EXPECT_EQ(HouseMastering::GetHouseMasteringFireworksPosition("police", 2),
            std::vector<engine::Point>{HouseMastering::kDefaultFireworkPos});
  EXPECT_EQ(HouseMastering::GetHouseMasteringFireworksPosition("police", 1).size(), 3u);
  // Looks the other way round, from the collection item to the house that lists it. An item that
  // no house lists gives nullopt.
  EXPECT_EQ(HouseMastering::GetHouseIdBasedOnCollectionItem("collection_detective_final"),
            std::optional<std::string>("police"));
  EXPECT_EQ(HouseMastering::GetHouseIdBasedOnCollectionItem("collection_orchard_final"),
            std::nullopt);
  EXPECT_TRUE(HouseMastering::GetHouseCollectionEffects("police", "").empty());
  // An effect without a part gives nil, not an error.
  EXPECT_TRUE(HouseMastering::GetEffectPartsData("x").IsNil());
}

class HouseMasteryTest : public MapTest {
 protected:
  void SetUp() override { ASSERT_NE(StartOnMap(), nullptr); }
};

TEST_F(HouseMasteryTest, SalutesGoUp300MsApartAndTheEffectsChange2500MsAfterTheStart) {
  HouseMastering::SetData(MasteryData());
  // The callback reads this variable by reference, so the test can raise the level after the
  // container is built, as a finished mastery would.
  int64_t level = 0;
  HouseMasteringContainer::Callbacks callbacks{[](std::string_view) { return false; },
                                               [&level](std::string_view) { return level; },
                                               [](std::string_view) { return false; }};
  auto container = std::make_shared<HouseMasteringContainer>(callbacks);
  // Attached to the map so that the frames run below reach its timers.
  Map()->Attach(container);
  EXPECT_EQ(container->ShownEffects(), (std::vector<std::string>{"a"}));

  container->StartNewMasteringFireworks();  // nothing pending: no salute
  EXPECT_EQ(container->firework()->launched(), 0);

  // Level 1 names three salute points.
  level = 1;
  // Marks the house as pending. Without it the start launches nothing, as the call above shows.
  container->SetHouseId("police");
  container->StartNewMasteringFireworks();
  EXPECT_EQ(container->firework()->launched(), 1);
  // 304 ms is just past the 300 ms gap, so exactly one more salute has gone up.
  Frames(304);
  EXPECT_EQ(container->firework()->launched(), 2);
  Frames(304);
  EXPECT_EQ(container->firework()->launched(), 3);
  // 304 + 304 + 1856 = 2464, still short of 2500, so the old effects must be standing. The 64 ms
  // that follow reach 2528 and bring the swap.
  Frames(1856);  // 2464 ms from the start
  EXPECT_EQ(container->ShownEffects(), (std::vector<std::string>{"a"}));
  Frames(64);
  EXPECT_EQ(container->ShownEffects(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(HouseMasteryTest, WithoutSalutePointsOneSaluteGoesUpAndTheSwapFollows1300MsLater) {
  HouseMastering::SetData(MasteryData());
  // The container is built at level 1 and shows a and b. Level 2, set afterwards, names no salute
  // points.
  int64_t level = 1;
  HouseMasteringContainer::Callbacks callbacks{[](std::string_view) { return false; },
                                               [&level](std::string_view) { return level; },
                                               [](std::string_view) { return false; }};
  auto container = std::make_shared<HouseMasteringContainer>(callbacks);
  Map()->Attach(container);
  level = 2;
  container->SetHouseId("police");
  container->StartNewMasteringFireworks();
  EXPECT_EQ(container->firework()->launched(), 1);
  // 1280 ms is just short of 1300 and the old set still stands; 48 more make 1328, past the swap,
  // where a has gone and c has come.
  Frames(1280);
  EXPECT_EQ(container->ShownEffects(), (std::vector<std::string>{"a", "b"}));
  Frames(48);
  EXPECT_EQ(container->ShownEffects(), (std::vector<std::string>{"b", "c"}));
  // The swap also clears the pending house, so another start would find nothing to salute.
  EXPECT_FALSE(container->pending_house().has_value());
}

}  // namespace
}  // namespace qm::testing
