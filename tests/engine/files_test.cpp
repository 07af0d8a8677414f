// The file services: the folder switch, the user folder's parts, copy, checksum, free space, the
// one atomic write and the one read under injected faults, the writer thread, and the check that
// no source outside the layer writes files itself.
#include "engine/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::RunTest {
 protected:
  void SetUp() override {
    game_ = (home_.path() / "game").string();
    user_ = (home_.path() / "user").string();
    fs::create_directories(game_);
    SetGameFolder(game_);
    SetUserFolder(user_);
  }
  std::string game_, user_;
};

TEST_F(FilesTest, RelativePathsFollowTheFolderSwitch) {
  ASSERT_TRUE(WriteFile("data/user.tbl", "game copy"));  // game folder is current at start
  EXPECT_TRUE(fs::exists(fs::path(game_) / "data/user.tbl"));

  SwitchToUserFolder();
  EXPECT_EQ(CurrentFolder(), user_);
  EXPECT_FALSE(FileExists("data/user.tbl"));
  ASSERT_TRUE(WriteFile("data/user.tbl", "user copy"));  // parent folders are made
  EXPECT_EQ(ReadFile("data/user.tbl"), "user copy");
  EXPECT_EQ(ResolveFilePathIn(FolderKind::Game, "data/user.tbl"), game_ + "/data/user.tbl");

  SwitchToGameFolder();
  EXPECT_EQ(ReadFile("data/user.tbl"), "game copy");
  // An absolute path does not depend on the current folder.
  std::string absolute = user_ + "/data/user.tbl";
  EXPECT_EQ(ResolveFilePath(absolute), absolute);
  EXPECT_TRUE(FileExists(absolute));
  // The process's working folder never moved.
  EXPECT_NE(fs::current_path().string(), user_);
}

TEST_F(FilesTest, UserFolderIsBuiltFromTheSettingsParts) {
  SetUserFolderRoot((home_.path() / "root").string());
  std::string folder = RequestUserFolder("Zqe", "Quill Marsh", "saves/v1", true);
  EXPECT_EQ(folder, (home_.path() / "root/Zqe/Quill Marsh/saves/v1").string());
  EXPECT_EQ(UserFolder(), folder);
  EXPECT_TRUE(fs::is_directory(folder));
  // Empty parts are skipped.
  EXPECT_EQ(RequestUserFolder("", "NOT FOUND", "", false),
            (home_.path() / "root/NOT FOUND").string());
}

TEST_F(FilesTest, UserFolderPartsCannotLeaveTheRoot) {
  SetUserFolderRoot((home_.path() / "root").string());
  const char* bad[] = {"..", "../../etc", "a/../../b", "/etc", "x/..\\..\\y"};
  for (const char* part : bad) {
    SCOPED_TRACE(part);
    EXPECT_THROW(RequestUserFolder("", part, "", true), GameError);
    EXPECT_THROW(RequestUserFolder(part, "title", "", true), GameError);
    EXPECT_THROW(RequestUserFolder("", "title", part, true), GameError);
  }
}

TEST_F(FilesTest, FixedUserFolderIsAnsweredAsItIs) {
  SetFixedUserFolder(user_);
  EXPECT_EQ(RequestUserFolder("a", "b", "c", true), user_);
}

TEST_F(FilesTest, CopyOfAMissingSourceLeavesTheDestination) {
  ASSERT_TRUE(WriteFile("dest.tbl", "keep me"));
  EXPECT_THROW(CopyFile("missing.tbl", "dest.tbl"), GameError);
  EXPECT_EQ(ReadFile("dest.tbl"), "keep me");

  ASSERT_TRUE(WriteFile("src.tbl", std::string("a\0b\r\n", 5)));
  CopyFile("src.tbl", "dest.tbl");
  EXPECT_EQ(ReadFile("dest.tbl"), std::string("a\0b\r\n", 5));
  ASSERT_TRUE(WriteFile("file", "in the way"));
  EXPECT_THROW(CopyFile("src.tbl", "file/dest.tbl"), GameError);
}

TEST_F(FilesTest, RemoveAndRenameReportFailures) {
  std::string error;
  EXPECT_FALSE(RemoveFile("missing.tbl", &error));
  EXPECT_NE(error.find("missing.tbl"), std::string::npos);
  ASSERT_TRUE(WriteFile("a.tbl", "x"));
  EXPECT_TRUE(RenameFile("a.tbl", "b.tbl"));
  EXPECT_FALSE(FileExists("a.tbl"));
  EXPECT_TRUE(RemoveFile("b.tbl"));
  EXPECT_FALSE(FileExists("b.tbl"));
  EXPECT_FALSE(RenameFile("a.tbl", "c.tbl", &error));
}

TEST_F(FilesTest, ChecksumIsTheCrc32OfTheBytesInDecimal) {
  ASSERT_TRUE(WriteFile("check.txt", "123456789"));
  EXPECT_EQ(FileChecksum("check.txt"), "3421780262");  // the CRC-32 check value 0xCBF43926
  EXPECT_EQ(ChecksumText("123456789"), "3421780262");
  ASSERT_TRUE(WriteFile("empty.txt", ""));
  EXPECT_EQ(FileChecksum("empty.txt"), "0");
  EXPECT_EQ(FileChecksum("missing.txt"), std::nullopt);
}

