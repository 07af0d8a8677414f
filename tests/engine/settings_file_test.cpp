// The settings file: typed reads with defaults, writes that keep the rest of the text, bad lines
// skipped and logged, and values that cannot change the file's structure.
#include "engine/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Exercises settings at two levels. The plain tests work on a SettingsFile in memory: they parse
// or set values, then compare typed reads and the whole of Text(). The EngineSettingsTest cases go
// through the engine's current settings, with real files under a test folder. There the order
// matters: the game folder comes first, then SetSettingsFile picks the file that Settings() reads
// and WriteSetting writes, and ApplyHomeSettings lays a second file over it. The sample text mixes
// spacing, quotes, an empty value and both line ends, and the expectations depend on its exact
// bytes.
constexpr const char* kIni =
    "; installation settings\n"
    "[game]\n"
    "version = 2.4.1\n"
    "support_enabled=true\n"
    "title = \"  Quill Marsh  \"\n"
    "window=\n"
    "khv_enabled = no\n"
    "\n"
    "[settings]\r\n"
    "full_screen = false\r\n"
    "scale = 1.5\n";

TEST(SettingsFileTest, ReadsWithDefaults) {
  SettingsFile f = SettingsFile::Parse(kIni);
  EXPECT_TRUE(f.bad_lines().empty());
  EXPECT_EQ(f.GetString("game", "version", "?"), "2.4.1");
  EXPECT_EQ(f.GetString("game", "title", "NOT FOUND"), "  Quill Marsh  ");  // quotes keep blanks
  EXPECT_EQ(f.GetString("game", "window", "Application"), "");              // present but empty
  EXPECT_EQ(f.GetString("game", "path_prefix", ""), "");
  EXPECT_EQ(f.GetString("settings", "version", "none"), "none");  // keys belong to their section
  EXPECT_TRUE(f.GetBool("game", "support_enabled", false));
  EXPECT_FALSE(f.GetBool("game", "khv_enabled", true));
  EXPECT_FALSE(f.GetBool("settings", "full_screen", true));
  EXPECT_TRUE(f.GetBool("game", "version", true));  // not a boolean: the default
  EXPECT_EQ(f.GetNumber("settings", "scale", 0), 1.5);
  // The whole value must be a number: 2.4.1 starts like one, yet the default 7 comes back, not
  // 2.4.
  EXPECT_EQ(f.GetNumber("game", "version", 7), 7);
  EXPECT_EQ(f.Sections(), (std::vector<std::string>{"game", "settings"}));
}

TEST(SettingsFileTest, WritesKeepTheRestOfTheTextAndReadBack) {
  SettingsFile f = SettingsFile::Parse(kIni);
  f.Set("settings", "full_screen", "true");  // changed in place
  f.Set("game", "path_prefix", "Zqe");       // added at the end of its section
  f.Set("audio", "music", " spaced ");       // a new section at the end
  f.SetBool("audio", "muted", false);
  f.SetNumber("audio", "volume", 0.25);
  std::string text = f.Text();
  EXPECT_EQ(text.find("; installation settings\n[game]\n"), 0u);
  // The new key goes after the section's last filled line and before the blank one, so the gap in
  // front of [settings] survives.
  EXPECT_NE(text.find("khv_enabled = no\npath_prefix=Zqe\n\n[settings]"), std::string::npos)
      << text;
  // The changed line loses the blanks around its equals sign but keeps its \r\n, while the
  // untouched scale line stays exactly as it was. The value of music is written in quotes because
  // bare blanks at its ends would be trimmed on reading.
  EXPECT_NE(
      text.find("[settings]\r\nfull_screen=true\r\nscale = 1.5\n[audio]\nmusic=\" spaced \"\n"),
      std::string::npos)
      << text;

  SettingsFile back = SettingsFile::Parse(text);
  EXPECT_TRUE(back.bad_lines().empty());
  EXPECT_TRUE(back.GetBool("settings", "full_screen", false));
  EXPECT_EQ(back.GetString("game", "path_prefix", ""), "Zqe");
  EXPECT_EQ(back.GetString("audio", "music", ""), " spaced ");
  EXPECT_FALSE(back.GetBool("audio", "muted", true));
  EXPECT_EQ(back.GetNumber("audio", "volume", 0), 0.25);
  EXPECT_EQ(back.GetString("game", "version", ""), "2.4.1");
  EXPECT_EQ(back.Text(), text);

  EXPECT_TRUE(back.Remove("game", "version"));
  // Get takes no default, so its result tells a missing key from an empty value.
  EXPECT_FALSE(back.Get("game", "version"));
  EXPECT_FALSE(back.Remove("game", "version"));
}

