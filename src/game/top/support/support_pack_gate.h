// The rule every support overlay's support button follows: its menu opens once the "Support"
// content pack is on the device (or on a build without content packs); until then the tap asks
// for the pack, with the question about suspended downloads when the player must answer it, else
// with the download's progress.
#pragma once

#include <functional>
#include <string>

namespace qm::engine {
class Screen;
}  // namespace qm::engine

namespace qm::Support {

// The content pack the support menus wait for.
inline constexpr const char* kSupportPack = "Support";

// Asks for the content pack `pack` on the screen: the question about suspended downloads when the
// player must answer it, else the download's progress (a pack nobody asked for yet is asked for
// first, so the dialogs have a download to show).
void AskForPack(engine::Screen& screen, const std::string& pack);

// Runs `open_menu` when the pack is there; otherwise opens the pack's download dialog on the
// screen (nothing without a screen). True when the menu was opened.
bool OpenMenuWhenPackIsThere(engine::Screen* screen, const std::function<void()>& open_menu);

}  // namespace qm::Support
