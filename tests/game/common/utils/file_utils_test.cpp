// Whole-file copy and checksum side files.
#include "game/common/utils/file_utils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "support/test_run.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs the copy, checksum and existence helpers on real files in a folder held by the fixture,
// which gtest builds anew for each test. Tests write their input through dir_, call a helper with
// the path, and read the files back from disk beside checking the returned text. A checksum is
// kept in a side file named like the data file plus ".crc", so save_file_crc has to run before
// check_file_crc can hold. The copy tests also count the folder's entries to show that nothing
// extra stays after success or failure.
class FileUtilsTest : public ::testing::Test {
 protected:
  // Files of the folder, to see that nothing temporary is left behind.
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path()), {}));
  }
  qm::testing::TestRun run_;
  TempDir dir_;
};

TEST_F(FileUtilsTest, RelativePathsResolveAgainstTheEngineCurrentFolder) {
  engine::SetUserFolder(dir_.path().string());
  // From here relative names mean files in dir_; the absolute path further down must reach the
  // same file and side file.
  engine::SwitchToUserFolder();
  dir_.Write("data/user.tbl", "return {}");
  EXPECT_TRUE(is_file_exist("data/user.tbl"));
  EXPECT_EQ(save_file_crc("data/user.tbl"), "save crc ok");
  EXPECT_TRUE(check_file_crc(dir_.File("data/user.tbl")));
  EXPECT_EQ(os_copy("data/user.tbl", "data/user.tbl.bak"), "copy ok");
  EXPECT_EQ(TempDir::Read(dir_.File("data/user.tbl.bak")), "return {}");
}

TEST_F(FileUtilsTest, CopyReplacesTheWholeDestination) {
  // The length of 14 keeps the bytes behind the embedded zero; from the literal alone the string
  // would stop after "with".
  const std::string bytes("line\r\nwith\0nul", 14);
  auto src = dir_.Write("save.dat", bytes);
  // Its 32 characters outlast the 14 new bytes, so a copy that did not truncate would leave a tail
  // here.
  auto dst = dir_.Write("backup.dat", "an older and much longer content");
  EXPECT_EQ(os_copy(src, dst), "copy ok");
  EXPECT_EQ(TempDir::Read(dst), bytes);
  EXPECT_EQ(os_copy(src, dir_.File("new.dat")), "copy ok");
  EXPECT_EQ(TempDir::Read(dir_.File("new.dat")), bytes);
  EXPECT_EQ(os_copy(src, src), "copy ok");  // onto itself keeps the content
  EXPECT_EQ(TempDir::Read(src), bytes);
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(FileUtilsTest, FailedCopyLeavesTheDestinationAsItWas) {
  auto dst = dir_.Write("backup.dat", "keep me");
  try {
    os_copy(dir_.File("missing.dat"), dst);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos);
  }
  EXPECT_EQ(TempDir::Read(dst), "keep me");

  auto src = dir_.Write("save.dat", "data");
  fs::create_directory(dir_.path() / "folder");
  EXPECT_THROW(os_copy(src, dir_.File("folder")), GameError);          // rename onto a folder
  EXPECT_THROW(os_copy(src, dir_.File("save.dat/x.dat")), GameError);  // a file is in the way
  // backup.dat, save.dat and the folder make 3; counted before the next copy, which adds the
  // folder nowhere.
  EXPECT_EQ(FileCount(), 3u) << "a temporary file was left behind";
  EXPECT_EQ(os_copy(src, dir_.File("nowhere/x.dat")), "copy ok");  // missing folders are made
  EXPECT_EQ(TempDir::Read(dir_.File("nowhere/x.dat")), "data");
}

TEST_F(FileUtilsTest, ExistenceTest) {
  auto f = dir_.Write("a.txt", "");
  EXPECT_TRUE(is_file_exist(f));
  EXPECT_FALSE(is_file_exist(dir_.File("b.txt")));
  EXPECT_FALSE(is_file_exist(dir_.path().string()));
}

TEST_F(FileUtilsTest, ChecksumIsTheDecimalCrc32OfTheBytes) {
  auto f = dir_.Write("save.dat", "123456789");
  EXPECT_EQ(file_checksum(f), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(save_file_crc(f), "save crc ok");
  // 0xCBF43926 in decimal, ten digits and no line end.
  EXPECT_EQ(TempDir::Read(f + ".crc"), "3421780262");
  EXPECT_EQ(get_file_crc(f), "3421780262");
  auto empty = dir_.Write("empty.dat", "");
  save_file_crc(empty);
  EXPECT_EQ(get_file_crc(empty), "0");
  EXPECT_TRUE(check_file_crc(empty));
}

TEST_F(FileUtilsTest, SideFileChecks) {
  struct Case {
    const char* name;
    void (*change)(const TempDir&, const std::string&);
    bool valid;
  } cases[] = {
      {"fresh side file", [](const TempDir&, const std::string&) {}, true},
      {"file changed", [](const TempDir& d, const std::string&) { d.Write("save.dat", "other"); },
       false},
      {"side file removed", [](const TempDir&, const std::string& f) { fs::remove(f + ".crc"); },
       false},
      {"side file empty", [](const TempDir& d, const std::string&) { d.Write("save.dat.crc", ""); },
       false},
      {"side file with a line end",
       [](const TempDir& d, const std::string& f) {
         // Exact text is compared, not the number it spells, so one extra character is enough to
         // fail.
         d.Write("save.dat.crc", get_file_crc(f) + "\n");
       },
       false},
      {"file removed", [](const TempDir&, const std::string& f) { fs::remove(f); }, false},
  };
  for (const auto& c : cases) {
    // Rewritten each round because earlier rows change or remove it; the old side file goes too,
    // so no row inherits it.
    auto f = dir_.Write("save.dat", "money = 10");
    fs::remove(f + ".crc");
    save_file_crc(f);
    c.change(dir_, f);
    EXPECT_EQ(check_file_crc(f), c.valid) << c.name;
  }
}

TEST_F(FileUtilsTest, MissingSideFile) {
  auto f = dir_.Write("save.dat", "x");
  EXPECT_EQ(get_file_crc(f), "");
  EXPECT_FALSE(check_file_crc(f));
  EXPECT_FALSE(check_file_crc(dir_.File("none.dat")));
  EXPECT_THROW(save_file_crc(dir_.File("none.dat")), GameError);
  // The failed save must not leave a side file for data that is not there.
  EXPECT_FALSE(is_file_exist(dir_.File("none.dat.crc")));
}

}  // namespace
}  // namespace qm
