// The support mode's scene tools.
#include "game/kit/support/support_ho_container.h"

#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"

namespace qm::SupportHOContainer {

namespace {

// Keeps the item-print switch in the run's State and lists piece ids in the print file. Each id
// rewrites the file whole: old text, new line, write back.
State& S() {
  return Run().Get<State>();
}

}  // namespace

bool PrintToFileEnabled() {
  return S().print_to_file;
}

void SetPrintToFileEnabled(bool enabled) {
  S().print_to_file = enabled;
}

void PrintToFilePieceId(const std::string& piece_id) {
  Assert(!piece_id.empty());
  // A file that can't be read counts as empty, so the first id starts the list.
  std::string text = engine::ReadFile(kPrintFile).value_or("");
  text += piece_id.substr(0, piece_id.size() - 1) + "\n";
  std::string error;
  if (!engine::WriteFile(kPrintFile, text, &error))
    engine::LogWarning(std::string("[support] ") + kPrintFile + ": " + error);
}

}  // namespace qm::SupportHOContainer
