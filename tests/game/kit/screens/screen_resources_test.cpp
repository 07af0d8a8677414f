// The screens' resource lists: the full list by season skin and screen kind, the map skin's extra
// list, the download-missing reset before the skin is read, the shipped rows, and bad row data.
#include "game/kit/screens/screen_resources.h"
#include "game/top/main/seams.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "engine/resources.h"
#include "game/kit/base/pack_states.h"
#include "game/kit/screens/screens_fixture.h"

namespace qm::testing {
namespace {

using Paths = std::vector<std::string>;

// Asks LocationResFiles for a screen's list files and compares the answers with paths written out
// here. Three things steer an answer: the skin held in the save, the getResourceFile link, and the
// row table copied into the test's installation. The tests set these first and then call Get,
// Rows, Load or Find, so a change of skin, link or file has to come before the call it is meant to
// affect.
const std::string kMap = "assets/data/res/selectors/selector_screen.res";
const std::string kFriend = "assets/data/res/selectors/friend_selector_screen.res";
const std::string kCreditsList = "assets/data/res/credits_screen.res";
const std::string kMedallion = "assets/data/res/puzzles/medallion_puzzle.res";
const std::string kInterfaceList = "assets/data/res/interface.res";
const std::string kMapSkin = "assets/data/res/selectors/selector_skin_winter.res";

class ScreenResourcesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Runs after the base set-up, which also sets getResourceFile, so a link touched by both is
    // left as ConnectAll leaves it.
    Seams::ConnectAll();
  }
};

