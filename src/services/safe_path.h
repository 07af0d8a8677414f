// Paths built from outside input (offer placements, pack ids, file lists, addresses): a name or a
// relative path is accepted only when it cannot leave the folder it is resolved in.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace qm::services {

// One file or folder name: not empty, not "." or "..", without '/', '\\', ':' or control bytes.
bool IsSafeName(std::string_view name);
// A relative path of safe names joined by '/': not absolute, no empty, "." or ".." step.
bool IsSafeRelativePath(std::string_view path);

// `path` with the links of its existing folders followed, when it lies inside `folder` (the same
// followed): below it, or with `or_itself` the folder itself; nothing otherwise, or when either
// cannot be resolved. The one check that a path from outside stays in its folder.
std::optional<std::filesystem::path> RealPathInside(const std::filesystem::path& folder,
                                                    const std::filesystem::path& path,
                                                    bool or_itself = false);

// `folder` / `relative` when the relative path is safe and, where the folders exist, the result
// (links followed) still lies inside `folder`; nothing otherwise.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& folder,
                                                   std::string_view relative);

// The local folder that stands for a web address: `root` / host / path steps, with the scheme,
// query and fragment dropped and a port written as "host_port". Nothing when a step is unsafe or
// the address has no host.
std::optional<std::filesystem::path> FolderForAddress(const std::filesystem::path& root,
                                                      std::string_view address);

}  // namespace qm::services
