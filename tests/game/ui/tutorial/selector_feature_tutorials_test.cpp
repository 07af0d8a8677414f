// The town map's introductions of features for a player past the first run: house mastery, the
// player's name with the friends panel, the wheel of fortune with its tokens, and a seasonal
// event's scene (its house, its keys, their count and the entry), each driven by the overlay's
// taps as a player makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/safe_format.h"
#include "engine/dialog.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items_data/totem_award.h"
#include "game/rules/totems/totem_model.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/collections/collection_complete_dialog.h"
#include "game/ui/collections/collection_row.h"
#include "game/ui/collections/collection_tool_bar_view.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/collection_compiled_notify_dialog.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_award_container.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/selector_tutorial_stages.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_initializers.h"
#include "game/ui/tutorial/tutorial_new_mastering_dialog.h"
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"
#include "game/ui/wheel_of_fortune/timer_tokens.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

namespace qm::testing {
namespace {

class SelectorFeatureTutorialsTest : public MapTest {
 protected:
  // The map of a player who has finished the first run, with the stage at the cursor.
  SelectorScreen* MapAtStage(int64_t stage) {
    Tutorial::StartPastTheTutorial(true);
    SelectorScreen* map = StartOnMap();
    if (!map) return nullptr;
    Frames(300);
    User::SetTutorialSkip(false);
    User::SetCurrentTutorialStage(stage);
    User::setTutorialActive(false);
    return map;
  }
  static std::optional<int64_t> Cursor() { return User::GetCurrentTutorialStage(); }
  // The overlay of the map, open with a hint.
  static TutorialHintDialog* OpenHint(SelectorScreen* map) {
    TutorialHintDialog* hint = TutorialHintDialog::GetInstance(map);
    return hint && hint->IsDialogOpened() ? hint : nullptr;
  }
  static std::string HintText(SelectorScreen* map, const char* key) {
    TutorialHintDialog* hint = OpenHint(map);
    return hint ? hint->settings_table()->Get(key).String().value_or("") : std::string();
  }
  // A tap on the open overlay's lit spot.
  static void TapHint(SelectorScreen* map) {
    if (TutorialHintDialog* hint = OpenHint(map)) hint->OnCancelBtnClick();
    Frames(1000);
  }
};

// The first quest's complete dialog lit by its stage's hint: the tap on the lit OK presses the
// dialog's own OK, which closes it.
TEST_F(SelectorFeatureTutorialsTest, TheFirstQuestsCompleteHintPressesTheDialogsOk) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_FirstQuestCompleteDlg);
  ASSERT_NE(map, nullptr);
  QuestCompleteDialog* complete = map->quests_cnt()->createQuestCompleteDialog();
  complete->SetQuestId("StoryLineQuest_FoundKey");
  complete->Open();
  Frames(1000);
  ASSERT_TRUE(complete->IsOpen());
  map->tutorial_stages()->onFirstQuestCompleteDlgTutorial();
  Frames(500);
  ASSERT_NE(OpenHint(map), nullptr);
  TapHint(map);
  EXPECT_FALSE(complete->IsOpen());
}

// The quest tutorial of a location that no coin lock holds yet (the station's hall below its
// level) skips the quest's own hints: the map turns to the station and lights it, its tap opens
// the house, the location's lock and then its card are lit, and the card's tap marks the quest's
// tutorial done; the cursor stays where it stood and a player who holds the hall's price gets no
// coins.
TEST_F(SelectorFeatureTutorialsTest, TheQuestTutorialOfALocationWithoutACoinLockStartsAtItsHouse) {
  SelectorScreen* map = MapAtStage(24);
  ASSERT_NE(map, nullptr);
  const char* quest = "SmallStoryQuest_BuyDoorknobAndResearchLoc";
  const char* station = "railway_station";
  ASSERT_EQ(User::GetLocationState("RailwayStationLocation"), LocationLockState::LEVEL);
  User::SetMoney(Balance::GetLocationUnlockAdditionalCost("RailwayStationLocation").value_or(0));
  const double coins = User::GetMoneyValue();
  map->tutorial_stages()->ShowQuestCustomTutorial(Tutorial::Stage_BuyDoorKnob);
  EXPECT_EQ(User::isTutorialActive(), std::optional<bool>(true));
  Frames(100);
  TutorialHintDialog* house = OpenHint(map);
  ASSERT_NE(house, nullptr);
  SelectorHouse* selector_house = map->town_houses().GetHouse(station);
  ASSERT_NE(selector_house, nullptr);
  EXPECT_EQ(house->control(), selector_house->GetContainer()->GetField("house_btn"));
  TapHint(map);
  ASSERT_TRUE(map->town_houses().CheckHouseDialog(station));
  EXPECT_TRUE(map->town_houses().GetHouseDialog(station)->IsOpen());
  ASSERT_NE(OpenHint(map), nullptr) << "the lock";
  EXPECT_EQ(User::GetMoneyValue(), coins);
  TapHint(map);
  ASSERT_NE(OpenHint(map), nullptr) << "the card";
  EXPECT_FALSE(User::IsCustomQuestTutorialFinished(quest));
  TapHint(map);
  EXPECT_TRUE(User::IsCustomQuestTutorialFinished(quest));
  EXPECT_EQ(Cursor(), std::optional<int64_t>(24));
}

