// The change lines of a transcript that name no reason. Every change of the coins, stamps,
// energy, experience and item counts that a session prints ("money 1500 -> 1650 (ho_scene)")
// carries its reason, however it comes; the level's line follows the experience line that raised
// it and carries none. The program tests' helpers hold every transcript they play to it.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qm::app::testing {

// The change lines without a reason, each with the script line played before it ("> tap ...").
inline std::vector<std::string> ChangeLinesWithoutReason(const std::string& transcript) {
  const std::regex change(R"(^(money|stamps|energy|experience|item \S+) \S+ -> \S+( .*)?$)");
  const std::regex told(R"(^\S+( \S+)? \S+ -> \S+ \(.+\)$)");
  std::vector<std::string> found;
  std::istringstream lines(transcript);
  std::string command = "(before the first command)";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("> ", 0) == 0) command = line;
    if (std::regex_match(line, change) && !std::regex_match(line, told))
      found.push_back(line + "    after " + command);
  }
  return found;
}

// Fails the test for each change line of the transcript that names no reason.
inline void ExpectEveryChangeTold(const std::string& transcript) {
  for (const std::string& line : ChangeLinesWithoutReason(transcript))
    ADD_FAILURE() << "a change line names no reason: " << line;
}

}  // namespace qm::app::testing
