// `ReloadHOSave`: the developers' reset of the saved visit of the current hidden-object scene, run
// by a scene's reload step (the scene reload of the F1 key), so that the scene comes back with its
// search begun afresh: things crossed out during the visit are to be found again, pieces found
// during it are hidden again and the search clock starts from the balance's default (1500 s while
// the scene-mode override of the support mode is on). Only the save in memory changes; the scene's
// next save writes it.
#pragma once

namespace qm {

// In the save's `current_screen`: every item of `search_items` in state Deleted (4) becomes
// Inactive (1) and, in every item, every piece in state Found (3) becomes Inactive (0); other
// states stay. `search_time` becomes `GetHODefaultSearchTime` of the balance, whether the record
// holds things or not. Nothing else of the record changes; a save without the record is left as
// it is.
void ReloadHOSave();

}  // namespace qm
