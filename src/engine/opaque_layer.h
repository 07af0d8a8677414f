// A layer whose art covers what lies below it, as a dialog's layered back covers the screen: the
// views draw every sprite of its subtree opaque, so nothing under the layer shows through.
#pragma once

#include <string>
#include <utility>

#include "engine/widget.h"

namespace qm::engine {

class OpaqueLayer : public Widget {
 public:
  explicit OpaqueLayer(std::string id = "") : Widget(std::move(id)) {}
};

}  // namespace qm::engine
