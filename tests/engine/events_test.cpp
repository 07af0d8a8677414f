// Listeners, custom events and deletion during dispatch.
#include "engine/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "engine/stage.h"
#include "engine/widget.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Gives each test a new panel on the stage and two records: log, where the listeners write as they
// run, and errors, filled by the error sink. The tests dispatch by hand and mostly compare a whole
// record, so a missing, extra or reordered call fails them.
class EventsTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    // The sink captures this fixture by address, so it must not be called once the fixture is
    // gone.
    SetErrorSink([this](const std::string& m) { errors.push_back(m); });
    panel = Stage().Attach(Make<Widget>("panel"));
  }
  Widget* panel = nullptr;
  std::vector<std::string> log;
  std::vector<std::string> errors;
};

// A listener object bound by a method.
class Listener : public Widget {
 public:
  // Keeps a reference to the caller's vector, which must outlive the listener.
  explicit Listener(std::vector<std::string>& log) : Widget("listener"), log_(log) {}
  void OnBuy(const Event& e) { log_.push_back("buy " + e.value.AsString()); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(EventsTest, ObjectAndMethodListenersEndWithTheirObject) {
  auto listener = Make<Listener>(log);
  panel->AddListener("USER_BUY_EVENT", listener.get(), &Listener::OnBuy);
  AddGlobalListener("USER_BUY_EVENT", listener.get(), &Listener::OnBuy);
  panel->Dispatch("USER_BUY_EVENT", "coins");
  DispatchGlobal("USER_BUY_EVENT", "energy");
  // Neither registration is removed by hand: dropping the object alone must end both, so the next
  // two dispatches add nothing and log stays at two entries.
  listener.reset();
  panel->Dispatch("USER_BUY_EVENT", "coins");
  DispatchGlobal("USER_BUY_EVENT", "energy");
  EXPECT_EQ(log, (std::vector<std::string>{"buy coins", "buy energy"}));
}

TEST_F(EventsTest, ListenersRunInOrderAndOnlyForTheirType) {
  panel->AddListener("a", [&](const Event& e) {
    log.push_back("1");
    EXPECT_EQ(e.target, panel);
  });
  panel->AddListener("b", [&](const Event&) { log.push_back("b"); });
  panel->AddListener("a", [&](const Event&) { log.push_back("2"); });
  panel->Dispatch("a");
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
}

TEST_F(EventsTest, AddedDuringDispatchWaitsRemovedDuringDispatchIsSkipped) {
  // Declared ahead of the first listener, which captures it by reference: the real id is assigned
  // only after that lambda is made, and a copy would hold 0.
  ListenerId second = 0;
  panel->AddListener("a", [&](const Event&) {
    log.push_back("first");
    panel->RemoveListener(second);
    panel->AddListener("a", [&](const Event&) { log.push_back("added"); });
  });
  second = panel->AddListener("a", [&](const Event&) { log.push_back("second"); });
  panel->Dispatch("a");
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  log.clear();
  // This pass runs the "added" listener left by the first pass, while the one it adds itself waits
  // again, hence one "added" and not two. It also hands RemoveListener an id that is already
  // removed, which must not disturb the pass.
  panel->Dispatch("a");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventsTest, AFailingListenerIsReportedAndTheNextStillRuns) {
  panel->AddListener("a", [](const Event&) { throw GameAssertion("\n\nnil value passed."); });
  panel->AddListener("a", [&](const Event&) { log.push_back("next"); });
  panel->Dispatch("a");
  // The text reaches the sink unchanged, leading newlines included.
  EXPECT_EQ(errors, std::vector<std::string>{"\n\nnil value passed."});
  EXPECT_EQ(log, std::vector<std::string>{"next"});
}

TEST_F(EventsTest, DeletingItselfDuringDispatchIsDeferredAndSilencesIt) {
  auto button = panel->Attach(Make<Widget>("btn"));
  button->AddListener("click", [&](const Event& e) {
    log.push_back("self");
    e.target->Delete();
  });
  button->AddListener("click", [&](const Event&) { log.push_back("after"); });
  button->Dispatch("click");
  // Deleted: the remaining listener is not called, but the widget is still in the tree.
  EXPECT_EQ(log, std::vector<std::string>{"self"});
  EXPECT_TRUE(button->IsDeleted());
  EXPECT_EQ(button->parent(), panel);
  // A fresh dispatch to the deleted widget is silent too, not just the rest of the interrupted
  // one.
  button->Dispatch("click");
  EXPECT_EQ(log.size(), 1u);
  // The frame takes the deleted widget out of the tree, so button is not used after it.
  Frame(16);
  EXPECT_TRUE(panel->children().empty());
}

TEST_F(EventsTest, DeletingAnotherDuringDispatch) {
  auto a = panel->Attach(Make<Widget>("a"));
  auto b = panel->Attach(Make<Widget>("b"));
  auto grandchild = b->Attach(Make<Widget>("b_child"));
  b->AddListener("ping", [&](const Event&) { log.push_back("b"); });
  grandchild->AddListener("ping", [&](const Event&) { log.push_back("b_child"); });
  a->AddListener("ping", [&](const Event&) {
    log.push_back("a");
    b->Delete();
    b->Dispatch("ping");
    // Nobody deleted the grandchild directly: it falls silent because its parent was deleted.
    grandchild->Dispatch("ping");
  });
  a->Dispatch("ping");
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_TRUE(grandchild->IsDeleted());
  // One deletion covers the whole subtree: b counts, its child does not add a second.
  EXPECT_EQ(PendingDeletions(), 1);
  Frame(16);
  EXPECT_EQ(panel->children().size(), 1u);
  EXPECT_EQ(panel->FindChild("b"), nullptr);
  EXPECT_EQ(PendingDeletions(), 0);
}

TEST_F(EventsTest, LambdaListenersWithAnOwnerEndWithIt) {
  auto owner = panel->Attach(Make<Widget>("owner"));
  AddGlobalListener(
      "tick", [&](const Event&) { log.push_back("tick"); }, &owner->lifetime());
  DispatchGlobal("tick");
  // No frame runs before the next dispatch, so the listener must end at Delete itself, not when
  // the widget leaves the tree.
  owner->Delete();
  DispatchGlobal("tick");
  EXPECT_EQ(log, std::vector<std::string>{"tick"});
}

}  // namespace
}  // namespace qm::engine
