// The location registry and the houses table on small towns: lookups of registered and unknown
// ids, the version gate, the fonts by device and language, the tutorial hint by pointer, the
// houses' zoom points and phone records, and the data that does not hold together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/device.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/houses.h"
#include "game/data/items_data/locations.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// Two houses; the railway station's third location is its mini-game.
constexpr const char* kTown = R"(return {
  HousesListId = { "railway_station", "mansion" },
  Houses = {
    railway_station = { id = "railway_station", text = "Station", icon = "station_icon_spr",
                rect = { 10, 10, 5, 5 }, adviser_offset = { -20, 2 },
                font = "station_fnt", font_override = { ja = "station_ja_fnt" } },
    mansion = { id = "mansion", text = "Mansion", icon = "mansion_icon_spr", update_ver = "1.9",
                rect = { 100, 200, 126, 62 }, text_offset = { 0, 8 }, adviser_direction = "right" },
  },
  LocationsInHouse = {
    railway_station = {
      { id = "Platform", text = "Platform", sprites = { up = "platform_spr", over = "platform_over_spr" },
        sprite_icon = "platform_icon_spr", name_font = "n_fnt", name_shd_font = "s_fnt",
        font_override = { de = "platform_de_fnt" } },
      { id = "Cafe", update_ver = "1.9", font_override_iphone = { de = "cafe_phone_de_fnt" } },
      { id = "Puzzle", loc_type = "puzzle", skip_info = "Skip it", tutorial_hint = "Tap it",
        tutorial_hint_cursor = "Click it" },
    },
    mansion = { { id = "Hall" } },
  },
  status_sprites = {
    small = { unlock = "u_spr", [0] = "l_spr", [2] = "w_spr" },
    big = { unlock = "ub_spr", [0] = "lb_spr" },
  },
})";

// Gives each test the small town above, freshly installed. Tests that need another version, device
// or pointer change it in their own body.
class TownRegistryTest : public RunTest {
 protected:
  // The version is above the 1.9 that Cafe and mansion ask for, so both start enabled.
  void SetUp() override {
    Constants::Initialize();
    Balance::SetRunningGameVersion(std::string("1.10.60"));
    InstallTown(Read(kTown));
  }
  // Uses EXPECT because a fatal ASSERT needs a function that returns void. A text that does not
  // parse therefore marks the test as failed, and the function still returns.
  static TableRef Read(const char* text) {
    DataReadResult read = ReadDataText(text, "town.tbl");
    EXPECT_TRUE(read) << read.error;
    return read.table;
  }
  // Sets the device class and the language together; a call without a language puts it back to
  // "en". The other profile fields are carried over from the current device.
  static void Device(bool phone, const std::string& language = "en") {
    engine::DeviceProfile profile = engine::Device();
    profile.device_class = phone ? engine::kSmartphoneClass : engine::kTabletClass;
    profile.language = language;
    engine::SetDevice(profile);
  }
};

TEST_F(TownRegistryTest, RegisteredAndUnknownLocations) {
  std::optional<Locations::HouseOfLocation> third = Locations::GetHouseId("Puzzle");
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->house_id, "railway_station");
  // Positions count from 1, in the order of the house's list: Platform is 1, Cafe 2, Puzzle 3.
  // GetLocationIdByIndex takes the same numbers, so 2 gives Cafe and 4 is past the end.
  EXPECT_EQ(third->position, 3u);
  EXPECT_EQ(Locations::GetLocationIdByIndex("railway_station", 2), "Cafe");
  EXPECT_EQ(Locations::GetLocationIdByIndex("railway_station", 4), std::nullopt);
  EXPECT_EQ(Locations::getPuzzleId("railway_station"), "Puzzle");
  EXPECT_TRUE(Locations::IsPuzzle("Puzzle"));
  EXPECT_FALSE(Locations::IsPuzzle("Platform"));
  EXPECT_TRUE(Locations::IsValidLocation(std::string_view("Hall")));
  // The type is "ho_scene" although the record's loc_type is "puzzle", so a mini-game has to be
  // recognised with IsPuzzle and not by this type.
  EXPECT_EQ(CommonLocations::GetLocationType("Puzzle"), "ho_scene");
  // An id that is no location, such as the town map's own screen.
  const std::string unknown = "SelectorScreen";
  EXPECT_EQ(Locations::GetHouseId(unknown), std::nullopt);
  EXPECT_FALSE(Locations::IsValidLocation(std::string_view(unknown)));
  EXPECT_FALSE(Locations::IsValidLocation(std::nullopt));
  // An unknown id gets index 1, the same as a house's first location, so the index cannot be used
  // to find out whether an id is registered.
  EXPECT_EQ(CommonLocations::GetLocationIndex(unknown), 1u);
  EXPECT_EQ(CommonLocations::GetLocationName(unknown), "");
  EXPECT_EQ(CommonLocations::GetLocationSprite(unknown), "nill_spr");
  EXPECT_EQ(CommonLocations::GetLocationIcon(unknown), "");
  EXPECT_EQ(CommonLocations::GetLocationType(unknown), std::nullopt);
  // The one lookup in this group that throws for an unknown id; those above it answer with a
  // fallback.
  EXPECT_THROW(CommonLocations::GetLocationNameFont(unknown), GameAssertion);
  // A registered record without the optional fields.
  EXPECT_EQ(CommonLocations::GetLocationIcon("Cafe"), std::nullopt);
  // The sprite falls back to "nill_spr" both for an unknown id and for a record without sprites.
  // The icon does differ: an empty string for the unknown id, nullopt for the record.
  EXPECT_EQ(CommonLocations::GetLocationSprite("Cafe"), "nill_spr");
  EXPECT_EQ(CommonLocations::GetPuzzleSkipInfo("Cafe"), "");
  EXPECT_EQ(CommonLocations::GetPuzzleHintInfo("Cafe"), std::nullopt);
  EXPECT_EQ(CommonLocations::GetLocationOverSprite("Platform"), "platform_over_spr");
  const CommonLocations::NameFont font = CommonLocations::GetLocationNameFont("Platform");
  EXPECT_EQ(font.font, "n_fnt");
  EXPECT_EQ(font.shadow_font, "s_fnt");
  // Platform's record gives no shadow offset, so {1, 1} is the default.
  EXPECT_EQ(font.shadow_offset, (engine::Point{1, 1}));
}

