// The town map's bottom bar: the wheel's lock and the token badge below, at and above the unlock
// level, the diary's lock by the balance switch and the saved unlock, the badges' counts and caps,
// the presses that fire the map's delegates, and the more-games view's switch.
#include "game/ui/selectors/selector_bottom_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device.h"
#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_totems.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/utils/badge_counter.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_notebook.h"
#include "game/rules/selectors/actions/event_fixture.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Each test writes its level, tokens, unlocks or counts to the profile and then builds the bar
// with Panel(). A change made after that needs one of the bar's own update calls, such as
// TryEnableWheelOfFortune or UpdateFriendsLabel, before the test checks it.
class BottomPanelTest : public EventTest {
 protected:
  // Returns a plain pointer to a bar that the screen holds from the Attach on, so the pointer must
  // not be used once screen_ lets the bar go. Each call attaches another bar.
  SelectorBottomPanel* Panel() {
    auto panel = SelectorBottomPanel::Make(screen_);
    screen_->Attach(panel);
    return panel.get();
  }
  // Sets an absolute count: whatever the player holds is removed first, then count is added. A
  // count of 0 leaves the player with none and skips AddItem. The balance must name a token, since
  // its id is dereferenced unchecked.
  static void SetTokens(double count) {
    const std::string token = *Balance::GetTokenId();
    User::RemoveItem(token, User::GetItemQuantity(token), "test");
    if (count > 0) User::AddItem(token, count, std::string("test"));
  }
  // A field the bar doesn't have reads as not visible, the same as a hidden one.
  static bool Visible(const SelectorBottomPanel* panel, const char* field) {
    const engine::Widget* w = panel->GetField(field);
    return w && w->IsVisible();
  }
};

// ---- the wheel and its tokens by the player's level (the wheel opens at level 7)

struct LevelCase {
  const char* name;
  int64_t level;
  // Drives every expectation of the test: the wheel, its cover, the badge, the click sound and the
  // notice either follow it or are its opposite.
  bool unlocked;
};

// gtest finds this overload by the argument's type and prints the case's name in a failure instead
// of the bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.name;
}

