// The amulet manager: the bonuses of the panel amulet of a kind (rounded up, the interval rounded
// down), the one-per-kind rule, the placements by level, date window and chest offer, and the
// kill list on the device clock.
#include "game/rules/amulet/amulet_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_time.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/top/main/seams.h"
#include "game/ui/money/chest_offer_dialog.h"

namespace qm::testing::feature {
namespace {

// Two balances feed the two fixtures here, and this one serves the bonus arithmetic. An amulet's
// kind is not in it: the kind comes from the registration in SetUp, while use_data holds only the
// value. The two bare amulets, one without use_data and one with it empty, therefore match a kind
// yet have nothing to give, which is a different path from having no amulet at all.
constexpr const char* kAmuletBalance = R"(
  energy_system = { recover_time = 250 },
  amulets = {
    amulet_coins = { action_time = 600, use_data = { increase_money = 10 } },
    amulet_exp = { action_time = 600, use_data = { increase_experience = 30 } },
    amulet_coins_bare = { action_time = 600 },
    amulet_restore = { action_time = 600, use_data = { energy_boost_multiplier = 3 } },
    amulet_restore_bare = { action_time = 600, use_data = {} },
    amulet_cost = { action_time = 600, use_data = { decrease_energy_cost = 25 } },
    amulet_odds = { action_time = 600,
                    use_data = { increase_possibility_found_item = { 10, 20, 70 } } },
  },
)";

class AmuletManagerTest : public FeatureTest {
 protected:
  // MONEY and ENERGY_RESTORE are each registered twice, once with a value and once bare, so a test
  // can swap the one for the other and change nothing but the missing value. QUALITY is left
  // without an amulet on purpose of the nil answer checked further down.
  void SetUp() override {
    FeatureTest::SetUp();
    PublishBalance(kAmuletBalance);
    RegisterAmulet("amulet_coins", {std::string(AmuletType::MONEY)});
    RegisterAmulet("amulet_exp", {std::string(AmuletType::EXPERIENCE)});
    RegisterAmulet("amulet_coins_bare", {std::string(AmuletType::MONEY)});
    RegisterAmulet("amulet_restore", {std::string(AmuletType::ENERGY_RESTORE)});
    RegisterAmulet("amulet_restore_bare", {std::string(AmuletType::ENERGY_RESTORE)});
    RegisterAmulet("amulet_cost", {std::string(AmuletType::ENERGY)});
    RegisterAmulet("amulet_odds", {std::string(AmuletType::PROBABILITY)});
  }
  // Leaves only the given amulet on the panel (none for an empty id).
  static void OnPanel(const std::string& id) {
    TableRef panel = Table::New();
    if (!id.empty())
      panel->Set(id, Table::Map({{"index", 1}, {"state", 1}, {"real_time_timer", Table::New()}}));
    // Replaces the whole in_panel table in the save, so the amulet of an earlier case is gone
    // without a removal call. It bypasses AmuletManager::Assign, so neither the one-per-kind rule
    // nor a start handler plays a part in the bonus tests.
    UserSaves::Data()->Get("amulets").AsTable()->Set("in_panel", panel);
  }
};

TEST_F(AmuletManagerTest, AwardBonusesAreTheAmuletsPercentRoundedUp) {
  struct Case {
    const char* panel;
    double coins;
    double experience;
    double extra_coins;
    double extra_experience;
  };
  // The bonus is value * percent / 100, rounded up: 15 coins at 10 percent give 1.5, so 2, and 7
  // experience at 30 percent give 2.1, so 3. The row with 10 experience guards the other side,
  // because a product that drifted just above 3 would come out as 4.
  const Case cases[] = {
      {"amulet_coins", 15, 7, 2, 0},          // 1.5 coins rounded up
      {"amulet_coins", 100, 100, 10, 0},      // only the coin kind counts
      {"amulet_coins", 0, 0, 0, 0},           // a bonus of nothing
      {"amulet_exp", 15, 7, 0, 3},            // 2.1 experience rounded up
      {"amulet_exp", 100, 100, 0, 30},        //
      {"amulet_coins", 1, 1, 1, 0},           // a tenth of a coin is a whole coin
      {"amulet_exp", 100, 10, 0, 3},          // exactly 3: no rounding up of a whole number
      {"amulet_coins_bare", 100, 100, 0, 0},  // an amulet without the value adds nothing
      {"", 100, 100, 0, 0},                   // no amulet on the panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.coins));
    OnPanel(c.panel);
    // Both getters are asked in every row, each with its own kind alone, so a row also proves that
    // the panel amulet adds nothing to the award of the other kind.
    EXPECT_EQ(AmuletManager::AmuletMoneyAwardGetProfit(c.coins, {std::string(AmuletType::MONEY)}),
              c.extra_coins);
    EXPECT_EQ(
        AmuletManager::AmuletExpAwardGetProfit(c.experience, {std::string(AmuletType::EXPERIENCE)}),
        c.extra_experience);
  }
}

TEST_F(AmuletManagerTest, TheRestoreAmuletShortensTheIntervalRoundedDown) {
  const AmuletManager::Kinds restore = {std::string(AmuletType::ENERGY_RESTORE)};
  OnPanel("amulet_restore");
  AmuletManager::SpeedRestoredData data = AmuletManager::AmuletEnergyGetSpeedRestoredData(restore);
  // 250 / 3 is 83.33, and rounding up as the awards do would give 84.
  EXPECT_EQ(data.recover_time, 83);  // 250 / 3
  EXPECT_EQ(data.amulet_id, std::optional<std::string>("amulet_restore"));

  // The id is reported even though the interval is 0, so a caller must not take a present
  // amulet_id as proof that there is a shortened interval to use.
  OnPanel("amulet_restore_bare");  // named, but no multiplier
  data = AmuletManager::AmuletEnergyGetSpeedRestoredData(restore);
  EXPECT_EQ(data.recover_time, 0);
  EXPECT_EQ(data.amulet_id, std::optional<std::string>("amulet_restore_bare"));

  OnPanel("amulet_coins");  // another kind
  data = AmuletManager::AmuletEnergyGetSpeedRestoredData(restore);
  EXPECT_EQ(data.recover_time, 0);
  EXPECT_EQ(data.amulet_id, std::nullopt);
}

TEST_F(AmuletManagerTest, TheCostAmuletSavesItsShareAndTheOddsAmuletHandsItsTable) {
  const AmuletManager::Kinds energy = {std::string(AmuletType::ENERGY)};
  const AmuletManager::Kinds odds = {std::string(AmuletType::PROBABILITY)};
  OnPanel("amulet_cost");
  // The saving is the cost times 25 percent, rounded up: 6 gives 1.5, so 2, and 8 gives exactly 2.
  // Two different costs thus save the same amount.
  EXPECT_EQ(AmuletManager::AmuletDecreaseEnergyCostGetProfit(6, energy), 2);  // 1.5 up
  EXPECT_EQ(AmuletManager::AmuletDecreaseEnergyCostGetProfit(8, energy), 2);
  EXPECT_EQ(AmuletManager::AmuletIncreaseProbabilitiesGetProfit(odds).amulet_id, std::nullopt);
  OnPanel("amulet_odds");
  // The panel now holds only the odds amulet, so the cost bonus falls back to 0 instead of keeping
  // the earlier answer.
  EXPECT_EQ(AmuletManager::AmuletDecreaseEnergyCostGetProfit(8, energy), 0);
  AmuletManager::AmuletProfit profit = AmuletManager::AmuletIncreaseProbabilitiesGetProfit(odds);
  EXPECT_EQ(profit.amulet_id, std::optional<std::string>("amulet_odds"));
  ASSERT_TRUE(profit.value.IsTable());
  // The table comes back as it stands in the balance and is indexed from 1, so key 3 is the last
  // of { 10, 20, 70 }.
  EXPECT_EQ(profit.value.Get(Value(3)).Number(), std::optional<double>(70));
  EXPECT_TRUE(AmuletManager::AmuletIncreaseQualityGetProfit({std::string(AmuletType::QUALITY)})
                  .value.IsNil());
  // An empty list of kinds is a caller's error and throws; it is not read as "no amulet fits",
  // which would give 0.
  EXPECT_THROW(AmuletManager::AmuletDecreaseEnergyCostGetProfit(8, {}), GameAssertion);
}

// A screen that carries the panel: it hands each amulet to the one-per-kind rule and keeps what
// the rule accepted, in order.
class HostScreen : public engine::Screen, public AmuletHost {
 public:
  HostScreen() : engine::Screen("SelectorScreen") {}
  bool AssignAmulet(const std::string& amulet_id) override {
    asked.push_back(amulet_id);
    // The call goes round in a circle: the manager asks the shown panel, and the panel asks the
    // manager's Assign whether the kind is free. The id is noted in asked before that, so a
    // refused amulet shows up as one that is in asked but not in placed.
    const bool accepted = AmuletManager::Assign(amulet_id);
    if (accepted) placed.push_back(amulet_id);
    return accepted;
  }
  void RemoveAmulet(const std::string& amulet_id) override { removed.push_back(amulet_id); }
  // Additions and removals share one list, with a sign in front of the deal, so a test can check
  // their order as well as their number.
  void AssignZqOverlay(const std::string& deal) override { deals.push_back("+" + deal); }
  void DissmissZqOverlay(const std::string& deal) override { deals.push_back("-" + deal); }
  std::optional<double> GetAmuletActionTime(std::string_view) const override {
    return std::nullopt;
  }
  std::vector<std::string> asked, placed, removed, deals;
};

// The running skin is HALLOWEEN, which rules out an amulet registered for another skin. Level
// amulets carry start_by_level alone, dated ones carry a start_time and end_time with or without a
// level, and amulet_later has its kill date at the very end of its window.
constexpr const char* kPlacementBalance = R"(
  energy_system = { recover_time = 250 },
  event_settings_common = { selector_skin = SelectorSkins.HALLOWEEN },
  kill_the_action = {
    { id = "amulet_skinned_killed", year = 2025, month = 12, day = 1, hour = 0, min = 0 },
    { id = "amulet_plain", year = 2025, month = 12, day = 1, hour = 0, min = 0 },
    { id = "amulet_later", year = 2026, month = 3, day = 1, hour = 0, min = 0 },
  },
  amulets = {
    amulet_plain = { action_time = 60, start_by_level = 3 },
    amulet_plain_twin = { action_time = 60, start_by_level = 2 },
    amulet_skinned = { action_time = 60, start_by_level = 1 },
    amulet_skinned_killed = { action_time = 60, start_by_level = 1 },
    amulet_other_skin = { action_time = 60, start_by_level = 1 },
    amulet_high = { action_time = 60, start_by_level = 9 },
    amulet_custom = { action_time = 60, start_by_level = 1, custom = true },
    amulet_dated = { action_time = 60, start_by_level = 4,
                     start_time = { year = 2025, month = 12, day = 1, hour = 0, min = 0 },
                     end_time = { year = 2026, month = 2, day = 1, hour = 0, min = 0 } },
    amulet_dated_any = { action_time = 60,
                         start_time = { year = 2025, month = 12, day = 1, hour = 0, min = 0 },
                         end_time = { year = 2026, month = 1, day = 1, hour = 0, min = 0 } },
    amulet_later = { action_time = 60,
                     start_time = { year = 2026, month = 2, day = 1, hour = 0, min = 0 },
                     end_time = { year = 2026, month = 3, day = 1, hour = 0, min = 0 } },
    amulet_chest_offer = { action_time = 60 },
  },
)";

class AmuletPlacementTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    Seams::ConnectAll();  // the chest offer's dialog
    PublishBalance(kPlacementBalance);
    // Only amulet_plain and its twin share a kind. The others each have their own, so a refusal by
    // the one-per-kind rule can come from that pair alone.
    Amulet("amulet_plain", {AmuletType::MONEY});
    Amulet("amulet_plain_twin", {AmuletType::MONEY});
    Amulet("amulet_skinned", {AmuletType::EXPERIENCE}, SelectorSkins::HALLOWEEN);
    Amulet("amulet_skinned_killed", {AmuletType::ENERGY}, SelectorSkins::HALLOWEEN);
    Amulet("amulet_other_skin", {AmuletType::QUALITY}, SelectorSkins::WINTER);
    Amulet("amulet_high", {AmuletType::PROBABILITY});
    Amulet("amulet_custom", {AmuletType::COMBO});
    Amulet("amulet_dated", {AmuletType::MARKETING});
    Amulet("amulet_dated_any", {AmuletType::ENERGY_RESTORE});
    Amulet("amulet_later", {AmuletType::BANK});
    Amulet("amulet_chest_offer", {AmuletType::CHEST_OFFER});
    engine::Stage().Attach(screen_);
    engine::SetCurrentScreen(screen_.get());
    // HostScreen does not announce itself as PanelPlayScreen does, so the fixture has to show it;
    // being the current screen is a separate matter from being the shown panel.
    AmuletManager::ShowPanel(*screen_);
  }
  void TearDown() override {
    // The engine was given a raw pointer to a screen that the fixture owns. It is cleared here,
    // while the screen still exists, so that it does not dangle into the next test.
    engine::SetCurrentScreen(nullptr);
    FeatureTest::TearDown();
  }
  static void Amulet(const char* id, std::vector<std::string_view> kinds,
                     std::optional<SelectorSkins> skin = std::nullopt) {
    TableRef type = Table::New();
    for (std::string_view kind : kinds) type->Append(Value(std::string(kind)));
    TableRef record = Table::Map({{"type", type}});
    if (skin) record->Set("skin", EnumNumber(*skin));
    CommonItemsData::ItemOperations ops;
    // The handler captures nothing and reaches its list through the run, so it holds no pointer to
    // a fixture that may be gone.
    ops.on_start = [](const std::string& amulet_id) { Started().push_back(amulet_id); };
    AddCatalogueItem("amulets", id, record, ops);
  }
  static std::vector<std::string>& Started() { return qm::Run().Get<StartedAmulets>().ids; }
  struct StartedAmulets {
    std::vector<std::string> ids;
  };
  static void Clock(int year, int month, int day) {
    engine::SetDeviceTime(Local(year, month, day, 12, 0));
  }
  // Built with the fixture object, before SetUp runs, so SetUp can attach and show it straight
  // away.
  std::shared_ptr<HostScreen> screen_ = engine::MakeScreen<HostScreen>();
};

