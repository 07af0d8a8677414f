// Every scenario the project ships plays as the tester's guide says (docs/testers.md, "Every
// scenario and its options"): each script under scripts/scenarios/ is on a road of the guide,
// every session of every road ends with exit status 0 when played with exactly the options the
// guide names, and again on the wide tablet and the notched phone unless the road names its device
// or the guide keeps it off the device (a list "Roads for some devices", when it has one); each
// script's header names
// no option that its roads do not give, and the transcripts' reference sessions are the guide's
// roads.
#include <gtest/gtest.h>

#include <algorithm>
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
        for (const RoadSession& s : road.sessions)
          documented.push_back(text(s.home, s.script, s.options));
    EXPECT_EQ(documented, sessions) << "the road " << name;
  }
}

// ---------------------------------------------------------------- every road played

// Plays the road's sessions in a fresh folder, each with the guide's options and then `device`'s
// (none: the tablet the runner starts on); the first that fails stops it.
void PlayRoad(const Road& road, const std::vector<std::string>& device, const std::string& on) {
  TempDir folder;
  for (const RoadSession& session : road.sessions) {
    const std::string home = folder.File(session.home);
    if (!session.damaged.empty()) {
      ASSERT_TRUE(fs::is_regular_file(home + "/" + session.damaged))
          << testing::kRoadsGuide << ":" << session.line << ": nothing to damage";
      folder.Write(session.home + "/" + session.damaged, kDamage);
      continue;
    }
    std::vector<std::string> args = {"--home", home, "--service", folder.File("service")};
    args.insert(args.end(), session.options.begin(), session.options.end());
    args.insert(args.end(), device.begin(), device.end());
    args.insert(args.end(), {"--script", kSource + "/" + session.script});
    const testing::ProgramRun run = testing::PlayProgram(args, "", folder.path().string());
    ASSERT_EQ(run.exit_code, 0) << testing::kRoadsGuide << ":" << session.line << ": "
                                << session.script << " on " << session.home << on << "\n"
                                << WhyItFailed(run);
  }
}

class DocumentedRoadProgramTest : public ::testing::TestWithParam<Road> {};

TEST_P(DocumentedRoadProgramTest, EverySessionEndsCleanWithExactlyTheGuidesOptions) {
  PlayRoad(GetParam(), {}, "");
}

INSTANTIATE_TEST_SUITE_P(Guide, DocumentedRoadProgramTest,
                         ::testing::ValuesIn(testing::ReadDocumentedRoads().roads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return info.param.name;
                         });

// ---------------------------------------------------------------- every road on the other devices

// A road on a device besides the tablet it is written on.
struct RoadOnDevice {
  Road road;
  const char* device;
  std::vector<std::string> options;  // the device's
};
void PrintTo(const RoadOnDevice& c, std::ostream* os) {
  *os << c.road.name << " on " << c.device;
}

// Whether a session names the device it plays on.
bool NamesADevice(const Road& road) {
  for (const RoadSession& session : road.sessions)
    for (const std::string& option : session.options)
      if (option == "--device") return true;
  return false;
}

// Every road of the guide on the wide tablet and the notched phone with its safe area, but those
// that name their device and, on a device, those the guide keeps for other devices.
std::vector<RoadOnDevice> RoadsOnDevices() {
  const testing::SomeDeviceRoads some = testing::ReadSomeDeviceRoads();
  auto kept_off = [&some](const std::string& road, const std::string& device) {
    const auto it = some.roads.find(road);
    if (it == some.roads.end()) return false;
    const std::vector<std::string>& devices = it->second.devices;
    return std::find(devices.begin(), devices.end(), device) == devices.end();
  };
  std::vector<RoadOnDevice> cases;
  for (const Road& road : testing::ReadDocumentedRoads().roads) {
    if (NamesADevice(road)) continue;
    if (!kept_off(road.name, "wide_tablet"))
      cases.push_back({road, "wide_tablet", {"--device", "tablet:1366x768"}});
    if (!kept_off(road.name, "notched_phone"))
      cases.push_back({road,
                       "notched_phone",
                       {"--device", "smartphone:2436x1125", "--safe-area", "132,0,2172,1104"}});
  }
  return cases;
}

// The guide's list of the roads for some devices reads, and names roads of the guide.
TEST(DocumentedRoadsTest, TheRoadsForSomeDevicesAreRoadsOfTheGuide) {
  const testing::SomeDeviceRoads some = testing::ReadSomeDeviceRoads();
  ASSERT_EQ(some.error, "");
  std::set<std::string> names;
  for (const Road& road : testing::ReadDocumentedRoads().roads) names.insert(road.name);
  for (const auto& [road, entry] : some.roads)
    EXPECT_TRUE(names.count(road)) << testing::kRoadsGuide << " keeps " << road
                                   << " for some devices, which is no road of its";
}

class DocumentedRoadOnDeviceProgramTest : public ::testing::TestWithParam<RoadOnDevice> {};

TEST_P(DocumentedRoadOnDeviceProgramTest, EverySessionEndsCleanOnTheDevice) {
  PlayRoad(GetParam().road, GetParam().options, std::string(" on the ") + GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Guide, DocumentedRoadOnDeviceProgramTest,
                         ::testing::ValuesIn(RoadsOnDevices()),
                         [](const ::testing::TestParamInfo<RoadOnDevice>& info) {
                           return info.param.road.name + "_" + info.param.device;
                         });

}  // namespace documented_roads_program
}  // namespace qm::app
