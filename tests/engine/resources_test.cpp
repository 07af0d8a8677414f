// Resource search paths and resource lists: prefix order and replacement, refused paths, sprite
// sizes with missing sprites reported, and the whole set of screen lists replaced per call.
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/value.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/widget_hooks.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Runs resource lookups and resource lists against files that each test writes under its home
// folder, which SetUp makes the game folder. A test first lays out files with home_.Write, then
// sets the search state (prefixes, mounted folders, static and screen lists), and finally compares
// what the lookups return with the full paths from Game() or with sizes. That state is shared by
// the whole engine and is replaced by later calls, so the order of statements inside a test is
// part of what it checks.
class ResourcesTest : public testing::RunTest {
 protected:
  void SetUp() override { SetGameFolder(home_.path().string()); }
  std::string Game(const std::string& name) { return home_.File(name); }
};

TEST_F(ResourcesTest, PrefixesAreTriedInOrderThenThePlainPath) {
  home_.Write("ipad_de/strings.tbl", "de");
  home_.Write("ipad/strings.tbl", "ipad");
  home_.Write("strings.tbl", "plain");
  home_.Write("ipad/only_ipad.tbl", "ipad");

  struct Case {
    std::vector<std::string> prefixes;
    std::string path;
    // Holds nullopt when neither a prefixed path nor the plain one exists. With {"ipad_de/"},
    // only_ipad.tbl is tried as ipad_de/only_ipad.tbl and then as only_ipad.tbl; the copy in ipad/
    // doesn't count.
    std::optional<std::string> found;
  } cases[] = {
      {{"ipad_de/", "ipad/"}, "strings.tbl", Game("ipad_de/strings.tbl")},
      {{"ipad/", "ipad_de/"}, "strings.tbl", Game("ipad/strings.tbl")},
      // Each call replaces the whole list: ipad_de/ is no longer searched.
      {{"ipad/"}, "strings.tbl", Game("ipad/strings.tbl")},
      {{"xlarge/"}, "strings.tbl", Game("strings.tbl")},
      {{}, "strings.tbl", Game("strings.tbl")},
      {{"ipad_de/"}, "only_ipad.tbl", std::nullopt},
      {{"ipad_de/", "ipad/"}, "missing.tbl", std::nullopt},
  };
  // The cases share one prefix list and run in sequence, so a leftover shows up: were ipad/ still
  // searched in the xlarge/ case, strings.tbl would come from ipad/ and not from the plain path.
  for (const auto& c : cases) {
    SetResourceSearchPrefixes(c.prefixes);
    EXPECT_EQ(FindResourceFile(c.path), c.found) << c.path << " with " << c.prefixes.size();
  }
}

TEST_F(ResourcesTest, MountedFoldersComeBeforeTheGameFolder) {
  home_.Write("ipad/a.res", "game");
  home_.Write("packs/p1/ipad/a.res", "pack");
  SetResourceSearchPrefixes({"ipad/"});
  // The folder is named relative to the game folder, and the prefixes apply inside it too: a.res
  // resolves to packs/p1/ + ipad/ + a.res.
  MountResourceFolder("packs/p1");
  EXPECT_EQ(FindResourceFile("a.res"), Game("packs/p1/ipad/a.res"));
  UnmountResourceFolder("packs/p1");
  EXPECT_EQ(FindResourceFile("a.res"), Game("ipad/a.res"));
}

