// The kept files of the local services.
#include "services/kept_file.h"

#include "engine/files.h"
#include "services/service_files.h"
#include "services/service_log.h"

namespace qm::services {

KeptFile::KeptFile(std::filesystem::path path, std::string area)
    : path_(std::move(path)), area_(std::move(area)) {}

std::optional<std::string> KeptFile::Read() {
  if (path_.empty()) return std::nullopt;
  std::optional<std::string> text = engine::ReadFile(path_.string(), nullptr, kMaxServiceFileBytes);
  if (text) *held_ = *text;
  return text;
}

void KeptFile::Keep(std::string bytes) {
  if (path_.empty() || *held_ == bytes) return;
  *held_ = bytes;
  std::weak_ptr<std::optional<std::string>> held = held_;
  engine::WriteFileInBackground(
      path_.string(), std::move(bytes),
      [held, area = area_, name = path_.filename().string()](const std::string&) {
        if (auto kept = held.lock()) kept->reset();
        ServiceError(area, "cannot write " + name);
      });
}

}  // namespace qm::services