TEST_F(AmuletPlacementTest, LevelAmuletsFollowLevelSkinKillListAndOnePerKind) {
  // This day lies past the kill dates of 1 December 2025. Level 3 equals the start level of
  // amulet_plain, so the bound is inclusive, and lower start levels are caught up in the same
  // call. The amulet marked custom is never asked about, although its start level of 1 is met.
  Clock(2026, 1, 10);
  SetLevel(3);
  AmuletManager::AssignByLevelUp();
  // The plain amulet is placed though the kill list names it; its twin of the same kind, due
  // too, is refused and still marked complete; the skinned one needs the skin and no kill.
  EXPECT_EQ(screen_->asked,
            (std::vector<std::string>{"amulet_plain", "amulet_plain_twin", "amulet_skinned"}));
  EXPECT_EQ(screen_->placed, (std::vector<std::string>{"amulet_plain", "amulet_skinned"}));
  EXPECT_TRUE(User::GetMarketingAmuletComplete("amulet_plain_twin"));
  EXPECT_EQ(Started(), (std::vector<std::string>{"amulet_plain", "amulet_skinned"}))
      << "the refused twin starts nothing";
  EXPECT_FALSE(User::GetMarketingAmuletComplete("amulet_high"));
  EXPECT_FALSE(User::GetMarketingAmuletComplete("amulet_dated"))
      << "a dated amulet waits for its date";
  EXPECT_TRUE(User::IsAmuletInPanel("amulet_plain"));

  // Takes the amulet off the panel, which frees its kind. If the next call still asks for nothing,
  // the complete mark is what holds it back, not an occupied panel.
  User::RemoveAmuletUseData("amulet_plain");
  screen_->asked.clear();
  AmuletManager::AssignByLevelUp();
  EXPECT_EQ(screen_->asked, std::vector<std::string>{}) << "a complete amulet never comes back";
}