// A resource file is read once per run: a screen loaded again takes the same tree without a
// read, until the file layer writes the file anew; a mounted pack's copy is its own file.
TEST_F(ResourcesTest, AResourceFileIsReadOncePerRunUntilItChanges) {
  home_.Write("fx/sparks.ptc", "particles = { effects = { \"sparks\" } }\n");
  home_.Write("packs/p1/fx/sparks.ptc", "particles = { effects = { \"pack_sparks\" } }\n");
  std::string error;
  const TableRef first = ReadResourceData("fx/sparks.ptc", "effect file", error);
  ASSERT_NE(first, nullptr) << error;
  // The file was already read above, yet the count below must be 0, so it covers the calls made
  // after this plan. No fault is expected to strike; the plan is here for the count.
  PlanFileFault(FailFileCall(1000000, EIO, FileCall::Read));
  EXPECT_EQ(ReadResourceData("fx/sparks.ptc", "effect file", error), first);
  EXPECT_EQ(FileCallCount(), 0u);
  PlanFileFault(std::nullopt);

  MountResourceFolder("packs/p1");
  const TableRef pack = ReadResourceData("fx/sparks.ptc", "effect file", error);
  ASSERT_NE(pack, nullptr) << error;
  // The returned tree is the table assigned to particles in the file, so effects is looked up
  // directly. List indices start at 1.
  EXPECT_EQ(pack->RawGet("effects").AsTable()->RawGet(1), Value("pack_sparks"));
  UnmountResourceFolder("packs/p1");

  // Written through the file layer, since that is what makes the kept tree stale; the next read of
  // the same path must then give the new contents.
  ASSERT_TRUE(WriteFile(Game("fx/sparks.ptc"), "particles = { effects = { \"embers\" } }\n"));
  const TableRef changed = ReadResourceData("fx/sparks.ptc", "effect file", error);
  ASSERT_NE(changed, nullptr) << error;
  EXPECT_EQ(changed->RawGet("effects").AsTable()->RawGet(1), Value("embers"));

  // The unclosed table can't be parsed: the result is null and the error text names the file.
  home_.Write("fx/broken.ptc", "effects = {");
  EXPECT_EQ(ReadResourceData("fx/broken.ptc", "effect file", error), nullptr);
  EXPECT_NE(error.find("fx/broken.ptc"), std::string::npos) << error;
}

TEST_F(ResourcesTest, PathsAndPrefixesThatLeaveTheInstallationAreRefused) {
  home_.Write("secret.txt", "x");
  home_.Write("assets/a.res", "x");
  SetResourceSearchPrefixes({"ipad/"});
  EXPECT_THROW(SetResourceSearchPrefixes({"ipad/", "../"}), GameError);
  EXPECT_THROW(SetResourceSearchPrefixes({"/etc/"}), GameError);
  EXPECT_EQ(ResourceSearchPrefixes(), std::vector<std::string>{"ipad/"});  // unchanged
  // This path would end at an existing file within the game folder, and is refused all the same
  // because it contains "..". A refused lookup gives nullopt and a log line, whereas a refused
  // prefix throws.
  EXPECT_EQ(FindResourceFile("assets/../secret.txt"), std::nullopt);
  EXPECT_EQ(FindResourceFile(Game("secret.txt")), std::nullopt);
  EXPECT_TRUE(LogContains("refused resource path"));
}

TEST_F(ResourcesTest, SpriteSizesComeFromTheListsAndMissingOnesAreReported) {
  // Two forms are covered on purpose: this list assigns a resources table while the screen lists
  // return theirs, and a size is given either by position, { 0, 0 }, or by the names w and h.
  home_.Write(
      "assets/data/res/static.res",
      "resources = { sprites = { nill_spr = { 0, 0 }, close_btn_up_spr = { w = 55, h = 55 } },\n"
      "  animations = { throbber_anim = { w = 42, h = 42, frames = 12, duration = 600 } } }\n");
  home_.Write("assets/data/res/map.res",
              "return { sprites = { map_back_spr = { w = 1366, h = 768 },\n"
              "  close_btn_up_spr = { w = 60, h = 60 } } }\n");
  home_.Write("assets/data/res/credits.res", "return { sprites = { credits_spr = { 10, 20 } } }\n");
  ASSERT_TRUE(InitStaticResources("assets/data/res/static.res"));
  EXPECT_EQ(SetScreenResourceLists({"assets/data/res/map.res"}), 1);

  auto size = FindSpriteSize("map_back_spr");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->w, 1366);
  EXPECT_EQ(size->h, 768);
  EXPECT_EQ(FindSpriteSize("close_btn_up_spr")->w, 60);  // the screen list overrides the static one
  // A zero size is still an answer: the sprite has an entry, so it is found and not counted as
  // missing.
  EXPECT_EQ(FindSpriteSize("nill_spr")->w, 0);

  // The widgets ask through their provider and get the same answers.
  EXPECT_EQ(SpriteSize("map_back_spr"), (Point{1366, 768}));
  ASSERT_TRUE(FindAnimationInfo("throbber_anim"));
  EXPECT_EQ(FindAnimationInfo("throbber_anim")->frames, 12);

  // A new set replaces the whole old one; the static list stays.
  EXPECT_EQ(SetScreenResourceLists({"assets/data/res/credits.res"}), 1);
  // This failed lookup is recorded too, which is why map_back_spr appears in MissingSprites()
  // below.
  EXPECT_EQ(FindSpriteSize("map_back_spr"), std::nullopt);
  EXPECT_EQ(FindSpriteSize("close_btn_up_spr")->w, 55);
  EXPECT_EQ(FindSpriteSize("credits_spr")->h, 20);

  // A missing sprite is reported once, never given a size.
  EXPECT_EQ(FindSpriteSize("no_such_spr"), std::nullopt);
  EXPECT_EQ(SpriteSize("no_such_spr"), std::nullopt);
  EXPECT_FALSE(HasSprite("no_such_spr"));
  EXPECT_EQ(MissingSprites(), (std::vector<std::string>{"map_back_spr", "no_such_spr"}));
  EXPECT_TRUE(LogContains("sprite not found: no_such_spr"));
}

