// The house dialog on the town map: a card per location with its lock, each lock kind open only in
// its own state and unlocked by its rule (items, coins, level with the stamp buy-out), a paid
// unlock fading only its own lock, and the entry cost of an open card taken once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/selectors/location_object.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

// The tests take their locations from the balance by lock state instead of naming them, so they
// keep working when a location's lock changes. Where no location has the needed lock, the test is
// skipped.
class LocationDialogTest : public MapTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use map_ without a
  // check of their own.
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  // The first location (house, location) in the given state for the player now.
  static std::optional<std::pair<std::string, std::string>> FindIn(LocationLockState state) {
    // The answer depends on the player's profile at the time of the call: a level set earlier in
    // the test can change which location is found. Houses and locations are tried in list order,
    // and the first match wins.
    for (const std::string& house : Locations::HousesListId())
      for (const std::string& location : Locations::GetHouseLocationsList(house))
        if (User::GetLocationState(location) == state) return std::make_pair(house, location);
    return std::nullopt;
  }
  // The same with the player at the level cap, past every level lock.
  static std::optional<std::pair<std::string, std::string>> FindPastLevels(
      LocationLockState state) {
    // The player stays at the level cap after the call, so the rest of the test runs at that level
    // too. Without it a level lock could hide the items or coins lock being looked for.
    User::SetUserLevel(static_cast<int64_t>(Balance::getLevelCap()));
    return FindIn(state);
  }
  // A missing widget counts as not shown, so an expectation of false also passes for a card that
  // has no such lock at all.
  static bool Shown(LocationDialog* dialog, const std::string& location, const char* postfix) {
    engine::Widget* w = dialog->GetField(location + postfix);
    return w != nullptr && w->IsVisible();
  }
  SelectorScreen* map_ = nullptr;
};

// Which lock shows in which state: the one of the state, and no other.
TEST_F(LocationDialogTest, EachCardShowsTheLockOfItsStateAndNoOther) {
  // States left out of this map, OPEN among them, expect no lock whatsoever.
  const std::map<LocationLockState, const char*> own = {
      {LocationLockState::LEVEL, LocationDialog::kPremiumLockPostfix},
      {LocationLockState::UPDATE, LocationDialog::kGameUpdateLockPostfix},
      {LocationLockState::ITEMS, LocationDialog::kItemsLockPostfix},
      {LocationLockState::COINS, LocationDialog::kMoneyLockPostfix},
  };
  // All four locks are checked on each card. In state ITEMS the items lock must show and the other
  // three must not; in state OPEN the lookup finds nothing, so all four must be hidden.
  const char* all[] = {LocationDialog::kPremiumLockPostfix, LocationDialog::kGameUpdateLockPostfix,
                       LocationDialog::kItemsLockPostfix, LocationDialog::kMoneyLockPostfix};
  int houses_seen = 0;
  for (const std::string& house : Locations::HousesListId()) {
    LocationDialog* dialog = OpenHouseDialog(*map_, house);
    ASSERT_NE(dialog, nullptr) << house;
    ++houses_seen;
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      const LocationLockState state = User::GetLocationState(location);
      SCOPED_TRACE(location + " in state " + std::to_string(static_cast<int>(state)));
      for (const char* postfix : all) {
        const auto it = own.find(state);
        // The end check comes first because dereferencing end() is undefined. The std::string
        // makes this a comparison of text, not of pointers.
        const bool expected = it != own.end() && std::string(it->second) == postfix;
        EXPECT_EQ(Shown(dialog, location, postfix), expected) << postfix;
      }
      auto* card = dialog->GetField<LocationObject>(location + LocationDialog::kCardPostfix);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->location_btn()->IsVisible(), state == LocationLockState::OPEN);
      // The name plate also shows on cards locked by items or coins, whereas the play button needs
      // OPEN. Cards in states LEVEL and UPDATE show neither.
      const bool plate = state == LocationLockState::OPEN || state == LocationLockState::ITEMS ||
                         state == LocationLockState::COINS;
      EXPECT_EQ(Shown(dialog, location, LocationDialog::kNamePostfix), plate);
    }
    // Each house dialog is closed, and given frames to finish closing, before the next one opens.
    dialog->onCancelBtnClick();
    Frames(600);
  }
  // Guards against an empty or shortened house list, with which the loops above would pass without
  // checking anything. The number has to change together with the list.
  EXPECT_EQ(houses_seen, 17);
}

