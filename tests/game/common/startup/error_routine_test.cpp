// The game's error routine: the message carries "\nerror msg: " and the trace-back.
#include "game/common/startup/error_routine.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>

#include "core/error.h"

namespace qm {
namespace {

TEST(ErrorRoutineTest, RaisesAGameErrorWithTheMessageAndTheCallersPosition) {
  int line = 0;
  try {
    // The call to error() must stay on the very next line, since its position is compared with
    // this number.
    line = __LINE__ + 1;
    error("the scene has no background");
  } catch (const GameError& e) {
    std::string text = e.what();
    std::string position = "game/common/startup/error_routine_test.cpp:" + std::to_string(line);
    // Finding the text at index 0 means that the message starts with the position.
    EXPECT_EQ(text.find(position + ": \nerror msg: the scene has no background\n"), 0u) << text;
    EXPECT_NE(text.find("stack traceback:\n\t" + position), std::string::npos) << text;
    return;
  }
  ADD_FAILURE() << "nothing was raised";
}

TEST(ErrorRoutineTest, LevelZeroGivesNoPosition) {
  auto where = std::source_location::current();
  std::string text = ErrorRoutineMessage("bad", 0, where);
  // At level 0 the message starts directly with the line break, with no position before it.
  EXPECT_EQ(text.rfind("\nerror msg: bad\nstack traceback:\n\t", 0), 0u) << text;
  // The level asked for is stated in the text.
  std::string higher = ErrorRoutineMessage("bad", 3, where);
  EXPECT_NE(higher.find("(asked for level 3)"), std::string::npos) << higher;
}

}  // namespace
}  // namespace qm
