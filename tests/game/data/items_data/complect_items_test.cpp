// Packages: the one-line description of their content, the draw of their parts (fixed items,
// random items by kind and rarity group, coins and stamps, placeholders in view mode), the opening
// of every shipped package, and draws on data that holds nothing acceptable.
#include "game/data/items_data/complect_items.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/rules/items_data/complect_item_use.h"
#include "game/ui/shop/complect_item_info_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Entries = std::vector<ComplectItemsFunctions::Entry>;
using Strings = std::vector<std::string>;

// Many tests overwrite this package's content through PaperHolds, so they depend on its id alone
// and not on what the shipped balance puts in it.
constexpr const char* kPaper = "complect_item_paper_package";

// One part as the balance writes it.
struct Part {
  const char* type;
  // Without an id the part is random: the draw picks an item of the given type. With an id the
  // item is fixed.
  const char* id = nullptr;
  double quantity = 1;
  // Nil means that any group will do. The number 0 is a real group number and is passed on as
  // such, which the group zero cases below rely on.
  Value drop_group = {};
};

// An unset id or group is left out of the entry altogether, so the draw sees a missing key as it
// would in the balance. The parts keep their order, because descriptions and draws are compared in
// part order.
TableRef Parts(const std::vector<Part>& parts) {
  TableRef list = Table::New();
  for (const Part& p : parts) {
    TableRef entry = Table::Map({{"type", p.type}, {"quantity", p.quantity}});
    if (p.id) entry->RawSet(Value("id"), Value(p.id));
    if (!p.drop_group.IsNil()) entry->RawSet(Value("drop_group"), p.drop_group);
    list->Append(entry);
  }
  return list;
}

// Quantities are dropped but order and repeats are kept, so an item drawn twice shows up twice.
Strings Ids(const Entries& entries) {
  Strings ids;
  for (const auto& e : entries) ids.push_back(e.id);
  return ids;
}

class ComplectItemsTest : public CatalogueScreenTest {
 protected:
  // The paper package's content becomes these parts.
  static void PaperHolds(const std::vector<Part>& parts) {
    // The whole list is replaced, so nothing of the shipped content is left to add to a draw.
    SetBalance({"complect_items", kPaper}, Parts(parts));
  }
  // The shop section sells only these items.
  static void SectionSells(const char* section, const Strings& items) {
    // The section decides which items a random part can draw, so a short list here makes a draw
    // predictable. Each item's id doubles as the id of its shop record.
    TableRef rows = Table::New();
    for (const std::string& item : items)
      rows->Append(Table::Map({{"id", item}, {"item_id", item}, {"quantity", 1}}));
    SetBalance({"shop_items", section}, rows);
  }
  // What the player holds of every catalogue item.
  static std::map<std::string, double> Holdings() {
    // The catalogue lists and the collections are walked one after the other, as the collection
    // items are read from their own table. The map is keyed by id, so an id met in both walks is
    // still counted once. Coins are compared separately through User::GetMoneyValue.
    std::map<std::string, double> held;
    for (const std::string& kind : CommonItemsData::Kinds())
      for (const auto& record : CommonItemsData::Get(kind)) {
        const std::string id = record.data->RawGet("id").AsString();
        held[id] = User::GetItemQuantity(id);
      }
    for (const Value& collection : CollectionsItemsBase::CollectionsDataBase()->ListPart())
      for (const Value& item : collection.AsTable()->RawGet("items").AsTable()->ListPart()) {
        const std::string id = item.AsTable()->RawGet("id").AsString();
        held[id] = User::GetItemQuantity(id);
      }
    return held;
  }
};

// ---- the description

