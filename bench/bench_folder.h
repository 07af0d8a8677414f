// A folder of its own for one benchmark under the system's temporary folder, removed afterwards,
// the tablet the benchmarks run on, and the largest shipped checkpoint (a real save).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/device.h"

namespace qm::bench {

class TempFolder {
 public:
  explicit TempFolder(std::string_view name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void UseHeadlessTablet() {
  engine::DeviceProfile tablet;
  tablet.os_text = "Headless 1.0";
  engine::SetDevice(tablet);
}

// The largest of the shipped checkpoints, a save as a player deep in the game left it; empty when
// the folder cannot be read.
inline std::filesystem::path LargestCheckpoint() {
  const std::filesystem::path folder =
      std::filesystem::path(QM_SOURCE_DIR) / "ipad/assets/support/checkpoints";
  std::filesystem::path largest;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() &&
        (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)))
      largest = entry.path();
  return largest;
}

}  // namespace qm::bench
