// File services of the engine: folders, the current-folder switch, file operations, checksums,
// free space, and the game thread's side of the writer thread.
#include "engine/files.h"
#include "engine/pending_writes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "core/error.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/file_ops.h"
#include "engine/file_writer.h"

namespace qm::engine {

namespace fs = std::filesystem;

namespace {

// Carries out the engine's file work for the game thread: it turns the game's paths into absolute
// ones and hands them to the calls of file_ops or, for background batches, to the writer thread. A
// path is joined to the current folder, brought to normal form and paired with its confining
// folder, then most calls wait for queued writes of the same file before they touch the disk. One
// state object, reached through State(), holds the folders, the fault gate, the writer and a
// running count of changes, which tells callers whether something they remember of a file is out
// of date. The writer is made by the first background batch or hold, so waiting on a ticket
// requires that a batch was queued before.
struct FilesState {
  std::string game_folder;  // empty until first use or set
  std::string user_root;
  // When set, RequestUserFolder takes it as it is and ignores the root and the name parts.
  std::string fixed_user_folder;
  std::string user_folder;
  FolderKind current = FolderKind::Game;
  std::optional<double> simulated_free_mb;
  std::optional<uid_t> uid;  // the process's own, asked once
  // What the last existence check of a file outside the confining folders found, for the identity
  // asked next of that file in the same frame with no change by the file layer since (a lookup,
  // then the read of what it found): one look serves both.
  struct SeenFile {
    std::string path;  // absolute and normal
    // The change count at the time of the look; one counted change of any file since then makes
    // the look useless.
    std::uint64_t changes = 0;
    std::int64_t frame = 0;
    struct stat info {};
  };
  std::optional<SeenFile> seen;
  std::vector<std::string> confining;  // absolute and normal, besides the user folder
  // Shared with the writer, so the calls of both threads are counted in one sequence and one fault
  // plan covers them.
  std::shared_ptr<file_ops::FaultGate> gate = std::make_shared<file_ops::FaultGate>();
  // Made with the first background write; it finishes its queue when the run ends.
  std::unique_ptr<file_ops::Writer> writer;
  // The changes the layer made: their count, the count at each file's last change (by its
  // normal path), and at the last change below the game folder.
  std::uint64_t changes = 0;
  std::unordered_map<std::string, std::uint64_t> changed_at;
  // A removal is kept as one entry per folder, since the files below it are not known here;
  // LastChangeOfNormalPath compares paths against these entries.
  std::unordered_map<std::string, std::uint64_t> removed_folders;  // the count at each removal
  std::uint64_t game_folder_changed_at = 0;
};

FilesState& State() {
  return Run().Get<FilesState>();
}

// Works on the text of the path, so the file need not exist and links stay unresolved. When the
// system cannot give an absolute path, the path as passed is used. An ending "/" survives, which
// is why callers that compare paths also apply Normal.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  return p.lexically_normal().string();
}

file_ops::FaultGate& Gate() {
  return *State().gate;
}

// Whether a path is already in its normal form: no empty, "." or ".." segment, no ending "/".
bool IsNormal(std::string_view path) {
  // A leading "/" is skipped so that it does not count as an empty first segment.
  std::size_t start = !path.empty() && path.front() == '/' ? 1 : 0;
  // Nothing is left to split: "/" is normal and the empty path is not.
  if (start == path.size()) return !path.empty();
  for (;;) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    // An ending "/" is caught here as well: in "/a/" the segment after the last separator is
    // empty. A path such as "../a" also answers false, although normalising it changes nothing; it
    // only takes the slower way through Normal.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// The check first spares most callers the cost of building a filesystem path. The standard's
// normal form keeps an ending "/", so it is cut off: "/a/./b/" becomes "/a/b", while "/" stays.
std::string Normal(const std::string& path) {
  if (IsNormal(path)) return path;
  std::string out = fs::path(path).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// Both paths must be in normal form, since only text is compared. The separator test keeps "/save"
// from holding "/saves/a", whose character at index 5 is "s". A folder is not below itself, and an
// empty folder holds nothing.
bool IsBelow(const std::string& folder, const std::string& path) {
  return !folder.empty() && path.size() > folder.size() &&
         path.compare(0, folder.size(), folder) == 0 &&
         (folder.back() == '/' || path[folder.size()] == '/');
}

// A path as the system calls take it: absolute and normal, with the folder it is confined to.
struct Where {
  std::string path;
  std::string confine;
};

// The current folder is read at this moment, so a later switch does not move the result. The
// confining folder is looked up from the finished path, since it is found by comparing absolute,
// normal text.
Where WhereIs(const std::string& path) {
  Where w;
  w.path = Normal(ResolveFilePath(path));
  w.confine = ConfiningFolder(w.path);
  return w;
}

// Counts a change of a file (an absolute, normal path).
void NoteChange(const std::string& path) {
  auto& s = State();
  // The count is raised before it is stored, so the first change is number 1 and 0 is left to mean
  // "never changed".
  s.changed_at[path] = ++s.changes;
  if (IsBelow(Normal(GameFolder()), path)) s.game_folder_changed_at = s.changes;
}

// Counts the removal of a folder, which changes every file below it.
void NoteFolderRemoval(const std::string& path) {
  auto& s = State();
  s.removed_folders[path] = ++s.changes;
  const std::string game = Normal(GameFolder());
  // Three cases touch the game folder: the removed folder lies in it, is it, or holds it.
  if (IsBelow(game, path) || path == game || IsBelow(path, game))
    s.game_folder_changed_at = s.changes;
}

// A file call of the game thread waits while a queued background write makes that file.
void AfterPendingWrites(const std::string& full) {
  // Has to come before the disk is touched: a read then sees the queued bytes, and a direct write
  // cannot be overtaken by an older batch. With no writer made yet nothing can be queued. The
  // writer normalises the path itself, so any absolute spelling will do.
  if (auto& writer = State().writer) writer->WaitForPath(full);
}

// Adds a part of the user folder's name (one or more segments) below a base folder.
void AppendPart(fs::path& base, const std::string& part, const char* what) {
  if (part.empty()) return;
  // The check has to come before the join, because joining an absolute part replaces the base:
  // "/home/u" joined with "/etc" is "/etc".
  if (!IsSafeRelativePath(part)) {
    throw GameError(std::string("user folder ") + what + " \"" + part +
                    "\" must be a relative name without \"..\"");
  }
  base /= part;
}

// CRC-32 of some bytes, fed to zlib in pieces since it takes lengths as uInt.
uint32_t Crc32Of(std::string_view bytes) {
  // The starting value is also the answer for empty input, 0. Each round passes the sum so far
  // back in, so the pieces give the same result as one call; 2.5 GiB goes through as 1 GiB, 1 GiB
  // and 0.5 GiB.
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, std::size_t{1} << 30));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace

void SetGameFolder(const std::string& path) {
  State().game_folder = Absolute(path);
}

const std::string& GameFolder() {
  auto& s = State();
  // The process's working folder is asked once and kept, so a later change of it does not move the
  // game folder. If it cannot be read, "." stands in.
  if (s.game_folder.empty()) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    s.game_folder = ec ? std::string(".") : cwd.string();
  }
  return s.game_folder;
}

void SetUserFolderRoot(const std::string& path) {
  State().user_root = Absolute(path);
}

void ConfineBelow(const std::string& folder) {
  if (folder.empty()) return;
  // Stored without an ending "/", so that one folder spelled in two ways is listed once and the
  // length comparison in ConfiningFolder is fair.
  std::string normal = Normal(Absolute(folder));
  auto& list = State().confining;
  if (std::find(list.begin(), list.end(), normal) == list.end()) list.push_back(std::move(normal));
}

std::string ConfiningFolder(const std::string& path) {
  const auto& s = State();
  const std::string normal = Normal(path);
  std::string best;
  auto consider = [&](const std::string& folder) {
    // The longest match wins, so the innermost folder confines: with "/u" and "/u/mods" listed,
    // "/u/mods/a" is confined to "/u/mods". The folder "/u" itself is not confined by its own
    // entry.
    if (IsBelow(folder, normal) && folder.size() > best.size()) best = folder;
  };
  if (!s.user_folder.empty()) consider(Normal(s.user_folder));
  for (const std::string& folder : s.confining) consider(folder);
  return best;
}

void SetFixedUserFolder(const std::string& path) {
  State().fixed_user_folder = Absolute(path);
}

// Without a fixed folder, the parts are added in the order prefix, title, postfix, and empty ones
// are skipped: root "/r", prefix "P", title "T" and no postfix give "/r/P/T". A refused part
// throws before the user folder is replaced, so the former one stays in force.
std::string RequestUserFolder(const std::string& prefix, const std::string& title,
                              const std::string& postfix, bool create) {
  auto& s = State();
  fs::path folder;
  if (!s.fixed_user_folder.empty()) {
    folder = s.fixed_user_folder;
  } else {
    if (s.user_root.empty()) {
      const char* home = std::getenv("HOME");
      // An unset and an empty HOME are treated alike. The root found is kept, so later requests do
      // not read the environment again.
      s.user_root = home && *home ? (fs::path(home) / ".local" / "share").string() : GameFolder();
    }
    folder = s.user_root;
    AppendPart(folder, prefix, "prefix");
    AppendPart(folder, title, "title");
    AppendPart(folder, postfix, "postfix");
  }
  s.user_folder = folder.lexically_normal().string();
  // The user folder is already recorded here, and its path is returned whether or not the folder
  // could be made.
  if (create) MakeFolder(s.user_folder);
  return s.user_folder;
}

const std::string& UserFolder() {
  return State().user_folder;
}

void SetUserFolder(const std::string& path) {
  State().user_folder = Absolute(path);
}

void SwitchToUserFolder() {
  State().current = FolderKind::User;
}
void SwitchToGameFolder() {
  State().current = FolderKind::Game;
}
FolderKind CurrentFolderKind() {
  return State().current;
}

const std::string& CurrentFolder() {
  auto& s = State();
  // Until a user folder is known, the user setting falls back to the game folder, so the answer is
  // not an empty path.
  if (s.current == FolderKind::User && !s.user_folder.empty()) return s.user_folder;
  return GameFolder();
}

std::string ResolveFilePath(const std::string& path) {
  return ResolveFilePathIn(State().current, path);
}

std::string ResolveFilePathIn(FolderKind folder, const std::string& path) {
  // An absolute path ignores the folder switch and is returned without being normalised.
  if (!path.empty() && path.front() == '/') return path;
  auto& s = State();
  const std::string& base =
      folder == FolderKind::User && !s.user_folder.empty() ? s.user_folder : GameFolder();
  // The folder and the path joined as std::filesystem joins them, without taking either apart.
  if (base.empty()) return path;
  std::string full;
  // Room for both parts and one separator, so the appends below need no second allocation. An
  // empty path gives the base with an ending "/".
  full.reserve(base.size() + 1 + path.size());
  full.append(base);
  if (full.back() != '/') full.push_back('/');
  return full.append(path);
}

bool FileExists(const std::string& path) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  struct stat info {};
  if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  auto& s = State();
  // Kept only where FileIdentity can use it: that method compares normal paths, and below a
  // confining folder it looks at links themselves, whereas the stat above follows them.
  if (IsNormal(full) && ConfiningFolder(full).empty())
    s.seen = FilesState::SeenFile{full, s.changes, FrameCount(), info};
  // The owner's read bit is the whole answer for the owner (an access list keeps it as the
  // owner's entry), so a file of the player's own installation needs no second look; anyone
  // else's is asked of the system.
  if (!s.uid) s.uid = ::getuid();
  if (info.st_uid == *s.uid && (info.st_mode & S_IRUSR) != 0) return true;
  // This call judges by the real user id, the same one getuid gives, so the short answer above and
  // this one speak for the same user.
  return ::access(full.c_str(), R_OK) == 0;
}

