// House totems: the shipped catalogue and its accessors, the creation condition, the info text and
// the draw of a charged totem's award, with a friend's boost and on data it cannot draw from.
#include "game/data/items_data/totem_items.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_feature_links.h"
#include "game/profile/user/user_totems.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/rules/items_data/totem_award.h"
#include "game/store/user_saves.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// ---- the catalogue

struct TotemItemCase {
  // Ends up in the test's printed parameter through PrintTo, so a failure shows which row it came
  // from.
  const char* name;
  const char* id;
  const char* house;
  const char* version;
  // True for the five rows whose first sprite carries no grade number, false for the six whose
  // sprite ends in "_1_spr".
  bool instantly_upgraded;
  // Expected for grade 1 and for grade 0 alike.
  const char* first_sprite;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct; without it a failing case would be printed as raw bytes.
void PrintTo(const TotemItemCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TotemCatalogueTest : public ShippedCatalogueTest,
                           public ::testing::WithParamInterface<TotemItemCase> {};

TEST_P(TotemCatalogueTest, EveryTotemStandsAtItsHouseWithItsPicturesAndPlaces) {
  const TotemItemCase& c = GetParam();
  // Stops the case at an unknown id, because GetTotemHouseId below throws for one and would hide
  // the plain cause.
  ASSERT_NE(TotemItemsFunc::IsValidTotem(c.id), nullptr);
  EXPECT_EQ(TotemItemsFunc::GetTotemHouseId(c.id), c.house);
  EXPECT_EQ(TotemItemsFunc::GetTotemUpdateVersion(c.id), c.version);
  EXPECT_EQ(TotemItemsFunc::IsTotemInstantlyUpgraded(c.id), c.instantly_upgraded);
  EXPECT_EQ(TotemItemsFunc::GetTotemSprite(c.id, 1), c.first_sprite);
  EXPECT_EQ(TotemItemsFunc::GetTotemSprite(c.id, 0), c.first_sprite);  // before it is created
  EXPECT_FALSE(TotemItemsFunc::GetTotemItemName(c.id).empty());
  for (const char* device : {"tablet", "smartphone"}) {
    const TableRef rect = TotemItemsFunc::GetTotemRect(c.id, device);
    // Fatal, since the next line dereferences the table.
    ASSERT_NE(rect, nullptr) << device;
    EXPECT_EQ(rect->Length(), 4u);
    const TableRef effects = TotemItemsFunc::GetTotemEffectsDesc(c.id, device);
    ASSERT_NE(effects, nullptr);
    for (const char* effect : {"give_award_effect", "totem_full_effect", "totem_charging_effect",
                               "totem_appearing_effect"})
      EXPECT_TRUE(effects->RawGet(effect).IsTable()) << effect;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, TotemCatalogueTest,
    ::testing::Values(
        TotemItemCase{"RailwayStation", "totem_railway_station", "railway_station", "1.6", false,
                      "totem_railway_station_1_spr"},
        TotemItemCase{"AmusementPark", "totem_amusement_park", "amusement_park", "1.6", false,
                      "totem_amusement_park_1_spr"},
        TotemItemCase{"Police", "totem_police", "police", "1.6", false, "totem_police_1_spr"},
        TotemItemCase{"GasStation", "totem_gas_station", "gas_station", "1.6", false,
                      "totem_gas_station_1_spr"},
        TotemItemCase{"Mansion", "totem_mansion", "mansion", "1.6", false, "totem_mansion_1_spr"},
        TotemItemCase{"Junkyard", "totem_junkyard", "junkyard", "1.6", false,
                      "totem_junkyard_1_spr"},
        TotemItemCase{"Winter2014", "totem_winter_2014", "motor_ship", "1.6", true,
                      "amulet_totem_img_spr"},
        TotemItemCase{"Spring2015", "totem_spring_2015", "motor_ship", "1.7", true,
                      "amulet_totem_spring_img_spr"},
        TotemItemCase{"Circus2015", "totem_circus_2015", "marquee", "1.8", true,
                      "amulet_totem_circus_img_spr"},
        TotemItemCase{"Summer2015", "totem_summer_2015", "motor_ship", "1.8", true,
                      "amulet_totem_summer_img_spr"},
        TotemItemCase{"Winter2015", "totem_winter_2015", "countryside", "1.10", true,
                      "amulet_totem_img_spr"}),
    ByName());

TEST_F(ShippedCatalogueTest, TheCatalogueHoldsElevenTotemsAndNoOtherId) {
  // Equals the number of rows above. A totem added to the catalogue alone would pass those rows
  // unnoticed, and this count is what fails.
  EXPECT_EQ(TotemItems::Ids().size(), 11u);
  EXPECT_EQ(TotemItemsFunc::IsValidTotem(std::nullopt), nullptr);
  EXPECT_EQ(TotemItemsFunc::IsValidTotem(""), nullptr);
  // Close to the real "totem_spring_2015": an id has to match exactly.
  EXPECT_EQ(TotemItemsFunc::IsValidTotem("totem_item_spring_2015"), nullptr);
  // The two accessors differ on an unknown id: IsValidTotem answers null, while asking for the
  // house raises an assertion.
  EXPECT_THROW(TotemItemsFunc::GetTotemHouseId("totem_lighthouse"), GameAssertion);
  // The number in the sprite name follows the grade, so grade 3 gives "_3_" where grade 1 gives
  // "_1_".
  EXPECT_EQ(TotemItemsFunc::GetTotemSprite("totem_police", 3), "totem_police_3_spr");
}

// ---- creation, info and awards on a player's save

class TotemItemsTest : public CatalogueScreenTest {
 protected:
  // Overwrites the award of one grade in the loaded balance itself, so the next draw reads it. The
  // totem must already have an awards table there, and its mastering level must equal the grade
  // given here, or the draw takes another grade's award.
  static void AwardIs(const char* totem, int64_t grade, TableRef award) {
    TableRef awards = Balance::Data()
                          .PlainTable()
                          ->RawGet("totems")
                          .AsTable()
                          ->RawGet(totem)
                          .AsTable()
                          ->RawGet("awards")
                          .AsTable();
    awards->RawSet(Value(grade), award);
  }
  // Builds the shape the balance uses: the type under a named key and the entries appended in
  // order. Award("other", {a, b}) yields award_type = "other" followed by a and b.
  static TableRef Award(const char* type, std::vector<TableRef> entries) {
    TableRef award = Table::Map({{"award_type", type}});
    for (TableRef& entry : entries) award->Append(entry);
    return award;
  }
  // Makes one draw per call and returns the ids in the order they were given. Quantities are
  // dropped, and two calls may differ when the award is random.
  static Strings DrawnIds(const char* totem) {
    Strings ids;
    for (const auto& item : TotemItemsFunc::GetTotemAwardData(totem).given_items)
      ids.push_back(item.item_id);
    return ids;
  }
  // The winter event runs: its map skin shows and the support mode forces it, so that its amulet
  // counts on the panel.
  static void WinterRuns() {
    UserSaves::Data()->Set("selector_skin", EnumNumber(SelectorSkins::WINTER));
    Support::SetEventEnabled(Table::Map({{EnumNumber(SelectorSkins::WINTER), true}}));
  }
};

TEST_F(TotemItemsTest, AnOrdinaryTotemMayBeCreatedFromItsVersionOn) {
  // Passes only while the fixture's running version is at least 1.6, the version the catalogue
  // gives this totem.
  EXPECT_TRUE(TotemItemsFunc::DoCreateTotem("totem_railway_station"));
  Balance::SetRunningGameVersion(std::string("1.5"));
  EXPECT_FALSE(TotemItemsFunc::DoCreateTotem("totem_railway_station"));
  // The switch outranks the version check: the game still runs as 1.5 below, yet both the 1.6
  // totem and the 1.10 one may be created.
  Support::SetCreateAllTotems(true);
  EXPECT_TRUE(TotemItemsFunc::DoCreateTotem("totem_railway_station"));
  EXPECT_TRUE(TotemItemsFunc::DoCreateTotem("totem_winter_2015"));  // with no condition met
}

TEST_F(TotemItemsTest, TheWinter2015OwlWaitsForTheEventAndForThe2014Owl) {
  const std::string amulet = "amulet_winter_event_2015";
  EXPECT_FALSE(TotemItemsFunc::DoCreateTotem("totem_winter_2015"));
  WinterRuns();
  User::AmuletInitialize(amulet);
  // Guards the next expectation: with the amulet on the panel, the refusal that follows can only
  // come from the missing permission.
  ASSERT_TRUE(User::IsAmuletInPanel(amulet));
  EXPECT_FALSE(TotemItemsFunc::DoCreateTotem("totem_winter_2015"));  // not allowed yet
  User::AllowTotemCreation("totem_winter_2015");
  EXPECT_TRUE(TotemItemsFunc::DoCreateTotem("totem_winter_2015"));
  // The event and the permission are left as they were, so the active 2014 totem alone turns the
  // answer back to false.
  User::SetTotemActive("totem_winter_2014");
  EXPECT_FALSE(TotemItemsFunc::DoCreateTotem("totem_winter_2015"));
}

TEST_F(TotemItemsTest, TheInfoNamesTheAwardTypeOrTheGasStationsItem) {
  User::SetTotemMasteringLevel("totem_police", 1);
  EXPECT_EQ(TotemItemsFunc::GetTotemInfo("totem_police"),
            "The Guardian of Order gives experience when it is charged.");
  // At this grade the award is one particular item, so the text carries the item's name where the
  // police totem's carries the award type.
  User::SetTotemMasteringLevel("totem_gas_station", 2);
  EXPECT_EQ(TotemItemsFunc::GetTotemInfo("totem_gas_station"),
            "The Old Motorcycle gives Photo when it is charged.");
  // Before its creation a totem is described by its first grade.
  EXPECT_EQ(TotemItemsFunc::GetTotemInfo("totem_amusement_park"),
            "The Dinosaur Skeleton gives energy when it is charged.");
}

TEST_F(TotemItemsTest, AmountsAddUpAndTheyAreTheSameOnEveryDraw) {
  User::SetTotemMasteringLevel("totem_mansion", 3);
  // Each entry draws an item of its own, so two entries must give two items.
  AwardIs("totem_mansion", 3,
          Award("collections", {Table::Map({{"quantity", 2}}), Table::Map({{"quantity", 1}})}));
  // Kept in a variable so that all checks below look at the same draw; the ids are not fixed, so
  // only their kind is tested.
  const TotemItemsFunc::Award first = TotemItemsFunc::GetTotemAwardData("totem_mansion");
  ASSERT_EQ(first.given_items.size(), 2u);
  for (const auto& item : first.given_items) {
    EXPECT_TRUE(CollectionsItemsBase::isCollectionItem(item.item_id)) << item.item_id;
    EXPECT_EQ(CommonItems::GetItemType(item.item_id), "collections");
  }
  // Items keep the order of the entries: the first entry asked for 2.
  EXPECT_EQ(first.given_items[0].quantity, 2);

  User::SetTotemMasteringLevel("totem_railway_station", 2);
  // Each call starts from an empty award. If amounts carried over, the second pass would show 800
  // instead of 400 and the third 1200.
  for (int i = 0; i < 3; ++i) {
    const TotemItemsFunc::Award award = TotemItemsFunc::GetTotemAwardData("totem_railway_station");
    EXPECT_EQ(award.money, 400);
    EXPECT_EQ(award.premium_money, 0);
    EXPECT_TRUE(award.given_items.empty());
  }
}

TEST_F(TotemItemsTest, ARandomToolIsOfTheAwardsGroupAndAHintPackOfAny) {
  User::SetTotemMasteringLevel("totem_junkyard", 1);
  // The list restricts the draw to drop group 2, whose three tools are named below.
  AwardIs("totem_junkyard", 1,
          Award("other", {Table::Map({{"quantity", 1}, {"drop_group", Table::List({2})}})}));
  const std::set<std::string> group_2 = {"tool_item_pliers", "tool_item_magnifier",
                                         "tool_item_wrench"};
  // One draw could land in the group by luck, so twenty seeds are tried; seeding before each draw
  // makes a failing one repeatable.
  for (int seed = 1; seed <= 20; ++seed) {
    Random::Seed(seed);
    const Strings drawn = DrawnIds("totem_junkyard");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(group_2.count(drawn[0])) << drawn[0];
  }
  // Replaces the tool award of the same grade, so nothing of it remains. This entry has no
  // drop_group, and any hint pack will do.
  AwardIs("totem_junkyard", 1, Award("hints", {Table::Map({{"quantity", 1}})}));
  for (int seed = 1; seed <= 10; ++seed) {
    Random::Seed(seed);
    const Strings drawn = DrawnIds("totem_junkyard");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(CommonItems::IsHint(drawn[0])) << drawn[0];
  }
}

// Own and boost awards are summed by kind: experience and money stay apart when the types differ
// and add up when they match.
TEST_F(TotemItemsTest, ABoostedTotemAddsTheBoostAwardAfterItsOwn) {
  User::SetTotemMasteringLevel("totem_police", 1);
  User::SetTotemBoost("totem_police", true);
  TotemItemsFunc::Award award = TotemItemsFunc::GetTotemAwardData("totem_police");
  EXPECT_EQ(award.experience, 60);
  EXPECT_EQ(award.money, 50);  // the default row's friend award
  // Gives the totem a friend award of its own, which is used from here on in place of the default
  // row's.
  SetBalance({"totems", "totem_police", "friend_awards"},
             Table::List({Table::Map({{"award_type", "exp"}, {"quantity", 30}})}));
  // The boost was set once, before the first draw, and still counts here: 60 of its own plus 30
  // from the friend make 90.
  award = TotemItemsFunc::GetTotemAwardData("totem_police");
  EXPECT_EQ(award.experience, 90);
  EXPECT_TRUE(award.given_items.empty());
}

struct NothingCase {
  const char* name;
  // Goes into award_type, which also selects the section an item is drawn from when the entry
  // names no id.
  const char* type;
  // Nil means the entry gets no id key at all, which is a different case from an id that holds an
  // empty list.
  Value id;
};
void PrintTo(const NothingCase& c, std::ostream* os) {
  *os << c.name;
}

// Derives from TotemItemsTest to reuse its AwardIs, Award and DrawnIds helpers.
class TotemNothingToDrawTest : public TotemItemsTest,
                               public ::testing::WithParamInterface<NothingCase> {};

// Data that offers nothing to choose from must yield an empty list; an exception out of the draw
// would fail the case too.
TEST_P(TotemNothingToDrawTest, TheDrawEndsWithNoItem) {
  User::SetTotemMasteringLevel("totem_junkyard", 1);
  TableRef entry = Table::Map({{"quantity", 1}, {"drop_group", Table::New()}});
  // The key is written only when there is a value, so that the last two rows reach the draw from a
  // section.
  if (!GetParam().id.IsNil()) entry->RawSet(Value("id"), GetParam().id);
  AwardIs("totem_junkyard", 1, Award(GetParam().type, {entry}));
  EXPECT_TRUE(DrawnIds("totem_junkyard").empty());
}

// The rows cover three ways to run dry: a list of ids with no members, a section that exists but
// has nothing suitable, and a type with no section behind it.
INSTANTIATE_TEST_SUITE_P(
    Data, TotemNothingToDrawTest,
    ::testing::Values(NothingCase{"AnEmptyListOfIds", "other", Value(Table::New())},
                      // The amulets section sells no tool and no hint pack.
                      NothingCase{"ASectionWithNothingToTake", "amulets", Value()},
                      NothingCase{"ATypeNamingNoSection", "fireworks", Value()}),
    ByName());

}  // namespace
}  // namespace qm::testing
