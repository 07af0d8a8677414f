// Items to find of the houses and quest item tracking.
#include "engine/clock.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/location_records_fixture.h"

namespace qm::testing {
namespace {

// Both events run through 2026 and drop a key item.
constexpr const char* kEvents = R"(return {
  [SelectorSkins.HALLOWEEN_2014] = {
    enabled = true,
    start_date = { year = 2026, month = 1, day = 1, hour = 0, min = 0 },
    end_date = { year = 2026, month = 12, day = 31, hour = 23, min = 59 },
    amulet_id = "amulet_halloween", amulet_sweet_id = "amulet_sweet",
    items = { { id = "candy_1" }, { id = "candy_2" } },
    drop_item_id = { id = "key_item_pumpkin" },
  },
  [SelectorSkins.SUMMER] = {
    enabled = true,
    start_date = { year = 2026, month = 1, day = 1, hour = 0, min = 0 },
    end_date = { year = 2026, month = 12, day = 31, hour = 23, min = 59 },
    amulet_id = "amulet_summer", location_id = "Porch", drop_item_id = { id = "key_item_summer_key" },
  },
})";

// Each test starts with two houses that have empty item lists and with the clock inside both
// events' dates. Which event runs and which amulets are on the panel is chosen per test through
// RunEvent and OnPanel.
class SearchItemsTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    DataReadResult events = ReadDataText(kEvents, "events.tbl");
    ASSERT_TRUE(events) << events.error;
    balance_->Set("event_settings", events.table);
    // The time is fixed in UTC on 10 March 2026, well inside the range of both events, so the
    // results do not depend on the day the tests run.
    engine::SetDeviceTime(engine::FromUtcCalendar({2026, 3, 10, 9, 0, 0}));
    for (const char* id : {"tool_item_rope", "tool_item_hook", "tool_item_wire", "key_item_pumpkin",
                           "candy_1", "candy_2"})
      AddCatalogueItem("other", id);
    // This item belongs to version 9.0.0, so it stays out of the strip until a test raises the
    // running version.
    AddCatalogueItem("other", "tool_item_new", {{"update_ver", "9.0.0"}});
    AddCatalogueItem("other", "key_item_summer_key",
                     {{"support_type", EnumNumber(SelectorSkins::SUMMER)}});
    // The house records must exist before items are added, since adding to an unknown house raises
    // GameError.
    User::InitializeHouseData("station");
    User::InitializeHouseData("mansion");
  }
  static void Add(const char* house, const char* location, const char* item,
                  std::string_view type = HouseItemType::QUEST_TYPE) {
    User::AddItemForObtainInHouseTable(house, location, item, type);
  }
  // Gives the ids in list order, so comparisons with it check the order as well as the content.
  static std::vector<std::string> Ids(const TableRef& list) {
    std::vector<std::string> ids;
    for (const Value& e : list->ListPart()) ids.push_back(GetPath(e, {"id"}).AsString());
    return ids;
  }
};

TEST_F(SearchItemsTest, AnItemIsListedOnceWhateverItsSource) {
  Add("station", "Platform", "tool_item_rope");
  Add("station", "Cafe", "tool_item_rope");
  Add("station", "Platform", "tool_item_rope", HouseItemType::BALANCE_LOC_TYPE);
  TableRef list = User::GetHouseItemsForObtain("station");
  ASSERT_EQ(list->Length(), 1u);
  // The first entry wins. Cafe and the balance source came later with the same id, so the scene
  // stays Platform, the type stays quest_type and the quantity stays 1.
  EXPECT_EQ(GetPath(list->ListPart()[0], {"scene"}), Value("Platform"));
  EXPECT_EQ(GetPath(list->ListPart()[0], {"remove_type"}), Value("quest_type"));
  EXPECT_EQ(GetPath(list->ListPart()[0], {"quantity"}), Value(1));
  EXPECT_THROW(Add("nowhere", "Platform", "tool_item_rope"), GameError);
}

