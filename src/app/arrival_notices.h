// The notices that the town map and a start open on their own as the player arrives or as play
// brings them (a trophy, a visit's reward), each with the button of its own that closes it as the
// player does: `close-notices` closes them so.
#pragma once

#include <span>

namespace qm::app {

struct ArrivalNotice {
  const char* dialog;
  const char* close;
};

// Every arrival notice, by its dialog id.
std::span<const ArrivalNotice> ArrivalNotices();

}  // namespace qm::app
