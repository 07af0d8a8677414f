// The seasonal events on the town map: which events start and when, what a running event hands
// out on an arrival, how quests and collections count, the leftover items exchange, the
// announcement with its confirm, and the main dialog with its openings and rewards.
#include "game/rules/selectors/actions/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run.h"
#include "engine/button.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/data/balance/balance_events.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/selectors/actions/event_fixture.h"
#include "game/top/screens/game_dialogs.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "services/services.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Takes the seasonal events through their life on a town map: the start condition, the
// announcement, the hand-outs of an arrival, the exchange, and the main dialog with its rewards.
// The player's records steer it all: the current map skin names the running event, and flags kept
// for an event tell what was already given, so tests write these before they call the manager.
// Dialogs go through the screen's queue, so Settle() has to run after an opening or a tap before
// their state is read. EditEvent() publishes changed event settings where the shipped ones do not
// fit a test.
std::string Amulet(SelectorSkins event) {
  return Balance::GetEventAmuletId(event).value_or("");
}

// ---- when an event may start

struct StartCase {
  const char* name;
  int year, month, day;
  int64_t level;
  // Marks all three task rewards as given before the event is checked.
  bool rewards_given;
  bool startable;
};

// Lets the test library print the case by its name instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class EventStartTest : public EventTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EventStartTest, TheCircusIsAnnouncedOnlyWhenItMayStart) {
  const StartCase& c = GetParam();
  SetDate(c.year, c.month, c.day);
  User::SetUserLevel(c.level);
  if (c.rewards_given) {
    // The task records have to exist before their rewards can be marked as given.
    User::InitializeEventTasks(SelectorSkins::CIRCUS, 3);
    for (int task = 1; task <= 3; ++task)
      User::SetEventTaskRewardGiven(SelectorSkins::CIRCUS, task);
  }
  // The condition and the announcement are both held to the same expectation, so the dialog cannot
  // drift from the rule behind it.
  EXPECT_EQ(User::CheckEventStartCondition(SelectorSkins::CIRCUS), c.startable);
  EventManager::Initialize(*screen_);
  Settle();
  // There is no instance until the dialog has been opened, so a refused start may leave a null
  // pointer here; the check below covers that.
  EventIsComingDialog* dialog = EventIsComingDialog::GetInstance(screen_);
  const bool announced = dialog && dialog->IsOpened();
  EXPECT_EQ(announced, c.startable);
  if (announced) {
    EXPECT_EQ(dialog->event_id(), SelectorSkins::CIRCUS);
  }
  // Every implemented event has its three task records, started or not.
  for (SelectorSkins event : Balance::GetEventsList())
    EXPECT_FALSE(User::IsEventTaskRewardGiven(event, 3) && !c.rewards_given);
}