bool PathExists(const std::string& path) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  std::error_code ec;
  // The link itself is looked at, so a link whose target is gone still exists. An error such as a
  // folder that may not be searched answers false.
  return fs::symlink_status(full, ec).type() != fs::file_type::not_found && !ec;
}

// The whole content passes through memory and the destination is replaced by one atomic write, so
// a failed copy does not leave a half-written file there. Failure is thrown, unlike the bool
// answers of the calls around it.
void CopyFile(const std::string& source, const std::string& destination) {
  std::string error;
  std::optional<std::string> bytes = ReadFile(source, &error);
  if (!bytes) throw GameError("cannot copy " + error);
  if (!WriteFile(destination, *bytes, &error)) throw GameError(error);
}

bool RemoveFile(const std::string& path, std::string* error) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  file_ops::Place place;
  int e = file_ops::Locate(Gate(), w.path, w.confine, false, place);
  if (e == 0) {
    struct stat info {};
    // A link to a folder is not taken for a folder here, so the link can be removed. When this
    // look fails, the removal below is still tried and supplies the error that is reported.
    if (::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(info.st_mode)) {
      if (error) *error = path + ": is a folder";
      return false;
    }
    e = file_ops::Remove(Gate(), place.folder, place.name);
  }
  if (e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return false;
  }
  NoteChange(w.path);
  return true;
}

