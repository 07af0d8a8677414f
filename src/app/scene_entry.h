// The runner's way into a hidden-object scene (`scene LOCATION [REGIME] [MODE ...]`), as the
// support mode's location list enters one, and the lines `show` adds while a scene is current:
// the visit's look, its clock and count, and where each thing to find lies on the screen.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

// Fades to the location's scene, forcing the visit's regime and modes when words name them.
// Empty when it went; else why it could not.
std::string EnterScene(const std::vector<std::string>& words);

// The scene lines of `show`; none when the current screen is no scene.
std::vector<std::string> SceneLines();

}  // namespace qm::app