// The quest tutorial of the station's hall, held by the coin lock of its own price once the player
// has its level. Each of its five hints lights its own control; the lock's hint tops the coins up
// to the price and no further, once for the quest, even when the tutorial runs again.
class CustomQuestCoinLockTest : public SelectorFeatureTutorialsTest {
 protected:
  static constexpr const char* kQuest = "SmallStoryQuest_BuyDoorknobAndResearchLoc";
  static constexpr const char* kLocation = "RailwayStationLocation";
  static constexpr const char* kHouse = "railway_station";
  double price_ = 0;  // the hall's coin price in the shipped balance
  SelectorScreen* MapWithTheLockedHall() {
    SelectorScreen* map = MapAtStage(24);
    if (!map) return nullptr;
    User::SetUserLevel(Balance::getLocationUnlockLevel(kLocation));
    price_ = Balance::GetLocationUnlockAdditionalCost(kLocation).value_or(0);
    return map;
  }
  // Whether the open hint's lit spot stands on the widget (one on the zoomed map where the map
  // shows it).
  static ::testing::AssertionResult SpotOn(SelectorScreen* map, engine::Widget* widget,
                                           bool on_map = false) {
    TutorialHintDialog* hint = OpenHint(map);
    if (!hint) return ::testing::AssertionFailure() << "no hint open";
    if (!widget) return ::testing::AssertionFailure() << "no control";
    const Tutorial::HintPlacement& spot = hint->placement();
    engine::Rect box = widget->rect();
    if (on_map) {
      const engine::Point a = engine::WidgetToStagePoint(*widget, {box.x, box.y});
      const engine::Point b = engine::WidgetToStagePoint(*widget, {box.x + box.w, box.y + box.h});
      box = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    const bool in = spot.centre_x >= box.x && spot.centre_x <= box.x + box.w &&
                    spot.centre_y >= box.y && spot.centre_y <= box.y + box.h;
    if (in) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "spot at " << spot.centre_x << "," << spot.centre_y << "; control at " << box.x << ","
           << box.y << " " << box.w << "x" << box.h;
  }
  LocationDialog* Station(SelectorScreen* map) {
    return map->town_houses().CheckHouseDialog(kHouse) ? map->town_houses().GetHouseDialog(kHouse)
                                                       : nullptr;
  }
  engine::Widget* OnCard(SelectorScreen* map, const char* postfix, const char* button) {
    LocationDialog* dialog = Station(map);
    engine::Widget* card = dialog ? dialog->GetField(std::string(kLocation) + postfix) : nullptr;
    return card ? card->GetField(button) : nullptr;
  }
};

TEST_F(CustomQuestCoinLockTest, EachHintLightsItsControlAndTheLockTopsTheCoinsUpToThePriceOnce) {
  SelectorScreen* map = MapWithTheLockedHall();
  ASSERT_NE(map, nullptr);
  ASSERT_GT(price_, 250) << "the hall has a coin price of its own";
  ASSERT_EQ(User::GetLocationState(kLocation), LocationLockState::COINS);
  User::SetMoney(price_ - 250);
  map->tutorial_stages()->ShowQuestCustomTutorial(Tutorial::Stage_BuyDoorKnob);
  Frames(1000);
  // The quest's cell: its spot is the record's own.
  ASSERT_NE(OpenHint(map), nullptr) << "the quest";
  EXPECT_EQ(OpenHint(map)->control(), nullptr);
  TapHint(map);
  QuestConditionDialog* condition = map->quests_cnt()->quest_condition_dlg();
  ASSERT_NE(condition, nullptr);
  EXPECT_TRUE(condition->IsOpen());
  engine::Widget* task = condition->GetField("task_01_cnt");
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(SpotOn(map, task->GetField("task_position_button"))) << "the find button";
  TapHint(map);
  EXPECT_FALSE(condition->IsOpen());
  Frames(2000);
  SelectorHouse* station = map->town_houses().GetHouse(kHouse);
  ASSERT_NE(station, nullptr);
  ASSERT_NE(OpenHint(map), nullptr) << "the house";
  EXPECT_EQ(OpenHint(map)->control(), station->GetContainer()->GetField("house_btn"));
  EXPECT_TRUE(SpotOn(map, station->GetContainer()->GetField("house_btn"), true)) << "the house";
  EXPECT_EQ(User::GetMoneyValue(), price_ - 250);
  TapHint(map);
  ASSERT_NE(Station(map), nullptr);
  EXPECT_TRUE(Station(map)->IsOpen());
  // The lock: coins up to the price, the spot on its buy button.
  EXPECT_EQ(User::GetMoneyValue(), price_);
  EXPECT_TRUE(User::IsCustomQuestResourceGiven(kQuest));
  EXPECT_TRUE(SpotOn(map, OnCard(map, LocationDialog::kMoneyLockPostfix, "lock_money_buy_btn")))
      << "the lock";

  // The tutorial run again before the lock is bought: no second top-up.
  User::SetMoney(100);
  map->tutorial_stages()->ShowQuestCustomTutorial(Tutorial::Stage_BuyDoorKnob);
  Frames(100);
  TapHint(map);
  TapHint(map);
  Frames(2000);
  TapHint(map);
  ASSERT_NE(OpenHint(map), nullptr) << "the lock again";
  EXPECT_EQ(User::GetMoneyValue(), 100);
  User::SetMoney(price_ + 40);
  // The lock's tap buys the porch for its price; the open card is lit next.
  TapHint(map);
  EXPECT_TRUE(User::IsLocationPurchased(kLocation));
  EXPECT_EQ(User::GetMoneyValue(), 40);
  ASSERT_NE(OpenHint(map), nullptr) << "the card";
  EXPECT_TRUE(SpotOn(map, OnCard(map, LocationDialog::kCardPostfix, "location_btn"))) << "the card";
  EXPECT_FALSE(User::IsCustomQuestTutorialFinished(kQuest));
  TapHint(map);
  EXPECT_TRUE(User::IsCustomQuestTutorialFinished(kQuest));
  EXPECT_EQ(Cursor(), std::optional<int64_t>(24));
}

// A player who holds the price already or more gets nothing, and the quest keeps its top-up.
TEST_F(CustomQuestCoinLockTest, APlayerWhoCanPayTheLockGetsNoCoins) {
  SelectorScreen* map = MapWithTheLockedHall();
  ASSERT_NE(map, nullptr);
  for (double coins : {price_, price_ + 1}) {
    User::SetMoney(coins);
    map->tutorial_stages()->ShowQuestCustomTutorial(Tutorial::Stage_BuyDoorKnob);
    Frames(100);
    TapHint(map);
    TapHint(map);
    Frames(2000);
    TapHint(map);
    ASSERT_NE(OpenHint(map), nullptr) << "the lock";
    EXPECT_EQ(User::GetMoneyValue(), coins);
    EXPECT_FALSE(User::IsCustomQuestResourceGiven(kQuest));
  }
}

// The collection tutorial: a player who holds four items of the first collection and no rope is
// brought the fifth by an award on the map. The complete notice's OK is lit; its tap gives the
// rope the compile needs, closes the notice and opens the collections dialog, whose hint stands on
// the compile button of the collection's row; that tap compiles the set and moves the tutorial on
// to the compiled notice, whose OK is lit and whose tap ends the tutorial.
class CollectionTutorialTest : public SelectorFeatureTutorialsTest {
 protected:
  static constexpr const char* kCollection = "collection_home_return";
  static constexpr const char* kLastItem = "collection_home_return_suitcase";
  static constexpr const char* kFinalItem = "collection_home_return_gnome_final";
  static constexpr const char* kRope = "tool_item_rope";
  SelectorScreen* MapWithFourItems() {
    SelectorScreen* map = MapAtStage(24);
    if (!map) return nullptr;
    for (const char* id : {"collection_home_return_camera", "collection_home_return_compass",
                           "collection_home_return_pocket_watch", "collection_home_return_letter"})
      User::AddItem(id, 1, "test");
    Tutorial::InitializeCollectionCompileTutorial(std::string(kCollection));
    return map;
  }
  static ::testing::AssertionResult SpotOn(SelectorScreen* map, engine::Widget* widget) {
    TutorialHintDialog* hint = OpenHint(map);
    if (!hint) return ::testing::AssertionFailure() << "no hint open";
    if (!widget) return ::testing::AssertionFailure() << "no control";
    const Tutorial::HintPlacement& spot = hint->placement();
    const engine::Rect& box = widget->rect();
    if (spot.centre_x >= box.x && spot.centre_x <= box.x + box.w && spot.centre_y >= box.y &&
        spot.centre_y <= box.y + box.h)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "spot at " << spot.centre_x << "," << spot.centre_y << "; control at " << box.x << ","
           << box.y << " " << box.w << "x" << box.h;
  }
  static engine::Widget* CompileButton(SelectorScreen* map) {
    CollectionsDialog* dialog = CollectionsDialog::GetInstance(map);
    CollectionsView* view = dialog ? dialog->collections_view() : nullptr;
    CollectionRow* row = view ? view->GetRowView(kCollection) : nullptr;
    return row && row->tool_bar() ? row->tool_bar()->compile_collection_btn() : nullptr;
  }
  // Plays the tutorial from the lit OK of the open complete notice to its end.
  void PlayFromTheCompleteNotice(SelectorScreen* map) {
    ASSERT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_GoToCollectionHint));
    ASSERT_TRUE(CollectionCompleteDialog::TutorialIsInstanceOpen(map));
    engine::Widget* ok = CollectionCompleteDialog::TutorialGetControl(map, "ok_btn");
    ASSERT_NE(OpenHint(map), nullptr) << "the complete notice";
    EXPECT_EQ(OpenHint(map)->control(), ok);
    EXPECT_TRUE(SpotOn(map, ok)) << "the complete notice's OK";
    EXPECT_EQ(User::GetItemQuantity(kRope), 0);
    TapHint(map);
    EXPECT_EQ(User::GetItemQuantity(kRope), 1) << "the rope the compile needs";
    EXPECT_FALSE(CollectionCompleteDialog::TutorialIsInstanceOpen(map));
    ASSERT_TRUE(CollectionsDialog::TutorialIsInstanceOpen(map));
    ASSERT_NE(OpenHint(map), nullptr) << "the collections dialog";
    EXPECT_TRUE(SpotOn(map, CompileButton(map))) << "the compile button";
    EXPECT_FALSE(User::IsCollectionCompleteTutorialShown());
    TapHint(map);
    Frames(3000);
    EXPECT_EQ(User::GetItemQuantity(kFinalItem), 1);
    EXPECT_EQ(User::GetItemQuantity(kLastItem), 0);
    EXPECT_TRUE(User::IsCollectionCompleteTutorialShown());
    EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_CollectionCompiledInfoHint));
  }
  // The compiled notice's hint lights its OK, whose tap closes it and ends the tutorial.
  void PlayTheCompiledNotice(SelectorScreen* map) {
    engine::Button* compiled_ok = CollectionCompiledNotifyDialog::TutorialGetOkButton(map);
    ASSERT_NE(OpenHint(map), nullptr) << "the compiled notice";
    EXPECT_EQ(OpenHint(map)->control(), compiled_ok);
    EXPECT_TRUE(SpotOn(map, compiled_ok)) << "the compiled notice's OK";
    TapHint(map);
    EXPECT_EQ(OpenHint(map), nullptr);
    EXPECT_NE(Cursor(), std::optional<int64_t>(Tutorial::Stage_CollectionCompiledInfoHint));
    EXPECT_FALSE(Tutorial::isAnyStageActive());
  }
};