// The id is pushed onto the caller's list and the registry is then asked again; if both shared one
// list, the added id would turn up in the house.
TEST_F(TownRegistryTest, AHousesListIsANewListEachTime) {
  Strings list = Locations::GetHouseLocationsList("railway_station");
  list.push_back("Intruder");
  EXPECT_EQ(Locations::GetHouseLocationsList("railway_station"),
            (Strings{"Platform", "Cafe", "Puzzle"}));
  EXPECT_EQ(Locations::getNumberOfLocationsInHouse("railway_station"), 3u);
  // An unknown house is no error for these calls: the count is 0, the list is empty and the data
  // pointer is null, so a caller has to check that pointer before using it.
  EXPECT_EQ(Locations::getNumberOfLocationsInHouse("nowhere"), 0u);
  EXPECT_TRUE(Locations::GetHouseLocationsList("nowhere").empty());
  EXPECT_EQ(Locations::getLocationsDataInHouse("nowhere"), nullptr);
}

// Versions compare number by number: 1.10.0 passes a gate of 1.9 because 10 is more than 9, while
// a comparison as text would refuse it. The bound is inclusive, as 1.9.0 passes too. Platform has
// no update_ver and is enabled at every version tried.
TEST_F(TownRegistryTest, TheVersionGateOfLocationsAndHouses) {
  const struct {
    const char* version;
    bool cafe, mansion;
  } cases[] = {{"1.8.12", false, false}, {"1.9.0", true, true}, {"1.10.0", true, true}};
  for (const auto& c : cases) {
    Balance::SetRunningGameVersion(std::string(c.version));
    EXPECT_EQ(Locations::IsLocationEnabled("Cafe"), c.cafe) << c.version;
    EXPECT_EQ(Locations::IsHouseEnabled("mansion"), c.mansion) << c.version;
    EXPECT_TRUE(Locations::IsLocationEnabled("Platform")) << c.version;
  }
  // An unknown house is an assertion here and not a plain false, so an id from outside has to be
  // checked with IsValidHouse first.
  try {
    Locations::IsHouseEnabled("nowhere");
    ADD_FAILURE();
  } catch (const GameAssertion& e) {
    EXPECT_EQ(std::string(e.what()), "\n\nNo such house in Locations.Houses");
  }
}

// Level -1 takes the "unlock" entry, and other levels take the entry of their own number. Where
// there is none, entry 0 stands in: level 2 has a small sprite but no big one, so the big answer
// is "lb_spr", and 9 and 0.5 fall back in both sizes.
TEST_F(TownRegistryTest, MedalsByLevel) {
  const struct {
    double level;
    const char* small;
    const char* big;
  } cases[] = {{-1, "u_spr", "ub_spr"},
               {0, "l_spr", "lb_spr"},
               {2, "w_spr", "lb_spr"},
               {9, "l_spr", "lb_spr"},
               {0.5, "l_spr", "lb_spr"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Locations::GetLocationStatusSprite(c.level), c.small) << c.level;
    EXPECT_EQ(Locations::GetLocationBigStatusSprite(c.level), c.big) << c.level;
  }
}

