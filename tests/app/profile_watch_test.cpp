// The runner's watch over the player's amounts: the first look changes nothing, every change of
// coins, stamps, energy, strength, experience, level and item counts gets a line in a fixed
// order, named with the reason the game reported for that very amount.
#include "app/profile_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/profile/user/user_change_cause.h"
#include "services/analytics.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

class ProfileWatchTest : public qm::testing::RunTest {
 protected:
  ProfileWatchTest() {
    save_ = Table::Map(
        {{"__money", 1500.0},
         {"__premium_money", 15.0},
         {"energy", Table::Map({{"__value", 80.0}})},
         {"strength", Table::Map({{"value", 30.0}})},
         {"experience", Table::Map({{"__value", 0.0}, {"__level", 1.0}})},
         {"items", Table::Map({{"other", Table::Map({{"tool_item_hook", Quantity(0)}})}})}});
    watch_.Listen([this] { return save_; });
  }
  static TableRef Quantity(double n) { return Table::Map({{"quantity", n}}); }
  TableRef Items() const { return save_->RawGet("items").AsTable()->RawGet("other").AsTable(); }
  static void Report(const std::string& event) { services::Analytics().SendCustomEvent(event); }

  TableRef save_;
  ProfileWatch watch_;
};

TEST_F(ProfileWatchTest, EveryChangeGetsALineWithTheReasonReportedForItsAmount) {
  EXPECT_TRUE(watch_.Changes(save_).empty());
  EXPECT_TRUE(watch_.Changes(save_).empty());

  // Reported before the change, as the result dialog reports the award the map pays later; a
  // report of another amount of the same resource names nothing.
  Report("ce_resource_change('gold', 145, 1645, 'earned_scene_complete')");
  Report("ce_resource_change('energy', -7, 73, 'spent_energy_start_scene')");
  Report("ce_get_item('tool_item_hook', 1, 'ho_scene')");
  Report("ce_resource_change('strength', 5, 35, 'food_used')");
  EXPECT_TRUE(watch_.Changes(save_).empty());
  save_->RawSet("__money", 1645.0);
  save_->RawGet("strength").AsTable()->RawSet("value", 35.0);
  save_->RawSet("__premium_money", 17.0);
  save_->RawGet("energy").AsTable()->RawSet("__value", 74.0);
  save_->RawGet("experience").AsTable()->RawSet("__value", 18.0);
  save_->RawGet("experience").AsTable()->RawSet("__level", 2.0);
  Items()->RawSet("tool_item_hook", Quantity(1));
  Items()->RawSet("energy_item_match", Quantity(2));
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{
                "money 1500 -> 1645 (earned_scene_complete)", "stamps 15 -> 17", "energy 80 -> 74",
                "strength 30 -> 35 (food_used)", "experience 0 -> 18", "level 1 -> 2",
                "item energy_item_match 0 -> 2", "item tool_item_hook 0 -> 1 (ho_scene)"}));

  // A reason names one change only; a removed item reads as 0.
  Report("ce_remove_item('tool_item_hook', 1, 'used')");
  save_->RawSet("__money", 1790.0);
  Items()->RawSet("tool_item_hook", Value());
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"money 1645 -> 1790", "item tool_item_hook 1 -> 0 (used)"}));
  EXPECT_TRUE(watch_.Changes(nullptr).empty());
}

// The starting items are reported before the game has a save to look at: their reasons are in
// the first look's amounts, and a later change of the same size takes the reason reported for it.
TEST_F(ProfileWatchTest, AReasonReportedBeforeTheFirstLookNamesNoLaterChange) {
  Report("ce_get_item('tool_item_hook', 1, 'initial')");
  Report("ce_resource_change('gold', 100, 1500, 'initial')");
  Items()->RawSet("tool_item_hook", Quantity(1));
  EXPECT_TRUE(watch_.Changes(save_).empty());
  Report("ce_get_item('tool_item_hook', 1, 'collection_compile')");
  Items()->RawSet("tool_item_hook", Quantity(2));
  save_->RawSet("__money", 1600.0);
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"money 1500 -> 1600",
                                      "item tool_item_hook 1 -> 2 (collection_compile)"}));
}

