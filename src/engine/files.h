// The engine's file services: the game folder (the installation) and the per-user folder, with the
// switch between them that sets the "current folder" relative paths resolve against; file
// existence, copy, removal, rename, the one whole-file read and the one atomic write (also run in
// order on the engine's writer thread), appending, the file checksum, free space and folder
// listings, and the confining folders below which no call follows a link.
// The current folder is a path prefix the engine keeps; the process's working folder never changes.
// No other code of the game calls the system's file functions.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::engine {

enum class FolderKind { Game, User };

// The installation folder. Until the host sets it, the process's working folder at first use.
void SetGameFolder(const std::string& path);
const std::string& GameFolder();

// The platform's per-user area under which RequestUserFolder makes the user folder. Until the host
// sets it, "<home>/.local/share" (or the game folder when there is no home).
void SetUserFolderRoot(const std::string& path);
// Makes every later RequestUserFolder answer this folder as it is (the runner's --home).
void SetFixedUserFolder(const std::string& path);
// The user folder made of the three parts of the settings file, below the user-folder root
// (each non-empty part is one or more path segments). Sets it as the user folder and, with
// `create`, makes the folder. Raises a GameError when a part is absolute or has a ".." segment.
std::string RequestUserFolder(const std::string& prefix, const std::string& title,
                              const std::string& postfix, bool create);
// The user folder; empty until it was requested or set.
const std::string& UserFolder();
void SetUserFolder(const std::string& path);

// The switch of the current folder. The game folder is current at start.
void SwitchToUserFolder();
void SwitchToGameFolder();
FolderKind CurrentFolderKind();
// The folder relative paths resolve against now (the game folder while no user folder is set).
const std::string& CurrentFolder();
// An absolute path stays as it is; a relative one is joined to the current folder.
std::string ResolveFilePath(const std::string& path);
// The same against a given folder, whatever the current one is.
std::string ResolveFilePathIn(FolderKind folder, const std::string& path);

// ---------------------------------------------------------------- confining folders

// A folder the file layer confines to: below it no read, write, removal, rename or new folder
// goes through a link. Each step of a path below it is opened without following a link before
// anything happens there, so a link planted below the folder is refused ("a link in its path is
// not followed") and nothing outside the folder changes. The folder itself, and the folders above
// it, may be links. The user folder confines from the moment it is set; the services add the
// folders they share with other installations.
void ConfineBelow(const std::string& folder);
// The innermost confining folder an absolute path lies below; empty when none.
std::string ConfiningFolder(const std::string& path);

// True when the path names a regular file that can be opened for reading. What it found of a
// file outside the confining folders also answers FileIdentity of that file, asked next in the
// same frame with no change by the file layer since.
bool FileExists(const std::string& path);
// True when anything (a file, a folder) is there.
bool PathExists(const std::string& path);
// Copies the whole source over the destination through the atomic write. The source is read
// first, so a missing source raises before the destination is touched. Raises a GameError with
// the system's error text on any failure.
void CopyFile(const std::string& source, const std::string& destination);
// Removes a file; on failure returns false with the system's error text in `error`.
bool RemoveFile(const std::string& path, std::string* error = nullptr);
// Removes a folder and everything in it (a link inside is removed, never followed); true when
// nothing is there afterwards.
bool RemoveFolder(const std::string& path, std::string* error = nullptr);
// Renames (moves) a file over any existing destination; false with the error text on failure.
bool RenameFile(const std::string& from, const std::string& to, std::string* error = nullptr);

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();
// The one whole-file read: the content of a regular file; nothing when it is missing, a folder,
// unreadable or larger than `max_bytes`, with the reason (naming the file) in `error`.
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr,
                                    std::size_t max_bytes = kNoSizeLimit);
// The same read into `bytes`, using the storage it has: false when the file cannot be read, with
// `bytes` emptied.
bool ReadFileInto(const std::string& path, std::string& bytes, std::string* error = nullptr,
                  std::size_t max_bytes = kNoSizeLimit);
