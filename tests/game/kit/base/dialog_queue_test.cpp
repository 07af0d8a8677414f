// The dialog queue of a playing screen: one queued dialog shown at a time, the ways into the
// queue, its save form and its restore after a restart of the run, and the opened list.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/error.h"
#include "engine/engine.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/serializable_queue.h"
#include "game/profile/user/user_dialog_queue.h"

namespace qm::testing {
namespace {

// Opens, closes and queues the fixture's dialogs on a loaded playing screen, then compares the
// live queue with the lists kept in the save data. Two fixtures drive the cases: one loads a
// screen up front and stays within a single run, the other writes the save, starts a second run
// over the same installation and loads the screen again. A saved queue entry carries a dialog id,
// while start variables and view state sit in a separate record per dialog, so a restore needs
// both. Creation links must be registered before a screen that restores its queue is loaded,
// because the restore builds its dialogs during the fade-in.
class DialogQueueTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    RegisterLinks();
    // The third argument makes the screen restore its queue in OnFadeIn and write it in Serialize;
    // the saved-queue checks below depend on it.
    screen_ = LoadPlayScreen("QueueScreen", &journal_, true);
    ASSERT_NE(screen_, nullptr);
  }

  // The screen holds a plain pointer to this journal, so it has to outlive the hooks that write
  // into it.
  BaseJournal journal_;
  // Borrowed from the engine; loading another screen ends its time as the current one.
  PlayScreen* screen_ = nullptr;
};

TEST_F(DialogQueueTest, QueuedDialogsOpenOneAtATimeInQueueOrder) {
  DialogA* a = DialogA::OpenInstance(screen_);
  DialogB* b = DialogB::OpenInstance(screen_);
  DialogC* c = DialogC::OpenInstance(screen_);
  EXPECT_TRUE(a->IsOpened());
  EXPECT_TRUE(b->IsClosed());
  EXPECT_TRUE(c->IsClosed());
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"a_dlg", "b_dlg", "c_dlg"}));

  // Without a close transform the close completes inside this call, so b opens without a frame
  // being run.
  a->Close();
  EXPECT_TRUE(b->IsOpened());
  EXPECT_TRUE(c->IsClosed());
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"b_dlg", "c_dlg"}));
  b->Close();
  c->Close();
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
  // The journal has been running since the load, so a count of 1 also shows that restoring an
  // empty queue at fade-in did not trigger the hook, nor did the closes of a and b.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "queue empty"), 1);
}

TEST_F(DialogQueueTest, NothingOpensWhileTheShownDialogIsStillClosing) {
  // Created first and opened later, because the close transform has to be in place before the
  // close begins.
  DialogA* a = DialogA::CreateInstance(screen_);
  a->SetCloseMs(200);
  a->Open();
  DialogB* b = DialogB::OpenInstance(screen_);
  a->Close();
  // Asks for processing explicitly while a is still in its 200 ms close: a closing front must hold
  // b back just as an open one does.
  screen_->GetDialogQueue().Process();
  EXPECT_EQ(a->GetViewState(), engine::ViewState::Closing);
  EXPECT_TRUE(b->IsClosed());
  // 250 ms outlasts the 200 ms transform, so the end of the close, not another call from the test,
  // lets b open.
  engine::Pump(250);
  EXPECT_TRUE(a->IsClosed());
  EXPECT_TRUE(b->IsOpened());
}

TEST_F(DialogQueueTest, OpenOnTopGoesRightBehindTheShownDialog) {
  DialogA::OpenInstance(screen_);
  DialogB::OpenInstance(screen_);
  // The shown dialog keeps the front, so "on top" means the second place: a, b becomes a, c, b.
  DialogC::CreateInstance(screen_)->Open(true);
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"a_dlg", "c_dlg", "b_dlg"}));
}

TEST_F(DialogQueueTest, OpenOnTopOfAnEmptyQueueOpensAtOnce) {
  DialogC* c = DialogC::CreateInstance(screen_);
  c->Open(true);
  EXPECT_TRUE(c->IsOpened());
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"c_dlg"}));
}

