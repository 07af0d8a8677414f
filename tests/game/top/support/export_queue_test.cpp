// The support mode's export queue: steps a frame at a time, exports one after another, the
// progress line, a step that stops its export, the files of an export as one batch with each
// folder synced once, and frames that go on while the writer thread writes them.
#include "game/top/support/export_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/disk_wait.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/top/support/export_run.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

class ExportQueueTest : public RunTest {
 protected:
  void SetUp() override { engine::SetUserFolder(home_.File("home")); }
  bool HomeHas(const std::string& relative) const {
    return engine::FileExists(home_.File("home/" + relative));
  }
  std::string HomeFile(const std::string& relative) const {
    return TempDir::Read(home_.File("home/" + relative));
  }
  // A step that notes its name and writes a file of that name.
  ExportQueue::Step Writes(const std::string& name) {
    return [this, name](ExportFiles& files) {
      ran_.push_back(name);
      files.Write("support/out/" + name + ".txt", name);
    };
  }
  std::vector<std::string> ran_;
};

TEST_F(ExportQueueTest, StepsRunAFrameEachAndExportsOneAfterAnother) {
  ExportQueue::Start({"First", {Writes("a1"), Writes("a2")}});
  ExportQueue::Start({"Second", {Writes("b1")}});
  EXPECT_TRUE(ran_.empty());  // nothing in the frame that started them
  std::vector<std::string> lines = {ExportQueue::ProgressLine()};
  std::vector<std::size_t> ran_by_frame;
  FinishExports([&] {
    ran_by_frame.push_back(ran_.size());
    if (lines.back() != ExportQueue::ProgressLine()) lines.push_back(ExportQueue::ProgressLine());
  });
  EXPECT_EQ(ran_, (std::vector<std::string>{"a1", "a2", "b1"}));
  ASSERT_GE(ran_by_frame.size(), 3u);
  EXPECT_EQ(ran_by_frame[0], 1u);
  EXPECT_EQ(ran_by_frame[1], 2u);
  EXPECT_EQ(lines, (std::vector<std::string>{"First: part 1 of 2 (1 more waiting)",
                                             "First: part 2 of 2 (1 more waiting)",
                                             "First: writing 2 files (1 more waiting)",
                                             "Second: part 1 of 1", "Second: writing 1 file", ""}));
  for (const char* name : {"a1", "a2", "b1"})
    EXPECT_EQ(HomeFile(std::string("support/out/") + name + ".txt"), name);
  EXPECT_TRUE(engine::LogContains("First: 2 files written."));
}

TEST_F(ExportQueueTest, AStepThatRaisesStopsItsExportWithNothingWrittenAndTheNextGoesOn) {
  engine::ClearLogRecord();
  ExportQueue::Start(
      {"Broken",
       {Writes("made_before"), [](ExportFiles&) { throw GameError("the catalogue lacks a name"); },
        Writes("never")}});
  ExportQueue::Start({"After", {Writes("after")}});
  const ExportRun run = FinishExports();
  EXPECT_EQ(run.errors, std::vector<std::string>{"the catalogue lacks a name"});
  EXPECT_TRUE(engine::LogContains("Broken: stopped; nothing of it was written."));
  EXPECT_EQ(ran_, (std::vector<std::string>{"made_before", "after"}));
  EXPECT_FALSE(HomeHas("support/out/made_before.txt"));
  EXPECT_TRUE(HomeHas("support/out/after.txt"));
}