TEST_F(CollectionTutorialTest, TheLastItemsNoticeLeadsThroughTheCompileToTheCompiledNotice) {
  SelectorScreen* map = MapWithFourItems();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_GoToCollectionHint));
  map->award_container()->AddCertainObjects(0, 0, 0, {{kLastItem, 1}}, 0, "ho_scene");
  Frames(1000);
  PlayFromTheCompleteNotice(map);
}

// After a restart with no notice open the step opens the notice for the collection's fifth item
// itself, and the tutorial plays on from there.
TEST_F(CollectionTutorialTest, AfterARestartTheStepReopensTheCompleteNotice) {
  SelectorScreen* map = MapWithFourItems();
  ASSERT_NE(map, nullptr);
  User::AddItem(kLastItem, 1, "test");
  ASSERT_FALSE(CollectionCompleteDialog::TutorialIsInstanceOpen(map));
  map->tutorial_stages()->ShowCollectionCompleteDialogHint();
  Frames(1000);
  PlayFromTheCompleteNotice(map);
}

// After a restart past the compile the step opens the collections dialog and the compiled notice
// itself, and lights the notice's OK.
TEST_F(CollectionTutorialTest, AfterARestartTheCompiledNoticeComesBackWithItsOkLit) {
  SelectorScreen* map = MapWithFourItems();
  ASSERT_NE(map, nullptr);
  User::SetCollectionCompleteTutorialShown();
  User::SetCurrentTutorialStage(Tutorial::Stage_CollectionCompiledInfoHint);
  ASSERT_FALSE(CollectionsDialog::TutorialIsInstanceOpen(map));
  map->tutorial_stages()->ShowCollectionCompiledInfoHint();
  Frames(1000);
  EXPECT_TRUE(CollectionsDialog::TutorialIsInstanceOpen(map));
  PlayTheCompiledNotice(map);
}