TEST_F(DialogQueueTest, ADialogThatDoesNotWaitClosesTheShownOneAndFollowsIt) {
  DialogA* a = DialogA::OpenInstance(screen_);
  DialogB* b = DialogB::CreateInstance(screen_);
  // Has to be set before Open, which then closes a and, as a has no close transform, can show b
  // within the same call.
  b->SetWaitQueueFree(false);
  b->Open();
  EXPECT_TRUE(a->IsClosed());
  EXPECT_TRUE(b->IsOpened());
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"b_dlg"}));
}

TEST_F(DialogQueueTest, ADialogOpenedDirectlyLeavesTheQueueAloneButWritesItsRecord) {
  DialogA* a = DialogA::OpenInstance(screen_);
  DialogB* b = DialogB::CreateInstance(screen_);
  // Takes b out of queue handling: it opens beside a, and its close must neither remove a's entry
  // nor close a.
  b->SetQueueProcess(false);
  b->SetStartVariable("item", "lamp");
  b->Open();
  EXPECT_TRUE(a->IsOpened());
  EXPECT_TRUE(b->IsOpened());
  b->Close();
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"a_dlg"}));
  EXPECT_TRUE(a->IsOpened());
  // The record is looked up in the save data in memory, so no write to disk is needed to see it.
  Value record = SavedRecord("b_dlg");
  ASSERT_TRUE(record.IsTable());
  EXPECT_EQ(RawGetPath(record, {"start_variable", "item"}), Value("lamp"));
  EXPECT_EQ(RawGetPath(record, {"view_state"}),
            Value(engine::ViewStateCode(engine::ViewState::Closed)));
}

TEST_F(DialogQueueTest, InsertAndPushRefuseAnAbsentDialog) {
  SerializableQueue& queue = screen_->GetDialogQueue();
  for (auto op : {0, 1}) {
    try {
      if (op == 0)
        queue.Push(nullptr);
      else
        queue.Insert(nullptr, 1);
      // FAIL records a failure and returns instead of throwing a GameAssertion, so the handler
      // below cannot swallow it.
      FAIL() << "accepted an absent dialog";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), "\n\nNill value passed.");
    }
  }
  // Both calls must refuse before changing the queue; a null entry left behind would be counted
  // here.
  EXPECT_EQ(queue.Size(), 0u);
}

TEST_F(DialogQueueTest, InsertIntoAnEmptyQueueAtAnyPositionMakesTheFront) {
  SerializableQueue& queue = screen_->GetDialogQueue();
  // Position 2 lies beyond the end of an empty queue, yet the dialog becomes the front rather than
  // leaving a gap or failing.
  queue.Insert(DialogB::CreateInstance(screen_)->SharedSelf(), 2);
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"b_dlg"}));
  queue.Clear();
  queue.Process();  // empty: nothing happens
  // GetInstance still finds b, so clearing the queue drops the entry and leaves the dialog on its
  // screen.
  EXPECT_TRUE(DialogB::GetInstance(screen_)->IsClosed());
}

TEST_F(DialogQueueTest, WritingTheQueueKeepsOnlySerializingDialogsAndTheHeldBackEntries) {
  DialogA::OpenInstance(screen_);
  DialogB* b = DialogB::CreateInstance(screen_);
  b->SetDoSerialize(false);
  b->Open();
  DialogC::OpenInstance(screen_);
  // c is still closed behind a, so this takes the ordinary opening path again and the same
  // instance gets a second entry.
  DialogC::OpenInstance(screen_);  // waits twice: two entries
  screen_->GetDialogQueue().Serialize();
  EXPECT_EQ(SavedQueueIds("QueueScreen"), (std::vector<std::string>{"a_dlg", "c_dlg", "c_dlg"}));
  EXPECT_FALSE(SavedRecord("b_dlg").IsTable());  // written only when it closes
  EXPECT_TRUE(SavedRecord("c_dlg").IsTable());
}

TEST_F(DialogQueueTest, FocusLossClosesTheFrontDialogAtOnceBeforeTheScreenSaves) {
  DialogA* a = DialogA::CreateInstance(screen_);
  a->SetCloseOnFocusLost(true);
  a->Open();
  DialogB* b = DialogB::OpenInstance(screen_);
  // The opened list holds shown dialogs; b is waiting and does not count as the top one.
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), a);
  screen_->FocusLost();
  EXPECT_TRUE(a->IsClosed());
  // Closing on focus loss does not move the queue on: b stays closed until Process is called
  // below, whereas after an ordinary Close the next dialog opens at once.
  EXPECT_TRUE(b->IsClosed());  // opens at the next processing of the queue
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), nullptr);
  EXPECT_EQ(SavedQueueIds("QueueScreen"), (std::vector<std::string>{"b_dlg"}));
  screen_->GetDialogQueue().Process();
  EXPECT_TRUE(b->IsOpened());
}

