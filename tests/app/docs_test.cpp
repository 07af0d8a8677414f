// The README and the docs it leads to hold what they promise: a short README that names exactly
// two commands, each of which a test runs (scripts/play here; scripts/test is the suite's own
// runner, which continuous integration runs), every guide it names present, the developer's
// guide naming every module folder of the game, and every command line of the README and the
// guides played as written, each ending with exit status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/tester_ids.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using qm::testing::TempDir;

std::string SourceFile(const std::string& path) {
  return TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + path);
}

TEST(DocsTest, TheReadmeIsShortNamesTwoCommandsAndLeadsToEveryGuide) {
  const std::string readme = SourceFile("README.md");
  ASSERT_FALSE(readme.empty());
  std::size_t lines = 0;
  for (char c : readme) lines += c == '\n';
  EXPECT_LT(lines, 200u);
  // A command the README names: the first word of a span in backticks that is a program of the
  // project (an executable file of its tree; a script's .qms file is none).
  std::set<std::string> commands;
  const std::regex span(R"(`([^`\s]+)[^`]*`)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), span), end; it != end; ++it) {
    const fs::path file = fs::path(QM_SOURCE_DIR) / (*it)[1].str();
    std::error_code ec;
    if (fs::is_regular_file(file, ec) &&
        (fs::status(file, ec).permissions() & fs::perms::owner_exec) != fs::perms::none)
      commands.insert((*it)[1].str());
  }
  EXPECT_EQ(commands, (std::set<std::string>{"scripts/play", "scripts/test"}));
  for (const char* guide : {"docs/runner.md", "docs/testers.md", "docs/developers.md"}) {
    EXPECT_NE(readme.find(std::string("`") + guide + "`"), std::string::npos) << guide;
    EXPECT_TRUE(fs::exists(std::string(QM_SOURCE_DIR) + "/" + guide)) << guide;
  }
}

// The text of a guide's section: from its heading to the next heading of any level.
std::string Section(const std::string& guide, const std::string& heading) {
  const std::size_t at = guide.find("\n" + heading + "\n");
  if (at == std::string::npos) return {};
  const std::size_t end = guide.find("\n#", at + heading.size() + 2);
  return guide.substr(at, end == std::string::npos ? end : end - at);
}

// Both of the guide's folder tables are whole: the parts of the game with their code, and the
// module folders floor by floor.
TEST(DocsTest, TheDevelopersGuideNamesEveryModuleFolderInBothTables) {
  const std::string guide = SourceFile("docs/developers.md");
  ASSERT_FALSE(guide.empty());
  const fs::path game = fs::path(QM_SOURCE_DIR) / "src/game";
  for (const char* heading :
       {"### Parts of the game and their folders", "### Every module folder, floor by floor"}) {
    const std::string table = Section(guide, heading);
    ASSERT_FALSE(table.empty()) << heading;
    for (const auto& floor : fs::directory_iterator(game)) {
      if (!floor.is_directory()) continue;
      for (const auto& module : fs::directory_iterator(floor.path())) {
        if (!module.is_directory()) continue;
        const std::string name = "`src/game/" + floor.path().filename().string() + "/" +
                                 module.path().filename().string() + "`";
        EXPECT_NE(table.find(name), std::string::npos) << name << " is not named under " << heading;
      }
    }
  }
}

// A tester looks up an option or a command by its name: the runner's reference has an entry for
// each that --help lists and for each command the script reader knows, headed by its form.
TEST(DocsTest, TheRunnersReferenceHasAnEntryForEveryOptionAndCommand) {
  const std::string guide = SourceFile("docs/runner.md");
  ASSERT_FALSE(guide.empty());
  std::set<std::string> headed;
  std::istringstream lines(guide);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("#### `", 0) == 0) {
      const std::string form = line.substr(6);
      headed.insert(form.substr(0, form.find_first_of(" `")));
    }
  const std::string usage = UsageText(TesterIds{});
  const std::regex option(R"((^|[\s\[|])(--[a-z][a-z-]*))");
  std::set<std::string> options;
  for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it)
    options.insert((*it)[2].str());
  EXPECT_GT(options.size(), 20u);
  for (const std::string& name : options)
    EXPECT_TRUE(headed.count(name)) << name << " has no entry in docs/runner.md";
  for (std::string_view name : CommandNames())
    EXPECT_TRUE(headed.count(std::string(name))) << name << " has no entry in docs/runner.md";
}