// A whole file mapped read-only into memory, for a large file of which a reader takes parts
// without a copy (the page cache's pages are used as they are, only those touched). The bytes
// stay while the object lives. Only for a file the game replaces by renaming a new one over it,
// never by writing into it: a file cut short in place under a mapping would fault its reader.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
  MappedFile(MappedFile&& other) noexcept
      : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();
  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
};
// The file mapped; nothing when it cannot be opened or mapped, with the reason in `error`.
std::optional<MappedFile> MapFile(const std::string& path, std::string* error = nullptr,
                                  std::size_t max_bytes = kNoSizeLimit);
// A text that differs whenever the regular file's bytes may differ: its device and inode, its
// size and its modification and change times (the change time no program sets: a write or a
// file renamed in its place moves it). Nothing when no regular file is there.
std::optional<std::string> FileIdentity(const std::string& path);
// At most `max_bytes` of a regular file from `offset` on (fewer, or none, at its end); nothing
// when it cannot be read, with the reason in `error`.
std::optional<std::string> ReadFilePart(const std::string& path, std::uintmax_t offset,
                                        std::size_t max_bytes, std::string* error = nullptr);

// The suffix of the temporary file an atomic write fills beside its target.
inline constexpr const char* kTemporarySuffix = ".tmp";
// The one atomic write: missing parent folders are made, the bytes go to "<path>.tmp", which is
// synced to the disk, renamed over the path, and the folder is synced. The path holds the old
// bytes or the new ones, never a part of them. False with the error text on failure (it names the
// file and the real cause: a folder that cannot be made says why).
bool WriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// Adds the bytes at the end of a file (made with its folders when missing), unsynced: a file that
// grows piece by piece and is checked as a whole once complete. False with the error text.
bool AppendFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// What keeps the contents of files for the run (the data units read once) learns from these that
// the file layer changed a file since: every write, rename, removal and copy it makes (queued
// background writes at once) is counted, and removing a folder changes every file below it.
// `FileChangeCount` is the count so far; `LastChangeOf` the count at the last change of one file
// (0: none in this run), and `LastChangeInGameFolder` at the last change of any file below the
// game folder.
std::uint64_t FileChangeCount();
std::uint64_t LastChangeOf(const std::string& path);
std::uint64_t LastChangeInGameFolder();
// The path LastChangeOf knows a file by (resolved and normal), and the count for such a path, for
// a caller that keeps it and asks often.
std::string NormalFilePath(const std::string& path);
std::uint64_t LastChangeOfNormalPath(const std::string& normal_path);

// ---------------------------------------------------------------- the writer thread

// What a background write does with its path: the atomic write of its bytes, or a change of the
// folder the path names. A folder change is a group of its own.
enum class FileWriteKind {
  Write,
  RemoveFolder,  // the folder removed with everything in it (none there is no failure)
  MakeFolder,    // the folder made with its missing parents
  SyncFolder,    // the folder's entries (the names given in it before) flushed to the disk
};

// One file of a background write: its bytes, or (`checksum`) the decimal checksum text of them,
// the form checksum side files hold. A write that `joins_previous` is replaced together with the
// writes before it as one group: every temporary file of a group is written and synced before
// the first of them is renamed, so a failure while writing leaves all of the group's files as
// they were.
struct FileWrite {
  std::string path;
  std::shared_ptr<const std::string> bytes;
  bool checksum = false;
  bool joins_previous = false;
  // Makes the bytes on the writer thread in place of `bytes`, for content that takes long to make
  // (a picture's PNG); it touches nothing the game thread uses. Nothing made fails the write.
  std::function<std::optional<std::string>()> make = nullptr;
  // False for a copy that is made again when it is lost or damaged (a shipped file's copy with
  // its checksum side file): it takes its name as atomically, with no sync of it or its folder.
  bool synced = true;
  // A file of the same folder (its name) that may hold exactly these bytes already, synced, as a
  // save's main file holds the save its backup copies. When it does, the write gives that file a
  // second name in place of writing the bytes again (a hard link, taking the path's name as the
  // written copy would, the folder synced after it); otherwise, or where the file system has no
  // links, the bytes are written.
  std::string same_as = std::string();
  FileWriteKind kind = FileWriteKind::Write;
};