// The expected order is the screen's own list, the interface list, the skin's list, and last the
// map skin's list for the two selector screens only. CreditsScreen under FESTIVAL therefore gets
// three paths although the link offers a fourth. Skins can share a list: EASTER and VALENTINE give
// autumn.res, WINTER_2014 gives winter.res.
TEST_F(ScreenResourcesTest, TheListFollowsTheSkinAndTheScreensKind) {
  struct Case {
    const char* screen;
    SelectorSkins skin;
    bool skin_manager_list;  // the map skin manager gives a list
    // Compared as a whole vector, so order and length count as well as the paths.
    Paths expected;
  };
  const Case cases[] = {
      {"SelectorScreen",
       SelectorSkins::AUTUMN,
       false,
       {kMap, kInterfaceList, "assets/data/res/autumn.res"}},
      {"SelectorScreen",
       SelectorSkins::AUTUMN,
       true,
       {kMap, kInterfaceList, "assets/data/res/autumn.res", kMapSkin}},
      {"FriendSelectorScreen",
       SelectorSkins::WINTER,
       true,
       {kFriend, kInterfaceList, "assets/data/res/winter.res", kMapSkin}},
      {"CreditsScreen",
       SelectorSkins::FESTIVAL,
       true,
       {kCreditsList, kInterfaceList, "assets/data/res/festival.res"}},
      {"MedallionPuzzle",
       SelectorSkins::CIRCUS,
       true,
       {kMedallion, kInterfaceList, "assets/data/res/circus.res"}},
      {"CreditsScreen",
       SelectorSkins::EASTER,
       false,
       {kCreditsList, kInterfaceList, "assets/data/res/autumn.res"}},
      {"CreditsScreen",
       SelectorSkins::VALENTINE,
       false,
       {kCreditsList, kInterfaceList, "assets/data/res/autumn.res"}},
      {"CreditsScreen",
       SelectorSkins::HALLOWEEN_2014,
       false,
       {kCreditsList, kInterfaceList, "assets/data/res/halloween.res"}},
      {"CreditsScreen",
       SelectorSkins::HALLOWEEN,
       false,
       {kCreditsList, kInterfaceList, "assets/data/res/halloween.res"}},
      {"CreditsScreen",
       SelectorSkins::WINTER_2014,
       false,
       {kCreditsList, kInterfaceList, "assets/data/res/winter.res"}},
      {"PoliceLocation",
       SelectorSkins::SPRING,
       true,
       {"assets/data/res/locations/loc_police.res", kInterfaceList, "assets/data/res/spring.res"}},
      {"MatchFieldPuzzle",
       SelectorSkins::SUMMER,
       false,
       {"assets/data/res/puzzles/match_field_puzzle.res", kInterfaceList,
        "assets/data/res/summer.res"}},
      {"PotionPuzzle",
       SelectorSkins::HARVEST,
       false,
       {"assets/data/res/puzzles/potion_puzzle.res", kInterfaceList,
        "assets/data/res/harvest.res"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " skin " + std::to_string(EnumNumber(c.skin)));
    SetSkin(c.skin);
    // Both branches assign the link because the lambda of the previous case stays in place: the
    // EASTER case would otherwise still see the list set for CIRCUS.
    if (c.skin_manager_list) {
      LocationResFiles::GetLinks().getResourceFile = [] { return std::optional(kMapSkin); };
    } else {
      LocationResFiles::GetLinks().getResourceFile = [] { return std::optional<std::string>(); };
    }
    EXPECT_EQ(LocationResFiles::Get(c.screen), c.expected);
  }
}

TEST_F(ScreenResourcesTest, AnEventWithoutItsContentFallsBackToAutumnBeforeTheSkinIsRead) {
  SetSkin(SelectorSkins::HARVEST);
  EventPackMissing(SelectorSkins::HARVEST);
  EXPECT_EQ(LocationResFiles::Get("CreditsScreen"),
            (Paths{kCreditsList, kInterfaceList, "assets/data/res/autumn.res"}));
  // The fallback is stored as the user's skin, not merely used for the returned list: HARVEST goes
  // in and AUTUMN is read back.
  EXPECT_EQ(User::getSeasonSkin(), SelectorSkins::AUTUMN);
}

TEST_F(ScreenResourcesTest, AnIdWithoutARowIsRefused) {
  SetSkin(SelectorSkins::HARVEST);
  // With the pack missing, a Get that reset the skin before checking the id would leave AUTUMN
  // behind, which the last check would catch.
  EventPackMissing(SelectorSkins::HARVEST);
  for (const char* id : {"PzlDiffFarm", "SplashScreen", "TestScreen"}) {
    try {
      LocationResFiles::Get(id);
      ADD_FAILURE() << id;
    } catch (const GameAssertion& e) {
      // The id follows the text without a space, as in "No such locationSplashScreen".
      EXPECT_EQ(e.what(), "No such location" + std::string(id));
    }
  }
  EXPECT_EQ(User::getSeasonSkin(), SelectorSkins::HARVEST);  // refused before the reset
}

TEST_F(ScreenResourcesTest, EveryShippedRowNamesAListThatReads) {
  const auto& rows = LocationResFiles::Rows();
  // Pins the size of the shipped table, so adding or removing a row means changing this number
  // too.
  EXPECT_EQ(rows.size(), 87u);
  std::vector<std::string> lists = {kInterfaceList};
  for (const auto& entry : LocationResFiles::InterfaceSkins) lists.emplace_back(entry.value);
  for (const auto& [id, row] : rows) lists.push_back(row.res);
  // The paths are not made unique beforehand, so the result is held against the full count of
  // entries, repeats included.
  EXPECT_EQ(engine::SetScreenResourceLists(lists), static_cast<int>(lists.size()));
  EXPECT_TRUE(engine::ResourceErrors().empty());
  EXPECT_EQ(rows.at("SelectorScreen").stype, "selector");
  EXPECT_EQ(rows.at("FriendSelectorScreen").stype, "selector");
  EXPECT_EQ(rows.at("CreditsScreen").stype, "credits");
  EXPECT_EQ(rows.at("JigsawPhotoPuzzle").res, "assets/data/res/puzzles/jigsaw_photo_puzzle.res");
}

// The first three texts parse but hold a bad row: no res, an stype outside ScreenType, a string in
// place of a table. The fourth breaks off mid-row, so its message gives the file and line instead
// of a row name.
TEST_F(ScreenResourcesTest, BadRowsAreAnErrorThatNamesTheRow) {
  struct Case {
    const char* text;
    const char* message_part;
  };
  const Case cases[] = {
      {"LocationResFiles = { PoliceLocation = { stype = ScreenType.HIDDEN } }",
       "resource row 'PoliceLocation': expected a resource list path in res"},
      {"LocationResFiles = { PoliceLocation = { res = \"a.res\", stype = \"town\" } }",
       "resource row 'PoliceLocation': expected a ScreenType value in stype"},
      {"LocationResFiles = { PoliceLocation = \"a.res\" }",
       "resource row 'PoliceLocation': expected a table"},
      {"LocationResFiles = { PoliceLocation = { res = ", "location_res_files.tbl:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteGameFile("assets/data/scripts/screens/location_res_files.tbl", c.text);
    try {
      LocationResFiles::Load();
      // ADD_FAILURE records the failure without throwing, so the catch below is not entered and
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
  // The rows were not taken; the good file reads afterwards.
  WriteGameFile("assets/data/scripts/screens/location_res_files.tbl",
                "LocationResFiles = { PoliceLocation = { res = \"a.res\", stype = "
                "ScreenType.HIDDEN } }");
  // No Load call comes between writing the good file and this Find, so Find has to pick up the new
  // rows itself. The assertion ends the test on null before the next line dereferences the row.
  ASSERT_NE(LocationResFiles::Find("PoliceLocation"), nullptr);
  EXPECT_EQ(LocationResFiles::Find("PoliceLocation")->res, "a.res");
}

}  // namespace
}  // namespace qm::testing
