// The runner's way into a hidden-object scene (`scene LOCATION [REGIME] [MODE ...]`), as the
// support mode's location list enters one, and the lines `show` adds while a scene is current:
// the visit's look, its clock and count, and where each thing to find lies on the screen; and
// the thing to find that `find` taps, with the drags and pinches that bring it into view.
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
// the list can be tapped now. With `only` an item's id, that thing of the list whether it counts
// now or not (a tap on it may be no find), while it is not found.
std::optional<FindTarget> NextFind(std::string& why, const std::string& only = {});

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
std::optional<FindPan> NextFindPan(const std::string& only = {});

// The pinch that zooms the picture in about the middle of the part a player sees, for the first
// thing of the visit's list that can be found now, when no pan brings it into that part (the
// picture fills the view at its scale, the thing under a panel): the centre and the fingers'
// span factor. None when the picture is at its greatest scale or no such thing lies in a picture.
struct FindZoom {
  std::string item;
  engine::Point centre;
  double factor = 1;
};
std::optional<FindZoom> NextFindZoom(const std::string& only = {});

}  // namespace qm::app
