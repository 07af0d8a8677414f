// The queue of callbacks that services answer through.
#include "engine/callbacks.h"

#include <map>
#include <utility>
#include <vector>

#include "core/run.h"
#include "engine/clock.h"
#include "engine/engine.h"

namespace qm::engine {

namespace {
struct CallbackState {
  // Due time → callbacks in the order they were queued.
  std::multimap<double, std::function<void()>> due;
};
CallbackState& State() {
  return Run().Get<CallbackState>();
}
}  // namespace

void Post(std::function<void()> callback) {
  PostAt(GameTimeMs(), std::move(callback));
}

void PostAt(double game_time_ms, std::function<void()> callback) {
  State().due.emplace(game_time_ms, std::move(callback));
}

int DeliverCallbacks() {
  auto& due = State().due;
  std::vector<std::function<void()>> ready;
  double now = GameTimeMs();
  while (!due.empty() && due.begin()->first <= now) {
    ready.push_back(std::move(due.begin()->second));
    due.erase(due.begin());
  }
  // Each callback is a boundary: a failure is reported and the others still run.
  for (auto& cb : ready) Guard(cb);
  return static_cast<int>(ready.size());
}

int PendingCallbacks() {
  return static_cast<int>(State().due.size());
}

}  // namespace qm::engine
