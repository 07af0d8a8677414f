// The item registry: the id prefix tests, what using an item of each simple kind does, the
// descriptions, the rebuild after a balance change (the shop index built from empty) and the
// refusal of ids that no registry knows.
#include "game/data/items_data/common_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"

namespace qm::testing {
namespace {

// Each prefix must stand at the very start of the id, in lower case and with its closing
// underscore. For IsTool, "toolbox_1" lacks the underscore, "Tool_x" has the wrong case and
// "a_tool_" holds the prefix too late. No catalogue is loaded, so the answers cannot depend on a
// record.
TEST(ItemPrefixes, EachTestAnswersFromTheIdAlone) {
  using Test = bool (*)(std::string_view);
  const struct {
    const char* name;
    Test test;
    const char* yes;
    // The near misses differ in number per test, and each list ends with the empty id, which these
    // tests answer with false instead of an assertion.
    std::vector<const char*> no;
  } cases[] = {
      {"IsTool", CommonItems::IsTool, "tool_item_rope", {"toolbox_1", "Tool_x", "a_tool_", ""}},
      {"IsHint", CommonItems::IsHint, "hint_item_sun_5", {"hints", "HINT_x", ""}},
      {"IsAmulet", CommonItems::IsAmulet, "amulet_bank", {"amulets", ""}},
      {"IsEnergy", CommonItems::IsEnergy, "energy_item_match", {"energy", "xenergy_", ""}},
      {"IsStrength", CommonItems::IsStrength, "strength_item_anvil", {"strenght_item_anvil", ""}},
      {"IsTotem", CommonItems::IsTotem, "totem_police", {"totems", ""}},
      {"IsComplect",
       CommonItems::IsComplect,
       "complect_item_chest_1_package",
       {"complex_item", ""}},
      {"IsSpecial", CommonItems::IsSpecial, "special_items_token", {"specials", ""}},
      {"IsKeyItem", CommonItems::IsKeyItem, "key_item_black_cat", {"key_1", "key_items", ""}},
      {"IsArtifact", CommonItems::IsArtifact, "artifact_07", {"artifacts", "collection_x", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.test(c.yes)) << c.name << " " << c.yes;
    for (const char* id : c.no) EXPECT_FALSE(c.test(id)) << c.name << " '" << id << "'";
  }
}

// ---- the shipped records of each simple kind, used by a new player

TEST_F(ShippedCatalogueTest, UseAndUsabilityOfEachSimpleKind) {
  // An item that is not usable has to stay in the inventory with both values unchanged, while a
  // usable one is consumed and raises exactly one of the two.
  const struct {
    const char* id;
    bool usable;
    double energy_added;
    double strength_added;
  } cases[] = {
      {"energy_item_match", true, 5, 0},       {"energy_item_gas_torch", true, 100, 0},
      {"strength_item_expander", true, 0, 10}, {"strength_item_anvil", true, 0, 100},
      {"hint_item_hint", false, 0, 0},         {"hint_item_photo_10", false, 0, 0},
      {"special_items_token", false, 0, 0},    {"special_item_chest_offer_coins", false, 0, 0},
      {"tool_item_rope", false, 0, 0},         {"key_item_black_cat", false, 0, 0},
      {"complex_item_lab_pass", false, 0, 0},  {"collection_passenger_hat", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CommonItems::IsUsable(c.id), c.usable);
    // One piece is added first so that there is something to consume. The check at the end of the
    // loop also relies on a new player holding none of these items: 0 + 1 - 1 = 0 for a usable
    // one, 1 for the rest.
    User::AddItem(c.id, 1, std::string("support"));
    // The gains are measured as differences, so the player's starting values do not matter. A
    // limit that cut the 100 of the gas torch or the anvil short would show up as a smaller
    // difference.
    const double energy = User::GetValueEnergy(), strength = User::GetStrengthValue();
    CommonItems::UseItem(c.id);
    EXPECT_EQ(User::GetValueEnergy() - energy, c.energy_added);
    EXPECT_EQ(User::GetStrengthValue() - strength, c.strength_added);
    EXPECT_EQ(User::GetItemQuantity(c.id), c.usable ? 0 : 1);
  }
}

TEST_F(ShippedCatalogueTest, AnUnknownIdIsRefusedWithALogLineAndChangesNothing) {
  // The id carries the prefix of an energy item on purpose: the prefix alone must not make it
  // usable, a record is needed.
  const std::string id = "energy_item_from_a_newer_build";
  const double energy = User::GetValueEnergy();
  EXPECT_FALSE(CommonItems::IsUsable(id));
  // Using an unknown id returns quietly, so a saved item from another build does not stop the
  // game. The log line checked below is the trace it leaves.
  CommonItems::UseItem(id);
  EXPECT_EQ(User::GetValueEnergy(), energy);
  // Each getter has its own neutral answer: no value for texts, a null record, false for the
  // actions and a zero offset.
  EXPECT_EQ(CommonItems::GetItemName(id), std::nullopt);
  EXPECT_EQ(CommonItems::GetItemDescription(id), std::nullopt);
  EXPECT_EQ(CommonItems::GetItemData(id), nullptr);
  EXPECT_FALSE(CommonItems::ShowInfo(id));
  EXPECT_FALSE(CommonItems::StartAmuletCustomFunction(id));
  EXPECT_EQ(CommonItems::GetItemSpriteOffset(id), (CommonItems::SpriteOffset{0, 0}));
  EXPECT_TRUE(engine::LogContains("unknown item '" + id + "'"));
  // The inventory refuses the id as well, so the player cannot come to hold an item without a
  // record by this call.
  EXPECT_FALSE(User::AddItem(id, 1, std::string("gifted")));
  // An empty id is a programming error.
  EXPECT_THROW(CommonItems::UseItem(""), GameAssertion);
  // Unlike an unknown id, an empty one throws, since no data can hold it and the caller must have
  // lost the id.
  EXPECT_THROW(CommonItems::GetItemType(""), GameAssertion);
}

TEST_F(ShippedCatalogueTest, TextsOfTheRecordsComeFromTheStringTable) {
  EXPECT_EQ(CommonItems::GetItemName("energy_item_match"), "Match");
  // The number in the text matches the 5 energy that using a match adds in the test above.
  EXPECT_EQ(CommonItems::GetItemDescription("energy_item_match"), "Restores 5 energy.");
  EXPECT_EQ(CommonItems::GetItemName("special_item_default"), "Default Item");
  EXPECT_EQ(CommonItems::GetItemName("collection_passenger_hat"), "Bowler Hat");
  // The items of a collection share one sentence built around the collection's title. The item for
  // completing it has a different sentence, and an artifact replaces the word "collection" with
  // its own.
  EXPECT_EQ(CommonItems::GetItemDescription("collection_passenger_hat"),
            "An item of the collection \"Passenger\".");
  EXPECT_EQ(CommonItems::GetItemDescription("collection_passenger_final"),
            "Compiled from the collection \"Passenger\".");
  EXPECT_EQ(CommonItems::GetItemDescription("artifact_07_final"),
            "Compiled from the artifact \"The Traveller's Chest\".");
  // Two ids with the same beginning answer differently, so the info window depends on the item and
  // not on its prefix.
  EXPECT_FALSE(CommonItems::ShowInfo("special_item_chest_offer_stamps"));
  EXPECT_TRUE(CommonItems::ShowInfo("special_item_chest_offer_hints"));
}

// ---- small catalogues

class RegistryTest : public RunTest {
 protected:
  // Only the constants are loaded, so each test adds the few records it needs and does not depend
  // on the shipped catalogue.
  void SetUp() override { Constants::Initialize(); }
};

// An item can bring its text in two ways. getItemInfo may decline by returning no value, and the
// record's item_info field is then used, while the item_info operation returns a plain string and
// cannot decline.
TEST_F(RegistryTest, TheDescriptionIsTheOperationsTextElseTheRecordsText) {
  CommonItemsData::ItemOperations made;
  made.getItemInfo = [](const std::string& id) -> std::optional<std::string> {
    return "made for " + id;
  };
  CommonItemsData::ItemOperations silent;
  silent.getItemInfo = [](const std::string&) -> std::optional<std::string> { return {}; };
  CommonItemsData::ItemOperations asked;
  asked.item_info = [](const std::string& id) { return "asked by " + id; };
  // This record has both sources, and the operation's text wins over "fixed".
  AddCatalogueItem("energy", "energy_made", Table::Map({{"item_info", "fixed"}}), made);
  // The same fixed text is given here, but the operation returns nothing, so the description falls
  // back to "fixed".
  AddCatalogueItem("energy", "energy_silent", Table::Map({{"item_info", "fixed"}}), silent);
  AddCatalogueItem("hints", "hint_asked", nullptr, asked);
  AddCatalogueItem("other", "tool_plain", Table::Map({{"item_info", "plain"}}));
  AddCatalogueItem("other", "tool_bare");
  EXPECT_EQ(CommonItems::GetItemDescription("energy_made"), "made for energy_made");
  EXPECT_EQ(CommonItems::GetItemDescription("energy_silent"), "fixed");
  EXPECT_EQ(CommonItems::GetItemDescription("hint_asked"), "asked by hint_asked");
  EXPECT_EQ(CommonItems::GetItemDescription("tool_plain"), "plain");
  // With neither an operation nor a field there is no value, which callers can tell apart from an
  // empty text.
  EXPECT_EQ(CommonItems::GetItemDescription("tool_bare"), std::nullopt);
}

TEST_F(RegistryTest, CommonFieldsAndTheirDefaults) {
  // One record sets each optional field and the bare one sets none, so the pair shows every
  // getter's reading next to its default.
  AddCatalogueItem("amulets", "amulet_full",
                   {{"offset_in_collection", Table::List({3, -2})},
                    {"show_overlay", true},
                    {"enable_real_timer", true},
                    {"no_info", true},
                    {"amulet_id", "amulet_other"},
                    {"type", Table::List({"amulet_money_award", "marketing"})},
                    {"download_pack_id", "SomePack"},
                    {"update_ver", "1.4"}});
  AddCatalogueItem("amulets", "amulet_bare");
  EXPECT_EQ(CommonItems::GetItemSpriteOffset("amulet_full"), (CommonItems::SpriteOffset{3, -2}));
  EXPECT_EQ(CommonItems::GetItemSpriteOffset("amulet_bare"), (CommonItems::SpriteOffset{0, 0}));
  EXPECT_TRUE(CommonItems::ShouldShowOverlay("amulet_full"));
  EXPECT_FALSE(CommonItems::ShouldShowOverlay("amulet_bare"));
  EXPECT_TRUE(CommonItems::ShouldAmuletUseRealTimer("amulet_full"));
  // The no_info field is a negative: setting it to true makes ShowInfo answer false, and a record
  // without it shows its info.
  EXPECT_FALSE(CommonItems::ShowInfo("amulet_full"));
  EXPECT_TRUE(CommonItems::ShowInfo("amulet_bare"));
  EXPECT_EQ(CommonItems::GetItemExchangeAmuletId("amulet_full"), "amulet_other");
  EXPECT_EQ(CommonItems::GetAmuletTypeTable("amulet_full"),
            (std::vector<std::string>{"amulet_money_award", "marketing"}));
  // A missing type list reads as an empty vector, so callers can loop over it without a check. A
  // missing version, by contrast, is an empty optional.
  EXPECT_TRUE(CommonItems::GetAmuletTypeTable("amulet_bare").empty());
  EXPECT_EQ(CommonItems::GetDownloadPackId("amulet_full"), "SomePack");
  EXPECT_EQ(CommonItems::GetItemUpdateVersion("amulet_full"), "1.4");
  EXPECT_EQ(CommonItems::GetItemUpdateVersion("amulet_bare"), std::nullopt);
  // The result tells whether the item has a function of its own. The bare amulet has none, so
  // nothing runs.
  EXPECT_FALSE(CommonItems::StartAmuletCustomFunction("amulet_bare"));
  int taps = 0;
  CommonItemsData::ItemOperations tap;
  // The counter is captured by reference and lives in this test body, so the operation must not be
  // called after the test has ended.
  tap.custom_func = [&taps](const std::string&) { ++taps; };
  AddCatalogueItem("amulets", "amulet_tap", nullptr, tap);
  EXPECT_TRUE(CommonItems::StartAmuletCustomFunction("amulet_tap"));
  EXPECT_EQ(taps, 1);
}

TEST_F(RegistryTest, ASecondRecordOfAnIdStopsTheBuilding) {
  InstallCollections({{"collection_toys", {"toy_car"}, "toy_box"}});
  // The list is written straight into the state, past the helper the other tests use, so that the
  // clash with the collection's toy_car is first met by Initialize.
  qm::Run().Get<CommonItemsData::State>().lists = {
      {"other", {{Table::Map({{"id", "toy_car"}}), {}}}}};
  try {
    CommonItems::Initialize();
    // Reaching this line means the duplicate was accepted. A try block is used because the
    // message, which must name the repeated id, is compared as well.
    ADD_FAILURE() << "a catalogue record with a collection item's id";
  } catch (const GameAssertion& e) {
    EXPECT_EQ(std::string(e.what()), "\n\nThe item with such id already exists: toy_car");
  }
}

// ---- the rebuild after a balance change

constexpr const char* kShopBalance = R"(balance = {
  revision = 1,
  shop_items = {
    other = {
      { id = "rope_single", item_id = "tool_item_rope", quantity = 1, price = { money = 100 } },
      { id = "rope_pack", item_id = "tool_item_rope", quantity = 5, price = { money = 400 } },
      { id = "lasso", item_id = "tool_item_lasso", quantity = 1, price = { money = 50 } },
    },
  },
})";

class RebuildTest : public ShippedCatalogueTest {
 protected:
  // The text assigns to a variable named balance, which the read options name too. A failed ASSERT
  // leaves this helper but not the test that called it. The callers run the change handler
  // themselves after publishing.
  void PublishShop(const std::string& text) {
    DataReadResult read = ReadDataText(text, "shop.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
  }
};

TEST_F(RebuildTest, AChangeMakesNewRecordsWithTheCollectionItemsBack) {
  // The handle taken here keeps the old record alive across the rebuild, so code that still holds
  // a record does not lose it.
  const TableRef before = CommonItems::GetItemData("energy_item_match");
  const TableRef collection_item = CommonItems::GetItemData("collection_passenger_hat");
  // OnChange returns the handler and the second pair of brackets calls it, so the rebuild has
  // finished before the next line.
  Balance::OnChange()();
  const TableRef after = CommonItems::GetItemData("energy_item_match");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);  // a new record; the one held before keeps its values
  EXPECT_EQ(before->RawGet("item_name"), after->RawGet("item_name"));
  EXPECT_EQ(CommonItems::GetItemType("collection_passenger_hat"), "collections");
  // Catalogue records are made anew, but the collection item is the very same table as before. The
  // rebuild registers it again rather than creating a copy.
  EXPECT_EQ(CommonItems::GetItemData("collection_passenger_hat"), collection_item);
  EXPECT_EQ(CommonItems::GetItemType("artifact_37_final"), "artifact_item");
  EXPECT_EQ(CommonItems::GetItemDescription("collection_passenger_hat"),
            "An item of the collection \"Passenger\".");
}

TEST_F(RebuildTest, TheShopIndexIsBuiltFromEmptySoAWithdrawnRecordIsNoLongerForSale) {
  PublishShop(kShopBalance);
  Balance::OnChange()();
  ASSERT_NE(CommonShopData::Find("rope_pack"), nullptr);
  // The index is the record's place in its section, counted from 1: rope_single is 1 and rope_pack
  // is 2.
  EXPECT_EQ(CommonShopData::Find("rope_pack")->index, 2);
  EXPECT_EQ(CommonShopData::Find("rope_pack")->section, "other");
  // A record naming an item this build does not know is not for sale, with a log line.
  EXPECT_EQ(CommonShopData::Find("lasso"), nullptr);
  // The lasso record is dropped alone, and the two rope records of the same section stay for sale.
  EXPECT_TRUE(engine::LogContains("unknown item 'tool_item_lasso'"));

  std::string withdrawn = kShopBalance;
  // This must match the line in kShopBalance character for character, with its indentation and
  // line break. Otherwise find returns npos and erase throws std::out_of_range.
  const std::string pack =
      "      { id = \"rope_pack\", item_id = \"tool_item_rope\", quantity = 5, price = { money = "
      "400 } },\n";
  withdrawn.erase(withdrawn.find(pack), pack.size());
  PublishShop(withdrawn);
  // An index that was merely added to would still hold rope_pack from the first rebuild. Starting
  // from empty is what removes it.
  Balance::OnChange()();
  EXPECT_EQ(CommonShopData::Find("rope_pack"), nullptr);
  // The price lookup gives no amount for the withdrawn record instead of its old 400.
  EXPECT_EQ(Balance::getItemPrice("rope_pack").amount, std::nullopt);
  // The neighbour is still found, so the rebuild removed one record and did not simply lose the
  // section.
  EXPECT_NE(CommonShopData::Find("rope_single"), nullptr);
}

}  // namespace
}  // namespace qm::testing