bool RemoveFolder(const std::string& path, std::string* error) {
  const Where w = WhereIs(path);
  file_ops::Place place;
  int e = file_ops::Locate(Gate(), w.path, w.confine, false, place);
  if (e == 0) e = file_ops::RemoveTree(Gate(), place.folder, place.name);
  // A folder that is not there counts as removed, yet is not noted as a change, so nothing
  // remembered is dropped needlessly.
  if (e != 0 && e != ENOENT) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return false;
  }
  if (e == 0) NoteFolderRemoval(w.path);
  return true;
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
  const Where w_from = WhereIs(from);
  const Where w_to = WhereIs(to);
  // Both names matter: a queued write of the source must land before it is moved, and one of the
  // target would otherwise replace the renamed file afterwards.
  AfterPendingWrites(w_from.path);
  AfterPendingWrites(w_to.path);
  // Counted before the outcome is known, so a failed rename also counts; that costs callers a
  // fresh look and no more.
  NoteChange(w_from.path);
  NoteChange(w_to.path);
  file_ops::Place place_from;
  file_ops::Place place_to;
  int e = file_ops::Locate(Gate(), w_from.path, w_from.confine, false, place_from);
  if (e == 0) e = file_ops::Locate(Gate(), w_to.path, w_to.confine, false, place_to);
  if (e == 0)
    e = file_ops::Rename(Gate(), place_from.folder, place_from.name, place_to.folder,
                         place_to.name);
  if (e != 0) {
    if (error) *error = from + ": " + file_ops::ErrorText(e);
    return false;
  }
  return true;
}

