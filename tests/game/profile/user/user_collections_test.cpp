// Collection and notebook records: dialog and compiled flags, badges, ready counters, pages.
#include "game/profile/user/user_collections.h"

#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_notebook.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

// Each test starts from two collections and one artifact set put in by SetUp. collections_ is kept
// so that a test can hand a definition record straight to the User functions, which take the
// record and not its id.
class CollectionRecordsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The first set names no version and the second asks for 9.0.0. The ready counter test depends
    // on this difference, so keep it when changing the sets.
    InstallCollections({{"toys", {"toy_car", "toy_doll"}, "toy_box"},
                        {"future", {"future_item"}, "future_box", {{"update_ver", "9.0.0"}}}});
    // With an empty item list and only a final item, this set counts as ready without anything
    // being held.
    InstallArtifacts({{"artifact_clocks", {}, "clock_gold"}});
    // Fetched after both installs, so that the tables already contain the sets above.
    collections_ = CollectionsItemsBase::CollectionsDataBase();
    artifacts_ = ArtifactsItemsBase::ArtifactsDataBase();
    // Holding items tells the achievement system, which is not built.
  }
  static void Hold(const char* item, double quantity) { User::AddItem(item, quantity, "support"); }

  TableRef collections_, artifacts_;
};

TEST_F(CollectionRecordsTest, StartUpMakesZeroRecordsForItemsAndFinalItems) {
  User::CollectionItemsInitialize();
  // A record lies under the kind, the set id and the item id. The final item toy_box sits beside
  // the ordinary items of its set, not in a branch of its own.
  EXPECT_EQ(At({"items", "collections", "toys", "toy_car", "quantity"}), Value(0));
  EXPECT_EQ(At({"items", "collections", "toys", "toy_box", "quantity"}), Value(0));
  EXPECT_EQ(At({"items", "artifacts", "artifact_clocks", "clock_gold", "quantity"}), Value(0));
}

TEST_F(CollectionRecordsTest, CompleteDialogFlagsLastUntilTheAwardIsPouredOut) {
  EXPECT_FALSE(User::getCollectionCompleteDialogStatus("toys"));  // no map yet
  User::setCollectionCompleteDialogStatus("toys", true);
  EXPECT_TRUE(User::getCollectionCompleteDialogStatus("toys"));
  EXPECT_FALSE(User::getCollectionCompleteDialogStatus("future"));
  // The reset drops the whole map instead of writing false for each id. The getter reads false in
  // both cases, so the nil check on the save is what tells them apart.
  User::resetCollectionCompleteDialogStatus();
  EXPECT_FALSE(User::getCollectionCompleteDialogStatus("toys"));
  EXPECT_TRUE(At({"collections", "collection_complete_dialog"}).IsNil());
  ExpectAssertion([] { User::setCollectionCompleteDialogStatus("", true); },
                  "no collection id specified");
  ExpectAssertion([] { User::setCompleteCollection(""); }, "no collection id specified");
}

TEST_F(CollectionRecordsTest, TheCompiledListIsACopy) {
  EXPECT_FALSE(User::getCompleteCollection("toys"));
  User::setCompleteCollection("toys");
  EXPECT_TRUE(User::getCompleteCollection("toys"));
  TableRef copy = User::GetCompleteCollectionList();
  // Writing to the returned table must not reach the save, or a caller that edits its list would
  // mark collections as compiled.
  copy->Set("future", true);
  EXPECT_FALSE(User::getCompleteCollection("future"));
}

TEST_F(CollectionRecordsTest, TheNewBadgeShowsUntilSeen) {
  // The flag reads the other way round from the others: without a record it is true, and marking
  // one id as shown turns it off for that id alone.
  EXPECT_TRUE(User::DoShowNewCollectionFlag("toys"));
  User::SetNewCollectionFlagShown("toys");
  EXPECT_FALSE(User::DoShowNewCollectionFlag("toys"));
  EXPECT_TRUE(User::DoShowNewCollectionFlag("future"));
}

TEST_F(CollectionRecordsTest, ReadinessLooksAtTheItemsOnly) {
  User::CollectionItemsInitialize();
  // Entry 0 is the "toys" set, because it is installed first.
  const Value toys = collections_->ListPart()[0];
  EXPECT_FALSE(User::IsCollectionReady(toys));
  Hold("toy_car", 1);
  EXPECT_FALSE(User::IsCollectionReady(toys));  // one item still at 0
  Hold("toy_doll", 2);
  EXPECT_TRUE(User::IsCollectionReady(toys));  // the final item is not needed
  // An empty item list is ready because no item is lacking, but a record without any item list is
  // not ready.
  EXPECT_TRUE(User::IsCollectionReady(Value(Table::Map({{"items", Table::New()}}))));
  EXPECT_FALSE(User::IsCollectionReady(Value(Table::Map({{"id", "broken"}}))));
}

