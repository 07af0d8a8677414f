// What the simple kinds do: energy and strength items refill by their balance amount and report
// it, hint items describe their bonus with the balance's current values, and the special items'
// totems and friend avatar describe themselves when asked; start-up gives each kind its use.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/items_data/energy_items.h"
#include "game/data/items_data/special_items.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "game/rules/items_data/special_item_friend.h"
#include "game/top/main/seams.h"
#include "services/local_friends.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// Runs items of the shipped catalogue through CommonItems and checks the user's resources, the
// reported events and the description texts. The fixture loads the catalogue and then connects the
// seams, through which the kinds get their use operations. The use tests follow one path: give an
// item, note the starting values, use it, then compare the resources, the quantity held and, where
// it matters, the event log. The description tests edit the published balance in place and ask
// again, since the texts must follow it.
class ItemKindsTest : public ShippedCatalogueTest {
 protected:
  void SetUp() override {
    ShippedCatalogueTest::SetUp();
    Seams::ConnectAll();
  }
  // Reads the recorder that analytics_ points to now, so a test that swaps the recorder starts
  // with an empty log.
  Strings Events() const { return analytics_->EventTexts(); }
  // Replaces one value of the published balance.
  static void SetBalance(std::initializer_list<Value> path, Value value) {
    // This is the published table itself, not a copy, so the write at the end is seen by the next
    // reader of the balance.
    TableRef table = Balance::Data().PlainTable();
    auto it = path.begin();
    // Stops one key short of the end: for energy_items, energy_item_match, energy it steps through
    // two tables and leaves the last key for the write. Each table on the way must exist.
    for (std::size_t i = 0; i + 1 < path.size(); ++i, ++it) table = table->RawGet(*it).AsTable();
    table->RawSet(*it, std::move(value));
  }
};

TEST_F(ItemKindsTest, AnEnergyItemAddsItsWholeAmountOnceAndIsTaken) {
  User::AddItem("energy_item_torch", 1, std::string("support"));
  const double start = User::GetValueEnergy();
  // A fresh recorder after the item is given keeps the giving out of the log, so the whole list of
  // events can be compared below. It must also be installed, or the events would still go to the
  // old one.
  analytics_ = std::make_shared<services::LocalAnalytics>("");
  services::Install(analytics_);
  CommonItems::UseItem("energy_item_torch");
  EXPECT_EQ(User::GetValueEnergy(), start + 60);
  EXPECT_EQ(User::GetItemQuantity("energy_item_torch"), 0);
  EXPECT_EQ(Events(), (Strings{"ce_use_energy('energy_item_torch')",
                               "ce_remove_item('energy_item_torch', 1, 'convertion')"}));
  CommonItems::UseItem("energy_item_torch");  // none held: nothing happens
  EXPECT_EQ(User::GetValueEnergy(), start + 60);
}

TEST_F(ItemKindsTest, AFullBarStillTakesTheWholeAmount) {
  const double max = UserSaves::Data()->Get("energy").TablePtr()->Get("max_value").AsNumber();
  // Fills the bar exactly to its maximum, so all of the lighter's 25 lands above it and a clamp at
  // max_value would show.
  User::addEnergy(max - User::GetValueEnergy());
  User::AddItem("energy_item_lighter", 1, std::string("support"));
  CommonItems::UseItem("energy_item_lighter");
  EXPECT_EQ(User::GetValueEnergy(), max + 25);
}

TEST_F(ItemKindsTest, AStrengthItemBooksThePurchasedStrengthAndReportsTheChangeFirst) {
  User::AddItem("strength_item_weight", 2, std::string("support"));
  const double start = User::GetStrengthValue();
  // The purchased field may be absent before the first booking and then counts as zero.
  const double purchased =
      User::GetCommonResourceInfo("strength")->Get("purchased").Number().value_or(0);
  analytics_ = std::make_shared<services::LocalAnalytics>("");
  services::Install(analytics_);
  CommonItems::UseItem("strength_item_weight");
  EXPECT_EQ(User::GetStrengthValue(), start + 25);
  EXPECT_EQ(User::GetCommonResourceInfo("strength")->Get("purchased").Number(), purchased + 25);
  const Strings events = Events();
  // Stops the test if fewer than two events came, since the lines below index them. Later events
  // are left open; only the order of these two is fixed.
  ASSERT_GE(events.size(), 2u);
  // The event carries both the change and the new total, so the total is formatted from the value
  // read before the use.
  EXPECT_EQ(events[0],
            "ce_resource_change('strength', 25, " + FormatNumber14(start + 25) + ", 'food_used')");
  EXPECT_EQ(events[1], "ce_use_energy('strength_item_weight')");
  EXPECT_EQ(User::GetItemQuantity("strength_item_weight"), 1);
}

