// Calls run downward inside the game layer. Its folders are its floors, bottom to top: a file
// includes headers of its own floor and of the floors below it, never one above. What a lower
// floor must make happen above it goes through a Delegate notice, the dialog queue or a seam the
// entry fills at start-up.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/source_scan.h"

namespace qm::testing {
namespace {

// The floors of src/game, bottom to top.
constexpr std::string_view kFloors[] = {
    "common",   // the constants and plain helpers
    "data",     // the balance, the catalogue and the data units
    "store",    // the save store
    "profile",  // the player profile and the save's patches
    "bridges",  // the friends service, social networks, downloads, analytics, notifications
    "rules",    // the game's rules and their models
    "kit",      // the interface kit: screen and dialog bases, widget builders, animation
    "ui",       // the screens and dialogs
    "top",      // the entry, the registries and the support mode
};

// The floor of a path below src/game ("rules/quest/x.h"), or none when its first folder is no
// floor.
std::optional<std::size_t> FloorOf(std::string_view path_in_game) {
  const std::string_view first = path_in_game.substr(0, path_in_game.find('/'));
  for (std::size_t i = 0; i < std::size(kFloors); ++i)
    if (first == kFloors[i] && first.size() < path_in_game.size()) return i;
  return std::nullopt;
}

// "file:line: header" for every include that runs up a floor, and "file: ..." for a file that
// stands on no floor; `sources` are the files of src/game with paths relative to it.
std::vector<std::string> IncludeFaults(const std::vector<SourceFile>& sources) {
  std::vector<std::string> faults;
  for (const SourceFile& file : sources) {
    const std::optional<std::size_t> floor = FloorOf(file.path);
    if (!floor) {
      faults.push_back(file.path + ": stands on no floor of the game");
      continue;
    }
    for (const IncludeLine& include : QuotedIncludes(file.text)) {
      const std::string_view header = include.header;
      if (header.substr(0, 5) != "game/") continue;
      const std::optional<std::size_t> target = FloorOf(header.substr(5));
      if (!target || *target > *floor)
        faults.push_back(file.path + ":" + std::to_string(include.line) + ": " + include.header +
                         (target ? " (" + std::string(kFloors[*target]) + " above " +
                                       std::string(kFloors[*floor]) + ")"
                                 : " (no floor)"));
    }
  }
  return faults;
}

TEST(IncludeRuleTest, AnIncludeUpAFloorOrOffTheFloorsFails) {
  const std::vector<SourceFile> sources = {
      {"profile/user/user_items.cpp",
       "// The items.\n#include \"game/profile/user/user_items.h\"\n\n#include <cmath>\n\n"
       "#include \"game/ui/selectors/collection_compiled_notify_dialog.h\"\n"
       "#include \"game/store/user_saves.h\"\n#include \"game/common/base/link.h\"\n"},
      {"data/items_data/complect_items.cpp",
       "#include \"game/rules/tutorial/tutorial.h\"\n"
       "#include \"game/data/balance/balance_access.h\"\n"
       "  #  include \"game/kit/base/script_base_screen.h\"\n"
       "// #include \"game/top/main/entry.h\"\n"},
      {"store/user_saves.cpp", "#include \"game/bridges/kithaven/kithaven.h\"\n"},
      {"ui/selectors/selector_screen.cpp",
       "#include \"game/ui/dialogs/message_dialog.h\"\n#include \"game/rules/quest/quest.h\"\n"
       "#include \"game/selectors/old_folder.h\"\n"},
      {"top/main/entry.cpp", "#include \"game/ui/selectors/selector_screen.h\"\n"},
      {"selectors/left_behind.h", "#include \"game/common/base/link.h\"\n"},
  };
  EXPECT_EQ(IncludeFaults(sources),
            (std::vector<std::string>{
                "profile/user/user_items.cpp:6: "
                "game/ui/selectors/collection_compiled_notify_dialog.h (ui above profile)",
                "data/items_data/complect_items.cpp:1: game/rules/tutorial/tutorial.h "
                "(rules above data)",
                "data/items_data/complect_items.cpp:3: game/kit/base/script_base_screen.h "
                "(kit above data)",
                "store/user_saves.cpp:1: game/bridges/kithaven/kithaven.h (bridges above store)",
                "ui/selectors/selector_screen.cpp:3: game/selectors/old_folder.h (no floor)",
                "selectors/left_behind.h: stands on no floor of the game"}));
}

TEST(IncludeRuleTest, EveryIncludeOfTheGameRunsDownward) {
  const std::vector<SourceFile> sources = ReadSources(std::string(QM_SOURCE_DIR) + "/src/game");
  ASSERT_GT(sources.size(), 500u) << "the sources of src/game were not found";
  for (const std::string& fault : IncludeFaults(sources))
    ADD_FAILURE() << fault
                  << ": a lower floor tells a higher one through a Delegate, the dialog queue or "
                     "a seam filled at start-up";
}

}  // namespace
}  // namespace qm::testing