TEST_F(LocationDialogTest, ACoinsUnlockFadesOnlyItsOwnLockAndOpensTheCard) {
  const auto found = FindPastLevels(LocationLockState::COINS);
  // Having no such location is a property of the balance and not a failure, so the test is
  // skipped.
  if (!found) GTEST_SKIP() << "no coins-locked location in the shipped balance";
  const auto& [house, location] = *found;
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  auto* lock = dialog->GetField<MoneyLockObject>(location + LocationDialog::kMoneyLockPostfix);
  ASSERT_TRUE(lock->IsVisible());
  // The price is dereferenced unchecked: a location in state COINS is expected to have a price in
  // coins.
  const double price = *Balance::GetHOUnlockPrice(location).money;
  // Adding the price and 5 more makes the purchase affordable whatever the player held. The
  // balance is read after that, so with a price of 100 the purse must end exactly 100 below it.
  User::addMoney(price + 5);
  const double before = User::GetMoneyValue();
  auto* buy = lock->GetField<engine::Button>("lock_money_buy_btn");
  // The handler is called directly, so the second call reaches it even though the button is
  // disabled by then. The handler itself has to refuse the second payment.
  lock->onLockedLocBuyClick();
  lock->onLockedLocBuyClick();  // a second tap while the lock fades pays nothing
  EXPECT_EQ(User::GetMoneyValue(), before - price);
  EXPECT_FALSE(buy->IsEnabled());
  EXPECT_EQ(User::GetLocationState(location), LocationLockState::OPEN);
  EXPECT_TRUE(lock->IsTransformRunning()) << "the paying lock fades out";
  for (const char* other : {LocationDialog::kItemsLockPostfix, LocationDialog::kPremiumLockPostfix,
                            LocationDialog::kGameUpdateLockPostfix}) {
    // Checking for a running transform as well as visibility catches a fade started on a lock that
    // was already hidden.
    engine::Widget* w = dialog->GetField(location + other);
    EXPECT_FALSE(w->IsVisible()) << other;
    EXPECT_FALSE(w->IsTransformRunning()) << other;
  }
  // The play button appears in the open dialog at once, while the paid lock is still fading above
  // it.
  EXPECT_TRUE(dialog->GetField<LocationObject>(location + LocationDialog::kCardPostfix)
                  ->location_btn()
                  ->IsVisible());
  // Long enough for the fade to end, after which the lock must be hidden and not merely
  // transparent.
  Frames(1600);
  EXPECT_FALSE(lock->IsVisible());
}

TEST_F(LocationDialogTest, ACoinsUnlockThePlayerCannotAffordChangesNothing) {
  const auto found = FindPastLevels(LocationLockState::COINS);
  if (!found) GTEST_SKIP() << "no coins-locked location in the shipped balance";
  const auto& [house, location] = *found;
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  auto* lock = dialog->GetField<MoneyLockObject>(location + LocationDialog::kMoneyLockPostfix);
  // Taking out the whole balance leaves nothing to pay with, whatever the player started with.
  User::withdrawMoney(User::GetMoneyValue());
  lock->onLockedLocBuyClick();
  EXPECT_EQ(User::GetLocationState(location), LocationLockState::COINS);
  EXPECT_TRUE(lock->IsVisible());
  // The button stays enabled, so the player can try again after getting coins.
  EXPECT_TRUE(lock->GetField<engine::Button>("lock_money_buy_btn")->IsEnabled());
}

TEST_F(LocationDialogTest, TheLevelLockIsBoughtOutForStampsWithinTheWindowOnly) {
  // FindIn and not FindPastLevels: raising the player to the cap would remove the very lock this
  // test needs.
  const auto found = FindIn(LocationLockState::LEVEL);
  if (!found) GTEST_SKIP() << "no level-locked location";
  const auto& [house, location] = *found;
  const int64_t unlock = Balance::getLocationUnlockLevel(location);
  // How many levels below the unlock level the stamp purchase is already offered.
  const double window = Balance::GetDeltaUserLevelPremiumUnlock();
  const bool priced = Balance::GetHOUnlockPrice(location).premium_money.has_value();
  // Out of reach: the button is disabled.
  User::SetUserLevel(1);
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  auto* lock = dialog->GetField<PremiumLockObject>(location + LocationDialog::kPremiumLockPostfix);
  auto* buy = lock->GetField<engine::Button>("lock_premium_buy_btn");
  // At level 1 the distance is unlock - 1. With an unlock level of 5 and a window of 2, 4 exceeds
  // 2 and the button is disabled; with an unlock level of 3 the distance is 2 and a priced
  // location can be bought.
  EXPECT_EQ(buy->IsEnabled(), priced && static_cast<double>(unlock - 1) <= window);
  // The skip follows the check above, so the disabled button of an unpriced location is still
  // tested. A window under 1 would not cover even the level just below the unlock level, which is
  // used next.
  if (!priced || window < 1) GTEST_SKIP() << "the location has no stamp buy-out";
  dialog->onCancelBtnClick();
  Frames(600);
  // The highest level that is still locked, at a distance of 1 and so inside any window that got
  // past the skip.
  User::SetUserLevel(unlock - 1);
  // Reopened so that the dialog shows the new level. The lock and buy pointers from the first
  // opening are used again, so the test counts on the dialog and its widgets being kept.
  dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(buy->IsEnabled());
  User::addPremiumMoney(*Balance::GetHOUnlockPrice(location).premium_money);
  const double stamps = User::GetPremiumValue();
  lock->onLockedLocBuyClick();
  lock->onLockedLocBuyClick();
  EXPECT_EQ(User::GetPremiumValue(), stamps - *Balance::GetHOUnlockPrice(location).premium_money);
  // Only the level lock is claimed to be gone: the location may still have another lock behind it,
  // so OPEN is not required.
  EXPECT_NE(User::GetLocationState(location), LocationLockState::LEVEL);
  EXPECT_TRUE(lock->IsTransformRunning());
}

