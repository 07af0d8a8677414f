// The current run and its module states.
#include "core/run.h"

#include "core/error.h"
#include "core/tree_release.h"

namespace qm {

namespace {
// The single pointer to the run in progress; everything else is reached through it.
RunState* g_current_run = nullptr;
}  // namespace

RunState::RunState() {
  // Made first so that it goes last, once every other state let go of what it held.
  Get<TreeRelease::State>();
}

RunState::~RunState() {
  while (!order_.empty()) {
    auto [key, state] = std::move(order_.back());
    order_.pop_back();
    states_[key] = nullptr;
    state.reset();  // a state reached again from here is made anew and goes in a later round
  }
}

void RunState::Keep(const void* key, std::shared_ptr<void> state) {
  states_[key] = state.get();
  order_.emplace_back(key, std::move(state));
}

RunState& Run() {
  if (!g_current_run) throw GameAssertion("no run is active");
  return *g_current_run;
}

bool HasRun() {
  return g_current_run != nullptr;
}

ScopedRun::ScopedRun() : state_(std::make_unique<RunState>()), previous_(g_current_run) {
  g_current_run = state_.get();
}

ScopedRun::~ScopedRun() {
  // States are destroyed while the run is still current, so their destructors may reach it.
  state_.reset();
  g_current_run = previous_;
}

}  // namespace qm
