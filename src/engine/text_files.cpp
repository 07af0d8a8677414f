// Save and data files: one read of the bytes, then the core reader; data files loaded as tables
// are kept for the run.
#include "engine/text_files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <link.h>

#include "core/data_cache.h"
#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"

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
  // The tree keeps nothing of the text: the run reads its data files into one buffer that stays
  // in the caches, instead of a new block of the heap for each file of a start. A read made while
  // the buffer is being read takes a block of its own.
  std::string buffer;
  bool buffer_in_use = false;
  // The cache of parsed texts: its folder, and the file once read (see SetDataCacheFolder).
  std::string cache_folder;
  bool cache_read = false;
  MappedFile cache_file;  // the file the cache's entries point into
  DataCache cache;
  DataCacheCounts cache_use;
  DataCacheCounts cache_logged;  // the counts the game's log told last
};

DataFileState& State() {
  return Run().Get<DataFileState>();
}

DataReadResult CannotRead(const std::string& error) {
  DataReadResult result;
  result.error = "cannot read " + error;
  return result;
}

constexpr const char* kDataCacheFile = "parsed-data.cache";
// A larger file is no cache this game wrote (its data texts are a few megabytes): it is ignored.
constexpr std::size_t kLargestDataCache = std::size_t{256} << 20;

// The id of the program's build (its linker's build id), which a cache file must name; empty
// for a program linked without one, which keeps no cache.
const std::string& BuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
          // The first object is the program itself.
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type != PT_NOTE) continue;
            const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
            const char* end = at + segment.p_memsz;
            while (at + sizeof(ElfW(Nhdr)) <= end) {
              const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
              const char* name = at + sizeof(ElfW(Nhdr));
              const char* desc = name + ((note->n_namesz + 3) & ~3u);
              if (desc + note->n_descsz > end) break;
              if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                  std::string_view(name, 3) == "GNU") {
                static_cast<std::string*>(out)->assign(desc, note->n_descsz);
                return 1;
              }
              at = desc + ((note->n_descsz + 3) & ~3u);
            }
          }
          return 1;
        },
        &found);
    return found;
  }();
  return id;
}

// The run's cache, its file read on first use; nullptr without a folder or a build id, and in a
// process that keeps data across runs (a test program's kept reads serve it instead).
DataCache* Cache(DataFileState& s) {
  if (s.cache_folder.empty() || BuildId().empty() || DataKeptAcrossRuns()) return nullptr;
  if (!s.cache_read) {
    s.cache_read = true;
    const std::string path = s.cache_folder + "/" + kDataCacheFile;
    // The file is only ever replaced by a rename (see SaveDataCache), so its mapping stays whole.
    // None there (the first start) maps nothing.
    if (std::optional<MappedFile> file = MapFile(path, nullptr, kLargestDataCache)) {
      s.cache_file = std::move(*file);
      s.cache.Load(s.cache_file.bytes(), BuildId());
    }
  }
  return &s.cache;
}

// The bytes of a data file read, through the cache when there is one (see ReadDataBytes); the
// identity is the file's, taken before the bytes were read, for the cache's entry.
DataReadResult ReadThroughCache(std::string_view bytes, const std::string& name,
                                const DataReadOptions& options, std::string_view identity) {
  DataCache* cache = HasRun() ? Cache(State()) : nullptr;
  if (cache) {
    if (std::optional<DataReadResult> kept = cache->Find(bytes, name, options, identity)) {
      ++State().cache_use.served;
      return std::move(*kept);
    }
  }
  DataReadResult result = ReadDataText(bytes, name, options);
  if (result && cache) {
    cache->Add(bytes, options, result, identity);
    ++State().cache_use.parsed;
  }
  return result;
}

// The file's identity where the run has a cache; empty otherwise.
std::string IdentityForCache(const std::string& path) {
  if (!HasRun() || !Cache(State())) return {};
  // Only the installation's files, which every home reads: a home's own copy (its balance, say)
  // is found by its bytes, so the homes of one machine do not take an entry from each other.
  if (!ConfiningFolder(ResolveFilePath(path)).empty()) return {};
  return FileIdentity(path).value_or(std::string());
}