TEST_F(ExportQueueTest, FilesAreWrittenUnsyncedAndEachFolderTheyChangedIsSyncedOnce) {
  ExportFiles files;
  files.Write("support/x/html/a.html", "a");
  files.Write("support/x/html/b.html", "b");
  files.WriteMade("support/x/img/p.png", [] { return std::optional<std::string>("png"); });
  files.EmptyFolder("support/y/");
  EXPECT_EQ(files.FileCount(), 3u);
  std::vector<engine::FileWrite> batch = files.TakeBatch();
  EXPECT_TRUE(files.empty());
  std::vector<std::string> synced;
  for (const engine::FileWrite& w : batch) {
    if (w.kind == engine::FileWriteKind::Write) {
      EXPECT_FALSE(w.synced) << w.path;
    }
    if (w.kind == engine::FileWriteKind::SyncFolder) synced.push_back(w.path);
  }
  const std::string home = home_.File("home");
  EXPECT_EQ(synced, (std::vector<std::string>{home + "/support/x/html", home + "/support/x/img",
                                              home + "/support/x", home + "/support/y",
                                              home + "/support", home}));
  engine::PlanFileFault(engine::FileFaultPlan{.only = engine::FileCall::Sync});
  const engine::FileWriteResult written =
      engine::WaitForFileWrites(engine::WriteFilesInBackground(std::move(batch)));
  EXPECT_EQ(engine::FileCallCount(), 0u);
  engine::PlanFileFault(std::nullopt);
  EXPECT_TRUE(written.ok) << written.error;
  EXPECT_EQ(HomeFile("support/x/img/p.png"), "png");
  EXPECT_TRUE(engine::PathExists(home + "/support/y"));
}

// The temporary files below "support/" of the home, relative to it.
std::vector<std::string> Temporaries(const std::string& home) {
  std::vector<std::string> found;
  if (!std::filesystem::exists(home + "/support")) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home + "/support"))
    if (entry.path().extension() == ".tmp")
      found.push_back(std::filesystem::relative(entry.path(), home).string());
  return found;
}

// Killed at each file call of an export's writes: what the kill left (temporary files among it)
// is gone once the next export starts, the files that export writes are whole, and a write under
// way keeps its temporary file.
TEST_F(ExportQueueTest, AnExportStartedClearsTheTemporaryFilesAKilledOneLeft) {
  const std::string home = home_.File("home");
  bool left_any = false;
  for (std::size_t at = 1;; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at));
    std::filesystem::remove_all(home);
    engine::PlanFileFault(engine::KillAtFileCall(at));
    ExportQueue::Start({"Killed", {Writes("a"), [](ExportFiles& files) {
                                     files.Write("support/deep/er/b.html", "b");
                                   }}});
    FinishExports();
    const bool killed = engine::FileLayerKilled();
    engine::PlanFileFault(std::nullopt);
    left_any = left_any || !Temporaries(home).empty();
    ExportQueue::Start({"Next", {Writes("c")}});
    EXPECT_TRUE(Temporaries(home).empty());
    FinishExports();
    EXPECT_EQ(HomeFile("support/out/c.txt"), "c");
    if (!killed) break;
  }
  EXPECT_TRUE(left_any) << "no kill left a temporary file";

  // A write under way: its temporary file stays, and its file is written.
  engine::HoldFileWrites(true);
  engine::WriteFileInBackground(home + "/support/out/held.txt", "held", [](const std::string&) {});
  home_.Write("home/support/out/held.txt.tmp", "being written");
  home_.Write("home/support/out/left.txt.tmp", "left");
  EXPECT_EQ(ExportQueue::RemoveLeftTemporaries(), 1);
  EXPECT_EQ(Temporaries(home), std::vector<std::string>{"support/out/held.txt.tmp"});
  engine::HoldFileWrites(false);
  engine::WaitForAllFileWrites();
  EXPECT_EQ(HomeFile("support/out/held.txt"), "held");
}

// With a window's pacing no frame waits for the writer thread: the frames go on, the line says
// the export is writing, and its end comes at the first frame after the files are written.
TEST_F(ExportQueueTest, FramesGoOnWhileTheWriterThreadWritesAnExport) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  engine::HoldFileWrites(true);
  ExportQueue::Start({"Held", {Writes("held")}});
  const double waited = engine::GameThreadDiskWaitMs();
  for (int frame = 0; frame < 10; ++frame) engine::Frame(16);
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), waited);
  EXPECT_EQ(ExportQueue::ProgressLine(), "Held: writing 1 file");
  // (Looked at past the file layer, which would wait for the held writer.)
  EXPECT_FALSE(std::filesystem::exists(home_.File("home/support/out/held.txt")));
  engine::HoldFileWrites(false);
  engine::WaitForAllFileWrites();
  engine::Frame(16);
  EXPECT_FALSE(ExportQueue::IsBusy());
  EXPECT_EQ(HomeFile("support/out/held.txt"), "held");
  engine::SetFramePacing(engine::FramePacing::Virtual);
}

}  // namespace
}  // namespace qm::testing