TEST_F(LocationDialogTest, TheItemsLockOpensForItsItemsAndTakesThemOnce) {
  const auto found = FindPastLevels(LocationLockState::ITEMS);
  if (!found) GTEST_SKIP() << "no items-locked location";
  const auto& [house, location] = *found;
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  auto* lock = dialog->GetField<ItemsLockObject>(location + LocationDialog::kItemsLockPostfix);
  // Fatal, because the item id is dereferenced several times below.
  ASSERT_TRUE(lock->item_id().has_value());
  auto* use = lock->GetField<engine::Button>("lock_use_items_btn");
  EXPECT_FALSE(use->IsVisible());
  EXPECT_FALSE(User::isLocationReadyForUnlock(location));
  // One item more than needed makes the amount taken visible: if 3 are needed, 4 are added and 1
  // must remain. The final count of exactly 1 also assumes that the player held none before.
  User::AddItem(*lock->item_id(), lock->items_quantity() + 1);
  // Some locks ask for coins besides the items; without them the location might not count as
  // ready.
  if (lock->items_add_cost()) User::addMoney(*lock->items_add_cost());
  // The profile was changed behind the open dialog, so the lock is refreshed by hand before its
  // button is checked.
  lock->Update(false);
  EXPECT_TRUE(use->IsVisible());
  EXPECT_TRUE(User::isLocationReadyForUnlock(location));
  lock->onUseItemsClick();
  lock->onUseItemsClick();
  EXPECT_EQ(User::GetItemQuantity(*lock->item_id()), 1);
  EXPECT_NE(User::GetLocationState(location), LocationLockState::ITEMS);
}

// One row for the counter text: the number held, the number needed and the exact string with its
// padding.
struct QuantityCase {
  const char* name;
  double held;
  double needed;
  const char* text;
};

// QuantityText is static, so these cases run without a map, a screen or a player.
class QuantityTextTest : public ::testing::TestWithParam<QuantityCase> {};

// Each number is padded with spaces to two characters, and the held number is capped at the needed
// one: 7 of 3 reads " 3/ 3". A wider number is not cut, so 5 of 120 reads " 5/120".
TEST_P(QuantityTextTest, ShowsHeldOfNeededInTwoColumnFields) {
  EXPECT_EQ(ItemsLockObject::QuantityText(GetParam().held, GetParam().needed), GetParam().text);
}

void PrintTo(const QuantityCase& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Counts, QuantityTextTest,
                         ::testing::Values(QuantityCase{"short", 1, 3, " 1/ 3"},
                                           QuantityCase{"enough", 3, 3, " 3/ 3"},
                                           QuantityCase{"more_than_needed", 7, 3, " 3/ 3"},
                                           QuantityCase{"wide_numbers", 5, 120, " 5/120"}),
                         [](const ::testing::TestParamInfo<QuantityCase>& info) {
                           return std::string(info.param.name);
                         });

// These lookups are static and need no open dialog. An unknown part or a level past the table
// gives an empty name, as "header_line" does at level 9.
TEST(HouseDialogSprites, DecorAndFramesFollowTheLevelsRoot) {
  EXPECT_EQ(LocationDialog::DecorSprite("header_line", 0),
            "sel_loc_dlg_back_metal_header_line_spr");
  EXPECT_EQ(LocationDialog::DecorSprite("header_line", 1),
            "sel_loc_dlg_back_paper_header_line_spr");
  EXPECT_EQ(LocationDialog::DecorSprite("header_badge", 8), "house_dialog_taaffeite_top_spr");
  EXPECT_EQ(LocationDialog::DecorSprite("no_such_part", 3), "");
  EXPECT_EQ(LocationDialog::DecorSprite("header_line", 9), "");
  EXPECT_EQ(SelectorLocationObjectBack::GetPartSprite("location_up", 5),
            "sel_loc_dlg_small_frame_gold_up_spr");
  EXPECT_EQ(SelectorLocationObjectBack::GetPartSprite("location_up", 0),
            "sel_loc_dlg_small_frame_metal_up_spr");
  // Level 0 is not the same material everywhere: the picture frame is paper here, while the header
  // line and the small frame are metal. The progress bar's name has no material in it at level 0.
  EXPECT_EQ(LocationObject::PictureFrameSprite(0), "play_btn_paper_img_spr");
  EXPECT_EQ(LocationObject::ProgressBarSprite(0), "complete_level_progress_bar_spr");
  EXPECT_EQ(LocationObject::ProgressBarSprite(3), "complete_level_progress_bar_bronze_spr");
}