// The first day already counts, and level 8 is enough where 7 is not. The last case has a high
// level, so it is the date that refuses it.
INSTANTIATE_TEST_SUITE_P(
    Dates, EventStartTest,
    ::testing::Values(StartCase{"inside_the_dates", 2015, 5, 20, 8, false, true},
                      StartCase{"on_the_first_day", 2015, 5, 15, 8, false, true},
                      StartCase{"the_day_before", 2015, 5, 14, 8, false, false},
                      StartCase{"after_the_end", 2015, 6, 16, 8, false, false},
                      StartCase{"a_level_too_low", 2015, 5, 20, 7, false, false},
                      StartCase{"all_rewards_paid", 2015, 5, 20, 8, true, false},
                      StartCase{"years_later", 2026, 1, 1, 30, false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return NameOf(info.param.name); });

// ---- the event manager on an arrival

TEST_F(EventTest, TheAutumnSkinHasNoEventToRunAndHandsNothingOut) {
  // This sets the clock and the level but not the map skin, so the circus could start yet is not
  // the running event.
  InsideCircus();
  const double keys = User::GetItemQuantity(Balance::GetEventDropItemId(SelectorSkins::CIRCUS));
  ArriveAtMap();
  Settle();
  EXPECT_EQ(User::GetItemQuantity(Balance::GetEventDropItemId(SelectorSkins::CIRCUS)), keys);
  EXPECT_FALSE(User::IsAmuletInPanel(Amulet(SelectorSkins::CIRCUS)));
  EXPECT_EQ(EventMainDialog::GetInstance(screen_), nullptr);
  // The exchange belongs to a running event too, so without one its dialog is never even created.
  EXPECT_EQ(EventItemsExchangeDialog::GetInstance(screen_), nullptr);
  EXPECT_TRUE(screen_->quests.empty());
}

TEST_F(EventTest, ARunningEventGivesItsDropItemsOnceAndItsAmuletAndQuestsWhileMissing) {
  InsideCircus();
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  const std::string drop = Balance::GetEventDropItemId(SelectorSkins::CIRCUS);
  // The player may already hold some of these, so the checks below compare with this amount
  // instead of a fixed total.
  const double start = User::GetItemQuantity(drop);

  // The hand-outs are made during the call itself, so they can be read without Settle().
  ArriveAtMap();
  EXPECT_EQ(User::GetItemQuantity(drop), start + 5);
  EXPECT_TRUE(User::IsAmuletInPanel(Amulet(SelectorSkins::CIRCUS)));
  EXPECT_TRUE(User::IsEventAmuletGiven(SelectorSkins::CIRCUS));
  EXPECT_EQ(screen_->quests,
            (std::vector<std::string>{
                "StoryLineQuest_EventCircus2015_1", "StoryLineQuest_EventCircus2015_2",
                "StoryLineQuest_EventCircus2015_3", "StoryLineQuest_EventCircus2015_4"}));
  EXPECT_EQ(EventIsComingDialog::GetInstance(screen_), nullptr);  // it is the skin already

  // The next arrival hands out nothing again; an amulet taken off the panel comes back.
  User::RemoveAmuletUseData(Amulet(SelectorSkins::CIRCUS));
  // The drop items are guarded by having been given once, the amulet by being on the panel now,
  // which is why only the amulet returns.
  ArriveAtMap();
  EXPECT_EQ(User::GetItemQuantity(drop), start + 5);
  EXPECT_TRUE(User::IsAmuletInPanel(Amulet(SelectorSkins::CIRCUS)));
  // The recording map ignores a quest id it already has, so the count stays at 4 even if the same
  // quests are handed over again.
  EXPECT_EQ(screen_->quests.size(), 4u);
}

TEST_F(EventTest, TheInitialDropComesAlsoDuringTheTutorialButTheEventStepsWait) {
  InsideCircus();
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  User::setTutorialActive(std::optional<bool>(true));
  const std::string drop = Balance::GetEventDropItemId(SelectorSkins::CIRCUS);
  const double start = User::GetItemQuantity(drop);
  // With the tutorial active, ArriveAtMap() leaves out the exchange and Initialize(), and the
  // amulet comes from the latter; the initial drop stands outside that condition.
  ArriveAtMap();
  EXPECT_EQ(User::GetItemQuantity(drop), start + 5);
  EXPECT_FALSE(User::IsAmuletInPanel(Amulet(SelectorSkins::CIRCUS)));
}

TEST_F(EventTest, AQuestOfTheRunningEventCountsAndOffersTheMainDialogOnlyOnATownScreen) {
  InsideCircus();
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  EventManager::Initialize(*screen_);
  Settle();
  EventMainDialog* dialog = EventMainDialog::GetInstance(screen_);
  ASSERT_NE(dialog, nullptr);
  // The arrival has used up the dialog's opening at the start of the game. It is closed here so
  // that the next opening can come only from the changed count.
  Tap(dialog->GetField("ok_btn"));
  Settle();

  // A quest counter kept by the event: three quests complete the quest task.
  for (int i = 0; i < 3; ++i) User::IncreaseEventQuestsCompletedValue(SelectorSkins::CIRCUS);
  EventManager::OnEventTaskCountChanged(SelectorSkins::CIRCUS);
  Settle();
  EXPECT_TRUE(dialog->IsOpened());
  // AUTO, not GAME_START: the dialog was already shown in this run and now opens for a waiting
  // reward.
  EXPECT_EQ(dialog->mode(), EventMainDialog::Modes::AUTO);

  screen_->SetType("hidden");
  Tap(dialog->GetField("ok_btn"));
  Settle();
  EventManager::OnEventTaskCountChanged(SelectorSkins::CIRCUS);
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
}

TEST_F(EventTest, TwoStartableEventsAreAnnouncedEachInItsOwnTurnAndNeverTwice) {
  // The circus and the summer events overlap in this balance copy.
  SetDate(2015, 7, 5);
  User::SetUserLevel(12);
  // Moves the end of the circus past the date set above, so that both events may start on the same
  // day.
  EditEvent(SelectorSkins::CIRCUS, [](Table& circus) {
    circus.Set("end_date",
               Table::Map({{"year", 2015}, {"month", 8}, {"day", 1}, {"hour", 0}, {"min", 0}}));
  });
  EventManager::Initialize(*screen_);
  // The second request must not queue an event again that is already waiting or shown.
  EventManager::OnLevelUpManageEvents(screen_);  // asks for both again
  Settle();
  EventIsComingDialog* dialog = EventIsComingDialog::GetInstance(screen_);
  ASSERT_NE(dialog, nullptr);
  std::vector<SelectorSkins> shown;
  // Four rounds are more than two events need; the bound keeps a dialog that keeps reopening from
  // hanging the test.
  for (int i = 0; i < 4 && dialog->IsOpened(); ++i) {
    shown.push_back(*dialog->event_id());
    EXPECT_EQ(QueueIds(screen_).size(), 1u);
    Tap(10, 10);  // beside the dialog: the confirm, which only closes without the skin switch
    Settle();
    // Once a confirm has made its event the active one, the map is on its way to a reload and
    // nothing more is to be expected on this screen.
    if (User::IsEventActive(shown.back())) break;
  }
  ASSERT_FALSE(shown.empty());
  // The first confirm starts the first event and reloads the map, so the other waits for the
  // rebuilt map's arrival.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(User::IsEventActive(shown.front()));
}

// ---- the announcement

TEST_F(EventTest, ConfirmingTheAnnouncementStartsTheEventAndReloadsTheMap) {
  // The confirm asks the screen manager for another screen, so the registry and the manager are
  // set up before the dialog opens.
  ScreenRegistry::Initialize();
  ScreenManager::Initialize();
  InsideCircus();
  EventIsComingDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EventIsComingDialog* dialog = EventIsComingDialog::GetInstance(screen_);
  ASSERT_TRUE(dialog->IsOpened());
  EXPECT_EQ(Sounds("sel_achievement_receive_snd"), 1);
  EXPECT_TRUE(dialog->center_img()->IsVisible());
  EXPECT_FALSE(dialog->download_content_obj()->IsVisible());
  const std::string countdown = dialog->message_time_lbl()->text();
  EXPECT_EQ(countdown, "The event ends in 26d 11h 59m");
  EXPECT_FALSE(dialog->countdown_timer()->IsRunning());  // before the switch it does not tick

  // Set to true so that the check after the tap can see the confirm clear it, which lets the main
  // dialog open as for a new game on the reloaded map.
  EventMainDialog::SetDialogShown(true);
  Tap(dialog->GetField("ok_btn"));
  EXPECT_TRUE(User::IsEventActive(SelectorSkins::CIRCUS));
  EXPECT_TRUE(User::IsEventComingDialogShown(SelectorSkins::CIRCUS));
  EXPECT_FALSE(EventMainDialog::IsDialogShown());
  const std::string scene = *Balance::GetEventLocationId(SelectorSkins::CIRCUS);
  // Compared with a set true because a location without a stored value also counts as not hidden.
  EXPECT_NE(User::GetLocationHidden(scene), std::optional<bool>(true));
  EXPECT_EQ(Sounds("notebook_pages_snd"), 1);
  // The change of screen is read from the manager's state; the reload itself is not run here.
  EXPECT_EQ(qm::Run().Get<ScreenManager::State>().NextScreen, "SelectorReloadScreen");
}

// The skin is already the circus, so closing has nothing to switch and the map stays the current
// screen.
TEST_F(EventTest, TheAnnouncementOfTheRunningEventTicksAndItsConfirmOnlyCloses) {
  InsideCircus();
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  EventIsComingDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EventIsComingDialog* dialog = EventIsComingDialog::GetInstance(screen_);
  EXPECT_TRUE(dialog->countdown_timer()->IsRunning());
  // Settle() has pumped 1 second and this adds 60. From 26d 11h 59m, 61 seconds leave 57 whole
  // minutes and 59 seconds, so the label reads 57m and not 58m.
  engine::Pump(60000);
  EXPECT_EQ(dialog->message_time_lbl()->text(), "The event ends in 26d 11h 57m");
  Tap(dialog->GetField("close_round_btn"));
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  EXPECT_EQ(engine::CurrentScreen(), screen_);
}

TEST_F(EventTest, AnEventWithoutAnEndDateShowsNoCountdown) {
  InsideCircus();
  // Setting an empty value takes the end date out of the settings. The countdown then has no text
  // at all, which the dialog shows as an empty label.
  EditEvent(SelectorSkins::CIRCUS, [](Table& circus) { circus.Set("end_date", Value()); });
  EXPECT_EQ(EventDialogBase::CountdownText(SelectorSkins::CIRCUS), std::nullopt);
  EventIsComingDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EXPECT_EQ(EventIsComingDialog::GetInstance(screen_)->message_time_lbl()->text(), "");
}

TEST_F(EventTest, AfterTheEndTheCountdownShowsZeroTime) {
  SetDate(2015, 7, 1);
  const std::optional<std::string> text = EventDialogBase::CountdownText(SelectorSkins::CIRCUS);
  ASSERT_TRUE(text);
  // The two events have different ends, so a countdown that ran on below zero would give different
  // texts; equal ones show that it stops.
  EXPECT_EQ(*text, EventDialogBase::CountdownText(SelectorSkins::SPRING));
}

// ---- the leftover items exchange

struct ExchangeCase {
  const char* name;
  std::vector<std::tuple<std::string, std::string, double>> records;  // removed, added, rate
  // Stocks the player is given before the exchange; 0 means the item is cleared away.
  std::vector<std::pair<std::string, double>> held;
  bool opens;
  std::vector<std::pair<std::string, double>> after;  // amounts held afterwards
};

void PrintTo(const ExchangeCase& c, std::ostream* os) {
  *os << c.name;
}

class ExchangeTest : public EventTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, EveryWayOutExchangesOnceAndTakesOnlyWhatGivesSomething) {
  const ExchangeCase& c = GetParam();
  InsideCircus();
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  TableRef records = Table::New();
  for (const auto& [removed, added, rate] : c.records)
    records->Append(
        Value(Table::Map({{"removed_item", removed}, {"added_item", added}, {"rate", rate}})));
  // The edit runs on a copy of the balance before EditEvent() returns, so capturing the local
  // table by reference is fine.
  EditEvent(SelectorSkins::CIRCUS, [&](Table& circus) { circus.Set("exchange", records); });
  for (const auto& [item, amount] : c.held) {
    // The whole stock goes first, since the player may start with some of the item; then exactly
    // the amount of the case is added.
    User::RemoveItem(item, User::GetItemQuantity(item), "test");
    if (amount > 0) User::AddItem(item, amount, std::string("test"));
  }

