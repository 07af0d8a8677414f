// The download manager: content packs by id from a base address, their per-id state, the number
// of downloads run at once, and the removal of packs kept on this device. Download ids compare
// without regard to case.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm::services {

enum class DownloadState { None, Queued, Downloading, Paused, Failed, Completed };

// The manager's two confirmation states, stored in the save as they are.
inline constexpr int kDownloadConfirmationNeeded = 0;
inline constexpr int kDownloadAutomatically = 1;

class DownloadManager {
 public:
  virtual ~DownloadManager() = default;

  virtual void SetBaseUrl(std::string url) = 0;
  virtual const std::string& BaseUrl() const = 0;
  virtual void SetMaxParallelDownloads(int count) = 0;
  virtual int MaxParallelDownloads() const = 0;

  // Unmounts and deletes the packs at these paths (relative to the local data folder), in one
  // request; `done` gets the number of files removed, on a later frame.
  virtual void RemovePacks(const std::vector<std::string>& paths,
                           std::function<void(int removed)> done = {}) = 0;

  virtual DownloadState State(const std::string& id) const = 0;
  // Queried: any state but None.
  bool IsQueried(const std::string& id) const { return State(id) != DownloadState::None; }
  bool IsCompleted(const std::string& id) const { return State(id) == DownloadState::Completed; }
  bool IsFailed(const std::string& id) const { return State(id) == DownloadState::Failed; }
  bool IsPaused(const std::string& id) const { return State(id) == DownloadState::Paused; }

  // Downloads that wait for the player's confirmation before they start (the Apple store's
  // request); a manager that never holds any answers false.
  virtual bool HasSuspendedDownloads() const { return false; }
  // Releases the suspended downloads; `requester` says who confirmed (a pack id or a dialog).
  virtual void ConfirmDownloads(const std::string& /*requester*/) {}
};

}  // namespace qm::services