TEST_F(SearchItemsTest, BalanceEntriesOfALocationAreRebuiltAlone) {
  Add("station", "Platform", "tool_item_rope", HouseItemType::BALANCE_LOC_TYPE);
  Add("station", "Cafe", "tool_item_wire", HouseItemType::BALANCE_LOC_TYPE);
  Add("station", "Platform", "tool_item_hook");
  // An entry goes when both its location and its type match. The rope matches both; the wire is in
  // Cafe and the hook came from a quest, so these two stay in their old order.
  User::RemoveBalanceTypeItems("station", "Platform", HouseItemType::BALANCE_LOC_TYPE);
  EXPECT_EQ(Ids(User::GetHouseItemsForObtain("station")),
            (std::vector<std::string>{"tool_item_wire", "tool_item_hook"}));
}

TEST_F(SearchItemsTest, UnusableEntriesAreLeftOutButKept) {
  Add("station", "Platform", "tool_item_new");
  // This id is not in the catalogue at all, so a newer version does not bring it back the way it
  // does tool_item_new.
  Add("station", "Platform", "unknown_item");
  Add("station", "Platform", "tool_item_rope");
  EXPECT_EQ(Ids(User::GetHouseItemsInPanel("station")), std::vector<std::string>{"tool_item_rope"});
  // Reading the strip loses nothing: the later-version item comes back with that version.
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 3u);
  Balance::SetRunningGameVersion(std::string("9.0.0"));
  EXPECT_EQ(Ids(User::GetHouseItemsInPanel("station")),
            (std::vector<std::string>{"tool_item_new", "tool_item_rope"}));
  // Reading an unknown house gives an empty list, where adding to it would throw.
  EXPECT_TRUE(User::GetHouseItemsInPanel("nowhere")->Empty());
}

TEST_F(SearchItemsTest, SeasonalAndEventItemsGoInFront) {
  Add("station", "Platform", "tool_item_rope");
  // Summer runs with its amulet: its drop goes first; the sweets amulet puts the Halloween sweets
  // before the house's own items.
  OnPanel({"amulet_sweet", "amulet_summer"});
  RunEvent(SelectorSkins::SUMMER);
  // The sweets come out as candy_2, candy_1, the reverse of their order in the event settings, and
  // the summer drop stands before them.
  EXPECT_EQ(
      Ids(User::GetHouseSearchItems("station")),
      (std::vector<std::string>{"key_item_summer_key", "candy_2", "candy_1", "tool_item_rope"}));
  // While Halloween runs with its own amulet, the sweets amulet itself goes before the sweets.
  OnPanel({"amulet_halloween", "amulet_sweet"});
  RunEvent(SelectorSkins::HALLOWEEN_2014);
  // The running event's drop stays first, then the amulet, the sweets and last the house's own
  // rope.
  EXPECT_EQ(Ids(User::GetHouseSearchItems("station")),
            (std::vector<std::string>{"key_item_pumpkin", "amulet_sweet", "candy_2", "candy_1",
                                      "tool_item_rope"}));
  RunEvent(SelectorSkins::SUMMER);
  // The search list is a copy with the event items added. Were they put into the stored list, each
  // call would make the saved list longer.
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 1u);  // only in the copy
  EXPECT_EQ(User::FindItemsLocation("tool_item_rope", "station"), "Platform");
  // The location search looks at the stored entries, so a sweet that appears just in the copy has
  // no location.
  EXPECT_EQ(User::FindItemsLocation("candy_1", "station"), std::nullopt);
  ExpectAssertion([] { User::GetHouseSearchItems(""); }, "\n\n nil value house_id");
}

