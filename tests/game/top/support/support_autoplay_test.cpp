// The collection autoplay's state machine against a recorder of what it drives: every event in
// each of its three states, the start step's walk over the version-filtered list with its end,
// and a whole run played through a small stand-in of the dialogs, which must compile every set
// it gives and end once.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/files.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/top/support/support_autoplay.h"
#include "game/top/support/support_autoplay_log.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

namespace A = SupportAutoplay::AutoAction;
using SupportAutoplay::Kind;

// Gives the word that ends the recorded calls, so that "compile artifact" and "compile collection"
// stay apart in the expected lists. Any kind but Artifact reads as "collection".
const char* KindName(Kind kind) {
  return kind == Kind::Artifact ? "artifact" : "collection";
}

// What the machine asked of the screen, in order.
class Recorder : public SupportAutoplay::Driver {
 public:
  void CloseCurrentDialog() override { calls.push_back("back"); }
  // A question, not a request, so it leaves no entry in the calls; the answer is whatever the test
  // has set.
  bool IsDialogQueueEmpty() const override { return queue_empty; }
  void OpenCollectionDialog(Kind kind) override {
    calls.push_back(std::string("open ") + KindName(kind));
  }
  void Compile(Kind kind) override { calls.push_back(std::string("compile ") + KindName(kind)); }
  void StartNext(Kind kind) override { calls.push_back(std::string("next ") + KindName(kind)); }
  void CloseCollectionsDialog() override { calls.push_back("close collections"); }
  void OnRunEnded() override { calls.push_back("ended"); }

  // True by default, so a closed dialog lets the run go on unless a case says that something still
  // waits in the queue.
  bool queue_empty = true;
  // Compared whole with the expected list, so an extra, missing or swapped request fails a test.
  std::vector<std::string> calls;
};

// The notice a compile event comes with. It writes into the calls of the driver it is given, so
// closing the notice is checked in order with the driver's own requests. It does not own that
// list, which must outlive it.
class Notice : public SupportSeams::CompiledSetNotice {
 public:
  Notice(bool artifact, std::vector<std::string>* calls) : artifact_(artifact), calls_(calls) {}
  bool IsArtifact() const override { return artifact_; }
  void CloseNotice() override { calls_->push_back("close notice"); }

 private:
  bool artifact_;
  std::vector<std::string>* calls_;
};

// Runs the machine on the one state that SupportAutoplay::Get() returns, with a new recorder for
// each test. Several tests set nothing up first and count on starting with no run on and the
// position at 1.
class SupportAutoplayTest : public RunTest {
 protected:
  SupportAutoplay::State& S() { return SupportAutoplay::Get(); }
  Recorder driver_;
};

// ---- the transitions

struct TransitionCase {
  const char* name;
  std::string_view state;  // the current action a run is in
  std::string_view event;
  // Without a value the event arrives with no notice; false sends a collection's notice and true
  // an artifact set's.
  std::optional<bool> sender_artifact;
  bool queue_empty;
  std::string_view state_after;
  // Whether the run is still on, which is separate from the state: a run that waits for its set to
  // compile is idle and on.
  bool on_after;
  // The requests expected, in their exact order; empty when the event must leave the screen alone.
  std::vector<std::string> calls;
};

// GoogleTest finds this by the argument's type and prints the case's name where it would otherwise
// dump the struct's bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) {
  *os << c.name;
}

// Idle does not mean that the run is off. The machine goes back to it as soon as it asks for a
// compile, and waits there for the compiled event.
const std::string_view kIdle = "";
const std::string_view kToCollections = A::GO_TO_COLLECTION_DIALOG_ACTION;
const std::string_view kToArtifacts = A::GO_TO_ARTIFACT_DIALOG_ACTION;

