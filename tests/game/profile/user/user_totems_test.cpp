// Totem records: creation and reload, grade from the house badge, charge time, dialogs.
#include "game/profile/user/user_totems.h"

#include "core/save_text.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/feature_fixture.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

// Each test starts with three totems that all belong to the house "station", their records already
// made, so it can go straight to the setters and checks. The two helpers cover the two ends of a
// grade check: the badge that goes in and the pending dialogs that come out.
class TotemRecordsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The totems go in before TotemsSystemInit, because the start-up test reads the record of
    // totem_plain with no other call in between.
    InstallTotems(
        {{"totem_plain", "station"}, {"totem_shuffled", "station"}, {"totem_many", "station"}});
    User::TotemsSystemInit();
  }
  // Every location of the station at the level: its badge is that level.
  static void SetStationBadge(int64_t level) {
    // A further location of the station would have to join this list, or the badge could no longer
    // be relied on to equal the level.
    for (const char* location : {"Platform", "Cafe", "Puzzle"})
      User::SetLocationMasteringLevel(location, level);
  }
  // Gives the grades as text in rising order, so a result compares directly with a list such as
  // {"1", "2"}. A dialog that was already shown drops out.
  static Strings Pending(const char* totem) {
    Strings pending;
    // Grades run from 1 to 3; IsTotemDialogShown raises an assertion for 0 and for 4.
    for (int64_t grade = 1; grade <= 3; ++grade)
      if (User::IsTotemDialogReady(totem, grade)) pending.push_back(std::to_string(grade));
    return pending;
  }
};

TEST_F(TotemRecordsTest, StartUpMakesTheRecordsInTheirStoredForm) {
  // The whole record is compared as text, so an extra or missing field fails as well as a wrong
  // value. "dialog" holds one empty table per grade, and a fresh record has no charge time.
  EXPECT_EQ(
      WriteSaveText(At({"totems", "items", "totem_plain"}).AsTable()),
      WriteSaveText(Table::Map({{"mastering_lvl", 0},
                                {"active", false},
                                {"charges", 0},
                                {"full", false},
                                {"dialog", Table::List({Table::New(), Table::New(), Table::New()})},
                                {"boost", false}})));
  // A key outside the layout: stored under the change hook's prefixed name.
  EXPECT_TRUE(Save()->RawGet("__totems").IsTable());
}

// The grade follows the number of thresholds the house badge reaches, capped at Gold, never
// lower; each grade passed on the way has its dialog pending.
struct GradeCase {
  const char* totem;
  // Written straight into the record before the check.
  int64_t grade_before;
  int64_t badge;
  int64_t grade_after;
  // In rising order, as Pending returns them.
  Strings pending;
};
// gtest needs a different name for each case, so two cases may not share totem, starting grade and
// badge.
std::string CaseName(const GradeCase& c) {
  return std::string(c.totem) + "_grade" +
         qm::testing::NumberName(static_cast<double>(c.grade_before)) + "_badge" +
         qm::testing::NumberName(static_cast<double>(c.badge));
}
// gtest finds this overload by the argument's type and prints the name in failure messages.
void PrintTo(const GradeCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class GradeTest : public TotemRecordsTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeTest, FollowsTheHouseBadge) {
  const GradeCase& c = GetParam();
  // Setting the grade by hand marks no dialog: the case that goes from 2 to 3 expects only "3" to
  // be pending.
  User::SetTotemMasteringLevel(c.totem, c.grade_before);
  SetStationBadge(c.badge);
  User::CheckMasteringUpdated(c.totem);
  EXPECT_EQ(User::GetTotemMasteringLevel(c.totem), c.grade_after);
  EXPECT_EQ(Pending(c.totem), c.pending);
}

