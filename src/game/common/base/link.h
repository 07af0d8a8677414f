// A link: the slot through which a module reaches one it does not call directly. Start-up (or a
// test of the caller alone) connects it. A call through an empty link is answered by the link's
// stand-in (nothing, or the value it names) and logged once per run; under the failing policy of
// tests (LinkPolicy) it raises a GameAssertion naming the link instead.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace qm {

// Reports a call through the empty link `name`: raises under the failing policy; otherwise logs it
// the first time (`reported` remembers that it did).
void ReportEmptyLink(const std::string& name, bool& reported);

template <class Signature>
class Link;

template <class R, class... Args>
class Link<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  // `name` is the callee as the game names it ("QuestManager::IsQuestAllowed"); `stand_in`
  // answers while the link is empty (none: nothing, or a value-initialised result).
  explicit Link(std::string name, Function stand_in = nullptr)
      : name_(std::move(name)), stand_in_(std::move(stand_in)) {}

  // Connects the link (an empty function disconnects it).
  Link& operator=(Function target) {
    target_ = std::move(target);
    return *this;
  }
  // Connects the link to its stand-in, so calls get the stand-in's answer without the empty-link
  // report (for tests that run through an absent module and say so).
  void ConnectStandIn() {
    if (stand_in_) {
      target_ = stand_in_;
    } else {
      target_ = [](Args...) -> R {
        if constexpr (!std::is_void_v<R>) return R{};
      };
    }
  }
  bool connected() const { return static_cast<bool>(target_); }
  const std::string& name() const { return name_; }

  R operator()(Args... args) const {
    if (target_) return target_(std::forward<Args>(args)...);
    ReportEmptyLink(name_, reported_);
    if (stand_in_) return stand_in_(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

 private:
  std::string name_;
  Function stand_in_;
  Function target_;
  mutable bool reported_ = false;
};

}  // namespace qm
