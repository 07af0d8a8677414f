// The support mode's overlay on a screen, for the super user: attached once per screen after its
// fade-in, refreshed when the super-user state changes, removed when it ends. A scene takes the
// scene overlay (`support_ho_cnt`), a mini-game the mini-game overlay (`support_pzl_cnt`), every
// other screen the general overlay (`support_cnt`).
#pragma once

#include "engine/widget.h"
#include "game/kit/support/tester_view.h"

namespace qm::engine {
class Screen;
}

namespace qm::Support {

inline constexpr const char* kGeneralOverlayField = "support_cnt";
inline constexpr const char* kSceneOverlayField = "support_ho_cnt";
inline constexpr const char* kPuzzleOverlayField = "support_pzl_cnt";

// For the super user only: attaches the overlay that fits the view's screen (none: no overlay),
// once, and reads the checkpoint slots once per run (the slot file made with 30 free slots when
// it is missing).
void Create(const TesterView& view);
// Attaches the overlay that fits the screen's type (`ScreenType`) into its field, when that field
// is empty: "hidden" the scene overlay, "puzzle" the mini-game overlay, any other type and none
// the general overlay; the overlay and its tools stand on what the view offers.
void AttachOverlay(const TesterView& view);
// Makes the screen's overlays show or hide their buttons by the super-user state.
void CheckSuperUser(engine::Screen* screen);
// Detaches the general and the scene overlay (the mini-game overlay stays with its screen).
void Destroy(engine::Screen* screen);
// Whether the screen carries an overlay.
bool HasOverlay(const engine::Screen* screen);

}  // namespace qm::Support
