// A method bound to its object, callable later like a function: `Functor f(this, &Shop::OnBuy)`
// then `f(args...)` calls `this->OnBuy(args...)` and gives back what it returns.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "core/error.h"

namespace qm {

template <class Signature>
class Functor;

template <class R, class... Args>
class Functor<R(Args...)> {
 public:
  // Both the object and the method are required.
  template <class C, class M>
  requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, Args...> Functor(
      C* object, M method)
      : object_(static_cast<const void*>(object)) {
    Assert(object != nullptr);
    Assert(method != nullptr);
    call_ = [object, method](Args... args) -> R {
      return std::invoke(method, object, std::forward<Args>(args)...);
    };
  }

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

  const void* object() const { return object_; }

 private:
  const void* object_;
  std::function<R(Args...)> call_;
};

template <class C, class R, class... A>
Functor(C*, R (C::*)(A...)) -> Functor<R(A...)>;
template <class C, class R, class... A>
Functor(C*, R (C::*)(A...) const) -> Functor<R(A...)>;
template <class C, class R, class... A>
Functor(const C*, R (C::*)(A...) const) -> Functor<R(A...)>;

}  // namespace qm
