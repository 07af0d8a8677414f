// The system's file calls behind one counting, fault-planning gate, and the atomic write on them.
#include "engine/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/disk_wait.h"
#include "engine/files.h"

namespace qm::engine::file_ops {

namespace {

using Verdict = FaultGate::Verdict;

// What an operation the gate stopped answers: the planned error, or kKilled once killed.
int Stopped(FaultGate& gate, Verdict v) {
  // Kill and Dead give the same code, so a caller cannot tell whether this call or an earlier one
  // brought the kill.
  return v == Verdict::Fail ? gate.Error() : kKilled;
}

// Retries a call interrupted by a signal; gives its result.
template <class Call>
auto Retrying(Call call) {
  decltype(call()) result;
  do {
    // errno is looked at only after a negative result, since a success leaves an older EINTR
    // standing there.
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

std::string ParentOf(const std::string& path) {
  // "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can be opened as a
  // folder in each case.
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to a folder counts as a folder here, unlike in the checks made
  // with AT_SYMLINK_NOFOLLOW.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// ---------------------------------------------------------------- gate

void FaultGate::SetPlan(const std::optional<FileFaultPlan>& plan) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A new plan counts from zero and lifts an earlier kill. With no plan the gate still counts, but
  // lets the calls through.
  count_ = 0;
  killed_ = false;
  plan_ = plan ? std::make_unique<FileFaultPlan>(*plan) : nullptr;
}

FaultGate::Verdict FaultGate::Next(FileCall call) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (killed_) return Verdict::Dead;
  // Calls of another kind pass uncounted. With `only` set to Write and `at` 3, the third write is
  // hit however many opens or syncs lie between.
  if (plan_ && plan_->only && *plan_->only != call) return Verdict::Proceed;
  ++count_;
  if (!plan_ || count_ != plan_->at) return Verdict::Proceed;
  // A planned failure hits one call, because the count then moves past `at`. A kill is remembered
  // in killed_ and stops the later calls until SetPlan is called again.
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
  // Without this test, assigning a handle to itself would close the descriptor and then lose it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// ---------------------------------------------------------------- operations

namespace {

// The steps of a relative path ("a/b/c" → a, b, c), empty and "." steps left out.
std::vector<std::string> Steps(std::string_view relative) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The bound is inclusive and `start` jumps one past each slash, so the loop ends once `start`
  // passes the size. "a//b/" gives a and b, and an empty path gives no steps.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view step = relative.substr(start, end - start);
    if (!step.empty() && step != ".") out.emplace_back(step);
    start = end + 1;
  }
  return out;
}

// The part of `path` below `folder` when it lies below it ("" for the folder itself).
std::optional<std::string> Below(const std::string& folder, const std::string& path) {
  // An empty `folder` contains nothing, which is how callers ask for no confinement.
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return std::nullopt;
  if (path.size() == folder.size()) return std::string();
  if (folder.back() == '/') return path.substr(folder.size());
  // A shared prefix is not enough: "/data" must not claim "/database/x", whose next character is
  // no slash.
  if (path[folder.size()] != '/') return std::nullopt;
  return path.substr(folder.size() + 1);
}

int OpenFolder(const std::string& path, Handle& out) {
  const int fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errno;
  out = Handle(fd);
  return 0;
}

// Whether the entry of a folder is a link (without following it).
bool IsLinkAt(const Handle& folder, const std::string& name) {
  struct stat info {};
  return ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(info.st_mode);
}

// Opens a folder of a folder without following a link; kLinkRefused for a link.
int OpenStep(const Handle& folder, const std::string& name, Handle& out) {
  const int fd = Retrying([&] {
    return ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  });
  if (fd >= 0) {
    out = Handle(fd);
    return 0;
  }
  // Kept before IsLinkAt, whose own call may overwrite errno.
  const int e = errno;
  // With O_DIRECTORY and O_NOFOLLOW together a link may be reported as ENOTDIR, the same as a
  // plain file, so the entry itself is looked at to tell the two apart.
  if ((e == ELOOP || e == ENOTDIR) && IsLinkAt(folder, name)) return kLinkRefused;
  return e;
}

// Walks from an open folder down the steps, making missing folders when `make` is set.
int WalkDown(FaultGate& gate, Handle at, const std::vector<std::string>& steps, bool make,
             bool& made, Handle& out) {
  for (const std::string& step : steps) {
    Handle next;
    int e = OpenStep(at, step, next);
    if (e == ENOENT && make) {
      // `made` is shared over the whole path, so making three missing folders passes the gate as
      // one MakeFolder, not three.
      if (!made) {
        if (Verdict v = gate.Next(FileCall::MakeFolder); v != Verdict::Proceed)
          return Stopped(gate, v);
        made = true;
      }
      // Another process may have made the folder since the open failed, so EEXIST is accepted. The
      // open that follows decides whether what is there can be used.
      if (::mkdirat(at.get(), step.c_str(), 0777) != 0 && errno != EEXIST) return errno;
      e = OpenStep(at, step, next);
    }
    if (e != 0) return e;
    // The assignment closes the parent, so the walk holds at most two folders open however deep it
    // goes.
    at = std::move(next);
  }
  out = std::move(at);
  return 0;
}

// Makes an unconfined folder and its missing parents, each on the way down, so the error is
// that of the first one that cannot be made (a read-only parent says so, not "No such file or
// directory").
int MakeUnconfined(const std::string& folder) {
  std::vector<std::string> missing;
  // Collected from the deepest upwards and then made in reverse. With "/a" present, "/a/b/c"
  // collects "/a/b/c" and "/a/b", and "/a/b" is made first.
  for (std::string at = folder; !at.empty() && at != "/" && at != "." && !IsFolder(at);
       at = ParentOf(at)) {
    missing.push_back(at);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) return errno;
    // mkdir also answers EEXIST for a plain file of that name, which cannot hold the folders below
    // it.
    if (!IsFolder(*it)) return ENOTDIR;
  }
  return 0;
}

// Opens a folder by its absolute path; below `confine` through no link.
int OpenPath(FaultGate& gate, const std::string& folder, const std::string& confine, bool make,
             bool& made, Handle& out) {
  std::optional<std::string> below = Below(confine, folder);
  if (!below) {
    // Opened first: a folder that is there (the common case) costs one call; only one that cannot
    // be opened is looked at again to see whether it is to be made.
    const int opened = OpenFolder(folder, out);
    // A folder that is there but could not be opened, for lack of permission for instance, is not
    // helped by making it, so the error of the open is returned.
    if (opened == 0 || !make || IsFolder(folder)) return opened;
    if (Verdict v = gate.Next(FileCall::MakeFolder); v != Verdict::Proceed) return Stopped(gate, v);
    made = true;
    if (int e = MakeUnconfined(folder); e != 0) return e;
    return OpenFolder(folder, out);
  }
  Handle root;
  // The confining folder itself is opened with an empty `confine`, which ends the recursion after
  // one level, and links leading to it are followed. `made` is passed on, so folders made above
  // and below it count as one operation.
  if (int e = OpenPath(gate, confine, std::string(), make, made, root); e != 0) return e;
  return WalkDown(gate, std::move(root), Steps(*below), make, made, out);
}

// The name of the last step of a path.
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int ReadOpen(FaultGate& gate, const std::string& path, const std::string& confine, Handle& file,
             struct stat& info) {
  // Locating, opening and checking the file pass the gate as a single Read, and so do the later
  // reads of its bytes.
  if (Verdict v = gate.Next(FileCall::Read); v != Verdict::Proceed) return Stopped(gate, v);
  const bool confined = Below(confine, path).has_value();
  int fd = -1;
  if (confined) {
    // Each step below the confining folder is opened on its own, so a link there is refused.
    Place place;
    bool made = false;
    if (int e = OpenPath(gate, ParentOf(path), confine, false, made, place.folder); e != 0)
      return e;
    const std::string name = NameOf(path);
    fd = Retrying([&] {
      return ::openat(place.folder.get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    });
  } else {
    fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  }
  if (fd < 0) {
    const int e = errno;
    // With O_NOFOLLOW, ELOOP on a single name means that it is a link. In the unconfined open it
    // means too many links in the path, so it stays a plain system error.
    return confined && e == ELOOP ? kLinkRefused : e;
  }
  file = Handle(fd);
  // The open descriptor is examined rather than the path, so the type and size belong to the very
  // file that will be read, even if the name is replaced meanwhile.
  if (::fstat(file.get(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (!S_ISREG(info.st_mode)) return EINVAL;
  return 0;
}

}  // namespace

int Locate(FaultGate& gate, const std::string& path, const std::string& confine, bool make,
           Place& out) {
  bool made = false;
  // The last step of the path is neither opened nor checked: the file may be missing, and the
  // caller's own call deals with what is there.
  if (int e = OpenPath(gate, ParentOf(path), confine, make, made, out.folder); e != 0) return e;
  out.name = NameOf(path);
  return 0;
}

int OpenFolders::Locate(FaultGate& gate, const std::string& path, const std::string& confine,
                        bool make, const Handle*& folder, std::string& name) {
  std::string key = ParentOf(path);
  // A path given to the system cannot contain a zero byte, so it separates the two parts without
  // ambiguity. The confinement belongs to the key because it decides how links on the way were
  // treated.
  key.push_back('\0');
  key.append(confine);
  auto known = open_.find(key);
  if (known == open_.end()) {
    Place place;
    if (int e = file_ops::Locate(gate, path, confine, make, place); e != 0) return e;
    // A batch of many folders keeps a bounded number of them open.
    if (open_.size() >= kMostKept) open_.clear();
    known = open_.emplace(std::move(key), std::move(place.folder)).first;
  }
  // The pointer leads into open_, so it must not be kept over a later Locate call, which may clear
  // the map. `make` has no effect on a folder already held.
  folder = &known->second;
  name = NameOf(path);
  return 0;
}

int MakeFolders(FaultGate& gate, const std::string& folder, const std::string& confine) {
  bool made = false;
  Handle opened;
  // A folder that is already there succeeds without a MakeFolder at the gate. The opened handle is
  // dropped on return.
  return OpenPath(gate, folder, confine, true, made, opened);
}

int OpenFolderAt(FaultGate& gate, const std::string& folder, const std::string& confine,
                 Handle& out) {
  bool made = false;
  return OpenPath(gate, folder, confine, false, made, out);
}

namespace {

// Opens a file of the folder to write with the flags (O_TRUNC or O_APPEND), creating it.
int OpenToWrite(FaultGate& gate, const Handle& folder, const std::string& name, int flags,
                Handle& out) {
  if (Verdict v = gate.Next(FileCall::Open); v != Verdict::Proceed) return Stopped(gate, v);
  const int fd = Retrying([&] {
    // O_NOFOLLOW guards the last step, the one the walk to the folder did not open. The mode 0666
    // is reduced by the process's umask.
    return ::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | flags,
                    0666);
  });
  if (fd < 0) return errno == ELOOP ? kLinkRefused : errno;
  out = Handle(fd);
  return 0;
}

}  // namespace

int OpenForWriting(FaultGate& gate, const Handle& folder, const std::string& name, Handle& out) {
  return OpenToWrite(gate, folder, name, O_TRUNC, out);
}

int OpenForAppending(FaultGate& gate, const Handle& folder, const std::string& name, Handle& out) {
  return OpenToWrite(gate, folder, name, O_APPEND, out);
}

int WriteAll(FaultGate& gate, const Handle& file, std::string_view bytes) {
  // The verdict is kept because Kill is not a plain stop here: some bytes are written first. Of
  // five bytes two are written, and the call then answers kKilled.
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
    // write may take fewer bytes than asked, so the next round goes on after those already taken.
    done += static_cast<std::size_t>(n);
  }
  return v == Verdict::Kill ? kKilled : 0;
}

int Sync(FaultGate& gate, const Handle& file) {
  if (Verdict v = gate.Next(FileCall::Sync); v != Verdict::Proceed) return Stopped(gate, v);
  // Entered after the gate, so a stopped sync does not count as waiting for the disk.
  DiskWaitScope waiting;
  return Retrying([&] { return ::fsync(file.get()); }) == 0 ? 0 : errno;
}

int Close(FaultGate& gate, Handle& file) {
  // A stopped close leaves the descriptor in `file`, whose destructor closes it later.
  if (Verdict v = gate.Next(FileCall::Close); v != Verdict::Proceed) return Stopped(gate, v);
  // Not retried on EINTR: Linux has freed the descriptor by then, and a second close could hit one
  // that another thread has just opened.
  return ::close(file.release()) == 0 ? 0 : errno;
}

bool IsRegularFileAt(const Handle& folder, const std::string& name) {
  struct stat info {};
  // The entry itself is examined, so a link to a regular file gives false.
  return ::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(info.st_mode);
}

int Rename(FaultGate& gate, const Handle& from_folder, const std::string& from,
           const Handle& to_folder, const std::string& to) {
  if (Verdict v = gate.Next(FileCall::Rename); v != Verdict::Proceed) return Stopped(gate, v);
  // An existing file at `to` is replaced in one step, so a reader finds either the old or the new
  // one. Both folders must lie on the same file system.
  return ::renameat(from_folder.get(), from.c_str(), to_folder.get(), to.c_str()) == 0 ? 0 : errno;
}

int SyncFolder(FaultGate& gate, const Handle& folder) {
  if (Verdict v = gate.Next(FileCall::SyncFolder); v != Verdict::Proceed) return Stopped(gate, v);
  DiskWaitScope waiting;
  // Some file systems cannot sync a folder; the rename stands all the same.
  if (Retrying([&] { return ::fsync(folder.get()); }) != 0 && errno != EINVAL && errno != ENOTSUP)
    return errno;
  return 0;
}

int Remove(FaultGate& gate, const Handle& folder, const std::string& name) {
  if (Verdict v = gate.Next(FileCall::Remove); v != Verdict::Proceed) return Stopped(gate, v);
  // With no flags unlinkat refuses a folder; RemoveTree passes AT_REMOVEDIR for those.
  return ::unlinkat(folder.get(), name.c_str(), 0) == 0 ? 0 : errno;
}

int RemoveTree(FaultGate& gate, const Handle& folder, const std::string& name) {
  Handle inside;
  if (int e = OpenStep(folder, name, inside); e != 0) {
    // A file or a link in the folder's place goes as itself.
    return e == kLinkRefused || e == ENOTDIR ? Remove(gate, folder, name) : e;
  }
  std::vector<std::string> entries;
  {
    // fdopendir takes over the descriptor it is given and closedir closes it, so it gets a
    // duplicate. `inside` stays open for the removals below.
    const int fd = ::dup(inside.get());
    if (fd < 0) return errno;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      return errno;
    }
    // The names are gathered before anything is removed, because removing entries while reading a
    // folder leaves it open which ones readdir still reports.
    while (const dirent* entry = ::readdir(dir)) {
      const std::string entry_name = entry->d_name;
      if (entry_name != "." && entry_name != "..") entries.push_back(entry_name);
    }
    ::closedir(dir);
  }
  for (const std::string& entry : entries) {
    struct stat info {};
    if (::fstatat(inside.get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    // A link to a folder is no folder here, so the link goes and its target stays. The first error
    // ends the removal, and what was removed before it stays removed.
    const int e =
        S_ISDIR(info.st_mode) ? RemoveTree(gate, inside, entry) : Remove(gate, inside, entry);
    if (e != 0) return e;
  }
  // The folder, empty by now, is a Remove of its own: a folder with two files passes the gate
  // three times.
  if (Verdict v = gate.Next(FileCall::Remove); v != Verdict::Proceed) return Stopped(gate, v);
  return ::unlinkat(folder.get(), name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int ReadWhole(FaultGate& gate, const std::string& path, const std::string& confine,
              std::size_t max_bytes, std::string& out) {
  // Every failure goes through here, so the caller never finds half a file or the previous file's
  // bytes in `out`.
  const auto fail = [&out](int e) {
    out.clear();
    return e;
  };
  Handle file;
  struct stat info {};
  if (int e = ReadOpen(gate, path, confine, file, info); e != 0) return fail(e);
  // Refused by size before any memory is set aside; the test in the loop covers a file that grows
  // afterwards.
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return fail(EFBIG);
  // Into out's own storage, which a caller may give again for the next file. One byte beyond the
  // size, so a read that stops short at the size the file had is its end: no read is left to
  // find it (a file that grew fills the byte beyond and is read on to its end).
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  out.resize(size + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == out.size()) out.resize(out.size() + 64 * 1024);  // a file that grew
    const std::size_t asked = out.size() - done;
    const ssize_t n = ::read(file.get(), out.data() + done, asked);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
    if (done > max_bytes) return fail(EFBIG);
    // A file of 10 bytes gets room for 11; a read of 10 falls short of 11 and ends the loop. Had
    // it shrunk to 6, `done` would not match the size, and the next read would find the end by
    // returning 0.
    if (done == size && static_cast<std::size_t>(n) < asked) break;
  }
  out.resize(done);
  return 0;
}

int MapWhole(FaultGate& gate, const std::string& path, const std::string& confine,
             std::size_t max_bytes, void*& address, std::size_t& size) {
  address = nullptr;
  size = 0;
  Handle file;
  struct stat info {};
  if (int e = ReadOpen(gate, path, confine, file, info); e != 0) return e;
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return EFBIG;
  // mmap refuses a length of zero, so an empty file succeeds with a null address and size 0.
  // Callers must not take the null address for a failure.
  if (info.st_size == 0) return 0;
  void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE,
                        file.get(), 0);
  if (mapped == MAP_FAILED) return errno;
  // The mapping outlives the descriptor, which closes on return. The caller has to unmap it, using
  // the address and size given here.
  address = mapped;
  size = static_cast<std::size_t>(info.st_size);
  return 0;
}

int ReadPart(FaultGate& gate, const std::string& path, const std::string& confine,
             std::uintmax_t offset, std::size_t max_bytes, std::string& out) {
  Handle file;
  struct stat info {};
  if (int e = ReadOpen(gate, path, confine, file, info); e != 0) return e;
  const std::uintmax_t size = static_cast<std::uintmax_t>(info.st_size);
  // The offset is compared first, as the unsigned difference would wrap. For a file of 100 bytes,
  // offset 90 and a limit of 50 give 10, and offset 100 gives an empty result without error.
  const std::size_t want =
      offset >= size ? 0
                     : static_cast<std::size_t>(std::min<std::uintmax_t>(max_bytes, size - offset));
  // Read into a string of its own, so `out` keeps its old content on an error, unlike in
  // ReadWhole.
  std::string bytes(want, '\0');
  std::size_t done = 0;
  while (done < want) {
    const ssize_t n =
        ::pread(file.get(), bytes.data() + done, want - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // The file became shorter after its size was taken; what was read so far is returned as a
    // success.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  out = std::move(bytes);
  return 0;
}

std::string ErrorText(int error) {
  if (error == kKilled) return "killed";
  if (error == kLinkRefused) return "a link in its path is not followed";
  return std::strerror(error);
}

// ---------------------------------------------------------------- the atomic write

namespace {

// Where a write's path lies: its folder, from `folders` when given, else opened for this call.
struct WritePlace {
  Place own;
  // Points either at own.folder or into the caller's OpenFolders. A copied or moved WritePlace
  // would still point into the first one, so it is filled and used in place.
  const Handle* folder = nullptr;
  std::string name;
};

int LocateWrite(FaultGate& gate, const std::string& path, const std::string& confine, bool make,
                OpenFolders* folders, WritePlace& out) {
  if (folders) return folders->Locate(gate, path, confine, make, out.folder, out.name);
  if (int e = Locate(gate, path, confine, make, out.own); e != 0) return e;
  out.folder = &out.own.folder;
  out.name = out.own.name;
  return 0;
}

}  // namespace

WriteOutcome PrepareWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                          std::string_view bytes, const std::string& shown, bool sync,
                          OpenFolders* folders) {
  WriteOutcome out;
  WritePlace place;
  if (int e = LocateWrite(gate, path, confine, true, folders, place); e != 0) {
    out.error = (e == kLinkRefused ? "cannot write " : "cannot make the folder of ") + shown +
                ": " + ErrorText(e);
    return out;
  }
  // The temporary file lies beside its target, so the rename stays within one file system. Commit
  // and discard derive the same name from the path.
  const std::string temp = place.name + kTemporarySuffix;
  Handle file;
  int e = OpenForWriting(gate, *place.folder, temp, file);
  if (e != 0) {
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  e = WriteAll(gate, file, bytes);
  // The bytes are synced before CommitWrite renames the file; otherwise a power loss could leave
  // the new name on incomplete content.
  if (e == 0 && sync) e = Sync(gate, file);
  if (e == 0) {
    // Closed explicitly, since some file systems report a failed write only at close, and the
    // destructor would drop that error.
    e = Close(gate, file);
  } else {
    // The destructor's close bypasses the gate, so it neither counts as an operation nor replaces
    // the error in `e`.
    file = Handle();
  }
  if (e != 0) {
    // After a kill the temporary file stays, as it would had the process died there. After another
    // error it is removed, and the first error is the one reported.
    if (e != kKilled) Remove(gate, *place.folder, temp);
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.ok = true;
  return out;
}

WriteOutcome CommitWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                         const std::string& shown, bool sync_folder, OpenFolders* folders) {
  WriteOutcome out;
  WritePlace place;
  // No folder is made here: PrepareWrite must have run for the same path, or there is no temporary
  // file to rename.
  if (int e = LocateWrite(gate, path, confine, false, folders, place); e != 0) {
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  const std::string temp = place.name + kTemporarySuffix;
  if (int e = Rename(gate, *place.folder, temp, *place.folder, place.name); e != 0) {
    if (e != kKilled) Remove(gate, *place.folder, temp);
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  // Set before the folder is synced: if that sync fails, the outcome has `committed` without `ok`,
  // meaning the new file is in place but may not survive a power loss.
  out.committed = true;
  if (!sync_folder) {
    out.ok = true;
    return out;
  }
  if (int e = SyncFolder(gate, *place.folder); e != 0) {
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.ok = true;
  return out;
}

namespace {

// Whether the open file holds exactly the bytes.
bool Holds(const Handle& file, const struct stat& info, std::string_view bytes) {
  // The sizes are compared first, so a file of another length is turned down without being read.
  if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) != bytes.size())
    return false;
  std::string read(bytes.size(), '\0');
  std::size_t done = 0;
  while (done < read.size()) {
    const ssize_t n =
        ::pread(file.get(), read.data() + done, read.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // An end before the expected size means that the file shrank, which counts as different
    // content.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return read == bytes;
}

}  // namespace

WriteOutcome PrepareLink(FaultGate& gate, const std::string& path, const std::string& confine,
                         const std::string& source, std::string_view bytes,
                         const std::string& shown, OpenFolders* folders) {
  WriteOutcome out;
  WritePlace place;
  // The write says why it cannot.
  if (LocateWrite(gate, path, confine, false, folders, place) != 0) return out;
  if (Verdict v = gate.Next(FileCall::Link); v != Verdict::Proceed) {
    out.error = "cannot write " + shown + ": " + ErrorText(Stopped(gate, v));
    return out;
  }
  const int fd = Retrying([&] {
    return ::openat(place.folder->get(), source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  });
  // From here on, `ok` without `linked` means that no link could be used and nothing was prepared,
  // so the bytes still have to be written. A missing source is such a case, not an error.
  if (fd < 0) {
    out.ok = true;
    return out;
  }
  const Handle file(fd);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !Holds(file, info, bytes)) {
    out.ok = true;
    return out;
  }
  struct stat there {};
  // Equal device and inode numbers mean that the path already names this very file. Renaming one
  // name of a file onto another does nothing and would leave the temporary name behind, so no link
  // is made then.
  const bool in_place =
      ::fstatat(place.folder->get(), place.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      there.st_dev == info.st_dev && there.st_ino == info.st_ino;
  const std::string temp = place.name + kTemporarySuffix;
  if (!in_place) {
    // The file is linked through its open descriptor, so the file checked is the file linked.
    const std::string opened = "/proc/self/fd/" + std::to_string(file.get());
    // linkat does not replace an existing name, so a leftover temporary entry must go first;
    // ENOENT just means there was none.
    if (::unlinkat(place.folder->get(), temp.c_str(), 0) != 0 && errno != ENOENT) {
      out.ok = true;
      return out;
    }
    if (::linkat(AT_FDCWD, opened.c_str(), place.folder->get(), temp.c_str(), AT_SYMLINK_FOLLOW) !=
        0) {
      out.ok = true;
      return out;
    }
  }
  int e = 0;
  {
    DiskWaitScope waiting;
    // Equal bytes may so far exist only in memory, so the source is synced before its new name is
    // committed.
    e = Retrying([&] { return ::fdatasync(file.get()); }) == 0 ? 0 : errno;
  }
  if (e != 0) {
    // When the file is in place this call made no temporary name, so there is nothing to take
    // back.
    if (!in_place) ::unlinkat(place.folder->get(), temp.c_str(), 0);
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.ok = true;
  out.linked = true;
  // Tells the caller which commit fits: CommitInPlace when true, as CommitWrite would find no
  // temporary file to rename.
  out.in_place = in_place;
  return out;
}

WriteOutcome CommitInPlace(FaultGate& gate, const std::string& path, const std::string& confine,
                           const std::string& shown, bool sync_folder, OpenFolders* folders) {
  WriteOutcome out;
  // The path already names the right file, so this holds from the start, even if the folder sync
  // below fails.
  out.committed = true;
  if (!sync_folder) {
    out.ok = true;
    return out;
  }
  WritePlace place;
  int e = LocateWrite(gate, path, confine, false, folders, place);
  if (e == 0) e = SyncFolder(gate, *place.folder);
  if (e != 0) {
    out.error = "cannot write " + shown + ": " + ErrorText(e);
    return out;
  }
  out.ok = true;
  return out;
}

void DiscardWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                  OpenFolders* folders) {
  WritePlace place;
  // The result is dropped: a missing temporary file is as good as a removed one. After a kill the
  // gate stops the removal too, and the file stays.
  if (LocateWrite(gate, path, confine, false, folders, place) == 0)
    Remove(gate, *place.folder, place.name + kTemporarySuffix);
}

WriteOutcome AtomicWrite(FaultGate& gate, const std::string& path, const std::string& confine,
                         std::string_view bytes, const std::string& shown) {
  // The rename happens in the folder the bytes were written in, walked to once.
  OpenFolders folders;
  // Both steps sync, the file before the rename and the folder after it. If preparing fails, its
  // outcome is returned with the target untouched.
  WriteOutcome out = PrepareWrite(gate, path, confine, bytes, shown, true, &folders);
  return out.ok ? CommitWrite(gate, path, confine, shown, true, &folders) : out;
}

}  // namespace qm::engine::file_ops
