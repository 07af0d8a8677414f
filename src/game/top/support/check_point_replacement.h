// The checkpoint replacement: the player's save replaced by a prepared save of the checkpoint
// folder (`GlobalCheckPointFile`), or by the tester's slot save that a slot's LOAD named
// (`LocalCheckPointFile`, taken once), then loaded as any save. The support splash screen runs it
// on its fade-in.
//
// The save is written with its checksum as one write, checked, and loaded through the store's own
// loader. When the file is missing or unreadable nothing changes; when the write, its check or the
// load fails, the player's save files and the save in memory are put back as they were. Either
// way a log line says what happened, the debug pop-up of the next screen says it to the tester,
// and the game goes on. The regular saves, held while `LoadingCheckPoint` is set, go on afterwards.
#pragma once

#include <string>

namespace qm::Support {

enum class CheckPointOutcome {
  Loaded,       // the checkpoint is the player's save now
  Missing,      // no such file: nothing changed
  Unreadable,   // not a save (or a slot save that fails its checksum): nothing changed
  WriteFailed,  // the save could not be written or checked: the player's save is as it was
  LoadFailed,   // the written save did not load: the player's save is as it was
};

CheckPointOutcome ReplaceWithCheckPoint();

// What the last replacement told the tester, until the next screen's debug pop-up shows it.
void ShowCheckPointNotice();

}  // namespace qm::Support