// What the loading changed before the first look (a purchase credited at start-up) is named from
// the amount before it, each change with its reason; a later change of the same size takes only
// the reason reported for it.
TEST_F(ProfileWatchTest, TheFirstLookNamesWhatTheLoadingChangedBeforeIt) {
  Report("ce_get_item('tool_item_hook', 1, 'initial')");
  Report("ce_resource_change('gold', 5500, 7000, 'bought_money')");
  Report("ce_resource_change('stamps', 5, 20, 'bought_money')");
  Report("ce_resource_change('stamps', 10, 30, 'earned_levelup')");
  Report("ce_get_item('tool_item_pliers', 3, 'purchase')");
  save_->RawSet("__money", 7000.0);
  save_->RawSet("__premium_money", 30.0);
  Items()->RawSet("tool_item_hook", Quantity(1));
  Items()->RawSet("tool_item_pliers", Quantity(3));
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{
                "item tool_item_pliers 0 -> 3 (purchase)", "money 1500 -> 7000 (bought_money)",
                "stamps 15 -> 20 (bought_money)", "stamps 20 -> 30 (earned_levelup)"}));
  save_->RawSet("__money", 12500.0);
  EXPECT_EQ(watch_.Changes(save_), (std::vector<std::string>{"money 7000 -> 12500"}));
}

// A change the game makes without a report (the town map paying a scene's award after a restart,
// a support tool's edit) is named by the cause of the operation that made it, as the profile
// tells it; a reason reported for the same change comes first, an inner cause names its own
// changes, and a cause names only a change of the look right after it.
TEST_F(ProfileWatchTest, AChangeWithoutAReportIsNamedByItsCause) {
  EXPECT_TRUE(watch_.Changes(save_).empty());
  Report("ce_resource_change('gold', 150, 1650, 'earned_scene_complete')");
  {
    const User::ChangeCause award("ho_scene");
    save_->RawSet("__money", 1650.0);
    save_->RawSet("__premium_money", 17.0);
    {
      const User::ChangeCause tool("support");
      Items()->RawSet("tool_item_hook", Quantity(3));
    }
    save_->RawGet("experience").AsTable()->RawSet("__value", 80.0);
  }
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"money 1500 -> 1650 (earned_scene_complete)",
                                      "stamps 15 -> 17 (ho_scene)", "experience 0 -> 80 (ho_scene)",
                                      "item tool_item_hook 0 -> 3 (support)"}));

  // A change of another size is not named; nor is one that the look after the cause missed.
  watch_.HearCause("purchase", true, save_);
  save_->RawSet("__money", 1690.0);
  save_->RawSet("__premium_money", 20.0);
  watch_.HearCause("purchase", false, save_);
  save_->RawSet("__money", 1700.0);
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"money 1650 -> 1700", "stamps 17 -> 20 (purchase)"}));
  watch_.HearCause("purchase", true, save_);
  save_->RawGet("energy").AsTable()->RawSet("__value", 90.0);
  watch_.HearCause("purchase", false, save_);
  EXPECT_EQ(watch_.Changes(save_), (std::vector<std::string>{"energy 80 -> 90 (purchase)"}));
  save_->RawGet("energy").AsTable()->RawSet("__value", 80.0);
  save_->RawGet("energy").AsTable()->RawSet("__value", 100.0);
  EXPECT_EQ(watch_.Changes(save_), (std::vector<std::string>{"energy 90 -> 100"}));

  // The look after a frame walks the items when an operation with a cause ended.
  watch_.HearCause("support", true, save_);
  Items()->RawSet("tool_item_hook", Quantity(0));
  watch_.HearCause("support", false, save_);
  EXPECT_EQ(watch_.Changes(save_, false),
            (std::vector<std::string>{"item tool_item_hook 3 -> 0 (support)"}));
}

