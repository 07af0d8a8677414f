// The support mode's exports as the game runs them: each export is a list of steps, run one a
// frame in the order the exports were started, so that the game goes on drawing while a tester's
// export runs; the files its steps make are gathered and handed to the writer thread as one batch
// once its last step ran, so that no frame waits on the disk for them. While an export runs its
// progress line says which one and how far it is.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace qm {

// The files of one export, in the order its steps made them, relative to the home. Each is
// replaced whole (the old bytes or the new ones, never a part) without a sync of its own: an
// export is made again by another press of its button. Each folder the export changed is synced
// once after its last file.
class ExportFiles {
 public:
  // Removes everything inside the folder before the files that follow, and makes it again.
  void EmptyFolder(std::string_view relative);
  // Makes the folder (with its parents) where no file may go.
  void MakeFolder(std::string_view relative);
  // A whole file.
  void Write(std::string_view relative, std::string bytes);
  // A file whose bytes the writer thread makes (a picture's PNG); it touches nothing of the game.
  void WriteMade(std::string_view relative, std::function<std::optional<std::string>()> make);

  std::size_t FileCount() const { return files_; }
  bool empty() const { return writes_.empty(); }
  // The batch for the writer thread: the folder changes and the files in their order, then the
  // folders they changed, and the folders above them up to the home, synced deepest first.
  std::vector<engine::FileWrite> TakeBatch();

 private:
  // Raises a GameError for a path that is not one inside the home.
  static std::string HomeFile(std::string_view relative);
  void Add(engine::FileWrite write);

  std::vector<engine::FileWrite> writes_;
  std::size_t files_ = 0;
};

namespace ExportQueue {

// One step of an export: makes part of its files (a picture or a language's page). A GameError it
// raises stops the export, which then writes nothing.
using Step = std::function<void(ExportFiles& files)>;

struct Export {
  std::string name;  // as its button names it: "Collection to HTML"
  std::vector<Step> steps;
};

// Queues the export behind those started before it. Its first step runs at the next frame.
void Start(Export job);
// Whether an export is running or waiting.
bool IsBusy();
// Removes the temporary files below the home's "support/" folder that writes killed before
// their end left (none that a write under way fills), each with a log line; each export started
// calls it first. Answers how many it removed.
int RemoveLeftTemporaries();
// The same once in a run, at the support mode's start, while no export runs.
void RemoveWhatAKilledRunLeft();
// What the exports do now: "Collection to HTML: part 3 of 14", "Collection to HTML: writing 72
// files" (its files with the writer thread), with " (2 more waiting)" while others wait behind
// it; empty when none runs.
std::string ProgressLine();

}  // namespace ExportQueue
}  // namespace qm
