// The developer keys of the support mode: a key pressed on a playing screen runs the action bound
// to it on that screen, for the super user only.
#pragma once

#include <string_view>

namespace qm::engine {
class Screen;
}  // namespace qm::engine

namespace qm::HotFunction {

// The photo jigsaw's key: its pieces' emitters start again.
inline constexpr std::string_view kRestartParticlesKey = "f11";
inline constexpr std::string_view kRestartParticlesScreen = "JigsawPhotoPuzzle";

// Runs the developer action of the key (by its name) on the screen it was pressed on, for the
// super user; true when one ran.
bool DoPressKey(engine::Screen& screen, std::string_view key);

}  // namespace qm::HotFunction
