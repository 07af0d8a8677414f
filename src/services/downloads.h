// The download manager: content packs by download id from a base address, each a list of files,
// with their progress, pause, failure and completion, downloads held for the player's
// confirmation, the free space for local data, and the removal of packs kept on this device.
// Download ids compare without regard to case; callbacks report ids in lower case.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm::services {

enum class DownloadState { None, Queued, Downloading, Paused, Failed, Completed };

// The manager's two confirmation states, stored in the save as they are.
inline constexpr int kDownloadConfirmationNeeded = 0;
inline constexpr int kDownloadAutomatically = 1;

// One file of a download: its address (absolute, or relative to the base address) and the size
// the request names (0: unknown).
struct DownloadFile {
  std::string url;
  double size = 0;
};

struct DownloadOptions {
  bool mount = true;     // mount the download as soon as it completes
  bool restart = false;  // start again from nothing, even when completed
  bool requested_by_player = false;
  bool hold = false;  // wait for the player's confirmation before starting
};

struct DownloadCallbacks {
  std::function<void(const std::string& id)> completed;
  std::function<void(const std::string& id, const std::string& message)> failed;
  std::function<void(const std::string& id, const std::string& message)> paused;
  std::function<void(const std::string& tag, double size)> prompted;
  std::function<void(const std::string& tag, double size)> confirmed;
};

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

  // Queries a download: it starts (or waits for confirmation) and reports through the callbacks.
  // A completed download stays completed unless `restart` is set; a failed or paused one goes on
  // from what it already has.
  virtual void Query(const std::string& id, const std::vector<DownloadFile>& files,
                     const DownloadOptions& options) = 0;

  virtual DownloadState State(const std::string& id) const = 0;
  // Queried: any state but None.
  bool IsQueried(const std::string& id) const { return State(id) != DownloadState::None; }
  bool IsCompleted(const std::string& id) const { return State(id) == DownloadState::Completed; }
  bool IsFailed(const std::string& id) const { return State(id) == DownloadState::Failed; }
  bool IsPaused(const std::string& id) const { return State(id) == DownloadState::Paused; }
  // Progress in percent, 0 to 100.
  virtual double Progress(const std::string& id) const = 0;
  // The status messages of a download in one state (running is Downloading), oldest first.
  virtual std::vector<std::string> StatusMessages(const std::string& id,
                                                  DownloadState state) const = 0;

  // Free space for local data, in megabytes.
  virtual double FreeSpaceMb() const = 0;

  // Downloads that wait for the player's confirmation before they start.
  virtual bool HasSuspendedDownloads() const = 0;
  // Their total size in bytes.
  virtual double SuspendedDownloadSize() const = 0;
  // Asks the player about the held downloads; the prompted callback follows.
  virtual void PromptDownloads(const std::string& tag) = 0;
  // Starts the held downloads; the confirmed callback follows.
  virtual void ConfirmDownloads(const std::string& tag) = 0;

  // The five callbacks; a default (empty) member clears that callback.
  virtual void SetCallbacks(DownloadCallbacks callbacks) = 0;
};

}  // namespace qm::services