// The reached thresholds are counted wherever they stand in the list. Badge 4 reaches 2 and 4 of
// 2, 4, 6, which gives grade 2. It also reaches 3 and 4 of 3, 5, 4, again grade 2, although the 5
// in the middle is missed.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradeTest,
    ::testing::Values(GradeCase{"totem_plain", 0, 4, 2, {"1", "2"}},     // thresholds 2, 4, 6
                      GradeCase{"totem_plain", 0, 1, 0, {}},             // none reached
                      GradeCase{"totem_plain", 2, 6, 3, {"3"}},          // only the new grade
                      GradeCase{"totem_plain", 3, 2, 3, {}},             // never lowered
                      GradeCase{"totem_shuffled", 0, 4, 2, {"1", "2"}},  // thresholds 3, 5, 4
                      GradeCase{"totem_many", 0, 1, 3, {"1", "2", "3"}}),
    qm::testing::ByCaseName());  // five thresholds

TEST_F(TotemRecordsTest, ALaterCheckRaisesTheGradeOnce) {
  SetStationBadge(4);
  User::CheckMasteringUpdated("totem_plain");
  User::SetTotemDialogShown("totem_plain", 1);
  User::SetTotemDialogShown("totem_plain", 2);
  // Badge 6 reaches the last of the thresholds 2, 4, 6. Dialogs 1 and 2 were marked shown above,
  // so only 3 may be pending.
  SetStationBadge(6);
  User::CheckMasteringUpdated("totem_plain");
  EXPECT_EQ(User::GetTotemMasteringLevel("totem_plain"), 3);
  EXPECT_EQ(Pending("totem_plain"), Strings{"3"});
  // Checking again at the same badge changes nothing.
  User::SetTotemDialogShown("totem_plain", 3);
  User::CheckMasteringUpdated("totem_plain");
  EXPECT_TRUE(Pending("totem_plain").empty());
  EXPECT_EQ(User::IsTotemDialogShown("totem_plain", 3), std::optional<bool>(true));
}

TEST_F(TotemRecordsTest, AShownDialogNeverBecomesPendingAgain) {
  EXPECT_FALSE(User::IsTotemDialogReady("totem_plain", 1));  // nothing pending
  // An untouched dialog answers with no value, not with false.
  EXPECT_FALSE(User::IsTotemDialogShown("totem_plain", 1).has_value());
  User::SetTotemDialogShown("totem_plain", 1);
  // Making a shown dialog ready has no effect, which is what stops it from opening twice.
  User::SetTotemDialogReady("totem_plain", 1);
  EXPECT_EQ(User::IsTotemDialogShown("totem_plain", 1), std::optional<bool>(true));
  EXPECT_FALSE(User::IsTotemDialogReady("totem_plain", 1));
  EXPECT_THROW(User::IsTotemDialogShown("totem_plain", 4), GameAssertion);
  EXPECT_THROW(User::IsTotemDialogShown("totem_plain", 0), GameAssertion);
}

TEST_F(TotemRecordsTest, AHouseThatIsNotKnownIsAnError) {
  // With the record made by hand, the error below can't come from a missing record.
  User::InitTotem("totem_homeless");
  EXPECT_THROW(User::CheckMasteringUpdated("totem_homeless"), GameError);
  // The failed check leaves the grade readable and unchanged.
  EXPECT_EQ(User::GetTotemMasteringLevel("totem_homeless"), 0);
}

struct ChargeCase {
  const char* totem;
  int64_t grade;
  // Counted from the moment of the reset, not a point in time.
  double seconds;
};
std::string CaseName(const ChargeCase& c) {
  return std::string(c.totem) + "_grade" + qm::testing::NumberName(static_cast<double>(c.grade));
}
void PrintTo(const ChargeCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class ChargeTimeTest : public TotemRecordsTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTimeTest, ComesFromTheGradesEntryElse1000) {
  const ChargeCase& c = GetParam();
  // The grade has to be set first, since the reset picks the charge time by it.
  User::SetTotemMasteringLevel(c.totem, c.grade);
  User::ResetTotemRespawnTime(c.totem);
  // Compared exactly, so the clock must not move between the reset and this line.
  EXPECT_EQ(User::getTotemRespawnTime(c.totem), std::optional<double>(Now() + c.seconds));
}