TEST_F(CollectionRecordsTest, ReadyCountersSkipLaterContentVersions) {
  User::CollectionItemsInitialize();
  EXPECT_EQ(User::GetCollectionsReadyQuantity(), 0);
  Hold("toy_car", 1);
  Hold("toy_doll", 1);
  Hold("future_item", 1);  // ready, but of version 9.0.0
  User::UpdateCollectionReadyQuantity();
  User::UpdateArtifactReadyQuantity();  // a set without items is ready
  EXPECT_EQ(User::GetCollectionsReadyQuantity(), 1);
  EXPECT_EQ(User::GetArtifactsReadyQuantity(), 1);
  // The limit includes the running version itself: at 9.0.0 the set made for 9.0.0 counts, and the
  // total goes from 1 to 2.
  Balance::SetRunningGameVersion(std::string("9.0.0"));
  User::UpdateCollectionReadyQuantity();
  EXPECT_EQ(User::GetCollectionsReadyQuantity(), 2);
}

using NotebookRecordsTest = FeatureTest;

TEST_F(NotebookRecordsTest, PagesAreMadeOnFirstAccess) {
  User::NotebookInit();
  EXPECT_FALSE(User::IsNotebookPageRead("page_1"));
  // The read just above has already created the page record, although nothing was set.
  EXPECT_TRUE(At({"notebook", "pages", "page_1"}).IsTable());
  User::SetNotebookPageRead("page_1");
  EXPECT_TRUE(User::IsNotebookPageRead("page_1"));
  EXPECT_FALSE(User::IsNotebookPageRead("page_2"));
  EXPECT_THROW(User::GetNotebookPageData(""), GameAssertion);
  // A save whose notebook a patch removed gets it back on the next access.
  Save()->Set("notebook", Value());
  // The page was read before, but that mark went with the removed notebook, so the page starts
  // unread again.
  EXPECT_FALSE(User::IsNotebookPageRead("page_1"));
}

struct NotebookCase {
  const char* balance_switch;  // the balance line, or empty for none
  // Nil means that the test never calls the setter and leaves the flag as NotebookInit made it.
  Value saved;
  bool available;
};
// Builds the test name from both inputs. The balance part is the text after the last space, so
// "notebook_available = true" with a nil flag gives "balance_true_saved_nil".
std::string CaseName(const NotebookCase& c) {
  std::string saved = c.saved.IsNil() ? "nil" : Truthy(c.saved) ? "true" : "false";
  std::string text = c.balance_switch;
  std::string balance = text.empty() ? "none" : text.substr(text.rfind(' ') + 1);
  return "balance_" + balance + "_saved_" + saved;
}
void PrintTo(const NotebookCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class NotebookAvailableTest : public FeatureTest,
                              public ::testing::WithParamInterface<NotebookCase> {};

TEST_P(NotebookAvailableTest, NeedsTheBalanceSwitchAndTheSavedFlag) {
  const NotebookCase& c = GetParam();
  PublishBalance(c.balance_switch);
  User::NotebookInit();
  // Skipped for nil, since passing false would turn that case into the saved-false one.
  if (!c.saved.IsNil()) User::setNotebookAvailable(IsTrue(c.saved));
  EXPECT_EQ(User::isNotebookAvailable(), c.available);
}

TEST_F(NotebookRecordsTest, AnUnlockSurvivesAPanelBuiltWhileTheSwitchIsOff) {
  User::setNotebookAvailable(true);
  PublishBalance("notebook_available = false");
  // With the switch off the getter gives false, so false is what the setter receives here. The
  // stored true has to outlast that write, or the unlock would be lost once the switch comes on
  // again.
  User::setNotebookAvailable(User::isNotebookAvailable());  // the bottom panel's build
  EXPECT_EQ(At({"notebook", "dialog_available"}), Value(true));
  PublishBalance("notebook_available = true");
  EXPECT_TRUE(User::isNotebookAvailable());
}

// The notebook opens in just one combination, switch on and flag true. A missing balance line acts
// like a switch that is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotebookAvailableTest,
    ::testing::Values(NotebookCase{"notebook_available = false", Value(true), false},
                      NotebookCase{"", Value(true), false},
                      NotebookCase{"notebook_available = true", Value(), false},
                      NotebookCase{"notebook_available = true", Value(false), false},
                      NotebookCase{"notebook_available = true", Value(true), true}),
    qm::testing::ByCaseName());

}  // namespace
}  // namespace qm::testing::feature
