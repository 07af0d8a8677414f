// The operating system's file calls as the engine's file layer makes them, each through one gate
// that counts it and can make it fail or "kill" the program there (the fault plan of files.h).
// Paths are absolute; every call answers 0, the system's error number, kKilled or kLinkRefused.
// Only the file layer and its writer thread use these; everything else goes through files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qm::engine {

enum class FileFault;
enum class FileCall;
struct FileFaultPlan;

namespace file_ops {

// The error number of an operation refused because the program was "killed" before it.
inline constexpr int kKilled = -1;
// The error number of a path refused because a step of it below its confining folder is a link.
inline constexpr int kLinkRefused = -2;

// Counts the operations and applies the fault plan. Shared by the game thread and the writer
// thread, so it locks.
class FaultGate {
 public:
  enum class Verdict { Proceed, Fail, Kill, Dead };

  void SetPlan(const std::optional<FileFaultPlan>& plan);
  // The verdict on the next operation, of that kind.
  Verdict Next(FileCall call);
  std::size_t Count() const;
  bool Killed() const;
  // The error number a planned failure answers.
  int Error() const;

 private:
  mutable std::mutex mutex_;
  std::size_t count_ = 0;  // the calls the plan counts
  std::unique_ptr<FileFaultPlan> plan_;
  bool killed_ = false;
};

// An open file descriptor, closed (without a check) when it goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(int fd) : fd_(fd) {}
  ~Handle();
  Handle(Handle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Where a file lies: its folder, open, and its name there. Every call below works on the open
// folder, so what a check of the path found is what the call acts on.
struct Place {
  Handle folder;
  std::string name;
};

// Opens the folder that holds `path` (absolute). With `make`, missing folders on the way are made
// (one MakeFolder call of the gate for all of them; its error is that of the first folder that
// cannot be made). `confine` (an absolute folder, or empty for none) is a folder below which no
// step is followed when it is a link: such a step answers kLinkRefused and nothing is made, read,
// written or removed past it. The confining folder itself and the steps above it may be links.
int Locate(FaultGate& gate, const std::string& path, const std::string& confine, bool make,
           Place& out);
// The folders a run of writes has walked to, kept open by path, so that the calls of one write
// (and the writes of one folder in a batch) walk to their folder once. Each folder is walked the
// first time it is asked for as Locate walks it; a change of folders (one removed or made) forgets
// them all.
class OpenFolders {
 public:
  // The open folder that holds `path` and the path's name in it, as Locate finds them.
  int Locate(FaultGate& gate, const std::string& path, const std::string& confine, bool make,
             const Handle*& folder, std::string& name);
  void Forget() { open_.clear(); }

 private:
  static constexpr std::size_t kMostKept = 32;
  std::map<std::string, Handle> open_;  // by folder, then confining folder
};

// Makes the folder and its missing parents (below `confine`, never through a link).
int MakeFolders(FaultGate& gate, const std::string& folder, const std::string& confine);
// Opens a folder by its absolute path (below `confine` through no link).
int OpenFolderAt(FaultGate& gate, const std::string& folder, const std::string& confine,
                 Handle& out);
// Creates or empties a file of the folder for writing; a link in its place is not followed.
int OpenForWriting(FaultGate& gate, const Handle& folder, const std::string& name, Handle& out);
// Opens a file of the folder for appending, creating it; a link in its place is not followed.
int OpenForAppending(FaultGate& gate, const Handle& folder, const std::string& name, Handle& out);
// Writes every byte (a "kill" here writes the first half).
int WriteAll(FaultGate& gate, const Handle& file, std::string_view bytes);
int Sync(FaultGate& gate, const Handle& file);
int Close(FaultGate& gate, Handle& file);
int Rename(FaultGate& gate, const Handle& from_folder, const std::string& from,
           const Handle& to_folder, const std::string& to);
// Flushes a folder's entries (a rename inside it) to the disk.
int SyncFolder(FaultGate& gate, const Handle& folder);
// Whether the entry of a folder is a regular file (a link is not followed).
bool IsRegularFileAt(const Handle& folder, const std::string& name);
// Removes a file (a link is removed itself, never what it names).
int Remove(FaultGate& gate, const Handle& folder, const std::string& name);
// Removes a folder with everything in it; links inside are removed, never followed.
int RemoveTree(FaultGate& gate, const Handle& folder, const std::string& name);
// Reads a whole regular file into `out`, in the storage `out` already has when it is large
// enough; larger than `max_bytes` is EFBIG. Below `confine` a link is not followed. On an error
// `out` is left empty.
int ReadWhole(FaultGate& gate, const std::string& path, const std::string& confine,
              std::size_t max_bytes, std::string& out);
// Maps a whole regular file read-only (see engine::MapFile); an empty file maps to nothing.
int MapWhole(FaultGate& gate, const std::string& path, const std::string& confine,
             std::size_t max_bytes, void*& address, std::size_t& size);
// Reads at most `max_bytes` of a regular file from `offset` on (fewer at its end).
int ReadPart(FaultGate& gate, const std::string& path, const std::string& confine,
             std::uintmax_t offset, std::size_t max_bytes, std::string& out);

// The system's text of an error number ("Permission denied"; "killed" for kKilled).
std::string ErrorText(int error);

// How one atomic write ended: `committed` once the new file has taken the old one's name.
struct WriteOutcome {
  bool ok = false;
  bool committed = false;
  std::string error;
  // Of a prepared link: whether the file was linked (else the bytes are to be written), and
  // whether the path names the very file already (nothing is left to rename).
  bool linked = false;
  bool in_place = false;
};

// The one atomic write, in its two halves. Preparing makes missing folders and writes the bytes
// to "<path>.tmp" and syncs them unless `sync` is false (the temporary file is removed when that
// fails); committing
// renames the temporary file over the path and syncs the folder, unless `sync_folder` is false
// (a commit after it in the same folder syncs it). The path holds the old bytes or the new ones,
// never a part. `shown` names the file in error texts; `confine` is as for Locate.
// Each takes the folders opened before from `folders` when given, and keeps the ones it opens
// there.
WriteOutcome PrepareWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                          std::string_view bytes, const std::string& shown, bool sync = true,
                          OpenFolders* folders = nullptr);
WriteOutcome CommitWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                         const std::string& shown, bool sync_folder = true,
                         OpenFolders* folders = nullptr);
// Prepares the write of `bytes` to `path` as a second name of `source`, a file of the same folder,
// when that file holds exactly those bytes: "<path>.tmp" becomes a hard link to it (one Link call
// of the gate), and its data is synced, which costs nothing when it was synced before. When the
// file holds other bytes, or cannot be linked, nothing changed and `linked` is false: the caller
// writes the bytes. A Link refused by the fault plan fails the write.
WriteOutcome PrepareLink(FaultGate& gate, const std::string& path, const std::string& confine,
                         const std::string& source, std::string_view bytes,
                         const std::string& shown, OpenFolders* folders = nullptr);
// Syncs the folder of a write whose path already named its content (nothing renamed).
WriteOutcome CommitInPlace(FaultGate& gate, const std::string& path, const std::string& confine,
                           const std::string& shown, bool sync_folder = true,
                           OpenFolders* folders = nullptr);
// Removes the temporary file of a write prepared and never committed.
void DiscardWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                  OpenFolders* folders = nullptr);
WriteOutcome AtomicWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                         std::string_view bytes, const std::string& shown);

}  // namespace file_ops
}  // namespace qm::engine
