// Calls run downward inside the game layer: its data and profile folders (constants, balance,
// items_data, user) include no screen, map or dialog header. What the profile must make show, it
// asks for through the profile's show notices (User::Delegates) or the dialog queue; the screens
// call the profile. The save store (system/user_saves.h) lies below the profile and may be used.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/base/source_scan.h"

namespace qm::testing {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The folders below src/game that hold the game's data and the player profile.
constexpr std::string_view kDataFolders[] = {"constants/", "balance/", "items_data/", "user/"};

bool InDataFolder(std::string_view path_in_game) {
  for (std::string_view folder : kDataFolders)
    if (StartsWith(path_in_game, folder)) return true;
  return false;
}

// A header of the screens, the town map or a dialog: the screens', the map's and the dialogs'
// folders, the screen and dialog bases with the dialog-module template, and every header that is
// named after a screen or a dialog.
bool IsScreenOrDialogHeader(std::string_view header) {
  if (!StartsWith(header, "game/")) return false;
  for (std::string_view folder : {"game/screens/", "game/selectors/", "game/dialogs/",
                                  "game/base/dialog_", "game/base/script_base_"})
    if (StartsWith(header, folder)) return true;
  return EndsWith(header, "_screen.h") || EndsWith(header, "_dialog.h") ||
         EndsWith(header, "_dialogs.h");
}

// "file:line: header" for every include of a screen, map or dialog header from a data or profile
// file; `sources` are the files of src/game.
std::vector<std::string> UpwardIncludes(const std::vector<SourceFile>& sources) {
  std::vector<std::string> faults;
  for (const SourceFile& file : sources) {
    if (!InDataFolder(file.path)) continue;
    for (const IncludeLine& include : QuotedIncludes(file.text))
      if (IsScreenOrDialogHeader(include.header) &&
          !InDataFolder(std::string_view(include.header).substr(5)))
        faults.push_back(file.path + ":" + std::to_string(include.line) + ": " + include.header);
  }
  return faults;
}

TEST(IncludeRuleTest, ADataOrProfileFileThatIncludesAScreenOrDialogHeaderFails) {
  const std::vector<SourceFile> sources = {
      {"user/user_items.cpp",
       "// The items.\n#include \"game/user/user_items.h\"\n\n#include <cmath>\n\n"
       "#include \"game/selectors/collection_compiled_notify_dialog.h\"\n"
       "#include \"game/system/user_saves.h\"\n#include \"game/user/user_screen_hooks.h\"\n"},
      {"items_data/complect_items.cpp",
       "#include \"game/shop/complect_item_info_dialog.h\"\n"
       "#include \"game/tutorial/tutorial_ho_mode_dialog_modes.h\"\n"
       "  #  include \"game/base/script_base_screen.h\"\n#include \"game/base/link.h\"\n"},
      {"balance/balance_scene.cpp", "#include \"game/screens/screen_registry.h\"\n"},
      {"selectors/selector_screen.cpp", "#include \"game/dialogs/message_dialog.h\"\n"},
  };
  EXPECT_EQ(UpwardIncludes(sources),
            (std::vector<std::string>{
                "user/user_items.cpp:6: game/selectors/collection_compiled_notify_dialog.h",
                "items_data/complect_items.cpp:1: game/shop/complect_item_info_dialog.h",
                "items_data/complect_items.cpp:3: game/base/script_base_screen.h",
                "balance/balance_scene.cpp:1: game/screens/screen_registry.h"}));
}

TEST(IncludeRuleTest, NoDataOrProfileFileOfTheGameIncludesAScreenOrDialogHeader) {
  const std::vector<SourceFile> sources = ReadSources(std::string(QM_SOURCE_DIR) + "/src/game");
  ASSERT_FALSE(sources.empty());
  for (const std::string& fault : UpwardIncludes(sources))
    ADD_FAILURE() << fault
                  << ": the profile asks for what it shows through a show notice or the dialog "
                     "queue";
}

}  // namespace
}  // namespace qm::testing