TEST_F(TownRegistryTest, HouseLookupsAndTheirFallbacks) {
  // The mansion has no adviser_offset, so this is the default, and an unknown house gets it too.
  // The direction works alike, with "left" as its default.
  EXPECT_EQ(Locations::GetHouseAdviserOffset("mansion"), (engine::Point{-20, 2}));
  EXPECT_EQ(Locations::GetHouseAdviserOffset("nowhere"), (engine::Point{-20, 2}));
  EXPECT_EQ(Locations::GetHouseAdviserDirection("railway_station"), "left");
  EXPECT_EQ(Locations::GetHouseAdviserDirection("mansion"), "right");
  // The text offset has no default: a house without one gives nullopt, and the caller decides
  // where the text goes.
  EXPECT_EQ(Locations::GetHouseTextOffset("railway_station"), std::nullopt);
  EXPECT_EQ(Locations::GetHouseTextOffset("mansion"), (engine::Point{0, 8}));
  EXPECT_EQ(Locations::GetHouseRect("railway_station"), (engine::Rect{10, 10, 5, 5}));
  EXPECT_FALSE(Locations::IsValidHouse(std::string_view("nowhere")));
  EXPECT_FALSE(Locations::IsValidHouse(std::nullopt));
  // Each call is wrapped in a function so that it runs, and throws, inside the try of the loop
  // below and not while the table is being built. The messages are compared whole, leading line
  // breaks included.
  const struct {
    const char* call;
    std::function<void()> fn;
    const char* message;
  } failures[] = {
      {"GetHouseName", [] { Locations::GetHouseName("nowhere"); }, "There is no such house"},
      {"GetHouseIcon", [] { Locations::GetHouseIcon("nowhere"); }, "There is no such house"},
      {"GetHouseZoomPos", [] { Locations::GetHouseZoomPos("nowhere"); },
       "House data not found: nowhere"},
      {"GetHouseRect", [] { Locations::GetHouseRect(""); }, "\n\n given house_id is nil"},
  };
  for (const auto& f : failures) {
    try {
      // The result is dropped, since only the exception matters. If the call returns, the next
      // line reports which one did.
      f.fn();
      ADD_FAILURE() << f.call;
    } catch (const GameAssertion& e) {
      EXPECT_EQ(std::string(e.what()), f.message) << f.call;
    }
  }
}

// Tablets read font_override and phones font_override_iphone, with no fallback from one to the
// other: Platform has only the first, so on a German phone it gives nullopt. A house differs in
// always having an answer here: without an override for the language it uses its plain font, as
// station_fnt for German.
TEST_F(TownRegistryTest, FontsByDeviceAndLanguage) {
  const struct {
    const char* name;
    bool phone;
    const char* language;
    std::optional<std::string> platform, cafe, house;
  } cases[] = {
      {"tablet, German", false, "de", "platform_de_fnt", std::nullopt, "station_fnt"},
      {"phone, German", true, "de", std::nullopt, "cafe_phone_de_fnt", "station_fnt"},
      {"tablet, Japanese", false, "ja", std::nullopt, std::nullopt, "station_ja_fnt"},
  };
  for (const auto& c : cases) {
    Device(c.phone, c.language);
    EXPECT_EQ(CommonLocations::GetLocationFontOverride("Platform"), c.platform) << c.name;
    EXPECT_EQ(CommonLocations::GetLocationFontOverride("Cafe"), c.cafe) << c.name;
    EXPECT_EQ(Locations::GetHouseNameFont("railway_station"), c.house) << c.name;
  }
}

// The first answers rely on the cursor being off at the start of a run. The switch is read at each
// call, so the same id gives the other text as soon as it is on. A location without a hint gives
// an empty string.
TEST_F(TownRegistryTest, TheTutorialHintFollowsThePointer) {
  EXPECT_EQ(CommonLocations::GetTutorialHint("Puzzle"), "Tap it");
  EXPECT_EQ(CommonLocations::GetTutorialHint("Platform"), "");
  Support::SetCursor(true);  // the support mode's cursor switch: play with a mouse
  EXPECT_EQ(CommonLocations::GetTutorialHint("Puzzle"), "Click it");
}