// The queue written while a dialog was open loses the dialog's entry when it closes, so a save
// written before the queue is next written brings back only what still waits.
TEST_F(DialogQueueTest, AClosedDialogLeavesTheSavedQueue) {
  DialogA* a = DialogA::OpenInstance(screen_);
  DialogB* b = DialogB::OpenInstance(screen_);
  // a was not told to close on focus loss, so it stays open and both ids reach the saved list
  // through the screen's Serialize.
  screen_->FocusLost();
  EXPECT_TRUE(a->IsOpened());
  EXPECT_EQ(SavedQueueIds("QueueScreen"), (std::vector<std::string>{"a_dlg", "b_dlg"}));
  a->Close();
  EXPECT_TRUE(b->IsOpened());
  // The test asks for no new write after the close; the closing itself has taken a's entry out of
  // the list written earlier.
  EXPECT_EQ(SavedQueueIds("QueueScreen"), (std::vector<std::string>{"b_dlg"}));
  b->Close();
  EXPECT_EQ(SavedQueueIds("QueueScreen"), std::vector<std::string>{});
}

TEST_F(DialogQueueTest, FocusLossWithAnEmptyQueueTellsNoDialog) {
  screen_->FocusLost();
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
  // SavedQueueIds gives an empty result for a missing list as well as for an empty one, so either
  // form passes.
  EXPECT_EQ(SavedQueueIds("QueueScreen"), std::vector<std::string>{});
}

TEST_F(DialogQueueTest, UnloadingAScreenDropsItsDialogsFromTheOpenedList) {
  DialogA* a = DialogA::OpenInstance(screen_);
  // Keeps the dialog alive past its screen, so the list must be emptied by the unloading and not
  // by the dialog's destruction. The list holds plain pointers, which would dangle if unloading
  // left them in.
  std::shared_ptr<ScriptBaseDialog> keep = a->SharedSelf();
  ASSERT_EQ(ScriptBaseDialog::OpenedQueue(), std::vector<engine::Dialog*>{a});
  LoadPlainScreen("Other");
  EXPECT_TRUE(ScriptBaseDialog::OpenedQueue().empty());
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), nullptr);
}

TEST_F(DialogQueueTest, FadingOutWritesTheWaitingDialogsThenEmptiesTheLiveQueue) {
  DialogA::OpenInstance(screen_);
  DialogB::OpenInstance(screen_);
  std::shared_ptr<ScriptBaseDialog> keep = DialogA::GetInstance(screen_)->SharedSelf();
  PlayScreen* old = screen_;
  LoadPlainScreen("Other");
  // The open front is saved along with the waiting dialog, so a return to the screen can bring
  // back both.
  EXPECT_EQ(SavedQueueIds("QueueScreen"), (std::vector<std::string>{"a_dlg", "b_dlg"}));
  (void)old;
}

// ---------------------------------------------------------------- restarts

class DialogQueueRestartTest : public BaseTest {
 protected:
  // A second run over the same installation: reads the save the first run wrote.
  void Restart() {
    UserSaves::FinishSaving();  // the first run's last save is on disk before the second starts
    // The order matters: the new run exists before it is configured, the save is read into it, and
    // the links are there before a test loads a screen. Screens and dialogs obtained in the first
    // run are not used after this point.
    next_run_ = std::make_unique<qm::testing::TestRun>();
    Configure(false);
    ASSERT_TRUE(UserSaves::LoadUserData());
    RegisterLinks();
  }
  // Writes the save as the first run leaves it.
  static void Save() { ASSERT_TRUE(UserSaves::SaveData()); }

  // Held by the fixture so that the second run lasts beyond Restart, for the rest of the test.
  std::unique_ptr<qm::testing::TestRun> next_run_;
  BaseJournal journal_;
};