// Every line keeps its own line end, whatever is written around it: a file is the same after any
// number of writes that change nothing in it.
TEST(SettingsFileTest, LineEndsAreWrittenBackAsTheyWereRead) {
  const std::string text = "[game]\r\n\r\r\r\nversion = 1\r\n; note\r\r\n\nkey=v\n";
  std::string written = text;
  // Each round parses the previous output, so a line end that gained or lost a \r in one write
  // would show in the comparison.
  for (int i = 0; i < 3; ++i) written = SettingsFile::Parse(written).Text();
  EXPECT_EQ(written, text);
  SettingsFile f = SettingsFile::Parse(text);
  f.Set("game", "version", "2");
  f.Set("game", "added", "yes");
  // version=2 keeps the \r\n of the line it replaces; the added key follows key=v, the last line
  // of the section.
  EXPECT_EQ(f.Text(), "[game]\r\n\r\r\r\nversion=2\r\n; note\r\r\n\nkey=v\nadded=yes\n");
}

TEST(SettingsFileTest, BadLinesAreSkippedAndKept) {
  SettingsFile f = SettingsFile::Parse(
      "[game\n"          // 1: header without its bracket
      "version = 1.0\n"  // 2: still read, in the section before (none)
      "just words\n"     // 3
      "= no key\n"       // 4
      "[]\n"             // 5
      "[game]\n"
      "title = T\n"
      "title = U\n");  // a later line overrides
  ASSERT_EQ(f.bad_lines().size(), 4u);
  EXPECT_EQ(f.bad_lines()[0].line, 1);
  EXPECT_EQ(f.bad_lines()[1].line, 3);
  EXPECT_EQ(f.bad_lines()[1].text, "just words");
  EXPECT_EQ(f.bad_lines()[2].line, 4);
  EXPECT_EQ(f.bad_lines()[3].line, 5);
  // The broken header opens no section, so version is filed under the empty name, which holds the
  // keys that come before any valid header.
  EXPECT_EQ(f.GetString("", "version", ""), "1.0");
  EXPECT_EQ(f.GetString("game", "title", ""), "U");
  EXPECT_NE(f.Text().find("just words\n"), std::string::npos);  // nothing is lost on write
}

TEST(SettingsFileTest, ByteOrderMarksBeforeTheFirstLineAreDropped) {
  const std::string bom = "\xEF\xBB\xBF";
  for (int marks = 0; marks <= 3; ++marks) {
    std::string text;
    for (int i = 0; i < marks; ++i) text += bom;
    // Both openings matter: a mark left in place would become part of the key version, or would
    // keep [game] from being recognised as a header.
    for (const std::string first : {"version = 1.2\n[game]\n", "[game]\nversion = 1.2\n"}) {
      SettingsFile f = SettingsFile::Parse(text + first + "title = T\n");
      // A text that opens with the header has version inside game; otherwise version precedes
      // every header and belongs to the empty section. title falls in game either way.
      const std::string section = first.front() == '[' ? "game" : "";
      SCOPED_TRACE(std::to_string(marks) + " marks, first line " + first.substr(0, 6));
      EXPECT_TRUE(f.bad_lines().empty());
      EXPECT_EQ(f.GetString(section, "version", "?"), "1.2");
      f.Set("game", "title", "U");  // written back and read again: the same keys
      SettingsFile back = SettingsFile::Parse(f.Text());
      EXPECT_EQ(back.GetString(section, "version", "?"), "1.2");
      EXPECT_EQ(back.GetString("game", "title", "?"), "U");
      EXPECT_EQ(back.Text(), f.Text());
    }
  }
}

TEST(SettingsFileTest, ValuesCannotChangeTheFileStructure) {
  SettingsFile f;
  // Written as it is, this value would turn into three lines and open a section of its own on the
  // next read.
  EXPECT_THROW(f.Set("game", "version", "1\n[evil]\nsupport_enabled=true"), GameError);
  EXPECT_THROW(f.Set("game\n", "k", "v"), GameError);
  EXPECT_THROW(f.Set("ga]me", "k", "v"), GameError);
  EXPECT_THROW(f.Set("game", "k=v", "v"), GameError);
  EXPECT_THROW(f.Set("game", "", "v"), GameError);
  EXPECT_THROW(f.Set("game", ";k", "v"), GameError);
  // The refused calls leave no section behind, so Set must check its arguments before it adds
  // anything.
  EXPECT_TRUE(f.Sections().empty());
}

