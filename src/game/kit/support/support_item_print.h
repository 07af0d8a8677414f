// The support mode's item-print switch (`print_to_file_enabled` of the scene support overlay):
// while it is on, a tap on a piece of a scene writes the piece's id to "item_id_list.txt" in the
// player's home folder instead of finding it. One switch for the whole run, off at start.
#pragma once

#include <string>

namespace qm::SupportItemPrint {

inline constexpr const char* kPrintFile = "item_id_list.txt";

struct State {
  bool print_to_file = false;
};

bool PrintToFileEnabled();
void SetPrintToFileEnabled(bool enabled);

// Appends the id without its last character and a line break to the print file in the home
// folder (the piece id less its placement digit). A piece id is required. When the line cannot be
// written the log and the tester's debug pop-up say why, and false comes back; the scene goes on.
bool PrintToFilePieceId(const std::string& piece_id);

// Whether the print file can take lines now (it is made, empty, when missing); on failure the log
// and the debug pop-up say why.
bool CheckPrintFile();

}  // namespace qm::SupportItemPrint
