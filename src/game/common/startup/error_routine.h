// The game's error routine `error(message, level)`: a raised error whose message carries
// "\nerror msg: " and a trace-back, so that the log shows where the game raised it. Assertion
// checks (GameAssertion) keep their own messages and do not go through it.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace qm {

// The text the routine raises: the position of the caller (level 0: none) followed by ": ", then
// "\nerror msg: " + message + "\n" + the trace-back. Code is compiled, so the trace-back is the
// caller's position; a level above 1, which asks for a position further up the calls, gives the
// caller's position as well and says which level was asked for.
std::string ErrorRoutineMessage(std::string_view message, int level,
                                const std::source_location& where);

// Raises a GameError with that message.
[[noreturn]] void error(std::string_view message, int level = 1,
                        const std::source_location& where = std::source_location::current());

}  // namespace qm
