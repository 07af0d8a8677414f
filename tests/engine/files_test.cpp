// The file services: the folder switch, the user folder's parts, copy, checksum and free space.
#include "engine/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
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
  EXPECT_THROW(CopyFile("src.tbl", "no/such/folder/dest.tbl"), GameError);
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

}  // namespace
}  // namespace qm::engine
