// The HTML log: escaping, styles, lines that wait for the user folder, the links it does not
// follow, and the in-memory record.
#include "engine/html_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Ampersands are escaped like the other special characters, so text that already holds an entity
// is escaped once more: &amp; turns into &amp;amp; and shows as it was typed. A line break becomes
// one <br/>, whether it is written \n or \r\n.
TEST(HtmlLogEscapeTest, TextCannotBecomeMarkup) {
  struct Case {
    const char* text;
    const char* html;
  } cases[] = {
      {"plain", "plain"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a & b \"q\"", "a &amp; b &quot;q&quot;"},
      {"&amp;", "&amp;amp;"},
      {"\nerror msg: x\r\ny", "<br/>error msg: x<br/>y"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.html) << c.text;
}

class HtmlLogTest : public testing::RunTest {};

TEST_F(HtmlLogTest, LinesWaitForTheFolderAndKeepTheirStyles) {
  // The path is relative to the user folder, so the file has no place until SetLogUserFolder gives
  // one; the two lines logged before that have to wait in memory.
  SetLogFile("data/game.htm");
  WriteLog("# Game Started # <now>");
  LogSuccess("HD Graphics enabled : true");
  EXPECT_EQ(LogFilePath(), "");  // no folder yet: nothing written

  SetLogUserFolder(home_.path().string());
  EXPECT_EQ(LogFilePath(), home_.File("data/game.htm"));
  LogError("[balance] failed to load in-game balance data");
  LogWarning("[twitter] UI focus lost");
  LogNotice("Loading support data.");

  std::string html = testing::TempDir::Read(home_.File("data/game.htm"));
  // Searching backwards from position 0 can only match at the very start, so this asks for a
  // prefix: the page head comes before the waiting lines.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  std::size_t first = html.find("# Game Started # &lt;now&gt;</p>");
  std::size_t second = html.find("<p class=\"green bold\">");
  std::size_t third = html.find("<p class=\"red bold\">");
  ASSERT_NE(first, std::string::npos) << html;
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  // The positions in the file show the order: the lines that waited are written first, in the
  // order they were logged, ahead of the error logged once the folder was known.
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(html.find("<p class=\"red\">"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"blue\">"), std::string::npos);

  // Two lines from before the folder and three from after it; index 2 is therefore the LogError
  // line.
  ASSERT_EQ(LogRecord().size(), 5u);
  EXPECT_EQ(LogRecord()[0].text, "# Game Started # <now>");  // the record keeps the raw text
  EXPECT_EQ(LogRecord()[2].style, LogStyle::RedBold);
  EXPECT_TRUE(LogContains("UI focus lost"));
}

// A new run starts the log afresh and keeps the one of the run before beside it; opening the same
// file again within a run keeps nothing more.
TEST_F(HtmlLogTest, TheLogOfTheSessionBeforeIsKeptBesideTheNewOne) {
  const std::string folder = home_.path().string();
  for (const char* session : {"first session", "second session", "third session"}) {
    // Each TestRun stands for one session, while home_ belongs to the fixture and carries the
    // files from one session to the next.
    testing::TestRun run;
    SetLogFile("data/game.htm");
    SetLogUserFolder(folder);
    // If this second opening moved the log aside again, the third session's own file would take
    // the place of the second session's in game.previous.htm.
    SetLogUserFolder(folder);
    WriteLog(session);
  }
  EXPECT_NE(testing::TempDir::Read(home_.File("data/game.htm")).find("third session"),
            std::string::npos);
  const std::string previous = testing::TempDir::Read(home_.File("data/game.previous.htm"));
  EXPECT_NE(previous.find("second session"), std::string::npos) << previous;
  EXPECT_EQ(previous.find("first session"), std::string::npos) << previous;
}

// The log is written through the file layer: below the user folder it follows no link, neither
// at its own place nor at its folder, says so once, and keeps every line in the record; its
// writes count toward no planned fault.
TEST_F(HtmlLogTest, TheLogFollowsNoLinkAndTellsItsRefusalOnce) {
  namespace fs = std::filesystem;
  const fs::path outside = home_.path() / "outside";
  fs::create_directories(outside);
  struct Case {
    const char* name;
    const char* link;  // below the user folder
    bool refused;
  } cases[] = {
      {"a link at the log's place", "user/data/game.htm", true},
      {"a link at its folder", "user/data", true},
      {"a link where the previous log is kept", "user/data/game.previous.htm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestRun run;
    fs::remove_all(home_.path() / "user");
    fs::create_directories(home_.path() / "user/data");
    home_.Write("user/data/game.htm", "the log before\n");
    // For the folder case this takes away the real folder with the log in it, so that the link can
    // stand there; for the previous log there is nothing to remove yet, which remove_all accepts.
    fs::remove_all(home_.path() / c.link);
    // The target does not exist, so a write that went through a link at the log's place would
    // create it, and outside would no longer be empty.
    fs::create_symlink(outside / "target", home_.path() / c.link);
    SetUserFolder(home_.File("user"));
    // Counted after the setup, so that the comparison below covers the log's work alone.
    const std::size_t calls = FileCallCount();
    SetLogFile("data/game.htm");
    SetLogUserFolder(home_.File("user"));
    SetLogUserFolder(home_.File("user"));
    WriteLog("a line");
    WriteLog("another line");
    EXPECT_EQ(FileCallCount(), calls);
    EXPECT_TRUE(fs::is_empty(outside));
    // Two openings and two lines give the refusal several chances to be told; the sum adds one for
    // each record line that has both the opening words and the reason.
    std::size_t told = 0;
    for (const LogLine& line : LogRecord())
      told += line.text.rfind("[log] the log is not written: cannot write ", 0) == 0 &&
              line.text.find("a link in its path is not followed") != std::string::npos;
    EXPECT_EQ(told, c.refused ? 1u : 0u);
    EXPECT_TRUE(LogContains("another line"));
    EXPECT_EQ(LogFilePath().empty(), c.refused);
    // A link at the previous log's place does not stop the log: the old file ends up there with
    // its text unchanged, and outside stays empty.
    if (!c.refused) {
      EXPECT_NE(testing::TempDir::Read(home_.File("user/data/game.htm")).find("another line"),
                std::string::npos);
      EXPECT_EQ(testing::TempDir::Read(home_.File("user/data/game.previous.htm")),
                "the log before\n");
    }
  }
}

TEST_F(HtmlLogTest, ListenerSeesEveryLine) {
  std::vector<std::string> seen;
  SetLogListener([&](const LogLine& line) { seen.push_back(line.text); });
  LogCaughtError("timer", "\nerror msg: boom");
  LogEngineError("bad step");
  // The listener refers to the local vector, so it is taken off before that goes; the line written
  // next must not reach it.
  SetLogListener(nullptr);
  WriteLog("after");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"[ERROR] timer: \nerror msg: boom", "[ERROR] bad step"}));
}

