// Save and data files: one read of the bytes, then the core reader; data files loaded as tables
// are kept for the run.
#include "engine/text_files.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"

namespace qm::engine {

namespace {

// One read of a data file with its options, and the file layer's change count when it was read.
struct KeptRead {
  DataReadOptions options;
  DataReadResult result;
  std::uint64_t read_at = 0;
};

// The reads of one file: its normal path and what was read with each set of options.
struct KeptFile {
  std::string normal_path;
  std::vector<KeptRead> reads;
};

struct DataFileState {
  std::unordered_map<std::string, KeptFile> kept;  // by full path, as given or resolved
  std::size_t reads = 0;
};

DataFileState& State() {
  return Run().Get<DataFileState>();
}

}  // namespace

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
  DataFileState& s = State();
  const bool absolute = !path.empty() && path.front() == '/';
  auto [file, fresh] = s.kept.try_emplace(absolute ? path : ResolveFilePath(path));
  if (fresh) file->second.normal_path = NormalFilePath(file->first);
  std::vector<KeptRead>& reads = file->second.reads;
  const std::uint64_t changed = LastChangeOfNormalPath(file->second.normal_path);
  for (auto it = reads.begin(); it != reads.end(); ++it) {
    if (!(it->options == options)) continue;
    if (changed <= it->read_at) return it->result.table;
    reads.erase(it);  // the file changed since: read again
    break;
  }
  const std::uint64_t read_at = FileChangeCount();
  DataReadResult result = ReadDataFile(path, options);
  ++s.reads;
  if (!result) throw GameError(result.error);
  FreezeTree(result.table);
  reads.push_back(KeptRead{options, std::move(result), read_at});
  return reads.back().result.table;
}

std::size_t DataFileReads() {
  return State().reads;
}

}  // namespace qm::engine