TEST_F(SelectorFeatureTutorialsTest, TheTwoMedalExplanationClosesItsHintAndEndsTheStage) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_NewMasteringLevels);
  ASSERT_NE(map, nullptr);
  Tutorial::processAction("Action_NewMasteringTutorialStart", map);
  Frames(1000);
  TutorialNewMasteringDialog* dialog = TutorialNewMasteringDialog::GetInstance(map);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->mode(), TutorialNewMasteringDialog::Modes::TWO_MEDALS);
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), nullptr);

  dialog->onOkBtnClick();
  Frames(1000);
  EXPECT_EQ(OpenHint(map), nullptr);
  EXPECT_TRUE(User::IsNewHouseMasteringTutorialFinished());
  EXPECT_FALSE(User::IsMoreHouseMasteringTutorialFinished());
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_NewMasteringLevels + 1));
  EXPECT_FALSE(Tutorial::isAnyStageActive());
}

TEST_F(SelectorFeatureTutorialsTest, TheFourMedalExplanationOpensWithoutAHint) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_MoreMasteringLevels);
  ASSERT_NE(map, nullptr);
  Tutorial::processAction("Action_MoreMasteringTutorialStart", map);
  Frames(1000);
  TutorialNewMasteringDialog* dialog = TutorialNewMasteringDialog::GetInstance(map);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->mode(), TutorialNewMasteringDialog::Modes::FOUR_MEDALS);
  EXPECT_EQ(OpenHint(map), nullptr);
  dialog->onOkBtnClick();
  Frames(1000);
  EXPECT_TRUE(User::IsMoreHouseMasteringTutorialFinished());
  EXPECT_FALSE(Tutorial::isAnyStageActive());
}