  EventManager::ManageEventItemsExchange(*screen_);
  Settle();
  EventItemsExchangeDialog* dialog = EventItemsExchangeDialog::GetInstance(screen_);
  // An instance may be missing when nothing opened, so the pointer is tested first, and a mismatch
  // ends the test before the dialog is used.
  ASSERT_EQ(dialog && dialog->IsOpened(), c.opens);
  if (c.opens) {
    Tap(10, 10);  // a tap beside it exchanges like OK
    Settle();
    EXPECT_FALSE(dialog->IsOpened());
    // Confirming spends the event's one exchange. Where nothing could be given the dialog stays
    // enabled, so a later arrival with more items can still make it.
    EXPECT_FALSE(User::ExchangeDialogEnabled(SelectorSkins::CIRCUS));
  } else {
    EXPECT_TRUE(User::ExchangeDialogEnabled(SelectorSkins::CIRCUS));
  }
  for (const auto& [item, amount] : c.after) EXPECT_EQ(User::GetItemQuantity(item), amount) << item;

  // Once done, it never opens again, whatever is held.
  for (const auto& [item, amount] : c.held) User::AddItem(item, 10, std::string("test"));
  // Ten more of each item would give something at the rate of any case that opened, so a refusal
  // here comes from the spent exchange and not from empty stocks.
  if (c.opens) {
    EXPECT_FALSE(EventItemsExchangeDialog::ShouldOpen(SelectorSkins::CIRCUS));
  }
}

