// The files of a checkpoint replacement: a prepared save (or a tester's slot save) read as the
// save it becomes, and the player's save put in its place as one write of the save and its
// checksum, checked once written and put back as it was when anything failed.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace qm::Support {

// The save text of a tree; none, with the reason, for a tree the save form cannot hold.
std::optional<std::string> SaveTextOf(const TableRef& tree, std::string& error);

// The key of a slot save's own record in its file: the slot it was saved into and the screen it
// was saved on, so that a slot list made anew from the files puts it back where it was.
inline constexpr const char* kSlotRecordKey = "check_point_slot";

// What a slot save's file says of its slot; none for a file without a usable record (a prepared
// save, or a slot file written before the record was kept).
struct SlotRecord {
  int slot = 0;
  std::string scene;
};

// The save a checkpoint file holds: read as data in the save text form, the top-level keys
// `fake` and `check_point_slot` removed (the record, when whole, handed to `slot_record`). With
// `checksum_required` the file's ".crc" side file must hold its checksum (a slot save, written by
// the store). None, with the reason naming the file, when it cannot be used.
TableRef ReadCheckPointSave(const std::string& path, bool checksum_required, std::string& error,
                            std::optional<SlotRecord>* slot_record = nullptr);

// What the player's save files held before a replacement, to put back.
struct PlayerSaveFiles {
  std::optional<std::string> save;      // none: there was no save
  std::optional<std::string> checksum;  // none: there was no checksum file
  bool complete = true;                 // false when a file that is there could not be read
};
// Reads the player's save and checksum at `path` (and `path` + ".crc").
PlayerSaveFiles ReadPlayerSaveFiles(const std::string& path);

// Writes the tree's save text to `path` and its checksum beside it, as one group: either both take
// their place or neither does. Then reads both back and checks them. On any failure the files are
// put back as `before` held them; false with the reason. Nothing is written while `before` is not
// complete, since it could not be put back.
bool WriteCheckPointAsPlayerSave(const TableRef& tree, const std::string& path,
                                 const PlayerSaveFiles& before, std::string& error);

// Puts the player's save files back as they were (missing ones removed again).
bool RestorePlayerSaveFiles(const std::string& path, const PlayerSaveFiles& before,
                            std::string& error);

}  // namespace qm::Support
