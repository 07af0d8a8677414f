// The lists of things to find on the quillmarsh program, as a tester sees them with `show`: the
// name list and the picture list show six things and hold the others unfindable, a find crosses
// its thing out and the first waiting thing takes its place; the difference counter counts a
// find as soon as it is tapped.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

using Thing = testing::ShownThing;

// A cell of the shown list: the rectangle of its name or picture, and its text or sprite.
struct Cell {
  std::string rect;
  std::string look;
};

// What one `show` tells of the scene.
struct Shown {
  std::string status;                 // the "scene time ..." line
  std::vector<Thing> things;          // in the visit's order
  std::map<std::string, Cell> cells;  // by thing id, the shown cells of the list
  std::string counter;                // the difference counter's line
};

// Every `show` of a transcript, in order.
std::vector<Shown> ReadShows(const std::string& transcript) {
  static const std::regex cell_line(
      R"re(^\s+(?:label|image) "(?:caption|sprite)" \(([^)]*)\).* (?:text="([^"]*)"|sprite=(\S+)).* )re"
      R"re(path=ho_bottom_panel\.si_(?:text|image)_panel\.ho_search_items_(\w+)\.(?:caption|sprite)$)re");
  static const std::regex counter_line(R"re(^\s+label "desc_lbl" .* text="([^"]*)")re");
  std::vector<Shown> shows;
  for (const std::string& line : testing::TranscriptLines(transcript)) {
    std::smatch m;
    if (line.rfind("scene time ", 0) == 0) {
      shows.push_back({line, {}, {}, {}});
    } else if (shows.empty()) {
      continue;
    } else if (std::optional<Thing> thing = testing::ReadShownThing(line)) {
      if (!thing->decoy) shows.back().things.push_back(*thing);
    } else if (std::regex_match(line, m, cell_line)) {
      shows.back().cells[m[4]] = {m[1], m[2].matched ? m[2].str() : m[3].str()};
    } else if (std::regex_search(line, m, counter_line)) {
      shows.back().counter = m[1];
    }
  }
  return shows;
}

struct ListKind {
  const char* name;
  const char* words;  // of the `scene` command after the location
  bool windowed;      // a window of six shows the things that can be found
};
void PrintTo(const ListKind& c, std::ostream* os) {
  *os << c.name;
}

const ListKind kKinds[] = {
    {"names", "text", true},
    {"pictures", "image", true},
    {"difference counter", "text diff", false},
};

class SceneListsProgramTest : public ::testing::TestWithParam<ListKind> {
 protected:
  // Plays the script from the start of the game on a fresh home: the same script draws the same
  // visit.
  std::vector<Shown> Play(const std::string& script) {
    TempDir dir;
    testing::ProgramRun run =
        testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    transcript_ = run.out;
    return ReadShows(run.out);
  }
  std::string Enter() const {
    return std::string("wait 4000\nscene KitchenLocation ") + GetParam().words +
           "\nwait 3000\nshow\n";
  }
  std::string transcript_;
};

// The first thing in the state, or the n-th (from 1) of those in view.
const Thing* FirstIn(const Shown& shown, const std::string& state, int nth_in_view = 0) {
  int seen = 0;
  for (const Thing& t : shown.things) {
    if (t.state != state) continue;
    if (nth_in_view == 0) return &t;
    if (t.in_view && ++seen == nth_in_view) return &t;
  }
  return nullptr;
}

TEST_P(SceneListsProgramTest, AFindIsCrossedOutAndTheFirstWaitingThingTakesItsPlace) {
  const bool windowed = GetParam().windowed;
  const std::vector<Shown> first = Play(Enter() + "quit\n");
  ASSERT_EQ(first.size(), 1u) << transcript_;
  const Shown& at_start = first[0];
  ASSERT_GE(at_start.things.size(), 5u) << transcript_;
  if (windowed) {
    // Six things can be found and are shown; the others wait, not shown.
    int active = 0;
    for (const Thing& t : at_start.things) {
      EXPECT_EQ(at_start.cells.count(t.id), t.state == "active" ? 1u : 0u) << t.id << "\n"
                                                                           << transcript_;
      if (t.state == "active") ++active;
    }
    EXPECT_EQ(active, 6);
    if (std::string(GetParam().words) == "image") {
      for (const auto& [id, cell] : at_start.cells)
        EXPECT_NE(cell.look.find("_silhouette_spr"), std::string::npos) << id << " " << cell.look;
    }
  } else {
    EXPECT_TRUE(at_start.cells.empty()) << transcript_;
    for (const Thing& t : at_start.things) EXPECT_EQ(t.state, "active") << t.id;
  }

  // A tap on a waiting thing is a miss; a tap on the second findable thing in view finds it (the
  // first where the list has no window: the difference counter's halves show less of the room).
  const Thing* waiting = FirstIn(at_start, "inactive");
  ASSERT_EQ(waiting != nullptr, windowed) << transcript_;
  if (waiting) {
    ASSERT_TRUE(waiting->in_view) << transcript_;
  }
  const Thing* second = FirstIn(at_start, "active", windowed ? 2 : 1);
  ASSERT_NE(second, nullptr) << transcript_;
  const Thing found = *second;
  std::string script = Enter();
  if (waiting) script += "tap " + waiting->x + " " + waiting->y + "\nshow\n";
  script += "tap " + found.x + " " + found.y + "\nshow\nwait 2200\nshow\nquit\n";
  const std::vector<Shown> shows = Play(script);
  ASSERT_EQ(shows.size(), waiting ? 4u : 3u) << transcript_;
  if (waiting) {
    EXPECT_NE(shows[1].status.find("found 0 of "), std::string::npos) << shows[1].status;
    EXPECT_NE(shows[1].status.find("misses in run 1"), std::string::npos) << shows[1].status;
    EXPECT_EQ(FirstIn(shows[1], "inactive")->id, waiting->id);
  }
  const Shown& tapped = shows[shows.size() - 2];
  const Shown& after = shows.back();
  EXPECT_NE(tapped.status.find("found 1 of "), std::string::npos) << tapped.status;
  if (!windowed) {
    // The counter's line counts the find at the tap.
    EXPECT_NE(at_start.counter.find(" 0 of "), std::string::npos) << at_start.counter;
    EXPECT_NE(tapped.counter.find(" 1 of "), std::string::npos) << tapped.counter;
  }
  for (const Thing& t : after.things) {
    if (t.id == found.id) {
      EXPECT_EQ(t.state, "deleted");
    }
  }
  if (!windowed) return;
  // The first waiting thing can be found now and shows where the found one was.
  EXPECT_EQ(after.cells.count(found.id), 0u) << transcript_;
  ASSERT_EQ(after.cells.count(waiting->id), 1u) << transcript_;
  EXPECT_EQ(after.cells.at(waiting->id).rect, at_start.cells.at(found.id).rect);
  for (const Thing& t : after.things) {
    if (t.id == waiting->id) {
      EXPECT_EQ(t.state, "active");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneListsProgramTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return qm::testing::NameOf(info.param.name); });

}  // namespace
}  // namespace qm::app