// A card names the rank of its location's mastery level, and once the dialog has opened its bar
// fills over the last `reroll` units (location_pb_settings: reroll 10, fill_time 0.02 s a unit;
// the full bar, 100 units, takes 2 s).
TEST_F(LocationDialogTest, ACardShowsItsRankAndItsBarFillsInAfterTheDialogOpens) {
  // An open location is required here, so its absence fails the test instead of skipping it.
  const auto found = FindIn(LocationLockState::OPEN);
  ASSERT_TRUE(found.has_value());
  const auto& [house, location] = *found;
  struct Case {
    int64_t level;
    const char* rank;
  };
  for (const Case& c :
       {Case{1, "Apprentice"}, Case{3, "Tracker"}, Case{8, "Legend of the Marsh"}}) {
    SCOPED_TRACE(c.rank);
    User::SetLocationMasteringLevel(location, c.level);
    // Half of the level's sub-levels: half of the bar.
    User::SetMasteringSubLevel(
        location, Balance::GetNumberOfMasteringSubLevels(location, c.level).value_or(0) / 2);
    const double exp = User::CalculateLocationExp(location);
    // The fill starts 10 units short of the goal, so a smaller value would put the start of the
    // bar below zero.
    ASSERT_GT(exp, 10);
    // Opened directly and run for a single frame, to catch the dialog while it is still opening
    // and the bar still waits at its starting value.
    map_->town_houses().OpenSelectorLocation(house);
    Frames(16);
    auto* dialog = dynamic_cast<LocationDialog*>(map_->town_houses().GetHouseDialog(house));
    ASSERT_NE(dialog, nullptr);
    auto* card = dialog->GetField<LocationObject>(location + LocationDialog::kCardPostfix);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->rank_lbl()->text(), c.rank);
    engine::ProgressBar* bar = card->progress_bar();
    // The bar's value is in seconds of fill time. With exp at 50, it starts at (50 - 10) * 0.02 =
    // 0.8 and ends at 50 * 0.02 = 1.0.
    EXPECT_DOUBLE_EQ(bar->value(), (exp - 10) * 0.02);  // set at once while the dialog opens
    // Waits at most 100 frames for the fill to start; if it never does, the assertion below fails
    // instead of the test hanging.
    for (int i = 0; i < 100 && !bar->IsFilling(); ++i) engine::Frame(16);
    ASSERT_TRUE(bar->IsFilling());  // the dialog has opened: the fill runs
    // Ten units take 0.2 s, so one frame of 16 ms moves the bar without finishing it, and the
    // value must lie strictly between start and end.
    engine::Frame(16);
    EXPECT_GT(bar->value(), (exp - 10) * 0.02);
    EXPECT_LT(bar->value(), exp * 0.02);
    Frames(400);
    EXPECT_FALSE(bar->IsFilling());
    // progress() is a share of the whole bar, so 50 units out of 100 give 0.5.
    EXPECT_DOUBLE_EQ(bar->progress(), exp / 100);
    dialog->onCancelBtnClick();
    Frames(600);
  }
}

TEST_F(LocationDialogTest, APlayButtonTappedTwiceTakesTheEntryCostOnceAndEntersOnce) {
  const auto found = FindIn(LocationLockState::OPEN);
  ASSERT_TRUE(found.has_value());
  const auto& [house, location] = *found;
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  auto* card = dialog->GetField<LocationObject>(location + LocationDialog::kCardPostfix);
  const double energy = User::GetValueEnergy();
  const double cost = Balance::getHOEnergyCost(location);
  // Both clicks arrive with no frame between them, before the map can give way to the scene, so
  // the card itself must ignore the second. With energy 50 and a cost of 10, 40 must remain, not
  // 30.
  card->location_btn()->Dispatch(engine::kEventClick);
  card->location_btn()->Dispatch(engine::kEventClick);
  EXPECT_EQ(User::GetValueEnergy(), energy - cost);
  // IsLoading() is tested first, so the current screen is not touched while a load is running. The
  // loop gives up after 400 frames, about 6.4 s, and the check below then reports the wrong
  // screen.
  for (int i = 0; i < 400 && (engine::IsLoading() || engine::CurrentScreen()->GetId() != location);
       ++i)
    engine::Frame(16);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), location);
}

}  // namespace
}  // namespace qm::testing