// How a background write ended. The groups of a batch are made in order, their files renamed in
// order, and the first failure stops the batch; `committed` counts the writes whose file had
// taken its name (the last of them may have failed only at the folder sync), and the folder
// changes made. `checksums` holds the text written for each checksum write, empty for the others.
struct FileWriteResult {
  bool ok = false;
  std::size_t committed = 0;
  std::string error;
  std::vector<std::string> checksums;
};

class FileWriteBatch;
using FileWriteTicket = std::shared_ptr<FileWriteBatch>;

// Queues the writes for the engine's writer thread, each an atomic write as WriteFile makes it
// (relative paths resolve against the current folder now). Batches run in the order queued. Until
// a batch is done, every file call of the game thread on one of its files waits for it, so what
// the game reads is what it wrote.
FileWriteTicket WriteFilesInBackground(std::vector<FileWrite> writes);
// Waits until the batch is done and gives its result.
FileWriteResult WaitForFileWrites(const FileWriteTicket& ticket);
// Whether the batch is done (its result then comes without a wait).
bool FileWritesDone(const FileWriteTicket& ticket);
// Whether a frame may go on with the batch's result now: with wall-clock pacing when the batch
// is done (no frame waits); with virtual pacing always, waiting for it if it must, so a session
// replays the same.
bool FileWritesReady(const FileWriteTicket& ticket);
// Takes a queued batch back while the writer thread has not started it: true when it was taken
// (none of its files is touched; its result is a failure), false when it runs or ran.
bool CancelFileWrites(const FileWriteTicket& ticket);
// Waits for every batch queued so far.
void WaitForAllFileWrites();
// Runs `done` on the game thread with the batch's result, at the first frame at or after
// `after_ms` of game time from now. With virtual frame pacing that frame waits for the writer
// thread if it must, so a session replays the same; with wall-clock pacing no frame waits: a
// batch that is not done is looked at again on the next frame.
void WhenFileWritesDone(const FileWriteTicket& ticket, double after_ms,
                        std::function<void(const FileWriteResult&)> done);
// One atomic write on the writer thread, in order with the others; a failure reaches `failed`
// with its text, on the game thread at the next frame.
void WriteFileInBackground(const std::string& path, std::string bytes,
                           std::function<void(const std::string& error)> failed = nullptr);
void WriteFileInBackground(FileWrite write,
                           std::function<void(const std::string& error)> failed = nullptr);

// ---------------------------------------------------------------- a file kept open to add to

// A file started afresh and kept open while bytes are added at its end (the engine log's): every
// step to it goes through the confinement the other calls keep, so no link below a confining
// folder is followed, nor one in the file's own place. Its calls stay outside the fault plan, so
// adding to it never moves a planned fault; once the plan has "killed" the program it adds
// nothing more.
namespace file_ops {
class Handle;
}

class OpenAppendFile {
 public:
  ~OpenAppendFile();
  OpenAppendFile(const OpenAppendFile&) = delete;
  OpenAppendFile& operator=(const OpenAppendFile&) = delete;

  // Makes the missing folders, keeps a regular file in the path's place under `keep_as` (a name
  // in the same folder; empty keeps nothing), starts the file with `first` and keeps it open.
  // Nothing, with the reason naming the file in `error`, when any step fails.
  static std::unique_ptr<OpenAppendFile> Start(const std::string& path, const std::string& keep_as,
                                               std::string_view first, std::string* error);
  // Adds the bytes at the end; false with the reason when they could not be written.
  bool Append(std::string_view bytes, std::string* error = nullptr);
  const std::string& path() const { return path_; }

 private:
  OpenAppendFile(std::string path, std::unique_ptr<file_ops::Handle> file);
  std::string path_;
  std::unique_ptr<file_ops::Handle> file_;
};

