// The HTML log: escaping, styles, lines that wait for the user folder, and the in-memory record.
#include "engine/html_log.h"

#include <gtest/gtest.h>

#include "support/test_run.h"

namespace qm::engine {
namespace {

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
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  std::size_t first = html.find("# Game Started # &lt;now&gt;</p>");
  std::size_t second = html.find("<p class=\"green bold\">");
  std::size_t third = html.find("<p class=\"red bold\">");
  ASSERT_NE(first, std::string::npos) << html;
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(html.find("<p class=\"red\">"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"blue\">"), std::string::npos);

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
    testing::TestRun run;
    SetLogFile("data/game.htm");
    SetLogUserFolder(folder);
    SetLogUserFolder(folder);
    WriteLog(session);
  }
  EXPECT_NE(testing::TempDir::Read(home_.File("data/game.htm")).find("third session"),
            std::string::npos);
  const std::string previous = testing::TempDir::Read(home_.File("data/game.previous.htm"));
  EXPECT_NE(previous.find("second session"), std::string::npos) << previous;
  EXPECT_EQ(previous.find("first session"), std::string::npos) << previous;
}

TEST_F(HtmlLogTest, ListenerSeesEveryLine) {
  std::vector<std::string> seen;
  SetLogListener([&](const LogLine& line) { seen.push_back(line.text); });
  LogCaughtError("timer", "\nerror msg: boom");
  LogEngineError("bad step");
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
  WriteLog("HD Graphics enabled : false", LogStyle::RedBold, LogLevel::Info);
  SetLogListener(nullptr);
  EXPECT_EQ(seen, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Info, LogLevel::Info,
                                         LogLevel::Warning, LogLevel::Error, LogLevel::Error,
                                         LogLevel::Info}));
  EXPECT_EQ(LogRecord().back().style, LogStyle::RedBold);  // the colour stays as written
}

TEST_F(HtmlLogTest, RecordKeepsTheNewestLines) {
  for (std::size_t i = 0; i < kLogRecordCapacity + 5; ++i) WriteLog(std::to_string(i));
  EXPECT_EQ(LogRecord().size(), kLogRecordCapacity);
  EXPECT_EQ(LogRecord().front().text, "5");
}

}  // namespace
}  // namespace qm::engine
