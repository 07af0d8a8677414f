// Item records: additions and removals with their side effects in order, shortfalls, unknown
// items from outside, the event item notice, record creation, gifts counted by the friends
// service, compiled-collection dialogs, chests and the delayed rewards of the town map.
#include "game/profile/user/user_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/records_fixture.h"
#include "game/profile/user/user_delegates.h"
#include "game/store/kithaven/friend_saves.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm {
namespace {

// What the friends service was told of the player's counts.
const services::LocalFriends& ServiceFriends() {
  // The cast is to a reference, so a service of another type throws std::bad_cast here and does
  // not give a null to trip over later.
  return dynamic_cast<const services::LocalFriends&>(services::Friends());
}

using testing::records::Journal;
using testing::records::RecordsTest;

class UserItemsTest : public RecordsTest {};

TEST_F(UserItemsTest, AddingACatalogueItemRunsItsSideEffectsInOrder) {
  ShowScreen<testing::records::FriendTownScreen>(&journal);
  ASSERT_TRUE(User::AddItem("key_item_gear", 2, std::string("gifted")));
  EXPECT_EQ(User::GetItemQuantity("key_item_gear"), 2);
  // The journal is compared whole, so an extra call or a changed order fails just as a missing one
  // does. The visit's push comes first and the friends service is told last.
  const Journal expected = {
      "push add_item key_item_gear 2",
      "analytics ce_get_item('key_item_gear', 2, 'gifted')",
      "analytics report",  // the gift report of KalvoLogAddItem
      "service count key_item_gear 2",
  };
  EXPECT_EQ(journal, expected);
  // The friends service's mirrors of the gift and help-request counts.
  EXPECT_EQ(ServiceFriends().GiftCount("key_item_gear"), 2);
  EXPECT_EQ(ServiceFriends().HelpRequestCount("key_item_gear"), 2);
  // In a friend's town the addition is on the visit stack.
  TableRef stack = User::GetVisitFriendEventsStack();
  // An assertion and not an expectation, because the next lines index the first entry.
  ASSERT_EQ(stack->Length(), 1u);
  EXPECT_EQ(GetPath(stack->ListPart()[0], {"id"}), Value("add_item"));
  // The arguments count from 1, with the item id in front, so 2 is the place of the count. The C++
  // list part just before it counts from 0.
  EXPECT_EQ(GetPath(stack->ListPart()[0], {"args", 2}), Value(2));
}

TEST_F(UserItemsTest, WithoutKhvlTellsTheFriendsServiceNothing) {
  // Only the word to the friends service is left out: the item is still added to the save, as the
  // last check shows.
  ASSERT_TRUE(User::AddItemWithoutKHVL("key_item_gear", 1, std::string("khvl_gift")));
  EXPECT_TRUE(Lines("service").empty());
  EXPECT_EQ(ServiceFriends().GiftCount("key_item_gear"), 0);
  EXPECT_EQ(User::GetItemQuantity("key_item_gear"), 1);
}

// Collection and artifact final items are kept under their set.
struct FinalItemCase {
  const char* item;
  // The keys from the save's root down to the item's own table; the test adds the quantity key
  // itself.
  std::vector<Value> record;
};

TEST_F(UserItemsTest, FinalItemsAreKeptUnderTheirSet) {
  const FinalItemCase cases[] = {
      {"toy_box", {"items", "collections", "toys", "toy_box"}},
      {"clock_gold", {"items", "artifacts", "artifact_clocks", "clock_gold"}},
  };
  for (const FinalItemCase& c : cases) {
    journal.clear();
    ASSERT_TRUE(User::AddItem(c.item, 1, std::string("ho_scene")));
    std::vector<Value> path = c.record;
    path.push_back("quantity");
    Value v = Value(Save());
    // GetPath is given its keys in braces, which cannot be built from a vector at run time, so the
    // path is walked one key at a time.
    for (const Value& k : path) v = GetPath(v, {k});
    EXPECT_EQ(v, Value(1)) << c.item;
  }
  // An ordinary piece of the collection lies beside the final item, under the same set.
  User::AddItem("toy_car", 1, std::string("ho_scene"));
  EXPECT_EQ(Path({"items", "collections", "toys", "toy_car", "quantity"}), 1);
}

TEST_F(UserItemsTest, UnknownItemsFromOutsideAreLoggedAndChangeNothing) {
  // Additions in a friend's town go on the visit stack, so showing one here gives the empty stack
  // below its meaning.
  ShowScreen<testing::records::FriendTownScreen>();
  // Cleared so that an earlier line in the log cannot satisfy the check after the refused
  // addition.
  engine::ClearLogRecord();
  EXPECT_FALSE(User::AddItem("no_such_item", 3, std::string("gifted")));
  EXPECT_TRUE(
      engine::LogContains("[user] Can't add item 'no_such_item' cause its type is undefined."));
  // The whole count comes back as the shortfall, since nothing could be taken.
  EXPECT_EQ(User::RemoveItem("no_such_item", 3), 3);
  EXPECT_FALSE(User::SetCollectionItemQuantity("no_such_item", 4, std::string("khvl_gift")));
  // The item is known here and the quantity is what gets refused: NaN must not reach a record.
  EXPECT_FALSE(User::AddItem("hint_item_hint", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
  // A refused call must not leave even an empty record or kind behind.
  EXPECT_TRUE(GetPath(Value(Save()), {"items"}).TablePtr()->Empty());
  EXPECT_EQ(User::GetItemQuantity("no_such_item"), 0);
}

// The amount removed is the smaller of held and asked, and the shortfall is the rest. Holding 3
// and asking for 5 removes 3, returns 2, leaves 0 and counts 3 towards the achievement.
struct RemoveCase {
  double held;
  double asked;
  double shortfall;
  double left;
  double achievement_count;
};

TEST_F(UserItemsTest, RemovingTakesUpToTheHeldQuantity) {
  const RemoveCase cases[] = {
      {3, 5, 2, 0, 3},
      {5, 5, 0, 0, 5},
      {5, 2, 0, 3, 2},
      {0, 1, 1, 0, 0},
  };
  for (const RemoveCase& c : cases) {
    // Replaces the whole kind, so each case starts from its own quantity whatever the last one
    // left.
    Save()->Get("items").TablePtr()->Set(
        "hints", Table::Map({{"hint_item_hint", Table::Map({{"quantity", c.held}})}}));
    journal.clear();
    // The number of hints used runs on through the cases, so each looks at the difference: 3, 5, 2
    // and 0.
    const double used_before = User::GetNumberOfHintsUsed();
    EXPECT_EQ(User::RemoveItem("hint_item_hint", c.asked, std::string("consume")), c.shortfall)
        << c.held << " - " << c.asked;
    EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), c.left);
    // The hint uses count what was really removed.
    EXPECT_EQ(User::GetNumberOfHintsUsed() - used_before, c.achievement_count);
    // The calls are the same in every case, even the one that holds nothing and removes 0.
    // Analytics gets the count asked for, so 5 is reported where only 3 were there.
    const Journal expected = {
        "counter hint_item_hint", "gained hint_item_hint",
        "analytics ce_remove_item('hint_item_hint', " + testing::records::Num(c.asked) +
            ", 'consume')",
        "analytics report",  // the consumption report, with the count asked for
    };
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(UserItemsTest, RemovalInAFriendsTownRecordsTheCountAskedAndTheCountRemoved) {
  Save()->Get("items").TablePtr()->Set(
      "hints", Table::Map({{"hint_item_hint", Table::Map({{"quantity", 3}})}}));
  ShowScreen<testing::records::FriendTownScreen>(&journal);
  // Cleared after the screen is up, so the journal holds the removal's calls alone.
  journal.clear();
  EXPECT_EQ(User::RemoveItem("hint_item_hint", 5, std::string("consume")), 2);
  EXPECT_EQ(User::GetNumberOfHintsUsed(), 3);
  // On a removal the push follows the achievement notices and still precedes analytics. It carries
  // both counts, 5 asked and 3 removed.
  const Journal expected = {
      "counter hint_item_hint",
      "gained hint_item_hint",
      "push remove_item hint_item_hint 5 3",
      "analytics ce_remove_item('hint_item_hint', 5, 'consume')",
      "analytics report",
  };
  EXPECT_EQ(journal, expected);
  Value entry = User::GetVisitFriendEventsStack()->ListPart().at(0);
  EXPECT_EQ(GetPath(entry, {"id"}), Value("remove_item"));
  EXPECT_EQ(GetPath(entry, {"args", 2}), Value(5));
  EXPECT_EQ(GetPath(entry, {"args", 3}), Value(3));
}

// The event item notice: a running event, its drop item and a count other than 0.
struct EventItemCase {
  bool event_running;
  const char* item;
  double count;
  bool fires;
};

TEST_F(UserItemsTest, TheEventItemPanelHearsOfItsDropItemOnly) {
  // Only CIRCUS is given settings, so with AUTUMN as the skin there is no drop item to match.
  Balance::Publish(Balance::Ref(Value(Table::Map(
      {{"event_settings",
        Table::Map(
            {{EnumNumber(SelectorSkins::CIRCUS),
              Table::Map({{"drop_item_id", Table::Map({{"id", "energy_item_drink"}})}})}})}}))));
  // The first case meets all three conditions, and each later one breaks exactly one: the count,
  // the item, then the event.
  const EventItemCase cases[] = {
      {true, "energy_item_drink", 1, true},
      {true, "energy_item_drink", 0, false},
      {true, "hint_item_hint", 1, false},
      {false, "energy_item_drink", 1, false},
  };
  for (const EventItemCase& c : cases) {
    User::SetCurrentSelectorSkin(c.event_running ? SelectorSkins::CIRCUS : SelectorSkins::AUTUMN);
    journal.clear();
    User::AddItem(c.item, c.count, std::string("ho_scene"));
    EXPECT_EQ(Lines("event item").size(), c.fires ? 1u : 0u) << c.item << " " << c.count;
  }
  // The notice comes after the count, before the gain is logged.
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  journal.clear();
  User::AddItem("energy_item_drink", 1, std::string("ho_scene"));
  // Two entries must exist before the next lines read them.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.at(0), "event item");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the line begins with the prefix.
  EXPECT_EQ(journal.at(1).rfind("analytics ", 0), 0u) << journal.at(1);
}

TEST_F(UserItemsTest, ItemInitializeGivesANewRecordItsInitialQuantityOnce) {
  // Only the hint has an initial quantity, so the start-up gives it 2 and the energy drink 0.
  testing::AddShopRecord(Table::Map({{"id", "hint_item_hint"}, {"initial_quantity", 2}}), "hints");

  User::ShopItemsInitialize();
  EXPECT_EQ(Path({"items", "hints", "hint_item_hint", "quantity"}), 2);
  EXPECT_EQ(Path({"items", "energy", "energy_item_drink", "quantity"}), 0);
  // One line in all: the energy drink's record, made at 0, reports no gain.
  EXPECT_EQ(Lines("analytics"),
            std::vector<std::string>{"analytics ce_get_item('hint_item_hint', 2, 'initial')"});

  // An existing record keeps its quantity and reports nothing.
  Save()
      ->Get("items")
      .TablePtr()
      ->Get("hints")
      .TablePtr()
      ->Get("hint_item_hint")
      .TablePtr()
      ->Set("quantity", 7);
  journal.clear();
  User::ItemInitialize("hints", "hint_item_hint");
  EXPECT_EQ(Path({"items", "hints", "hint_item_hint", "quantity"}), 7);
  EXPECT_TRUE(journal.empty());

  // A friend's copy gets the record through the same path, without a report.
  FriendSaves::SetData(Table::New());
  KithavenFriend::ItemInitialize("hints", "hint_item_hint");
  // The friend's save began as an empty table, so the tables above the record had to be made on
  // the way.
  EXPECT_EQ(GetPath(Value(FriendSaves::Data()), {"items", "hints", "hint_item_hint", "quantity"}),
            Value(2));
  EXPECT_TRUE(journal.empty());
  EXPECT_THROW(User::ItemInitialize("hints", "hint_item_hint", "neighbour"), GameAssertion);
}

TEST_F(UserItemsTest, QuantitiesOfRecordsNeverMadeReadAsZero) {
  EXPECT_EQ(User::GetItemQuantity("toy_doll"), 0);
  EXPECT_EQ(User::GetItemQuantity("clock_gold"), 0);
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), 0);
  // Reading must not create records: after three reads the items table is still empty.
  EXPECT_TRUE(GetPath(Value(Save()), {"items"}).TablePtr()->Empty());
  // An empty id raises an assertion, unlike an unknown id, which reads as 0.
  EXPECT_THROW(User::GetItemQuantity(""), GameAssertion);
  EXPECT_THROW(User::AddItem("", 1), GameAssertion);
  User::CollectionItemInitialize("toys", "toy_doll");
  User::ArtifactInitialize("artifact_clocks", "clock_gold");
  EXPECT_EQ(Path({"items", "collections", "toys", "toy_doll", "quantity"}), 0);
  EXPECT_EQ(Path({"items", "artifacts", "artifact_clocks", "clock_gold", "quantity"}), 0);
}

TEST_F(UserItemsTest, HeldItemsOfAKindFollowTheCatalogueOrder) {
  testing::AddCatalogueItem("hints", "hint_item_second");
  testing::AddCatalogueItem("hints", "hint_item_third");
  EXPECT_TRUE(User::GetHeldItemsOfKind("hints")->empty());
  // The items are added in another order than the catalogue's, so a list kept in order of arrival
  // would fail.
  User::AddItem("hint_item_third", 1);
  User::AddItem("hint_item_hint", 3);
  User::AddItem("hint_item_second", 1);
  User::RemoveItem("hint_item_second", 1);  // a record at 0 is not held
  User::AddItem("energy_item_drink", 2);    // another kind
  EXPECT_EQ(*User::GetHeldItemsOfKind("hints"),
            (std::vector<std::string>{"hint_item_hint", "hint_item_third"}));
  EXPECT_EQ(*User::GetHeldItemsOfKind("energy"), std::vector<std::string>{"energy_item_drink"});
  EXPECT_TRUE(User::GetHeldItemsOfKind("no_such_kind")->empty());
}

TEST_F(UserItemsTest, GiftCountsOfTheServiceOverwriteACollectionItem) {
  User::AddItem("toy_car", 2);
  journal.clear();
  ASSERT_TRUE(User::SetCollectionItemQuantity("toy_car", 5, std::string("khvl_gift")));
  EXPECT_EQ(User::GetItemQuantity("toy_car"), 5);
  // The change is reported as a removal of the old count minus the new, 2 - 5 = -3, so a rise
  // appears as a negative removal.
  EXPECT_EQ(journal, Journal{"analytics ce_remove_item('toy_car', -3, 'khvl_gift')"});
  EXPECT_EQ(ServiceFriends().GiftCount("toy_car"), 5);
  // A count from outside that is no quantity changes nothing.
  EXPECT_FALSE(User::SetCollectionItemQuantity("toy_car", -1, std::string("khvl_gift")));
  EXPECT_FALSE(User::SetCollectionItemQuantity("toy_car", std::nan(""), std::string("khvl_gift")));
  EXPECT_EQ(User::GetItemQuantity("toy_car"), 5);
}

TEST_F(UserItemsTest, RemoveAllItemsZeroesEveryRecord) {
  // One item from each layout: a plain kind, a collection set and an artifact set. The last two
  // lie a level deeper, so clearing plain kinds alone would miss them.
  User::AddItem("hint_item_hint", 4);
  User::AddItem("toy_car", 1);
  User::AddItem("clock_gold", 2);
  User::RemoveAllItems();
  for (const char* id : {"hint_item_hint", "toy_car", "clock_gold"})
    EXPECT_EQ(User::GetItemQuantity(id), 0) << id;
}

TEST_F(UserItemsTest, ACompiledCollectionAsksTheScreensToAnnounceIt) {
  User::GetDelegates().onCollectionCompiled.Add(this, [this](const std::string& id, bool complete) {
    journal.push_back(id + (complete ? " complete before" : " new"));
  });
  // The flag is handed on unchanged: false announces a newly compiled collection, true one that
  // was complete before.
  User::CallCollectionCompileDialog("toy_box", false);
  User::CallCollectionCompileDialog("toy_box", true);
  EXPECT_EQ(journal, (Journal{"toy_box new", "toy_box complete before"}));
  EXPECT_THROW(User::CallCollectionCompileDialog("", false), GameAssertion);
}

TEST_F(UserItemsTest, AChestIsUsedCountTimesThenTheScreenShowsTheOffers) {
  ShowScreen<testing::records::TownScreen>(journal);
  User::AddUnpackedChest("chest_item", 2);
  // The chest is used once per unit, but the screen is asked only once, after the last use.
  EXPECT_EQ(journal, (Journal{"use chest_item", "use chest_item", "screen unpacked chests"}));
}

TEST_F(UserItemsTest, DelayedRewardsAddUpAndKeepTheLastCause) {
  // The arguments run money, premium money, experience, items, energy, cause. Amounts add up over
  // the calls, so money is 10 + 5 + 0 = 15 and the hints are 1 + 2 = 3.
  User::AddCertainDelayedObjects(10, 0, 0, {}, 0, "offer_a");
  User::AddCertainDelayedObjects(5, 1, 2, {{"hint_item_hint", 1}}, 3, "offer_b");
  // This call brings no resources, yet its cause still replaces the one kept for them. The unknown
  // item is dropped without stopping the hint beside it.
  User::AddCertainDelayedObjects(0, 0, 0, {{"hint_item_hint", 2}, {"no_such_item", 9}}, 0,
                                 "offer_c");
  EXPECT_EQ(Path({"delayed_items", "money"}), 15);
  EXPECT_EQ(Path({"delayed_items", "premium_money"}), 1);
  EXPECT_EQ(Path({"delayed_items", "experience"}), 2);
  EXPECT_EQ(Path({"delayed_items", "energy"}), 3);
  EXPECT_EQ(GetPath(Value(Save()), {"delayed_items", "cause"}), Value("offer_c"));
  EXPECT_EQ(Path({"delayed_items", "hint_item_hint", "quantity"}), 3);
  EXPECT_EQ(GetPath(Value(Save()), {"delayed_items", "hint_item_hint", "cause"}), Value("offer_c"));
  EXPECT_TRUE(GetPath(Value(Save()), {"delayed_items", "no_such_item"}).IsNil());
}

TEST_F(UserItemsTest, TheTownMapHandsOutDelayedItemsThenTheResources) {
  User::AddCertainDelayedObjects(10, 2, 0, {{"hint_item_hint", 3}}, 0, "offer_a");
  // Without a screen that takes rewards, nothing moves.
  User::ProcessDelayedItems();
  EXPECT_EQ(Path({"delayed_items", "hint_item_hint", "quantity"}), 3);
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), 0);

  ShowScreen<testing::records::TownScreen>(journal);
  User::ProcessDelayedItems();
  // Items go out first with every amount at 0, then the resources with an empty item list. Both
  // drops carry the stored cause.
  EXPECT_EQ(Lines("drops"), (std::vector<std::string>{"drops 0 0 0 0 [hint_item_hint x3;] offer_a",
                                                      "drops 10 2 0 0 [] offer_a"}));
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), 3);
  // The amounts are brought to 0 once handed out, which is what keeps the next call from giving
  // them again.
  EXPECT_EQ(Path({"delayed_items", "hint_item_hint", "quantity"}), 0);
  EXPECT_EQ(Path({"delayed_items", "money"}), 0);
  // A second fade-in hands out nothing again.
  journal.clear();
  User::ProcessDelayedItems();
  EXPECT_TRUE(Lines("drops").empty());
}