TEST_F(FilesTest, FreeSpaceCanBeSimulatedFull) {
  EXPECT_GT(FreeSpaceMb("data/user.tbl"), 0);  // a file not written yet: its folder answers
  SimulateFreeSpaceMb(0.5);
  EXPECT_EQ(FreeSpaceMb("data/user.tbl"), 0.5);
  SimulateFreeSpaceMb(std::nullopt);
  EXPECT_NE(FreeSpaceMb("data/user.tbl"), 0.5);
}

// ------------------------------------------------------------------ the one write and read

// The calls one WriteFile over an existing file makes, counted by a plan that never fires.
std::size_t CallsOfOneWrite(const std::string& path, const std::string& bytes) {
  PlanFileFault(FileFaultPlan{});
  EXPECT_TRUE(WriteFile(path, bytes));
  return FileCallCount();
}

TEST_F(FilesTest, AWriteStoppedAtAnyCallLeavesTheOldFileOrTheNewOne) {
  const std::string old_bytes(100000, 'o');
  const std::string new_bytes(120000, 'n');
  ASSERT_TRUE(WriteFile("data/user.tbl", old_bytes));
  const std::size_t calls = CallsOfOneWrite("data/user.tbl", new_bytes);
  ASSERT_GE(calls, 5u);  // open, write, sync, close, rename, folder sync
  for (FileFault fault : {FileFault::Fail, FileFault::Kill}) {
    for (std::size_t at = 1; at <= calls; ++at) {
      SCOPED_TRACE((fault == FileFault::Kill ? "killed at call " : "failed at call ") +
                   std::to_string(at));
      PlanFileFault(std::nullopt);
      ASSERT_TRUE(WriteFile("data/user.tbl", old_bytes));
      PlanFileFault(fault == FileFault::Kill ? KillAtFileCall(at) : FailFileCall(at));
      const bool ok = WriteFile("data/user.tbl", new_bytes);
      PlanFileFault(std::nullopt);
      EXPECT_FALSE(ok);
      const std::string now = *ReadFile("data/user.tbl");
      EXPECT_TRUE(now == old_bytes || now == new_bytes) << "a part of a file: " << now.size();
      // Only the folder sync comes after the rename: the new file stands from the rename on.
      EXPECT_EQ(now == new_bytes, at == calls);
      if (fault == FileFault::Fail) {
        EXPECT_FALSE(fs::exists(fs::path(game_) / "data/user.tbl.tmp"));
      }
    }
  }
}

TEST_F(FilesTest, AKillStopsEveryLaterCall) {
  ASSERT_TRUE(WriteFile("a.txt", "a"));
  PlanFileFault(KillAtFileCall(1));
  EXPECT_FALSE(WriteFile("b.txt", "b"));
  EXPECT_TRUE(FileLayerKilled());
  EXPECT_FALSE(WriteFile("c.txt", "c"));
  EXPECT_EQ(ReadFile("a.txt"), std::nullopt);
  EXPECT_FALSE(RemoveFile("a.txt"));
  PlanFileFault(std::nullopt);
  EXPECT_FALSE(FileLayerKilled());
  EXPECT_EQ(ReadFile("a.txt"), "a");
  EXPECT_FALSE(FileExists("b.txt"));
  EXPECT_FALSE(FileExists("c.txt"));
}