// scripts/play with no arguments plays the demonstration and its second run, on the program of
// this build in place of the optimised one it would build.
TEST(DocsTest, ThePlayCommandPlaysTheDemonstrationAndItsSecondRun) {
  TempDir dir;
  const testing::ProgramRun run = testing::RunCommand(
      dir, {std::string(QM_SOURCE_DIR) + "/scripts/play"}, "",
      {std::string("QM_PLAY_PROGRAM=") + QM_PROGRAM, "QM_PLAY_HOME=" + dir.File("demo-home")});
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  std::size_t ends = 0;
  for (std::size_t at = run.out.find("\nexit 0\n"); at != std::string::npos;
       at = run.out.find("\nexit 0\n", at + 1))
    ++ends;
  EXPECT_EQ(ends, 2u) << run.out;
  EXPECT_NE(run.err.find(dir.File("demo-home")), std::string::npos) << run.err;
}

// ---------------------------------------------------------------- the command lines of the guides

// A command line of the README or a guide: a span in backticks, or a line of an indented block,
// that starts with the program or scripts/play.
struct DocCommand {
  std::string doc;
  int line = 0;
  std::string text;
};

// The command lines of one guide that play on one home, in the guide's order (a line with no
// --home is a session of its own).
struct DocSession {
  std::string name;
  std::string home;  // as written; empty: none
  std::vector<DocCommand> commands;
};
void PrintTo(const DocSession& s, std::ostream* os) {
  *os << s.name;
}

constexpr const char* kGuides[] = {"README.md", "docs/runner.md", "docs/testers.md",
                                   "docs/developers.md"};

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool StartsACommand(const std::vector<std::string>& words) {
  return !words.empty() && (words[0] == "scripts/play" || words[0] == "quillmarsh");
}

// A form rather than a command line: it holds a placeholder (a word in capitals, H, F/HOME,
// SCRIPT, or "...").
bool IsForm(const std::vector<std::string>& words) {
  const std::regex placeholder(R"((^|/)[A-Z][A-Z0-9_]*($|/))");
  for (const std::string& word : words)
    if (word == "..." || std::regex_search(word, placeholder)) return true;
  return false;
}

// The program's name alone, in a sentence, is no command line; nor is a window's session, which
// waits for its player; scripts/play alone has a test of its own below.
bool IsPlayedHere(const std::vector<std::string>& words) {
  if (words.size() == 1) return false;
  return std::find(words.begin(), words.end(), "--window") == words.end();
}

std::vector<DocCommand> CommandsOf(const std::string& doc) {
  std::string text = SourceFile(doc);
  std::vector<DocCommand> commands;
  auto line_at = [&text](std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
  };
  auto add = [&](std::size_t at, const std::string& command) {
    const std::vector<std::string> words = WordsOf(command);
    if (!StartsACommand(words) || IsForm(words) || !IsPlayedHere(words)) return;
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    commands.push_back({doc, line_at(at), joined});
  };
  // The lines of indented blocks, with their continuations; then those and the fenced blocks are
  // blanked, so that only the prose's spans are left.
  bool fenced = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    const bool fence = text.compare(at, 3, "```") == 0;
    const bool indented = !fenced && text.compare(at, 4, "    ") == 0;
    if (indented) {
      std::string command = text.substr(at, end - at);
      while (!command.empty() && command.back() == '\\' && end < text.size()) {
        command.pop_back();
        const std::size_t stop = std::min(text.find('\n', end + 1), text.size());
        command += " " + text.substr(end + 1, stop - end - 1);
        end = stop;
      }
      add(at, command);
    }
    if (fence || fenced || indented)
      for (std::size_t i = at; i < end; ++i) text[i] = ' ';
    if (fence) fenced = !fenced;
    at = end + 1;
  }
  // A span in backticks may go on over a line's end, never past a paragraph's.
  for (std::size_t open = text.find('`'); open != std::string::npos;) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string span = text.substr(open + 1, close - open - 1);
    if (span.find("\n\n") == std::string::npos) {
      add(open, span);
      open = text.find('`', close + 1);
    } else {
      open = close;
    }
  }
  return commands;
}