TEST_F(SearchItemsTest, NoSeasonalItemsWithoutAnOpenLocationNorInTheEventsHouse) {
  OnPanel({"amulet_sweet", "amulet_summer"});
  RunEvent(SelectorSkins::SUMMER);
  // The mansion's locations are not released: no location is open.
  EXPECT_TRUE(User::GetHouseSearchItems("mansion")->Empty());
  Balance::SetRunningGameVersion(std::string("9.0.0"));
  // Raising the version opens both locations. They are checked first so that the missing summer
  // drop below can't be blamed on a closed house.
  EXPECT_EQ(User::GetLocationState("Attic"), LocationLockState::OPEN);
  EXPECT_EQ(User::GetLocationState("Porch"), LocationLockState::OPEN);
  // Now Attic is open, but the mansion is the summer event's own house: no summer drop.
  EXPECT_EQ(Ids(User::GetHouseSearchItems("mansion")),
            (std::vector<std::string>{"candy_2", "candy_1"}));
}

TEST_F(SearchItemsTest, QuestEntriesOfAFinishedTaskAreRemoved) {
  // The task names its house in select_object_id and its item in the condition's argument. The
  // deletion needs both to find the entry, since the call passes just the quest and task ids.
  DataReadResult quests = ReadDataText(R"(return {
    quest_rope = { tasks = { find = { select_object_id = "station",
      condition = { type = "item_found", argument = { item_id = "tool_item_rope" } } } } },
  })",
                                       "quests.tbl");
  ASSERT_TRUE(quests) << quests.error;
  balance_->Set("quests_settings", quests.table);
  Add("station", "Platform", "tool_item_rope");
  Add("station", "Platform", "tool_item_hook");
  User::DeleteQuestHouseItems("quest_rope", "find");
  // The hook has the same house, location and type, so it is the item id that decides what goes.
  EXPECT_EQ(Ids(User::GetHouseItemsForObtain("station")),
            std::vector<std::string>{"tool_item_hook"});
}

TEST_F(SearchItemsTest, WhereAQuestItemWaits) {
  Add("station", "Platform", "tool_item_rope");
  Add("mansion", "Porch", "tool_item_rope");
  Add("mansion", "Attic", "tool_item_hook");
  const User::QuestItemLocations where = User::GetQuestItemLocations("tool_item_rope");
  // The order of the houses is not part of the contract, so they are compared as a multiset, which
  // would still show a house listed twice.
  std::multiset<std::string> houses(where.houses.begin(), where.houses.end());
  EXPECT_EQ(houses, (std::multiset<std::string>{"mansion", "station"}));
  EXPECT_EQ(where.scenes.at("station"), std::vector<std::string>{"Platform"});
  // Attic is missing here because its entry is for the hook, not the rope.
  EXPECT_EQ(where.scenes.at("mansion"), std::vector<std::string>{"Porch"});
}

TEST_F(SearchItemsTest, TrackingStartsOnlyWithAnAmount) {
  // An amount of 0 can refresh an entry that exists but does not start a new one.
  User::AddQuestItem("tool_item_rope", 0, std::nullopt, false);
  EXPECT_EQ(User::GetQuestFoundItem("tool_item_rope"), nullptr);
  User::AddQuestItem("tool_item_rope", 2, std::nullopt, false);
  // Without a given maximum, the number comes from the item's group; the hook below passes its own
  // 7 and keeps it for now.
  EXPECT_EQ(User::GetQuestFoundItemMaxCount("tool_item_rope"), 3);  // group 1
  User::AddQuestItem("tool_item_hook", 1, 7, false);
  TableRef hook = User::GetQuestFoundItem("tool_item_hook");
  // The rope took index 1, so the next new entry gets 2. Lower means older, and the visit test
  // depends on that.
  EXPECT_EQ(hook->Get("index"), Value(2));
  EXPECT_EQ(hook->Get("max_attempts_count"), Value(7));
  // A refresh with amount 0 sets the maximum again and a missing index, nothing else.
  hook->Set("index", Value());
  User::AddQuestItem("tool_item_hook", 0, std::nullopt, false);
  // A repaired entry gets the highest index in use, here the rope's 1, not the next free one, so
  // two entries can share an index.
  EXPECT_EQ(hook->Get("index"), Value(1));               // the highest existing index
  // The earlier 7 is lost because this call gives no maximum, so the group's number replaces it.
  EXPECT_EQ(hook->Get("max_attempts_count"), Value(5));  // group 2
  EXPECT_EQ(hook->Get("count"), Value(1));
  // The amount was 1, so this takes the last one and the entry disappears. Reading it afterwards
  // gives null, and its attempts read 0.
  User::PopQuestItem("tool_item_hook");
  EXPECT_EQ(User::GetQuestFoundItem("tool_item_hook"), nullptr);
  EXPECT_EQ(User::GetQuestFoundItemCount("tool_item_hook"), 0);
}

