// Location records and the lock decision.
#include <functional>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/data/support/support_scene_switches.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/profile/user/user_delegates.h"

namespace qm::testing {
namespace {

using User::GetLocationState;

// One row of the lock table. The level is applied first, then the setup, and the state is read
// last.
struct LockCase {
  const char* name;
  const char* location;
  int64_t player_level;
  // May be null for a row that needs nothing beyond the player level. It takes the base fixture,
  // so rows that mark content as missing or requested cast it to LockStateTest.
  std::function<void(LocationRecordsTest&)> setup;
  LocationLockState expected;
};

class LockStateTest : public LocationRecordsTest {
 public:
  // Public, because the setup functions reach the fixture from outside through a reference.
  void Missing(const std::string& id) { missing_.insert(id); }
  void Requested(const std::string& id) { requested_.insert(id); }
};

// The rows fix which rule wins when several apply. Hidden beats bought, and bought beats the
// level: Cafe at level 1 is LEVEL, but OPEN once purchased. Missing content in turn beats the
// purchase and gives DOWNLOAD.
TEST_F(LockStateTest, FirstRuleThatAppliesDecides) {
  const LockCase cases[] = {
      {"bought, content missing, not requested", "Platform", 1,
       [](LocationRecordsTest& t) {
         // The purchase matters here: without it, and without a request, missing content leaves
         // the ordinary lock in place, as the next row shows.
         User::SetLocationPurchase("Platform");
         static_cast<LockStateTest&>(t).Missing("Platform");
       },
       LocationLockState::DOWNLOAD},
      {"unbought, content missing, not requested: its lock as usual", "Cafe", 1,
       [](LocationRecordsTest& t) { static_cast<LockStateTest&>(t).Missing("Cafe"); },
       LocationLockState::LEVEL},
      {"unbought, content missing, requested", "Cafe", 1,
       [](LocationRecordsTest& t) {
         static_cast<LockStateTest&>(t).Missing("Cafe");
         // Both marks are needed for an unbought location. Missing alone gives LEVEL for Cafe, and
         // requested alone leaves Platform OPEN.
         static_cast<LockStateTest&>(t).Requested("Cafe");
       },
       LocationLockState::DOWNLOAD},
      {"requested but not missing", "Platform", 1,
       [](LocationRecordsTest& t) { static_cast<LockStateTest&>(t).Requested("Platform"); },
       LocationLockState::OPEN},
      {"hidden in a released house, even bought", "Platform", 5,
       [](LocationRecordsTest&) {
         User::SetLocationPurchase("Platform");
         // Platform is bought and the player is at level 5, so neither price nor level can explain
         // UPDATE; the hidden flag alone decides.
         User::SetLocationHidden("Platform", true);
       },
       LocationLockState::UPDATE},
      {"house of a later version", "Attic", 5, nullptr, LocationLockState::UPDATE},
      {"house of a later version, all houses switch on", "Attic", 5,
       [](LocationRecordsTest&) { Support::SetAllHousesEnabled(true); }, LocationLockState::OPEN},
      {"below the level, with item and coins", "Cafe", 2, nullptr, LocationLockState::LEVEL},
      {"at the level, unlock item", "Cafe", 3, nullptr, LocationLockState::ITEMS},
      {"coins above 0", "Depot", 1, nullptr, LocationLockState::COINS},
      {"coins 0 and no item", "Platform", 1, nullptr, LocationLockState::OPEN},
      {"stamps price only, level reached", "Puzzle", 2, nullptr, LocationLockState::OPEN},
      {"stamps price only, below its level", "Puzzle", 1, nullptr, LocationLockState::LEVEL},
      {"bought below its level", "Cafe", 1,
       [](LocationRecordsTest&) { User::SetLocationPurchase("Cafe"); }, LocationLockState::OPEN},
      {"mini-game unlocked earlier", "Puzzle", 1,
       [](LocationRecordsTest& t) {
         // Written straight into the save's puzzle table, not through a purchase. It lifts the
         // level lock: Puzzle at level 1 is otherwise LEVEL.
         t.Save()->Get("puzzle").AsTable()->Set("Puzzle", Table::Map({{"unlocked", true}}));
       },
       LocationLockState::OPEN},
      {"mini-game unlocked earlier, content missing", "Puzzle", 1,
       [](LocationRecordsTest& t) {
         t.Save()->Get("puzzle").AsTable()->Set("Puzzle", Table::Map({{"unlocked", true}}));
         // No request is made, so an earlier unlock counts like a purchase for the download rule.
         static_cast<LockStateTest&>(t).Missing("Puzzle");
       },
       LocationLockState::DOWNLOAD},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    // Runs again for each row because rows change shared state. An earlier row hides Platform, and
    // a later one expects it OPEN at level 1.
    SetUp();
    SetLevel(c.player_level);
    // Calling an empty std::function throws, so rows with nullptr must be skipped here.
    if (c.setup) c.setup(*this);
    const LocationLockState state = GetLocationState(c.location);
    EXPECT_EQ(state, c.expected);
    // Holds even for Puzzle, which has a stamps price: at level 2 it is OPEN, and below that
    // LEVEL.
    EXPECT_NE(state, LocationLockState::STAMPS);
  }
}

// An empty id fails on the argument check, an unknown one later, when no house is found for it.
// The two messages tell the cases apart.
TEST_F(LocationRecordsTest, LockStateNeedsAnIdOfAHouse) {
  ExpectAssertion([] { GetLocationState(""); }, kNilValuePassed);
  ExpectAssertion([] { GetLocationState("Nowhere"); }, "\n\n given house_id is nil");
}

TEST_F(LocationRecordsTest, FlagsReadAbsentAsFalseAndReadingMakesTheRecord) {
  // Checked before the first flag is read, while the key is still absent.
  EXPECT_TRUE(Field("Cafe", "purchased").IsNil());
  EXPECT_FALSE(User::IsLocationPurchased("Cafe"));
  EXPECT_FALSE(User::IsLocationBoosted("Cafe"));
  EXPECT_FALSE(User::IsNewLocationDialogShown("Cafe"));
  // Nothing has been set yet, so the reads above made this record. Code that must leave a save
  // untouched cannot use these getters.
  EXPECT_TRUE(GetPath(Value(Save()), {"ho_scenes", "Cafe"}).IsTable());
  User::SetLocationPurchase("Cafe");
  User::SetLocationBoost("Cafe", true);
  User::setLocationReadyForUnlock("Cafe", true);
  User::SetNewLocationDialogShown("Cafe");
  EXPECT_TRUE(User::IsLocationPurchased("Cafe"));
  EXPECT_TRUE(User::IsLocationBoosted("Cafe"));
  EXPECT_TRUE(User::isLocationReadyForUnlock("Cafe"));
  EXPECT_TRUE(User::IsNewLocationDialogShown("Cafe"));
  ExpectAssertion([] { User::IsLocationPurchased(""); }, kNilValuePassed);
}

TEST_F(LocationRecordsTest, HiddenFlagIsTakenFromTheBalanceOnce) {
  // No value means undecided, which differs from a stored false: initialisation fills the first
  // and keeps the second.
  EXPECT_FALSE(User::GetLocationHidden("Porch").has_value());
  User::InitializeLocationHidden("Porch");
  EXPECT_EQ(User::GetLocationHidden("Porch"), true);
  User::InitializeLocationHidden("Platform");
  EXPECT_EQ(User::GetLocationHidden("Platform"), false);

  // Once false (an event shows it), the balance saying hidden changes nothing.
  User::SetLocationHidden("Porch", false);
  User::InitializeLocationHidden("Porch");
  EXPECT_EQ(User::GetLocationHidden("Porch"), false);

  // The setter takes a Value, so a wrong type compiles and is refused at run time. Nil is refused
  // too, so it cannot return a flag to undecided.
  ExpectAssertion([] { User::SetLocationHidden("Porch", Value(1)); }, "Invalid type");
  ExpectAssertion([] { User::SetLocationHidden("Porch", Value()); }, "Invalid type");
}

class UnlockCheckTest : public LocationRecordsTest {
 protected:
  // The house data must exist before a test runs, since ItemsToFind goes through the station's
  // list without a null check.
  void SetUp() override {
    LocationRecordsTest::SetUp();
    User::InitializeHouseData("station");
    // The fixture's address is the key under which the handler is later removed.
    User::GetDelegates().onLocationOpened.Add(
        this, [this](const std::string& location) { opened_.push_back(location); });
  }
  // The handler captures this, so it has to be gone before the fixture object is destroyed.
  void TearDown() override { User::GetDelegates().onLocationOpened.Remove(this); }
  // Returns the ids in list order, so the comparisons below check the order as well as the
  // contents.
  static std::vector<std::string> ItemsToFind() {
    std::vector<std::string> ids;
    for (const Value& e : User::GetHouseItemsForObtain("station")->ListPart())
      ids.push_back(GetPath(e, {"id"}).AsString());
    return ids;
  }
  // The locations the profile told opened.
  std::vector<std::string> opened_;
};

TEST_F(UnlockCheckTest, LevelZeroBecomesOneWithItemsAndTheStripRefreshed) {
  User::SetLocationMasteringLevel("Platform", 0);
  User::LocationUnlockCheck("Platform", false);
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 1);
  EXPECT_EQ(ItemsToFind(), std::vector<std::string>{"tool_item_rope"});
  EXPECT_EQ(opened_, std::vector<std::string>{"Platform"});
  bool reported = false;
  // Searches for the event name inside each entry, so other text in the entry does not matter.
  for (const std::string& e : Events())
    reported |= e.find("ce_ho_scene_mastering_complete") != std::string::npos;
  EXPECT_TRUE(reported);
}

// The same start as the previous test with the level-up argument true: mastery still rises from 0
// to 1, but the opened handler is not called.
TEST_F(UnlockCheckTest, LevelUpLeavesTheStripForLater) {
  User::SetLocationMasteringLevel("Platform", 0);
  User::LocationUnlockCheck("Platform", true);
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 1);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(UnlockCheckTest, AnOpenLocationAtLevelThreeOnlyRebuildsItsItems) {
  User::SetLocationMasteringLevel("Platform", 3);
  User::LocationUnlockCheck("Platform", false);
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 3);
  // Levels 1 to 3: rope, hook, and the empty third list.
  EXPECT_EQ(ItemsToFind(), (std::vector<std::string>{"tool_item_rope", "tool_item_hook"}));
  EXPECT_TRUE(opened_.empty());
  // The level did not change, so no mastery event is sent either.
  EXPECT_TRUE(Events().empty());
  // Running it again rebuilds the same entries, never twice.
  User::LocationUnlockCheck("Platform", false);
  EXPECT_EQ(ItemsToFind(), (std::vector<std::string>{"tool_item_rope", "tool_item_hook"}));
}

