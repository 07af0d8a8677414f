// Every scenario the project ships plays as the tester's guide says (docs/testers.md, "Every
// scenario and its options"): each script under scripts/scenarios/ is on a road of the guide,
// every session of every road ends with exit status 0 when played with exactly the options the
// guide names, each script's header names no option that its roads do not give, and the
// transcripts' reference sessions are the guide's roads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "documented_roads.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace documented_roads_program {

namespace fs = std::filesystem;
using qm::testing::TempDir;
using testing::Road;
using testing::RoadSession;

const std::string kSource = QM_SOURCE_DIR;

// What a damage writes over a file: text that reads as no table.
constexpr const char* kDamage = "return { \"damaged by a tester";

std::vector<std::string> ShippedScenarios() {
  std::vector<std::string> scripts;
  for (const auto& entry : fs::directory_iterator(kSource + "/scripts/scenarios"))
    if (entry.path().extension() == ".qms")
      scripts.push_back("scripts/scenarios/" + entry.path().filename().string());
  return scripts;
}

// The comment lines a script opens with.
std::string Header(const std::string& script) {
  std::istringstream in(TempDir::Read(kSource + "/" + script));
  std::string header;
  for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) header += line + "\n";
  return header;
}

// The lines of a session's transcript that say why it failed, and the end of it.
std::string WhyItFailed(const testing::ProgramRun& run) {
  std::istringstream in(run.out);
  std::vector<std::string> lines;
  std::string shown;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    if (line.find("expect failed") != std::string::npos ||
        line.find("script error") != std::string::npos || line.rfind("error", 0) == 0)
      shown += line + "\n";
  }
  shown += "... the transcript's last lines:\n";
  for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
    shown += lines[i] + "\n";
  return shown + run.err;
}

TEST(DocumentedRoadsTest, EveryShippedScenarioIsOnARoadOfScriptsThatExist) {
  const testing::DocumentedRoads guide = testing::ReadDocumentedRoads();
  ASSERT_EQ(guide.error, "");
  ASSERT_FALSE(guide.roads.empty());
  std::set<std::string> played;
  for (const Road& road : guide.roads)
    for (const RoadSession& session : road.sessions) {
      if (session.script.empty()) continue;
      played.insert(session.script);
      EXPECT_TRUE(fs::is_regular_file(kSource + "/" + session.script))
          << testing::kRoadsGuide << ":" << session.line << ": no script " << session.script;
    }
  for (const std::string& script : ShippedScenarios())
    EXPECT_TRUE(played.count(script)) << script << " is on no road of " << testing::kRoadsGuide;
}

// A header that names an option (`--hold-tutorial`) tells a tester to play with it: its roads
// give it. The home, the service folder and the script are the road's own.
TEST(DocumentedRoadsTest, EachScenarioHeaderNamesOnlyOptionsItsRoadsGive) {
  const testing::DocumentedRoads guide = testing::ReadDocumentedRoads();
  ASSERT_EQ(guide.error, "");
  std::map<std::string, std::set<std::string>> given;
  for (const Road& road : guide.roads)
    for (const RoadSession& session : road.sessions)
      given[session.script].insert(session.options.begin(), session.options.end());
  const std::regex option("--[a-z][a-z-]*");
  for (const std::string& script : ShippedScenarios()) {
    const std::string header = Header(script);
    for (std::sregex_iterator it(header.begin(), header.end(), option), end; it != end; ++it) {
      const std::string named = it->str();
      if (named == "--home" || named == "--service" || named == "--script") continue;
      EXPECT_TRUE(given[script].count(named))
          << script << " names " << named << ", which its roads in " << testing::kRoadsGuide
          << " do not give";
    }
  }
}

// The transcripts' references (scripts/transcripts/sessions.txt, SCRIPT from scripts/) are played
// on the guide's roads of the same names, session for session.
TEST(DocumentedRoadsTest, TheReferenceSessionsAreTheGuidesRoads) {
  const testing::DocumentedRoads guide = testing::ReadDocumentedRoads();
  ASSERT_EQ(guide.error, "");
  auto text = [](const std::string& home, const std::string& script,
                 const std::vector<std::string>& options) {
    std::string line = home + " " + script;
    for (const std::string& o : options) line += " " + o;
    return line;
  };
  std::map<std::string, std::vector<std::string>> references;
  std::istringstream in(TempDir::Read(kSource + "/scripts/transcripts/sessions.txt"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words_of(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; words_of >> word;) words.push_back(word);
    if (words.size() < 3) continue;
    references[words[0]].push_back(
        text(words[1], "scripts/" + words[2], {words.begin() + 3, words.end()}));
  }
  ASSERT_FALSE(references.empty());
  for (const auto& [name, sessions] : references) {
    std::vector<std::string> documented;
    for (const Road& road : guide.roads)
      if (road.name == name)
        for (const RoadSession& s : road.sessions) documented.push_back(text(s.home, s.script, s.options));
    EXPECT_EQ(documented, sessions) << "the road " << name;
  }
}

// ---------------------------------------------------------------- every road played

class DocumentedRoadProgramTest : public ::testing::TestWithParam<Road> {};

TEST_P(DocumentedRoadProgramTest, EverySessionEndsCleanWithExactlyTheGuidesOptions) {
  TempDir folder;
  for (const RoadSession& session : GetParam().sessions) {
    const std::string home = folder.File(session.home);
    if (!session.damaged.empty()) {
      ASSERT_TRUE(fs::is_regular_file(home + "/" + session.damaged))
          << testing::kRoadsGuide << ":" << session.line << ": nothing to damage";
      folder.Write(session.home + "/" + session.damaged, kDamage);
      continue;
    }
    std::vector<std::string> args = {"--home", home, "--service", folder.File("service")};
    args.insert(args.end(), session.options.begin(), session.options.end());
    args.insert(args.end(), {"--script", kSource + "/" + session.script});
    const testing::ProgramRun run = testing::PlayProgram(args, "", folder.path().string());
    ASSERT_EQ(run.exit_code, 0) << testing::kRoadsGuide << ":" << session.line << ": "
                                << session.script << " on " << session.home << "\n"
                                << WhyItFailed(run);
  }
}

INSTANTIATE_TEST_SUITE_P(Guide, DocumentedRoadProgramTest,
                         ::testing::ValuesIn(testing::ReadDocumentedRoads().roads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return info.param.name;
                         });

}  // namespace documented_roads_program
}  // namespace qm::app
