// The engine's file services: the game folder (the installation) and the per-user folder, with the
// switch between them that sets the "current folder" relative paths resolve against; file
// existence, copy, removal, rename, whole-file read and write, the file checksum and free space.
// The current folder is a path prefix the engine keeps; the process's working folder never changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// True when the path names a regular file that can be opened for reading.
bool FileExists(const std::string& path);
// Copies the whole source over the destination (created or emptied). The source is read first, so
// a missing source raises before the destination is touched. Raises a GameError with the system's
// error text on any failure.
void CopyFile(const std::string& source, const std::string& destination);
// Removes a file; on failure returns false with the system's error text in `error`.
bool RemoveFile(const std::string& path, std::string* error = nullptr);
// Renames (moves) a file over any existing destination; false with the error text on failure.
bool RenameFile(const std::string& from, const std::string& to, std::string* error = nullptr);
// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
// Writes the bytes as the whole file, creating missing parent folders; false with the error text
// on failure.
bool WriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// Makes a folder and its parents; true when it exists afterwards.
bool MakeFolder(const std::string& path);

// The file checksum: CRC-32 (zlib) of the file's bytes; nothing when the file cannot be read.
std::optional<uint32_t> FileCrc32(const std::string& path);
// The same as decimal text ("2711312418"), the form checksum side files hold.
std::optional<std::string> FileChecksum(const std::string& path);
// The decimal text of the CRC-32 of some bytes.
std::string ChecksumText(std::string_view bytes);

// Free space at a path's location in megabytes (MiB). A simulated value, when set, answers for
// every path (tests use it to make the disk full).
double FreeSpaceMb(const std::string& path);
void SimulateFreeSpaceMb(std::optional<double> megabytes);

// True for a relative path with no ".." segment, no empty text, no NUL and no root: what an id
// from data may become before it is joined to an installation folder.
bool IsSafeRelativePath(std::string_view path);

}  // namespace qm::engine