// Cafe is locked whatever the player's level: by level below 3, by its unlock item from 3 on. The
// lock stops both the mastery rise and the item list.
TEST_F(UnlockCheckTest, ALockedLocationIsLeftAlone) {
  User::SetLocationMasteringLevel("Cafe", 0);
  User::LocationUnlockCheck("Cafe", false);
  EXPECT_EQ(User::GetLocationMasteringLevel("Cafe"), 0);
  EXPECT_TRUE(ItemsToFind().empty());
}

TEST_F(LocationRecordsTest, IconFollowsTheDownloadLock) {
  EXPECT_EQ(User::GetLocationIcon("Platform"), "platform_icon_spr");
  missing_ = {"Platform", "Puzzle"};
  // Neither location is bought, so both sets are needed to reach the download lock.
  requested_ = {"Platform", "Puzzle"};
  EXPECT_EQ(User::GetLocationIcon("Platform"), "default_location_icon_spr");
  EXPECT_EQ(User::GetLocationIcon("Puzzle"), "default_puzzle_icon_spr");
  // An unknown id gives an empty string here, while GetLocationState raises an assertion for one.
  EXPECT_EQ(User::GetLocationIcon("Unknown"), "");
}

TEST_F(LocationRecordsTest, FriendCopyIsReadWithoutMakingRecords) {
  TableRef copy = Table::Map({{"ho_scenes", Table::New()}});
  EXPECT_FALSE(User::GetLocationHiddenIn(copy, "Platform").has_value());
  // Still empty after the read, unlike the player's own save, where reading a flag makes the
  // record. The setter below does create one.
  EXPECT_TRUE(copy->Get("ho_scenes").AsTable()->Empty());
  User::SetLocationPurchaseIn(copy, "Platform");
  EXPECT_TRUE(IsTrue(GetPath(Value(copy), {"ho_scenes", "Platform", "purchased"})));
  // A record of the wrong kind is logged and read as absent, not a crash.
  copy->Get("ho_scenes").AsTable()->Set("Cafe", "broken");
  EXPECT_FALSE(User::GetLocationHiddenIn(copy, "Cafe").has_value());
  EXPECT_TRUE(engine::LogContains("'ho_scenes.Cafe' is string \"broken\", not a table"));
}

}  // namespace
}  // namespace qm::testing
