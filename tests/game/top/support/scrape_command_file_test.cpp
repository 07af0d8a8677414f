// The sprite command file of the friends-service export: the texture file name taken from a
// texture path, the lines of one picture (backslashes in the copied path, the plain file name in
// the target), paths that are not plain left out with a log line, and the file in the home.
#include "game/top/support/scrape_command_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/html_log.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

class ScrapeCommandFileTest : public RunTest {
 protected:
  void SetUp() override { engine::SetUserFolder(home_.File("user")); }
  std::string Written() { return TempDir::Read(home_.File("user/") + ScrapeCommandFile::kPath); }
};

TEST_F(ScrapeCommandFileTest, TheTextureFileNameIsTheFirstRunBeforeOneCharacterAndPng) {
  const struct {
    const char* path;
    std::optional<std::string> name;
  } cases[] = {
      {"assets/data/textures/items/tool_item_rope.png", "tool_item_rope.png"},
      {"art/Items/rope@2x.png", "rope@2x.png"},
      // A character outside the run starts a new one.
      {"art/my-item.png", "item.png"},
      {"art/MyItem.png", "tem.png"},
      // The first place counts, even in a folder's name.
      {"pics_png/rope.png", "pics_png"},
      {"art/rope.jpg", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScrapeCommandFile::TextureFileName(c.path), c.name) << c.path;
  EXPECT_EQ(ScrapeCommandFile::DoubleSizePath("a/b/rope.png"), "a/b/rope@2x.png");
}

TEST_F(ScrapeCommandFileTest, OnlyPlainPathsPass) {
  const struct {
    const char* path;
    bool safe;
  } cases[] = {
      {"assets/data/textures/items/rope@2x.png", true},
      {"a-b_c.D/9", true},
      {"", false},
      {"a b.png", false},
      {"a\"b.png", false},
      {"a&del.png", false},
      {"a\\b.png", false},
      {"%CD%.png", false},
      {"a\nb.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ScrapeCommandFile::IsSafePath(c.path), c.safe) << c.path;
}

TEST_F(ScrapeCommandFileTest, OnePictureIsACopyAndFourEditorLines) {
  ScrapeCommandFile file;
  file.InitCMDFile();
  EXPECT_EQ(file.text(), "start /w scripts\\delay.vbs 1000\n");
  EXPECT_TRUE(file.CopyFileAndWriteCmdCommandForSprite(
      "gifts", "assets/data/textures/items/rope@2x.png", ScrapeCommandFile::kEditorScript,
      "assets/data/textures/items/rope.png"));
  // Without a name path the source's own name stands.
  EXPECT_TRUE(file.CopyFileAndWriteCmdCommandForSprite("help_requests", "art/cup@2x.png", "script",
                                                       std::nullopt));
  ExportFiles files;
  file.Close(files);
  const engine::FileWriteResult written =
      engine::WaitForFileWrites(engine::WriteFilesInBackground(files.TakeBatch()));
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(Written(),
            "start /w scripts\\delay.vbs 1000\n"
            "copy \"..\\..\\ipad\\assets\\data\\textures\\items\\rope@2x.png\" "
            "\"result\\gifts\\rope.png\"\n"
            "scripts\\Photoshop.lnk, \"%CD%\\result\\gifts\\rope.png\"\n"
            "start /w scripts\\delay.vbs 150\n"
            "scripts\\Photoshop.lnk \"%CD%\\scripts\\start_macros_new_gfx.jsx\"\n"
            "start /w scripts\\delay.vbs 150\n"
            "copy \"..\\..\\ipad\\art\\cup@2x.png\" \"result\\help_requests\\cup@2x.png\"\n"
            "scripts\\Photoshop.lnk, \"%CD%\\result\\help_requests\\cup@2x.png\"\n"
            "start /w scripts\\delay.vbs 150\n"
            "scripts\\Photoshop.lnk \"%CD%\\scripts\\script.jsx\"\n"
            "start /w scripts\\delay.vbs 150\n");
}

TEST_F(ScrapeCommandFileTest, APictureWithAPathThatIsNotPlainIsLeftOutWithALogLine) {
  const struct {
    const char* folder;
    const char* source;
    const char* script;
  } cases[] = {
      {"gifts", "art/a b@2x.png", "s"},      {"gifts", "art/x\" & del *@2x.png", "s"},
      {"gifts", "../../secret@2x.png", "s"}, {"gi fts", "art/a@2x.png", "s"},
      {"gifts", "art/a@2x.png", "s&x"},      {"gifts", "art/picture.jpg", "s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    engine::ClearLogRecord();
    ScrapeCommandFile file;
    file.InitCMDFile();
    EXPECT_FALSE(
        file.CopyFileAndWriteCmdCommandForSprite(c.folder, c.source, c.script, std::nullopt));
    EXPECT_TRUE(engine::LogContains("left out"));
    EXPECT_EQ(file.text(), "start /w scripts\\delay.vbs 1000\n");
  }
}

}  // namespace
}  // namespace qm::testing