class BottomPanelLevelTest : public BottomPanelTest,
                             public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BottomPanelLevelTest, TheWheelAndItsTokensUnlockAtTheirLevel) {
  const LevelCase& c = GetParam();
  // The cases 6, 7 and 8 mean below, at and above only while the balance opens the wheel at 7. If
  // that level moves, the test stops here rather than fail on misleading checks further down.
  ASSERT_EQ(Balance::GetUnlockLevelWheelOfFortune(), 7);
  User::SetUserLevel(c.level);
  // With five tokens in hand the badge has a count to show, so only the level can hide it.
  SetTokens(5);
  SelectorBottomPanel* panel = Panel();
  EXPECT_EQ(panel->IsWheelEnabled(), c.unlocked);
  EXPECT_EQ(Visible(panel, "wheel_of_fortune_over_btn"), !c.unlocked);
  EXPECT_EQ(panel->tokens_counter()->IsVisible(), c.unlocked);

  // A tap on the wheel's place: the wheel's delegate once unlocked, else the notice, silently.
  int wheel = 0;
  // The lambda holds a reference to the local counter, so the tap has to come while this test body
  // still runs. The fixture's address is the key of the subscription.
  panel->onWheelOfFortuneClickCallback.Add(this, [&wheel] { ++wheel; });
  // Forgets the sounds played so far, so the count below holds just what the tap plays.
  engine::ClearAudioRecord();
  Tap(panel->GetField("wheel_of_fortune_btn"));
  Settle();
  EXPECT_EQ(wheel, c.unlocked ? 1 : 0);
  EXPECT_EQ(Sounds("all_button_click_snd"), c.unlocked ? 1 : 0);
  SelectorNotAvailableDialog* notice = SelectorNotAvailableDialog::GetInstance(screen_);
  // GetInstance may find no notice at all, which counts as not opened here. The unlocked cases
  // pass either way.
  EXPECT_EQ(notice && notice->IsOpened(), !c.unlocked);
  if (!c.unlocked) {
    EXPECT_EQ(notice->mode(), SelectorNotAvailableDialog::Mode::WheelOfFortune);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BottomPanelLevelTest,
                         ::testing::Values(LevelCase{"below_the_level", 6, false},
                                           LevelCase{"at_the_level", 7, true},
                                           LevelCase{"above_the_level", 8, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // Takes the test's name from the case, where gtest would otherwise
                           // number the instances.
                           return NameOf(info.param.name);
                         });

TEST_F(BottomPanelTest, ALevelUpUnlocksTheWheelAtOnceAndNothingLocksItAgain) {
  User::SetUserLevel(6);
  SelectorBottomPanel* panel = Panel();
  EXPECT_FALSE(panel->IsWheelEnabled());
  User::SetUserLevel(7);
  // The new level is followed by this call, which makes the bar compare again. The wheel goes from
  // locked at 6 to enabled at 7 without a new bar.
  panel->TryEnableWheelOfFortune();
  EXPECT_TRUE(panel->IsWheelEnabled());
  // Level 1 is far below 7, yet the same call leaves the wheel enabled: it can open the wheel but
  // doesn't close it.
  User::SetUserLevel(1);
  panel->TryEnableWheelOfFortune();
  EXPECT_TRUE(panel->IsWheelEnabled());
}

struct TokenCase {
  const char* name;
  double tokens;
  bool shown;
  // Compared only when shown is true, so the case without tokens leaves it empty.
  const char* text;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BottomPanelTokenTest : public BottomPanelTest,
                             public ::testing::WithParamInterface<TokenCase> {};

// The badge wears its own back and font, and its particles play while it shows a count.
TEST_P(BottomPanelTokenTest, TheTokenBadgeShowsAtMost99AndHidesAtZero) {
  const TokenCase& c = GetParam();
  // Level 10 is past the wheel's level of 7, so the lock can't hide the badge and the token count
  // alone decides.
  User::SetUserLevel(10);
  SetTokens(c.tokens);
  SelectorBottomPanel* panel = Panel();
  EXPECT_EQ(panel->tokens_counter()->IsVisible(), c.shown);
  ASSERT_NE(panel->tokens_effect(), nullptr);
  // The particles must stop together with the badge: with 0 tokens both are off, with 12 both are
  // on.
  EXPECT_EQ(panel->tokens_effect()->IsRunning(), c.shown);
  EXPECT_EQ(panel->tokens_effect()->effect(), "main_panel_diary_btn");
  if (c.shown) {
    EXPECT_EQ(panel->tokens_counter()->text(), c.text);
  }
  EXPECT_EQ(panel->tokens_counter()->back_img()->sprite(), "diary_counter_back_spr");
  // The test picks no device, so it accepts the font that fits whichever class is current.
  EXPECT_EQ(panel->tokens_counter()->message_lbl()->font(),
            engine::IsSmartphone() ? "all_white_normal_05_fnt" : "all_white_normal_04_fnt");
}

// 99 and 150 both read "99": the first is the largest count shown as it is, the second is cut to
// the cap.
INSTANTIATE_TEST_SUITE_P(
    Tokens, BottomPanelTokenTest,
    ::testing::Values(TokenCase{"none", 0, false, ""}, TokenCase{"a_few", 12, true, "12"},
                      TokenCase{"just_99", 99, true, "99"}, TokenCase{"many", 150, true, "99"}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return NameOf(info.param.name); });

// ---- the diary

struct DiaryCase {
  const char* name;
  bool balance_switch;
  bool saved_unlock;
  // True only when balance_switch and saved_unlock both are; either one alone leaves the diary
  // locked.
  bool available;
};

void PrintTo(const DiaryCase& c, std::ostream* os) {
  *os << c.name;
}

class BottomPanelDiaryTest : public BottomPanelTest,
                             public ::testing::WithParamInterface<DiaryCase> {};

TEST_P(BottomPanelDiaryTest, TheDiaryOpensWithTheSwitchAndTheSavedUnlock) {
  const DiaryCase& c = GetParam();
  // The switch is changed on a deep copy, so the table RequireUnit returned keeps its value. The
  // copy has to be published before Panel() builds the bar from it.
  TableRef balance = DeepCopy(RequireUnit("assets/downloadable/balance", {"balance"}));
  balance->Set("notebook_available", c.balance_switch);
  Balance::Publish(Balance::Ref(Value(balance)));
  // Only ever sets the unlock; the cases without it rely on a new player's profile starting
  // locked.
  if (c.saved_unlock) User::setNotebookAvailable(true);
  // A new player's first pages of both tabs are unread.
  SelectorBottomPanel* panel = Panel();
  EXPECT_EQ(panel->IsDiaryEnabled(), c.available);
  EXPECT_EQ(Visible(panel, "diary_over_btn"), !c.available);
  EXPECT_EQ(panel->diary_counter()->IsEnabled(), c.available);
  EXPECT_EQ(panel->diary_effect()->IsRunning(), c.available);
  // A stored unlock is never cleared by building the map.
  if (c.saved_unlock) {
    // The switch goes back on before the question, so that in the switched_off case a false answer
    // could come only from a lost unlock and not from the switch.
    balance->Set("notebook_available", true);
    Balance::Publish(Balance::Ref(Value(balance)));
    EXPECT_TRUE(User::isNotebookAvailable());
  }

  // A tap on the locked diary reaches the diary's delegate through the catcher, with the click.
  int diary = 0;
  panel->onDiaryButtonClickCallback.Add(this, [&diary] { ++diary; });
  engine::ClearAudioRecord();
  Tap(panel->GetField("diary_btn"));
  // Expected in all four cases, unlike the wheel, whose delegate stays silent while it is locked.
  EXPECT_EQ(diary, 1);
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Switches, BottomPanelDiaryTest,
                         ::testing::Values(DiaryCase{"locked", true, false, false},
                                           DiaryCase{"unlocked", true, true, true},
                                           DiaryCase{"switched_off", false, true, false},
                                           DiaryCase{"off_and_locked", false, false, false}),
                         [](const ::testing::TestParamInfo<DiaryCase>& info) {
                           return NameOf(info.param.name);
                         });

TEST_F(BottomPanelTest, AssigningTheDiarysQuestUnlocksItOnTheBuiltPanel) {
  SelectorBottomPanel* panel = Panel();
  ASSERT_FALSE(panel->IsDiaryEnabled());
  // One call has to do three things, each checked below: enable the button, take away its cover
  // and store the unlock in the profile.
  panel->EnableNotebook(true);
  EXPECT_TRUE(panel->IsDiaryEnabled());
  EXPECT_FALSE(Visible(panel, "diary_over_btn"));
  EXPECT_TRUE(User::isNotebookAvailable());
}

TEST_F(BottomPanelTest, TheFriendsBadgeShowsTheServicesMessages) {
  SelectorBottomPanel* panel = Panel();
  panel->UpdateFriendsLabel();
  EXPECT_FALSE(panel->friends_counter()->IsEnabled());
  // Changes the profile only; the badge is read after UpdateFriendsLabel has fetched the new
  // count.
  User::SetKithavenMessageCount(4);
  panel->UpdateFriendsLabel();
  EXPECT_TRUE(panel->friends_counter()->IsEnabled());
  EXPECT_EQ(panel->friends_counter()->text(), "4");
}

// ---- the unread badges: the notebook's counter, in its own layout, at the bar's points

struct UnreadBadgeCase {
  DeviceCase device;
  double size;        // the badge's side
  const char* font;   // the count's font
  // Subtracted from the badge's y: with a rise of 1, a badge at y 50 has its count at y 49. With 0
  // the two rectangles coincide.
  double count_rise;  // how far the count stands above the badge
};

void PrintTo(const UnreadBadgeCase& c, std::ostream* os) {
  *os << c.device.name;
}

class BottomPanelUnreadBadgeTest : public BottomPanelTest,
                                   public ::testing::WithParamInterface<UnreadBadgeCase> {};

TEST_P(BottomPanelUnreadBadgeTest, TheDiaryAndFriendsBadgesWearTheCounterLayoutAtTheirPoints) {
  const UnreadBadgeCase& c = GetParam();
  // The device is chosen before the bar is built, since the layout, the badge's size and its font
  // depend on it.
  UseDevice(c.device);
  // The diary's badge is enabled only with the diary itself, so the unlock must be stored before
  // Panel().
  User::setNotebookAvailable(true);
  User::SetKithavenMessageCount(3);
  SelectorBottomPanel* panel = Panel();
  panel->UpdateFriendsLabel();
  // The expected points come from the layout the bar describes, so moving a badge there needs no
  // change here. Size, font and rise are fixed in the cases.
  const TableRef desc = UI::ChooseLayoutEx(SelectorBottomPanel::GetUIDesc());
  const std::pair<BadgeCounter*, const char*> badges[] = {
      {panel->diary_counter(), "diary_counter"}, {panel->friends_counter(), "friends_counter"}};
  for (const auto& [badge, entry] : badges) {
    SCOPED_TRACE(entry);
    ASSERT_NE(badge, nullptr);
    const engine::Point at = LayoutFields::PairAt(LayoutFields::TableAt(desc, entry), "pos");
    // A point with a zero or negative coordinate is taken as a missing entry and ends the test
    // before the rectangles are compared with it.
    ASSERT_TRUE(at.x > 0 && at.y > 0) << "no point for the badge in the bar's layout";
    EXPECT_EQ(badge->back_img()->rect(), (engine::Rect{at.x, at.y, c.size, c.size}));
    EXPECT_EQ(badge->message_lbl()->rect(),
              (engine::Rect{at.x, at.y - c.count_rise, c.size, c.size}));
    EXPECT_EQ(badge->back_img()->sprite(), "diary_counter_back_spr");
    EXPECT_EQ(badge->message_lbl()->font(), c.font);
    EXPECT_FALSE(badge->dark());
    EXPECT_TRUE(badge->IsEnabled());
  }
  EXPECT_EQ(panel->friends_counter()->text(), "3");
  // The friends badge's check always passes: no messages hide it.
  User::SetKithavenMessageCount(0);
  panel->UpdateFriendsLabel();
  EXPECT_FALSE(panel->friends_counter()->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Devices, BottomPanelUnreadBadgeTest,
                         ::testing::Values(UnreadBadgeCase{kTablet43, 36, "counter_diary_fnt", 1},
                                           UnreadBadgeCase{kPhone, 30, "counter_diary_iphone_fnt",
                                                           0}),
                         [](const ::testing::TestParamInfo<UnreadBadgeCase>& info) {
                           return NameOf(info.param.device.name);
                         });

// ---- presses and the more-games view

TEST_F(BottomPanelTest, EachButtonPlaysItsSoundAndFiresItsDelegateOnce) {
  SelectorBottomPanel* panel = Panel();
  struct Press {
    const char* field;
    // Points into the panel, so the table is valid only as long as the panel lives.
    Delegate<>* delegate;
    const char* sound;
  };
  // The screenshot button is the one with a sound of its own. The wheel and the diary are left to
  // their own tests, because their presses depend on a lock.
  const Press presses[] = {
      {"options_btn", &panel->onOptionsClickCallback, "all_button_click_snd"},
      {"inventory_btn", &panel->onInventoryCallback, "all_button_click_snd"},
      {"achievements_btn", &panel->onAchievementsCallback, "all_button_click_snd"},
      {"collections_btn", &panel->onCollectionsClickCallback, "all_button_click_snd"},
      {"main_shop_btn", &panel->onMainShopClickCallback, "all_button_click_snd"},
      {"friends_btn", &panel->onFriendsButtonClickCallback, "all_button_click_snd"},
      {"screenshot_btn", &panel->onScreenshotClickCallback, "sel_screenshot_snd"},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.field);
    int fired = 0;
    p.delegate->Add(this, [&fired] { ++fired; });
    engine::ClearAudioRecord();
    Tap(panel->GetField(p.field));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Sounds(p.sound), 1);
    // The lambda refers to this round's counter, which ends with the round, so the subscription
    // must go before the next one starts.
    p.delegate->Remove(this);
  }
  // Unloading drops every subscriber.
  int fired = 0;
  panel->onOptionsClickCallback.Add(this, [&fired] { ++fired; });
  // The button can still be found and tapped after Unload, so a count of 0 shows that the
  // subscriber is gone, not the button.
  panel->Unload();
  Tap(panel->GetField("options_btn"));
  EXPECT_EQ(fired, 0);
}

TEST_F(BottomPanelTest, TheMoreGamesViewWaitsForAnEmptyQueueAndTheEndOfTheTutorial) {
  SelectorBottomPanel* panel = Panel();
  EXPECT_FALSE(panel->IsMoreGamesViewOn());
  panel->OnSelectorFadeInCompleted();
  EXPECT_TRUE(panel->IsMoreGamesViewOn());
  panel->OnAnySelectorDialogOpened();
  EXPECT_FALSE(panel->IsMoreGamesViewOn());

  // A dialog closes while another waits in the queue: the view stays off.
  LevelCapReachedDialog* waiting = LevelCapReachedDialog::CreateInstance(screen_);
  // The dialog is only queued, never opened. The cast is needed because shared_from_this gives a
  // pointer to a base type and the queue takes ScriptBaseDialog.
  screen_->GetDialogQueue().Push(
      std::static_pointer_cast<ScriptBaseDialog>(waiting->shared_from_this()));
  panel->OnAnySelectorDialogClosed();
  EXPECT_FALSE(panel->IsMoreGamesViewOn());
  // The same closing call is repeated with the queue empty, so the queue is the only difference
  // between staying off and coming back on.
  screen_->GetDialogQueue().Clear();
  panel->OnAnySelectorDialogClosed();
  EXPECT_TRUE(panel->IsMoreGamesViewOn());

  // The queue is empty and no dialog is reported open at this point, so the tutorial alone
  // switches the view.
  panel->OnSelectorSetTutorialActive(true);
  EXPECT_FALSE(panel->IsMoreGamesViewOn());
  panel->OnSelectorSetTutorialActive(false);
  EXPECT_TRUE(panel->IsMoreGamesViewOn());
}

}  // namespace
}  // namespace qm::testing