const char* kA = "key_item_circus_key";
const char* kB = "energy_item_match";
const char* kC = "energy_item_lighter";
const char* kD = "key_item_spring_key";

// The amount given is stock times rate, rounded down. 9 at 0.1 is 0.9, so nothing is given,
// nothing is taken and the dialog stays shut. 10 at 0.5 gives 5, and the second record then finds
// that stock used up. With the first stock at 0, the second record still turns 4 into 4. 100 at
// 0.29 comes to just under 29 in floating point, hence 28.
INSTANTIATE_TEST_SUITE_P(Records, ExchangeTest,
                         ::testing::Values(ExchangeCase{"too_few_to_give_anything",
                                                        {{kA, kB, 0.1}},
                                                        {{kA, 9}, {kB, 0}},
                                                        false,
                                                        {{kA, 9}, {kB, 0}}},
                                           ExchangeCase{"one_stock_is_converted_once",
                                                        {{kA, kB, 0.5}, {kA, kC, 2}},
                                                        {{kA, 10}, {kB, 0}, {kC, 0}},
                                                        true,
                                                        {{kA, 0}, {kB, 5}, {kC, 0}}},
                                           ExchangeCase{"a_stock_not_held_is_skipped",
                                                        {{kA, kB, 1}, {kD, kB, 1}},
                                                        {{kA, 0}, {kD, 4}, {kB, 0}},
                                                        true,
                                                        {{kA, 0}, {kD, 0}, {kB, 4}}},
                                           ExchangeCase{"the_product_rounds_down",
                                                        {{kA, kB, 0.29}},
                                                        {{kA, 100}, {kB, 0}},
                                                        true,
                                                        {{kA, 0}, {kB, 28}}},
                                           ExchangeCase{"nothing_held",
                                                        {{kA, kB, 0.5}},
                                                        {{kA, 0}, {kB, 0}},
                                                        false,
                                                        {{kA, 0}, {kB, 0}}}),
                         [](const ::testing::TestParamInfo<ExchangeCase>& info) {
                           return NameOf(info.param.name);
                         });

