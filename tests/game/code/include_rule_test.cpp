// Calls run downward inside the game layer. Its folders are its floors, bottom to top: a file
// includes headers of its own floor and of the floors below it, never one above. What a lower
// floor must make happen above it goes through a Delegate notice, the dialog queue or a seam the
// entry fills at start-up. Inside the screens-and-dialogs floor its module folders keep an order
// of their own the same way: the dialog kit, the features, the screens.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/code/source_scan.h"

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

// The module folders of the screens-and-dialogs floor (src/game/ui), bottom to top: a folder
// includes its own headers and those of the folders below it. A feature opens another's dialog
// by its id through the registry (DialogSteps), which stands on the top floor.
constexpr std::string_view kUiFolders[] = {
    // the dialog kit: the dialog bases and parts, the widgets every dialog shares
    "dialogs",
    // the tutorial's kit: its hints, the adviser and its pointers
    "tutorial",
    // the features
    "social",
    "money",
    "kithaven",
    "shop",
    "downloads",
    "system",
    "inventory",
    "wheel_of_fortune",
    "daily_award",
    "complect",
    "collections",
    "progress",
    "totems",
    "achievements",
    "notebook",
    "quest",
    "amulet",
    // the screens: the loading screens, the scene, the mini-games and results, the town map and a
    // friend's town
    "loading",
    "screens",
    "selectors",
};

// An order of folders that includes run down: the files it orders (a path prefix below src/game,
// which their includes carry after "game/"), its folders bottom to top, and what a file or a
// header that stands in none of them is told.
struct Ladder {
  std::string_view prefix;
  std::span<const std::string_view> rungs;
  std::string_view file_off;
  std::string_view header_off;
};

constexpr Ladder kFloorLadder{"", kFloors, "stands on no floor of the game", "no floor"};
constexpr Ladder kUiLadder{"ui/", kUiFolders, "stands in no module folder of the ui floor's order",
                           "in no module folder"};

// The place of a path's first folder on the ladder ("rules/quest/x.h" on the floors), or none
// when it stands in none of them (or in no folder at all).
std::optional<std::size_t> RungOf(const Ladder& ladder, std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view first = path.substr(0, slash);
  for (std::size_t i = 0; i < ladder.rungs.size(); ++i)
    if (first == ladder.rungs[i]) return i;
  return std::nullopt;
}