// One case for each pairing of state and event that matters. In a case the first {} is a missing
// notice and the last an empty list of calls. For example, the collections dialog opening on the
// way to artifacts must ask for "compile artifact" once and leave the run idle but on. Names must
// be unique and hold only characters GoogleTest accepts, as they become part of the test names.
std::vector<TransitionCase> TransitionCases() {
  return {
      {"IdleGoesToCollections",
       kIdle,
       A::GO_TO_COLLECTION_DIALOG_ACTION,
       {},
       true,
       kToCollections,
       true,
       {}},
      {"IdleGoesToArtifacts",
       kIdle,
       A::GO_TO_ARTIFACT_DIALOG_ACTION,
       {},
       true,
       kToArtifacts,
       true,
       {}},
      {"GoingKeepsItsWayOnASecondGoTo",
       kToCollections,
       A::GO_TO_ARTIFACT_DIALOG_ACTION,
       {},
       true,
       kToCollections,
       true,
       {}},
      {"ArtifactsKeepTheirWay",
       kToArtifacts,
       A::GO_TO_COLLECTION_DIALOG_ACTION,
       {},
       true,
       kToArtifacts,
       true,
       {}},
      {"IdleIgnoresTheCollectionsDialog",
       kIdle,
       A::COLLECTION_DIALOG_OPENED_ACTION,
       {},
       true,
       kIdle,
       true,
       {}},
      {"TheCollectionsDialogCompilesTheCollection",
       kToCollections,
       A::COLLECTION_DIALOG_OPENED_ACTION,
       {},
       true,
       kIdle,
       true,
       {"compile collection"}},
      {"TheCollectionsDialogCompilesTheArtifactSet",
       kToArtifacts,
       A::COLLECTION_DIALOG_OPENED_ACTION,
       {},
       true,
       kIdle,
       true,
       {"compile artifact"}},
      {"IdleLeavesAnOpenedDialog", kIdle, A::DIALOG_OPENED, {}, true, kIdle, true, {}},
      {"GoingClosesAnOpenedDialog",
       kToCollections,
       A::DIALOG_OPENED,
       {},
       true,
       kToCollections,
       true,
       {"back"}},
      {"GoingToArtifactsClosesAnOpenedDialog",
       kToArtifacts,
       A::DIALOG_OPENED,
       {},
       true,
       kToArtifacts,
       true,
       {"back"}},
      {"IdleLeavesAClosedDialog", kIdle, A::DIALOG_CLOSED, {}, true, kIdle, true, {}},
      {"AClosedDialogOpensTheCollectionsTab",
       kToCollections,
       A::DIALOG_CLOSED,
       {},
       true,
       kToCollections,
       true,
       {"open collection"}},
      {"AClosedDialogOpensTheArtifactsTab",
       kToArtifacts,
       A::DIALOG_CLOSED,
       {},
       true,
       kToArtifacts,
       true,
       {"open artifact"}},
      {"AQueueStillFullWaits",
       kToCollections,
       A::DIALOG_CLOSED,
       {},
       false,
       kToCollections,
       true,
       {}},
      {"ACompiledCollectionStartsTheNext",
       kIdle,
       A::COLLECTION_COMPILED,
       false,
       true,
       kIdle,
       true,
       {"next collection", "close notice", "close collections"}},
      {"ACompiledArtifactSetStartsTheNextSet",
       kIdle,
       A::COLLECTION_COMPILED,
       true,
       true,
       kIdle,
       true,
       {"next artifact", "close notice", "close collections"}},
      {"GoingIgnoresACompile",
       kToCollections,
       A::COLLECTION_COMPILED,
       false,
       true,
       kToCollections,
       true,
       {}},
      {"ACompileWithoutItsNoticeIsIgnored",
       kIdle,
       A::COLLECTION_COMPILED,
       {},
       true,
       kIdle,
       true,
       {}},
      {"StopEndsAnIdleRun", kIdle, A::STOP_COLLECTION_COMPILE, {}, true, kIdle, false, {"ended"}},
      {"StopEndsARunOnItsWay",
       kToCollections,
       A::STOP_COLLECTION_COMPILE,
       {},
       true,
       kIdle,
       false,
       {"ended"}},
      {"StopEndsARunToArtifacts",
       kToArtifacts,
       A::STOP_COLLECTION_COMPILE,
       {},
       true,
       kIdle,
       false,
       {"ended"}},
      {"AnUnknownEventDoesNothing",
       kToCollections,
       "SOMETHING_ELSE",
       {},
       true,
       kToCollections,
       true,
       {}},
  };
}

