// The platform clipboard of the current run: one text that the game reads and writes. On this
// machine it is a local clipboard of the session, which the runner's `clipboard TEXT` fills.
#pragma once

#include <string>

namespace qm::engine {

struct ClipboardState {
  std::string text;
};

// The clipboard's text; empty when nothing was put there.
std::string GetClipboardText();
void SetClipboardText(std::string text);

}  // namespace qm::engine
