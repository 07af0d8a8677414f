// File services of the engine: folders, the current-folder switch, file operations, checksums and
// free space.
#include "engine/files.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "core/error.h"
#include "core/run.h"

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

std::string SystemErrorText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWhole(const std::string& full) {
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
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
  std::string full = ResolveFilePath(path);
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) return false;
  std::ifstream in(full, std::ios::binary);
  return static_cast<bool>(in);
}

void CopyFile(const std::string& source, const std::string& destination) {
  std::string from = ResolveFilePath(source);
  std::string to = ResolveFilePath(destination);
  std::ifstream in(from, std::ios::binary);
  if (!in) throw GameError(SystemErrorText("cannot open", source));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw GameError(SystemErrorText("cannot read", source));
  in.close();
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) throw GameError(SystemErrorText("cannot open", destination));
  const std::string data = bytes.str();
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  if (!out) throw GameError(SystemErrorText("cannot write", destination));
}

bool RemoveFile(const std::string& path, std::string* error) {
  std::error_code ec;
  std::string full = ResolveFilePath(path);
  if (fs::is_directory(full, ec)) {
    if (error) *error = path + ": is a folder";
    return false;
  }
  if (!fs::remove(full, ec)) {
    if (error)
      *error = path + ": " + (ec ? ec.message() : std::string("No such file or directory"));
    return false;
  }
  return true;
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
  std::error_code ec;
  fs::rename(ResolveFilePath(from), ResolveFilePath(to), ec);
  if (ec) {
    if (error) *error = from + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
  return ReadWhole(ResolveFilePath(path));
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  fs::path full(ResolveFilePath(path));
  std::error_code ec;
  if (full.has_parent_path()) fs::create_directories(full.parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = SystemErrorText("cannot open", path);
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    if (error) *error = SystemErrorText("cannot write", path);
    return false;
  }
  return true;
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  std::string full = ResolveFilePath(path);
  fs::create_directories(full, ec);
  return fs::is_directory(full, ec);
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