// The fallback works per grade: totem_shuffled has 50 seconds for grade 1 but falls back to 1000
// for grade 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeTimeTest,
    ::testing::Values(ChargeCase{"totem_plain", 1, 100}, ChargeCase{"totem_plain", 3, 300},
                      ChargeCase{"totem_plain", 0, 1000}, ChargeCase{"totem_shuffled", 1, 50},
                      ChargeCase{"totem_shuffled", 2, 1000}, ChargeCase{"totem_many", 1, 1000}),
    qm::testing::ByCaseName());

TEST_F(TotemRecordsTest, RespawnTimeIsFilledOnceAndReadForAnyTotem) {
  EXPECT_FALSE(User::getTotemRespawnTime("totem_new").has_value());
  EXPECT_TRUE(At({"totems", "items", "totem_new"}).IsTable());  // the read made the record
  User::InitRespawnTime("totem_plain");
  const std::optional<double> first = User::getTotemRespawnTime("totem_plain");
  // With the clock 50 seconds on, a second fill would give a later time than the first.
  engine::SetDeviceTime(Now() + 50);
  User::InitRespawnTime("totem_plain");
  EXPECT_EQ(User::getTotemRespawnTime("totem_plain"), first);
}

TEST_F(TotemRecordsTest, AReloadStartsEveryRecordOver) {
  // Every value is first moved off its starting state, otherwise a reload that does nothing would
  // pass.
  User::SetTotemActive("totem_plain");
  User::SetTotemMasteringLevel("totem_plain", 2);
  User::SetTotemRespawnTime("totem_plain", 5);
  User::AllowTotemCreation("totem_plain");
  User::SetTotemBoost("totem_plain", true);
  User::SetUpdateTotemsDialogsStatus(true);
  User::TotemsSystemReload();
  EXPECT_FALSE(User::isTotemActive("totem_plain"));
  EXPECT_EQ(User::GetTotemMasteringLevel("totem_plain"), 0);
  EXPECT_FALSE(User::getTotemRespawnTime("totem_plain").has_value());
  EXPECT_FALSE(User::IsTotemCreationAllowed("totem_plain"));
  EXPECT_FALSE(User::IsTotemBoosted("totem_plain"));
  EXPECT_FALSE(User::IsNeedToUpdateTotemsDialogs());
}

TEST_F(TotemRecordsTest, FlagsAndTheirChecks) {
  User::SetTotemFull("totem_plain", true);
  EXPECT_TRUE(User::isTotemFull("totem_plain"));
  User::SetUpdateTotemsDialogsStatus(true);
  EXPECT_TRUE(User::IsNeedToUpdateTotemsDialogs());
  // No value removes the key from the save, and the check then answers false.
  User::SetUpdateTotemsDialogsStatus(std::nullopt);
  EXPECT_FALSE(User::IsNeedToUpdateTotemsDialogs());
  EXPECT_TRUE(At({"totems", "need_to_update_dialogs"}).IsNil());
  // Unlike getTotemRespawnTime, this read makes no record for an unknown totem; it throws.
  EXPECT_THROW(User::isTotemFull("totem_unknown"), GameError);
  EXPECT_THROW(User::SetTotemActive(""), GameAssertion);
}

TEST_F(TotemRecordsTest, AFriendsCopyGetsTheSameRecords) {
  TableRef friend_save = Table::New();
  // The calls ending in "In" work on the table they are given, here an empty one, and start-up has
  // to fill it before the reads.
  User::TotemsSystemInitIn(friend_save);
  EXPECT_EQ(User::GetTotemMasteringLevelIn(friend_save, "totem_many"), 0);
  EXPECT_FALSE(User::isTotemActiveIn(friend_save, "totem_many"));
  EXPECT_FALSE(User::IsTotemDialogShownIn(friend_save, "totem_many", 2).has_value());
  friend_save->Clear();
}

}  // namespace
}  // namespace qm::testing::feature
