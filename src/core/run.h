// The current run: the one owner of every module's mutable state. A module keeps its state in a
// `State` struct reached through `Run().Get<Module::State>()`, created on first use and destroyed
// with the run, so a fresh run (every test starts one) begins from nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/address_map.h"

namespace qm {

// Names the state type T by its address, one address per type in the program.
template <class T>
inline constexpr const std::type_info* kStateKey = &typeid(T);

class RunState {
 public:
  RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  ~RunState();

  // The module state of type T, default-constructed on first use.
  template <class T>
  T& Get() {
    const void* key = &kStateKey<T>;
    if (void* found = Find(key)) return *static_cast<T*>(found);
    auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* raw = static_cast<T*>(owned.get());
    Keep(key, std::move(owned));
    return *raw;
  }

  template <class T>
  bool Has() const {
    return Find(&kStateKey<T>) != nullptr;
  }

 private:
  // A state by its type's key; a key stays once given, its state nullptr while there is none.
  void* Find(const void* key) const {
    void* const* state = states_.Find(key);
    return state ? *state : nullptr;
  }
  void Keep(const void* key, std::shared_ptr<void> state);

  // The states are asked for all the time: by their keys' addresses.
  AddressMap<void*> states_{256};
  // The owners, destroyed newest first; a state being destroyed may still reach older ones.
  std::vector<std::pair<const void*, std::shared_ptr<void>>> order_;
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