struct ComplectDescriptionCase {
  const char* name;
  std::vector<Part> parts;
  const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, instead of a dump of the struct's bytes.
void PrintTo(const ComplectDescriptionCase& c, std::ostream* os) {
  *os << c.name;
}

class ComplectDescriptionTest : public ComplectItemsTest,
                                public ::testing::WithParamInterface<ComplectDescriptionCase> {};

// Quantities are summed per kind before the phrase is chosen, and a random part counts like a
// fixed one: 5 matches and 3 random energy items make "8 energy items". Phrases follow the first
// part of each kind, so hints 2, energy 1, hints 1 reads "3 hints and 1 energy item". Three kinds
// give an empty text, and so does an empty package.
TEST_P(ComplectDescriptionTest, OnePhrasePerKindJoinedForOneOrTwoKinds) {
  PaperHolds(GetParam().parts);
  EXPECT_EQ(ComplectItemsFunctions::GetComplectInfoString(kPaper), GetParam().text);
  // The registry must hand on the same text for the package's id. For a package without a
  // description that is an empty string, not a missing value.
  EXPECT_EQ(CommonItems::GetItemDescription(kPaper), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ComplectDescriptionTest,
    ::testing::Values(
        ComplectDescriptionCase{"EnergyPartsAddUp",
                                {{"energy", "energy_item_match", 5}, {"energy", nullptr, 3}},
                                "Contains 8 energy items."},
        ComplectDescriptionCase{"OtherPartsAddUp",
                                {{"other", "tool_item_rope", 5}, {"other", nullptr, 3}},
                                "Contains 8 useful items."},
        ComplectDescriptionCase{"HintPartsAddUp",
                                {{"hints", "hint_item_hint", 2}, {"hints", "hint_item_photo", 4}},
                                "Contains 6 hints."},
        ComplectDescriptionCase{"CoinsAndStampsAreTwoPhrases",
                                {{"money", "coins", 100}, {"money", "stamps", 5}},
                                "Contains 100 coins and 5 stamps."},
        ComplectDescriptionCase{"CoinsOfTwoPartsAddUp",
                                {{"money", "coins", 100}, {"money", "coins", 50}},
                                "Contains 150 coins."},
        ComplectDescriptionCase{"TwoKindsInTheOrderOfTheirFirstPart",
                                {{"hints", "hint_item_hint", 2},
                                 {"energy", nullptr, 1},
                                 {"hints", "hint_item_lamp", 1}},
                                "Contains 3 hints and 1 energy item."},
        ComplectDescriptionCase{"OneOfAKindReadsSingular",
                                {{"hints", "hint_item_hint", 1}, {"money", "coins", 1}},
                                "Contains 1 hint and 1 coin."},
        ComplectDescriptionCase{
            "ThreeKindsHaveNoDescription",
            {{"hints", "hint_item_hint", 2}, {"energy", nullptr, 1}, {"amulets", nullptr, 1}},
            ""},
        ComplectDescriptionCase{"NoPartsNoDescription", {}, ""},
        ComplectDescriptionCase{"AKindWithoutAPhraseIsLeftOut",
                                {{"mystery", nullptr, 1}, {"collections", nullptr, 2}},
                                "Contains 2 collection items."}),
    ByName());

// ---- opening every shipped package

struct PackageCase {
  const char* name;
  const char* id;
  // Chests follow a different path: they are opened without being held, pay nothing out at once
  // and show no dialog of this kind.
  bool chest;
};
void PrintTo(const PackageCase& c, std::ostream* os) {
  *os << c.name;
}

class ShippedPackageTest : public ComplectItemsTest,
                           public ::testing::WithParamInterface<PackageCase> {};

TEST_P(ShippedPackageTest, OpeningCreditsExactlyItsContentOnce) {
  const PackageCase& c = GetParam();
  // Using an ordinary package consumes one from the inventory, so the player needs one first. A
  // chest is opened without that.
  if (!c.chest) Give(c.id, 1);
  // The snapshot is taken after the package was given, so it includes the package itself, which
  // the sum further down has to leave out.
  const std::map<std::string, double> before = Holdings();
  const double coins = User::GetMoneyValue();
  CommonItems::UseItem(c.id);

  if (c.chest) {
    // A chest only keeps its drawn content for the chest-offer dialogs.
    EXPECT_EQ(Holdings(), before);
    EXPECT_EQ(User::GetMoneyValue(), coins);
    // Top reads the pending offer without taking it off, and the mode says that it is an award
    // still to be given, not a preview.
    TableRef pending = User::TopUnpackedChestOffer();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->RawGet("complect_id"), Value(c.id));
    EXPECT_EQ(pending->RawGet("mode"), Value(EnumNumber(ChestOfferMode::GIVE_AWARD)));
    EXPECT_FALSE(ComplectItemInfoDialog::IsInstanceOpen(screen_));
    return;
  }
  // The dialog is looked up after the screen has settled, so that its opening has run its course
  // when IsOpened is asked.
  Settle();
  ComplectItemInfoDialog* shown = ComplectItemInfoDialog::GetInstance(screen_);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->IsOpened());
  // The dialog lists one entry per item part, and the player got exactly what the parts give.
  int parts = 0;
  // Money parts are not counted, because coins and stamps are not shown as entries. A part counts
  // as one entry whatever its quantity.
  for (const Balance::Ref& part : Balance::getComplectItemInfo(c.id))
    if (part.Get(Value("type")).String() != "money") ++parts;
  EXPECT_EQ(shown->items_count(), parts);
  const std::map<std::string, double> after = Holdings();
  double gained = 0;
  for (const auto& [item, held] : after) {
    // The package's own count falls from 1 to 0. Leaving it in would make the gain one too small.
    if (item == c.id) continue;
    gained += held - before.at(item);
  }
  // Random parts draw a different item from run to run, but their quantity is fixed. Comparing the
  // sum of what was gained with the sum of the quantities therefore works without knowing which
  // items were drawn.
  double promised = 0;
  for (const Balance::Ref& part : Balance::getComplectItemInfo(c.id))
    if (part.Get(Value("type")).String() != "money")
      promised += part.Get(Value("quantity")).Number().value_or(0);
  EXPECT_EQ(gained, promised);
  // The one package given at the start has been used up.
  EXPECT_EQ(after.at(c.id), 0);

