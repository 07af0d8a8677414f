// The kept files of the local services.
#include "services/kept_file.h"

#include "engine/files.h"
#include "services/service_files.h"
#include "services/service_log.h"

namespace qm::services {

KeptFile::KeptFile(std::filesystem::path path, std::string area, bool synced)
    : path_(std::move(path)), area_(std::move(area)), synced_(synced) {}

std::optional<std::string> KeptFile::Read() {
  if (path_.empty()) return std::nullopt;
  // A file over the size limit of the service files is not meant to come through here; path_ is
  // tested first because an empty path means a file that is never read.
  std::optional<std::string> text = engine::ReadFile(path_.string(), nullptr, kMaxServiceFileBytes);
  // Only a successful read changes what counts as held; without a file the earlier value stays.
  if (text) *held_ = *text;
  return text;
}

std::optional<json::Document> KeptFile::ReadObject(std::string_view what) {
  std::optional<std::string> text = Read();
  if (!text) return std::nullopt;
  json::DocumentResult parsed = json::ParseDocument(*text, path_.filename().string());
  if (!parsed.ok() || !parsed.document.is_object()) {
    ServiceError(area_, "the " + std::string(what) + " file is unreadable and was ignored");
    return std::nullopt;
  }
  return std::move(parsed.document);
}

void KeptFile::KeepObject(const json::Document& document, std::string_view what) {
  try {
    Keep(document.dump(1));
  } catch (const json::Document::exception&) {
    ServiceError(area_, "a text of the " + std::string(what) + " is not UTF-8; it was not stored");
  }
}

void KeptFile::Keep(std::string bytes) {
  // An empty held_ equals no bytes, so the first Keep without a Read, or the first one after a
  // failed write, does write.
  if (path_.empty() || *held_ == bytes) return;
  *held_ = bytes;
  // held_ already has the new bytes while the write is still queued, so the same bytes kept twice
  // are queued once. The callback has a weak pointer and its own copies of the names because it
  // may run after this object is gone.
  std::weak_ptr<std::optional<std::string>> held = held_;
  engine::FileWrite write{path_.string(), std::make_shared<const std::string>(std::move(bytes))};
  write.synced = synced_;
  engine::WriteFileInBackground(
      std::move(write), [held, area = area_, name = path_.filename().string()](const std::string&) {
        if (auto kept = held.lock()) kept->reset();
        ServiceError(area, "cannot write " + name);
      });
}

}  // namespace qm::services
