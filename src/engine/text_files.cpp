// Save and data files: one read of the bytes, then the core reader.
#include "engine/text_files.h"

#include <optional>

#include "core/error.h"
#include "engine/files.h"

namespace qm::engine {

SaveReadResult ReadSaveFile(const std::string& path) {
  std::string error;
  std::optional<std::string> bytes = ReadFile(path, &error);
  if (!bytes) return {nullptr, "cannot read " + error};
  return ReadSaveText(*bytes, path);
}

DataReadResult ReadDataFile(const std::string& path, const DataReadOptions& options) {
  std::string error;
  std::optional<std::string> bytes = ReadFile(path, &error);
  if (!bytes) {
    DataReadResult result;
    result.error = "cannot read " + error;
    return result;
  }
  return ReadDataText(*bytes, path, options);
}

TableRef LoadDataFile(const std::string& path, const DataReadOptions& options) {
  DataReadResult result = ReadDataFile(path, options);
  if (!result) throw GameError(result.error);
  return result.table;
}

}  // namespace qm::engine
