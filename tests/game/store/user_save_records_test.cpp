// A damaged record of the save (a table's place holding a number, a text or a flag): whichever
// module meets it logs it with its path and its value and goes on with the record's default.
#include "game/store/user_save_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/profile/user/records_fixture.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"

namespace qm {
namespace {

using testing::records::RecordsTest;

class SaveRecordsTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    engine::ClearLogRecord();
  }
  // Puts the value where the path names a record, creating the records above it.
  void Damage(const std::vector<std::string>& path, const Value& value) {
    TableRef at = Save();
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
      at = UserRecords::Ensure(at, Value(path[i]), "");
    at->Set(Value(path.back()), value);
    engine::ClearLogRecord();
  }
  Value At(const std::vector<std::string>& path) {
    Value at(Save());
    for (const std::string& key : path)
      at = at.IsTable() ? at.TablePtr()->Get(Value(key)) : Value();
    return at;
  }
};

struct DamageCase {
  const char* name;
  std::vector<std::string> path;
  Value damage;
  std::function<void()> use;  // what meets the damaged record
  const char* logged;         // the path and the value as the log keeps them
  bool made;                  // the use makes the record anew (else it reads as absent)
};

TEST_F(SaveRecordsTest, ADamagedRecordIsLoggedAndReplacedByItsDefault) {
  const DamageCase cases[] = {
      {"energy is text",
       {"energy"},
       Value("x"),
       [] { User::SetValueEnergy(5); },
       "'energy' is string \"x\"",
       true},
      {"issued gifts is a number",
       {"issued_gifts"},
       Value(3),
       [] { User::SetGiftIssued(7); },
       "'issued_gifts' is number 3",
       true},
      {"issued gifts read",
       {"issued_gifts"},
       Value(3),
       [] { EXPECT_FALSE(User::IsGiftIssued(7)); },
       "'issued_gifts' is number 3",
       false},
      {"a statistics record",
       {"statistics", "locations"},
       Value(true),
       [] { User::IncreaseLocationCompletedTimes("Cafe"); },
       "'statistics.locations' is boolean true",
       true},
      {"a location's visit record",
       {"ho_scenes", "Cafe"},
       Value(9),
       [] { User::SetHOCancelStatus("Cafe", true); },
       "'ho_scenes.Cafe' is number 9",
       true},
      {"the daily award",
       {"daily_award"},
       Value("a\"b\n"),
       [] { EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 1); },
       "'daily_award' is string \"a\\\"b\\n\"",
       true},
      {"the login data",
       {"login_data"},
       Value(false),
       [] { User::setSocialWeb(true); },
       "'login_data' is boolean false",
       true},
      {"a read-only list",
       {"statistics", "locations_unlocked_and_visited"},
       Value(5),
       [] { EXPECT_EQ(User::GetNumberOfUnlockedLocations(), 0); },
       "'statistics.locations_unlocked_and_visited' is number 5",
       false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Damage(c.path, c.damage);
    c.use();
    EXPECT_TRUE(engine::LogContains("[user] save record " + std::string(c.logged) +
                                    ", not a table: replaced by its default"));
    const Value now = At(c.path);
    if (c.made)
      EXPECT_TRUE(now.IsTable());
    else
      EXPECT_TRUE(now.IsNil());
    // Met again, the record is whole: nothing more is logged.
    engine::ClearLogRecord();
    c.use();
    EXPECT_FALSE(engine::LogContains("[user] save record"));
  }
}

TEST_F(SaveRecordsTest, AWholeRecordIsLeftAsItIs) {
  TableRef kept = Table::Map({{"value", 12}});
  Save()->Set("energy", kept);
  EXPECT_EQ(UserRecords::Ensure(Save(), "energy", ""), kept);
  EXPECT_EQ(UserRecords::Child(Save(), "energy", ""), kept);
  EXPECT_EQ(UserRecords::Child(Save(), "nothing_here", ""), nullptr);
  EXPECT_TRUE(Save()->Get("nothing_here").IsNil());  // a read makes nothing
  EXPECT_THROW(UserRecords::Require(Save(), "nothing_here", ""), GameError);
  EXPECT_FALSE(engine::LogContains("[user] save record"));
}

}  // namespace
}  // namespace qm
