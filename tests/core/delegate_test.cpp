// Listener order and the rules for changes made while a delegate is calling its listeners.
#include "core/delegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

using Log = std::vector<std::string>;

// A listener object that records its calls and runs an optional action when called.
struct Listener {
  std::string name;
  // Borrowed: the log must outlive the listener's calls.
  Log* log;
  // Lets a test change the delegate from inside a call. It may be empty.
  std::function<void()> action;
  // Logs before it runs the action, so a listener that removes itself or throws still shows up in
  // the log.
  void OnEvent(int value) {
    log->push_back(name + ":" + std::to_string(value));
    if (action) action();
  }
  // This and OnConst leave the value out of the log, so a test can tell which method of the same
  // object was called.
  void OnOther(int) { log->push_back(name + ":other"); }
  void OnConst(int) const { log->push_back(name + ":const"); }
};

// Holds one delegate, the log its listeners write to and the listeners themselves. The order of
// the log entries is what most of the checks compare.
class DelegateTest : public ::testing::Test {
 protected:
  // Adds a listener that stays in the delegate until a test removes it. The delegate is given the
  // object's address, so each listener is allocated on its own: growing the vector moves the
  // pointers, not the objects, and the returned reference stays good.
  Listener& Make(const std::string& name) {
    listeners_.push_back(std::make_unique<Listener>(Listener{name, &log_, nullptr}));
    auto& l = *listeners_.back();
    changed_.Add(&l, &Listener::OnEvent);
    return l;
  }

  Delegate<int> changed_;
  Log log_;
  std::vector<std::unique_ptr<Listener>> listeners_;
};

TEST_F(DelegateTest, CallsListenersInTheOrderTheyWereAdded) {
  Make("a");
  Make("b");
  Make("c");
  changed_(7);
  EXPECT_EQ(log_, (Log{"a:7", "b:7", "c:7"}));
  EXPECT_FALSE(changed_.IsDispatching());
}

TEST_F(DelegateTest, NestedCallDoesNothingAndIsNotReplayed) {
  auto& a = Make("a");
  Make("b");
  // The inner call comes while the outer one is still running. It is dropped, not queued, so 99
  // appears nowhere and b still gets 1.
  a.action = [&] { changed_(99); };
  changed_(1);
  EXPECT_EQ(log_, (Log{"a:1", "b:1"}));
}

TEST_F(DelegateTest, ListenerAddedDuringACallRunsAfterTheOthers) {
  auto& a = Make("a");
  Make("b");
  // Not built with Make, which would add it to the delegate at once.
  Listener late{"late", &log_, nullptr};
  a.action = [&] {
    changed_.Add(&late, &Listener::OnEvent);
    a.action = nullptr;
  };
  changed_(1);
  EXPECT_EQ(log_, (Log{"a:1", "b:1", "late:1"}));
}

TEST_F(DelegateTest, RemovalRulesDuringACall) {
  struct Case {
    const char* name;
    int remover;  // index of the listener that removes
    int removed;  // index of the listener it removes
    Log expected;
  } cases[] = {
      {"self removal: the next one still runs once", 1, 1, {"0:1", "1:1", "2:1"}},
      {"removing a later one: it does not run", 0, 2, {"0:1", "1:1"}},
      {"removing an earlier one shifts nobody", 2, 0, {"0:1", "1:1", "2:1"}},
      {"first removes itself", 0, 0, {"0:1", "1:1", "2:1"}},
  };
  // Each case has its own delegate, log and listeners, so a removal cannot carry over to the next
  // case. When 1 removes itself, 2 must be neither skipped nor called twice; when 2 removes 0,
  // which has already run, the log stays complete.
  for (const auto& c : cases) {
    Delegate<int> d;
    Log log;
    std::vector<std::unique_ptr<Listener>> ls;
    for (int i = 0; i < 3; ++i) {
      ls.push_back(std::make_unique<Listener>(Listener{std::to_string(i), &log, nullptr}));
      d.Add(ls.back().get(), &Listener::OnEvent);
    }
    Listener* removed = ls[c.removed].get();
    ls[c.remover]->action = [&d, removed] { d.Remove(removed); };
    d(1);
    EXPECT_EQ(log, c.expected) << c.name;
    log.clear();
    // Without this the remover would try its removal again in the second call, which is meant to
    // show only who is left: two of the three.
    for (auto& l : ls) l->action = nullptr;
    d(2);
    EXPECT_EQ(log.size(), 2u) << c.name << ": the removed listener stays removed";
  }
}

TEST_F(DelegateTest, RemoveWithObjectOnlyOrWithMethod) {
  Listener a{"a", &log_, nullptr};
  Listener b{"b", &log_, nullptr};
  changed_.Add(&a, &Listener::OnEvent);
  changed_.Add(&a, &Listener::OnOther);
  changed_.Add(&b, &Listener::OnEvent);
  changed_.Add(&a, &Listener::OnConst);

  // Object and method together pick one entry, so the other two methods of a stay, in their old
  // order.
  changed_.Remove(&a, &Listener::OnOther);
  changed_(1);
  EXPECT_EQ(log_, (Log{"a:1", "b:1", "a:const"}));

  log_.clear();
  changed_.Remove(&b, &Listener::OnOther);  // b never listened with that method
  // With the object alone, all its remaining entries go, here OnEvent and OnConst.
  changed_.Remove(&a);
  changed_(2);
  EXPECT_EQ(log_, (Log{"b:2"}));
}

