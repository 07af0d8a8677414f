// The map modes and event tools on the town map of a game: each season button forcing its event
// alone (its announcement opening, the start check answering for it and no other), the plain
// skin keeping the forced event across the map's reload, the running event's tasks counted as
// completed in its dialog, what each give button gives as a table of worked values, the
// exchanges opened whatever runs, the ways of closing, the layout on tablets and phones, and both
// map tools refused on a screen that is not the town map.
#include "game/top/support/support_selector_modes_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/stage.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_events.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/support/tester_view_of.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_season_skin.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_selector_control_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/selector_screen.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Shared ground for the map-mode tests: a started game, the map's overlay and one panel, reached
// through the fields below. Press and CloseOthers work as a pair through standing_: Press notes
// the dialogs open just before its tap, and CloseOthers later closes those that came after.
class SupportMapModesTest : public SceneTest {
 protected:
  void SetUp() override { Open(kTablet43); }

  void Open(const DeviceCase& device) {
    StartGame(device);
    Build();
  }
  // The map's overlay and its panel, opened.
  void Build() {
    map_ = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
    // Build runs inside SetUp, where a fatal failure makes GoogleTest skip the test body. That is
    // why the tests can use map_ and tool_ without checking them again.
    ASSERT_NE(map_, nullptr);
    overlay_ = SupportContainer::Make(ViewOf(map_));
    map_->Attach(overlay_);
    tool_ = SupportSelectorModesDialog::Make(*overlay_);
    ASSERT_NE(tool_, nullptr);
    overlay_->Keep(SupportSelectorModesDialog::kDialogId, tool_);
    Reopen();
  }
  // Opens the panel only if it is closed, since many buttons close it, but runs the frames either
  // way so that a tap lands on a settled panel.
  void Reopen() {
    if (!tool_->IsOpen()) tool_->Open();
    Frames(400);
  }
  void Press(const std::string& key) {
    Reopen();
    // Callers pass the bare key: "winter" looks up the field "winter_btn".
    engine::Widget* button = tool_->GetField(key + "_btn");
    ASSERT_NE(button, nullptr) << key;
    // Must come after Reopen and before the tap. Taken after the tap, the list would include the
    // dialog that the button opens, and CloseOthers would leave it standing.
    standing_ = engine::OpenDialogsIn(*map_);
    Tap(button);
    Frames(600);
  }
  // The forced events as number and flag. An entry whose value is false is kept as well, so
  // comparing with a one-entry map also proves that no switched-off leftovers remain.
  static std::map<int, bool> Forced() {
    std::map<int, bool> forced;
    for (const auto& [key, value] : Support::EventEnabled()->Entries())
      forced[static_cast<int>(key.AsNumber())] = IsTrue(value);
    return forced;
  }
  // Closes what the last press opened, with none of its own answers (an announcement's confirm
  // would start its event).
  void CloseOthers() {
    // The panel is spared by its own check, whatever standing_ holds. Before the first Press
    // standing_ is empty, so a call then closes every other open dialog on the map.
    for (engine::Dialog* d : engine::OpenDialogsIn(*map_))
      if (d != tool_.get() && std::find(standing_.begin(), standing_.end(), d) == standing_.end())
        d->CloseAtOnce();
    Frames(100);
  }

  SelectorScreen* map_ = nullptr;
  std::shared_ptr<SupportContainer> overlay_;
  std::shared_ptr<SupportSelectorModesDialog> tool_;
  // The dialogs open just before the last press, as bare pointers used only for comparison.
  std::vector<engine::Dialog*> standing_;
};