bool ReadFileInto(const std::string& path, std::string& bytes, std::string* error,
                  std::size_t max_bytes) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  if (int e = file_ops::ReadWhole(Gate(), w.path, w.confine, max_bytes, bytes); e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error,
                                    std::size_t max_bytes) {
  std::string bytes;
  if (!ReadFileInto(path, bytes, error, max_bytes)) return std::nullopt;
  return bytes;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Without this test a move onto itself would unmap the pages and then keep their address.
  if (this != &other) {
    if (address_) ::munmap(address_, size_);
    // The other object is left with a null address, so its destructor does not unmap what now
    // belongs here.
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (address_) ::munmap(address_, size_);
}

std::optional<MappedFile> MapFile(const std::string& path, std::string* error,
                                  std::size_t max_bytes) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  void* address = nullptr;
  std::size_t size = 0;
  if (int e = file_ops::MapWhole(Gate(), w.path, w.confine, max_bytes, address, size); e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return std::nullopt;
  }
  // An empty file succeeds with a null address and size 0; only an error gives no value.
  return MappedFile(address, size);
}

std::optional<std::string> ReadFilePart(const std::string& path, std::uintmax_t offset,
                                        std::size_t max_bytes, std::string* error) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  std::string bytes;
  if (int e = file_ops::ReadPart(Gate(), w.path, w.confine, offset, max_bytes, bytes); e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return std::nullopt;
  }
  return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  const Where w = WhereIs(path);
  // The wait comes first so that an older queued write of this file cannot land on top of these
  // bytes.
  AfterPendingWrites(w.path);
  NoteChange(w.path);
  file_ops::WriteOutcome outcome = file_ops::AtomicWrite(Gate(), w.path, w.confine, bytes, path);
  if (!outcome.ok && error) *error = outcome.error;
  return outcome.ok;
}