// The plain fixture already derives from the GoogleTest base class, so only the parameter
// interface is added here; TestWithParam would bring in that base a second time.
class SupportAutoplayTransitionTest : public SupportAutoplayTest,
                                      public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(SupportAutoplayTransitionTest, TheEventMovesTheRunAndDrivesTheScreen) {
  const TransitionCase& c = GetParam();
  S().AutoCollectionCompileEnabled = true;
  // The state is set directly, so each event is tried without the steps that would lead up to it.
  S().AutoCurrentAction = std::string(c.state);
  // A position other than the starting 1, so that a reset would show as well as a step forward.
  // Even the stop event must leave it at 4.
  S().AutoCompleteCollectionIndex = 4;
  driver_.queue_empty = c.queue_empty;
  // Declared out here so that the notice lives until the event is processed; it is built only for
  // the cases that name a sender.
  std::optional<Notice> notice;
  if (c.sender_artifact) notice.emplace(*c.sender_artifact, &driver_.calls);
  SupportAutoplay::processAction(c.event, notice ? &*notice : nullptr, driver_);
  EXPECT_EQ(S().AutoCurrentAction, c.state_after);
  EXPECT_EQ(S().AutoCollectionCompileEnabled, c.on_after);
  EXPECT_EQ(driver_.calls, c.calls);
  // No event moves the position: the start step alone does.
  EXPECT_EQ(S().AutoCompleteCollectionIndex, 4);
}

INSTANTIATE_TEST_SUITE_P(Events, SupportAutoplayTransitionTest,
                         ::testing::ValuesIn(TransitionCases()),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) {
                           return std::string(info.param.name);
                         });

// Tries two states against seven events with the run never turned on. Even a go-to event must not
// turn it on: that is left to the start step, TakeNextSet.
TEST_F(SupportAutoplayTest, WithNoRunOnEveryEventIsIgnored) {
  for (std::string_view state : {kIdle, kToCollections}) {
    S().AutoCurrentAction = std::string(state);
    for (std::string_view event :
         {A::GO_TO_COLLECTION_DIALOG_ACTION, A::GO_TO_ARTIFACT_DIALOG_ACTION,
          A::COLLECTION_DIALOG_OPENED_ACTION, A::DIALOG_OPENED, A::DIALOG_CLOSED,
          A::COLLECTION_COMPILED, A::STOP_COLLECTION_COMPILE}) {
      SCOPED_TRACE(std::string(state) + " " + std::string(event));
      // Each event carries a notice, so a compile event cannot pass here merely because its notice
      // is missing.
      Notice notice(false, &driver_.calls);
      SupportAutoplay::processAction(event, &notice, driver_);
      EXPECT_EQ(S().AutoCurrentAction, state);
      EXPECT_FALSE(S().AutoCollectionCompileEnabled);
    }
  }
  // Checked once for all the rounds. The notices write to this list too, so an empty one shows
  // that neither the screen nor a notice was touched.
  EXPECT_EQ(driver_.calls, std::vector<std::string>{});
}

// ---- the start step's walk