// Runs the seven buttons in one game with no reset between them, so each pass starts with the
// previous season still forced.
TEST_F(SupportMapModesTest, EachSeasonButtonForcesItsEventAloneAndAnnouncesIt) {
  const struct {
    const char* key;
    SelectorSkins event;
  } seasons[] = {{"winter", SelectorSkins::WINTER},    {"spring", SelectorSkins::SPRING},
                 {"summer", SelectorSkins::SUMMER},    {"circus", SelectorSkins::CIRCUS},
                 {"harvest", SelectorSkins::HARVEST},  {"halloween", SelectorSkins::HALLOWEEN},
                 {"festival", SelectorSkins::FESTIVAL}};
  for (const auto& s : seasons) {
    SCOPED_TRACE(s.key);
    Press(s.key);
    EXPECT_TRUE(tool_->IsClosed());
    // A second season replaces the first: one forced event at a time.
    EXPECT_EQ(Forced(), (std::map<int, bool>{{EnumNumber(s.event), true}}));
    // Asks the start check about every event in the balance, not only the pressed one. In the
    // "spring" pass, for example, WINTER was forced a moment ago and must now answer false.
    for (SelectorSkins event : Balance::AllEvents())
      EXPECT_EQ(User::CheckEventStartCondition(event), event == s.event) << EnumNumber(event);
    EventIsComingDialog* coming = EventIsComingDialog::GetInstance(map_);
    ASSERT_NE(coming, nullptr);
    EXPECT_TRUE(coming->IsOpened());
    EXPECT_EQ(coming->event_id(), s.event);
    // Removes this season's announcement before the next press; left open, it would count as
    // standing and stay over the map for the following passes.
    CloseOthers();
  }
}

TEST_F(SupportMapModesTest, ThePlainSkinReloadsTheMapAndKeepsTheForcedEvent) {
  Press("circus");
  CloseOthers();
  // The announcement was closed without its confirm, so the skin is set by hand. This makes the
  // AUTUMN check below depend on the "default" press changing it.
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  Press("default");
  Settle();
  EXPECT_EQ(User::getSeasonSkin(), SelectorSkins::AUTUMN);
  EXPECT_EQ(Forced(), (std::map<int, bool>{{EnumNumber(SelectorSkins::CIRCUS), true}}));
  // The current screen is fetched again because the reload puts a new one in place. map_ still
  // holds the address taken in Build, and from here on it is only compared, not followed.
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map, map_);
}