TEST_F(FilesTest, WriteErrorsNameTheFileAndTheRealCause) {
  struct Case {
    const char* name;
    std::optional<FileFaultPlan> plan;
    const char* path;
    const char* cause;
  };
  ASSERT_TRUE(WriteFile("plain", "a file"));
  fs::create_directories(fs::path(game_) / "taken/user.tbl");
  const Case cases[] = {
      {"a folder that cannot be made", FailFileCall(1, EACCES, FileCall::MakeFolder),
       "fresh/data/user.tbl", "cannot make the folder of fresh/data/user.tbl: Permission denied"},
      {"a read-only disk", FailFileCall(1, EROFS, FileCall::Open), "data/user.tbl",
       "cannot write data/user.tbl: Read-only file system"},
      {"a full disk", FailFileCall(1, ENOSPC, FileCall::Write), "data/user.tbl",
       "cannot write data/user.tbl: No space left on device"},
      {"a file where a folder should be", std::nullopt, "plain/user.tbl",
       "cannot make the folder of plain/user.tbl: Not a directory"},
      {"a folder where the file should be", std::nullopt, "taken/user.tbl",
       "cannot write taken/user.tbl: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanFileFault(c.plan);
    std::string error;
    EXPECT_FALSE(WriteFile(c.path, "bytes", &error));
    EXPECT_EQ(error, c.cause);
  }
}

TEST_F(FilesTest, ReadErrorsNameTheFile) {
  ASSERT_TRUE(WriteFile("big.bin", std::string(2000, 'x')));
  fs::create_directories(fs::path(game_) / "folder");
  struct Case {
    const char* path;
    std::size_t limit;
    const char* error;
  } cases[] = {
      {"missing.txt", kNoSizeLimit, "missing.txt: No such file or directory"},
      {"folder", kNoSizeLimit, "folder: Is a directory"},
      {"big.bin", 1999, "big.bin: File too large"},
      {"big.bin/inner", kNoSizeLimit, "big.bin/inner: Not a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ReadFile(c.path, &error, c.limit), std::nullopt) << c.path;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(ReadFile("big.bin", nullptr, 2000)->size(), 2000u);
  EXPECT_EQ(ReadFile("big.bin"), std::string(2000, 'x'));
  ASSERT_TRUE(WriteFile("empty.bin", ""));
  EXPECT_EQ(ReadFile("empty.bin"), std::string());
}

TEST_F(FilesTest, AReadIntoAGivenBufferHoldsOnlyThatFile) {
  ASSERT_TRUE(WriteFile("long.txt", std::string(5000, 'l')));
  ASSERT_TRUE(WriteFile("short.txt", "short"));
  ASSERT_TRUE(WriteFile("empty.txt", ""));
  std::string buffer;
  ASSERT_TRUE(ReadFileInto("long.txt", buffer));
  EXPECT_EQ(buffer, std::string(5000, 'l'));
  ASSERT_TRUE(ReadFileInto("short.txt", buffer));  // nothing of the longer file is left
  EXPECT_EQ(buffer, "short");
  ASSERT_TRUE(ReadFileInto("empty.txt", buffer));
  EXPECT_EQ(buffer, "");
  // A failed read, before or after the file opens, leaves the buffer empty, never the last file.
  for (const auto& [path, limit] : {std::pair{"missing.txt", kNoSizeLimit}, {"long.txt", 4999}}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(ReadFileInto("short.txt", buffer));
    std::string error;
    EXPECT_FALSE(ReadFileInto(path, buffer, &error, limit));
    EXPECT_EQ(buffer, "");
    EXPECT_NE(error.find(path), std::string::npos);
  }
}

// A read stops at the size the file has without a further look; a file that holds more than its
// size says (as the system's own files do, which say 0) is read to its end all the same.
TEST_F(FilesTest, AReadTakesTheWholeFileWhateverItsSizeSaid) {
  ASSERT_TRUE(WriteFile("sized.txt", "twelve bytes"));
  EXPECT_EQ(ReadFile("sized.txt"), "twelve bytes");
  ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
  const std::optional<std::string> status = ReadFile("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->rfind("Name:", 0), 0u);
  EXPECT_NE(status->find("\nPid:"), std::string::npos);  // past the first byte beyond the size
}

// A lookup's existence check and the read's identity of the same file in the same frame are one
// look; the identity is the file's as it is whenever the file layer changed it since, a frame
// passed, or the look served an identity already.
TEST_F(FilesTest, AnIdentityAfterAnExistenceCheckIsTheFilesAsItIs) {
  const std::string file = game_ + "/data/unit.tbl";
  struct Case {
    const char* name;
    std::function<void()> between;  // what happens after the existence check
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"a write by the file layer", [&] { ASSERT_TRUE(WriteFile(file, "written anew")); }, true},
      {"a change from outside, then a frame",
       [&] {
         testing::TempDir::Overwrite(file, "changed from outside");
         Frame(16);
       },
       true},
      {"an identity taken, then a change from outside",
       [&] {
         ASSERT_TRUE(FileIdentity(file));
         testing::TempDir::Overwrite(file, "changed from outside again");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFile(file, "one"));
    const std::optional<std::string> before = FileIdentity(file);
    ASSERT_TRUE(FileExists(file));
    c.between();
    const std::optional<std::string> identity = FileIdentity(file);
    EXPECT_EQ(identity, FileIdentity(file));  // the file's own, as a look of its own finds it
    EXPECT_EQ(identity != before, c.changed);
  }
}

TEST_F(FilesTest, ListingAndSizes) {
  ASSERT_TRUE(WriteFile("list/b.txt", "bb"));
  ASSERT_TRUE(WriteFile("list/a.txt", "a"));
  ASSERT_TRUE(MakeFolder("list/sub"));
  EXPECT_EQ(ListFolder("list"), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
  EXPECT_TRUE(ListFolder("nowhere").empty());
  EXPECT_EQ(FileSize("list/b.txt"), 2u);
  EXPECT_EQ(FileSize("list/sub"), std::nullopt);
  EXPECT_TRUE(PathExists("list/sub"));
  EXPECT_FALSE(PathExists("list/c.txt"));
}

// ------------------------------------------------------------------ the writer thread

std::shared_ptr<const std::string> Bytes(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

TEST_F(FilesTest, BackgroundWritesAreMadeInOrderAndTheirFilesWaitForThem) {
  auto save = Bytes(std::string(300000, 's'));
  FileWriteTicket first = WriteFilesInBackground(
      {{"data/user.tbl.crc", save, true, false}, {"data/user.tbl", save, false, true}});
  FileWriteTicket second =
      WriteFilesInBackground({{"data/other.txt", Bytes("other"), false, false}});
  // A read of a file being written waits for it: what the game reads is what it wrote.
  EXPECT_EQ(ReadFile("data/user.tbl"), *save);
  EXPECT_EQ(ReadFile("data/user.tbl.crc"), ChecksumText(*save));
  FileWriteResult r = WaitForFileWrites(first);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.committed, 2u);
  EXPECT_EQ(r.checksums, (std::vector<std::string>{ChecksumText(*save), ""}));
  WaitForAllFileWrites();
  EXPECT_TRUE(WaitForFileWrites(second).ok);
  EXPECT_EQ(ReadFile("data/other.txt"), "other");
  // However the file is named.
  auto spelt = Bytes(std::string(200000, 'x'));
  WriteFilesInBackground({{"data/spelt.txt", spelt, false, false}});
  EXPECT_EQ(ReadFile("data/./spelt.txt"), *spelt);
}

TEST_F(FilesTest, ABackgroundBatchStopsAtItsFirstFailure) {
  ASSERT_TRUE(WriteFile("b.txt", "old b"));
  const std::size_t calls = CallsOfOneWrite("probe.txt", "probe");
  // The second write of the batch fails at its open.
  PlanFileFault(FailFileCall(calls + 1));
  FileWriteTicket t = WriteFilesInBackground({{"a.txt", Bytes("new a"), false, false},
                                              {"b.txt", Bytes("new b"), false, false},
                                              {"c.txt", Bytes("new c"), false, false}});
  FileWriteResult r = WaitForFileWrites(t);
  PlanFileFault(std::nullopt);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.committed, 1u);
  EXPECT_EQ(r.error, "cannot write b.txt: Input/output error");
  EXPECT_EQ(ReadFile("a.txt"), "new a");
  EXPECT_EQ(ReadFile("b.txt"), "old b");
  EXPECT_FALSE(FileExists("c.txt"));
}

TEST_F(FilesTest, AGroupThatCannotBeWrittenLeavesAllItsFilesAsTheyWere) {
  ASSERT_TRUE(WriteFile("x.crc", "old crc"));
  ASSERT_TRUE(WriteFile("x", "old x"));
  fs::create_directories(fs::path(game_) / "x.tmp");  // the second file cannot be written beside
  auto bytes = Bytes("new x");
  FileWriteResult r = WaitForFileWrites(
      WriteFilesInBackground({{"x.crc", bytes, true, false}, {"x", bytes, false, true}}));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.committed, 0u);
  EXPECT_EQ(ReadFile("x.crc"), "old crc");
  EXPECT_EQ(ReadFile("x"), "old x");
  EXPECT_FALSE(fs::exists(fs::path(game_) / "x.crc.tmp"));
}

// A copy made again when it is lost (unsynced) is written and renamed as atomically, with no sync
// of a file or a folder; killed at any call, each file holds its old bytes or its new ones.
TEST_F(FilesTest, AnUnsyncedGroupIsAtomicWithoutASync) {
  const auto old_bytes = Bytes(std::string(100000, 'o'));
  const auto new_bytes = Bytes(std::string(120000, 'n'));
  auto write = [&](const std::shared_ptr<const std::string>& bytes) {
    return WaitForFileWrites(
        WriteFilesInBackground({{.path = "data/copy.tbl", .bytes = bytes, .synced = false},
                                {.path = "data/copy.tbl.crc",
                                 .bytes = bytes,
                                 .checksum = true,
                                 .joins_previous = true,
                                 .synced = false}}));
  };
  ASSERT_TRUE(write(old_bytes).ok);
  PlanFileFault(FileFaultPlan{});  // counts, never fires
  ASSERT_TRUE(write(new_bytes).ok);
  const std::size_t calls = FileCallCount();
  PlanFileFault(FailFileCall(1, EIO, FileCall::Sync));
  EXPECT_TRUE(write(old_bytes).ok);
  EXPECT_EQ(FileCallCount(), 0u);
  PlanFileFault(FailFileCall(1, EIO, FileCall::SyncFolder));
  EXPECT_TRUE(write(new_bytes).ok);
  EXPECT_EQ(FileCallCount(), 0u);
  for (std::size_t at = 1; at <= calls; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at));
    PlanFileFault(std::nullopt);
    ASSERT_TRUE(write(old_bytes).ok);
    PlanFileFault(KillAtFileCall(at));
    write(new_bytes);
    PlanFileFault(std::nullopt);
    const std::string copy = *ReadFile("data/copy.tbl");
    EXPECT_TRUE(copy == *old_bytes || copy == *new_bytes) << "a part of a file: " << copy.size();
    const std::string crc = *ReadFile("data/copy.tbl.crc");
    EXPECT_TRUE(crc == ChecksumText(*old_bytes) || crc == ChecksumText(*new_bytes)) << crc;
  }
}

// Content made on the writer thread (a picture's PNG) is written as the bytes would be; content
// that cannot be made fails the write and leaves the file as it was.
TEST_F(FilesTest, ABackgroundWriteCanMakeItsContentOnTheWriterThread) {
  ASSERT_TRUE(WriteFile("shot.png", "old"));
  FileWrite made{"made.txt", nullptr};
  made.make = [] { return std::optional<std::string>("made away"); };
  FileWrite unmade{"shot.png", nullptr};
  unmade.make = [] { return std::optional<std::string>(); };
  EXPECT_TRUE(WaitForFileWrites(WriteFilesInBackground({made})).ok);
  EXPECT_EQ(ReadFile("made.txt"), "made away");
  FileWriteResult r = WaitForFileWrites(WriteFilesInBackground({unmade}));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the content of shot.png could not be made");
  EXPECT_EQ(ReadFile("shot.png"), "old");
}

// A batch's folder changes come in their place among its files: a folder emptied before the
// files written into it, an empty folder made, and the folders synced once each after unsynced
// files, which sync nothing themselves.
TEST_F(FilesTest, ABatchChangesFoldersInItsOrderAmongItsFiles) {
  ASSERT_TRUE(WriteFile("out/old/stale.txt", "stale"));
  auto change = [](const char* path, FileWriteKind kind) {
    return FileWrite{.path = path, .bytes = nullptr, .kind = kind};
  };
  auto unsynced = [](const char* path, const char* text) {
    return FileWrite{.path = path, .bytes = Bytes(text), .synced = false};
  };
  const std::vector<FileWrite> batch = {change("out", FileWriteKind::RemoveFolder),
                                        unsynced("out/pages/a.html", "a"),
                                        unsynced("out/pages/b.html", "b"),
                                        change("out/empty", FileWriteKind::MakeFolder),
                                        change("out/pages", FileWriteKind::SyncFolder),
                                        change("out", FileWriteKind::SyncFolder)};
  PlanFileFault(FileFaultPlan{.only = FileCall::SyncFolder});  // counts the folder syncs
  FileWriteResult r = WaitForFileWrites(WriteFilesInBackground(batch));
  EXPECT_EQ(FileCallCount(), 2u);
  PlanFileFault(FileFaultPlan{.only = FileCall::Sync});
  ASSERT_TRUE(WaitForFileWrites(WriteFilesInBackground(batch)).ok);
  EXPECT_EQ(FileCallCount(), 0u);
  PlanFileFault(std::nullopt);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.committed, batch.size());
  EXPECT_FALSE(PathExists("out/old"));
  EXPECT_EQ(ReadFile("out/pages/a.html"), "a");
  EXPECT_EQ(ReadFile("out/pages/b.html"), "b");
  EXPECT_TRUE(fs::is_directory(fs::path(game_) / "out/empty"));
  EXPECT_FALSE(PathExists("out/pages/a.html.tmp"));
  // Removing a folder that is not there is no failure.
  EXPECT_TRUE(
      WaitForFileWrites(WriteFilesInBackground({change("gone", FileWriteKind::RemoveFolder)})).ok);

  // A folder change that fails stops the batch there, naming the folder.
  struct Failing {
    const char* name;
    FileCall call;
    std::size_t committed;
    const char* error;
  };
  for (const Failing& f :
       {Failing{"removal", FileCall::Remove, 0, "cannot remove the folder out: "},
        Failing{"making", FileCall::MakeFolder, 3, "cannot make the folder out/empty: "},
        Failing{"sync", FileCall::SyncFolder, 4, "cannot sync the folder out/pages: "}}) {
    SCOPED_TRACE(f.name);
    // The first folder made is the pages' folder, for the first page.
    PlanFileFault(FailFileCall(f.call == FileCall::MakeFolder ? 2 : 1, EIO, f.call));
    r = WaitForFileWrites(WriteFilesInBackground(batch));
    PlanFileFault(std::nullopt);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.committed, f.committed);
    EXPECT_EQ(r.error, std::string(f.error) + "Input/output error");
  }
}

