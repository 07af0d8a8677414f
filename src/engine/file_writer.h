// The engine's writer thread: batches of atomic writes made in order away from the game thread,
// and the waits that keep the game thread's own file calls behind the batches on the same files.
// files.h is its public face.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_ops.h"
#include "engine/files.h"

namespace qm::engine {

// One queued batch: its writes (absolute paths, with the names shown in errors and the folders
// they are confined to) and, once done, its result. The writer's lock guards `done` and `result`.
class FileWriteBatch {
 public:
  std::vector<FileWrite> writes;
  std::vector<std::string> shown;
  std::vector<std::string> confines;
  bool done = false;
  FileWriteResult result;
};

namespace file_ops {

class Writer {
 public:
  explicit Writer(std::shared_ptr<FaultGate> gate) : gate_(std::move(gate)) {}
  // Finishes what is queued, then stops the thread.
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  FileWriteTicket Queue(std::vector<FileWrite> writes, std::vector<std::string> shown,
                        std::vector<std::string> confines);
  FileWriteResult Wait(const FileWriteTicket& ticket);
  bool IsDone(const FileWriteTicket& ticket);
  // Takes a batch out of the queue when the thread has not started it; false once it has.
  bool Cancel(const FileWriteTicket& ticket);
  // Waits while a queued batch writes the file (an absolute path).
  void WaitForPath(const std::string& path);
  // Whether a queued batch, or the one the thread writes now, writes the file (an absolute path).
  bool IsPending(const std::string& path);
  void WaitForAll();
  void Hold(bool hold);

 private:
  void Loop();
  void Run(FileWriteBatch& batch);

  std::shared_ptr<FaultGate> gate_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<FileWriteTicket> queue_;
  std::multiset<std::string> pending_paths_;
  FileWriteTicket running_;  // the batch the thread writes now
  bool held_ = false;        // a test holds the thread: it starts no batch
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace file_ops
}  // namespace qm::engine