// ---------------------------------------------------------------- a log kept open

// A file that grows by lines over a run (a service's log), kept open between them: the first
// addition walks to it through the confinement the other calls keep (making the missing folders,
// never following a link below a confining folder nor in the file's own place) and opens it to
// add at its end; the later ones only write. It is walked to again when the path resolves to
// another place or the file layer changed or removed the file since. Its calls go through the
// fault plan as AppendFile's do (the open once, each addition's write), unsynced.
class AppendingFile {
 public:
  explicit AppendingFile(std::string path);
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  // Adds the bytes at the end; false with the error text (naming the file) when they could not be.
  bool Append(std::string_view bytes, std::string* error = nullptr);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string opened_path_;      // where the open file was walked to (absolute, normal)
  std::string opened_confine_;   // and the folder it was confined to
  std::uint64_t opened_at_ = 0;  // the file layer's count of changes when it was opened
  std::unique_ptr<file_ops::Handle> file_;
};

// ---------------------------------------------------------------- faults for tests

// A test's hold on the file layer: every system call that changes or reads a file (on either
// thread) is counted from the moment a plan is set, and the one numbered `at` (from 1; among the
// calls of kind `only` when it is given) fails with the error number `error` (Fail), or "kills"
// the program there (Kill): that call (a write: half its bytes) and every later one do nothing,
// as if the process had died. The disk then holds what a real kill at that moment leaves.
enum class FileFault { Fail, Kill };
// A Link is the check that a file holds a write's bytes and the second name given to it.
enum class FileCall {
  MakeFolder,
  Open,
  Write,
  Sync,
  Close,
  Rename,
  SyncFolder,
  Remove,
  Read,
  Link
};
struct FileFaultPlan {
  std::size_t at = 0;
  FileFault fault = FileFault::Fail;
  std::optional<FileCall> only;
  int error = EIO;
};
// The plan that fails call `at` (of kind `only`, when given) with the error number, and the plan
// that kills the program at call `at`.
FileFaultPlan FailFileCall(std::size_t at, int error = EIO,
                           std::optional<FileCall> only = std::nullopt);
FileFaultPlan KillAtFileCall(std::size_t at);
// Sets the plan (nothing: none) and starts the count again.
void PlanFileFault(std::optional<FileFaultPlan> plan);
// System file calls since the plan was set (of its kind `only`, when it names one).
std::size_t FileCallCount();
// True once a planned kill happened.
bool FileLayerKilled();

// A test's hold on the writer thread: while held it starts no batch (the one it writes goes on),
// so a test sees what the game thread does while writes wait.
void HoldFileWrites(bool hold);

// Makes a folder and its parents; true when it exists afterwards, else false with the reason.
bool MakeFolder(const std::string& path, std::string* error = nullptr);
// The names of the entries of a folder (files and folders), sorted; empty when it cannot be read.
std::vector<std::string> ListFolder(const std::string& path);
// The size of a regular file in bytes; nothing when there is none (below a confining folder, a
// link is none).
std::optional<std::uintmax_t> FileSize(const std::string& path);

// The file checksum: CRC-32 (zlib) of the file's bytes; nothing when the file cannot be read.
std::optional<uint32_t> FileCrc32(const std::string& path);
// The same as decimal text ("2711312418"), the form checksum side files hold.
std::optional<std::string> FileChecksum(const std::string& path);
// The CRC-32 of some bytes, and its decimal text.
uint32_t Crc32(std::string_view bytes);
std::string ChecksumText(std::string_view bytes);

// Free space at a path's location in megabytes (MiB). A simulated value, when set, answers for
// every path (tests use it to make the disk full).
double FreeSpaceMb(const std::string& path);
void SimulateFreeSpaceMb(std::optional<double> megabytes);

// True for a relative path with no ".." segment, no empty text, no NUL and no root: what an id
// from data may become before it is joined to an installation folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace qm::engine