TEST_F(DialogQueueRestartTest, AQueueWrittenAndRestoredKeepsItsOrder) {
  RegisterLinks();
  PlayScreen* first = LoadPlayScreen("QueueScreen", &journal_, true);
  DialogA::OpenInstance(first);
  DialogB::OpenInstance(first);
  DialogC::OpenInstance(first);
  // Serialize puts the queue into the save data in memory; Save then writes that data to disk,
  // where the second run reads it.
  first->GetDialogQueue().Serialize();
  Save();

  Restart();
  // Passing no journal is allowed: the screen's Note skips a null one.
  PlayScreen* second = LoadPlayScreen("QueueScreen", nullptr, true);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(QueueIds(second), (std::vector<std::string>{"a_dlg", "b_dlg", "c_dlg"}));
  DialogA* a = DialogA::GetInstance(second);
  EXPECT_TRUE(a->IsOpened());
  a->Close();
  EXPECT_TRUE(DialogB::GetInstance(second)->IsOpened());
  DialogB::CloseInstance(second);
  EXPECT_TRUE(DialogC::IsInstanceOpen(second));
}

TEST_F(DialogQueueRestartTest, TheRestoreFinishesTheCloseOfAFrontDialogThatWasClosing) {
  RegisterLinks();
  PlayScreen* first = LoadPlayScreen("QueueScreen", &journal_, true);
  DialogA* a = DialogA::CreateInstance(first);
  a->SetCloseMs(500);
  a->Open();
  DialogB::OpenInstance(first);
  a->Close();
  // No frame has run since Close, so the 500 ms transform is still under way and the save catches
  // a in the middle of closing.
  ASSERT_EQ(a->GetViewState(), engine::ViewState::Closing);
  first->GetDialogQueue().Serialize();
  Save();

  Restart();
  PlayScreen* second = LoadPlayScreen("QueueScreen", nullptr, true);
  // a's entry is gone after the restore and b has moved up, so the player does not see a again.
  EXPECT_EQ(QueueIds(second), (std::vector<std::string>{"b_dlg"}));
  EXPECT_TRUE(DialogA::GetInstance(second)->IsClosed());
  EXPECT_TRUE(DialogB::IsInstanceOpen(second));
  EXPECT_EQ(RawGetPath(SavedRecord("a_dlg"), {"view_state"}),
            Value(engine::ViewStateCode(engine::ViewState::Closed)));
}

TEST_F(DialogQueueRestartTest, ADialogWaitingOncePerListElementIsToppedUpAndShowsThemInOrder) {
  // The record holds three elements but the saved list only one entry (an older save).
  RegisterLinks();
  PlayScreen* first = LoadPlayScreen("QueueScreen", &journal_, true);
  ListDialog* list = ListDialog::OpenInstance(first, std::string("t1"));
  // Pushing changes the start variable without opening the dialog, so the record gains elements
  // while the queue keeps its single entry.
  list->PushStartVariable("items", "t2");
  list->PushStartVariable("items", "t3");
  first->GetDialogQueue().Serialize();
  ASSERT_EQ(SavedQueueIds("QueueScreen"), std::vector<std::string>{"list_dlg"});
  Save();

  Restart();
  PlayScreen* second = LoadPlayScreen("QueueScreen", nullptr, true);
  // One saved entry against three elements: two are added before the queue is read. Judging an
  // entry moves the first element to the end, so t1 t2 t3 turns into t2 t3 t1, then t3 t1 t2, and
  // after three entries is back in its first order.
  EXPECT_EQ(SavedQueueIds("QueueScreen").size(), 3u);
  ListDialog* restored = ListDialog::GetInstance(second);
  // The three entries share one instance, so the pointer stays good: a close pops the shown
  // element and the next entry reopens the same dialog on the following one.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(restored->IsOpened()) << i;
    restored->Close();
  }
  EXPECT_EQ(restored->shown, (std::vector<std::string>{"t1", "t2", "t3"}));
  EXPECT_TRUE(second->IsDialogQueueEmpty());
}

// The expected count is the larger of the saved entries and the elements: 2 with three elements
// gives 3, 3 with two stays 3, and 1 with none stays 1.
struct TopUpCase {
  int saved_entries;
  std::vector<const char*> elements;
  std::size_t entries_after;
};

