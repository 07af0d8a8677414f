// The two kinds of failure the game raises: an assertion of the game's own rules and a raised
// error. Both carry the game's exact message; the boundaries catch and log them.
#pragma once

#include <stdexcept>
#include <string>

namespace qm {

// A raised error (the game's `error`): bad data, a failed operation.
class GameError : public std::runtime_error {
 public:
  explicit GameError(const std::string& message) : std::runtime_error(message) {}
};

// A broken rule of the game's own code (the game's `assert`).
class GameAssertion : public std::logic_error {
 public:
  explicit GameAssertion(const std::string& message) : std::logic_error(message) {}
};

// The assertion text the game uses when a required value is missing.
inline constexpr const char* kNilValuePassed = "\n\nnil value passed.";

// Raises a GameAssertion with the message.
[[noreturn]] inline void FailAssertion(const std::string& message = kNilValuePassed) {
  throw GameAssertion(message);
}

// Raises a GameAssertion with the message when the condition is false. The message is made into
// a string only when the condition fails, so a check that holds costs no allocation.
inline void Assert(bool condition) {
  if (!condition) FailAssertion(kNilValuePassed);
}
inline void Assert(bool condition, const char* message) {
  if (!condition) FailAssertion(message);
}
inline void Assert(bool condition, const std::string& message) {
  if (!condition) FailAssertion(message);
}

}  // namespace qm
