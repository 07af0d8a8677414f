// The dotted paths of the runner's `tap PATH`: how a path resolves (from the open dialog its first
// segment names, else from the current screen) and, for `show`, a path that leads back to each
// widget on the stage, with whether a tap there reaches the widget itself.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/field_path.h"

namespace qm::engine {
class Widget;
}

namespace qm::app {

// Resolves a tap path. The widget is none, with the error, when the path leads nowhere.
engine::PathResult ResolveTapPath(std::string_view path);

struct WidgetPath {
  std::string path;
  // A tap at the centre of the widget's rectangle lands on the widget and it reacts to taps.
  bool tappable = false;
};

// The path of every widget that one resolves to, found by walking the stage: a field or field-list
// entry (of the widget's container or of any container above it up to the screen or dialog),
// else the widget's id, else its position among its container's children; the shortest name
// first, and only a path that resolves back to the widget. Widgets that no path reaches (the
// stage, the screen itself, screens that are not current) are not listed.
std::map<const engine::Widget*, WidgetPath> WidgetPaths();

// The widget itself when a path reaches it, else its nearest container that one reaches; none
// when no path reaches any of them.
const engine::Widget* NearestWithPath(const std::map<const engine::Widget*, WidgetPath>& paths,
                                      const engine::Widget* widget);

}  // namespace qm::app
