// The current run: module states made on first use, destroyed newest first while the run is still
// current, nested runs, and a fresh run that starts from nothing.
#include "core/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"

namespace qm {
namespace {

// A module state that writes its farewell into the test's list (which outlives the run).
template <int N>
struct Noted {
  int value = 0;
  std::vector<std::string>* farewells = nullptr;
  ~Noted() {
    // A state may still reach the run, and the states made before it, while it is destroyed.
    std::string line = "state " + std::to_string(N);
    if (HasRun() && qm::Run().Has<Noted<0>>() && N != 0) line += " sees state 0";
    if (farewells) farewells->push_back(line);
  }
};

TEST(CurrentRunTest, AStateIsMadeOnFirstUseAndIsTheSameThereafter) {
  ScopedRun run;
  EXPECT_FALSE(qm::Run().Has<Noted<1>>());
  Noted<1>& first = qm::Run().Get<Noted<1>>();
  first.value = 7;
  EXPECT_TRUE(qm::Run().Has<Noted<1>>());
  EXPECT_EQ(&qm::Run().Get<Noted<1>>(), &first);
  EXPECT_EQ(qm::Run().Get<Noted<1>>().value, 7);
  EXPECT_FALSE(qm::Run().Has<Noted<2>>());
}

TEST(CurrentRunTest, StatesAreDestroyedNewestFirstWhileTheRunIsCurrent) {
  std::vector<std::string> farewells;
  {
    ScopedRun run;
    qm::Run().Get<Noted<0>>().farewells = &farewells;
    qm::Run().Get<Noted<2>>().farewells = &farewells;
    qm::Run().Get<Noted<1>>().farewells = &farewells;
    qm::Run().Get<Noted<2>>();  // a second look makes nothing new
  }
  EXPECT_EQ(farewells,
            (std::vector<std::string>{"state 1 sees state 0", "state 2 sees state 0", "state 0"}));
  EXPECT_FALSE(HasRun());
}

TEST(CurrentRunTest, ANewRunStartsFromNothingAndTheOuterOneComesBack) {
  ScopedRun outer;
  qm::Run().Get<Noted<1>>().value = 3;
  RunState* outer_state = &qm::Run();
  {
    ScopedRun inner;
    EXPECT_NE(&qm::Run(), outer_state);
    EXPECT_FALSE(qm::Run().Has<Noted<1>>());
    qm::Run().Get<Noted<1>>().value = 9;
  }
  EXPECT_EQ(&qm::Run(), outer_state);
  EXPECT_EQ(qm::Run().Get<Noted<1>>().value, 3);
}

TEST(CurrentRunTest, WithoutARunTheStateCannotBeReached) {
  ASSERT_FALSE(HasRun());
  try {
    qm::Run();
    ADD_FAILURE() << "a run was reached";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "no run is active");
  }
}

}  // namespace
}  // namespace qm