TEST_F(SupportAutoplayTest, TheWalkTakesEachSetInTurnAndEndsOncePastTheLast) {
  const std::vector<std::string> ids = {"first", "second", "third"};
  std::vector<std::string> taken;
  // Nothing turns the run on beforehand; taking a set does. Positions count from 1, so the three
  // sets come out at 1, 2 and 3. The fourth call finds position 4 past the end, returns nothing,
  // reports the end, turns the run off and puts the position back to 1.
  while (std::optional<SupportAutoplay::Step> step = SupportAutoplay::TakeNextSet(ids, driver_)) {
    EXPECT_TRUE(S().AutoCollectionCompileEnabled);
    taken.push_back(step->id + " " + std::to_string(step->position));
    // Stops the loop if the walk never ends, which would otherwise hang the test.
    ASSERT_LE(taken.size(), ids.size());
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"first 1", "second 2", "third 3"}));
  EXPECT_EQ(driver_.calls, std::vector<std::string>{"ended"});
  EXPECT_FALSE(S().AutoCollectionCompileEnabled);
  EXPECT_EQ(S().AutoCompleteCollectionIndex, 1);
}

// Both kinds share one position. Two collections taken leave it at 3 and the stop keeps it there,
// so the artifact walk begins with "a3" and passes over "a1" and "a2".
TEST_F(SupportAutoplayTest, ARunAfterAStopGoesOnFromThePositionLeftWhateverItsKind) {
  const std::vector<std::string> collections = {"c1", "c2", "c3", "c4"};
  const std::vector<std::string> artifacts = {"a1", "a2", "a3", "a4"};
  ASSERT_TRUE(SupportAutoplay::TakeNextSet(collections, driver_));
  ASSERT_TRUE(SupportAutoplay::TakeNextSet(collections, driver_));
  SupportAutoplay::processAction(A::STOP_COLLECTION_COMPILE, nullptr, driver_);
  EXPECT_EQ(S().AutoCompleteCollectionIndex, 3);
  const std::optional<SupportAutoplay::Step> step =
      SupportAutoplay::TakeNextSet(artifacts, driver_);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->id, "a3");
  EXPECT_EQ(step->position, 3);
  // An empty list ends the run at once, with its end heard.
  driver_.calls.clear();
  // The position is 4 here, past the end of a list of none. The calls were cleared first because
  // the stop had already recorded an "ended" of its own.
  EXPECT_FALSE(SupportAutoplay::TakeNextSet({}, driver_));
  EXPECT_EQ(driver_.calls, std::vector<std::string>{"ended"});
}

// Builds a list in the shape the walk reads: records under the number keys 1, 2, 3 and on, in the
// order given. A null version leaves "update_ver" out of the record altogether, which is how a set
// without a version is written.
TableRef Database(const std::vector<std::pair<const char*, const char*>>& records) {
  TableRef list = Table::New();
  double i = 1;
  for (const auto& [id, version] : records) {
    TableRef record = Table::Map({{"id", id}});
    if (version) record->RawSet("update_ver", version);
    list->RawSet(i++, record);
  }
  return list;
}

// Versions compare part by part as numbers: against 1.10.60, "1.5" is older though it sorts later
// as text, "1.11" and "1.10.61" are newer and drop out, and an equal version stays. A set with no
// version is kept whatever the game's version.
TEST_F(SupportAutoplayTest, TheWalkAndItsCountKeepTheSetsOfTheVersionInTheirOrder) {
  Balance::SetRunningGameVersion("1.10.60");
  const TableRef list = Database({{"plain", nullptr},
                                  {"at_1_5", "1.5"},
                                  {"newer", "1.11"},
                                  {"at_1_2", "1.2"},
                                  {"at_game", "1.10.60"},
                                  {"past_game", "1.10.61"}});
  // The list's own order is kept, not the order of versions: 1.5 still comes before 1.2.
  EXPECT_EQ(SupportAutoplay::WalkedIds(list),
            (std::vector<std::string>{"plain", "at_1_5", "at_1_2", "at_game"}));
  EXPECT_EQ(SupportAutoplay::GetNumberOfItemsBasedOnGameVersion(list), 4);
  // Once the tester has chosen a version in the support menu, that version decides.
  Support::SetCollectionVersionOverride(true);
  Support::SetCurrentGameVersionIndex(3);  // "1.2"
  // With 1.2 chosen, "at_1_5" and "at_game" drop out too, though the running game is still
  // 1.10.60.
  EXPECT_EQ(SupportAutoplay::WalkedIds(list), (std::vector<std::string>{"plain", "at_1_2"}));
  EXPECT_EQ(SupportAutoplay::GetNumberOfItemsBasedOnGameVersion(list), 2);
  EXPECT_EQ(SupportAutoplay::WalkedIds(nullptr), std::vector<std::string>{});
}

