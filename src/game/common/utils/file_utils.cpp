// Whole-file copy, existence test and checksum side files, on the engine's file services.
#include "game/common/utils/file_utils.h"

#include <optional>

#include "core/error.h"
#include "engine/files.h"

namespace qm {

namespace {

const char* const kSideSuffix = ".crc";

}  // namespace

std::string os_copy(const std::string& source_path, const std::string& dest_path) {
  engine::CopyFile(source_path, dest_path);
  return "copy ok";
}

bool is_file_exist(const std::string& file_path) {
  return engine::FileExists(file_path);
}

uint32_t file_checksum(const std::string& file_path) {
  std::string error;
  // The test below is on the optional, not on the bytes, so only a failed read raises.
  std::optional<std::string> bytes = engine::ReadFile(file_path, &error);
  if (!bytes) throw GameError(error);
  return engine::Crc32(*bytes);
}

std::string save_file_crc(const std::string& file_path) {
  std::string error;
  std::optional<std::string> bytes = engine::ReadFile(file_path, &error);
  if (!bytes) throw GameError(error);
  // Stored as the text `ChecksumText` gives, since check_file_crc compares texts, not numbers.
  if (!engine::WriteFile(file_path + kSideSuffix, engine::ChecksumText(*bytes), &error))
    throw GameError(error);
  return "save crc ok";
}

std::string get_file_crc(const std::string& file_path) {
  const std::string side = file_path + kSideSuffix;
  std::string error;
  std::optional<std::string> text = engine::ReadFile(side, &error);
  if (text) return *text;
  // The read has failed; only the existence test tells an absent side file, which is a normal
  // answer, from one that cannot be read, which raises.
  if (!engine::PathExists(side)) return {};
  throw GameError(error);
}

bool check_file_crc(const std::string& file_path) {
  const std::string stored = get_file_crc(file_path);
  // An absent and an empty side file both arrive here as empty text, and both fail before the file
  // itself is looked at. An unreadable side file raises out of the call above instead.
  if (stored.empty()) return false;
  // A missing or unreadable file has no valid checksum.
  return stored == engine::FileChecksum(file_path);
}

}  // namespace qm
