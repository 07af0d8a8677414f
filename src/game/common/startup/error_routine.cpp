// The game's error routine.
#include "game/common/startup/error_routine.h"

#include <string_view>

#include "core/error.h"

namespace qm {

namespace {

// Builds the text of a raised error from a message, a level and the caller's source position,
// which is shortened to the path below the source or test tree, and throws it as a GameError.
std::string Position(const std::source_location& where) {
  std::string file = where.file_name();
  // The path below the source or test tree is enough to find the place.
  for (std::string_view root : {"/src/", "/tests/"}) {
    // The last match counts: "/home/src/game/src/core/run.cpp" becomes "core/run.cpp". A path with
    // neither root stays whole.
    if (auto at = file.rfind(root); at != std::string::npos) {
      file = file.substr(at + root.size());
      break;
    }
  }
  return file + ":" + std::to_string(where.line());
}

}  // namespace

std::string ErrorRoutineMessage(std::string_view message, int level,
                                const std::source_location& where) {
  std::string text;
  if (level > 0) text = Position(where) + ": ";
  text += "\nerror msg: ";
  text += message;
  text +=
      "\nstack traceback:\n\t" + Position(where) + ": in function '" + where.function_name() + "'";
  if (level > 1) text += " (asked for level " + std::to_string(level) + ")";
  return text;
}

void error(std::string_view message, int level, const std::source_location& where) {
  throw GameError(ErrorRoutineMessage(message, level, where));
}

}  // namespace qm
