// The local clipboard of the current run.
#include "engine/clipboard.h"

#include <utility>

#include "core/run.h"

namespace qm::engine {

std::string GetClipboardText() {
  return Run().Get<ClipboardState>().text;
}

void SetClipboardText(std::string text) {
  Run().Get<ClipboardState>().text = std::move(text);
}

}  // namespace qm::engine
