// The tester's local checkpoint slots: thirty copies of the save kept in the player's save folder
// and listed in the slot file (`Data` of `Support`). Slots 19 to 30 are protected: written once
// while empty, then only loaded. A slot save writes the live save to a file of its own through
// the regular save writer (checksum and backup included); only once that file and the slot list
// are both on disk does the slot name it, and only then does the file it named before go, unless
// another slot still names that one. A failed write changes no slot and removes nothing.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"

namespace qm::Support {

// The grid: 5 rows of 6, numbered row by row from 1.
inline constexpr int LocalCheckPointsRows = 5;
inline constexpr int LocalCheckPointsColumns = 6;
inline constexpr int LocalCheckPointsCount = LocalCheckPointsRows * LocalCheckPointsColumns;
inline constexpr int StartingProtectedCheckpointIndex = 19;
// The file of slots 1 to 18, from the local date and time of the save, and of slots 19 to 30,
// from the slot number less 19.
inline constexpr const char* LocalCheckPointFormat = "data/%04d-%02d-%02d_%02d-%02d-%02d.tbl";
inline constexpr const char* GlobalCheckPointFormat = "data/global_checkpoint_index-%s.tbl";

bool IsProtectedCheckPoint(int index);

// The record of a slot in the slot list: its file ("" when free) and the screen it was saved on.
struct CheckPointSlot {
  std::string file;
  std::string scene;
};
// The slot's record; a free one for a slot the list lacks.
CheckPointSlot GetCheckPointSlot(int index);

// Whether a file is one the grid writes, by its name's form, so that a slot may load or remove
// it: "data/" and a time stamp of LocalCheckPointFormat (with "-N" from 2 on for a later file of
// the same second), or a name of GlobalCheckPointFormat for a protected slot; never the player's
// save, the slot list or any other file of the save folder.
bool IsSlotFileName(const std::string& file);

// The slot list made anew from the slot files of the save folder that are whole (each passes its
// checksum and reads as a save): a protected slot's file goes to its own slot, another to the
// slot its own record names (the newest file where two name one), and the rest to the free slots
// of 1 to 18 in the order of their times (the newest, when there are more). Each slot's screen is
// its record's, or for a file without one the screen its save was made on. `found` counts the
// slots filled.
TableRef CheckPointSlotsFromFiles(int& found);

// Removes the checksum and backup files of slot files that are gone (a program stopped between
// the removal of a replaced slot file and of its side files).
void RemoveOrphanedSideFiles();
// Removes the slot files (and their side and temporary files) that no slot names and no slot save
// under way writes: a program stopped after it wrote a slot save and before the slot list named
// it, or after the list named a new file and before the one it replaced went. Call it only with
// a slot list read whole (one rebuilt from the files lists only some of them).
void RemoveUnlistedSlotFiles();

// The file a save into the slot made now goes to. A time-stamped name that a slot names, a save
// under way writes or a file of the save folder holds already gets "-2", "-3"... before ".tbl".
std::string NewCheckPointFileName(int index);

// Whether a slot other than `index` names the file.
bool IsNamedByAnotherSlot(int index, const std::string& file);

// Whether a save into the slot is under way.
bool IsCheckPointSlotSaving(int index);

// Writes the live save as the regular save, then into the slot, recording the screen id in the
// slot list and, with the slot number, in the slot's own file (`kSlotRecordKey`); the hold
// on the regular saves that a slot's load set ends here. False when no save could be made
// (nothing changes and `done` is never told). Else `done` is told, at a frame after the store
// took the write's result and the slot list was written, whether the slot now names the new file.
// The file the slot named before is removed once it does, unless another slot names that one.
bool SaveCheckPointSlot(int index, const std::string& scene_id,
                        std::function<void(bool saved, const std::string& file)> done);

// Makes the slot file the save that the next checkpoint replacement loads, with the regular
// saves held until it is loaded; false (with a log line) for a file that is no slot file.
bool ChooseCheckPointSlotToLoad(const std::string& file);

}  // namespace qm::Support