TEST_F(ItemKindsTest, AnItemWithoutABalanceAmountStopsAtTheBalance) {
  TableRef energy_items = Balance::Data().Get(Value("energy_items")).PlainTable();
  // Writing nil takes the item's entry out of the balance.
  energy_items->RawSet(Value("energy_item_match"), Value());
  User::AddItem("energy_item_match", 1, std::string("support"));
  EXPECT_THROW(CommonItems::UseItem("energy_item_match"), GameAssertion);
  // The use fails before the item is taken, so the player still holds it.
  EXPECT_EQ(User::GetItemQuantity("energy_item_match"), 1);
}

TEST_F(ItemKindsTest, DescriptionsAreMadeWithTheBalanceOfTheMomentTheyAreAskedFor) {
  const struct {
    const char* id;
    const char* text;
  } cases[] = {
      {"energy_item_match", "Restores 5 energy."},
      {"strength_item_anvil", "Restores 100 strength."},
      {"hint_item_hint", "A hint points at one of the items you are looking for."},
      {"hint_item_photo", "The photo shows 3 of the items to find."},
      {"hint_item_palette",
       "The palette colours the items to find for 20 seconds and slows the combo timer by 50%."},
      {"hint_item_pawn", "The pawn adds 5 moves to a mini-game."},
      {"hint_item_photo_5", "Five photos at a better price."},
      {"hint_item_sun_10", "Ten suns at the best price."},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonItems::GetItemDescription(c.id), c.text) << c.id;

  // The same items were described just above, so a text kept from that first call would fail here.
  SetBalance({"energy_items", "energy_item_match", "energy"}, 7);
  SetBalance({"bonuses", "hint_item_photo", "photos"}, 4);
  EXPECT_EQ(CommonItems::GetItemDescription("energy_item_match"), "Restores 7 energy.");
  EXPECT_EQ(CommonItems::GetItemDescription("hint_item_photo"),
            "The photo shows 4 of the items to find.");
  // The pack's text does not draw on the photos value, so it stays the same after the change to 4.
  EXPECT_EQ(CommonItems::GetItemDescription("hint_item_photo_10"), "Ten photos at the best price.");
}

// ---- special items