// Reports of one amount that add up to its change between two looks name it together, each
// reason once: a package's two lots of one item, two gifts of energy accepted at once.
TEST_F(ProfileWatchTest, ReportsInARowThatAddUpToAChangeNameIt) {
  EXPECT_TRUE(watch_.Changes(save_).empty());
  Report("ce_get_item('tool_item_hook', 5, 'stale')");
  Report("ce_get_item('tool_item_hook', 2, 'convertion')");
  Report("ce_get_item('tool_item_hook', 1, 'convertion')");
  Report("ce_resource_change('energy', 3, 83, 'gifted')");
  Report("ce_resource_change('energy', 6, 89, 'earned_levelup')");
  Items()->RawSet("tool_item_hook", Quantity(3));
  save_->RawGet("energy").AsTable()->RawSet("__value", 89.0);
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"energy 80 -> 89 (gifted, earned_levelup)",
                                      "item tool_item_hook 0 -> 3 (convertion)"}));
  // The report the run left waits on.
  Items()->RawSet("tool_item_hook", Quantity(8));
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"item tool_item_hook 3 -> 8 (stale)"}));
}

// A look at another save than the last (a checkpoint loaded, a new game, a cloud save taken)
// names what differs as the save replaced, where nothing else names it.
TEST_F(ProfileWatchTest, ChangesToAnotherSaveAreTheSaveReplaced) {
  EXPECT_TRUE(watch_.Changes(save_).empty());
  TableRef other = Table::Map(
      {{"__money", 2750.0},
       {"__premium_money", 15.0},
       {"energy", Table::Map({{"__value", 91.0}})},
       {"experience", Table::Map({{"__value", 430.0}, {"__level", 3.0}})},
       {"items", Table::Map({{"other", Table::Map({{"tool_item_hook", Quantity(2)}})}})}});
  Report("ce_resource_change('energy', 11, 91, 'gifted')");
  EXPECT_EQ(watch_.Changes(other),
            (std::vector<std::string>{
                "money 1500 -> 2750 (save replaced)", "energy 80 -> 91 (gifted)",
                "experience 0 -> 430 (save replaced)", "level 1 -> 3 (save replaced)",
                "item tool_item_hook 0 -> 2 (save replaced)"}));
  other->RawSet("__money", 2800.0);
  EXPECT_EQ(watch_.Changes(other), (std::vector<std::string>{"money 2750 -> 2800"}));
}

// A super user's events are not reported to the analytics, yet the watch hears their reasons.
TEST_F(ProfileWatchTest, ReasonsAreHeardWhileReportingIsOff) {
  EXPECT_TRUE(watch_.Changes(save_).empty());
  services::Analytics().SetReportingEnabled(false);
  Report("ce_get_item('tool_item_hook', 2, 'support')");
  Items()->RawSet("tool_item_hook", Quantity(2));
  EXPECT_EQ(watch_.Changes(save_),
            (std::vector<std::string>{"item tool_item_hook 0 -> 2 (support)"}));
}

TEST_F(ProfileWatchTest, ReasonsAreReadFromTheResourceAndItemEvents) {
  struct Case {
    const char* event;
    const char* name;  // empty: no reason
    double change;
    const char* why;
  };
  for (const Case& c : {
           Case{"ce_resource_change('stamps', -3, 12, 'spent_scene_unlock')", "stamps", -3,
                "spent_scene_unlock"},
           Case{"ce_resource_change('experience_player', 22, 40, 'earned_scene_complete')",
                "experience", 22, "earned_scene_complete"},
           Case{"ce_get_item('energy_item_match', 1, 'gifted')", "item energy_item_match", 1,
                "gifted"},
           Case{"ce_remove_item('hint_item_hint', 2, 'nil')", "item hint_item_hint", -2, "nil"},
           Case{"ce_resource_change('reputation', 5, 5, 'visit')", "", 0, ""},
           Case{"ce_get_item('x', 'many', 'gifted')", "", 0, ""},
           Case{"mission_end('farm_barn', true, 'win')", "", 0, ""},
       }) {
    SCOPED_TRACE(c.event);
    std::optional<ProfileWatch::Reason> reason = ProfileWatch::ReasonOf(c.event);
    if (!*c.name) {
      EXPECT_FALSE(reason);
      continue;
    }
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->name, c.name);
    EXPECT_EQ(reason->change, c.change);
    EXPECT_EQ(reason->why, c.why);
  }
}

}  // namespace
}  // namespace qm::app