TEST_F(SearchItemsTest, AVisitCountsTheOldestCandidate) {
  Add("station", "Platform", "tool_item_hook");
  Add("station", "Platform", "tool_item_rope");
  User::AddQuestItem("tool_item_rope", 1, 5, false);
  User::AddQuestItem("tool_item_hook", 1, 5, false);
  // The indexes are set by hand so that the lowest one belongs to the rope, which stands second in
  // the house list. Picking by list position would choose the hook and fail the test.
  User::GetQuestFoundItem("tool_item_rope")->Set("index", 2);
  User::GetQuestFoundItem("tool_item_hook")->Set("index", 5);
  User::UpdateQuestItems("Platform", "station");
  // This getter reads the attempts, not the amount: both entries were added with amount 1, yet the
  // hook still reads 0 after the visit.
  EXPECT_EQ(User::GetQuestFoundItemCount("tool_item_rope"), 1);
  EXPECT_EQ(User::GetQuestFoundItemCount("tool_item_hook"), 0);
  // One attempt of five is below the maximum, so nothing is due to drop yet.
  EXPECT_TRUE(User::GetImmediateQuestItems("station").empty());
}

TEST_F(SearchItemsTest, AnObligatoryItemDropsAtTheNextVisit) {
  Add("station", "Platform", "tool_item_rope");
  User::AddQuestItem("tool_item_rope", 1, std::nullopt, true);
  // An obligatory item starts with its attempts already at the maximum of 3, so it is due before
  // any visit has been counted.
  EXPECT_EQ(User::GetImmediateQuestItems("station"), std::vector<std::string>{"tool_item_rope"});
  User::UpdateQuestItems("Platform", "station");  // at its maximum: no longer a candidate
  EXPECT_EQ(User::GetQuestFoundItemCount("tool_item_rope"), 3);
}

TEST_F(SearchItemsTest, DuringAnEventAttemptsFollowTheEventsLocation) {
  Add("mansion", "Porch", "key_item_summer_key");
  Add("mansion", "Attic", "tool_item_rope");
  // The key item is added first and so has the lower index. Age alone would favour it, and the
  // Attic visit shows that the location counts too.
  User::AddQuestItem("key_item_summer_key", 1, 5, false);
  User::AddQuestItem("tool_item_rope", 1, 5, false);
  RunEvent(SelectorSkins::SUMMER);
  struct Case {
    const char* visited;
    double key_attempts, rope_attempts;
  };
  // The attempts add up over the rows, so their order matters. Porch, the summer event's location,
  // raises the key to 1; Attic raises the rope to 1 and leaves the key; Porch again raises the key
  // to 2.
  const Case cases[] = {{"Porch", 1, 0}, {"Attic", 1, 1}, {"Porch", 2, 1}};
  for (const Case& c : cases) {
    User::UpdateQuestItems(c.visited, "mansion");
    EXPECT_EQ(User::GetQuestFoundItemCount("key_item_summer_key"), c.key_attempts) << c.visited;
    EXPECT_EQ(User::GetQuestFoundItemCount("tool_item_rope"), c.rope_attempts) << c.visited;
  }
}

}  // namespace
}  // namespace qm::testing
