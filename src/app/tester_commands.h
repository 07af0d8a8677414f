// The runner's roads to the developers' tools that no control of the game reaches: `fade ID`
// fades to a screen of the support mode (the widget sandbox "TestScreen" and the other test and
// support screens), and `csv` runs the string-table and balance dumps into the home's export
// folder "support/".
#pragma once

#include <string>
#include <vector>

namespace qm::app {

inline constexpr const char* kTesterCommandHelp =
    "  fade ID          fade to a screen of the support mode for a super user (--support):\n"
    "                   TestScreen (the widget sandbox), TestFriendsScreen,\n"
    "                   TestCollectionsScreen, TestDialogScreen and the support splashes\n"
    "  csv strings [LEVEL]  read the string table the game finds now into the dump's rows: at\n"
    "                   level 1 (the default) as the first text column, else as a later one\n"
    "  csv save         write the string-table rows read so far, one .csv file per kind of\n"
    "                   text, into support/ in the home\n"
    "  csv balance      write the balance, one .csv file per section, into support/\n";

// Runs one `fade ...` or `csv ...` command (its words, the command's name first); an error text,
// or empty with what it did in `out`.
std::string RunTesterCommand(const std::vector<std::string>& words, std::string& out);

}  // namespace qm::app