TEST_F(FilesTest, TheEndOfTheRunFinishesWhatIsQueued) {
  const std::string folder = home_.File("kept");
  {
    ScopedRun inner;
    SetGameFolder(folder);
    WriteFilesInBackground({{"last.txt", Bytes("written"), false, false}});
  }
  EXPECT_EQ(testing::TempDir::Read(folder + "/last.txt"), "written");
}

// Below a confining folder no step of a path is followed when it is a link: every call through
// one is refused before anything happens there, says so, and nothing outside the folder changes.
TEST_F(FilesTest, NoCallFollowsALinkBelowAConfiningFolder) {
  const fs::path box = home_.path() / "box";
  fs::create_directories(box / "real");
  const std::string outside = home_.Write("outside/file.txt", "outside");
  fs::create_directory_symlink(home_.path() / "outside", box / "linked");
  fs::create_symlink(outside, box / "real/file_link");
  ConfineBelow(box.string());
  const std::string linked = (box / "linked").string();
  const std::string real = (box / "real").string();
  ASSERT_TRUE(WriteFile(real + "/mine.txt", "mine"));
  struct Case {
    const char* name;
    std::function<bool(std::string*)> call;
  };
  const Case cases[] = {
      {"write through a folder",
       [&](std::string* e) { return WriteFile(linked + "/file.txt", "x", e); }},
      {"write below it",
       [&](std::string* e) { return WriteFile(linked + "/new/file.txt", "x", e); }},
      {"append through a folder",
       [&](std::string* e) { return AppendFile(linked + "/file.txt", "x", e); }},
      {"append to a file link",
       [&](std::string* e) { return AppendFile(real + "/file_link", "x", e); }},
      {"read through a folder",
       [&](std::string* e) { return ReadFile(linked + "/file.txt", e).has_value(); }},
      {"read a file link",
       [&](std::string* e) { return ReadFile(real + "/file_link", e).has_value(); }},
      {"read a part",
       [&](std::string* e) { return ReadFilePart(real + "/file_link", 0, 9, e).has_value(); }},
      {"make a folder", [&](std::string* e) { return MakeFolder(linked + "/sub", e); }},
      {"remove through a folder",
       [&](std::string* e) { return RemoveFile(linked + "/file.txt", e); }},
      {"rename into a folder",
       [&](std::string* e) { return RenameFile(real + "/mine.txt", linked + "/mine.txt", e); }},
      {"remove a folder below it",
       [&](std::string* e) { return RemoveFolder(linked + "/sub", e); }},
      {"add to a kept log through a folder",
       [&](std::string* e) { return AppendingFile(linked + "/file.txt").Append("x", e); }},
      {"add to a kept log in a file link's place",
       [&](std::string* e) { return AppendingFile(real + "/file_link").Append("x", e); }},
      {"write in the background",
       [&](std::string* e) {
         FileWriteResult r = WaitForFileWrites(WriteFilesInBackground(
             {{linked + "/file.txt", std::make_shared<const std::string>("x"), false, false}}));
         *e = r.error;
         return r.ok;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(c.call(&error));
    EXPECT_NE(error.find("a link in its path is not followed"), std::string::npos) << error;
    EXPECT_EQ(testing::TempDir::Read(outside), "outside");
    EXPECT_EQ(ListFolder((home_.path() / "outside").string()),
              std::vector<std::string>{"file.txt"});
  }
  EXPECT_EQ(ReadFile(real + "/mine.txt"), "mine");
  EXPECT_FALSE(FileSize(real + "/file_link"));
  // A link in the place of a file is removed itself, and so is one inside a folder that goes.
  EXPECT_TRUE(RemoveFile(real + "/file_link"));
  EXPECT_TRUE(RemoveFolder(box.string()));
  EXPECT_FALSE(fs::exists(box));
  EXPECT_EQ(testing::TempDir::Read(outside), "outside");
}

// The confining folder itself may be a link; the user folder confines of itself.
TEST_F(FilesTest, TheConfiningFolderMayItselfBeALink) {
  fs::create_directories(home_.path() / "real_box");
  fs::create_directory_symlink(home_.path() / "real_box", home_.path() / "box");
  ConfineBelow((home_.path() / "box").string());
  EXPECT_TRUE(WriteFile((home_.path() / "box/a/b.txt").string(), "b"));
  EXPECT_TRUE(AppendFile((home_.path() / "box/a/b.txt").string(), "c"));
  EXPECT_EQ(ReadFilePart((home_.path() / "box/a/b.txt").string(), 1, 5), "c");
  EXPECT_EQ(testing::TempDir::Read((home_.path() / "real_box/a/b.txt").string()), "bc");
  fs::create_directories(home_.path() / "elsewhere");
  fs::create_directories(user_);
  fs::create_directory_symlink(home_.path() / "elsewhere", fs::path(user_) / "data");
  std::string error;
  EXPECT_FALSE(WriteFile(user_ + "/data/user.tbl", "save", &error));
  EXPECT_TRUE(fs::is_empty(home_.path() / "elsewhere"));
}

// An append is three calls of the fault plan (open, write, close); a failure says which file.
TEST_F(FilesTest, AnAppendGoesThroughTheFaultPlan) {
  const std::string file = user_ + "/log.txt";
  ASSERT_TRUE(AppendFile(file, "one\n"));
  PlanFileFault(FailFileCall(1, ENOSPC, FileCall::Write));
  std::string error;
  EXPECT_FALSE(AppendFile(file, "two\n", &error));
  EXPECT_EQ(error, "cannot write " + file + ": No space left on device");
  PlanFileFault(std::nullopt);
  ASSERT_TRUE(AppendFile(file, "three\n"));
  EXPECT_EQ(FileCallCount(), 3u);
  EXPECT_EQ(ReadFile(file), "one\nthree\n");
}

// A log kept open walks to its file once for all its lines: one open of the fault plan, then one
// write a line. A change the file layer makes to the file (its removal here) has the next line
// walk to it again and start it anew; a failed line says which file and the next one is tried.
TEST_F(FilesTest, AKeptLogWalksToItsFileOnceForAllItsLines) {
  const std::string file = user_ + "/data/service.log";
  AppendingFile log(file);
  PlanFileFault(FileFaultPlan{.only = FileCall::Open});  // counts the opens
  for (int line = 0; line < 5; ++line) ASSERT_TRUE(log.Append("line\n"));
  EXPECT_EQ(FileCallCount(), 1u);
  EXPECT_EQ(ReadFile(file), "line\nline\nline\nline\nline\n");
  ASSERT_TRUE(RemoveFile(file));
  ASSERT_TRUE(log.Append("after\n"));
  EXPECT_EQ(FileCallCount(), 2u);
  EXPECT_EQ(ReadFile(file), "after\n");
  PlanFileFault(FailFileCall(1, ENOSPC, FileCall::Write));
  std::string error;
  EXPECT_FALSE(log.Append("lost\n", &error));
  EXPECT_EQ(error, "cannot write " + file + ": No space left on device");
  EXPECT_TRUE(log.Append("next\n"));
  // A kill in a line leaves its first half, as a real one would, and nothing more is added.
  PlanFileFault(FileFaultPlan{.at = 1, .fault = FileFault::Kill, .only = FileCall::Write});
  EXPECT_FALSE(log.Append("killed\n"));
  EXPECT_FALSE(log.Append("dead\n"));
  PlanFileFault(std::nullopt);
  EXPECT_EQ(ReadFile(file), "after\nnext\nkil");
}

// A batch walks to each folder once for its files; a folder it removes and makes again is walked to
// afresh, so the files after the change land in the new folder.
TEST_F(FilesTest, AFolderABatchRemovesIsWalkedToAfreshForTheFilesAfterIt) {
  const std::vector<FileWrite> batch = {
      {.path = "out/pages/a.html", .bytes = Bytes("a")},
      {.path = "out", .bytes = nullptr, .kind = FileWriteKind::RemoveFolder},
      {.path = "out/pages/b.html", .bytes = Bytes("b")},
      {.path = "out/pages/c.html", .bytes = Bytes("c"), .joins_previous = true}};
  const FileWriteResult r = WaitForFileWrites(WriteFilesInBackground(batch));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.committed, batch.size());
  EXPECT_FALSE(PathExists("out/pages/a.html"));
  EXPECT_EQ(ReadFile("out/pages/b.html"), "b");
  EXPECT_EQ(ReadFile("out/pages/c.html"), "c");
  EXPECT_EQ(ListFolder("out/pages"), (std::vector<std::string>{"b.html", "c.html"}));
}

// A background write that names a file of its folder holding its bytes gives that file a second
// name; a file with other bytes, or none, leaves the bytes to be written. A Link the fault plan
// refuses fails the write and leaves the path as it was.
TEST_F(FilesTest, AWriteNamingAFileThatHoldsItsBytesLinksIt) {
  enum class Source { SameBytes, OtherBytes, Missing, AlreadyThePath };
  struct Case {
    const char* name;
    Source source;
    bool linked;
  };
  const std::string folder = user_ + "/data";
  const std::string path = folder + "/copy.tbl", source = folder + "/main.tbl";
  for (const Case& c : {Case{"the file holds the bytes", Source::SameBytes, true},
                        Case{"the file holds other bytes", Source::OtherBytes, false},
                        Case{"there is no such file", Source::Missing, false},
                        Case{"the path names the file already", Source::AlreadyThePath, true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    ASSERT_TRUE(WriteFile(path, "old"));
    if (c.source != Source::Missing) {
      ASSERT_TRUE(WriteFile(source, c.source == Source::OtherBytes ? "other" : "save"));
    }
    if (c.source == Source::AlreadyThePath) {
      fs::remove(path);
      fs::create_hard_link(source, path);
    }
    FileWrite write{.path = path, .bytes = std::make_shared<const std::string>("save")};
    write.same_as = "main.tbl";
    const FileWriteResult result = WaitForFileWrites(WriteFilesInBackground({write}));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.committed, 1u);
    EXPECT_EQ(testing::TempDir::Read(path), "save");
    EXPECT_EQ(c.source != Source::Missing && fs::equivalent(path, source), c.linked);
    EXPECT_FALSE(fs::exists(path + kTemporarySuffix));
  }
  ASSERT_TRUE(WriteFile(path, "old"));
  ASSERT_TRUE(WriteFile(source, "save"));
  PlanFileFault(FailFileCall(1, EIO, FileCall::Link));
  FileWrite write{.path = path, .bytes = std::make_shared<const std::string>("save")};
  write.same_as = "main.tbl";
  const FileWriteResult refused = WaitForFileWrites(WriteFilesInBackground({write}));
  PlanFileFault(std::nullopt);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "cannot write " + path + ": Input/output error");
  EXPECT_EQ(testing::TempDir::Read(path), "old");
}

TEST(SafeRelativePathTest, RefusesWhatCouldLeaveTheFolder) {
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"assets/data/res/static.res", true},
      {"ipad_de/", true},
      {"a..b/c", true},
      {"./a", true},
      {"", false},
      {"..", false},
      {"../x", false},
      {"a/../../x", false},
      {"a/..", false},
      {"..\\x", false},
      {"/etc/passwd", false},
      {"\\\\server\\share", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
  }
  EXPECT_FALSE(IsSafeRelativePath(std::string("a\0b", 3)));
}