TEST_F(SelectorFeatureTutorialsTest, TheNameHintLeadsToTheFriendsButtonAndOnToTheStampQuest) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ChangeUserName);
  ASSERT_NE(map, nullptr);
  Tutorial::processAction("Action_ChangeUserNameTutorialStart", map);
  Frames(1000);
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), nullptr);
  TapHint(map);
  // The second hint lights the bottom bar's friends button.
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), map->sel_bottom_pnl()->GetField("friends_btn"));
  EXPECT_FALSE(User::IsChangeUserNameTutorialFinished());
  TapHint(map);
  EXPECT_TRUE(User::IsChangeUserNameTutorialFinished());
  // Through the stamp quest, which is assigned and ends at once, to the stamp hint's stage.
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_ThirdHOOnStampHint));
  EXPECT_EQ(OpenHint(map), nullptr);
}

// The wheel tutorial from the tokens a player holds at its start: it tops them up to a spin's
// cost, spins onto the first sector behind the wheel's input lock, pays that sector and leaves a
// player whom the spin left with none one token.
struct WheelTutorialCase {
  const char* name;
  double tokens;        // held at the start
  double after_start;   // held once the first hint shows
  double after_finish;  // held when the stage ends
};
void PrintTo(const WheelTutorialCase& c, std::ostream* os) {
  *os << c.name;
}

class WheelTutorialTest : public SelectorFeatureTutorialsTest,
                          public ::testing::WithParamInterface<WheelTutorialCase> {
 protected:
  static std::string Token() { return Balance::GetTokenId().value_or(""); }
  static void SetTokens(double count) {
    User::RemoveItem(Token(), User::GetItemQuantity(Token()), "test");
    if (count > 0) User::AddItem(Token(), count, "test");
  }
  // Frames until the map's overlay shows a hint, at most `ms`.
  static bool FramesUntilHint(SelectorScreen* map, int ms) {
    for (int t = 0; t < ms && !OpenHint(map); t += 16) engine::Frame(16);
    return OpenHint(map) != nullptr;
  }
};