bool AppendFile(const std::string& path, std::string_view bytes, std::string* error) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  file_ops::FaultGate& gate = Gate();
  file_ops::Place place;
  file_ops::Handle file;
  int e = file_ops::Locate(gate, w.path, w.confine, true, place);
  if (e == 0) e = file_ops::OpenForAppending(gate, place.folder, place.name, file);
  if (e == 0) e = file_ops::WriteAll(gate, file, bytes);
  // Closing is checked because the system may report a delayed write error only then. After an
  // earlier error the handle's destructor closes the file without a check.
  if (e == 0) e = file_ops::Close(gate, file);
  if (e != 0) {
    if (error) *error = "cannot write " + path + ": " + file_ops::ErrorText(e);
    return false;
  }
  return true;
}

OpenAppendFile::OpenAppendFile(std::string path, std::unique_ptr<file_ops::Handle> file)
    : path_(std::move(path)), file_(std::move(file)) {}

// Defined here, where file_ops::Handle is a complete type, as destroying a unique_ptr to it
// requires.
OpenAppendFile::~OpenAppendFile() = default;

std::unique_ptr<OpenAppendFile> OpenAppendFile::Start(const std::string& path,
                                                      const std::string& keep_as,
                                                      std::string_view first, std::string* error) {
  const Where w = WhereIs(path);
  // A gate of its own, never planned: the file's calls count toward no fault.
  file_ops::FaultGate gate;
  file_ops::Place place;
  file_ops::Handle file;
  // The local gate knows no plan, so a "kill" of the file layer has to be asked of the shared gate
  // by hand.
  int e = Gate().Killed() ? file_ops::kKilled : 0;
  if (e == 0) e = file_ops::Locate(gate, w.path, w.confine, true, place);
  // Only a regular file is kept under the other name, which lies in the same folder; a link or a
  // folder in its place is not moved.
  if (e == 0 && !keep_as.empty() && file_ops::IsRegularFileAt(place.folder, place.name)) {
    // The old file stays when it cannot be kept; the new one takes its place all the same.
    file_ops::Rename(gate, place.folder, place.name, place.folder, keep_as);
  }
  if (e == 0) e = file_ops::OpenForWriting(gate, place.folder, place.name, file);
  if (e == 0) e = file_ops::WriteAll(gate, file, first);
  if (e != 0) {
    if (error) *error = "cannot write " + w.path + ": " + file_ops::ErrorText(e);
    return nullptr;
  }
  return std::unique_ptr<OpenAppendFile>(
      new OpenAppendFile(w.path, std::make_unique<file_ops::Handle>(std::move(file))));
}

bool OpenAppendFile::Append(std::string_view bytes, std::string* error) {
  file_ops::FaultGate gate;
  // Writes to the descriptor opened by Start, so a later switch of the current folder does not
  // send the text elsewhere.
  const int e = Gate().Killed() ? file_ops::kKilled : file_ops::WriteAll(gate, *file_, bytes);
  if (e != 0 && error) *error = "cannot write " + path_ + ": " + file_ops::ErrorText(e);
  return e == 0;
}

AppendingFile::AppendingFile(std::string path) : path_(std::move(path)) {}

AppendingFile::~AppendingFile() = default;

