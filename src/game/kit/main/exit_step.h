// What the game's exit asks of the current screen: the playing screens' exit step (count the play
// time, save, close the window). A screen without it is simply closed with the window.
#pragma once

namespace qm {

class ScreenExitStep {
 public:
  virtual ~ScreenExitStep() = default;
  // The screen's `Exit`: its exit bookkeeping and saving, then the close-window request.
  virtual void Exit() = 0;
};

}  // namespace qm
