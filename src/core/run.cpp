// The current run and its module states.
#include "core/run.h"

#include "core/error.h"

namespace qm {

namespace {
// The single pointer to the run in progress; everything else is reached through it.
RunState* g_current_run = nullptr;
}  // namespace

RunState::~RunState() {
  states_.clear();
  while (!order_.empty()) order_.pop_back();
}

RunState& Run() {
  if (!g_current_run) throw GameAssertion("no run is active");
  return *g_current_run;
}

bool HasRun() { return g_current_run != nullptr; }

ScopedRun::ScopedRun() : state_(std::make_unique<RunState>()), previous_(g_current_run) {
  g_current_run = state_.get();
}

ScopedRun::~ScopedRun() {
  // States are destroyed while the run is still current, so their destructors may reach it.
  state_.reset();
  g_current_run = previous_;
}

}  // namespace qm