TEST_P(WheelTutorialTest, TheScriptedSpinStopsOnTheFirstSectorAndPaysIt) {
  const WheelTutorialCase& c = GetParam();
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ShowWheelOfFortuneTutorial);
  ASSERT_NE(map, nullptr);
  SetTokens(c.tokens);
  const WheelOfFortuneLogic::Prize first = WheelOfFortuneLogic::GetRewardAt(1);
  ASSERT_TRUE(first.item_id && first.amount);
  const double coins = User::GetMoneyValue();

  Tutorial::processAction("Action_WheelOfFortuneTutorialStart", map);
  Frames(1000);
  EXPECT_EQ(User::GetItemQuantity(Token()), c.after_start);
  // The first hint lights the bottom bar's wheel button; its tap opens the wheel.
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), map->sel_bottom_pnl()->GetField("wheel_of_fortune_btn"));
  TapHint(map);
  WheelOfFortuneDialog* wheel = WheelOfFortuneDialog::GetInstance(map);
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->IsOpen());
  ASSERT_NE(OpenHint(map), nullptr);  // the tokens
  EXPECT_EQ(OpenHint(map)->control(), wheel->counter_lbl());
  TapHint(map);
  ASSERT_NE(OpenHint(map), nullptr);  // the spin
  EXPECT_EQ(OpenHint(map)->control(), wheel->spin_btn());
  TapHint(map);
  // The spin runs behind the lock; the stop hint comes when it turns at full speed.
  EXPECT_FALSE(BuyTokenDialog::IsInstanceOpen(map));
  EXPECT_TRUE(wheel->ui_lock_btn()->IsVisible());
  ASSERT_TRUE(FramesUntilHint(map, 20000));
  EXPECT_EQ(wheel->wheel()->GetState(), WheelOfFortune::State::TutorialMove);
  TapHint(map);
  // It slows onto the first sector, pays it and shows the result under the last hint.
  ASSERT_TRUE(FramesUntilHint(map, 20000));
  ASSERT_NE(ResultSpinDialog::GetInstance(map), nullptr);
  EXPECT_TRUE(ResultSpinDialog::GetInstance(map)->IsVisible());
  EXPECT_EQ(wheel->wheel()->SectorUnderPointer(), 1u);
  if (*first.item_id == ItemType::COINS) {
    EXPECT_EQ(User::GetMoneyValue(), coins + *first.amount);
  }
  EXPECT_FALSE(User::IsWheelOfFortuneTutorialFinished());
  TapHint(map);
  EXPECT_FALSE(ResultSpinDialog::GetInstance(map) && ResultSpinDialog::GetInstance(map)->IsOpen());
  EXPECT_FALSE(wheel->ui_lock_btn()->IsVisible());
  EXPECT_TRUE(User::IsWheelOfFortuneTutorialFinished());
  EXPECT_EQ(User::GetItemQuantity(Token()), c.after_finish);
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_ShowWheelOfFortuneTutorial + 1));
  EXPECT_FALSE(Tutorial::isAnyStageActive());
}

INSTANTIATE_TEST_SUITE_P(Tokens, WheelTutorialTest,
                         ::testing::Values(WheelTutorialCase{"none", 0, 3, 1},
                                           WheelTutorialCase{"one", 1, 3, 1},
                                           WheelTutorialCase{"a_spin", 3, 3, 1},
                                           WheelTutorialCase{"more", 5, 5, 2}),
                         [](const ::testing::TestParamInfo<WheelTutorialCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SelectorFeatureTutorialsTest, TheTokenHintsWaitForAWheelOpenedWithNoToken) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ShowBuyTokensTutorial);
  ASSERT_NE(map, nullptr);
  const std::string token = Balance::GetTokenId().value_or("");
  User::AddItem(token, 1, "test");
  WheelOfFortuneDialog::OpenInstance(map);
  Frames(1000);
  // With a token in hand nothing shows and the stage waits for the next opening.
  EXPECT_EQ(OpenHint(map), nullptr);
  EXPECT_TRUE(Tutorial::isStageActive(Tutorial::Stage_ShowBuyTokensTutorial));
  WheelOfFortuneDialog* wheel = WheelOfFortuneDialog::GetInstance(map);
  ASSERT_NE(wheel, nullptr);
  wheel->DoClose();
  Frames(1000);
  User::RemoveItem(token, User::GetItemQuantity(token), "test");
  WheelOfFortuneDialog::OpenInstance(map);
  Frames(1000);
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), static_cast<engine::Widget*>(wheel->timer()));
  TapHint(map);
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), wheel->spin_btn());
  EXPECT_FALSE(User::IsWheelOfFortuneBuyTokenTutorialFinished());
  TapHint(map);
  EXPECT_TRUE(User::IsWheelOfFortuneBuyTokenTutorialFinished());
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_ShowBuyTokensTutorial + 1));
  EXPECT_EQ(User::GetItemQuantity(token), 0);
}

