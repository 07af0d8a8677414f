// What the playing screens and the dialogs tell the support mode: a screen's turn to take, refresh
// or drop the super user's overlay, a key pressed on a playing screen, and the actions that drive
// the automatic run. The support mode fills the seams at start-up; an empty seam does nothing.
#pragma once

#include <functional>
#include <string_view>

#include "game/kit/support/tester_view.h"

namespace qm::engine {
class Screen;
}  // namespace qm::engine

namespace qm::SupportSeams {

// What a dialog that announces a compiled collection or artifact set answers the automatic run:
// which kind of set it announces, and its own close.
class CompiledSetNotice {
 public:
  virtual bool IsArtifact() const = 0;
  virtual void CloseNotice() = 0;

 protected:
  ~CompiledSetNotice() = default;
};

struct State {
  // The overlay that fits the screen, for the super user: attached once (with what the screen
  // offers the tester's tools), refreshed, detached.
  std::function<void(const TesterView& view)> create_overlay;
  std::function<void(engine::Screen* screen)> check_super_user;
  std::function<void(engine::Screen* screen)> destroy_overlay;
  // The developer action of a key (by its name) on the screen it was pressed on.
  std::function<void(const TesterView& view, std::string_view key)> press_key;
  // "DIALOG_OPENED", "DIALOG_CLOSED", "COLLECTION_DIALOG_OPENED_ACTION", "STOP_COLLECTION_COMPILE",
  // and "COLLECTION_COMPILED" with the notice that announces the compile as its sender.
  std::function<void(std::string_view action, CompiledSetNotice* sender)> process_action;
};

State& Get();

void CreateOverlay(const TesterView& view);
void CheckSuperUser(engine::Screen* screen);
void DestroyOverlay(engine::Screen* screen);
void PressKey(const TesterView& view, std::string_view key);
void ProcessAction(std::string_view action, CompiledSetNotice* sender = nullptr);

}  // namespace qm::SupportSeams