  // The package is gone: a second use opens nothing more.
  CommonItems::UseItem(c.id);
  EXPECT_EQ(Holdings(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedPackageTest,
    ::testing::Values(PackageCase{"Paper", "complect_item_paper_package", false},
                      PackageCase{"Wooden", "complect_item_wooden_package", false},
                      PackageCase{"Bronze", "complect_item_bronze_package", false},
                      PackageCase{"Silver", "complect_item_silver_package", false},
                      PackageCase{"Golden", "complect_item_golden_package", false},
                      PackageCase{"Christmas", "complect_item_christmas_package", false},
                      PackageCase{"Spring", "complect_item_spring_package", false},
                      PackageCase{"Chest1", "complect_item_chest_1_package", true},
                      PackageCase{"Chest2", "complect_item_chest_2_package", true},
                      PackageCase{"Chest3", "complect_item_chest_3_package", true},
                      PackageCase{"Harvest", "complect_item_harvest_package", false},
                      PackageCase{"Halloween", "complect_item_halloween_package", false},
                      PackageCase{"Winter", "complect_item_winter_package", false},
                      PackageCase{"Festival", "complect_item_festival_package", false}),
    ByName());

TEST_F(ComplectItemsTest, TheSameSeedDrawsTheSameContent) {
  // All three parts are random: energy of group 1, an amulet of any group and any collection item.
  // A package of fixed items would give equal results whatever the seed.
  PaperHolds({{"energy", nullptr, 1, 1}, {"amulets", nullptr, 1, Value()}, {"collections"}});
  Random::Seed(7);
  const Strings first = Ids(ComplectItemsFunctions::GenerateComplectContent(kPaper).found_items);
  // The seed is set again because the first draw has moved the generator on.
  Random::Seed(7);
  EXPECT_EQ(Ids(ComplectItemsFunctions::GenerateComplectContent(kPaper).found_items), first);
  // Two empty draws would be equal too, so the size makes sure that each part really produced an
  // item.
  EXPECT_EQ(first.size(), 3u);
}

TEST_F(ComplectItemsTest, CoinsAndStampsArePaidAndBookedAsPurchasedOnce) {
  PaperHolds({{"money", "coins", 100}, {"money", "stamps", 5}, {"hints", "hint_item_hint", 2}});
  Give(kPaper, 1);
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  const double hints = Held("hint_item_hint");
  // A player who has not yet received purchased coins may have no entry, which counts as 0. The
  // figure is read before and after, and the difference is what this opening booked.
  auto booked_coins = [] {
    return User::GetReceivedCoinsTable()->Get("purchased").Number().value_or(0);
  };
  const double booked = booked_coins();
  CommonItems::UseItem(kPaper);
  // Had the second use paid as well, the coins would be up by 200 and the hints by 4.
  CommonItems::UseItem(kPaper);  // none left
  EXPECT_EQ(User::GetMoneyValue(), coins + 100);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 5);
  EXPECT_EQ(Held("hint_item_hint"), hints + 2);
  // The coins are booked under "purchased" with the same 100 that was paid out, so the statistics
  // agree with the balance.
  EXPECT_EQ(booked_coins(), booked + 100);
  // The dialog lists the items alone: the coins and stamps travel outside the list.
  Settle();
  ComplectItemInfoDialog* shown = ComplectItemInfoDialog::GetInstance(screen_);
  ASSERT_NE(shown, nullptr);
  // Three parts went in and one entry is listed, the hints.
  EXPECT_EQ(shown->items_count(), 1);
}

TEST_F(ComplectItemsTest, APackageThePlayerDoesNotHoldOpensNothing) {
  PaperHolds({{"money", "coins", 100}, {"hints", "hint_item_hint", 2}});
  const std::map<std::string, double> before = Holdings();
  const double coins = User::GetMoneyValue();
  // The package was not given to the player, so the call has nothing to consume and must neither
  // pay the coins nor add the hints.
  CommonItems::UseItem(kPaper);
  EXPECT_EQ(Holdings(), before);
  EXPECT_EQ(User::GetMoneyValue(), coins);
  EXPECT_EQ(ComplectItemInfoDialog::GetInstance(screen_), nullptr);
}

// ---- draws on data that cannot satisfy them

struct DrawCase {
  const char* name;
  std::vector<Part> parts;
  // When set, these ids replace the whole energy section of the shop, which limits the candidates
  // of a random energy part.
  Strings energy_section;  // empty: the shipped section
  Strings drawn;           // the ids drawn, in part order
};
void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class ComplectDrawTest : public ComplectItemsTest,
                         public ::testing::WithParamInterface<DrawCase> {};

// A part that cannot be satisfied is skipped, so the result is shorter than the part list. The
// draw must neither throw nor keep searching. With one lighter for sale, two random parts give a
// single lighter. A fixed lighter does not use up that candidate, so a fixed and a random part
// give it twice.
TEST_P(ComplectDrawTest, EndsWithWhatCanBeDrawn) {
  const DrawCase& c = GetParam();
  // The section is changed first, so the draw below already works with the reduced list.
  if (!c.energy_section.empty()) SectionSells("energy", c.energy_section);
  PaperHolds(c.parts);
  EXPECT_EQ(Ids(ComplectItemsFunctions::GenerateComplectContent(kPaper).found_items), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ComplectDrawTest,
    ::testing::Values(
        // A shop section of hint packs sells nothing a random part may give.
        DrawCase{"RandomHints", {{"hints"}}, {}, {}},
        DrawCase{"AGroupNoEnergyItemIsIn", {{"energy", nullptr, 1, 9}}, {}, {}},
        // Every shipped energy item and amulet belongs to a group of drop_value.
        DrawCase{"GroupZeroOfEnergy", {{"energy", nullptr, 1, 0}}, {}, {}},
        DrawCase{"GroupZeroOfAmulets", {{"amulets", nullptr, 1, 0}}, {}, {}},
        DrawCase{"ASectionTheShopDoesNotHave", {{"keys"}}, {}, {}},
        DrawCase{"ACollectionGroupNoItemIsIn", {{"collections", nullptr, 1, 7}}, {}, {}},
        DrawCase{"TheSecondRandomPartHasNoCandidateLeft",
                 {{"energy"}, {"energy"}},
                 {"energy_item_lighter"},
                 {"energy_item_lighter"}},
        DrawCase{"AFixedItemDoesNotBlockARandomOne",
                 {{"energy", "energy_item_lighter", 2}, {"energy"}},
                 {"energy_item_lighter"},
                 {"energy_item_lighter", "energy_item_lighter"}}),
    ByName());

TEST_F(ComplectItemsTest, TwoRandomPartsOfOnePackageNeverDrawTheSameItem) {
  // Two candidates for two parts: each draw has to take both, in either order.
  SectionSells("energy", {"energy_item_lighter", "energy_item_torch"});
  PaperHolds({{"energy"}, {"energy"}});
  // A single seed could avoid a repeat by luck, so twenty are tried.
  for (int seed = 1; seed <= 20; ++seed) {
    Random::Seed(seed);
    const Strings drawn = Ids(ComplectItemsFunctions::GenerateComplectContent(kPaper).found_items);
    // The set ignores the order of the draw. If one item had been drawn twice, the set would hold
    // one id and the comparison would fail.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()),
              (std::set<std::string>{"energy_item_lighter", "energy_item_torch"}));
  }
}

TEST_F(ComplectItemsTest, ARandomPartOfAGroupDrawsOnlyItemsOfThatGroup) {
  // Both parts name a group, energy 1 and amulets 5, and each draw may give just the items listed
  // for that group below.
  PaperHolds({{"energy", nullptr, 1, 1}, {"amulets", nullptr, 1, 5}});
  for (int seed = 1; seed <= 20; ++seed) {
    Random::Seed(seed);
    const Strings drawn = Ids(ComplectItemsFunctions::GenerateComplectContent(kPaper).found_items);
    // This has to be an ASSERT, because the next lines read the first two elements and would run
    // past the end of a shorter list.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[0] == "energy_item_match" || drawn[0] == "energy_item_box_of_matches")
        << drawn[0];
    EXPECT_TRUE(drawn[1] == "amulet_item_cornucopia_big" || drawn[1] == "amulet_item_horseshoe_big")
        << drawn[1];
  }
}

// ---- view mode and chests

TEST_F(ComplectItemsTest, ViewModeShowsPlaceholdersInPartOrderAndDrawsNoNumber) {
  // Random parts stand next to fixed ones and coins, so the result shows which are replaced by
  // placeholders and that their places are kept.
  PaperHolds({{"collections"},
              {"money", "coins", 200},
              {"energy", "energy_item_match", 2},
              {"hints"},
              {"amulets"}});
  Random::Seed(99);
  // The second argument turns on view mode, in which random parts are not resolved to real items.
  const ComplectItemsFunctions::Content view =
      ComplectItemsFunctions::GenerateComplectContent(kPaper, true);
  // The number is taken right after the preview. If the preview had used the generator, the first
  // number after setting the same seed again would in all likelihood be a different one.
  const int64_t next = Random::NextInt(0, 1000000);
  Random::Seed(99);
  EXPECT_EQ(Random::NextInt(0, 1000000), next);  // nothing was drawn
  // Coins appear in the list as a placeholder whose quantity is the amount, 200, unlike in an
  // opened package, where they stay out of the list. The fixed match keeps its own id and
  // quantity, and each random part shows the placeholder of its kind.
  EXPECT_EQ(view.found_items, (Entries{{"special_item_chest_offer_collections", 1},
                                       {"special_item_chest_offer_coins", 200},
                                       {"energy_item_match", 2},
                                       {"special_item_chest_offer_hints", 1},
                                       {"special_item_chest_offer_amulets", 1}}));
  // The amount is kept in the separate field as well, so a caller must not add the list entry and
  // this field together.
  EXPECT_EQ(view.coins, 200);
}

TEST_F(ComplectItemsTest, AChestKeepsItsContentAndItsPreviewDrawsNothing) {
  const std::string chest = "complect_item_chest_1_package";
  // One stamps part and one fixed item make the stored record and the preview differ in length: 1
  // entry against 2.
  SetBalance({"complect_items", chest},
             Parts({{"money", "stamps", 7}, {"energy", "energy_item_torch", 1}}));
  const double stamps = User::GetPremiumValue();
  ComplectItemsFunctions::UseChestOfferComplect(chest);
  // Pop takes the record off, so the queue is empty again and the last check of this test can tell
  // whether the preview added one.
  TableRef record = User::PopUnpackedChestOffer();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->RawGet("stamps"), Value(7));
  // The coins are written as 0 although the chest holds none, so a reader of an award record finds
  // a number for both currencies.
  EXPECT_EQ(record->RawGet("coins"), Value(0));
  // The stamps are kept in their own field, which leaves the torch as the single entry.
  EXPECT_EQ(record->RawGet("found_items").AsTable()->Length(), 1u);
  // The 7 stamps are recorded but not yet paid, as the chest's award is given later.
  EXPECT_EQ(User::GetPremiumValue(), stamps);

