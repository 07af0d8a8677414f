// The support mode's overlay on a screen, for the super user: attached once per screen, refreshed
// when the super-user state changes, removed when it ends; a screen remembers whether it carries
// one.
#pragma once

namespace qm::engine {
class Screen;
}

namespace qm::Support {

// For the super user only: attaches the overlay that fits the screen's type, once, and reads the
// checkpoint slots once per run (the slot file made with 30 free slots when it is missing).
void Create(engine::Screen* screen);
// Makes the screen's overlays refresh their super-user state.
void CheckSuperUser(engine::Screen* screen);
// Detaches and releases the screen's overlays.
void Destroy(engine::Screen* screen);
// Whether the screen carries an overlay.
bool HasOverlay(const engine::Screen* screen);

}  // namespace qm::Support