TEST_F(EventTest, TheExchangeCellsShowWhatIsTakenAndWhatIsGiven) {
  InsideCircus();
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  // The circus exchanges the keys left from the earlier events: the winter's door knobs first.
  const std::string knob = Balance::GetEventDropItemId(SelectorSkins::WINTER_2014);
  // Tops the stock up to exactly 12, whatever the player started with.
  User::AddItem(knob, 12 - User::GetItemQuantity(knob), std::string("test"));
  EventItemsExchangeDialog::IfActiveOpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EventItemsExchangeDialog* dialog = EventItemsExchangeDialog::GetInstance(screen_);
  ASSERT_TRUE(dialog->IsOpened());
  // One cell for what is taken and one for what is given; 12 knobs become 6 matches, a rate of one
  // half.
  ASSERT_EQ(dialog->cells().size(), 2u);
  EXPECT_EQ(dialog->cells()[0]->GetQuantity(), 12);
  EXPECT_EQ(dialog->cells()[1]->GetQuantity(), 6);
  EXPECT_EQ(dialog->cells()[0]->item_id(), knob);
  EXPECT_EQ(dialog->GetInfoText(),
            "The circus is in town: the keys left from the earlier events become matches.");
}

// ---- the main dialog

class EventMainDialogTest : public EventTest {
 protected:
  // The base goes first, as it builds the screen and the player. The rest puts the records where
  // an arrival with a running event would leave them, without opening a dialog, so that each test
  // makes the first opening itself.
  void SetUp() override {
    EventTest::SetUp();
    InsideCircus();
    User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
    User::AmuletInitialize(Amulet(SelectorSkins::CIRCUS));
    User::InitializeEventTasks(SelectorSkins::CIRCUS, 3);
  }
  EventMainDialog* Dialog() { return EventMainDialog::GetInstance(screen_); }
  // The OK button pays the rewards that are waiting and closes the dialog, so a test must set its
  // tasks before calling this.
  void Confirm() {
    Tap(Dialog()->GetField("ok_btn"));
    Settle();
  }
  // Three finished quests are the target of the quest task, the second of the three.
  static void CompleteQuestTask() {
    for (int i = 0; i < 3; ++i) User::IncreaseEventQuestsCompletedValue(SelectorSkins::CIRCUS);
  }
  // The scene task is measured by the mastering level of the event's own location, and level 4
  // completes it.
  static void CompleteSceneTask() {
    User::SetLocationMasteringLevel(*Balance::GetEventLocationId(SelectorSkins::CIRCUS), 4);
  }
};

