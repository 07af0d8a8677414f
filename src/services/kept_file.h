// A small file a local service keeps its state in: read once, and written on the engine's writer
// thread only when the bytes to keep differ from what it holds, so the game thread never waits on
// the disk and an unchanged state writes nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/json.h"

namespace qm::services {

class KeptFile {
 public:
  // `path` empty: nothing is read or written. `area` names the service in log lines. A file the
  // game makes again when it is lost is written unsynced (`synced` false), still atomically.
  KeptFile(std::filesystem::path path, std::string area, bool synced = true);

  // The file's bytes, or nothing when there is no file (or no path); what was read counts as held.
  std::optional<std::string> Read();
  // The file's JSON object; nothing when there is no file, or (logged with `what`) when it holds
  // no JSON object.
  std::optional<json::Document> ReadObject(std::string_view what);
  // Writes the document in the background as Keep does; a text that is not UTF-8 is logged with
  // `what` and nothing is written.
  void KeepObject(const json::Document& document, std::string_view what);
  // Writes the bytes in the background unless the file holds them already. A failed write is
  // logged and forgotten, so the next Keep writes again.
  void Keep(std::string bytes);

 private:
  std::filesystem::path path_;
  std::string area_;
  bool synced_ = true;
  // What the file holds, as read or last written; reset when a write fails.
  std::shared_ptr<std::optional<std::string>> held_ =
      std::make_shared<std::optional<std::string>>();
};

}  // namespace qm::services
