// The runner's way into a hidden-object scene (`scene LOCATION [REGIME] [MODE ...]`), as the
// support mode's location list enters one, and the lines `show` adds while a scene is current:
// the visit's look, its clock and count, and where each thing to find lies on the screen; and
// the thing to find that `find` taps, with the drags that bring it into view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace qm::app {

// Fades to the location's scene, forcing the visit's regime and modes when words name them.
// Empty when it went; else why it could not.
std::string EnterScene(const std::vector<std::string>& words);

// The scene lines of `show`; none when the current screen is no scene.
std::vector<std::string> SceneLines();

// What `find` taps: the first thing of the visit's list that can be found now and that the view
// shows, at the screen point where a tap reaches it.
struct FindTarget {
  std::string item;
  std::string piece;
  engine::Point at;
};
// The target; none, with `why` set, when no scene is current, the visit is complete or nothing on
// the list can be tapped now.
std::optional<FindTarget> NextFind(std::string& why);

// The drag that brings the first thing of the visit's list that can be found now towards the
// middle of the part of the picture a player sees (below the top panels, above the bottom one,
// inside the safe area), as a player pans to it: from and to, both in that part. None when no
// such thing lies in a picture that scrolls, or it lies in the middle already.
struct FindPan {
  std::string item;
  std::string piece;
  engine::Point from;
  engine::Point to;
};
std::optional<FindPan> NextFindPan();

}  // namespace qm::app
