// Whole-file copy, existence test and checksum side files.
#include "game/utils/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "core/error.h"
#include "engine/files.h"

namespace qm {

namespace {

const char* const kSideSuffix = ".crc";
const char* const kTempSuffix = ".tmp";

[[noreturn]] void RaiseSystemError(const std::string& path, int error) {
  throw GameError(path + ": " + std::generic_category().message(error));
}

// An open file descriptor, closed when it goes.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  // Closes now and gives the error of the close, 0 when none.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int OpenForReading(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads the open file in pieces, handing each to `take`; raises on a read error.
template <class Take>
void ReadAll(int fd, const std::string& path, Take take) {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseSystemError(path, errno);
    }
    if (n == 0) return;
    take(buffer.data(), static_cast<std::size_t>(n));
  }
}

std::string ReadWholeFile(const std::string& path) {
  FileHandle file(OpenForReading(path));
  if (file.get() < 0) RaiseSystemError(path, errno);
  std::string bytes;
  struct stat info {};
  if (::fstat(file.get(), &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  ReadAll(file.get(), path, [&](const char* data, std::size_t n) { bytes.append(data, n); });
  return bytes;
}

// Writes every byte to the open file; gives the error, 0 when none.
int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Replaces the file by the bytes through a temporary file beside it, so that the file is either
// the old one or the new one, never a part. The temporary file is removed on failure.
void WriteFileSafely(const std::string& path, const std::string& bytes) {
  const std::string temp = path + kTempSuffix;
  int fd;
  do {
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseSystemError(temp, errno);
  FileHandle file(fd);
  int error = WriteAll(file.get(), bytes);
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  const int close_error = file.Close();
  if (error == 0) error = close_error;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    RaiseSystemError(path, error);
  }
}

std::string ChecksumText(const std::string& path) {
  return std::to_string(file_checksum(path));
}

// Paths are relative to the engine's current folder (the user or the game folder) or absolute.
std::string Resolved(const std::string& path) { return engine::ResolveFilePath(path); }

}  // namespace

std::string os_copy(const std::string& source_path, const std::string& dest_path) {
  const std::string bytes = ReadWholeFile(Resolved(source_path));
  WriteFileSafely(Resolved(dest_path), bytes);
  return "copy ok";
}

bool is_file_exist(const std::string& file_path) {
  FileHandle file(OpenForReading(Resolved(file_path)));
  if (file.get() < 0) return false;
  struct stat info {};
  return ::fstat(file.get(), &info) == 0 && !S_ISDIR(info.st_mode);
}

uint32_t file_checksum(const std::string& file_path) {
  const std::string path = Resolved(file_path);
  FileHandle file(OpenForReading(path));
  if (file.get() < 0) RaiseSystemError(path, errno);
  auto crc = engine::FileCrc32(path);
  if (!crc) RaiseSystemError(path, EIO);
  return *crc;
}

std::string save_file_crc(const std::string& file_path) {
  const std::string path = Resolved(file_path);
  WriteFileSafely(path + kSideSuffix, ChecksumText(path));
  return "save crc ok";
}

std::string get_file_crc(const std::string& file_path) {
  const std::string side = Resolved(file_path) + kSideSuffix;
  FileHandle file(OpenForReading(side));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    RaiseSystemError(side, errno);
  }
  std::string text;
  ReadAll(file.get(), side, [&](const char* data, std::size_t n) { text.append(data, n); });
  return text;
}

bool check_file_crc(const std::string& file_path) {
  const std::string path = Resolved(file_path);
  const std::string stored = get_file_crc(path);
  if (stored.empty()) return false;
  try {
    return stored == ChecksumText(path);
  } catch (const GameError&) {
    return false;  // the file itself is missing or unreadable: it has no valid checksum
  }
}

}  // namespace qm