// ---- a whole run through a stand-in of the dialogs

// The dialogs of a town map as the machine meets them, their events arriving one after the other
// as the engine delivers them: the start step gives the set and sends the machine on its way; the
// autoplay dialog closes while a level-up notice waits in the queue; that notice opens and the
// back key closes it; the collections dialog opens once the queue is empty and compiles the set;
// a while later its notice opens and announces the compile.
class DialogsStandIn : public Recorder {
 public:
  explicit DialogsStandIn(std::vector<std::string> ids) : ids_(std::move(ids)) {}

  // Begins a set, both for the test's first call and for each StartNext. TakeNextSet must come
  // first, since it turns the run on and the go-to event is ignored without one. Past the last set
  // it has already reported the end, so nothing more is posted.
  void Start(Kind kind) {
    const std::optional<SupportAutoplay::Step> step = SupportAutoplay::TakeNextSet(ids_, *this);
    if (!step) return;
    given.push_back(step->id);
    current_ = step->id;
    SupportAutoplay::processAction(SupportAutoplay::GoToAction(kind), nullptr, *this);
    // Stands for the waiting level-up notice. The first closed event then finds the queue full and
    // does nothing; the opened event makes the machine press back, which empties the queue and
    // posts the closed event that opens the collections dialog.
    queue_empty = false;
    Post(A::DIALOG_CLOSED);
    Post(A::DIALOG_OPENED);
  }
  // Delivers the events until none is left.
  void Deliver() {
    for (int delivered = 0; !events_.empty(); ++delivered) {
      // Handling an event can post more, so a machine that went round in circles would never empty
      // the queue; the bound turns that into a failure.
      ASSERT_LT(delivered, 1000) << "the run does not end";
      // Copied before the pop, which destroys the front element; the handler may also add to the
      // queue while it runs.
      const Event event = events_.front();
      events_.pop_front();
      SupportAutoplay::processAction(event.action, event.notice, *this);
    }
  }

  void CloseCurrentDialog() override {
    Recorder::CloseCurrentDialog();
    queue_empty = true;
    Post(A::DIALOG_CLOSED);
  }
  void OpenCollectionDialog(Kind kind) override {
    Recorder::OpenCollectionDialog(kind);
    // This event must go before the general opened one. It sends the machine to idle, where the
    // second is ignored; the other way round, the machine would still be on its way and would
    // press back on the dialog it had just opened.
    Post(A::COLLECTION_DIALOG_OPENED_ACTION);
    Post(A::DIALOG_OPENED);
  }
  void Compile(Kind kind) override {
    // The machine passes only the kind, so the set is the one Start last remembered.
    compiled.push_back(current_);
    notices_.emplace_back(kind == Kind::Artifact, &calls);
    Post(A::DIALOG_OPENED);
    Post(A::COLLECTION_COMPILED, &notices_.back());
  }
  void StartNext(Kind kind) override { Start(kind); }
  // From the second set on, this closed event comes while the next set is already on its way, so
  // the collections dialog is opened twice. The first opening compiles and leaves the machine
  // idle, and idle ignores the second, so the set still compiles once.
  void CloseCollectionsDialog() override { Post(A::DIALOG_CLOSED); }
  // Counted rather than recorded, so that an end reported twice in a run shows.
  void OnRunEnded() override { ++ends; }