// Each table breaks one rule the lookups rest on. GetHouseId answers with one house, so an id may
// stand in one house only, and getPuzzleId answers with one id, so a house may hold one mini-game.
// A house has one to six locations, and every listed house needs its record.
TEST_F(TownRegistryTest, TownDataThatDoesNotHoldTogetherIsRefusedAndThePreviousTownStays) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"a location in two houses",
       R"(return { HousesListId = { "a", "b" }, Houses = { a = {}, b = {} },
          LocationsInHouse = { a = { { id = "X" } }, b = { { id = "X" } } } })"},
      {"two mini-games",
       R"(return { HousesListId = { "a" }, Houses = { a = {} }, LocationsInHouse = { a = {
          { id = "P1", loc_type = "puzzle" }, { id = "P2", loc_type = "puzzle" } } } })"},
      {"seven locations",
       R"(return { HousesListId = { "a" }, Houses = { a = {} }, LocationsInHouse = { a = {
          { id = "1" }, { id = "2" }, { id = "3" }, { id = "4" }, { id = "5" }, { id = "6" },
          { id = "7" } } } })"},
      {"a house without locations",
       R"(return { HousesListId = { "a" }, Houses = { a = {} }, LocationsInHouse = { a = {} } })"},
      {"a listed house without a record",
       R"(return { HousesListId = { "a" }, Houses = {}, LocationsInHouse = { a = { { id = "1" } } } })"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Locations::SetRegistry(Read(c.text)), GameError) << c.name;
    // Asked after each refusal, so a table that is half taken over before its error is found would
    // show here, in the row that caused it.
    EXPECT_EQ(Locations::HousesListId(), (Strings{"railway_station", "mansion"})) << c.name;
  }
  // A second index of the same town stops at its first location.
  try {
    // Platform is the first location of the first listed house of the town from SetUp, so the
    // message also shows that the refused tables left the location index of that town in place.
    CommonLocations::Initialize();
    ADD_FAILURE();
  } catch (const GameAssertion& e) {
    EXPECT_EQ(std::string(e.what()), "\n\nThe location with such id already exists: Platform");
  }
}

// ---- the houses table

constexpr const char* kHouses = R"(return {
  Houses = {
    station = { id = "station", rect = { 421, 515, 126, 62 }, zoom_pos = { 1, 1 }, icon = "t_spr",
                font = "tablet_fnt" },
    odd = { id = "odd", rect = { 10, 10, 5, 5 } },
    plain = { id = "plain" },
  },
  Houses_iPhone = {
    station = { id = "station", rect = { 197, 215, 59, 26 }, icon = "p_spr" },
    ghost = { id = "ghost", rect = { 0, 0, 2, 2 } },
  },
})";

// The zoom point is worked out from the rect as its corner plus half its size. On the tablet that
// is 421 + 126 / 2 = 484 and 515 + 62 / 2 = 546, on the phone 197 + 59 / 2 = 226.5 and 215 + 26 /
// 2 = 228. The station's own zoom_pos of { 1, 1 } is overwritten.
TEST_F(TownRegistryTest, HousesZoomToTheirPlatesCentreAndPhonesTakeTheirOwnRecordsWhole) {
  const struct {
    const char* name;
    bool phone;
    engine::Point station_zoom;
    const char* icon;
    bool tablet_font;
  } cases[] = {{"tablet", false, {484, 546}, "t_spr", true},
               {"phone", true, {226.5, 228}, "p_spr", false}};
  for (const auto& c : cases) {
    // The text is read again for each row, so whatever Prepare does to its table cannot reach the
    // next row.
    const TableRef houses = Houses::Prepare(Read(kHouses), c.phone);
    const Table& station = *houses->RawGet("station").AsTable();
    EXPECT_EQ(GetPath(Value(houses), {"station", "zoom_pos", 1}), Value(c.station_zoom.x))
        << c.name;
    EXPECT_EQ(GetPath(Value(houses), {"station", "zoom_pos", 2}), Value(c.station_zoom.y))
        << c.name;
    EXPECT_EQ(station.RawGet("icon"), Value(c.icon)) << c.name;
    // A phone record replaces the tablet record and is not merged into it: the phone's station has
    // no font, although the tablet's has one.
    EXPECT_EQ(!station.RawGet("font").IsNil(), c.tablet_font) << c.name;
    // There is no phone record for this house, so the tablet one serves both devices. Half of 5 is
    // kept as 2.5, giving 12.5, so zoom points are not rounded.
    EXPECT_EQ(GetPath(Value(houses), {"odd", "zoom_pos", 1}), Value(12.5)) << c.name;
    // Without a rect there is no centre, and the field stays absent instead of becoming zero.
    EXPECT_TRUE(GetPath(Value(houses), {"plain", "zoom_pos"}).IsNil()) << c.name;
    // The phone table can only replace houses that the main table has; an id found in the phone
    // table alone is dropped.
    EXPECT_TRUE(houses->RawGet("ghost").IsNil()) << c.name;
  }
}

}  // namespace
}  // namespace qm::testing