// The header an include names as the compiler finds it, written from the source root ("game/..."):
// a quoted include is looked for first beside the file that includes it, so one that starts with
// "./" or "../", or that names a file of `known` beside it, is resolved against the file's folder
// (`path` is relative to src/game). Anything else is written from the root already.
std::string ResolvedHeader(std::string_view path, std::string_view header,
                           const std::set<std::string, std::less<>>& known) {
  const bool relative = header.starts_with("./") || header.starts_with("../");
  const std::size_t slash = path.rfind('/');
  std::string joined = "game/";
  if (slash != std::string_view::npos) joined += std::string(path.substr(0, slash + 1));
  joined += header;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(start, end - start);
    if (part == "..") {
      if (parts.empty() || parts.back() == "..")
        parts.push_back(part);
      else
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string resolved;
  for (const std::string& part : parts) resolved += (resolved.empty() ? "" : "/") + part;
  if (relative || known.contains(resolved)) return resolved;
  return std::string(header);
}

// "file:line: header" for every include of a file the ladder orders that runs up it, and
// "file: ..." for such a file that stands on none of its rungs; `sources` are the files of
// src/game with paths relative to it.
std::vector<std::string> IncludeFaults(const Ladder& ladder,
                                       const std::vector<SourceFile>& sources) {
  const std::string header_prefix = "game/" + std::string(ladder.prefix);
  std::set<std::string, std::less<>> known;
  for (const SourceFile& file : sources) known.insert("game/" + file.path);
  std::vector<std::string> faults;
  for (const SourceFile& file : sources) {
    if (!file.path.starts_with(ladder.prefix)) continue;
    const std::optional<std::size_t> rung =
        RungOf(ladder, std::string_view(file.path).substr(ladder.prefix.size()));
    if (!rung) {
      faults.push_back(file.path + ": " + std::string(ladder.file_off));
      continue;
    }
    for (const IncludeLine& include : QuotedIncludes(file.text)) {
      const std::string resolved = ResolvedHeader(file.path, include.header, known);
      const std::string_view header = resolved;
      if (!header.starts_with(header_prefix)) continue;
      const std::optional<std::size_t> target = RungOf(ladder, header.substr(header_prefix.size()));
      if (!target || *target > *rung)
        faults.push_back(
            file.path + ":" + std::to_string(include.line) + ": " + include.header + " (" +
            (target
                 ? std::string(ladder.rungs[*target]) + " above " + std::string(ladder.rungs[*rung])
                 : std::string(ladder.header_off)) +
            ")");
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
  EXPECT_EQ(IncludeFaults(kFloorLadder, sources),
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

TEST(IncludeRuleTest, AnIncludeUpTheUiFloorsOrderOrOffItFails) {
  const std::vector<SourceFile> sources = {
      {"ui/quest/quest_item.cpp",
       "#include \"game/ui/quest/quest_item.h\"\n"
       "#include \"game/ui/dialogs/message_dialog_parts.h\"\n"
       "#include \"game/ui/selectors/selector_screen.h\"\n#include \"game/rules/quest/quest.h\"\n"},
      {"ui/dialogs/message_dialog.cpp",
       "#include \"game/ui/shop/shop_container.h\"\n"
       "#include \"game/ui/dialogs/season_button.h\"\n"},
      {"ui/selectors/selector_screen.cpp",
       "#include \"game/ui/quest/quest_container.h\"\n#include \"game/ui/screens/ho/ho_scene.h\"\n"
       "#include \"game/ui/old_folder/left.h\"\n#include \"game/ui/top_level.h\"\n"},
      {"ui/widgets/button_row.h", "#include \"game/ui/dialogs/season_button.h\"\n"},
      {"ui/loose_file.h", ""},
      {"rules/quest/quest.cpp", "#include \"game/ui/selectors/selector_screen.h\"\n"},
  };
  EXPECT_EQ(IncludeFaults(kUiLadder, sources),
            (std::vector<std::string>{
                "ui/quest/quest_item.cpp:3: game/ui/selectors/selector_screen.h "
                "(selectors above quest)",
                "ui/dialogs/message_dialog.cpp:1: game/ui/shop/shop_container.h "
                "(shop above dialogs)",
                "ui/selectors/selector_screen.cpp:3: game/ui/old_folder/left.h "
                "(in no module folder)",
                "ui/selectors/selector_screen.cpp:4: game/ui/top_level.h (in no module folder)",
                "ui/widgets/button_row.h: stands in no module folder of the ui floor's order",
                "ui/loose_file.h: stands in no module folder of the ui floor's order"}));
}

// A relative include is judged by the header it reaches: written from the file's folder, the same
// header passes or fails as it does by its full path.
TEST(IncludeRuleTest, ARelativeIncludeIsJudgedByTheHeaderItReaches) {
  const std::vector<SourceFile> sources = {
      {"ui/quest/quest_item.cpp",
       "#include \"../selectors/selector_screen.h\"\n"
       "#include \"./quest_cell.h\"\n#include \"quest_cell.h\"\n"
       "#include \"../dialogs/./message_dialog.h\"\n"
       "#include \"../../rules/quest/quest.h\"\n"
       "#include \"../quest/../shop/shop_container.h\"\n"},
      {"ui/quest/quest_cell.h", "#include \"../../../engine/widget.h\"\n"},
      {"rules/quest/quest.cpp",
       "#include \"../../ui/selectors/selector_screen.h\"\n#include \"quest.h\"\n"
       "#include \"../../common/base/link.h\"\n"},
      {"rules/quest/quest.h", ""},
  };
  EXPECT_EQ(IncludeFaults(kUiLadder, sources),
            (std::vector<std::string>{"ui/quest/quest_item.cpp:1: ../selectors/selector_screen.h "
                                      "(selectors above quest)"}));
  EXPECT_EQ(
      IncludeFaults(kFloorLadder, sources),
      (std::vector<std::string>{"rules/quest/quest.cpp:1: ../../ui/selectors/selector_screen.h "
                                "(ui above rules)"}));
}

TEST(IncludeRuleTest, EveryIncludeOfTheUiFloorRunsDownItsOrder) {
  const std::vector<SourceFile> sources = ReadSources(std::string(QM_SOURCE_DIR) + "/src/game");
  ASSERT_GT(sources.size(), 500u) << "the sources of src/game were not found";
  for (const std::string& fault : IncludeFaults(kUiLadder, sources))
    ADD_FAILURE() << fault
                  << ": a feature opens another's dialog by its id through the registry "
                     "(DialogSteps); a part shared by several goes down to the dialog kit";
}

TEST(IncludeRuleTest, EveryIncludeOfTheGameRunsDownward) {
  const std::vector<SourceFile> sources = ReadSources(std::string(QM_SOURCE_DIR) + "/src/game");
  ASSERT_GT(sources.size(), 500u) << "the sources of src/game were not found";
  for (const std::string& fault : IncludeFaults(kFloorLadder, sources))
    ADD_FAILURE() << fault
                  << ": a lower floor tells a higher one through a Delegate, the dialog queue or "
                     "a seam filled at start-up";
}

}  // namespace
}  // namespace qm::testing