struct TotemCase {
  const char* name;
  const char* award_type;
  // Picks the wording for hints: 1 gives "a hint", 2 gives "hints".
  double quantity;
  Value charge_time;  // nil: the balance has none for the gold grade
  const char* award_text;
  // Whole hours, rounded down from seconds: 5400 / 3600 is 1.5 and gives 1, 3599 gives 0, and a
  // missing charge time also gives 0.
  int hours;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// TotemCase.
void PrintTo(const TotemCase& c, std::ostream* os) {
  *os << c.name;
}

class TotemDescriptionTest : public ShippedCatalogueTest,
                             public ::testing::WithParamInterface<TotemCase> {};

TEST_P(TotemDescriptionTest, TheGoldGradesAwardAndChargeTimeInWholeHours) {
  const TotemCase& c = GetParam();
  auto award = [&c] {
    return Table::Map({{"award_type", c.award_type}, {1, Table::Map({{"quantity", c.quantity}})}});
  };
  // The three grades carry equal awards, so the charge time alone shows which grade was read:
  // taking 1 or 2 seconds from a lower grade would print 0 hours where OneHint expects 2.
  TableRef totem = Table::Map({{"awards", Table::List({award(), award(), award()})}});
  // With a nil charge time the list ends after two entries, so the lookup for the third grade
  // finds nothing.
  totem->RawSet(
      Value("charge_time"),
      Value(c.charge_time.IsNil() ? Table::List({1, 2}) : Table::List({1, 2, c.charge_time})));
  // Only the 2014 key is written; the second expectation holds because the 2015 item reads this
  // same entry.
  Balance::Data().Get(Value("totems")).PlainTable()->RawSet(Value("totem_winter_2014"), totem);
  const std::string expected = "At its best the totem gives " + std::string(c.award_text) +
                               " every " + std::to_string(c.hours) + " hours.";
  EXPECT_EQ(CommonItems::GetItemDescription("special_item_totem_winter_2014"), expected);
  // The 2015 winter record describes the 2014 winter totem.
  EXPECT_EQ(CommonItems::GetItemDescription("special_item_totem_winter_2015"), expected);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Awards, TotemDescriptionTest,
    ::testing::Values(TotemCase{"OneHint", "hints", 1, Value(7200), "a hint", 2},
                      TotemCase{"TwoHints", "hints", 2, Value(7200), "hints", 2},
                      TotemCase{"OneCoinAward", "money", 1, Value(5400), "coins", 1},
                      TotemCase{"JustUnderAnHour", "exp", 40, Value(3599), "experience", 0},
                      TotemCase{"NoChargeTime", "premium", 3, Value(), "stamps", 0}),
    [](const ::testing::TestParamInfo<TotemCase>& info) { return std::string(info.param.name); });

TEST_F(ItemKindsTest, ATotemWhoseAwardHasNoTextHasNoDescription) {
  // An unknown award type gives no value rather than an empty text.
  EXPECT_EQ(SpecialItems::AwardText("fireworks", 1), std::nullopt);
  EXPECT_EQ(SpecialItems::AwardText("collections", 3), "collection items");
  // Unlike hints, tools keep the plural even for a quantity of one.
  EXPECT_EQ(SpecialItems::AwardText("other", 1), "tools");
}

// A friends service that holds a friend of every id but "stranger".
class NamedFriends : public services::LocalFriends {
 public:
  // The base starts with no friends; the answers come from the override below.
  NamedFriends() : LocalFriends({}) {}
  services::FriendData GetFriendData(const std::string& id) const override {
    services::FriendData data;
    if (id != "stranger") data.name = "Friend " + id;
    return data;
  }
};

TEST_F(ItemKindsTest, TheFriendAvatarNamesTheFriendItIsGiven) {
  services::Install(std::make_shared<NamedFriends>());
  EXPECT_EQ(SpecialItems::FriendName("p42"), "Friend p42");
  EXPECT_EQ(SpecialItems::FriendName("stranger"), "");
  // The description passes the record's own item id as the friend id, which is why that id appears
  // in the name.
  EXPECT_EQ(CommonItems::GetItemDescription("special_item_avatar_template"),
            "Friend special_item_avatar_template");
  // An empty id is an assertion, while an unknown friend simply has an empty name.
  EXPECT_THROW(SpecialItems::FriendName(""), GameAssertion);
}

// The operations a record carries, as letters: u(se), d(escription made when asked), i(nfo
// operation), t(ap), s(tart).
std::string OperationsOf(std::string_view kind, std::string_view id) {
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kind)) {
    if (record.data->RawGet("id") != Value(std::string(id))) continue;
    const CommonItemsData::ItemOperations& ops = record.ops;
    // Letters are added in the fixed order u, d, i, t, s, so expected strings must be spelled in
    // that order.
    std::string letters;
    if (ops.use_item_func) letters += 'u';
    if (ops.getItemInfo) letters += 'd';
    if (ops.item_info) letters += 'i';
    if (ops.custom_func) letters += 't';
    if (ops.on_start) letters += 's';
    return letters;
  }
  ADD_FAILURE() << "no " << kind << " record " << id;
  // No expected value contains this mark, so the caller's comparison fails too and names the id.
  return "?";
}

// Start-up gives each kind's records the rules' operations; a catalogue built without them keeps
// what it makes itself, the descriptions.
TEST_F(ItemKindsTest, StartUpGivesEachKindTheRulesOperations) {
  struct Case {
    const char* kind;
    const char* id;
    const char* connected;
    // What is left without the rules: the torch drops from "ud" to "d", and the avatar template
    // from "i" to nothing, as its info operation comes from the rules.
    const char* catalogue_alone;
  } const cases[] = {
      {"energy", "energy_item_torch", "ud", "d"},
      {"strength", "strength_item_weight", "ud", "d"},
      {"amulets", "amulet_item_dove", "ud", "d"},
      {"amulets", "amulet_chest_offer", "udt", "d"},
      {"amulets", "amulet_bank", "udts", "d"},
      {"complect", "complect_item_paper_package", "ui", "i"},
      {"special", "special_item_avatar_template", "i", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OperationsOf(c.kind, c.id), c.connected) << c.id;
  // The connected kinds must be cleared before Build, which makes the records from whatever is
  // connected at that moment. The check of the connected state therefore has to run first.
  qm::Run().Get<CommonItemsData::KindOperations>().kinds.clear();
  CommonItemsData::Build();
  for (const Case& c : cases) EXPECT_EQ(OperationsOf(c.kind, c.id), c.catalogue_alone) << c.id;
}

}  // namespace
}  // namespace qm::testing