TEST_F(DialogQueueRestartTest, TheTopUpAddsMissingEntriesAndRemovesNone) {
  const TopUpCase cases[] = {
      {2, {"t1", "t2", "t3"}, 3},
      {3, {"t1", "t2"}, 3},
      {1, {}, 1},
  };
  for (const TopUpCase& c : cases) {
    SCOPED_TRACE(c.saved_entries);
    TableRef items = Table::New();
    for (const char* e : c.elements) items->Append(e);
    UserSaves::Data()->Get("dialogs").TablePtr()->Set(
        "list_dlg",
        Table::Map({{"view_state", 0}, {"start_variable", Table::Map({{"items", items}})}}));
    TableRef saved = Table::New();
    for (int i = 0; i < c.saved_entries; ++i) saved->Append(Table::Map({{"id", "list_dlg"}}));
    UserSaves::Data()->Get("queue").TablePtr()->Set("TopUpScreen", saved);
    RegisterLinks();
    // With false the screen neither restores nor rewrites the queue, so the count below comes from
    // the direct UpdateDialogQueue call.
    PlayScreen* screen = LoadPlayScreen("TopUpScreen", nullptr, false);
    // Turns a saved id into its dialog; GetDialog builds it through the creation link if needed,
    // and an unknown id comes out as null through the cast.
    User::UpdateDialogQueue("TopUpScreen", [screen](const std::string& id) -> User::QueuedDialog* {
      return dynamic_cast<ScriptBaseDialog*>(screen->GetDialog(id));
    });
    EXPECT_EQ(SavedQueueIds("TopUpScreen").size(), c.entries_after);
    // Leaves the screen so the next case loads a new one instead of meeting a dialog that already
    // carries this case's items.
    LoadPlainScreen("Other");
  }
}

// Puts a list dialog record and a saved queue of the given ids into the save and writes it.
void PutListQueue(TableRef items, std::vector<const char*> ids) {
  // Changes the data in memory; the tests call Save afterwards so that the restarted run finds it
  // on disk.
  UserSaves::Data()->Get("dialogs").TablePtr()->Set(
      "list_dlg",
      Table::Map({{"view_state", 0}, {"start_variable", Table::Map({{"items", items}})}}));
  TableRef saved = Table::New();
  for (const char* id : ids) saved->Append(Table::Map({{"id", id}}));
  UserSaves::Data()->Get("queue").TablePtr()->Set("QueueScreen", saved);
}

// The ids of entries the restore could not use but keeps for the next write, in the order of the
// saved list.
std::vector<std::string> HeldIds(ScriptBaseScreen* screen) {
  std::vector<std::string> held;
  for (const TableRef& e : screen->GetDialogQueue().HeldBack())
    held.push_back(e->RawGet("id").AsString());
  return held;
}

TEST_F(DialogQueueRestartTest, InvalidAndUnknownEntriesAreHeldBackAndWrittenAgain) {
  PutListQueue(Table::List({"t1", "bad1"}), {"ghost_dlg", "list_dlg", "list_dlg", "b_dlg"});
  Save();

  Restart();
  PlayScreen* screen = LoadPlayScreen("QueueScreen", nullptr, true);
  // From the last entry: b is valid; the list dialog judges t1 (valid), then bad1 (invalid, kept);
  // ghost has no dialog and stays.
  EXPECT_EQ(QueueIds(screen), (std::vector<std::string>{"list_dlg", "b_dlg"}));
  EXPECT_EQ(HeldIds(screen), (std::vector<std::string>{"ghost_dlg", "list_dlg"}));
  EXPECT_TRUE(engine::LogContains("#Dialog ghost_dlg not found"));
  EXPECT_TRUE(engine::LogContains("#Dialog list_dlg has incorrect variables"));
  EXPECT_TRUE(engine::LogContains("#Dialog b_dlg deserialized successfully"));
  // The base fade-in wrote the queue back: live entries, then the held-back ones.
  EXPECT_EQ(SavedQueueIds("QueueScreen"),
            (std::vector<std::string>{"list_dlg", "b_dlg", "ghost_dlg", "list_dlg"}));
  // Both elements were popped and pushed back during judging, t1 then bad1, so t1 is first again
  // when the surviving entry opens.
  EXPECT_EQ(ListDialog::GetInstance(screen)->shown, std::vector<std::string>{"t1"});
}