// The cache's read of a file of that identity, unchanged since an earlier run read it.
std::optional<DataReadResult> FindFileInCache(const std::string& identity, const std::string& name,
                                              const DataReadOptions& options) {
  if (identity.empty()) return std::nullopt;
  std::optional<DataReadResult> kept = State().cache.FindFile(identity, name, options);
  if (kept) ++State().cache_use.served;
  return kept;
}

// A read for this run alone: the tree, frozen.
DataReadResult ReadAndFreeze(std::string_view bytes, const std::string& name,
                             const DataReadOptions& options, std::string_view identity = {}) {
  DataReadResult result = ReadThroughCache(bytes, name, options, identity);
  if (result) FreezeTree(result.table);
  return result;
}

}  // namespace

DataReadResult ReadDataBytes(std::string_view bytes, const std::string& name,
                             const DataReadOptions& options) {
  return ReadThroughCache(bytes, name, options, {});
}

DataReadResult ReadFrozenDataText(std::string bytes, const std::string& name,
                                  const DataReadOptions& options) {
  if (!DataKeptAcrossRuns() || !HasRun()) return ReadAndFreeze(bytes, name, options);
  const uint16_t number = SourceNumber(name);
  // A kept read (see KeepDataAcrossRuns): the same bytes, read with the same options, whose tables
  // take the same source number in the new run, give the same frozen tree, wherever the file lies
  // (each test installs its own copy); a read of another path names its own file in its places.
  std::vector<KeptDataRead>& kept = KeptDataReads(std::hash<std::string>{}(bytes));
  for (const KeptDataRead& read : kept) {
    if (read.number != number || !(read.options == options) || read.bytes != bytes) continue;
    DataReadResult result = read.result;
    if (read.path != name) result.source = std::make_shared<DataSource>(*read.result.source, name);
    if (number != 0) Run().Get<DataTextState>().sources[number - 1] = result.source;
    return result;
  }
  DataReadResult result = ReadAndFreeze(bytes, name, options);
  if (!result) return result;
  kept.push_back(KeptDataRead{name, std::move(bytes), options, number, result});
  return result;
}

DataReadResult ReadFrozenDataFile(const std::string& path, const std::string& name,
                                  const DataReadOptions& options) {
  std::string error;
  const bool this_run_alone = !DataKeptAcrossRuns() && HasRun();
  std::string identity;
  if (this_run_alone) {
    identity = IdentityForCache(path);
    if (std::optional<DataReadResult> kept = FindFileInCache(identity, name, options)) {
      FreezeTree(kept->table);
      return std::move(*kept);
    }
    DataFileState& s = State();
    if (!s.buffer_in_use) {
      if (!ReadFileInto(path, s.buffer, &error)) return CannotRead(error);
      s.buffer_in_use = true;
      struct Release {
        bool& in_use;
        ~Release() { in_use = false; }
      } release{s.buffer_in_use};
      return ReadAndFreeze(s.buffer, name, options, identity);
    }
  }
  std::optional<std::string> bytes = ReadFile(path, &error);
  if (!bytes) return CannotRead(error);
  if (this_run_alone) return ReadAndFreeze(*bytes, name, options, identity);
  return ReadFrozenDataText(std::move(*bytes), name, options);
}

SaveReadResult ReadSaveFile(const std::string& path) {
  std::string error;
  std::optional<std::string> bytes = ReadFile(path, &error);
  if (!bytes) return {nullptr, "cannot read " + error};
  return ReadSaveText(*bytes, path);
}

DataReadResult ReadDataFile(const std::string& path, const DataReadOptions& options) {
  const std::string identity = IdentityForCache(path);
  if (std::optional<DataReadResult> kept = FindFileInCache(identity, path, options))
    return std::move(*kept);
  std::string error;
  std::optional<std::string> bytes = ReadFile(path, &error);
  if (!bytes) return CannotRead(error);
  return ReadThroughCache(*bytes, path, options, identity);
}

