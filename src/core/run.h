// The current run: the one owner of every module's mutable state. A module keeps its state in a
// `State` struct reached through `Run().Get<Module::State>()`, created on first use and destroyed
// with the run, so a fresh run (every test starts one) begins from nothing.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class RunState {
 public:
  RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  ~RunState();

  // The module state of type T, default-constructed on first use.
  template <class T>
  T& Get() {
    auto it = states_.find(std::type_index(typeid(T)));
    if (it != states_.end()) return *static_cast<T*>(it->second);
    auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* raw = static_cast<T*>(owned.get());
    states_.emplace(std::type_index(typeid(T)), raw);
    order_.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return *raw;
  }

  template <class T>
  bool Has() const {
    return states_.count(std::type_index(typeid(T))) != 0;
  }

 private:
  std::unordered_map<std::type_index, void*> states_;
  // The owners, destroyed newest first; a state being destroyed may still reach older ones.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> order_;
};

// The current run. Raises a GameAssertion when no run is active.
RunState& Run();
bool HasRun();

// Makes a new run current for its lifetime and restores the previous one after.
class ScopedRun {
 public:
  ScopedRun();
  ~ScopedRun();
  ScopedRun(const ScopedRun&) = delete;
  ScopedRun& operator=(const ScopedRun&) = delete;
  RunState& state() { return *state_; }

 private:
  std::unique_ptr<RunState> state_;
  RunState* previous_;
};

}  // namespace qm
