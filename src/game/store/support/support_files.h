// The support mode's files: the checkpoint slot list "data/support.tbl" in the player's save
// folder, and the prepared saves of the checkpoint folder below the game folder. Both are in the
// save text form and are read as data only.
#pragma once

#include <functional>
#include <string>

namespace qm::Support {

// Reads the slot file into `Data` (a copy, marked `loaded`); true when it was read, else why not.
bool LoadLocalCheckPointsData();
bool LoadLocalCheckPointsData(std::string& error);
// Writes `Data` to the slot file on the writer thread; `done`, when given, learns at a later
// frame whether it was written (a failure is logged). A damaged list that could not be kept aside
// yet is kept aside first; while it cannot be, nothing is written over it.
void SaveLocalCheckPointsData(std::function<void(bool written)> done = nullptr);
// The slot list once per run: read while `Data` is not marked loaded. A missing file gives 30
// empty slots, written at once (the next call then reads them). A file that cannot be read is kept
// aside ("data/support.tbl.bad-<n>") and the list is made anew from the slot files that are still
// whole, then written. What the tester is to be told about it, once; empty when nothing.
std::string LoadCheckPointSlots();

// A prepared save of the checkpoint folder made the live save (a deep copy); the regular saves
// that stopped while it was being applied go on afterwards. True when it was read and taken.
bool LoadGlobalCheckPointsData(const std::string& file_name);
// The live save written as a prepared save; true when written.
bool SaveGlobalCheckPointsData(const std::string& file_name);
// A prepared save removed; true when the file was removed.
bool DeleteGlobalCheckPointsData(const std::string& file_name);

// Whether a name may name a prepared save: one plain file name of letters, digits, '.', '_' and
// '-', not starting with '.', so that no name leads out of the checkpoint folder.
bool IsCheckPointFileName(const std::string& file_name);

}  // namespace qm::Support
