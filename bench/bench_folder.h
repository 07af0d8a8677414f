// A folder of its own for one benchmark under the system's temporary folder, removed afterwards,
// and the tablet the benchmarks run on.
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

}  // namespace qm::bench