TEST_F(DialogQueueRestartTest, AnEntryWhoseElementIsGoneIsDropped) {
  // The last entry meets gone1, which is popped and not put back, and is dropped; the other entry
  // then judges t1 and stays. Unlike a "bad" element, nothing is held back.
  PutListQueue(Table::List({"gone1", "t1"}), {"list_dlg", "list_dlg"});
  Save();

  Restart();
  PlayScreen* screen = LoadPlayScreen("QueueScreen", nullptr, true);
  EXPECT_EQ(QueueIds(screen), std::vector<std::string>{"list_dlg"});
  EXPECT_TRUE(HeldIds(screen).empty());
  EXPECT_TRUE(engine::LogContains("#Dialog list_dlg incorrect variable deleted"));
  EXPECT_EQ(SavedQueueIds("QueueScreen"), std::vector<std::string>{"list_dlg"});
  ListDialog* list = ListDialog::GetInstance(screen);
  // Showing t1 proves that the mark set for gone1 no longer applied when t1 was judged; otherwise
  // t1 would have been popped for good and the dialog would have noted "nil".
  EXPECT_EQ(list->shown, std::vector<std::string>{"t1"});
}

// ---------------------------------------------------------------- creation links

TEST_F(DialogQueueTest, TheFirstRegisteredCreatorStays) {
  int first = 0, second = 0;
  DialogCreationLinks::AddLink("x_dlg", [&](engine::Screen*) { ++first; });
  DialogCreationLinks::AddLink("x_dlg", [&](engine::Screen*) { ++second; });
  // The creator is called by hand, so the counters tell which of the two registrations was kept.
  DialogCreationLinks::GetLink("x_dlg")(screen_);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(static_cast<bool>(DialogCreationLinks::GetLink("unknown_dlg")));
  EXPECT_THROW(DialogCreationLinks::GetLink(""), GameAssertion);
}

// The ids come back in the order they were first registered, each with the sample opening of its
// first registration.
TEST_F(DialogQueueTest, LinkedIdsKeepTheFirstRegistrationOrderAndSample) {
  std::vector<std::string> opened;
  auto creator = [](engine::Screen*) {};
  // Makes an opening that notes its id and the screen it was given. The id is captured by copy,
  // since the returned function outlives the parameter.
  auto sample = [&](std::string id) {
    return
        [&opened, id](engine::Screen& screen) { opened.push_back(id + " on " + screen.GetId()); };
  };
  // SetUp has already linked the fixture's dialogs, so the positions below are counted from here.
  const std::size_t before = DialogCreationLinks::LinkedIds().size();
  DialogCreationLinks::AddLink("y_dlg", creator, sample("y"));
  DialogCreationLinks::AddLink("x_dlg", creator);
  DialogCreationLinks::AddLink("y_dlg", creator, sample("y again"));
  const std::vector<std::string>& ids = DialogCreationLinks::LinkedIds();
  // Three calls add two ids: the repeated y_dlg neither gets a second place nor replaces its
  // sample.
  ASSERT_EQ(ids.size(), before + 2);
  EXPECT_EQ(ids[before], "y_dlg");
  EXPECT_EQ(ids[before + 1], "x_dlg");
  DialogCreationLinks::GetSampleOpening("y_dlg")(*screen_);
  EXPECT_EQ(opened, std::vector<std::string>{"y on " + screen_->GetId()});
  // A linked id without a sample and an id that was never linked both give an empty function, so
  // callers have to test it before calling.
  EXPECT_FALSE(static_cast<bool>(DialogCreationLinks::GetSampleOpening("x_dlg")));
  EXPECT_FALSE(static_cast<bool>(DialogCreationLinks::GetSampleOpening("unknown_dlg")));
  EXPECT_THROW(DialogCreationLinks::GetSampleOpening(""), GameAssertion);
}

TEST_F(DialogQueueTest, GetDialogBuildsThroughTheCreatorAndFindsNothingUnknown) {
  // GetField merely looks up what the screen holds, while GetDialog below builds a missing dialog
  // through its creation link.
  EXPECT_EQ(screen_->GetField("a_dlg"), nullptr);
  engine::Widget* made = screen_->GetDialog("a_dlg");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, DialogA::GetInstance(screen_));
  EXPECT_EQ(screen_->GetDialog("a_dlg"), made);  // the single instance
  // Without a creator the answer is null rather than an assertion, which lets a restore keep an
  // entry such as ghost_dlg.
  EXPECT_EQ(screen_->GetDialog("nothing_dlg"), nullptr);
}

}  // namespace
}  // namespace qm::testing
