// The writer thread: one queue of batches, each write made by the one atomic write.
#include "engine/file_writer.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/disk_wait.h"

namespace qm::engine::file_ops {

namespace {

// One spelling per file ("a//b/./c" is "a/b/c"), so a call waits whatever way it names the file.
std::string PathKey(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  return std::filesystem::path(a).parent_path() == std::filesystem::path(b).parent_path();
}

// Makes a folder change of a batch; its error text, empty when it was made.
std::string ChangeFolder(FaultGate& gate, const FileWrite& change, const std::string& confine,
                         const std::string& shown) {
  switch (change.kind) {
    case FileWriteKind::RemoveFolder: {
      Place place;
      int e = Locate(gate, change.path, confine, false, place);
      if (e == 0) e = RemoveTree(gate, place.folder, place.name);
      if (e == 0 || e == ENOENT) return {};
      return "cannot remove the folder " + shown + ": " + ErrorText(e);
    }
    case FileWriteKind::MakeFolder:
      if (int e = MakeFolders(gate, change.path, confine); e != 0)
        return "cannot make the folder " + shown + ": " + ErrorText(e);
      return {};
    case FileWriteKind::SyncFolder: {
      Handle folder;
      int e = OpenFolderAt(gate, change.path, confine, folder);
      if (e == 0) e = SyncFolder(gate, folder);
      if (e != 0) return "cannot sync the folder " + shown + ": " + ErrorText(e);
      return {};
    }
    case FileWriteKind::Write:
      break;
  }
  return {};
}

}  // namespace

Writer::~Writer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

FileWriteTicket Writer::Queue(std::vector<FileWrite> writes, std::vector<std::string> shown,
                              std::vector<std::string> confines) {
  auto batch = std::make_shared<FileWriteBatch>();
  batch->writes = std::move(writes);
  batch->shown = std::move(shown);
  batch->confines = std::move(confines);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const FileWrite& w : batch->writes) pending_paths_.insert(PathKey(w.path));
    queue_.push_back(batch);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  changed_.notify_all();
  return batch;
}

FileWriteResult Writer::Wait(const FileWriteTicket& ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  engine::WaitOnDisk(lock, changed_, [&] { return ticket->done; });
  return ticket->result;
}

bool Writer::IsDone(const FileWriteTicket& ticket) {
  std::lock_guard<std::mutex> lock(mutex_);
  return ticket->done;
}

bool Writer::Cancel(const FileWriteTicket& ticket) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ticket->done || ticket == running_) return false;
    auto queued = std::find(queue_.begin(), queue_.end(), ticket);
    if (queued == queue_.end()) return false;
    queue_.erase(queued);
    for (FileWrite& w : ticket->writes) {
      pending_paths_.erase(pending_paths_.find(PathKey(w.path)));
      w.bytes.reset();
    }
    ticket->result = FileWriteResult{};
    ticket->result.error = "replaced by a later write before it started";
    ticket->done = true;
  }
  changed_.notify_all();
  return true;
}

void Writer::WaitForPath(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (pending_paths_.empty()) return;
  const std::string key = PathKey(path);
  engine::WaitOnDisk(lock, changed_, [&] { return pending_paths_.count(key) == 0; });
}

bool Writer::IsPending(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_paths_.count(PathKey(path)) != 0;
}

void Writer::Hold(bool hold) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = hold;
  }
  changed_.notify_all();
}

void Writer::WaitForAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  engine::WaitOnDisk(lock, changed_, [&] { return queue_.empty() && pending_paths_.empty(); });
}

void Writer::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (!held_ && !queue_.empty()); });
    if (queue_.empty()) return;  // stopping, and everything queued is written
    FileWriteTicket batch = queue_.front();
    running_ = batch;
    lock.unlock();
    Run(*batch);
    lock.lock();
    running_ = nullptr;
    queue_.pop_front();
    for (FileWrite& w : batch->writes) {
      pending_paths_.erase(pending_paths_.find(PathKey(w.path)));
      // A written batch keeps its result, not its bytes: whoever made them may use their
      // storage again while the ticket is still held.
      w.bytes.reset();
    }
    batch->done = true;
    changed_.notify_all();
  }
}

