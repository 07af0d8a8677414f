// The engine's developer mode, its developer console and the system mouse cursor. Headless, they
// are flags that the text view and tests read; a window view shows the cursor and the console.
#pragma once

namespace qm::engine {

struct DeveloperModeState {
  bool developer_mode = false;
  bool console_open = false;
  bool cursor_shown = false;
};

bool IsDeveloperMode();
void SetDeveloperMode(bool on);
bool IsDeveloperConsoleOpen();
void OpenDeveloperConsole();
void CloseDeveloperConsole();
bool IsSystemCursorShown();
void ShowSystemCursor(bool shown);

}  // namespace qm::engine