bool AppendingFile::Append(std::string_view bytes, std::string* error) {
  const Where w = WhereIs(path_);
  AfterPendingWrites(w.path);
  file_ops::FaultGate& gate = Gate();
  const auto fail = [&](int e) {
    file_.reset();  // walked to afresh at the next addition
    if (error) *error = "cannot write " + path_ + ": " + file_ops::ErrorText(e);
    return false;
  };
  // The file stays open between additions until its name may mean another file. An atomic write
  // renames a new file over the path, and the old descriptor would go on filling the replaced one.
  // Opened at count 7, the file is opened again once a write of it has been counted as 8.
  if (!file_ || w.path != opened_path_ || w.confine != opened_confine_ ||
      LastChangeOfNormalPath(w.path) > opened_at_) {
    file_.reset();
    file_ops::Place place;
    auto file = std::make_unique<file_ops::Handle>();
    int e = file_ops::Locate(gate, w.path, w.confine, true, place);
    if (e == 0) e = file_ops::OpenForAppending(gate, place.folder, place.name, *file);
    if (e != 0) return fail(e);
    file_ = std::move(file);
    opened_path_ = w.path;
    opened_confine_ = w.confine;
    // Taken after the opening, so changes counted up to now do not cause another one.
    opened_at_ = FileChangeCount();
  }
  if (int e = file_ops::WriteAll(gate, *file_, bytes); e != 0) return fail(e);
  return true;
}

// Paths are resolved now, on the game thread, so a folder switch before the writer gets to them
// has no effect. Writes and folder removals are counted as changes when queued, not when done;
// readers of a queued file wait for it and so see the content that the count announces.
FileWriteTicket WriteFilesInBackground(std::vector<FileWrite> writes) {
  auto& s = State();
  std::vector<std::string> shown;
  std::vector<std::string> confines;
  for (FileWrite& w : writes) {
    // Copied before the path is replaced, so that error texts show the name the caller used.
    shown.push_back(w.path);
    Where where = WhereIs(w.path);
    w.path = std::move(where.path);
    if (w.kind == FileWriteKind::RemoveFolder)
      NoteFolderRemoval(w.path);
    else if (w.kind == FileWriteKind::Write)
      NoteChange(w.path);
    confines.push_back(std::move(where.confine));
  }
  if (!s.writer) s.writer = std::make_unique<file_ops::Writer>(s.gate);
  return s.writer->Queue(std::move(writes), std::move(shown), std::move(confines));
}

FileWriteResult WaitForFileWrites(const FileWriteTicket& ticket) {
  // Tickets come from WriteFilesInBackground, which makes the writer, so a ticket without a writer
  // is a caller's mistake.
  Assert(ticket != nullptr && State().writer != nullptr);
  return State().writer->Wait(ticket);
}

bool FileWritesDone(const FileWriteTicket& ticket) {
  Assert(ticket != nullptr && State().writer != nullptr);
  return State().writer->IsDone(ticket);
}

bool FileWritesReady(const FileWriteTicket& ticket) {
  // Under wall-clock pacing this only asks, so a frame does not stop for the disk. Under any other
  // pacing it waits and answers true, so the frame in which a result arrives does not depend on
  // the disk's speed.
  if (CurrentFramePacing() == FramePacing::WallClock) return FileWritesDone(ticket);
  WaitForFileWrites(ticket);
  return true;
}

bool CancelFileWrites(const FileWriteTicket& ticket) {
  Assert(ticket != nullptr && State().writer != nullptr);
  return State().writer->Cancel(ticket);
}

void WaitForAllFileWrites() {
  if (auto& writer = State().writer) writer->WaitForAll();
}

bool FileWritePending(const std::string& path) {
  auto& writer = State().writer;
  return writer && writer->IsPending(ResolveFilePath(path));
}

namespace {

void DeliverWhenDone(const FileWriteTicket& ticket,
                     const std::function<void(const FileWriteResult&)>& done) {
  if (!FileWritesReady(ticket)) {
    // Not done yet: the check posts itself again. The ticket is captured by value, which keeps the
    // batch alive in the meantime.
    Post([ticket, done] { DeliverWhenDone(ticket, done); });
    return;
  }
  // The batch is finished at this point, so the wait only fetches the result.
  done(WaitForFileWrites(ticket));
}

}  // namespace

