// The support mode's item-print switch.
#include "game/kit/support/support_item_print.h"

#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/kit/base/script_base_screen.h"

namespace qm::SupportItemPrint {

namespace {

// Holds the item-print switch in the run's State and sends both the id lines and the writability
// check through Append, so a failure is reported the same way for each.
State& S() {
  return Run().Get<State>();
}

// Appends to the print file in the home folder.
bool Append(const std::string& bytes) {
  std::string error;
  const bool written = engine::AppendFile(
      engine::ResolveFilePathIn(engine::FolderKind::User, kPrintFile), bytes, &error);
  if (!written) {
    const std::string text = std::string("Can't write ") + kPrintFile + ": " + error;
    engine::LogWarning("[support] " + text);
    DebugMessage(text, 3);
  }
  return written;
}

}  // namespace

bool PrintToFileEnabled() {
  return S().print_to_file;
}

void SetPrintToFileEnabled(bool enabled) {
  S().print_to_file = enabled;
}

bool PrintToFilePieceId(const std::string& piece_id) {
  // Keeps size() - 1 from wrapping below zero; "lamp_1" is written as "lamp_".
  Assert(!piece_id.empty());
  return Append(piece_id.substr(0, piece_id.size() - 1) + "\n");
}

bool CheckPrintFile() {
  // Appending no bytes still goes through the open and its error report, yet adds nothing to the
  // list.
  return Append("");
}

}  // namespace qm::SupportItemPrint
