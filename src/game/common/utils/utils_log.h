// Logging helpers: a line of values in the engine log, the memory in use, a value tree printed for
// debugging, and the call stack.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm::Utils {

// The values as one text: each up to the last that is not nil, as text ("nil" for a nil in
// between), joined by ", ".
std::string JoinLogValues(const std::vector<Value>& values);
// Writes JoinLogValues of the values to the engine log in its plain style.
void EngineLogValues(const std::vector<Value>& values);
// EngineLog("a", Value(), 3) writes "a, nil, 3".
template <class... Args>
requires(std::is_constructible_v<Value, Args&&>&&...) void EngineLog(Args&&... args) {
  EngineLogValues(std::vector<Value>{Value(std::forward<Args>(args))...});
}

// The heap memory in use by the game, in kilobytes.
double MemoryUsageKb();
// Writes the memory in use and the message (absent counts as empty) to the engine log.
void LogMemoryUsage(std::optional<std::string_view> message = std::nullopt);

// A value as debug text: a table one line per entry ("key = value"), a nested table as "key:"
// with its entries indented under it, a table met a second time by its identity only, so that
// cycles end.
std::string TableText(const Value& value);
// Writes TableText of the value to the engine log.
void LogTable(const Value& value);
// Writes the current call stack to the engine log, under "stack traceback:".
void PrintStack();

}  // namespace qm::Utils