std::string HomeOf(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "--home") return words[i + 1];
  return {};
}

std::string CaseWord(const std::string& text) {
  std::string out;
  for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

std::vector<DocSession> DocSessions() {
  std::vector<DocSession> sessions;
  std::set<std::string> homeless;  // a line with no home plays once, whichever guide shows it
  for (const char* doc : kGuides) {
    const std::string stem = CaseWord(fs::path(doc).stem().string());
    for (const DocCommand& command : CommandsOf(doc)) {
      const std::string home = HomeOf(WordsOf(command.text));
      if (home.empty() && !homeless.insert(command.text).second) continue;
      DocSession* session = nullptr;
      for (DocSession& s : sessions)
        if (!home.empty() && s.home == home && s.commands.front().doc == doc) session = &s;
      if (!session) {
        session = &sessions.emplace_back();
        session->home = home;
        session->name =
            stem + "_" + (home.empty() ? "line_" + std::to_string(command.line) : CaseWord(home));
      }
      // One run of a line a guide shows twice on the same home.
      bool again = false;
      for (const DocCommand& c : session->commands) again = again || c.text == command.text;
      if (!again) session->commands.push_back(command);
    }
  }
  return sessions;
}

// Every command line the README and the guides show plays as written, on a home of its own (a
// folder of the test stands for the home a line names, the same for every line that names it),
// from a folder that holds the project's scripts, and ends with exit status 0. The program is
// this build's (scripts/play plays it in place of the optimised one it would build).
class DocCommandTest : public ::testing::TestWithParam<DocSession> {};

TEST_P(DocCommandTest, PlaysAsWrittenAndEndsCleanly) {
  TempDir dir;
  const fs::path work = dir.File("work");
  fs::create_directories(work);
  for (const char* folder : {"scripts", "tests", "assets"})
    fs::create_directory_symlink(fs::path(QM_SOURCE_DIR) / folder, work / folder);
  const std::string home = dir.File("home");
  for (const DocCommand& command : GetParam().commands) {
    std::vector<std::string> words = WordsOf(command.text);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == "--home") words[i + 1] = home;
    if (words[0] == "quillmarsh") words[0] = QM_PROGRAM;
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    const testing::ProgramRun run =
        testing::RunCommand(dir, {"/bin/bash", "-c", line}, "",
                            {std::string("QM_PLAY_PROGRAM=") + QM_PROGRAM}, work.string());
    EXPECT_EQ(run.exit_code, 0) << command.doc << ":" << command.line << ": " << command.text
                                << "\n"
                                << run.out.substr(run.out.size() > 6000 ? run.out.size() - 6000 : 0)
                                << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, DocCommandTest, ::testing::ValuesIn(DocSessions()),
                         [](const auto& info) { return info.param.name; });

// The reading of the guides finds what a tester copies: the README's first sessions, a form left
// out, and a line broken over two.
TEST(DocsTest, TheCommandLinesOfTheGuidesAreFound) {
  std::vector<std::string> readme;
  for (const DocCommand& command : CommandsOf("README.md")) readme.push_back(command.text);
  EXPECT_NE(std::find(readme.begin(), readme.end(),
                      "scripts/play --home /tmp/qm-support --support --script "
                      "scripts/scenarios/support_tools.qms"),
            readme.end())
      << ::testing::PrintToString(readme);
  EXPECT_NE(std::find(readme.begin(), readme.end(), "scripts/play --help"), readme.end());
  EXPECT_TRUE(IsForm(WordsOf("quillmarsh --home F/HOME --script SCRIPT")));
  EXPECT_FALSE(IsForm(WordsOf("scripts/play --home /tmp/h --device smartphone:960x640")));
}

}  // namespace
}  // namespace qm::app
