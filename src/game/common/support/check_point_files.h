// The prepared saves shipped in the checkpoint folder (`GameSaveFilesList`): each version key of
// the checkpoint list with its file. The list's buttons, the runner's --checkpoint and the data
// check read the same rows.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qm::Support {

struct CheckPointFile {
  std::string_view key;   // the version key a button shows after "ver. "
  std::string_view file;  // the file in `GlobalCheckPointsFolder`
};

inline constexpr std::array<CheckPointFile, 12> GameSaveFilesList = {{
    {"1.0", "user.ver.1.0.tbl"},
    {"1.0.all", "user.ver.1.0_all.tbl"},
    {"1.1.all", "user.ver.1.1_all.tbl"},
    {"1.2.all", "user.ver.1.2_all.tbl"},
    {"1.3.all", "user.ver.1.3_all.tbl"},
    {"1.4.all", "user.ver.1.4_all.tbl"},
    {"1.5.all", "user.ver.1.5_all.tbl"},
    {"1.6.all", "user.ver.1.6_all.tbl"},
    {"1.7.all", "user.ver.1.7_all.tbl"},
    {"1.8.all", "user.ver.1.8_all.tbl"},
    {"1.9.all", "user.ver.1.9_harvest.tbl"},
    {"post_tutorial", "user_post_tutorial.tbl"},
}};

// The file of a version key; none for a key the list lacks.
inline std::optional<std::string_view> CheckPointFileOf(std::string_view key) {
  for (const CheckPointFile& row : GameSaveFilesList)
    if (row.key == key) return row.file;
  return std::nullopt;
}

}  // namespace qm::Support
