// The support mode's exports, a step a frame, their files written on the writer thread.
#include "game/top/support/export_queue.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/pending_writes.h"
#include "game/top/support/html_export.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// An absolute path in one spelling, without a closing slash.
std::string Plain(const std::string& path) {
  std::string plain = fs::path(path).lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return plain;
}

}  // namespace

std::string ExportFiles::HomeFile(std::string_view relative) {
  if (!engine::IsSafeRelativePath(relative))
    throw GameError("'" + std::string(relative) + "' is not a path inside the home");
  return Plain(HtmlExport::HomePath(relative));
}

void ExportFiles::Add(engine::FileWrite write) {
  write.synced = false;
  writes_.push_back(std::move(write));
}

void ExportFiles::EmptyFolder(std::string_view relative) {
  const std::string folder = HomeFile(relative);
  Add({.path = folder, .bytes = nullptr, .kind = engine::FileWriteKind::RemoveFolder});
  Add({.path = folder, .bytes = nullptr, .kind = engine::FileWriteKind::MakeFolder});
}

void ExportFiles::MakeFolder(std::string_view relative) {
  Add({.path = HomeFile(relative), .bytes = nullptr, .kind = engine::FileWriteKind::MakeFolder});
}

void ExportFiles::Write(std::string_view relative, std::string bytes) {
  Add({.path = HomeFile(relative), .bytes = std::make_shared<const std::string>(std::move(bytes))});
  ++files_;
}

void ExportFiles::WriteMade(std::string_view relative,
                            std::function<std::optional<std::string>()> make) {
  Add({.path = HomeFile(relative), .bytes = nullptr, .make = std::move(make)});
  ++files_;
}

std::vector<engine::FileWrite> ExportFiles::TakeBatch() {
  const std::string home = Plain(engine::UserFolder());
  // Each folder whose entries the batch changed, with the folders above it up to the home.
  std::set<std::string> folders;
  for (const engine::FileWrite& w : writes_) {
    fs::path folder =
        w.kind == engine::FileWriteKind::Write ? fs::path(w.path).parent_path() : fs::path(w.path);
    if (w.kind == engine::FileWriteKind::RemoveFolder) folder = folder.parent_path();
    for (; folder.string().size() >= home.size() && folder.string().rfind(home, 0) == 0;
         folder = folder.parent_path()) {
      folders.insert(folder.string());
      if (folder.string() == home) break;
    }
  }
  std::vector<std::string> deepest_first(folders.begin(), folders.end());
  std::stable_sort(
      deepest_first.begin(), deepest_first.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
      });
  std::vector<engine::FileWrite> batch = std::move(writes_);
  writes_.clear();
  files_ = 0;
  for (std::string& folder : deepest_first)
    batch.push_back(
        {.path = std::move(folder), .bytes = nullptr, .kind = engine::FileWriteKind::SyncFolder});
  return batch;
}

namespace ExportQueue {

namespace {

struct Running {
  Export job;
  std::size_t next = 0;  // the step that runs next
  ExportFiles files;
  bool writing = false;     // its files are with the writer thread
  std::size_t written = 0;  // how many
};

struct State {
  std::deque<Running> queue;  // the running export first
  bool start_swept = false;   // what a killed run left is gone
};

State& S() {
  return Run().Get<State>();
}

std::string Files(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

void Tick();

void TickNextFrame() {
  engine::Post(Tick);
}

// The running export is done: the next one starts at the next frame.
void Finish() {
  State& s = S();
  s.queue.pop_front();
  if (!s.queue.empty()) TickNextFrame();
}

void Written(const engine::FileWriteResult& result) {
  Running& running = S().queue.front();
  if (result.ok) {
    engine::LogNotice(running.job.name + ": " + Files(running.written) + " written.");
  } else {
    engine::LogError(running.job.name + ": the files could not be written: " + result.error);
  }
  Finish();
}

// Runs the running export's next step, or hands its files to the writer thread after its last.
void Tick() {
  State& s = S();
  if (s.queue.empty()) return;
  Running& running = s.queue.front();
  if (running.next < running.job.steps.size()) {
    const Step& step = running.job.steps[running.next++];
    if (!engine::Guard([&] { step(running.files); })) {
      engine::LogError(running.job.name + ": stopped; nothing of it was written.");
      Finish();
      return;
    }
    TickNextFrame();
    return;
  }
  if (running.files.empty()) {
    Finish();
    return;
  }
  running.writing = true;
  running.written = running.files.FileCount();
  const engine::FileWriteTicket ticket = engine::WriteFilesInBackground(running.files.TakeBatch());
  engine::WhenFileWritesDone(ticket, 0, Written);
}

}  // namespace

int RemoveLeftTemporaries() {
  // The exports' folders lie a few levels deep; nothing deeper is looked into.
  constexpr std::size_t kDeepest = 8;
  int removed = 0;
  std::vector<std::pair<std::string, std::size_t>> folders = {{"support", 0}};
  while (!folders.empty()) {
    const auto [folder, depth] = std::move(folders.back());
    folders.pop_back();
    const std::string full = engine::ResolveFilePathIn(engine::FolderKind::User, folder);
    for (const std::string& name : engine::ListFolder(full)) {
      const std::string relative = folder + "/" + name;
      const std::string path = full + "/" + name;
      if (!engine::FileSize(path)) {
        // Not a regular file: a folder's entries are looked at (a file lists none).
        if (depth < kDeepest) folders.emplace_back(relative, depth + 1);
        continue;
      }
      if (!name.ends_with(engine::kTemporarySuffix)) continue;
      const std::string target =
          path.substr(0, path.size() - std::strlen(engine::kTemporarySuffix));
      if (engine::FileWritePending(target)) continue;
      std::string error;
      if (engine::RemoveFile(path, &error)) {
        engine::LogNotice("Removed '" + relative + "', left by a write that never ended.");
        ++removed;
      } else {
        engine::LogWarning("Couldn't remove '" + relative + "'. Error : " + error);
      }
    }
  }
  return removed;
}

void RemoveWhatAKilledRunLeft() {
  State& s = S();
  if (s.start_swept || IsBusy()) return;
  s.start_swept = true;
  RemoveLeftTemporaries();
}

void Start(Export job) {
  // What a killed export left goes before the next one writes; an export under way keeps its own.
  if (!IsBusy()) RemoveLeftTemporaries();
  State& s = S();
  Running running;
  running.job = std::move(job);
  s.queue.push_back(std::move(running));
  if (s.queue.size() == 1) TickNextFrame();
}

bool IsBusy() {
  return !S().queue.empty();
}

std::string ProgressLine() {
  const State& s = S();
  if (s.queue.empty()) return {};
  const Running& running = s.queue.front();
  std::string line = running.job.name + ": ";
  const std::size_t steps = running.job.steps.size();
  if (running.writing)
    line += "writing " + Files(running.written);
  else
    line += "part " + std::to_string(std::min(running.next + 1, steps)) + " of " +
            std::to_string(steps);
  if (s.queue.size() > 1) line += " (" + std::to_string(s.queue.size() - 1) + " more waiting)";
  return line;
}

}  // namespace ExportQueue
}  // namespace qm
