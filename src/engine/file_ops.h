// The operating system's file calls as the engine's file layer makes them, each through one gate
// that counts it and can make it fail or "kill" the program there (the fault plan of files.h).
// Paths are absolute; every call answers 0 or the system's error number. Only the file layer and
// its writer thread use these; everything else goes through files.h.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qm::engine {

enum class FileFault;
enum class FileCall;
struct FileFaultPlan;

namespace file_ops {

// The error number of an operation refused because the program was "killed" before it.
inline constexpr int kKilled = -1;

// Counts the operations and applies the fault plan. Shared by the game thread and the writer
// thread, so it locks.
class FaultGate {
 public:
  enum class Verdict { Proceed, Fail, Kill, Dead };

  void SetPlan(const std::optional<FileFaultPlan>& plan);
  // The verdict on the next operation, of that kind.
  Verdict Next(FileCall call);
  std::size_t Count() const;
  bool Killed() const;
  // The error number a planned failure answers.
  int Error() const;

 private:
  mutable std::mutex mutex_;
  std::size_t count_ = 0;  // the calls the plan counts
  std::unique_ptr<FileFaultPlan> plan_;
  bool killed_ = false;
};

// An open file descriptor, closed (without a check) when it goes.
class Handle {
 public:
  Handle() = default;
  explicit Handle(int fd) : fd_(fd) {}
  ~Handle();
  Handle(Handle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Makes the folder and its missing parents.
int MakeFolders(FaultGate& gate, const std::string& folder);
// Creates or empties a file for writing.
int OpenForWriting(FaultGate& gate, const std::string& path, Handle& out);
// Writes every byte (a "kill" here writes the first half).
int WriteAll(FaultGate& gate, const Handle& file, std::string_view bytes);
int Sync(FaultGate& gate, const Handle& file);
int Close(FaultGate& gate, Handle& file);
int Rename(FaultGate& gate, const std::string& from, const std::string& to);
// Flushes a folder's entries (a rename inside it) to the disk.
int SyncFolder(FaultGate& gate, const std::string& folder);
int Remove(FaultGate& gate, const std::string& path);
// Reads a whole regular file; larger than `max_bytes` is EFBIG.
int ReadWhole(FaultGate& gate, const std::string& path, std::size_t max_bytes, std::string& out);

// The system's text of an error number ("Permission denied"; "killed" for kKilled).
std::string ErrorText(int error);

// How one atomic write ended: `committed` once the new file has taken the old one's name.
struct WriteOutcome {
  bool ok = false;
  bool committed = false;
  std::string error;
};

// The one atomic write, in its two halves. Preparing makes missing folders and writes the bytes
// to "<path>.tmp" and syncs them (the temporary file is removed when that fails); committing
// renames the temporary file over the path and syncs the folder. The path holds the old bytes or
// the new ones, never a part. `shown` names the file in error texts.
WriteOutcome PrepareWrite(FaultGate& gate, const std::string& path, std::string_view bytes,
                          const std::string& shown);
WriteOutcome CommitWrite(FaultGate& gate, const std::string& path, const std::string& shown);
// Removes the temporary file of a write prepared and never committed.
void DiscardWrite(FaultGate& gate, const std::string& path);
WriteOutcome AtomicWrite(FaultGate& gate, const std::string& path, std::string_view bytes,
                         const std::string& shown);

}  // namespace file_ops
}  // namespace qm::engine