TEST_F(HtmlLogTest, EachLineCarriesTheLevelOfItsColourUnlessGivenOne) {
  std::vector<LogLevel> seen;
  SetLogListener([&](const LogLine& line) { seen.push_back(line.level); });
  WriteLog("plain");
  LogNotice("notice");
  LogSuccess("done");
  LogWarning("sprite not found");
  LogError("load failed");
  LogCaughtError("frame", "boom");
  // RedBold is also the style of LogError, whose level is Error; the level given here wins over
  // the one the colour would bring.
  WriteLog("HD Graphics enabled : false", LogStyle::RedBold, LogLevel::Info);
  SetLogListener(nullptr);
  EXPECT_EQ(seen, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Info, LogLevel::Info,
                                         LogLevel::Warning, LogLevel::Error, LogLevel::Error,
                                         LogLevel::Info}));
  EXPECT_EQ(LogRecord().back().style, LogStyle::RedBold);  // the colour stays as written
}

TEST_F(HtmlLogTest, RecordKeepsTheNewestLines) {
  // Five lines too many push out the oldest five, "0" to "4", which leaves "5" at the front.
  for (std::size_t i = 0; i < kLogRecordCapacity + 5; ++i) WriteLog(std::to_string(i));
  EXPECT_EQ(LogRecord().size(), kLogRecordCapacity);
  EXPECT_EQ(LogRecord().front().text, "5");
}

}  // namespace
}  // namespace qm::engine
