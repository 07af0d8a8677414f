// Outside input must never name a file outside its folder.
#include "services/safe_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_run.h"

namespace qm::services {
namespace {

namespace fs = std::filesystem;

// Checks four path guards, from text alone to what is on disk: single names, relative paths,
// locations with links followed, and web addresses turned into folders. Most tests run a table of
// inputs through one function and attach the input to a failure, so the bad row can be told apart.
// The two link tests build real folders and symbolic links in a temporary folder, because the text
// of those paths does not show where they lead.
TEST(SafePathTest, Names) {
  // Dots are refused only when they are the whole name: "..x" and "x.." pass.
  for (const char* ok : {"appOpen", "scripts-pack-r15580.tzar", "a.b", "..x", "x.."})
    EXPECT_TRUE(IsSafeName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:", "/etc", "a\nb", "a\x7f"})
    EXPECT_FALSE(IsSafeName(bad)) << bad;
  // The length is given because a plain C string would end at the NUL and be tested as "a", which
  // is a good name.
  EXPECT_FALSE(IsSafeName(std::string_view("a\0b", 3)));
}

TEST(SafePathTest, RelativePaths) {
  for (const char* ok :
       {"localdata/downloads/scripts/scripts-pack-r15580.tzar", "assets/downloadable", "x"})
    EXPECT_TRUE(IsSafeRelativePath(ok)) << ok;
  // Empty parts are refused too, in the middle ("a//b") or at the end ("a/").
  for (const char* bad :
       {"", "/etc/passwd", "../x", "a/../../x", "a//b", "a/./b", "a/", "a\\..\\b", "C:/x"})
    EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
}

TEST(SafePathTest, ResolveInsideRefusesLinksLeadingOut) {
  qm::testing::TempDir dir;
  fs::path inside = dir.path() / "inside";
  fs::create_directories(inside / "real");
  // The target exists, so a refusal comes from where the link leads and not from a missing file.
  dir.Write("outside/secret.txt", "x");
  fs::create_directory_symlink(dir.path() / "outside", inside / "link");

  // A link that stays inside, at any depth, is followed; one that leads out is refused wherever
  // it stands, and so is one past a folder that is there.
  fs::create_directories(inside / "real/deep");
  fs::create_directory_symlink(inside / "real", inside / "alias");
  fs::create_directory_symlink(dir.path() / "outside", inside / "real/deep/out");
  fs::create_symlink(dir.path() / "outside/secret.txt", inside / "real/secret_link.txt");
  // The folder itself may be reached through a link.
  fs::create_directory_symlink(inside, dir.path() / "inside_link");
  struct Case {
    fs::path folder;
    const char* relative;
    bool inside;
  } cases[] = {
      {inside, "real/file.json", true},
      {inside, "missing/deeper/file", true},
      {inside, "alias/file.json", true},
      {inside, "real/deep/file.json", true},
      {inside, "link/secret.txt", false},
      {inside, "link", false},
      {inside, "real/deep/out/secret.txt", false},
      {inside, "real/secret_link.txt", false},
      {inside, "alias/deep/out/secret.txt", false},
      {inside, "../outside/secret.txt", false},
      {dir.path() / "inside_link", "real/file.json", true},
      {dir.path() / "inside_link", "link/secret.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string() + " / " + c.relative);
    const std::optional<fs::path> resolved = ResolveInside(c.folder, c.relative);
    if (c.inside) {
      // The answer keeps folder and links as they were given: "alias/file.json" comes back below
      // alias, not below real. An empty result fails this comparison too.
      EXPECT_EQ(resolved, c.folder / c.relative);
    } else {
      EXPECT_FALSE(resolved);
    }
  }
}

TEST(SafePathTest, RealPathInsideFollowsLinksAndTakesTheFolderItselfOnlyWhenAsked) {
  qm::testing::TempDir dir;
  const fs::path inside = dir.path() / "inside";
  fs::create_directories(inside / "real");
  fs::create_directories(dir.path() / "outside");
  fs::create_directory_symlink(dir.path() / "outside", inside / "link");
  // The answers are real paths, and the temporary folder may itself lie behind a link, so they are
  // compared with the folder's canonical form.
  const fs::path real_inside = fs::canonical(inside);

  EXPECT_EQ(RealPathInside(inside, inside / "real"), real_inside / "real");
  EXPECT_EQ(RealPathInside(inside.string() + "/", inside / "real/"), real_inside / "real");
  EXPECT_EQ(RealPathInside(inside, inside / "real/../missing"), real_inside / "missing");
  EXPECT_FALSE(RealPathInside(inside, inside));
  // The third argument admits the folder itself, here reached as "real/..".
  EXPECT_EQ(RealPathInside(inside, inside / "real/..", true), real_inside);
  EXPECT_FALSE(RealPathInside(inside, inside / "link"));
  EXPECT_FALSE(RealPathInside(inside, inside / "real/../../outside"));
  EXPECT_FALSE(RealPathInside(inside, dir.path() / "inside_too"));  // a name that only begins alike
}

TEST(SafePathTest, AddressesMapToFoldersBelowTheRoot) {
  fs::path root = "/srv";
  struct Case {
    const char* address;
    const char* folder;  // nullptr: refused
  } cases[] = {
      {"https://content.example.com/qmhkv/", "/srv/content.example.com/qmhkv"},
      {"http://host:8080/a/b?x=1#f", "/srv/host_8080/a/b"},
      {"host", "/srv/host"},
      {"https://host/../../etc", nullptr},
      {"https:///nohost", nullptr},
      {"https://host//double", nullptr},
      {"https://../x", nullptr},
  };
  for (const auto& c : cases) {
    auto folder = FolderForAddress(root, c.address);
    if (c.folder) {
      ASSERT_TRUE(folder) << c.address;
      EXPECT_EQ(*folder, fs::path(c.folder)) << c.address;
    } else {
      EXPECT_FALSE(folder) << c.address;
    }
  }
}

}  // namespace
}  // namespace qm::services
