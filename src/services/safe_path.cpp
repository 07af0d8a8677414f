// Checks that keep outside input from naming files outside their folder.
#include "services/safe_path.h"

#include <string>
#include <system_error>

namespace qm::services {

namespace fs = std::filesystem;

bool IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find('/', start);
    std::string_view step =
        path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    if (!IsSafeName(step)) return false;  // also refuses a leading '/' (empty first step)
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

namespace {

// The path with the links of its existing folders followed, without a trailing separator.
std::optional<fs::path> RealPath(const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  if (ec || real.empty()) return std::nullopt;
  if (!real.has_filename() && real.has_relative_path()) real = real.parent_path();
  return real;
}

// Whether no step of `relative` below `folder` that is there is a link: then the path lies inside
// the folder wherever the folder itself leads, and one look at each step tells it. False when a
// step is a link or cannot be looked at (the caller then follows the links).
bool NoLinkBelow(const fs::path& folder, std::string_view relative) {
  fs::path at = folder;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = relative.find('/', start);
    at /= relative.substr(start, end == std::string_view::npos ? relative.npos : end - start);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(at, ec);
    if (status.type() == fs::file_type::not_found) return true;  // nothing lies further down
    if (ec || status.type() == fs::file_type::symlink) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace

std::optional<fs::path> RealPathInside(const fs::path& folder, const fs::path& path,
                                       bool or_itself) {
  std::optional<fs::path> outer = RealPath(folder);
  std::optional<fs::path> inner = RealPath(path);
  if (!outer || !inner) return std::nullopt;
  // Step by step: every step of the folder, then at least one more unless the folder itself is
  // accepted.
  auto o = outer->begin();
  auto i = inner->begin();
  for (; o != outer->end(); ++o, ++i)
    if (i == inner->end() || *o != *i) return std::nullopt;
  if (i == inner->end() && !or_itself) return std::nullopt;
  return inner;
}

std::optional<fs::path> ResolveInside(const fs::path& folder, std::string_view relative) {
  if (!IsSafeRelativePath(relative)) return std::nullopt;
  fs::path result = folder / fs::path(std::string(relative));
  // A link inside the folder must not lead out of it.
  if (!NoLinkBelow(folder, relative) && !RealPathInside(folder, result, true)) return std::nullopt;
  return result;
}

std::optional<fs::path> FolderForAddress(const fs::path& root, std::string_view address) {
  std::string_view rest = address;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos)
    rest.remove_prefix(scheme + 3);
  if (auto cut = rest.find_first_of("?#"); cut != std::string_view::npos)
    rest = rest.substr(0, cut);
  std::size_t slash = rest.find('/');
  std::string host(rest.substr(0, slash));
  for (char& c : host)
    if (c == ':') c = '_';
  if (!IsSafeName(host)) return std::nullopt;
  std::string_view steps =
      slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  while (!steps.empty() && steps.back() == '/') steps.remove_suffix(1);
  // Checked from the root, so that a link at the host's folder cannot lead out of it either.
  return ResolveInside(root, steps.empty() ? host : host + "/" + std::string(steps));
}

}  // namespace qm::services
