// What a run does when code calls through a link slot that nobody connected (a module that is not
// built yet): the game logs it once and goes on; tests turn on `empty_link_fails`, so a missing
// wire fails the test that reaches it (the call raises, and the link is noted in `reached`, so
// that the test fails even where a boundary catches the raise).
#pragma once

#include <string>
#include <vector>

namespace qm {

struct LinkPolicy {
  bool empty_link_fails = false;
  std::vector<std::string> reached;  // each empty link called under the failing policy, once
};

}  // namespace qm