void WhenFileWritesDone(const FileWriteTicket& ticket, double after_ms,
                        std::function<void(const FileWriteResult&)> done) {
  // The delay is in game time and is a lower bound: the first check is made after it, and delivery
  // waits further if the batch is not done.
  PostAt(GameTimeMs() + after_ms,
         [ticket, done = std::move(done)] { DeliverWhenDone(ticket, done); });
}

void WriteFileInBackground(const std::string& path, std::string bytes,
                           std::function<void(const std::string& error)> failed) {
  WriteFileInBackground(FileWrite{path, std::make_shared<const std::string>(std::move(bytes))},
                        std::move(failed));
}

void WriteFileInBackground(FileWrite write, std::function<void(const std::string& error)> failed) {
  FileWriteTicket ticket = WriteFilesInBackground({std::move(write)});
  WhenFileWritesDone(ticket, 0, [failed = std::move(failed)](const FileWriteResult& result) {
    // Success is silent, and an empty callback is allowed.
    if (!result.ok && failed) failed(result.error);
  });
}

std::uint64_t FileChangeCount() {
  return State().changes;
}

std::uint64_t LastChangeOf(const std::string& path) {
  return LastChangeOfNormalPath(NormalFilePath(path));
}

std::string NormalFilePath(const std::string& path) {
  return Normal(ResolveFilePath(path));
}

// Takes the later of the file's own last change and the removal of any folder above it; 0 means
// neither was counted. Changed at 3 with its folder removed at 5, a file answers 5, and after
// being written again at 6 it answers 6. The path must be normal, as the entries are found by
// their text.
std::uint64_t LastChangeOfNormalPath(const std::string& normal_path) {
  const auto& s = State();
  auto it = s.changed_at.find(normal_path);
  std::uint64_t last = it == s.changed_at.end() ? 0 : it->second;
  for (const auto& [folder, at] : s.removed_folders)
    if (at > last && IsBelow(folder, normal_path)) last = at;
  return last;
}

std::uint64_t LastChangeInGameFolder() {
  return State().game_folder_changed_at;
}

FileFaultPlan FailFileCall(std::size_t at, int error, std::optional<FileCall> only) {
  FileFaultPlan plan;
  plan.at = at;
  plan.only = only;
  plan.error = error;
  return plan;
}

FileFaultPlan KillAtFileCall(std::size_t at) {
  FileFaultPlan plan;
  plan.at = at;
  plan.fault = FileFault::Kill;
  return plan;
}

void PlanFileFault(std::optional<FileFaultPlan> plan) {
  Gate().SetPlan(plan);
}

void HoldFileWrites(bool hold) {
  auto& s = State();
  // The writer is made here if need be, so that a hold set before the first batch already stops
  // it.
  if (!s.writer) s.writer = std::make_unique<file_ops::Writer>(s.gate);
  s.writer->Hold(hold);
}

std::size_t FileCallCount() {
  return Gate().Count();
}

bool FileLayerKilled() {
  return Gate().Killed();
}

