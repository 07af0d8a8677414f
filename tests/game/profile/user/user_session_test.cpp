// Identity, session times and screen ids: the screen chosen after a restart, the play time of the
// periods between focus changes, the one-time start time, the support switches and the super user.
#include "game/profile/user/user_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "game/common/constants/store_info.h"
#include "game/data/units/startup_values.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/records_fixture.h"
#include "game/profile/user/user_real_timer.h"
#include "game/profile/user/user_support.h"

namespace qm {
namespace {

using testing::records::RecordsTest;

class UserSessionTest : public RecordsTest {
 protected:
  // Moves the device clock forward from its present value, so several calls in one test add up.
  void Later(double seconds) { engine::SetDeviceTime(engine::DeviceTime() + seconds); }
};

struct FadingCase {
  const char* name;
  // Nothing here means that no next screen is waiting, and the stored one is considered instead.
  std::optional<std::string> next;
  std::optional<std::string> current;  // nothing: the record is cleared
  const char* expected;
};

TEST_F(UserSessionTest, TheScreenAfterARestart) {
  // Just these two ids are registered. OldLocation and AtticLocation are left out on purpose, to
  // show what happens to an unknown id in each of the two places.
  for (const char* id : {"SelectorScreen", "FarmBarnLocation"}) {
    ScreenRegistry::Row row;
    row.id = id;
    ScreenRegistry::Register(std::move(row));
  }
  const FadingCase cases[] = {
      {"next names a scene", "FarmBarnLocation", "SelectorScreen", "FarmBarnLocation"},
      {"next outside the registry", "OldLocation", std::nullopt, "OldLocation"},
      {"stored scene, no next", std::nullopt, "FarmBarnLocation", "FarmBarnLocation"},
      {"stored id not registered", std::nullopt, "AtticLocation", "SelectorScreen"},
      {"record cleared by the patch walk", std::nullopt, std::nullopt, "SelectorScreen"},
  };
  for (const FadingCase& c : cases) {
    // The next screen is set anew in every row, also to nothing, so that no value from the row
    // before leaks in. When present it wins without a registry check, which is why OldLocation
    // comes back as it is.
    User::SetNextScreenId(c.next);
    if (c.current) {
      // The id is written into an existing record, so an empty one is put there first. Without it
      // the setter asserts, as the last check of this test shows.
      User::SetCurrentScreen(Table::New());
      User::SetCurrentScreenId(*c.current);
    } else {
      User::SetCurrentScreen(std::nullopt);
    }
    // The registry check is passed in as a function. It is what turns the unregistered
    // AtticLocation into SelectorScreen.
    EXPECT_EQ(User::GetFadingScreenId([](std::string_view id) { return ScreenRegistry::Has(id); }),
              c.expected)
        << c.name;
  }
  // These two checks rely on the last row having cleared the record, so a row added after it must
  // clear the record too.
  EXPECT_EQ(User::GetCurrentScreenId(), std::nullopt);
  EXPECT_THROW(User::SetCurrentScreenId("SelectorScreen"), GameAssertion);
}

TEST_F(UserSessionTest, PlayTimeCountsEachPeriodOnce) {
  User::setGameStartTime();
  const double start = *User::getGameStartTime();
  // Opens the period that the next setGamePlayTime call closes and adds to the total.
  User::setGameSessionStartTime();  // the load
  Later(100);
  EXPECT_EQ(User::getGameSessionTime(), 100);
  User::setGamePlayTime();  // focus lost
  Later(50);                // in the background
  // The first call closed the period, so the 50 seconds in the background are not counted and the
  // total stays at 100.
  User::setGamePlayTime();  // exit without focus gain: nothing more
  EXPECT_EQ(User::getGamePlayTime(), 100);
  User::setGameSessionStartTime();  // focus gained
  Later(30);
  User::setGamePlayTime();
  // The second period adds its 30 seconds: 100 + 30 = 130.
  EXPECT_EQ(User::getGamePlayTime(), 130);
  // A second start call changes nothing.
  Later(10);
  // The clock has moved on by 10 seconds, so a start time written again would differ from the
  // first one.
  User::setGameStartTime();
  EXPECT_EQ(*User::getGameStartTime(), start);
  EXPECT_EQ(User::getGamePlayTime(), 130);
}

TEST_F(UserSessionTest, ASessionTimeWithoutAStartStartsThePeriod) {
  // This read has a side effect: with no start stored, it returns 0 and stores the current time,
  // in whole seconds, as the start.
  EXPECT_EQ(User::getGameSessionTime(), 0);
  EXPECT_EQ(Path({"session_start_time"}), std::floor(engine::DeviceTime()));
  Later(5);
  // The period began with the read above, so 5 seconds later it reads 5.
  EXPECT_EQ(User::getGameSessionTime(), 5);
}

TEST_F(UserSessionTest, ShowFpsToggles) {
  EXPECT_FALSE(User::getShowFps());
  // The setter takes no value and flips the stored one, so calling it twice brings back the first
  // state.
  User::setShowFps();
  EXPECT_TRUE(User::getShowFps());
  User::setShowFps();
  EXPECT_FALSE(User::getShowFps());
}

TEST_F(UserSessionTest, CancelStatusOfANewLocationIsFalseAndLeavesARecord) {
  // Asking for the status makes the location's record as a side effect, so this read changes the
  // save.
  EXPECT_FALSE(User::GetHOCancelStatus("FarmBarnLocation"));
  EXPECT_TRUE(GetPath(Value(Save()), {"ho_scenes", "FarmBarnLocation"}).IsTable());
  User::SetHOCancelStatus("FarmBarnLocation", true);
  EXPECT_TRUE(User::GetHOCancelStatus("FarmBarnLocation"));
}

TEST_F(UserSessionTest, PlainSwitchesReadTheirLayoutDefaults) {
  // Nothing has been written yet, so these reads show the defaults, two of which are true. A
  // missing value must not be taken for false.
  EXPECT_TRUE(User::isBankPromotionMode());
  EXPECT_TRUE(User::IsSupportRealTimerEnabled());
  EXPECT_FALSE(User::DoRemoveDailyQuestOnGameUpdate());
  EXPECT_FALSE(User::IsSupportEnabled());
  EXPECT_EQ(User::getUserName(), "NewPlayer");
  User::setBankPromotionMode(false);
  User::EnableSupport(true);
  // The flag is written straight into the save, and the cancel call below must take it back to
  // false.
  Save()->Set("remove_daily_quest_from_panel", true);
  EXPECT_TRUE(User::DoRemoveDailyQuestOnGameUpdate());
  User::CancelRemoveDailyQuestOnGameUpdate();
  EXPECT_FALSE(User::DoRemoveDailyQuestOnGameUpdate());
  EXPECT_FALSE(User::isBankPromotionMode());
  EXPECT_TRUE(User::IsSupportEnabled());
}

struct SuperUserCase {
  // Absent and false are separate cases because a balance without the switch must refuse just as
  // firmly as one that says no.
  std::optional<bool> allow_support;  // none: the balance lacks the switch
  bool settings_switch;
  bool tester;
  bool pc_cheats;
  std::string_view store_unit;
  bool expected;
};

// The three ways in, each alone, and the balance's switch over all three; the balance's cheats
// count on the Windows desktop store variant alone.
TEST_F(UserSessionTest, TheSuperUserNeedsTheBalanceToAllowSupport) {
  // The first two rows turn on all three ways in and still expect false, so the balance decides
  // before them. The next two open one way each on the Apple unit. Of the rows with cheats alone,
  // the Windows unit gives true while Mac and Apple give false.
  const SuperUserCase cases[] = {
      {false, true, true, true, StoreInfo::kWinUnit, false},
      {std::nullopt, true, true, true, StoreInfo::kWinUnit, false},
      {true, true, false, false, StoreInfo::kAppleUnit, true},
      {true, false, true, false, StoreInfo::kAppleUnit, true},
      {true, false, false, false, StoreInfo::kAppleUnit, false},
      {true, false, false, true, StoreInfo::kWinUnit, true},
      {true, false, false, true, StoreInfo::kMacUnit, false},
      {true, false, false, true, StoreInfo::kAppleUnit, false},
      {true, false, false, false, StoreInfo::kWinUnit, false},
  };
  for (const SuperUserCase& c : cases) {
    // Every row gets a fresh balance, so a switch set by one row can't remain for the next.
    TableRef balance = Table::New();
    // With no value the key is left out altogether, which is what the second row tests.
    if (c.allow_support) balance->Set("allow_support", *c.allow_support);
    balance->Set("pc_cheats_enabled", c.pc_cheats);
    Balance::Publish(Balance::Ref(Value(balance)));
    // The store variant is loaded again for each row, since the same cheats flag counts on one
    // unit and not on another. The function turns the unit's name into the path of its table in
    // the source tree.
    StoreInfo::Load(c.store_unit, [](const std::string& unit) {
      return std::string(QM_SOURCE_DIR) + "/" + unit + ".tbl";
    });
    SetSupportEnabled(c.settings_switch);
    friends_->tester_mark = c.tester;
    // The message prints a missing balance switch as 0, the same as false, so the first two rows
    // look alike when they fail.
    EXPECT_EQ(User::isSuperUser(), c.expected)
        << c.allow_support.value_or(false) << c.settings_switch << c.tester << c.pc_cheats << " "
        << c.store_unit;
  }
}

}  // namespace
}  // namespace qm