// ---------------------------------------------------------------- file writes outside the layer

// Every file the program writes goes through this layer, which follows no link below a confining
// folder: no source outside it calls the system's own ways of writing, making, renaming or
// removing files, the engine's log among them.
// The text of a source with its comments, string and character literals blanked, lines kept.
std::string CodeOf(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, String, Char, Raw } state = Code;
  std::string raw_end;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    auto blank = [&](std::size_t at) {
      if (out[at] != '\n') out[at] = ' ';
    };
    auto at_line_start = [&](std::size_t at) {
      while (at > 0 && (out[at - 1] == ' ' || out[at - 1] == '\t')) --at;
      return at == 0 || out[at - 1] == '\n';
    };
    switch (state) {
      case Code:
        if (c == '#' && at_line_start(i)) {
          // A preprocessor line names headers and macros, not calls.
          state = Line;
          blank(i);
        } else if (c == '/' && next == '/') {
          state = Line;
          blank(i);
        } else if (c == '/' && next == '*') {
          state = Block;
          blank(i);
        } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(out[i - 1]))) {
          const std::size_t open = out.find('(', i + 2);
          if (open == std::string::npos) break;
          raw_end = ")" + out.substr(i + 2, open - i - 2) + "\"";
          state = Raw;
        } else if (c == '"') {
          state = String;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(out[i - 1]))) {
          state = Char;
        }
        break;
      case Line:
        if (c == '\n') state = Code;
        blank(i);
        break;
      case Block:
        if (c == '*' && next == '/') {
          blank(i);
          blank(i + 1);
          ++i;
          state = Code;
        } else {
          blank(i);
        }
        break;
      case String:
      case Char:
        if (c == '\\') {
          blank(i);
          if (i + 1 < out.size()) blank(++i);
        } else if (c == (state == String ? '"' : '\'')) {
          state = Code;
        } else {
          blank(i);
        }
        break;
      case Raw:
        if (out.compare(i, raw_end.size(), raw_end) == 0) {
          i += raw_end.size() - 1;
          state = Code;
        } else {
          blank(i);
        }
        break;
    }
  }
  return out;
}

