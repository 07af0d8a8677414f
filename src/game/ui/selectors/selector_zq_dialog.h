// The see-through overlay over the whole town map while the friends service's own panel is open:
// it holds the map's dialog queue and takes every tap until the service reports that its panel
// closed. Should that report never come, the overlay closes by itself after kTimeLimitMs.
#pragma once

#include <string>
#include <string_view>

#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"

namespace qm {

class SelectorZqDialog : public ScriptBaseDialog, public DialogInstance<SelectorZqDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::SelectorZqDialog;
  static constexpr double kTimeLimitMs = 30000;
  static constexpr const char* kClosedAction = "Action_ZqDialogClosed";

  // OpenInstance opens the overlay ahead of the waiting dialogs: second in the queue, right behind
  // the dialog shown (first when the queue is empty).
  static constexpr bool kOpenOnTop = true;
  // Closes the overlay when the screen has one; nothing otherwise.
  static void CloseInstance(engine::Screen* screen);

 protected:
  explicit SelectorZqDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  engine::Timer* time_limit_ = nullptr;
};

}  // namespace qm