// Runs on the writer thread; touches nothing but the batch and the disk. `done` is set under the
// lock afterwards, so the result is complete before anyone reads it.
void Writer::Run(FileWriteBatch& batch) {
  FileWriteResult& result = batch.result;
  const std::vector<FileWrite>& writes = batch.writes;
  result.checksums.assign(writes.size(), std::string());
  std::map<const std::string*, std::string> checksum_of;  // each buffer's checksum, made once
  std::vector<bool> in_place(writes.size(), false);       // the path names its content already
  // The folders walked to so far: the files of one folder walk to it once in a batch.
  OpenFolders folders;
  auto discard = [&](std::size_t j) {
    if (!in_place[j]) DiscardWrite(*gate_, writes[j].path, batch.confines[j], &folders);
  };
  for (std::size_t first = 0; first < writes.size();) {
    if (writes[first].kind != FileWriteKind::Write) {
      folders.Forget();  // a folder made or removed: the ones walked to may be others now
      result.error = ChangeFolder(*gate_, writes[first], batch.confines[first], batch.shown[first]);
      if (!result.error.empty()) return;
      ++result.committed;
      ++first;
      continue;
    }
    std::size_t end = first + 1;
    while (end < writes.size() && writes[end].joins_previous &&
           writes[end].kind == FileWriteKind::Write)
      ++end;
    // Every file of the group is written beside its target first...
    for (std::size_t i = first; i < end; ++i) {
      const FileWrite& w = writes[i];
      std::string_view content = w.bytes ? std::string_view(*w.bytes) : std::string_view();
      std::optional<std::string> made;
      if (w.make) {
        made = w.make();
        if (!made) {
          for (std::size_t j = first; j < i; ++j) discard(j);
          result.error = "the content of " + batch.shown[i] + " could not be made";
          return;
        }
        content = *made;
      }
      if (w.checksum) {
        auto found = checksum_of.find(w.bytes.get());
        if (found == checksum_of.end())
          found = checksum_of.emplace(w.bytes.get(), ChecksumText(content)).first;
        result.checksums[i] = found->second;
        content = found->second;
      }
      WriteOutcome prepared;
      if (!w.same_as.empty()) {
        prepared = PrepareLink(*gate_, w.path, batch.confines[i], w.same_as, content,
                               batch.shown[i], &folders);
        in_place[i] = prepared.in_place;
      }
      if (w.same_as.empty() || (prepared.ok && !prepared.linked))  // not linked: written
        prepared = PrepareWrite(*gate_, w.path, batch.confines[i], content, batch.shown[i],
                                w.synced, &folders);
      if (!prepared.ok) {
        for (std::size_t j = first; j < i; ++j) discard(j);
        result.error = prepared.error;
        return;
      }
    }
    // ...then they take their names, in order; a folder is synced once the files of the group
    // that follow each other in it have taken theirs, before the next group starts (when one of
    // them is synced).
    bool sync_due = false;
    for (std::size_t i = first; i < end; ++i) {
      sync_due = sync_due || writes[i].synced;
      const bool last_in_folder = i + 1 == end || !SameFolder(writes[i].path, writes[i + 1].path);
      const bool sync_folder = last_in_folder && sync_due;
      if (last_in_folder) sync_due = false;
      WriteOutcome committed = in_place[i]
                                   ? CommitInPlace(*gate_, writes[i].path, batch.confines[i],
                                                   batch.shown[i], sync_folder, &folders)
                                   : CommitWrite(*gate_, writes[i].path, batch.confines[i],
                                                 batch.shown[i], sync_folder, &folders);
      if (committed.committed) ++result.committed;
      if (!committed.ok) {
        for (std::size_t j = i + 1; j < end; ++j) discard(j);
        result.error = committed.error;
        return;
      }
    }
    first = end;
  }
  result.ok = true;
}

}  // namespace qm::engine::file_ops