// The system's calls that write, make, rename or remove files and folders in the code of a
// source (as CodeOf gives it), each with its line: the file streams that write, the C library's
// opening calls, std::filesystem's changes, and the system calls by their global names.
std::vector<std::string> WritingCalls(const std::string& code) {
  static const std::set<std::string, std::less<>> streams = {
      "ofstream", "fstream", "wofstream", "wfstream", "basic_ofstream", "basic_fstream"};
  static const std::set<std::string, std::less<>> c_calls = {"fopen", "freopen", "tmpfile"};
  static const std::set<std::string, std::less<>> fs_calls = {
      "create_directory", "create_directories",
      "create_symlink",   "create_directory_symlink",
      "create_hard_link", "copy",
      "copy_file",        "copy_symlink",
      "rename",           "remove",
      "remove_all",       "resize_file",
      "permissions"};
  static const std::set<std::string, std::less<>> system_calls = {
      "open",     "openat",    "creat",    "write",     "pwrite",  "rename",
      "renameat", "unlink",    "unlinkat", "mkdir",     "mkdirat", "rmdir",
      "truncate", "ftruncate", "symlink",  "symlinkat", "link",    "linkat"};
  auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::vector<std::string> found;
  std::size_t line = 1;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == '\n') ++line;
    if (!ident(code[i]) || (i > 0 && ident(code[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < code.size() && ident(code[end])) ++end;
    const std::string_view name(code.data() + i, end - i);
    // The qualifier before it: none, the global "::" alone, or a name and "::".
    bool qualified = false;
    std::string_view qualifier;
    if (i >= 2 && code[i - 1] == ':' && code[i - 2] == ':') {
      qualified = true;
      std::size_t q = i - 2;
      while (q > 0 && ident(code[q - 1])) --q;
      qualifier = std::string_view(code.data() + q, i - 2 - q);
    }
    const bool member =
        (i > 0 && code[i - 1] == '.') || (i > 1 && code.compare(i - 2, 2, "->") == 0);
    std::size_t after = end;
    while (after < code.size() && (code[after] == ' ' || code[after] == '\t')) ++after;
    const bool call = after < code.size() && code[after] == '(' && !member;
    const bool plain_or_std = !qualified || qualifier == "std";
    if ((streams.count(name) && plain_or_std) ||
        (call && c_calls.count(name) && (plain_or_std || qualifier.empty())) ||
        (call && (qualifier == "fs" || qualifier == "filesystem") && fs_calls.count(name)) ||
        (call && qualified && qualifier.empty() && system_calls.count(name)))
      found.push_back(std::to_string(line) + ": " + std::string(name));
    i = end;
  }
  return found;
}

TEST(FileWritesTest, NoSourceOutsideTheFileLayerWritesFilesItself) {
  // The file layer itself: the calls, their gate and the writer thread.
  const std::vector<std::string> layer = {"src/engine/file_ops.cpp", "src/engine/files.cpp",
                                          "src/engine/file_writer.cpp"};
  const fs::path root(QM_SOURCE_DIR);
  std::vector<std::string> found;
  std::size_t read = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc")) continue;
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (std::find(layer.begin(), layer.end(), name) != layer.end()) continue;
    ++read;
    for (const std::string& call :
         WritingCalls(CodeOf(qm::testing::TempDir::Read(entry.path().string()))))
      found.push_back(name + ":" + call);
  }
  EXPECT_GT(read, 100u);
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    return all;
  }();
}

// The check finds each kind of call, and none in comments or texts.
TEST(FileWritesTest, TheCheckFindsEveryKindOfCall) {
  const char* writing[] = {
      "std::ofstream out(path);",       "std::fstream f;",
      "FILE* f = fopen(p, \"w\");",     "fs::create_directories(p);",
      "std::filesystem::rename(a, b);", "fs::remove_all(p);",
      "int fd = ::open(p, O_WRONLY);",  "::unlink(p);",
      "x = ::mkdir(p, 0777);",
  };
  for (const char* text : writing) EXPECT_EQ(WritingCalls(CodeOf(text)).size(), 1u) << text;
  const char* harmless[] = {
      "std::ifstream in(path);",       "// std::ofstream in a comment", "#include <fstream>",
      "const char* t = \"fopen(x)\";", "/* fs::rename(a, b) */",        "file.open(path);",
      "engine::RenameFile(a, b);",     "R\"(std::ofstream)\"",          "widget->remove(child);",
  };
  for (const char* text : harmless) EXPECT_TRUE(WritingCalls(CodeOf(text)).empty()) << text;
}

}  // namespace
}  // namespace qm::engine
