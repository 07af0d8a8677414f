// Seasonal events: entry lookups, the implemented list, amulets and their made record, fresh date
// records, the key-item count weights by the probability amulet, and the 2014 Halloween values.
#include "game/data/balance/balance_events.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/html_log.h"
#include "game/data/balance/balance_getters_fixture.h"

namespace qm::testing {
namespace {

// The event settings that each test here reads. WINTER is the full entry. SPRING has only dates
// and an amulet, so it shows what the getters do with absent fields, and AUTUMN has nothing but
// its not_implemented mark. FESTIVAL has no entry at all and serves as the unknown event.
const char* const kEvents = R"(
  event_settings_common = { selector_skin = SelectorSkins.WINTER },
  event_settings = {
    [SelectorSkins.AUTUMN] = { not_implemented = true },
    [SelectorSkins.WINTER] = {
      enabled = true,
      start_by_level = 10,
      start_date = { year = 2015, month = 12, day = 10, hour = 0, min = 0 },
      end_date = { year = 2016, month = 1, day = 15, hour = 23, min = 59 },
      start_loading_screen_mode = SelectorSkins.WINTER,
      amulet_id = "amulet_winter",
      download_amulet_id = "amulet_winter_download",
      location_id = "JobbingPlantLocation",
      location_task_end_condition = HOMastering.Silver,
      complete_quests_value = 3,
      complete_collections_value = 2,
      rewards = { { id = "complect_w", info_id = "complect_w" }, { id = "totem_w", info_id = "sp_w" } },
      start_quests_id = { "q_1", "q_2" },
      drop_item_id = { id = "key_w", quantity = 5 },
      drop_chance = { not_amulet = { 70 }, silver_amulet = { 40 }, gold_amulet = { 20 } },
      exchange = { { removed_item = "key_w", added_item = "energy_item_match", rate = 0.5 } },
      avatar_zq_id = "avatar_w",
      remove_event_quests_on_end_date = true,
    },
    [SelectorSkins.SPRING] = {
      start_date = { year = 2015, month = 3, day = 20, hour = 0, min = 0 },
      end_date = { year = 2015, month = 4, day = 20, hour = 23, min = 59 },
      amulet_id = "amulet_spring",
    },
    [SelectorSkins.HALLOWEEN_2014] = {
      start_date = { year = 2014, month = 10, day = 20, hour = 0, min = 0 },
      end_date = { year = 2014, month = 11, day = 5, hour = 23, min = 59 },
      amulet_sweet_id = "amulet_sweet_basket",
      amulet_quantity = 3,
      amulet_drop_param = 5,
      check_for_sweet_amulet = true,
      reset_on_fade_in = false,
      reset_amulet_give_limit = true,
      items = { { id = "sweet_1", probability = 60 } },
      complects = { { id = "complect_p", price = 20, price_id = "sweet_1" } },
    },
  },
)";

// Publishes the event settings on top of the getters fixture. Catalogue items and locations are
// left to the tests that need them, since some cases depend on an item being absent.
class EventsTest : public GettersTest {
 protected:
  void SetUp() override {
    GettersTest::SetUp();
    Publish(kEvents);
  }
};

TEST_F(EventsTest, ImplementedListLeavesOutMarkedEntries) {
  auto list = Balance::GetEventsList();
  // Sorted first so that the comparison does not depend on the order in which the list is
  // returned. The expected values stand in ascending enum order.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<SelectorSkins>{SelectorSkins::SPRING, SelectorSkins::HALLOWEEN_2014,
                                              SelectorSkins::WINTER}));
  // AllEvents keeps the marked entry, so it counts 4 where the implemented list has 3.
  auto all = Balance::AllEvents();
  EXPECT_EQ(all.size(), 4u);
  EXPECT_NE(std::find(all.begin(), all.end(), SelectorSkins::AUTUMN), all.end());
  EXPECT_FALSE(Balance::IsEventImplemented(SelectorSkins::AUTUMN));
  EXPECT_TRUE(Balance::IsEventImplemented(SelectorSkins::WINTER));
  // An event without an entry gives nil settings here, but asking whether it is implemented
  // throws. Callers that may hold an unknown event need to check the settings first.
  EXPECT_TRUE(Balance::GetEventSkinSettings(SelectorSkins::FESTIVAL).IsNil());
  EXPECT_THROW(Balance::IsEventImplemented(SelectorSkins::FESTIVAL), GameError);
}

