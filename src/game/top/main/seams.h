// The seams through which the lower floors of the game make something happen above them (a
// friends-service upload after a save, a quest count after an item change, a dialog shown): the
// entry connects them all at start-up, before anything else runs, and a test that plays a road
// through them connects them the same way.
#pragma once

namespace qm::Seams {

// Connects every seam of the run, floor by floor.
void ConnectAll();

// Each floor's share, bottom to top.
void ConnectCommon();
void ConnectData();
void ConnectStore();
void ConnectProfile();
void ConnectBridges();
void ConnectRules();
void ConnectKit();
void ConnectUi();

}  // namespace qm::Seams