bool MakeFolder(const std::string& path, std::string* error) {
  const Where w = WhereIs(path);
  // The short way follows links, so it is taken only where no confining folder applies; below one,
  // the walk has to run so that a link on the way is refused.
  if (w.confine.empty()) {
    std::error_code ec;
    if (fs::is_directory(w.path, ec)) return true;
  }
  if (int e = file_ops::MakeFolders(Gate(), w.path, w.confine); e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return false;
  }
  return true;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, and an error midway ends the listing with
  // the names found so far.
  for (fs::directory_iterator it(ResolveFilePath(path), ec), end; !ec && it != end;
       it.increment(ec))
    names.push_back(it->path().filename().string());
  // The system lists entries in no fixed order; sorting makes the result the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> FileIdentity(const std::string& path) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  struct stat info {};
  auto& s = State();
  // Below a confining folder the remembered look is not used, and a link in the file's place is no
  // regular file, so it has no identity.
  if (!w.confine.empty()) {
    file_ops::Place place;
    if (file_ops::Locate(Gate(), w.path, w.confine, false, place) != 0 ||
        ::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
      return std::nullopt;
  } else if (s.seen && s.seen->path == w.path && s.seen->changes == s.changes &&
             s.seen->frame == FrameCount()) {
    info = s.seen->info;  // the existence check just made looked at this very file
  } else if (::stat(w.path.c_str(), &info) != 0) {
    s.seen.reset();
    return std::nullopt;
  }
  s.seen.reset();  // one identity for one look
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  // Seven numbers of 8 bytes make a 56-byte key that is meant for comparison, not display, and may
  // contain zero bytes. A file replaced by a rename differs by its inode, and one rewritten in
  // place at the same size normally by its times.
  const uint64_t parts[] = {
      static_cast<uint64_t>(info.st_dev),          static_cast<uint64_t>(info.st_ino),
      static_cast<uint64_t>(info.st_size),         static_cast<uint64_t>(info.st_mtim.tv_sec),
      static_cast<uint64_t>(info.st_mtim.tv_nsec), static_cast<uint64_t>(info.st_ctim.tv_sec),
      static_cast<uint64_t>(info.st_ctim.tv_nsec)};
  return std::string(reinterpret_cast<const char*>(parts), sizeof parts);
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
  const Where w = WhereIs(path);
  AfterPendingWrites(w.path);
  if (!w.confine.empty()) {
    file_ops::Place place;
    struct stat info {};
    // A link is not followed here, so it has no size below a confining folder, while the
    // unconfined way below measures what the link names.
    if (file_ops::Locate(Gate(), w.path, w.confine, false, place) != 0 ||
        ::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
      return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
  }
  std::error_code ec;
  if (!fs::is_regular_file(w.path, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(w.path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<uint32_t> FileCrc32(const std::string& path) {
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  return Crc32Of(*bytes);
}

std::optional<std::string> FileChecksum(const std::string& path) {
  auto crc = FileCrc32(path);
  if (!crc) return std::nullopt;
  // Decimal text, not hexadecimal: a file holding "123456789" gives "3421780262".
  return std::to_string(*crc);
}

uint32_t Crc32(std::string_view bytes) {
  return Crc32Of(bytes);
}

std::string ChecksumText(std::string_view bytes) {
  return std::to_string(Crc32Of(bytes));
}

double FreeSpaceMb(const std::string& path) {
  auto& s = State();
  // A simulated amount answers for every path, before the disk is asked.
  if (s.simulated_free_mb) return *s.simulated_free_mb;
  // The nearest existing folder on the way up answers for a file not written yet.
  fs::path p(ResolveFilePath(path));
  std::error_code ec;
  while (!p.empty() && !fs::exists(p, ec)) {
    fs::path parent = p.parent_path();
    // The root is its own parent, so the climb has to stop there. A relative path climbs to an
    // empty one instead, which ends the loop and is measured as ".".
    if (parent == p) break;
    p = parent;
  }
  fs::space_info info = fs::space(p.empty() ? fs::path(".") : p, ec);
  // An unknown amount must not stop the game from saving.
  if (ec) return std::numeric_limits<double>::max();
  // Counts what an ordinary process may still use, in units of 1024 * 1024 bytes: 3145728 bytes
  // give 3.0.
  return static_cast<double>(info.available) / (1024.0 * 1024.0);
}

void SimulateFreeSpaceMb(std::optional<double> megabytes) {
  State().simulated_free_mb = megabytes;
}

// Judges the text alone, without looking at the disk. Only a whole segment ".." is refused:
// "a/../b" fails even though it would stay inside, while "a..b" and "a//b" pass.
bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  if (fs::path(std::string(path)).is_absolute()) return false;
  // Segments split on both separators, so "..\\x" is refused as well.
  std::size_t start = 0;
  // The bound includes the end of the text, so the empty segment after an ending separator is
  // looked at too; the next start then lies past the end and the loop stops.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace qm::engine