// A seasonal event's scene, told on the spring event and on the short Christmas form.
struct EventSceneCase {
  const char* name;
  SelectorSkins event;
  int64_t stage;
  const char* start_action;
  int hints;  // the hints inside the house dialog
};
void PrintTo(const EventSceneCase& c, std::ostream* os) {
  *os << c.name;
}

class EventSceneTutorialTest : public SelectorFeatureTutorialsTest,
                               public ::testing::WithParamInterface<EventSceneCase> {};

TEST_P(EventSceneTutorialTest, TheHintsLeadFromTheHouseIntoTheScene) {
  const EventSceneCase& c = GetParam();
  SelectorScreen* map = MapAtStage(c.stage);
  ASSERT_NE(map, nullptr);
  const std::string location = *Balance::GetEventLocationId(c.event);
  const std::string house = Locations::GetHouseId(location)->house_id;
  User::AddItem(Balance::GetEventDropItemId(c.event), 20, "test");

  Tutorial::processAction(c.start_action, map);
  // The map zooms first, under its touch lock; the house's hint follows a second after.
  EXPECT_TRUE(map->town_cover().touch_lock()->IsVisible());
  EXPECT_EQ(OpenHint(map), nullptr);
  Frames(2100);
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_FALSE(map->town_cover().touch_lock()->IsVisible());
  const bool fills = c.event != SelectorSkins::WINTER_2014;
  const std::string id = std::string("tutorial_") + c.name + "_location_1_lbl";
  EXPECT_EQ(HintText(map, "text"), fills ? SafeFormat(GetString("tutorial", id),
                                                      CommonLocations::GetLocationName(location))
                                         : GetString("tutorial", id));

  // Its tap opens the house, whose opening shows the hints inside it.
  TapHint(map);
  ASSERT_TRUE(map->town_houses().CheckHouseDialog(house));
  EXPECT_TRUE(map->town_houses().GetHouseDialog(house)->IsOpen());
  for (int i = 1; i < c.hints; ++i) {
    ASSERT_NE(OpenHint(map), nullptr) << "hint " << i + 1;
    if (fills && i == 1) {
      const std::string item =
          CommonItems::GetItemName(Balance::GetEventDropItemId(c.event)).value_or("");
      EXPECT_NE(HintText(map, "text").find(item), std::string::npos);
      EXPECT_NE(HintText(map, "text").find(CommonLocations::GetLocationName(location)),
                std::string::npos);
    }
    TapHint(map);
  }
  // The last lights the scene's card; its tap ends the stage and enters the scene.
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(OpenHint(map)->control(), map->town_houses().GetHouseDialog(house)->GetField(
                                          location + LocationDialog::kCardPostfix));
  EXPECT_FALSE(User::IsEventNewSceneTutorialFinished(c.event));
  TapHint(map);
  EXPECT_TRUE(User::IsEventNewSceneTutorialFinished(c.event));
  EXPECT_EQ(Cursor(), std::optional<int64_t>(c.stage + 1));
  for (int i = 0;
       i < 2000 && (!engine::CurrentScreen() || engine::CurrentScreen()->GetId() != location); ++i)
    engine::Frame(16);
  ASSERT_NE(engine::CurrentScreen(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), location);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventSceneTutorialTest,
    ::testing::Values(EventSceneCase{"spring", SelectorSkins::SPRING,
                                     Tutorial::Stage_ShowSpringLocationTutorial,
                                     "Action_SpringLocationTutorialStart", 3},
                      EventSceneCase{"christmas", SelectorSkins::WINTER_2014,
                                     Tutorial::Stage_ShowChristmasHouseTutorial,
                                     "Action_ChristmasLocationTutorialStart", 2}),
    [](const ::testing::TestParamInfo<EventSceneCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(SelectorFeatureTutorialsTest, EveryOpeningOfTheHouseWhileTheStageRunsShowsTheKeysAgain) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ShowSpringLocationTutorial);
  ASSERT_NE(map, nullptr);
  const std::string house =
      Locations::GetHouseId(*Balance::GetEventLocationId(SelectorSkins::SPRING))->house_id;
  Tutorial::processAction("Action_SpringLocationTutorialStart", map);
  Frames(2100);
  TapHint(map);  // the house's hint opens the house
  ASSERT_NE(OpenHint(map), nullptr);
  const std::string keys = HintText(map, "text");
  // The player closes the house at the keys and opens it again by hand.
  map->town_houses().GetHouseDialog(house)->onCancelBtnClick();
  Frames(1000);
  OpenHouseDialog(*map, house);
  Frames(500);
  ASSERT_NE(OpenHint(map), nullptr);
  EXPECT_EQ(HintText(map, "text"), keys);
  EXPECT_TRUE(Tutorial::isStageActive(Tutorial::Stage_ShowSpringLocationTutorial));
}

