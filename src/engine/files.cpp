// File services of the engine: folders, the current-folder switch, file operations, checksums,
// free space, and the game thread's side of the writer thread.
#include "engine/files.h"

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

struct FilesState {
  std::string game_folder;  // empty until first use or set
  std::string user_root;
  std::string fixed_user_folder;
  std::string user_folder;
  FolderKind current = FolderKind::Game;
  std::optional<double> simulated_free_mb;
  std::shared_ptr<file_ops::FaultGate> gate = std::make_shared<file_ops::FaultGate>();
  // Made with the first background write; it finishes its queue when the run ends.
  std::unique_ptr<file_ops::Writer> writer;
  // The changes the layer made: their count, the count at each file's last change (by its
  // normal path), and at the last change below the game folder.
  std::uint64_t changes = 0;
  std::unordered_map<std::string, std::uint64_t> changed_at;
  std::uint64_t game_folder_changed_at = 0;
};

FilesState& State() {
  return Run().Get<FilesState>();
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  return p.lexically_normal().string();
}

file_ops::FaultGate& Gate() {
  return *State().gate;
}

std::string NormalPath(const std::string& full) {
  return fs::path(full).lexically_normal().string();
}

// Counts a change of a file (a full path).
void NoteChange(const std::string& full) {
  auto& s = State();
  const std::string path = NormalPath(full);
  s.changed_at[path] = ++s.changes;
  std::string_view game = GameFolder();
  while (!game.empty() && game.back() == '/') game.remove_suffix(1);
  if (path.size() > game.size() && path.compare(0, game.size(), game) == 0 &&
      path[game.size()] == '/')
    s.game_folder_changed_at = s.changes;
}

// A file call of the game thread waits while a queued background write makes that file.
void AfterPendingWrites(const std::string& full) {
  if (auto& writer = State().writer) writer->WaitForPath(full);
}

// Adds a part of the user folder's name (one or more segments) below a base folder.
void AppendPart(fs::path& base, const std::string& part, const char* what) {
  if (part.empty()) return;
  if (!IsSafeRelativePath(part)) {
    throw GameError(std::string("user folder ") + what + " \"" + part +
                    "\" must be a relative name without \"..\"");
  }
  base /= part;
}

// CRC-32 of some bytes, fed to zlib in pieces since it takes lengths as uInt.
uint32_t Crc32Of(std::string_view bytes) {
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

void SetFixedUserFolder(const std::string& path) {
  State().fixed_user_folder = Absolute(path);
}

std::string RequestUserFolder(const std::string& prefix, const std::string& title,
                              const std::string& postfix, bool create) {
  auto& s = State();
  fs::path folder;
  if (!s.fixed_user_folder.empty()) {
    folder = s.fixed_user_folder;
  } else {
    if (s.user_root.empty()) {
      const char* home = std::getenv("HOME");
      s.user_root = home && *home ? (fs::path(home) / ".local" / "share").string() : GameFolder();
    }
    folder = s.user_root;
    AppendPart(folder, prefix, "prefix");
    AppendPart(folder, title, "title");
    AppendPart(folder, postfix, "postfix");
  }
  s.user_folder = folder.lexically_normal().string();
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
  if (s.current == FolderKind::User && !s.user_folder.empty()) return s.user_folder;
  return GameFolder();
}

std::string ResolveFilePath(const std::string& path) {
  return ResolveFilePathIn(State().current, path);
}

std::string ResolveFilePathIn(FolderKind folder, const std::string& path) {
  fs::path p(path);
  if (p.is_absolute()) return path;
  auto& s = State();
  const std::string& base =
      folder == FolderKind::User && !s.user_folder.empty() ? s.user_folder : GameFolder();
  return (fs::path(base) / p).string();
}

bool FileExists(const std::string& path) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) return false;
  return ::access(full.c_str(), R_OK) == 0;
}

bool PathExists(const std::string& path) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  std::error_code ec;
  return fs::symlink_status(full, ec).type() != fs::file_type::not_found && !ec;
}

void CopyFile(const std::string& source, const std::string& destination) {
  std::string error;
  std::optional<std::string> bytes = ReadFile(source, &error);
  if (!bytes) throw GameError("cannot copy " + error);
  if (!WriteFile(destination, *bytes, &error)) throw GameError(error);
}