TEST_F(EventsTest, DatesAreFreshCopies) {
  TableRef first = Balance::GetEventStartDate(SelectorSkins::WINTER);
  TableRef second = Balance::GetEventStartDate(SelectorSkins::WINTER);
  // Two calls must give two different tables, even though their contents are equal.
  EXPECT_NE(first, second);
  // Writing 1999 into the first copy must reach neither the second copy nor the balance itself.
  // With a shared table, a caller adjusting a date would move the event for every later reader.
  first->RawSet("year", 1999);
  EXPECT_EQ(second->RawGet("year").AsNumber(), 2015);
  EXPECT_EQ(Balance::GetEventStartDate(SelectorSkins::WINTER)->RawGet("year").AsNumber(), 2015);
  EXPECT_EQ(Balance::GetEventEndDate(SelectorSkins::WINTER)->RawGet("min").AsNumber(), 59);
  ExpectAssertion([] { Balance::GetEventEndDate(SelectorSkins::FESTIVAL); },
                  "Event settings are missing");
}

TEST_F(EventsTest, AmuletsAndTheirEvents) {
  // An event can name an amulet in two fields, amulet_id and download_amulet_id, and both lead
  // back to the same event.
  EXPECT_EQ(Balance::GetAmuletEvent("amulet_winter"), SelectorSkins::WINTER);
  EXPECT_EQ(Balance::GetAmuletEvent("amulet_winter_download"), SelectorSkins::WINTER);
  EXPECT_TRUE(Balance::IsEventAmulet("amulet_spring"));
  EXPECT_FALSE(Balance::IsEventAmulet("amulet_item_dove"));
  ExpectAssertion([] { Balance::GetAmuletEvent(""); }, "\n\nnil value passed.");
}

TEST_F(EventsTest, MadeAmuletRecordTakesTheItemsOwnEvent) {
  // The download amulet's item names the spring event: its end date is spring's.
  links_->AddItem("amulet_winter_download", {{"support_type", 2}});
  // Two sources disagree here: the winter settings name this amulet, while its catalogue item
  // points to spring. The item wins, so the end month is 4 from spring's end date and not winter's
  // 1.
  TableRef record = Balance::GetEventAmuletData("amulet_winter_download");
  EXPECT_EQ(record->RawGet("action_time").AsNumber(), 1);
  EXPECT_TRUE(record->RawGet("use_data").AsTable()->Empty());
  EXPECT_EQ(record->RawGet("end_date").AsTable()->RawGet("month").AsNumber(), 4);
  // This id is neither in the catalogue nor named by any event entry, so there is no event to take
  // an end date from and the call asserts.
  ExpectAssertion([] { Balance::GetEventAmuletData("amulet_unknown"); }, "\n\nnil value passed.");
}

TEST_F(EventsTest, AnEventAmuletTheCatalogueLacksTakesTheEventThatNamesIt) {
  // No record: the winter event's settings name the amulet, so its end date is winter's.
  TableRef record = Balance::GetEventAmuletData("amulet_winter");
  ASSERT_NE(record, nullptr);
  // Compared with the winter event's own end date, so the check still holds if the dates in the
  // settings above are changed.
  EXPECT_EQ(record->RawGet("end_date").AsTable()->RawGet("month"),
            Balance::GetEventEndDate(SelectorSkins::WINTER)->RawGet("month"));
  // The failed catalogue lookup is logged even though the record could still be made from the
  // event settings.
  EXPECT_TRUE(engine::LogContains("unknown item 'amulet_winter'"));
}

TEST_F(EventsTest, DropChanceByTheProbabilityAmulet) {
  // The quality of the item picks the row of weights. Silver and gold have rows of their own, and
  // bronze falls back to not_amulet, the same 70 as with no amulet.
  links_->AddItem("amulet_silver", {{"quality", "silver"}});
  links_->AddItem("amulet_gold", {{"quality", "gold"}});
  links_->AddItem("amulet_plain", {{"quality", "bronze"}});
  // One row is the amulet placed in the panel, or none, and the first weight expected for it.
  struct Case {
    std::optional<std::string> amulet;
    double first_weight;
  } cases[] = {
      {std::nullopt, 70}, {"amulet_silver", 40}, {"amulet_gold", 20}, {"amulet_plain", 70}};
  for (const auto& c : cases) {
    // Cleared on every pass, so that an amulet from the case before cannot decide the weights of
    // this one.
    player_->panel.clear();
    if (c.amulet) player_->panel["amulet_increase_probabilities"] = *c.amulet;
    // The getter returns the whole row of weights, and its first entry has index 1.
    EXPECT_EQ(Balance::GetEventItemDropChance(SelectorSkins::WINTER).Get(Value(1)).AsNumber(),
              c.first_weight);
  }
}