TEST_F(SelectorFeatureTutorialsTest, WithoutTheKeysTheEntryWaitsAndTheHouseShowsTheKeysAgain) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ShowChristmasHouseTutorial);
  ASSERT_NE(map, nullptr);
  const std::string key = Balance::GetEventDropItemId(SelectorSkins::WINTER_2014);
  User::RemoveItem(key, User::GetItemQuantity(key), "test");
  const std::string house =
      Locations::GetHouseId(*Balance::GetEventLocationId(SelectorSkins::WINTER_2014))->house_id;
  Tutorial::processAction("Action_ChristmasLocationTutorialStart", map);
  Frames(2100);
  TapHint(map);  // the house
  TapHint(map);  // the keys
  TapHint(map);  // the entry: the keys are missing
  EXPECT_FALSE(User::IsEventNewSceneTutorialFinished(SelectorSkins::WINTER_2014));
  EXPECT_TRUE(Tutorial::isStageActive(Tutorial::Stage_ShowChristmasHouseTutorial));
  Frames(2000);
  ASSERT_NE(engine::CurrentScreen(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  // With the keys in hand the next opening of the house leads in again.
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
    if (d != map->town_houses().GetHouseDialog(house) && d->id() != "scene") d->Close();
  map->town_houses().GetHouseDialog(house)->onCancelBtnClick();
  Frames(1000);
  User::AddItem(key, 20, "test");
  OpenHouseDialog(*map, house);
  Frames(500);
  TapHint(map);
  TapHint(map);
  EXPECT_TRUE(User::IsEventNewSceneTutorialFinished(SelectorSkins::WINTER_2014));
  EXPECT_FALSE(Tutorial::isAnyStageActive());
}

// The first totem's award is held back when its experience would raise a level: at the next
// level's threshold exactly, not one point short.
TEST_F(SelectorFeatureTutorialsTest, ATotemAwardThatWouldRaiseALevelIsHeldBack) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ShowTotemTutorial);
  ASSERT_NE(map, nullptr);
  User::InitTotem("totem_police");
  User::SetTotemMasteringLevel("totem_police", 1);
  const double award = TotemItemsFunc::GetTotemAwardData("totem_police").experience;
  ASSERT_GT(award, 0);
  const int64_t level = User::GetUserLevel().value_or(1);
  const double short_of_it =
      Balance::getLevelUpNecessaryExp(level + 1) - award - 1 - User::getExperienceValue();
  ASSERT_GE(short_of_it, 0);
  User::addExperience(short_of_it);
  TutorialStages::CheckIfGiveTotemAwardDelay("totem_police");
  EXPECT_FALSE(User::TotemAwardGiveDelayed()) << "one point short";
  User::addExperience(1);
  TutorialStages::CheckIfGiveTotemAwardDelay("totem_police");
  EXPECT_TRUE(User::TotemAwardGiveDelayed()) << "at the threshold";
  EXPECT_EQ(User::GetUserLevel().value_or(1), level);
}

// The award the click held back is paid once, as it was drawn: the flag is cleared first, and a
// second close (after a restart, say) pays nothing.
TEST_F(SelectorFeatureTutorialsTest, AHeldBackTotemAwardIsPaidOnceAsItWasDrawn) {
  SelectorScreen* map = MapAtStage(Tutorial::Stage_ShowTotemChargeTutorial);
  ASSERT_NE(map, nullptr);
  auto* stages = dynamic_cast<TutorialStages*>(map->tutorial_stage());
  ASSERT_NE(stages, nullptr);
  User::DelayTotemAwardGive(true);
  User::InitTotem("totem_railway_station");
  User::SetTotemMasteringLevel("totem_railway_station", 1);
  TotemModel::HouseTotem totem("totem_railway_station");
  totem.SetFull();
  const std::optional<TotemModel::Collection> click = totem.Collect(nullptr, nullptr);
  ASSERT_TRUE(click && click->held_back);
  const double money = User::GetMoneyValue();
  stages->SaveAwardOnTotemClickIfNeeded();
  EXPECT_EQ(User::GetMoneyValue(), money + click->award.money);
  EXPECT_FALSE(User::TotemAwardGiveDelayed());
  stages->SaveAwardOnTotemClickIfNeeded();
  User::DelayTotemAwardGive(true);  // a flag left over with nothing held
  stages->SaveAwardOnTotemClickIfNeeded();
  EXPECT_EQ(User::GetMoneyValue(), money + click->award.money);
  EXPECT_FALSE(User::TotemAwardGiveDelayed());
}

}  // namespace
}  // namespace qm::testing