TEST_F(SupportMapModesTest, TheTaskButtonsCountTheRunningEventsTasksAsCompletedInItsDialog) {
  // The forced winter event is the map's skin, its amulet on the panel.
  SupportSelectorModesDialog::ForceEvent(SelectorSkins::WINTER);
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  // No announcement is confirmed here, so the event is brought up by hand: forced, set as the
  // skin, then the manager initialised on this map. The assertion on the amulet below confirms
  // that it took hold before any task button is pressed.
  EventManager::Initialize(*map_);
  Frames(600);
  CloseOthers();
  ASSERT_TRUE(User::IsEventAmuletActive(SelectorSkins::WINTER));
  Press("event_task_1_complete");
  // Closes whatever the first press opened. Task 1 is checked only after the second press, so its
  // completion has to outlast this closing.
  CloseOthers();
  Press("event_task_3_complete");
  EventMainDialog* dialog = EventMainDialog::GetInstance(map_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_TRUE(dialog->IsTaskComplete(1));
  // Task 2 is the control: its button is not pressed, so it must stay incomplete here and unpaid
  // after the OK.
  EXPECT_FALSE(dialog->IsTaskComplete(2));
  EXPECT_TRUE(dialog->IsTaskComplete(3));
  // Its OK pays both, as for tasks completed in play.
  dialog->onOkBtnClick();
  Frames(600);
  EXPECT_TRUE(User::IsEventTaskRewardGiven(SelectorSkins::WINTER, 1));
  EXPECT_FALSE(User::IsEventTaskRewardGiven(SelectorSkins::WINTER, 2));
  EXPECT_TRUE(User::IsEventTaskRewardGiven(SelectorSkins::WINTER, 3));
}

TEST_F(SupportMapModesTest, WithNoRunningEventTheTaskButtonsOnlyClose) {
  // Nothing is forced in this test, and the assertion makes sure no event runs from the start;
  // otherwise the missing dialog below would prove nothing.
  ASSERT_FALSE(User::GetCurrentEventId());
  Press("event_task_2_complete");
  EXPECT_TRUE(tool_->IsClosed());
  EXPECT_EQ(EventMainDialog::GetInstance(map_), nullptr);
}

TEST_F(SupportMapModesTest, EachGiveButtonGivesAsItsWorkedValuesSay) {
  const std::string spring = Balance::GetEventDropItemId(SelectorSkins::SPRING);
  const std::string winter = Balance::GetEventDropItemId(SelectorSkins::WINTER);
  // The candy ids are read from the balance's halloween records, so the table follows the data
  // instead of repeating it.
  std::vector<std::string> candies;
  for (const Balance::Ref& record : Balance::GetHalloweenComplectsInfo().List())
    candies.push_back(record.Get(Value("price_id")).AsString());
  // Fatal because the table below indexes candies[0] to candies[2]; with fewer records those reads
  // would run past the end.
  ASSERT_EQ(candies.size(), 3u);
  struct Case {
    const char* key;
    std::map<std::string, double> start;
    std::map<std::string, double> after;
  };
  // Candies gain 500 each (3 to 503), the two event items 100 each (7 to 107, 9 to 109). Rows that
  // list both event items also prove that the other one is untouched. The remove button takes the
  // whole count, 37 to 0, and leaves 0 at 0.
  const Case cases[] = {
      {"give_candies",
       {{candies[0], 3}, {candies[1], 0}, {candies[2], 11}},
       {{candies[0], 503}, {candies[1], 500}, {candies[2], 511}}},
      {"give_butterflies", {{spring, 7}, {winter, 9}}, {{spring, 107}, {winter, 9}}},
      {"give_chrismas_candie", {{spring, 7}, {winter, 9}}, {{spring, 7}, {winter, 109}}},
      {"remove_chrismas_candie", {{spring, 7}, {winter, 37}}, {{spring, 7}, {winter, 0}}},
      {"remove_chrismas_candie", {{winter, 0}}, {{winter, 0}}},
      {"give_talisman", {{"amulet_sweet_basket", 0}}, {{"amulet_sweet_basket", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (const auto& [item, count] : c.start) {
      // Empties the item before adding, so a row starts from its exact figure whatever the row
      // before left: spring stands at 107 after the butterflies and must be 7 again for the next
      // row. A start of 0 needs no AddItem.
      User::RemoveItem(item, User::GetItemQuantity(item));
      if (count > 0) User::AddItem(item, count);
    }
    Press(c.key);
    EXPECT_TRUE(tool_->IsClosed());
    for (const auto& [item, count] : c.after) EXPECT_EQ(User::GetItemQuantity(item), count) << item;
    CloseOthers();
  }
}

TEST_F(SupportMapModesTest, EachExchangeButtonOpensItsEventsExchangeWhateverRuns) {
  const struct {
    const char* key;
    SelectorSkins event;
  } exchanges[] = {{"winter_exchange_dlg", SelectorSkins::WINTER},
                   {"spring_exchange_dlg", SelectorSkins::SPRING},
                   {"circus_exchange_dlg", SelectorSkins::CIRCUS},
                   {"summer_exchange_dlg", SelectorSkins::SUMMER},
                   {"harvest_exchange_dlg", SelectorSkins::HARVEST},
                   {"halloween_exchange_dlg", SelectorSkins::HALLOWEEN}};
  // With no event running, an exchange that opens can owe its event only to the button pressed.
  ASSERT_FALSE(User::GetCurrentEventId());
  for (const auto& e : exchanges) {
    SCOPED_TRACE(e.key);
    Press(e.key);
    EventItemsExchangeDialog* exchange = EventItemsExchangeDialog::GetInstance(map_);
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(exchange->IsOpened());
    EXPECT_EQ(exchange->event_id(), e.event);
    // Closed before the next key, so that each pass finds the exchange its own press opened.
    exchange->InstantClose();
    CloseOthers();
  }
}

TEST_F(SupportMapModesTest, EveryKeyOfTheLayoutHasItsAction) {
  for (const char* device : {"1024x768", "480x320"}) {
    SCOPED_TRACE(device);
    const TableRef buttons =
        LayoutFields::TableAt(LayoutFields::TableAt(tool_->desc_t(), device), "mode_buttons");
    ASSERT_NE(buttons, nullptr);
    // Pins the count for both layouts. Without it an empty table would pass the loop below
    // unchecked, and a button added to the layout has to be counted here too.
    EXPECT_EQ(buttons->Entries().size(), 22u);
    for (const auto& [key, entry] : buttons->Entries())
      EXPECT_NE(SupportSelectorModesDialog::ActionOf(key.AsString()), nullptr) << key.AsString();
  }
  // An unknown key yields null, which shows that the non-null results above mean something.
  EXPECT_EQ(SupportSelectorModesDialog::ActionOf("no_such_key"), nullptr);
}

TEST_F(SupportMapModesTest, ATapBesideTheCloseButtonAndTheBackKeyCloseIt) {
  const struct {
    const char* how;
    std::function<void()> close;
  } closes[] = {
      {"close button", [this] { Tap(tool_->close_btn()); }},
      {"tap beside", [] { Tap(1000, 740); }},
      {"back key", [] { engine::PressKey(engine::Key::Back); }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    // The previous way of closing left the panel closed, so each pass opens it afresh.
    Reopen();
    ASSERT_TRUE(tool_->IsOpened());
    c.close();
    Frames(400);
    EXPECT_TRUE(tool_->IsClosed());
    // Closing must force nothing, which also shows that the tap did not land on a season button.
    EXPECT_TRUE(Forced().empty());
  }
}

class SupportMapModesLayoutTest : public SupportMapModesTest,
                                  public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // Replaces the base SetUp without calling it, so the game starts once, on the parameter's device
  // rather than on kTablet43.
  void SetUp() override { Open(GetParam()); }
};

TEST_P(SupportMapModesLayoutTest, ItsTextsFitAndItsButtonsStandOnTheScreen) {
  // The check returns its complaints as texts; comparing with an empty list prints them all when
  // the test fails.
  EXPECT_EQ(LayoutCheck::CheckOnStage(*tool_), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportMapModesLayoutTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone), ByName());

// ---- away from the town map

class SupportMapToolsAwayTest : public SupportTest {};

TEST_F(SupportMapToolsAwayTest, BothMapToolsBuildNothingOnAScreenThatIsNotTheTownMap) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  overlay->OpenTool(SupportTool::SelectorControl);
  overlay->OpenTool(SupportTool::SelectorModes);
  engine::Pump(300, 16);
  EXPECT_EQ(overlay->Tool(SupportSelectorControlDialog::kDialogId), nullptr);
  EXPECT_EQ(overlay->Tool(SupportSelectorModesDialog::kDialogId), nullptr);
  // Make is called directly this time, without OpenTool. It returns null as well and adds its own
  // message, the third in the list below.
  EXPECT_EQ(SupportSelectorControlDialog::Make(ViewOf(screen_)), nullptr);
  // The tester is told why.
  auto* popup = screen_->GetField<DebugPopup>(ScriptBaseScreen::kDebugField);
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> told;
  for (const DebugPopup::Message& m : popup->Messages()) told.push_back(m.label->text());
  // One message per refusal, in call order: control and modes through OpenTool, then control again
  // through Make. Reordering the calls above changes this list.
  EXPECT_EQ(told, (std::vector<std::string>{SupportSelectorControlDialog::kOnlyOnTheMap,
                                            SupportSelectorModesDialog::kOnlyOnTheMap,
                                            SupportSelectorControlDialog::kOnlyOnTheMap}));
}

}  // namespace
}  // namespace qm::testing
