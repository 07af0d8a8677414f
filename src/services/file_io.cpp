// Whole-file reads and complete-or-nothing writes for the local services.
#include "services/file_io.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace qm::services {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& path, std::uintmax_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  auto size = fs::file_size(path, ec);
  // The size is checked before the file is opened, so a file past the limit is refused without
  // loading it; one of exactly max_bytes is still read.
  if (ec || size > max_bytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  // An empty file sets the fail bit on s, not on in, so it yields an empty string rather than
  // nullopt.
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(s).str();
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) return false;
  fs::path temp = path;
  // Appending to the full name keeps the folder, so save.json is written as save.json.part beside
  // its target and the rename stays within one file system.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool CopyFileAtomic(const fs::path& from, const fs::path& to) {
  auto bytes = ReadWholeFile(from);
  return bytes && WriteFileAtomic(to, *bytes);
}

}  // namespace qm::services
