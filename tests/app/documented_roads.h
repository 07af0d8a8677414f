// The roads the tester's guide plays every shipped scenario on (docs/testers.md, "Every scenario
// and its options"): one session a line, ROAD HOME SCRIPT [OPTION ...], or ROAD HOME damage FILE,
// in a block under that heading. Tests read them here, so that a scenario plays with exactly the
// options the guide names.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_run.h"

namespace qm::app::testing {

inline constexpr const char* kRoadsGuide = "docs/testers.md";
inline constexpr const char* kRoadsHeading = "## Every scenario and its options";

// A session of a road, or the damage of a file of its home between two sessions.
struct RoadSession {
  int line = 0;  // of the guide
  std::string home;
  std::string script;   // from the source folder; empty for a damage
  std::string damaged;  // the file of the home a damage writes over
  std::vector<std::string> options;
};

struct Road {
  std::string name;
  std::vector<RoadSession> sessions;
};
inline void PrintTo(const Road& road, std::ostream* os) {
  *os << road.name;
}

struct DocumentedRoads {
  std::vector<Road> roads;  // in the order the guide first names them
  std::string error;        // why the guide's block does not read; empty when it does
};

// The lines of the first fenced block under a heading of the guide, each with its number in the
// guide; whether the heading has a block and whether the block ends.
struct GuideBlock {
  std::vector<std::pair<int, std::string>> lines;
  bool heading = false;
  bool found = false;
  bool closed = false;
};

inline GuideBlock ReadGuideBlock(const char* heading) {
  GuideBlock block;
  std::istringstream guide(
      qm::testing::TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + kRoadsGuide));
  std::string text;
  int line = 0;
  bool under_heading = false;
  while (std::getline(guide, text)) {
    ++line;
    if (!block.found) {
      if (text == heading) under_heading = block.heading = true;
      if (under_heading && text.rfind("```", 0) == 0) block.found = true;
      continue;
    }
    if (text.rfind("```", 0) == 0) {
      block.closed = true;
      return block;
    }
    block.lines.emplace_back(line, text);
  }
  return block;
}

inline DocumentedRoads ReadDocumentedRoads() {
  DocumentedRoads result;
  const std::string where = std::string(kRoadsGuide) + ":";
  const GuideBlock block = ReadGuideBlock(kRoadsHeading);
  if (!block.closed) {
    result.error = block.found
                       ? where + " the block of roads under \"" + kRoadsHeading + "\" has no end"
                       : where + " no block of roads under \"" + kRoadsHeading + "\"";
    return result;
  }
  for (const auto& [line, text] : block.lines) {
    std::istringstream words_of(text);
    std::vector<std::string> words;
    for (std::string word; words_of >> word;) words.push_back(word);
    if (words.empty()) continue;
    RoadSession session;
    session.line = line;
    const bool damage = words.size() >= 3 && words[2] == "damage";
    if (words.size() < 3 || (damage && words.size() != 4)) {
      result.error = where + std::to_string(line) +
                     ": expected ROAD HOME SCRIPT [OPTION ...] or ROAD HOME damage FILE";
      return result;
    }
    session.home = words[1];
    if (damage)
      session.damaged = words[3];
    else
      session.script = words[2];
    if (!damage) session.options.assign(words.begin() + 3, words.end());
    Road* road = nullptr;
    for (Road& r : result.roads)
      if (r.name == words[0]) road = &r;
    if (!road) road = &result.roads.emplace_back(Road{words[0], {}});
    road->sessions.push_back(std::move(session));
  }
  return result;
}

inline constexpr const char* kSomeDevicesHeading = "## Roads for some devices";

// The roads the guide plays only on some of the devices (the block under kSomeDevicesHeading:
// ROAD DEVICE[,DEVICE ...] REASON, a line each, the devices among "tablet", "wide_tablet" and
// "notched_phone"), the devices each is for and why; none when the guide has no such heading, as
// every road plays on every device; an error when the block does not read.
struct SomeDeviceRoads {
  struct Entry {
    std::vector<std::string> devices;
    std::string reason;
  };
  std::map<std::string, Entry> roads;
  std::string error;
};

inline SomeDeviceRoads ReadSomeDeviceRoads() {
  SomeDeviceRoads result;
  const GuideBlock block = ReadGuideBlock(kSomeDevicesHeading);
  if (!block.heading) return result;
  if (!block.closed) {
    result.error = std::string(kRoadsGuide) + ": no closed block of roads under \"" +
                   kSomeDevicesHeading + "\"";
    return result;
  }
  for (const auto& [line, text] : block.lines) {
    std::istringstream words(text);
    std::string road, devices, reason;
    if (!(words >> road)) continue;
    words >> devices;
    std::getline(words >> std::ws, reason);
    SomeDeviceRoads::Entry entry{{}, reason};
    std::istringstream each(devices);
    for (std::string device; std::getline(each, device, ',');) entry.devices.push_back(device);
    for (const std::string& device : entry.devices)
      if (device != "tablet" && device != "wide_tablet" && device != "notched_phone")
        reason.clear();
    if (reason.empty()) {
      result.error = std::string(kRoadsGuide) + ":" + std::to_string(line) +
                     ": expected ROAD DEVICE[,DEVICE ...] REASON";
      return result;
    }
    result.roads[road] = entry;
  }
  return result;
}

// The options of the first session of the guide that plays the script (a path from the source
// folder); none when no road plays it.
inline std::optional<std::vector<std::string>> DocumentedOptions(const std::string& script) {
  for (const Road& road : ReadDocumentedRoads().roads)
    for (const RoadSession& session : road.sessions)
      if (session.script == script) return session.options;
  return std::nullopt;
}

}  // namespace qm::app::testing
