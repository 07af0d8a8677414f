// File helpers under the save store and the data copies: whole-file copy, an existence test and
// the checksum side file (the file's path + ".crc", holding the decimal CRC-32 of the file's bytes
// with no line end). Paths are relative to the engine's current folder (engine/files.h) or
// absolute. Writes never leave a truncated file: they go to a temporary file beside the target,
// which is then renamed over it.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Copies the whole source over the destination; "copy ok". Raises a GameError with the system's
// error text on failure; a missing source raises before the destination is touched.
std::string os_copy(const std::string& source_path, const std::string& dest_path);
// True when the file can be opened for reading (a folder is not a file).
bool is_file_exist(const std::string& file_path);
// Writes the side file of the file; "save crc ok". Raises when the file cannot be read or the side
// file cannot be written.
std::string save_file_crc(const std::string& file_path);
// The whole side file as text; empty when there is none. Raises when it exists but cannot be read.
std::string get_file_crc(const std::string& file_path);
// True when the side file holds the text of the file's current checksum. False for a missing or
// empty side file, a missing or unreadable file or a different checksum.
bool check_file_crc(const std::string& file_path);

// The file checksum: CRC-32 (zlib) of the file's bytes. Raises when the file cannot be read.
uint32_t file_checksum(const std::string& file_path);

}  // namespace qm