TEST_F(DelegateTest, RemoveAllInAListenerEndsTheCall) {
  auto& a = Make("a");
  Make("b");
  Make("c");
  // b and c are still due in the running call but must not be reached.
  a.action = [&] { changed_.RemoveAll(); };
  changed_(1);
  EXPECT_EQ(log_, (Log{"a:1"}));
  EXPECT_TRUE(changed_.Empty());
  log_.clear();
  Make("d");
  changed_(2);
  EXPECT_EQ(log_, (Log{"d:2"}));
}

TEST_F(DelegateTest, ListenerAddedAfterRemoveAllRunsInTheSameCall) {
  auto& a = Make("a");
  Make("b");
  Listener late{"late", &log_, nullptr};
  // The order counts: the removal clears a and b, and only what is added after it is left to run,
  // still within this call and with its value 1.
  a.action = [&] {
    changed_.RemoveAll();
    changed_.Add(&late, &Listener::OnEvent);
  };
  changed_(1);
  EXPECT_EQ(log_, (Log{"a:1", "late:1"}));
  log_.clear();
  changed_(2);
  EXPECT_EQ(log_, (Log{"late:2"}));
}

TEST_F(DelegateTest, ThrowingListenerLeavesTheDelegateUsable) {
  auto& a = Make("a");
  Make("b");
  a.action = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(changed_(1), std::runtime_error);
  EXPECT_EQ(log_, (Log{"a:1"}));  // the rest of that call is dropped
  // The mark of a running call must be cleared by an exception too, or the next call would be
  // taken for a nested one and do nothing.
  EXPECT_FALSE(changed_.IsDispatching());

  log_.clear();
  a.action = nullptr;
  changed_(2);
  EXPECT_EQ(log_, (Log{"a:2", "b:2"}));
}

TEST_F(DelegateTest, CallableListenersAreRemovedByTheirOwner) {
  // Only the addresses of these two matter, as the identity by which the callables are removed;
  // their values are not read.
  int owner_a = 0, owner_b = 0;
  changed_.Add(&owner_a, [&](int v) { log_.push_back("fa:" + std::to_string(v)); });
  changed_.Add(&owner_b, [&](int v) { log_.push_back("fb:" + std::to_string(v)); });
  changed_.Add(&owner_a, std::function<void(int)>([&](int) { log_.push_back("fa2"); }));
  changed_(1);
  EXPECT_EQ(log_, (Log{"fa:1", "fb:1", "fa2"}));
  log_.clear();
  changed_.Remove(&owner_a);
  changed_(2);
  EXPECT_EQ(log_, (Log{"fb:2"}));
}

TEST_F(DelegateTest, EveryListenerSeesTheSameArguments) {
  struct Text {
    std::vector<std::string>* seen;
    void Take(std::string s) {
      seen->push_back(s);
      s += "!";  // its own copy
    }
    void Look(const std::string& s) const { seen->push_back(s); }
  };
  std::vector<std::string> seen;
  Text t{&seen};
  Delegate<std::string> d;
  // Take goes first and changes its argument. If the listeners shared one string, the later two
  // would see "hi!".
  d.Add(&t, &Text::Take);
  d.Add(&t, &Text::Look);
  d.Add(&t, [&](std::string s) { seen.push_back(s + "?"); });
  d("hi");
  EXPECT_EQ(seen, (std::vector<std::string>{"hi", "hi", "hi?"}));
}

TEST_F(DelegateTest, ListenerMayDestroyTheDelegate) {
  auto owned = std::make_unique<Delegate<>>();
  int calls = 0, owner = 0;
  // Counts before the reset and touches nothing afterwards, as destroying the delegate can destroy
  // this lambda with it.
  owned->Add(&owner, [&] {
    ++calls;
    owned.reset();
  });
  owned->Add(&owner, [&] { ++calls; });
  (*owned)();
  // A call that went on to the second listener would make this 2.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(owned, nullptr);
}

TEST_F(DelegateTest, MissingObjectOrMethodIsAnAssertion) {
  Listener a{"a", &log_, nullptr};
  Listener* none = nullptr;
  // A typed null, because a bare nullptr does not tell the compiler which class and signature are
  // meant.
  void (Listener::*no_method)(int) = nullptr;
  EXPECT_THROW(changed_.Add(none, &Listener::OnEvent), GameAssertion);
  EXPECT_THROW(changed_.Add(&a, no_method), GameAssertion);
  EXPECT_THROW(changed_.Add(&a, std::function<void(int)>()), GameAssertion);
  EXPECT_THROW(changed_.Remove(nullptr), GameAssertion);
  // The refused calls must leave no half-made entry behind.
  EXPECT_TRUE(changed_.Empty());
}

// Nothing is converted: 1 differs from "1", and false from the empty value. Strings compare by
// content but tables by identity, so two empty tables differ, and NaN is not equal even to itself.
TEST(IsObjectsEqTest, ValueIdentity) {
  auto t = Table::New();
  struct Case {
    Value a, b;
    bool same;
  } cases[] = {
      {Value(), Value(), true},
      {Value(), Value(0), false},
      {Value(1), Value("1"), false},
      {Value(2), Value(2.0), true},
      {Value("x"), Value("x"), true},
      {Value(t), Value(t), true},
      {Value(t), Value(Table::New()), false},
      {Value(std::nan("")), Value(std::nan("")), false},
      {Value(false), Value(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsObjectsEq(c.a, c.b), c.same) << c.a.TypeName() << " / " << c.b.TypeName();
  }
}

}  // namespace
}  // namespace qm
