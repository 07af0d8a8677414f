// Local download manager: packs copied from the local content folder a chunk at a time, checked
// against their index before they are kept, mounted and recorded.
#include "services/local_downloads.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "services/json.h"
#include "services/safe_path.h"
#include "services/service_files.h"
#include "services/service_log.h"

namespace qm::services {

namespace fs = std::filesystem;

namespace {

constexpr const char* kArea = "download";
constexpr const char* kRecordFile = "localdata/downloads/packs.json";

// Folds ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 text, stay as
// they are. Ids go through here before they are used as keys, so "Farm_HD" and "farm_hd" are one
// pack.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A file that cannot be sized counts as 0 bytes, so a missing ".part" makes a transfer start at
// its first byte.
double FileSize(const fs::path& path) {
  return static_cast<double>(engine::FileSize(path.string()).value_or(0));
}

}  // namespace

LocalDownloads::LocalDownloads(fs::path data_folder, fs::path content_folder)
    : data_folder_(std::move(data_folder)), content_folder_(std::move(content_folder)) {
  // Packs are written below the data folder and read from the content server's: no link below
  // either is followed.
  engine::ConfineBelow(data_folder_.string());
  engine::ConfineBelow(content_folder_.string());
}

// ---------------------------------------------------------------- the record of completed packs

void LocalDownloads::LoadRecord() {
  // The record is read on first use, by Query, State or SetState, and not in the constructor.
  // Packs of an earlier run are therefore mounted at that first call.
  if (loaded_) return;
  // Set before the read, so a missing or damaged record is tried once and not at every query of a
  // state.
  loaded_ = true;
  if (data_folder_.empty()) return;
  auto text =
      engine::ReadFile((data_folder_ / kRecordFile).string(), nullptr, kMaxServiceFileBytes);
  if (!text) return;
  auto parsed = json::ParseDocument(*text, kRecordFile);
  if (!parsed.ok() || !parsed.document.is_object() || !parsed.document.contains("completed") ||
      !parsed.document["completed"].is_object()) {
    ServiceError(kArea, "the record of downloaded packs is damaged; packs will be fetched again");
    return;
  }
  for (const auto& [id, entry] : parsed.document["completed"].items()) {
    if (!IsSafeName(id)) continue;
    std::error_code ec;
    // A recorded pack whose folder is gone does not count as completed, so the next Query
    // transfers it again.
    if (!fs::is_directory(PackFolder(id), ec)) continue;
    completed_record_.insert(id);
    // An entry without a "mount" value is mounted. {"mount": false} keeps the pack completed but
    // unmounted; {} mounts it.
    const bool mount = !entry.is_object() || !entry.contains("mount") || entry["mount"] == true;
    record_mount_[id] = mount;
    if (mount) MountPack(id);
  }
}

// Writes the whole record anew from completed_record_, so both that set and record_mount_ must be
// up to date before the call. The text is built here, and only the writing happens in the
// background.
void LocalDownloads::SaveRecord() const {
  if (data_folder_.empty()) return;
  json::Document doc = json::Document::object();
  doc["completed"] = json::Document::object();
  for (const std::string& id : completed_record_) {
    auto it = record_mount_.find(id);
    // An id without a kept choice is stored as mounted, the same default LoadRecord uses.
    doc["completed"][id] = {{"mount", it == record_mount_.end() || it->second}};
  }
  engine::WriteFileInBackground(
      (data_folder_ / kRecordFile).string(), doc.dump(1), [](const std::string&) {
        ServiceError(kArea, "cannot write the record of downloaded packs");
      });
}

// The id becomes a folder name as it stands, so it has to be lower case and to have passed
// IsSafeName before anything is written or removed there.
fs::path LocalDownloads::PackFolder(const std::string& id) const {
  return data_folder_ / "localdata/downloads" / id;
}

void LocalDownloads::MountPack(const std::string& id) {
  const std::string folder = PackFolder(id).string();
  engine::MountResourceFolder(folder);
  mounted_packs_.insert(id);
}

// Asks about packs mounted by MountPack; the paths given to Mount are a separate set, which
// IsMounted looks in.
bool LocalDownloads::IsPackMounted(const std::string& id) const {
  return mounted_packs_.count(Lower(id)) != 0;
}

// ---------------------------------------------------------------- queries and states

LocalDownloads::ContentIndex LocalDownloads::ReadIndex(const fs::path& index) {
  ContentIndex read;
  auto text = engine::ReadFile(index.string(), &read.error, kMaxServiceFileBytes);
  if (!text) return read;
  // Found means that the file could be read, not that it is well formed. A malformed index gives
  // no entries, and Resolve then reports the missing size and checksum instead of a missing index.
  read.found = true;
  auto parsed = json::ParseDocument(*text, index.string());
  if (!parsed.ok() || !parsed.document.is_object()) return read;
  auto files = parsed.document.find("files");
  if (files == parsed.document.end() || !files->is_object()) return read;
  for (const auto& [name, entry] : files->items()) {
    if (!entry.is_object()) continue;
    // An entry counts only with a numeric size and a checksum given as a string. Others are left
    // out one by one, so one bad entry does not spoil the rest of the index.
    auto size = entry.find("size");
    auto crc = entry.find("crc32");
    if (size == entry.end() || !size->is_number() || crc == entry.end() || !crc->is_string())
      continue;
    read.files.emplace(name, IndexEntry{size->get<double>(), crc->get<std::string>()});
  }
  return read;
}

// Problems are not reported here but kept in the source's error. Transfer fails the pack when it
// reaches that file, so the files before it are still fetched.
LocalDownloads::Source LocalDownloads::Resolve(const DownloadFile& file,
                                               std::map<fs::path, ContentIndex>& indexes) const {
  Source source;
  std::string address = file.url;
  // An address without a scheme is relative to the base address, joined with exactly one added
  // slash if the base lacks it: base "packs" and "hd/a.tzar" give "packs/hd/a.tzar". The base is
  // applied at query time, so a later SetBaseUrl does not move a pack already queried.
  if (address.find("://") == std::string::npos) {
    std::string base = base_url_;
    if (!base.empty() && base.back() != '/') base += '/';
    address = base + address;
  }
  auto path = content_folder_.empty() ? std::nullopt : FolderForAddress(content_folder_, address);
  if (!path) {
    source.error =
        "the address '" + file.url + "' names no file inside the content server's folder";
    return source;
  }
  source.file = *path;
  source.name = path->filename().string();
  if (!IsSafeName(source.name)) {
    source.error = "the file name of '" + file.url + "' is not usable";
    return source;
  }
  const fs::path index_path = path->parent_path() / "index.json";
  auto index = indexes.find(index_path);
  // A failed read is kept in the map as well, so a missing index is looked for once per query
  // however many files need it.
  if (index == indexes.end()) index = indexes.emplace(index_path, ReadIndex(index_path)).first;
  if (!index->second.found) {
    source.error =
        "the content server has no index for '" + file.url + "' (" + index->second.error + ")";
    return source;
  }
  auto entry = index->second.files.find(source.name);
  if (entry == index->second.files.end()) {
    source.error = "the content server gives no size and checksum for '" + source.name + "'";
    return source;
  }
  source.size = entry->second.size;
  source.crc = entry->second.crc;
  return source;
}

// Starts, continues or restarts a pack. The transfer itself runs in later ticks, and the outcome
// comes through the callbacks. An unusable id is only logged: no pack is made and no callback
// follows.
void LocalDownloads::Query(const std::string& raw_id, const std::vector<DownloadFile>& files,
                           const DownloadOptions& options) {
  LoadRecord();
  const std::string id = Lower(raw_id);
  if (!IsSafeName(id)) {
    ServiceError(kArea, "refused a download with the id '" + raw_id + "'");
    return;
  }
  Pack& pack = packs_[id];
  const bool known = pack.state != DownloadState::None || completed_record_.count(id) != 0;
  // The order of first queries decides which packs get the parallel slots in Tick; asking again
  // does not move a pack back.
  if (std::find(order_.begin(), order_.end(), id) == order_.end()) order_.push_back(id);
  pack.id = id;
  pack.options = options;
  // The record speaks only while the pack has no state of its own. A pack that failed in this run
  // is thus fetched again even if an earlier run completed it.
  const bool done = pack.state == DownloadState::Completed ||
                    (pack.state == DownloadState::None && completed_record_.count(id) != 0);
  if (done && !options.restart) {
    pack.state = DownloadState::Completed;
    // A pack that is already complete still answers with the completed callback, on a later frame,
    // so the caller gets the same answer as after a transfer.
    Notify([id](LocalDownloads& self) {
      if (self.callbacks_.completed) self.callbacks_.completed(id);
    });
    return;
  }
  // A running transfer keeps its sources and position; only its options, set above, are replaced.
  if (pack.state == DownloadState::Downloading && !options.restart) return;
  if (options.restart) {
    std::string error;
    // Restarting deletes the finished files and the ".part" files. Without this, Transfer would
    // find them and go on from them instead of fetching them again.
    if (!data_folder_.empty() && !engine::RemoveFolder(PackFolder(id).string(), &error))
      ServiceError(kArea, "cannot remove the pack " + id + ": " + error);
    completed_record_.erase(id);
    SaveRecord();
  }
  (void)known;
  pack.files = files;
  pack.sources.clear();
  std::map<fs::path, ContentIndex> indexes;  // each index read once for the query
  for (const DownloadFile& file : files) pack.sources.push_back(Resolve(file, indexes));
  // Counting starts at the first file even when a failed or paused pack is asked for again.
  // Transfer passes over the files already kept and continues a ".part" from its length, so no
  // finished bytes are copied twice.
  pack.file_index = 0;
  pack.messages.clear();
  // A held pack is queued and gets no tick until ConfirmDownloads releases it.
  pack.held = options.hold;
  pack.state = pack.held ? DownloadState::Queued : DownloadState::Downloading;
  if (!pack.held) Schedule();
}

DownloadState LocalDownloads::State(const std::string& id) const {
  // The lazy load changes members although this query is const. It has to come first, or a pack
  // completed in an earlier run would be reported as None.
  const_cast<LocalDownloads*>(this)->LoadRecord();
  const std::string key = Lower(id);
  auto it = packs_.find(key);
  if (it != packs_.end() && it->second.state != DownloadState::None) return it->second.state;
  return completed_record_.count(key) ? DownloadState::Completed : DownloadState::None;
}

void LocalDownloads::SetState(const std::string& id, DownloadState state) {
  // Loading first keeps a later load from bringing back an id that is erased here.
  LoadRecord();
  const std::string key = Lower(id);
  // None forgets the pack in memory and in the set of completed ids; neither the files nor the
  // record on disk are touched.
  if (state == DownloadState::None) {
    packs_.erase(key);
    completed_record_.erase(key);
    return;
  }
  Pack& pack = packs_[key];
  pack.id = key;
  pack.state = state;
}

// A source that could not be resolved has size 0 and adds nothing.
double LocalDownloads::TotalBytes(const Pack& pack) const {
  double total = 0;
  for (const Source& s : pack.sources) total += s.size;
  return total;
}

// Files before file_index count in full, the current one by the length of its ".part", later ones
// not at all. With sizes 100 and 200, file_index 1 and a 50-byte part, 150 bytes are done. The
// disk is asked at each call, so the figure includes parts left by an earlier run.
double LocalDownloads::DoneBytes(const Pack& pack) const {
  double done = 0;
  for (std::size_t i = 0; i < pack.sources.size(); ++i) {
    const Source& s = pack.sources[i];
    if (i < pack.file_index) {
      done += s.size;
    } else if (i == pack.file_index && !data_folder_.empty() && s.error.empty()) {
      done += std::min(s.size, FileSize(PackFolder(pack.id) / (s.name + ".part")));
    }
  }
  return done;
}

double LocalDownloads::Progress(const std::string& id) const {
  const DownloadState state = State(id);
  // Completed packs are answered first, because one known only from the record has no entry in
  // packs_ and no sources to measure.
  if (state == DownloadState::Completed) return 100;
  auto it = packs_.find(Lower(id));
  if (it == packs_.end()) return 0;
  const double total = TotalBytes(it->second);
  // Without files, or with none resolved, there is nothing to divide by; progress stays 0 until
  // the pack completes.
  if (total <= 0) return 0;
  return std::clamp(DoneBytes(it->second) / total * 100, 0.0, 100.0);
}

std::vector<std::string> LocalDownloads::StatusMessages(const std::string& id,
                                                        DownloadState state) const {
  auto it = packs_.find(Lower(id));
  if (it == packs_.end()) return {};
  auto m = it->second.messages.find(state);
  return m == it->second.messages.end() ? std::vector<std::string>() : m->second;
}

double LocalDownloads::FreeSpaceMb() const {
  return engine::FreeSpaceMb(data_folder_.empty() ? std::string(".") : data_folder_.string());
}

// ---------------------------------------------------------------- held downloads

bool LocalDownloads::HasSuspendedDownloads() const {
  // Both tests are needed: a completed pack that was suspended has its hold set but is not waiting
  // for anything.
  for (const auto& [id, pack] : packs_)
    if (pack.held && pack.state == DownloadState::Queued) return true;
  return false;
}

// Counts what is still to be fetched, so a held pack with a 300-byte part of its 1000-byte file
// adds 700.
double LocalDownloads::SuspendedDownloadSize() const {
  double size = 0;
  for (const auto& [id, pack] : packs_)
    if (pack.held && pack.state == DownloadState::Queued)
      size += TotalBytes(pack) - DoneBytes(pack);
  return size;
}

// Works for an id not queried yet by making its entry. A running transfer stops at the next tick
// and keeps its ".part"; a completed pack stays completed.
void LocalDownloads::Suspend(const std::string& id) {
  Pack& pack = packs_[Lower(id)];
  pack.id = Lower(id);
  pack.held = true;
  if (pack.state != DownloadState::Completed) pack.state = DownloadState::Queued;
}

bool LocalDownloads::IsSuspended(const std::string& id) const {
  auto it = packs_.find(Lower(id));
  return it != packs_.end() && it->second.held && it->second.state == DownloadState::Queued;
}

void LocalDownloads::PromptDownloads(const std::string& tag) {
  prompts_.push_back(tag);
  // The size is taken now and handed to the callback, so it tells the state at the prompt even if
  // downloads change before the next frame.
  const double size = SuspendedDownloadSize();
  Notify([tag, size](LocalDownloads& self) {
    if (self.callbacks_.prompted) self.callbacks_.prompted(tag, size);
  });
}

void LocalDownloads::ConfirmDownloads(const std::string& tag) {
  confirmations_.push_back(tag);
  // Must be summed before the loop, which clears the holds the sum depends on; afterwards it would
  // be 0.
  const double size = SuspendedDownloadSize();
  for (auto& [id, pack] : packs_) {
    if (!pack.held) continue;
    pack.held = false;
    // Only queued packs start. One that was completed while held just loses its hold.
    if (pack.state == DownloadState::Queued) pack.state = DownloadState::Downloading;
  }
  Schedule();
  Notify([tag, size](LocalDownloads& self) {
    if (self.callbacks_.confirmed) self.callbacks_.confirmed(tag, size);
  });
}

// Only a running download can be paused; in other states the call does nothing, and no callback
// follows. Sources, position and ".part" stay, which is what lets Resume go on from there.
void LocalDownloads::Pause(const std::string& id, const std::string& message) {
  auto it = packs_.find(Lower(id));
  if (it == packs_.end() || it->second.state != DownloadState::Downloading) return;
  it->second.state = DownloadState::Paused;
  it->second.messages[DownloadState::Paused].push_back(message);
  const std::string key = it->first;
  Notify([key, message](LocalDownloads& self) {
    if (self.callbacks_.paused) self.callbacks_.paused(key, message);
  });
}

void LocalDownloads::Resume(const std::string& id) {
  auto it = packs_.find(Lower(id));
  if (it == packs_.end() || it->second.state != DownloadState::Paused) return;
  it->second.state = DownloadState::Downloading;
  Schedule();
}

// ---------------------------------------------------------------- transfers

void LocalDownloads::Notify(std::function<void(LocalDownloads&)> fn) {
  std::weak_ptr<LocalDownloads> weak = weak_from_this();
  SendNextFrame(kArea, [weak, fn = std::move(fn)]() {
    if (auto self = weak.lock()) fn(*self);
  });
}

// At most one tick is pending at a time, whoever asks. Two would move the transfers at twice the
// set rate.
void LocalDownloads::Schedule() {
  if (tick_pending_) return;
  tick_pending_ = true;
  std::weak_ptr<LocalDownloads> weak = weak_from_this();
  AnswerPlan plan;
  plan.delay_ms = kTickMs;
  SendAnswer(plan, kArea, [weak]() {
    if (auto self = weak.lock()) {
      // Cleared before Tick, because Tick asks for its successor through Schedule, which does
      // nothing while the flag is set.
      self->tick_pending_ = false;
      self->Tick();
    }
  });
}

void LocalDownloads::Tick() {
  int running = 0;
  bool more = false;
  // Goes over a copy, since the chunk hook and the failure observer run inside Transfer and may
  // query new packs, which would grow order_ during the loop.
  for (const std::string& id : std::vector<std::string>(order_)) {
    auto it = packs_.find(id);
    if (it == packs_.end() || it->second.state != DownloadState::Downloading || it->second.held)
      continue;
    // Packs beyond the limit wait for a slot. They still ask for another tick, or they would be
    // stuck once the running ones end.
    if (running >= max_parallel_) {
      more = true;
      continue;
    }
    ++running;
    // Each running pack gets the full budget of a tick, so the total rate grows with the number of
    // parallel packs. At 262144 bytes per second and 100 ms this is 26214.4 bytes.
    if (Transfer(it->second, bytes_per_second_ * kTickMs / 1000)) more = true;
  }
  if (more) Schedule();
}

// The state and the message are set before anyone is told. The observer hears of it at once, the
// game on the next frame. The ".part" is left alone here, so a caller that finds the bytes
// unusable removes it itself.
void LocalDownloads::Fail(Pack& pack, const std::string& message) {
  pack.state = DownloadState::Failed;
  pack.messages[DownloadState::Failed].push_back(message);
  ServiceError(kArea, pack.id + ": " + message);
  const std::string id = pack.id;
  if (failure_observer_) failure_observer_(id, message);
  Notify([id, message](LocalDownloads& self) {
    if (self.callbacks_.failed) self.callbacks_.failed(id, message);
  });
}

void LocalDownloads::Complete(Pack& pack) {
  pack.state = DownloadState::Completed;
  pack.messages[DownloadState::Completed].push_back("download completed");
  // The id and its mount choice have to be in place before SaveRecord, which writes what these two
  // hold.
  completed_record_.insert(pack.id);
  record_mount_[pack.id] = pack.options.mount;
  SaveRecord();
  if (pack.options.mount && !data_folder_.empty()) MountPack(pack.id);
  ServiceLog(kArea, pack.id + " completed", engine::LogStyle::GreenBold);
  const std::string id = pack.id;
  Notify([id](LocalDownloads& self) {
    if (self.callbacks_.completed) self.callbacks_.completed(id);
  });
}

// Spends the budget on the pack's files in order and may finish several small ones in one tick.
// True asks for another tick; false means that the pack completed or failed.
bool LocalDownloads::Transfer(Pack& pack, double budget) {
  while (budget > 0) {
    // Tested before the data folder, so a pack without files completes even where nothing can be
    // stored.
    if (pack.file_index >= pack.sources.size()) {
      Complete(pack);
      return false;
    }
    const Source& source = pack.sources[pack.file_index];
    if (!source.error.empty()) {
      Fail(pack, source.error);
      return false;
    }
    if (data_folder_.empty()) {
      Fail(pack, "there is no local data folder to keep downloads in");
      return false;
    }
    // One answer is taken for each pass of the loop, also for a pass that only skips a file
    // already kept.
    AnswerPlan plan = transfer_answers_.Next();
    if (plan.fail) {
      Fail(pack, plan.reason);
      return false;
    }
    const fs::path folder = PackFolder(pack.id);
    const fs::path part = folder / (source.name + ".part");
    const fs::path done = folder / source.name;
    // The size alone is enough here, because a file gets its final name only after its checksum
    // matched. A missing file has no size and compares unequal.
    if (engine::FileSize(done.string()) == static_cast<std::uintmax_t>(source.size)) {
      // Kept by an earlier run after its check.
      ++pack.file_index;
      continue;
    }
    double have = FileSize(part);
    // A part longer than the index says cannot be the start of this file, for instance after the
    // index changed, so it is fetched from the beginning.
    if (have > source.size) {
      engine::RemoveFile(part.string());
      have = 0;
    }
    // Never reads past the indexed size. A 40960-byte file takes 26214 bytes in the first tick at
    // the default rate and 14746 in the second, which leaves the rest of that budget for the next
    // file.
    const double want = std::min(budget, source.size - have);
    if (want > 0) {
      std::string error;
      std::optional<std::string> chunk =
          engine::ReadFilePart(source.file.string(), static_cast<std::uintmax_t>(have),
                               static_cast<std::size_t>(want), &error);
      if (!chunk) {
        Fail(pack, "the content server has no file '" + source.name + "' (" + error + ")");
        return false;
      }
      if (chunk->empty()) {
        Fail(pack, "the file '" + source.name +
                       "' on the content server is shorter than its index "
                       "says");
        engine::RemoveFile(part.string());
        return false;
      }
      if (!engine::AppendFile(part.string(), *chunk, &error)) {
        Fail(pack, error);
        return false;
      }
      budget -= static_cast<double>(chunk->size());
      have += static_cast<double>(chunk->size());
      if (chunk_hook_) chunk_hook_();
    }
    // The budget ran out within the file. The message replaces the last one, so a single progress
    // line is kept; 26214 of 40960 bytes is rounded down to 63%.
    if (have < source.size) {
      pack.messages[DownloadState::Downloading] = {
          "downloading " + pack.id + ": " +
          std::to_string(static_cast<int>(std::floor(Progress(pack.id)))) + "%"};
      return true;
    }
    // The whole file is here: it is kept only when it is the file the index describes.
    const std::optional<std::string> crc = engine::FileChecksum(part.string());
    // The bad part is deleted, or the next query would find it at full length and fail on the same
    // bytes again.
    if (!crc || *crc != source.crc) {
      engine::RemoveFile(part.string());
      Fail(pack, "the checksum of '" + source.name + "' does not match; the file was discarded");
      return false;
    }
    std::string error;
    // The rename is what marks a file as checked, so it has to stay behind the checksum test.
    if (!engine::RenameFile(part.string(), done.string(), &error)) {
      Fail(pack, "cannot keep '" + source.name + "': " + error);
      return false;
    }
    ++pack.file_index;
  }
  // The budget ended exactly with a file. The next tick goes on to the next file or completes the
  // pack.
  return true;
}

// Gives nothing for an id known only from the record, since options are kept with the packs of
// this run.
std::optional<DownloadOptions> LocalDownloads::LastOptions(const std::string& id) const {
  auto it = packs_.find(Lower(id));
  if (it == packs_.end()) return std::nullopt;
  return it->second.options;
}

// ---------------------------------------------------------------- removal

void LocalDownloads::RemovePacks(const std::vector<std::string>& paths,
                                 std::function<void(int)> done) {
  AnswerPlan plan = removal_answers_.Next();
  std::weak_ptr<LocalDownloads> weak = weak_from_this();
  SendAnswer(plan, kArea, [weak, plan, paths, done = std::move(done)]() {
    // When the manager is gone before the answer is due, nothing is removed and done is not
    // called.
    auto self = weak.lock();
    if (!self) return;
    int removed = 0;
    if (!plan.fail) {
      // The folders found missing: nothing in them is looked for again (the packs of a list
      // mostly share one folder, and at most starts it is not there).
      std::set<fs::path> missing;
      for (const std::string& path : paths) {
        // The path stops counting as mounted even when there is no data folder or its file turns
        // out to be missing.
        self->mounted_.erase(path);
        if (self->data_folder_.empty()) continue;
        // The test comes before the path is joined to the data folder, so a refused path never
        // reaches the disk.
        if (!IsSafeRelativePath(path)) {
          ServiceError(kArea,
                       "refused to remove '" + path + "': not a path inside the data folder");
          continue;
        }
        const fs::path full = self->data_folder_ / path;
        const fs::path folder = full.parent_path();
        if (missing.count(folder)) continue;
        if (!engine::PathExists(folder.string())) {
          missing.insert(folder);
          continue;
        }
        const std::string file = full.string();
        std::string error;
        // A file that is not there is passed over without an error and is not counted.
        if (!engine::FileSize(file)) continue;
        if (engine::RemoveFile(file, &error))
          ++removed;
        else
          ServiceError(kArea, "refused to remove '" + path + "': " + error);
      }
    } else {
      ServiceError(kArea, "pack removal failed: " + plan.reason);
    }
    // Called after a failed plan too, with 0, so the caller does not wait for an answer.
    if (done) done(removed);
  });
}

}  // namespace qm::services