TableRef LoadDataFile(const std::string& path, const DataReadOptions& options) {
  DataReadResult result = LoadDataFileAs(path, path, options);
  if (!result) throw GameError(result.error);
  return result.table;
}

namespace {

// The run's kept reads of a file, and among them the one with these options while the file is
// unchanged since (one the file layer changed since is dropped).
struct KeptLookup {
  std::vector<KeptRead>& reads;
  const KeptRead* current;
};
KeptLookup FindKeptRead(const std::string& path, const DataReadOptions& options) {
  DataFileState& s = State();
  const bool absolute = !path.empty() && path.front() == '/';
  auto [file, fresh] = s.kept.try_emplace(absolute ? path : ResolveFilePath(path));
  if (fresh) file->second.normal_path = NormalFilePath(file->first);
  std::vector<KeptRead>& reads = file->second.reads;
  const std::uint64_t changed = LastChangeOfNormalPath(file->second.normal_path);
  for (auto it = reads.begin(); it != reads.end(); ++it) {
    if (!(it->options == options)) continue;
    if (changed <= it->read_at) return {reads, &*it};
    reads.erase(it);  // the file changed since: read again
    break;
  }
  return {reads, nullptr};
}

}  // namespace

DataReadResult LoadDataFileAs(const std::string& path, const std::string& name,
                              const DataReadOptions& options) {
  DataFileState& s = State();
  auto [reads, current] = FindKeptRead(path, options);
  if (current) return current->result;
  const std::uint64_t read_at = FileChangeCount();
  DataReadResult result = ReadFrozenDataFile(path, name, options);
  ++s.reads;
  if (!result) return result;
  reads.push_back(KeptRead{options, std::move(result), read_at});
  return reads.back().result;
}

TableRef LoadDataFileCopy(const std::string& path, const DataReadOptions& options) {
  if (DataKeptAcrossRuns()) return DeepCopy(LoadDataFile(path, options));
  if (const KeptRead* kept = FindKeptRead(path, options).current)
    return DeepCopy(kept->result.table);
  DataReadResult result = ReadDataFile(path, options);
  if (!result) throw GameError(result.error);
  return result.table;
}

std::size_t DataFileReads() {
  return State().reads;
}

void SetDataCacheFolder(const std::string& folder) {
  DataFileState& s = State();
  s.cache_folder = folder;
  s.cache_read = false;
  s.cache = DataCache();
  s.cache_file = MappedFile();
  if (!folder.empty()) ConfineBelow(folder);
}

void SaveDataCache() {
  if (!HasRun()) return;
  DataFileState& s = State();
  DataCache* cache = Cache(s);
  if (!cache) return;
  if (s.cache_use.served != s.cache_logged.served || s.cache_use.parsed != s.cache_logged.parsed) {
    WriteLog(fmt::format("[data] {} data texts taken from the parsed-data cache, {} parsed",
                         s.cache_use.served, s.cache_use.parsed));
    s.cache_logged = s.cache_use;
  }
  if (!cache->Changed()) return;
  FileWrite folder;
  folder.path = s.cache_folder;
  folder.kind = FileWriteKind::MakeFolder;
  FileWrite file;
  file.path = s.cache_folder + "/" + kDataCacheFile;
  file.bytes = std::make_shared<const std::string>(cache->Write(BuildId()));
  file.synced = false;
  const FileWriteTicket ticket = WriteFilesInBackground({std::move(folder), std::move(file)});
  WhenFileWritesDone(ticket, 0, [](const FileWriteResult& r) {
    if (!r.ok) WriteLog("[data] the parsed-data cache could not be kept: " + r.error);
  });
}

DataCacheCounts DataCacheUse() {
  return State().cache_use;
}

}  // namespace qm::engine
