// The download manager of this machine, as far as start-up needs it: the base address, the packs
// mounted from the local data folder and their removal, per-id states and the downloads held for
// confirmation that tests and the runner set (the transfers themselves come with the full manager).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/downloads.h"

namespace qm::services {

class LocalDownloads : public DownloadManager, public std::enable_shared_from_this<LocalDownloads> {
 public:
  // `data_folder`: where downloaded packs are kept ("localdata/downloads/..." lies below it);
  // empty: nothing is kept on disk.
  explicit LocalDownloads(std::filesystem::path data_folder);

  void SetBaseUrl(std::string url) override { base_url_ = std::move(url); }
  const std::string& BaseUrl() const override { return base_url_; }
  void SetMaxParallelDownloads(int count) override { max_parallel_ = count < 1 ? 1 : count; }
  int MaxParallelDownloads() const override { return max_parallel_; }
  void RemovePacks(const std::vector<std::string>& paths, std::function<void(int)> done) override;
  DownloadState State(const std::string& id) const override;
  bool HasSuspendedDownloads() const override { return !suspended_.empty(); }
  // The suspended downloads become queued; the requester is recorded.
  void ConfirmDownloads(const std::string& requester) override;

  // Controls.
  void SetState(const std::string& id, DownloadState state);
  void Mount(const std::string& path) { mounted_.insert(path); }
  // Holds a download of the id until downloads are confirmed.
  void Suspend(const std::string& id);
  bool IsSuspended(const std::string& id) const;
  // The requesters of every confirmation, oldest first.
  const std::vector<std::string>& confirmations() const { return confirmations_; }
  bool IsMounted(const std::string& path) const { return mounted_.count(path) != 0; }
  AnswerControl& removal_answers() { return removal_answers_; }

 private:
  std::filesystem::path data_folder_;
  std::string base_url_;
  int max_parallel_ = 1;
  std::map<std::string, DownloadState> states_;  // by lower-case id
  std::set<std::string> mounted_;
  std::set<std::string> suspended_;  // by lower-case id
  std::vector<std::string> confirmations_;
  AnswerControl removal_answers_;
};

}  // namespace qm::services
