// The system's file calls behind one counting, fault-planning gate, and the atomic write on them.
#include "engine/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/files.h"

namespace qm::engine::file_ops {

namespace {

using Verdict = FaultGate::Verdict;

// What an operation the gate stopped answers: the planned error, or kKilled once killed.
int Stopped(FaultGate& gate, Verdict v) {
  return v == Verdict::Fail ? gate.Error() : kKilled;
}

// Retries a call interrupted by a signal; gives its result.
template <class Call>
auto Retrying(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// ---------------------------------------------------------------- gate

void FaultGate::SetPlan(const std::optional<FileFaultPlan>& plan) {
  std::lock_guard<std::mutex> lock(mutex_);
  count_ = 0;
  killed_ = false;
  plan_ = plan ? std::make_unique<FileFaultPlan>(*plan) : nullptr;
}

FaultGate::Verdict FaultGate::Next(FileCall call) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (killed_) return Verdict::Dead;
  if (plan_ && plan_->only && *plan_->only != call) return Verdict::Proceed;
  ++count_;
  if (!plan_ || count_ != plan_->at) return Verdict::Proceed;
  if (plan_->fault == FileFault::Fail) return Verdict::Fail;
  killed_ = true;
  return Verdict::Kill;
}

int FaultGate::Error() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return plan_ ? plan_->error : EIO;
}

std::size_t FaultGate::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

bool FaultGate::Killed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return killed_;
}

// ---------------------------------------------------------------- handle

Handle::~Handle() {
  if (fd_ >= 0) ::close(fd_);
}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// ---------------------------------------------------------------- operations

int MakeFolders(FaultGate& gate, const std::string& folder) {
  if (Verdict v = gate.Next(FileCall::MakeFolder); v != Verdict::Proceed) return Stopped(gate, v);
  // Each missing folder on the way down, so the error is that of the first one that cannot be
  // made (a read-only parent says so, not "No such file or directory").
  std::vector<std::string> missing;
  for (std::string at = folder; !at.empty() && at != "/" && at != "." && !IsFolder(at);
       at = ParentOf(at)) {
    missing.push_back(at);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) return errno;
    if (!IsFolder(*it)) return ENOTDIR;
  }
  return 0;
}

int OpenForWriting(FaultGate& gate, const std::string& path, Handle& out) {
  if (Verdict v = gate.Next(FileCall::Open); v != Verdict::Proceed) return Stopped(gate, v);
  const int fd = Retrying([&] {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  });
  if (fd < 0) return errno;
  out = Handle(fd);
  return 0;
}

int WriteAll(FaultGate& gate, const Handle& file, std::string_view bytes) {
  const Verdict v = gate.Next(FileCall::Write);
  if (v == Verdict::Fail || v == Verdict::Dead) return Stopped(gate, v);
  // Killed in the middle of writing: the first half reached the file.
  const std::size_t end = v == Verdict::Kill ? bytes.size() / 2 : bytes.size();
  std::size_t done = 0;
  while (done < end) {
    const ssize_t n = ::write(file.get(), bytes.data() + done, end - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return v == Verdict::Kill ? kKilled : 0;
}

int Sync(FaultGate& gate, const Handle& file) {
  if (Verdict v = gate.Next(FileCall::Sync); v != Verdict::Proceed) return Stopped(gate, v);
  return Retrying([&] { return ::fsync(file.get()); }) == 0 ? 0 : errno;
}

int Close(FaultGate& gate, Handle& file) {
  if (Verdict v = gate.Next(FileCall::Close); v != Verdict::Proceed) return Stopped(gate, v);
  return ::close(file.release()) == 0 ? 0 : errno;
}

int Rename(FaultGate& gate, const std::string& from, const std::string& to) {
  if (Verdict v = gate.Next(FileCall::Rename); v != Verdict::Proceed) return Stopped(gate, v);
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int SyncFolder(FaultGate& gate, const std::string& folder) {
  if (Verdict v = gate.Next(FileCall::SyncFolder); v != Verdict::Proceed) return Stopped(gate, v);
  const int fd =
      Retrying([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errno;
  Handle dir(fd);
  // Some file systems cannot sync a folder; the rename stands all the same.
  if (Retrying([&] { return ::fsync(dir.get()); }) != 0 && errno != EINVAL && errno != ENOTSUP)
    return errno;
  return 0;
}

int Remove(FaultGate& gate, const std::string& path) {
  if (Verdict v = gate.Next(FileCall::Remove); v != Verdict::Proceed) return Stopped(gate, v);
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int ReadWhole(FaultGate& gate, const std::string& path, std::size_t max_bytes, std::string& out) {
  if (Verdict v = gate.Next(FileCall::Read); v != Verdict::Proceed) return Stopped(gate, v);
  const int fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return errno;
  Handle file(fd);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return EFBIG;
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() + 64 * 1024);  // a file that grew
    const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    if (done > max_bytes) return EFBIG;
  }
  bytes.resize(done);
  out = std::move(bytes);
  return 0;
}

std::string ErrorText(int error) {
  if (error == kKilled) return "killed";
  return std::strerror(error);
}

// ---------------------------------------------------------------- the atomic write

WriteOutcome PrepareWrite(FaultGate& gate, const std::string& path, std::string_view bytes,
                          const std::string& shown) {
  WriteOutcome out;
  const std::string folder = ParentOf(path);
  if (!IsFolder(folder)) {
    if (int e = MakeFolders(gate, folder); e != 0) {
      out.error = "cannot make the folder of " + shown + ": " + ErrorText(e);
      return out;
    }
  }
  const std::string temp = path + kTemporarySuffix;
  Handle file;
  int e = OpenForWriting(gate, temp, file);
  if (e != 0) {
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  e = WriteAll(gate, file, bytes);
  if (e == 0) e = Sync(gate, file);
  if (e == 0) {
    e = Close(gate, file);
  } else {
    file = Handle();
  }
  if (e != 0) {
    if (e != kKilled) Remove(gate, temp);
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.ok = true;
  return out;
}

WriteOutcome CommitWrite(FaultGate& gate, const std::string& path, const std::string& shown) {
  WriteOutcome out;
  const std::string temp = path + kTemporarySuffix;
  if (int e = Rename(gate, temp, path); e != 0) {
    if (e != kKilled) Remove(gate, temp);
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.committed = true;
  if (int e = SyncFolder(gate, ParentOf(path)); e != 0) {
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.ok = true;
  return out;
}

void DiscardWrite(FaultGate& gate, const std::string& path) {
  Remove(gate, path + kTemporarySuffix);
}

WriteOutcome AtomicWrite(FaultGate& gate, const std::string& path, std::string_view bytes,
                         const std::string& shown) {
  WriteOutcome out = PrepareWrite(gate, path, bytes, shown);
  return out.ok ? CommitWrite(gate, path, shown) : out;
}

}  // namespace qm::engine::file_ops