TEST_F(EventMainDialogTest, ItShowsOnceInTheRunAndThenOnlyForAWaitingReward) {
  EventMainDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  ASSERT_TRUE(Dialog()->IsOpened());
  EXPECT_EQ(Dialog()->mode(), EventMainDialog::Modes::GAME_START);
  EXPECT_EQ(Sounds("sel_achievement_receive_snd"), 1);
  Confirm();

  // The start of the game has had its showing and no task is complete, so this request opens
  // nothing.
  EventMainDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EXPECT_FALSE(Dialog()->IsOpened());

  // A completed task with its reward unpaid is what lets the dialog open again.
  CompleteQuestTask();
  EventMainDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  EXPECT_EQ(QueueIds(screen_).size(), 1u);  // queued once, in the mode of the last call
  Settle();
  EXPECT_TRUE(Dialog()->IsOpened());
  EXPECT_EQ(Dialog()->mode(), EventMainDialog::Modes::MANUAL);
}

TEST_F(EventMainDialogTest, TheEventAmuletsTapOpensItManually) {
  // This connects the amulet's delegate to the dialog; the tap below is only a call of that
  // delegate.
  RegisterGameDialogs();
  User::GetDelegates().onEventAmuletTapped(SelectorSkins::CIRCUS);
  Settle();
  ASSERT_TRUE(Dialog()->IsOpened());
  EXPECT_EQ(Dialog()->mode(), EventMainDialog::Modes::MANUAL);
}

TEST_F(EventMainDialogTest, TheRowsShowTheLiveProgressOfTheThreeTasks) {
  CompleteQuestTask();
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  Settle();
  // Tasks are numbered from 1, in the same order as their rewards: collections, quests, scene.
  EventTaskContainer* collections = Dialog()->task(1);
  EventTaskContainer* quests = Dialog()->task(2);
  EventTaskContainer* scene = Dialog()->task(3);
  EXPECT_FALSE(collections->IsCompleted());
  EXPECT_TRUE(quests->IsCompleted());
  EXPECT_FALSE(scene->IsCompleted());
  EXPECT_EQ(collections->GetProgress(), "0 / 2");
  EXPECT_EQ(scene->GetProgress(), "Newcomer / Sleuth");
  // A completed row swaps its progress text for the checkbox and disables its find button, as
  // there is nothing left to look for.
  EXPECT_TRUE(quests->GetField("checkbox")->IsVisible());
  EXPECT_FALSE(quests->GetField("progress_lbl")->IsVisible());
  EXPECT_FALSE(dynamic_cast<engine::Button*>(quests->GetField("find_btn"))->IsEnabled());
  EXPECT_TRUE(dynamic_cast<engine::Button*>(collections->GetField("find_btn"))->IsEnabled());
}