  TableRef preview = ComplectItemsFunctions::GetChestOfferViewContent(chest);
  EXPECT_EQ(preview->RawGet("mode"), Value(EnumNumber(ChestOfferMode::VIEW_ONLY)));
  // A preview carries no stamps field, so there is nothing in it that could be paid out as an
  // award.
  EXPECT_TRUE(preview->RawGet("stamps").IsNil());
  // The torch and, since this is view mode, a placeholder for the stamps.
  EXPECT_EQ(preview->RawGet("found_items").AsTable()->Length(), 2u);
  // Making the preview left no offer behind that the player could collect.
  EXPECT_EQ(User::PopUnpackedChestOffer(), nullptr);
}

// All three ways into a package's content refuse an empty id with the assertion, before anything
// is drawn or stored.
TEST_F(ComplectItemsTest, AnEmptyPackageIdIsTheNilValueAssertion) {
  EXPECT_THROW(ComplectItemsFunctions::GenerateComplectContent(""), GameAssertion);
  EXPECT_THROW(ComplectItemsFunctions::UseChestOfferComplect(""), GameAssertion);
  EXPECT_THROW(ComplectItemsFunctions::GetChestOfferViewContent(""), GameAssertion);
}

// ---- the rarity group test

struct GroupCase {
  const char* name;
  const char* item;
  // No value means that no group is asked for, and any item passes. That differs from 0, which is
  // compared like any other group number.
  std::optional<double> group;
  bool passes;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}

