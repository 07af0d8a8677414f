// The engine's developer mode, console and cursor flags of the current run.
#include "engine/developer_mode.h"

#include "core/run.h"

namespace qm::engine {

namespace {

DeveloperModeState& S() {
  return Run().Get<DeveloperModeState>();
}

}  // namespace

bool IsDeveloperMode() {
  return S().developer_mode;
}

void SetDeveloperMode(bool on) {
  S().developer_mode = on;
}

bool IsDeveloperConsoleOpen() {
  return S().console_open;
}

void OpenDeveloperConsole() {
  S().console_open = true;
}

void CloseDeveloperConsole() {
  S().console_open = false;
}

bool IsSystemCursorShown() {
  return S().cursor_shown;
}

void ShowSystemCursor(bool shown) {
  S().cursor_shown = shown;
}

}  // namespace qm::engine