TEST_F(EventsTest, EntryFields) {
  const auto winter = SelectorSkins::WINTER;
  // The event settings name a location but no house. The house is found through the place of that
  // location, so it must be placed before GetEventHouseId is called.
  PlaceLocation("JobbingPlantLocation", "countryside");
  EXPECT_TRUE(Balance::IsEventEnabled(winter));
  // The spring entry has no enabled field, and an absent flag reads as false.
  EXPECT_FALSE(Balance::IsEventEnabled(SelectorSkins::SPRING));
  EXPECT_EQ(Balance::GetEventStartLevel(winter), 10);
  EXPECT_EQ(Balance::GetEventAmuletId(winter), "amulet_winter");
  EXPECT_EQ(Balance::GetEventDownloadAmuletId(winter), "amulet_winter_download");
  // A missing download amulet is an ordinary result and gives an empty optional. A missing drop
  // item, checked below, throws instead.
  EXPECT_EQ(Balance::GetEventDownloadAmuletId(SelectorSkins::SPRING), std::nullopt);
  EXPECT_EQ(Balance::GetEventLocationId(winter), "JobbingPlantLocation");
  EXPECT_EQ(Balance::GetEventHouseId(winter), "countryside");
  // HOMastering.Silver in the settings arrives here as the number 4.
  EXPECT_EQ(Balance::GetEventLocationTaskEndCondition(winter), 4);
  EXPECT_EQ(Balance::GetEventCompleteQuestsValue(winter), 3);
  EXPECT_EQ(Balance::GetEventCompleteCollectionsValue(winter), 2);
  EXPECT_EQ(Balance::GetEventStartQuestsId(winter).Length(), 2u);
  EXPECT_EQ(Balance::GetEventDropItemId(winter), "key_w");
  EXPECT_EQ(Balance::GetEventDropItemStartQuantity(winter), 5);
  EXPECT_THROW(Balance::GetEventDropItemId(SelectorSkins::SPRING), GameError);
  // Rewards count from 1. The second one is used because its id and info_id differ, which shows
  // that the two getters read different fields; in the first they are equal.
  EXPECT_EQ(Balance::GetEventRewardId(winter, 2), "totem_w");
  EXPECT_EQ(Balance::GetEventRewardInfoId(winter, 2), "sp_w");
  // There are two rewards, so index 3 gives an empty optional and does not throw.
  EXPECT_EQ(Balance::GetEventRewardId(winter, 3), std::nullopt);
  EXPECT_EQ(Balance::GetEventAvatarZqId(winter).AsString(), "avatar_w");
  EXPECT_EQ(Balance::GetEventExchangeInfo(winter).Length(), 1u);
  EXPECT_TRUE(Balance::DoRemoveEventQuestsOnEndDate(winter));
  // The current skin comes from event_settings_common and not from any event's own entry.
  EXPECT_EQ(Balance::getSelectorSkinValue(), winter);
}

TEST_F(EventsTest, LocationsAndLoadingSkins) {
  // The location is known as an event location through the winter entry's location_id.
  EXPECT_TRUE(Balance::IsEventLocation("JobbingPlantLocation"));
  EXPECT_FALSE(Balance::IsEventLocation("PlatformLocation"));
  EXPECT_EQ(Balance::GetStartLoadingScreenMode(SelectorSkins::WINTER), SelectorSkins::WINTER);
  EXPECT_EQ(Balance::GetStartLoadingScreenMode(SelectorSkins::AUTUMN), SelectorSkins::AUTUMN);
  // Spring sets no start_loading_screen_mode and gets AUTUMN, not its own skin. The autumn case
  // above sets none either, but there the default and the event's own skin are the same, so only
  // this line tells them apart.
  EXPECT_EQ(Balance::GetStartLoadingScreenMode(SelectorSkins::SPRING), SelectorSkins::AUTUMN);
}

TEST_F(EventsTest, Halloween2014Values) {
  // These getters take no event and read the HALLOWEEN_2014 entry, although the current skin is
  // WINTER.
  EXPECT_EQ(Balance::GetHalloweenSecondAmuletId(), "amulet_sweet_basket");
  EXPECT_EQ(Balance::GetHalloweenSecondAmuletInitialDropValue(), 3);
  EXPECT_EQ(Balance::GetHalloweenAmuletDropParam(), 5);
  // The getter names differ from the fields behind them: this flag is check_for_sweet_amulet, the
  // next is reset_on_fade_in, and the one after is reset_amulet_give_limit.
  EXPECT_TRUE(Balance::DoHalloweenAmuletDropParamCheck());
  EXPECT_FALSE(Balance::DoResetHalloweenExchandeReadyDialog());
  EXPECT_TRUE(Balance::DoResetAmuletGive());
  EXPECT_EQ(Balance::GetHalloweenItemsInfo().Length(), 1u);
  EXPECT_EQ(Balance::GetHalloweenComplectsInfo().Length(), 1u);
}

}  // namespace
}  // namespace qm::testing
