// The game's dialog modules put into the dialog creation links and onto the show notices: one
// place, so the start-up path, the support mode and the runner see the same set in the same order.
#pragma once

namespace qm {

// Registers the creator and the sample opening of every dialog module built so far, once per run
// (a later call changes nothing), and has the dialogs that the profile's and the item catalogue's
// show notices ask for open on the screen that shows.
void RegisterGameDialogs();

}  // namespace qm
