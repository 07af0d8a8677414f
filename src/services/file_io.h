// Small file helpers of the local services: whole-file reads with a size limit and writes that
// replace a file only once the new bytes are complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qm::services {

// Files the local services read are small; anything larger is refused as damaged.
inline constexpr std::uintmax_t kMaxServiceFileBytes = 64u * 1024u * 1024u;

// The whole file, or nothing when it is missing, not a regular file, unreadable or too large.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::uintmax_t max_bytes = kMaxServiceFileBytes);
// Writes the bytes to a temporary file beside `path`, then renames it over `path`; folders on the
// way are created. False (and `path` unchanged) when anything fails.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// Copies a regular file the same way.
bool CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace qm::services
