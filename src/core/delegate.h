// Multicast change notices: a `Delegate` calls its listeners (an object and one of its methods, or
// a callable with an owner) in the order they were added. Listeners may add and remove listeners
// while it calls them; those changes take effect at once on the live list. A call made while the
// delegate is already calling does nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/value.h"

namespace qm {

// Objects are the same listener object when they are the same pointer. Pass the same pointer type
// to `Add` and `Remove` (with multiple inheritance two bases of one object are different pointers).
inline bool IsObjectsEq(const void* first, const void* second) {
  return first == second;
}

// The same rule for values: two nils are the same, values of different kinds are not, tables are
// the same when they are the same table, other values when they are equal (NaN never is).
bool IsObjectsEq(const Value& first, const Value& second);

// A plain callable (not a member pointer) that listeners of a Delegate<Args...> can be.
template <class F, class... Args>
concept ListenerCallable = !std::is_member_function_pointer_v<std::decay_t<F>> &&
                           std::is_invocable_v<std::decay_t<F>&, const Args&...>;

template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  Delegate(const Delegate&) = delete;
  Delegate& operator=(const Delegate&) = delete;
  ~Delegate() {
    if (alive_) *alive_ = false;
  }

  // Appends a listener `(object->*method)(args...)`. Both are required.
  template <class C, class M>
  requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, const Args&...>
  void Add(C* object, M method) {
    Assert(object != nullptr);
    Assert(method != nullptr);
    auto entry = std::make_shared<Listener>();
    entry->object = static_cast<const void*>(object);
    entry->method_type = &typeid(M);
    static_assert(sizeof(M) <= kMethodBytes, "member pointer too large");
    std::memcpy(entry->method.data(), &method, sizeof(M));
    entry->call = [object, method](const Args&... args) { std::invoke(method, object, args...); };
    Append(std::move(entry));
  }

  // Appends a callable listener owned by `owner`; `Remove(owner)` removes it. Both are required.
  template <class F>
  requires ListenerCallable<F, Args...>
  void Add(const void* owner, F&& fn) {
    Assert(owner != nullptr);
    if constexpr (std::is_constructible_v<bool, const std::decay_t<F>&>)
      Assert(static_cast<bool>(fn));
    auto entry = std::make_shared<Listener>();
    entry->object = owner;
    entry->call = [f = std::forward<F>(fn)](const Args&... args) mutable {
      std::invoke(f, args...);
    };
    Append(std::move(entry));
  }

  // Removes every listener of the object.
  void Remove(const void* object) {
    Assert(object != nullptr);
    RemoveMatching([object](const Listener& l) { return IsObjectsEq(l.object, object); });
  }

  // Removes only the object's listeners with this very method.
  template <class C, class M>
  requires std::is_member_function_pointer_v<M>
  void Remove(C* object, M method) {
    Assert(object != nullptr);
    if (method == nullptr) {
      Remove(static_cast<const void*>(object));
      return;
    }
    std::array<unsigned char, kMethodBytes> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    const void* target = static_cast<const void*>(object);
    RemoveMatching([&](const Listener& l) {
      return IsObjectsEq(l.object, target) && l.method_type && *l.method_type == typeid(M) &&
             l.method == bytes;
    });
  }

  // Empties the list. During a call the current listener finishes and no listener that was there
  // runs any more; one added afterwards is still called in this call, as every addition is.
  void RemoveAll() {
    listeners_.clear();
    if (dispatching_) {
      cursor_ = 0;
      end_ = 0;
    }
  }

  // Calls the listeners with the arguments. A call while a call of this delegate runs does nothing.
  // A listener that throws ends the call: the delegate is idle again and the exception goes on.
  void operator()(Args... args) {
    if (dispatching_) return;
    // A listener may destroy the delegate: the flag it shares with the call outlives it.
    if (!alive_) alive_ = std::make_shared<bool>(true);
    const std::shared_ptr<bool> alive = alive_;
    dispatching_ = true;
    cursor_ = 1;
    end_ = listeners_.size();
    struct Idle {
      Delegate* self;
      const std::shared_ptr<bool>& alive;
      ~Idle() {
        if (!*alive) return;  // a listener destroyed the delegate: nothing left to reset
        self->dispatching_ = false;
        self->cursor_ = 0;
        self->end_ = 0;
      }
    } idle{this, alive};
    while (cursor_ <= end_ && cursor_ <= listeners_.size()) {
      std::shared_ptr<Listener> current = listeners_[cursor_ - 1];  // kept alive if removed
      current->call(args...);
      if (!*alive) return;
      ++cursor_;
    }
  }

  std::size_t Size() const { return listeners_.size(); }
  bool Empty() const { return listeners_.empty(); }
  bool IsDispatching() const { return dispatching_; }

 private:
  static constexpr std::size_t kMethodBytes = 4 * sizeof(void*);

  struct Listener {
    const void* object = nullptr;
    const std::type_info* method_type = nullptr;  // none for callable listeners
    std::array<unsigned char, kMethodBytes> method{};
    std::function<void(const Args&...)> call;  // every listener sees the same arguments
  };

  void Append(std::shared_ptr<Listener> entry) {
    listeners_.push_back(std::move(entry));
    if (dispatching_) ++end_;
  }

  template <class Match>
  void RemoveMatching(const Match& match) {
    for (std::size_t p = listeners_.size(); p >= 1; --p) {
      if (!match(*listeners_[p - 1])) continue;
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(p - 1));
      if (dispatching_) {
        if (cursor_ >= p) --cursor_;
        if (end_ > 0) --end_;
      }
    }
  }

  std::vector<std::shared_ptr<Listener>> listeners_;
  bool dispatching_ = false;
  std::size_t cursor_ = 0;       // position (from 1) of the listener being called
  std::size_t end_ = 0;          // position of the last listener this call reaches
  std::shared_ptr<bool> alive_;  // made at the first call; false once the delegate is destroyed
};

}  // namespace qm