bool RemoveFile(const std::string& path, std::string* error) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  std::error_code ec;
  if (fs::is_directory(full, ec)) {
    if (error) *error = path + ": is a folder";
    return false;
  }
  NoteChange(full);
  if (int e = file_ops::Remove(Gate(), full); e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return false;
  }
  return true;
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
  const std::string full_from = ResolveFilePath(from);
  const std::string full_to = ResolveFilePath(to);
  AfterPendingWrites(full_from);
  AfterPendingWrites(full_to);
  NoteChange(full_from);
  NoteChange(full_to);
  if (int e = file_ops::Rename(Gate(), full_from, full_to); e != 0) {
    if (error) *error = from + ": " + file_ops::ErrorText(e);
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error,
                                    std::size_t max_bytes) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  std::string bytes;
  if (int e = file_ops::ReadWhole(Gate(), full, max_bytes, bytes); e != 0) {
    if (error) *error = path + ": " + file_ops::ErrorText(e);
    return std::nullopt;
  }
  return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  NoteChange(full);
  file_ops::WriteOutcome outcome = file_ops::AtomicWrite(Gate(), full, bytes, path);
  if (!outcome.ok && error) *error = outcome.error;
  return outcome.ok;
}

FileWriteTicket WriteFilesInBackground(std::vector<FileWrite> writes) {
  auto& s = State();
  std::vector<std::string> shown;
  for (FileWrite& w : writes) {
    shown.push_back(w.path);
    w.path = ResolveFilePath(w.path);
    NoteChange(w.path);
  }
  if (!s.writer) s.writer = std::make_unique<file_ops::Writer>(s.gate);
  return s.writer->Queue(std::move(writes), std::move(shown));
}

FileWriteResult WaitForFileWrites(const FileWriteTicket& ticket) {
  Assert(ticket != nullptr && State().writer != nullptr);
  return State().writer->Wait(ticket);
}

bool FileWritesDone(const FileWriteTicket& ticket) {
  Assert(ticket != nullptr && State().writer != nullptr);
  return State().writer->IsDone(ticket);
}

bool CancelFileWrites(const FileWriteTicket& ticket) {
  Assert(ticket != nullptr && State().writer != nullptr);
  return State().writer->Cancel(ticket);
}

void WaitForAllFileWrites() {
  if (auto& writer = State().writer) writer->WaitForAll();
}

namespace {

void DeliverWhenDone(const FileWriteTicket& ticket,
                     const std::function<void(const FileWriteResult&)>& done) {
  if (CurrentFramePacing() == FramePacing::WallClock && !FileWritesDone(ticket)) {
    Post([ticket, done] { DeliverWhenDone(ticket, done); });
    return;
  }
  done(WaitForFileWrites(ticket));
}

}  // namespace

void WhenFileWritesDone(const FileWriteTicket& ticket, double after_ms,
                        std::function<void(const FileWriteResult&)> done) {
  PostAt(GameTimeMs() + after_ms, [ticket, done = std::move(done)] {
    DeliverWhenDone(ticket, done);
  });
}

void WriteFileInBackground(const std::string& path, std::string bytes,
                           std::function<void(const std::string& error)> failed) {
  FileWriteTicket ticket =
      WriteFilesInBackground({FileWrite{path, std::make_shared<const std::string>(std::move(bytes))}});
  WhenFileWritesDone(ticket, 0, [failed = std::move(failed)](const FileWriteResult& result) {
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
  return NormalPath(ResolveFilePath(path));
}

std::uint64_t LastChangeOfNormalPath(const std::string& normal_path) {
  const auto& changed = State().changed_at;
  auto it = changed.find(normal_path);
  return it == changed.end() ? 0 : it->second;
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
  if (!s.writer) s.writer = std::make_unique<file_ops::Writer>(s.gate);
  s.writer->Hold(hold);
}

std::size_t FileCallCount() {
  return Gate().Count();
}

bool FileLayerKilled() {
  return Gate().Killed();
}

bool MakeFolder(const std::string& path) {
  const std::string full = ResolveFilePath(path);
  std::error_code ec;
  if (fs::is_directory(full, ec)) return true;
  return file_ops::MakeFolders(Gate(), full) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(ResolveFilePath(path), ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
  const std::string full = ResolveFilePath(path);
  AfterPendingWrites(full);
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(full, ec);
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
  if (s.simulated_free_mb) return *s.simulated_free_mb;
  // The nearest existing folder on the way up answers for a file not written yet.
  fs::path p(ResolveFilePath(path));
  std::error_code ec;
  while (!p.empty() && !fs::exists(p, ec)) {
    fs::path parent = p.parent_path();
    if (parent == p) break;
    p = parent;
  }
  fs::space_info info = fs::space(p.empty() ? fs::path(".") : p, ec);
  // An unknown amount must not stop the game from saving.
  if (ec) return std::numeric_limits<double>::max();
  return static_cast<double>(info.available) / (1024.0 * 1024.0);
}

void SimulateFreeSpaceMb(std::optional<double> megabytes) {
  State().simulated_free_mb = megabytes;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  if (fs::path(std::string(path)).is_absolute()) return false;
  // Segments split on both separators, so "..\\x" is refused as well.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace qm::engine