  std::vector<std::string> given;
  std::vector<std::string> compiled;
  int ends = 0;

 private:
  struct Event {
    std::string_view action;
    Notice* notice;
  };
  void Post(std::string_view action, Notice* notice = nullptr) {
    events_.push_back({action, notice});
  }

  std::vector<std::string> ids_;
  std::string current_;
  std::deque<Event> events_;
  // A deque because queued events point at its elements: adding at the end leaves them in place,
  // where a growing vector would move them.
  std::deque<Notice> notices_;
};

TEST_F(SupportAutoplayTest, ARunCompilesEverySetItGivesAndEndsOnce) {
  // The second kind can start from "one" only because the first run's end put the shared position
  // back to 1.
  for (Kind kind : {Kind::Collection, Kind::Artifact}) {
    SCOPED_TRACE(KindName(kind));
    DialogsStandIn dialogs({"one", "two", "three"});
    dialogs.Start(kind);
    dialogs.Deliver();
    EXPECT_EQ(dialogs.given, (std::vector<std::string>{"one", "two", "three"}));
    // Equal lists mean that no set was skipped, compiled twice or compiled out of turn.
    EXPECT_EQ(dialogs.compiled, dialogs.given);
    EXPECT_EQ(dialogs.ends, 1);
    EXPECT_FALSE(S().AutoCollectionCompileEnabled);
    EXPECT_EQ(S().AutoCurrentAction, "");
    EXPECT_EQ(S().AutoCompleteCollectionIndex, 1);
  }
}

// ---- the log page

TEST_F(SupportAutoplayTest, TheLogPageHasItsHeadItsEscapedLinesAndOneFootAtItsEnd) {
  // Comes before the log is made, so that its files land in the test's own temporary folder, as
  // the path checked at the end shows.
  engine::SetUserFolder(home_.File("user"));
  SupportAutoplayLog log("support/auto_collection_compile/", "collection_compile_log");
  log.CreateLogFolder();
  log.CreateLogFile();
  const std::string head =
      "<html>\n    <head><meta charset='utf-8' /></head>\n    <body>\n        <center><h3> "
      "(collection_compile_log) </h3></center>\n        ";
  const std::string foot = "\n    </body>\n</html>\n";
  EXPECT_EQ(log.Page(), head);
  log.LogToHtml("c1 No1", "red", 4);
  // Holds the characters that would break the page's markup; the expected lines below show each
  // one written as an entity.
  log.LogToHtml("<b>&'x'", "blue", 3);
  const std::string lines =
      "<font size=\"4\" color=\"red\">c1 No1</font><br>\n\t\t"
      "<font size=\"3\" color=\"blue\">&lt;b&gt;&amp;&#39;x&#39;</font><br>\n\t\t";
  EXPECT_EQ(log.Page(), head + lines);
  log.CloseLogFile();
  // The second close must add nothing, or the page would end with two feet.
  log.CloseLogFile();
  EXPECT_EQ(log.Page(), head + lines + foot);
  // A later run's lines go before the foot, which its end writes once again.
  log.LogToHtmlCollectionCompiled();
  const std::string compiled =
      "<font size=\"3\" color=\"green\">COLLECTION COMPILED</font><br>\n\t\t";
  EXPECT_EQ(log.Page(), head + lines + compiled);
  log.CloseLogFile();
  EXPECT_EQ(log.Page(), head + lines + compiled + foot);
  // Writes are queued, so the file may lag behind the page in memory until they have all landed.
  engine::WaitForAllFileWrites();
  EXPECT_EQ(engine::ReadFile(log.path()), log.Page());
  EXPECT_EQ(log.path(),
            home_.File("user") + "/support/auto_collection_compile/collection_compile_log.html");
}

}  // namespace
}  // namespace qm::testing