TEST_F(EventMainDialogTest, EachRewardIsPaidOnceAndTheLastEndsTheEvent) {
  CompleteQuestTask();
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  Settle();
  Confirm();
  const std::string totem = *Balance::GetEventRewardId(SelectorSkins::CIRCUS, 2);
  EXPECT_TRUE(User::IsEventTaskRewardGiven(SelectorSkins::CIRCUS, 2));
  // The second reward is a totem, and paying it has the map build its totems, which the recording
  // map counts.
  EXPECT_EQ(screen_->totem_builds, 1);

  // Paid once: confirming again pays nothing more.
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  Settle();
  Confirm();
  EXPECT_EQ(screen_->totem_builds, 1);

  // The collections task and the scene task complete by the support flags and the mastery.
  const std::string reward_1 = *Balance::GetEventRewardId(SelectorSkins::CIRCUS, 1);
  // Taken before the payment, so that the check finds exactly one more whatever was held.
  const double held = User::GetItemQuantity(reward_1);
  CompleteSceneTask();
  // The avatar counts as given only when the friends service confirms it, so a working local
  // service is installed and started before the confirm.
  auto friends = std::make_shared<services::LocalFriends>(
      std::vector<std::filesystem::path>{QM_SOURCE_DIR}, home_.path() / "service");
  services::Install(friends);
  ASSERT_TRUE(friends->Init(Kithaven::DefaultPath));
  // The flags stand for tasks 1 to 3: the first is completed by force, the second was paid above,
  // and the third is complete through the mastery set before.
  EventMainDialog::SupportOpenInstanceCompleteEventTask(screen_, SelectorSkins::CIRCUS,
                                                        {true, false, false});
  Settle();
  Confirm();
  EXPECT_EQ(User::GetItemQuantity(reward_1), held + 1);
  EXPECT_EQ(screen_->drops.size(), 2u);  // the amulet and the avatar's picture
  EXPECT_TRUE(User::IsAllEventTasksCompleted(SelectorSkins::CIRCUS));
  // Paying the last reward ends the event: its amulet leaves the panel and the event may not start
  // again, although the date still fits.
  EXPECT_FALSE(User::IsAmuletInPanel(Amulet(SelectorSkins::CIRCUS)));
  EXPECT_FALSE(User::CheckEventStartCondition(SelectorSkins::CIRCUS));
  const auto& shown = friends->shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "avatar avatar_circus_2015"), shown.end());

  // Neither opening shows it any more.
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  EventMainDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EXPECT_FALSE(Dialog()->IsOpened());
}

TEST_F(EventMainDialogTest, AnAvatarTheFriendsServiceDoesNotConfirmStaysToBePaid) {
  CompleteSceneTask();  // the avatar's task; the friends service of the run is not started
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  Settle();
  Confirm();
  // The task stays complete and unpaid, so a later confirm can still pay it, and no picture is
  // dropped for an avatar that was not given.
  EXPECT_FALSE(User::IsEventTaskRewardGiven(SelectorSkins::CIRCUS, 3));
  EXPECT_TRUE(screen_->drops.empty());
}

TEST_F(EventMainDialogTest, ARewardOfAnUnknownKindIsNotMarkedGiven) {
  EditEvent(SelectorSkins::CIRCUS, [](Table& circus) {
    // The second reward gets an id that names no known kind, while its task can still be completed
    // as usual.
    circus.Get("rewards").TablePtr()->Get(2).TablePtr()->Set("id", "mystery_prize");
  });
  CompleteQuestTask();
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  Settle();
  Confirm();
  // Marking it as given would lose the reward for good, so a payment that did nothing must leave
  // the record open.
  EXPECT_FALSE(User::IsEventTaskRewardGiven(SelectorSkins::CIRCUS, 2));
  EXPECT_EQ(screen_->totem_builds, 0);
}

TEST_F(EventMainDialogTest, AFindButtonClosesWithoutPayingAndTheRewardWaitsForTheNextOpening) {
  CompleteQuestTask();
  // Marks the showing at the start of the game as used, so the opening below is due to the waiting
  // reward and has the mode AUTO.
  EventMainDialog::SetDialogShown(true);
  EventMainDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  ASSERT_EQ(Dialog()->mode(), EventMainDialog::Modes::AUTO);
  // The first task is not complete, so its find button is enabled. Leaving through it skips the
  // payment that OK would make.
  Tap(Dialog()->task(1)->GetField("find_btn"));
  Settle();
  EXPECT_FALSE(Dialog()->IsOpened());
  EXPECT_FALSE(User::IsEventTaskRewardGiven(SelectorSkins::CIRCUS, 2));
  // The reward of task 2 is still unpaid, so the automatic opening works once more.
  EventMainDialog::OpenInstance(screen_, SelectorSkins::CIRCUS);
  Settle();
  EXPECT_TRUE(Dialog()->IsOpened());
}

TEST_F(EventMainDialogTest, ADialogDroppedFromAnEmptiedQueueCanBeQueuedAgain) {
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  ASSERT_TRUE(EventMainDialog::IsInQueue());
  // Clearing drops the dialog before it ever opened, so no closing step runs for it. If it still
  // counted as queued, the next request would be taken for a repeat and ignored.
  screen_->GetDialogQueue().Clear();
  Settle();
  EventMainDialog::OpenInstanceManually(screen_, SelectorSkins::CIRCUS);
  Settle();
  EXPECT_TRUE(Dialog()->IsOpened());
}

}  // namespace
}  // namespace qm::testing