// Inside qm::engine, testing means qm::testing, not the gtest namespace. RunTest supplies home_,
// and making it the game folder lets the tests pass bare names such as game.ini.
class EngineSettingsTest : public testing::RunTest {
 protected:
  void SetUp() override { SetGameFolder(home_.path().string()); }
};

TEST_F(EngineSettingsTest, LoadsLogsBadLinesAndWritesBack) {
  home_.Write("game.ini", "[game]\nversion=3.0\noops\n");
  EXPECT_TRUE(SetSettingsFile("game.ini"));
  EXPECT_EQ(Settings().GetString("game", "version", ""), "3.0");
  // The log entry carries the file name and the line counted from 1: oops is the third line.
  EXPECT_TRUE(LogContains("game.ini:3:"));

  EXPECT_TRUE(WriteSetting("settings", "full_screen", "true"));
  // WriteSetting reaches the disk without a separate save, and the bad line is still there
  // afterwards.
  EXPECT_EQ(testing::TempDir::Read(home_.File("game.ini")),
            "[game]\nversion=3.0\noops\n[settings]\nfull_screen=true\n");
}

TEST_F(EngineSettingsTest, MissingFileGivesDefaultsAndCanBeWritten) {
  EXPECT_FALSE(SetSettingsFile("none.ini"));
  EXPECT_EQ(Settings().GetString("game", "window", "Application"), "Application");
  // Although SetSettingsFile returned false, it has still selected none.ini, so this write creates
  // that file.
  EXPECT_TRUE(WriteSetting("settings", "full_screen", "false"));
  EXPECT_EQ(testing::TempDir::Read(home_.File("none.ini")), "[settings]\nfull_screen=false\n");
}

// The home's own file replaces the installation's values for the run and is never written into
// the installation's file.
TEST_F(EngineSettingsTest, TheHomesSettingsStandOnTopOfTheInstallations) {
  home_.Write("game.ini", "[game]\nsupport_enabled = false\nwindow = Quill Marsh\n");
  home_.Write("user/settings.ini", "[game]\nsupport_enabled = true\n");
  // ApplyHomeSettings looks for its file in the user folder, so the folder has to be set before
  // that call.
  SetUserFolder(home_.File("user"));
  ASSERT_TRUE(SetSettingsFile("game.ini"));
  EXPECT_FALSE(Settings().GetBool("game", "support_enabled", true));
  ASSERT_TRUE(ApplyHomeSettings("settings.ini"));
  EXPECT_TRUE(Settings().GetBool("game", "support_enabled", false));
  // The overlay works key by key: window is missing from the home's file and keeps the
  // installation's value.
  EXPECT_EQ(Settings().GetString("game", "window", ""), "Quill Marsh");

  EXPECT_TRUE(WriteSetting("settings", "full_screen", "true"));
  // Only the one setting is written: support_enabled reads as true at this point, yet the file
  // still says false.
  EXPECT_EQ(
      testing::TempDir::Read(home_.File("game.ini")),
      "[game]\nsupport_enabled = false\nwindow = Quill Marsh\n[settings]\nfull_screen=true\n");
  EXPECT_TRUE(Settings().GetBool("game", "support_enabled", false));

  // A home without its own file keeps the installation's values.
  ASSERT_TRUE(SetSettingsFile("game.ini"));
  std::filesystem::remove(home_.File("user/settings.ini"));
  EXPECT_FALSE(ApplyHomeSettings("settings.ini"));
  // Selecting game.ini again has dropped the earlier overlay, and the failed ApplyHomeSettings
  // leaves the value at false.
  EXPECT_FALSE(Settings().GetBool("game", "support_enabled", true));
}

TEST_F(EngineSettingsTest, OneSettingIsWrittenIntoAFileKeepingItsOtherLines) {
  const std::string path = home_.File("home/settings.ini");
  // Nothing in this test has written to the path yet, so the call has to create the file itself.
  ASSERT_TRUE(WriteSettingToFile(path, "game", "support_enabled", "true"));
  EXPECT_EQ(testing::TempDir::Read(path), "[game]\nsupport_enabled=true\n");
  home_.Write("home/settings.ini", "; mine\n[game]\nsupport_enabled = false\nwindow = W\n");
  ASSERT_TRUE(WriteSettingToFile(path, "game", "support_enabled", "true"));
  EXPECT_EQ(testing::TempDir::Read(path), "; mine\n[game]\nsupport_enabled=true\nwindow = W\n");
  std::string error;
  // The path names a folder, so it cannot be written as a file. The failure comes back as false
  // with a text in error, not as an exception; callers may leave that argument out.
  EXPECT_FALSE(WriteSettingToFile(home_.File("home"), "game", "support_enabled", "true", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qm::engine