// A map built before the last one has gone takes the drops; the last one going leaves them there.
TEST_F(UserItemsTest, ALaterAwardLayerTakesTheDropsAndAnEarlierOneGoingLeavesThem) {
  // Only the addresses of these layers are compared, so the override can stay empty.
  struct Layer : User::CertainObjectsScreen {
    void AddCertainObjects(double, double, double, const std::vector<User::FoundItem>&, double,
                           const std::string&) override {}
  };
  Layer earlier, later;
  User::ShowDrops(earlier);
  User::ShowDrops(later);
  // Dropping takes effect only for the layer now shown. Clearing without that comparison would
  // leave the later map without its drops.
  User::DropDrops(earlier);
  EXPECT_EQ(User::ShownDrops(), &later);
  User::DropDrops(later);
  EXPECT_EQ(User::ShownDrops(), nullptr);
}

TEST_F(UserItemsTest, DelayedItemsOnlyHandOutNoResources) {
  User::AddCertainDelayedObjects(0, 0, 0, {{"toy_car", 1}}, 0, "gift");
  ShowScreen<testing::records::TownScreen>(journal);
  User::ProcessDelayedItems();
  // With every resource at 0 the second drop is left out altogether, so there is one line and not
  // two.
  EXPECT_EQ(Lines("drops"), std::vector<std::string>{"drops 0 0 0 0 [toy_car x1;] gift"});
  EXPECT_EQ(User::GetItemQuantity("toy_car"), 1);
}

}  // namespace
}  // namespace qm