class DropGroupTest : public ComplectItemsTest, public ::testing::WithParamInterface<GroupCase> {};

// A match has drop value 1, so it passes for group 1 and fails for 2. Other kinds are looked up in
// the rarity lists, and an item found in none of them counts as rarity 1: hint_item_photo_5 passes
// for 1 and fails for 3.
TEST_P(DropGroupTest, EnergyAndAmuletsByDropValueTheRestByRarity) {
  const GroupCase& c = GetParam();
  EXPECT_EQ(ComplectItemsFunctions::IsItemInProperDropGroup(c.item, c.group), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Items, DropGroupTest,
    ::testing::Values(GroupCase{"NoGroupPassesEverything", "energy_item_gas_torch", {}, true},
                      GroupCase{"EnergyOfItsGroup", "energy_item_match", 1, true},
                      GroupCase{"EnergyOfAnotherGroup", "energy_item_match", 2, false},
                      GroupCase{"EnergyNeverInGroupZero", "energy_item_torch", 0, false},
                      GroupCase{"AmuletOfItsGroup", "amulet_item_combo_small", 2, true},
                      GroupCase{"HintOfItsRarity", "hint_item_sun", 5, true},
                      GroupCase{"ToolOfItsRarity", "tool_item_gear", 4, true},
                      GroupCase{"AnItemNoRarityListsIsCommon", "hint_item_photo_5", 1, true},
                      GroupCase{"ACommonItemIsNotRare", "hint_item_photo_5", 3, false}),
    ByName());

}  // namespace
}  // namespace qm::testing
