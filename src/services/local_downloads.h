// The download manager of this machine. The content server is a local content folder: a base
// address stands for a folder below it (FolderForAddress), and every folder of pack files holds
// an "index.json" that gives each file's size and CRC-32:
//   {"files": {"loc_porch_hd_t-....tzar": {"size": 40960, "crc32": "2711312418"}}}
// A download copies its files into "localdata/downloads/<id>/" of the local data folder a chunk
// at a time as engine time passes, each file first as "<name>.part", so that a download that was
// paused, failed or cut off by the end of the run goes on from what it has. A file whose size or
// checksum does not match its index entry is deleted and the download fails: it is never mounted,
// and the next request downloads it again. Completed downloads are recorded in
// "localdata/downloads/packs.json" and mounted again at the next start.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/answer_control.h"
#include "services/downloads.h"

namespace qm::services {

class LocalDownloads : public DownloadManager, public std::enable_shared_from_this<LocalDownloads> {
 public:
  // Engine time between two chunks of a transfer.
  static constexpr double kTickMs = 100;

  // `data_folder`: where downloaded packs are kept ("localdata/downloads/..." lies below it);
  // empty: nothing can be stored, so only downloads without files complete. `content_folder`:
  // the local content server.
  explicit LocalDownloads(std::filesystem::path data_folder,
                          std::filesystem::path content_folder = {});

  void SetBaseUrl(std::string url) override { base_url_ = std::move(url); }
  const std::string& BaseUrl() const override { return base_url_; }
  void SetMaxParallelDownloads(int count) override { max_parallel_ = count < 1 ? 1 : count; }
  int MaxParallelDownloads() const override { return max_parallel_; }
  void RemovePacks(const std::vector<std::string>& paths, std::function<void(int)> done) override;
  void Query(const std::string& id, const std::vector<DownloadFile>& files,
             const DownloadOptions& options) override;
  DownloadState State(const std::string& id) const override;
  double Progress(const std::string& id) const override;
  std::vector<std::string> StatusMessages(const std::string& id,
                                          DownloadState state) const override;
  double FreeSpaceMb() const override;
  bool HasSuspendedDownloads() const override;
  double SuspendedDownloadSize() const override;
  void PromptDownloads(const std::string& tag) override;
  void ConfirmDownloads(const std::string& tag) override;
  void SetCallbacks(DownloadCallbacks callbacks) override { callbacks_ = std::move(callbacks); }

  // ---- controls
  // Called after every chunk written (a test's crash point).
  void SetChunkHook(std::function<void()> hook) { chunk_hook_ = std::move(hook); }
  // Told of every download that fails (its id and message), as it fails, beside the game.
  void SetFailureObserver(std::function<void(const std::string&, const std::string&)> observer) {
    failure_observer_ = std::move(observer);
  }
  // How fast transfers run, in bytes per second of engine time.
  void SetBytesPerSecond(double rate) { bytes_per_second_ = rate > 0 ? rate : 1; }
  // Puts a download into a state at once (a test's shortcut; no transfer, no callback).
  void SetState(const std::string& id, DownloadState state);
  // The network pauses or resumes a download.
  void Pause(const std::string& id, const std::string& message = "the connection was lost");
  void Resume(const std::string& id);
  // Holds a download of the id until downloads are confirmed.
  void Suspend(const std::string& id);
  bool IsSuspended(const std::string& id) const;
  // The tags of every confirmation, oldest first.
  const std::vector<std::string>& confirmations() const { return confirmations_; }
  const std::vector<std::string>& prompts() const { return prompts_; }
  void Mount(const std::string& path) { mounted_.insert(path); }
  bool IsMounted(const std::string& path) const { return mounted_.count(path) != 0; }
  // Whether a download's folder is mounted as resources.
  bool IsPackMounted(const std::string& id) const;
  // The options of the last query of a download.
  std::optional<DownloadOptions> LastOptions(const std::string& id) const;
  AnswerControl& removal_answers() { return removal_answers_; }
  // fail: the next chunk of a transfer fails with the plan's reason.
  AnswerControl& transfer_answers() { return transfer_answers_; }

 private:
  struct Source {
    std::filesystem::path file;  // on the content server
    std::string name;            // the file's name
    double size = 0;             // from the index
    std::string crc;             // from the index
    std::string error;           // why the file cannot be fetched; empty when it can
  };
  struct Pack {
    std::string id;
    std::vector<DownloadFile> files;
    DownloadOptions options;
    DownloadState state = DownloadState::None;
    std::vector<Source> sources;
    std::size_t file_index = 0;
    bool held = false;
    std::map<DownloadState, std::vector<std::string>> messages;
  };

  // The size and checksum of one file in a folder's index.json.
  struct IndexEntry {
    double size = 0;
    std::string crc;
  };
  // What one index.json of the content server gives: whether it could be read, and its entries
  // with a size and a checksum, by file name; why it could not be read.
  struct ContentIndex {
    bool found = false;
    std::string error;
    std::unordered_map<std::string, IndexEntry> files;
  };
  static ContentIndex ReadIndex(const std::filesystem::path& index);

  void LoadRecord();
  void SaveRecord() const;
  std::filesystem::path PackFolder(const std::string& id) const;
  // Where a file of a pack comes from; the indexes read for the query so far are kept in
  // `indexes`, so each is read once.
  Source Resolve(const DownloadFile& file,
                 std::map<std::filesystem::path, ContentIndex>& indexes) const;
  double TotalBytes(const Pack& pack) const;
  double DoneBytes(const Pack& pack) const;
  void Schedule();
  void Tick();
  // Moves one chunk of the pack's current file; false when the pack left the running state.
  bool Transfer(Pack& pack, double budget);
  void Fail(Pack& pack, const std::string& message);
  void Complete(Pack& pack);
  void MountPack(const std::string& id);
  void Notify(std::function<void(LocalDownloads&)> fn);

  std::filesystem::path data_folder_;
  std::filesystem::path content_folder_;
  std::string base_url_;
  int max_parallel_ = 1;
  double bytes_per_second_ = 256 * 1024;
  bool tick_pending_ = false;
  bool loaded_ = false;
  std::map<std::string, Pack> packs_;  // by lower-case id
  std::vector<std::string> order_;     // lower-case ids in query order
  std::set<std::string> mounted_;
  std::set<std::string> mounted_packs_;
  std::set<std::string> completed_record_;  // lower-case ids completed in an earlier run
  std::map<std::string, bool> record_mount_;
  std::vector<std::string> confirmations_;
  std::vector<std::string> prompts_;
  DownloadCallbacks callbacks_;
  std::function<void()> chunk_hook_;
  std::function<void(const std::string&, const std::string&)> failure_observer_;
  AnswerControl removal_answers_;
  AnswerControl transfer_answers_;
};

}  // namespace qm::services
