// `SupportGameConstantsToJson`: the developer export of the game's names into completion files of
// the Sublime Text 2 editor: the members of ten id tables in one file, every operation of `User`
// and `Balance` in the other. The names come from the registries the code keeps (the run's id
// tables, the operation name lists of `User` and `Balance`). Both files are written anew below the
// support export folder of the home.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/top/support/export_queue.h"

namespace qm::SupportGameConstantsToJson {

inline constexpr const char* constants_path =
    "support/sublime_text_2/Data/Packages/User/qmh_game_constants.sublime-completions";
inline constexpr const char* functions_path =
    "support/sublime_text_2/Data/Packages/User/qmh_functions.sublime-completions";
inline constexpr std::string_view constants_table_list[] = {
    "HousesId",      "PuzzlesId", "LocationsId", "HOMastering", "SelectorHouseMastering",
    "SelectorSkins", "ItemType",  "QuestType",   "GameBonusId", "AmuletType"};
inline constexpr std::string_view functions_table_list[] = {"User", "Balance"};
// The editor's scope of the game's logic modules.
inline constexpr const char* kScope = "source.lua";

// One table of the file: its name and its member names.
using TableMembers = std::pair<std::string, std::vector<std::string>>;

// The completion file of the tables, in their order.
std::string CompletionText(const std::vector<TableMembers>& tables);
// The text without the comma after its last "}"; unchanged when it holds no "},".
std::string RemoveLastComa(std::string text);

// The member names of a registered id table (numbers as decimal text), in the table's order; none
// for a name that is no id table.
std::vector<std::string> IdTableMembers(std::string_view table);
// The operation names of "User" or "Balance".
std::vector<std::string> FunctionTableMembers(std::string_view table);

// Each file among an export's files.
void CreateConstants(ExportFiles& files);
void CreateFunctions(ExportFiles& files);
// The export "Save Constants": both files, constants first, in one step.
ExportQueue::Export Completions();
// Starts it.
void CreateJson();

}  // namespace qm::SupportGameConstantsToJson