TEST_F(AmuletPlacementTest, DateAmuletsNeedTheirWindowAndTheirLevel) {
  struct Case {
    const char* name;
    int month, day;
    int64_t level;
    std::vector<std::string> placed;
  };
  // amulet_dated needs level 4 and runs to 1 February; amulet_dated_any has no level and runs to 1
  // January. On 1 December, level 3 therefore gets only the second and level 4 gets both, while on
  // 15 January only the first is still open.
  const Case cases[] = {
      {"before_any_window", 11, 30, 9, {}},
      {"first_day_low_level", 12, 1, 3, {"amulet_dated_any"}},
      {"first_day_at_level", 12, 1, 4, {"amulet_dated", "amulet_dated_any"}},
      {"past_one_window", 1, 15, 4, {"amulet_dated"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A placement leaves both a complete mark and a panel entry, and either would keep the amulet
    // from being placed again, so both are undone before each row.
    for (const char* id : {"amulet_dated", "amulet_dated_any"}) {
      User::ClearMarketingAmuletComplete(id);
      if (User::IsAmuletInPanel(id)) User::RemoveAmuletUseData(id);
    }
    screen_->placed.clear();
    Clock(c.month == 12 ? 2025 : 2026, c.month, c.day);
    SetLevel(c.level);
    AmuletManager::AssignByDate();
    EXPECT_EQ(screen_->placed, c.placed);
  }
}

TEST_F(AmuletPlacementTest, TheKillListCondemnsOnTheDeviceClock) {
  Clock(2026, 2, 28);
  EXPECT_TRUE(AmuletManager::IsAmuletMustDie("amulet_plain"));
  EXPECT_FALSE(AmuletManager::IsAmuletMustDie("amulet_later"));
  EXPECT_FALSE(AmuletManager::IsAmuletMustDie("amulet_high"));
  // The corrected clock a day ahead does not move the answer; the device clock does.
  Seams::ConnectCommon();
  // Two days on from noon of 28 February is past the kill date of 1 March, so the answer would
  // flip here if the kill list read the corrected clock.
  KithavenTime::SetCorrection(2 * 86400);
  EXPECT_FALSE(AmuletManager::IsAmuletMustDie("amulet_later"));
  KithavenTime::SetCorrection(0);
  engine::SetDeviceTime(Local(2026, 3, 1, 0, 0));
  EXPECT_TRUE(AmuletManager::IsAmuletMustDie("amulet_later")) << "its exact minute has come";
  EXPECT_THROW(AmuletManager::IsAmuletMustDie(""), GameAssertion);
}

TEST_F(AmuletPlacementTest, TheChestOfferAmuletNeedsAFittingOfferThatLastsMoreThanASecond) {
  struct Case {
    const char* name;
    int64_t level;
    Value converted;
    double seconds_left;
    bool placed;
  };
  // The offer's range is 5 to 10 with both ends included. A nil converted leaves the key out of
  // the offer, which then takes any player in range; true refuses this run's player and false
  // admits them.
  const Case cases[] = {
      {"lowest_level", 5, Value(), 3600, true},     {"highest_level", 10, Value(), 3600, true},
      {"below_range", 4, Value(), 3600, false},     {"above_range", 11, Value(), 3600, false},
      {"payers_only", 7, Value(true), 3600, false}, {"non_payers", 7, Value(false), 3600, true},
      {"one_second_left", 7, Value(), 1, false},    {"two_seconds_left", 7, Value(), 2, true},
  };
  // The offer's dialog opens once per run, with the first placement.
  bool dialog_shown = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind must be free again, or the amulet of an earlier row would both block this placement
    // and make the panel check pass by itself.
    if (User::IsAmuletInPanel(AmuletItemId::ChestOffer))
      User::RemoveAmuletUseData(AmuletItemId::ChestOffer);
    screen_->asked.clear();
    SetLevel(c.level);
    // The end is worked out anew in each row from the present device time, so time spent in
    // earlier rows does not eat into the seconds left.
    const engine::CalendarTime end = engine::LocalCalendar(engine::DeviceTime() + c.seconds_left);
    TableRef offer = Table::Map({{"user_level_range", Table::List({5, 10})},
                                 {"end_date", Table::Map({{"year", end.year},
                                                          {"month", end.month},
                                                          {"day", end.day},
                                                          {"hour", end.hour},
                                                          {"min", end.minute},
                                                          {"sec", end.second}})}});
    if (!c.converted.IsNil()) offer->Set("user_converted", c.converted);
    Save()->Set("chest_offer", offer);
    // The offer counts as ready in the refused rows too, so a refusal comes from the placement's
    // own conditions and not from a missing offer.
    ASSERT_TRUE(User::IsChestOfferReady());
    AmuletManager::AssignChestOffer(screen_.get());
    engine::Pump(600);  // the dialog's opening
    EXPECT_EQ(User::IsAmuletInPanel(AmuletItemId::ChestOffer), c.placed);
    EXPECT_EQ(screen_->asked.size(), c.placed ? 1u : 0u) << "the amulet";
    // Only the first placed row, lowest_level, expects the dialog; the later placed rows expect
    // the amulet without it.
    EXPECT_EQ(ChestOfferDialog::IsInstanceOpen(screen_.get()), c.placed && !dialog_shown)
        << "then its dialog";
    dialog_shown = dialog_shown || c.placed;
    // Closed and pumped in each row, so that a dialog left open cannot be mistaken for one opened
    // by the next row.
    ChestOfferDialog::CloseInstance(screen_.get());
    engine::Pump(600);
  }
}

TEST_F(AmuletPlacementTest, DealsGoToTheShownPanel) {
  AmuletManager::AddZqOverlay("deal_7");
  AmuletManager::RemoveZqOverlay("deal_7");
  EXPECT_EQ(screen_->deals, (std::vector<std::string>{"+deal_7", "-deal_7"}));
}

// The map's panel is shown while the map stands: a later one takes the place of an earlier one,
// dropping one no longer shown changes nothing, and with none shown every road does nothing.
TEST_F(AmuletPlacementTest, EveryRoadReachesTheShownPanelAndNoneWhenItIsDropped) {
  // This screen is neither attached to the stage nor made current; ShowPanel alone decides who
  // receives the calls.
  std::shared_ptr<HostScreen> owner = engine::MakeScreen<HostScreen>();
  HostScreen& later = *owner;
  AmuletManager::ShowPanel(later);
  // Dropping takes effect only for the panel that is shown at the moment, so an old map that
  // unloads late does not cut off its successor.
  AmuletManager::DropPanel(*screen_);
  ASSERT_EQ(AmuletManager::ShownPanel(), &later) << "dropping an earlier panel took the later";
  EXPECT_TRUE(AmuletManager::AssignAmulet("amulet_plain"));
  AmuletManager::RemoveAmulet("amulet_plain");
  AmuletManager::AddZqOverlay("3");
  EXPECT_EQ(later.placed, (std::vector<std::string>{"amulet_plain"}));
  EXPECT_EQ(later.removed, (std::vector<std::string>{"amulet_plain"}));
  EXPECT_EQ(later.deals, (std::vector<std::string>{"+3"}));
  EXPECT_TRUE(screen_->asked.empty()) << "the earlier panel was asked";

  AmuletManager::DropPanel(later);
  EXPECT_EQ(AmuletManager::ShownPanel(), nullptr);
  EXPECT_FALSE(AmuletManager::AssignAmulet("amulet_skinned"));
  AmuletManager::RemoveAmulet("amulet_plain");
  AmuletManager::AddZqOverlay("4");
  SetLevel(3);
  AmuletManager::AssignByLevelUp();
  // The dropped screen is still alive and would record a stray call, so its unchanged lists show
  // that nothing reached it after the drop.
  EXPECT_EQ(later.asked, (std::vector<std::string>{"amulet_plain"}));
  EXPECT_EQ(later.removed.size(), 1u);
  EXPECT_EQ(later.deals.size(), 1u);
  EXPECT_FALSE(User::IsAmuletInPanel("amulet_skinned"));
  // The mark is set without regard to whether a panel took the amulet, so a later level-up does
  // not offer it again.
  EXPECT_TRUE(User::GetMarketingAmuletComplete("amulet_skinned"))
      << "a level amulet due with no map standing is marked complete and placed nowhere";
}

}  // namespace
}  // namespace qm::testing::feature
