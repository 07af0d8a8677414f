// What the support mode's scene tools offer the scene: the item-print switch, with which tapped
// sprites are listed in "item_id_list.txt" of the working folder instead of being found.
#pragma once

#include <string>

namespace qm::SupportHOContainer {

inline constexpr const char* kPrintFile = "item_id_list.txt";

struct State {
  bool print_to_file = false;
};

// `PrintToFileEnabled`: the item-print switch, off at start.
bool PrintToFileEnabled();
void SetPrintToFileEnabled(bool enabled);
// Appends the id without its last character and a line break to the print file (the piece id
// less its placement digit: the item's id with its separator). A piece id is required.
void PrintToFilePieceId(const std::string& piece_id);

}  // namespace qm::SupportHOContainer