// Without a texture of its own, a sprite's path is built from its list's path and its name less
// any _spr ending. For assets/data/res/static.res the res folder is swapped for textures/static/;
// for assets/other/items.res, which isn't in a res folder, textures/items/ goes beside the list.
TEST_F(ResourcesTest, ASpriteTexturePathIsItsEntrysOrBesideItsList) {
  home_.Write("assets/data/res/static.res",
              "resources = { sprites = { close_btn_up_spr = { w = 55, h = 55 },\n"
              "  map_back_spr = { w = 1, h = 1, texture = \"art/town/back@1.png\" } } }\n");
  home_.Write("assets/other/items.res", "return { sprites = { rope = { 5, 5 } } }\n");
  ASSERT_TRUE(InitStaticResources("assets/data/res/static.res"));
  EXPECT_EQ(SetScreenResourceLists({"assets/other/items.res"}), 1);
  const struct {
    const char* sprite;
    std::optional<std::string> texture;
  } cases[] = {
      {"close_btn_up_spr", "assets/data/textures/static/close_btn_up.png"},
      {"map_back_spr", "art/town/back@1.png"},
      {"rope", "assets/other/textures/items/rope.png"},
      {"no_such_spr", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SpriteTexturePath(c.sprite), c.texture) << c.sprite;
}

TEST_F(ResourcesTest, BadListsAreReportedAndTheOthersStillLoad) {
  home_.Write("good.res", "return { sprites = { a_spr = { 1, 2 } } }");
  home_.Write("broken.res", "return {\n sprites = {\n a_spr = { 1, 2 \n");
  home_.Write("bad_entry.res",
              "return { sprites = { neg_spr = { -1, 2 }, text_spr = { w = 'x', h = 1 }, "
              "ok_spr = { 3, 4 } } }");
  // The result counts the lists that loaded: bad_entry.res and good.res make 2. A list with
  // refused entries still counts, and its good entry ok_spr stays usable.
  EXPECT_EQ(SetScreenResourceLists({"missing.res", "broken.res", "bad_entry.res", "good.res"}), 2);
  EXPECT_TRUE(HasSprite("a_spr"));
  EXPECT_TRUE(HasSprite("ok_spr"));
  EXPECT_FALSE(HasSprite("neg_spr"));
  EXPECT_FALSE(HasSprite("text_spr"));
  const auto& errors = ResourceErrors();
  // One error for each unreadable list and one for each refused entry, in loading order: 1 + 1 + 2
  // = 4. The assertion stops the test here if fewer came, because the lines below index the
  // vector.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "missing.res: resource list not found");
  EXPECT_EQ(errors[1].rfind("broken.res:", 0), 0u) << errors[1];  // names the file and the line
  EXPECT_NE(errors[2].find("neg_spr"), std::string::npos);
  EXPECT_NE(errors[3].find("text_spr"), std::string::npos);
  // The paths asked for are all kept, including the two that failed to load.
  EXPECT_EQ(ScreenResourceLists().size(), 4u);
}

}  // namespace
}  // namespace qm::engine
