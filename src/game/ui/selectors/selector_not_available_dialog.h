// The notice that a feature or an action is not available, in one of eight modes, each with its
// own title and text: the locked diary and wheel of fortune (with the level that opens them), the
// visited town's limits (not a friend, no action points, no strength, no visit reward left, a town
// that cannot be loaded) and the plain notice. It opens at once over whatever is shown.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/dialog_steps.h"
#include "game/ui/kithaven/friends_dialog.h"

namespace qm {

class SelectorNotAvailableDialog : public FriendsDialog,
                                   public DialogInstance<SelectorNotAvailableDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::SelectorNotAvailableDialog;

  // The notice's reasons, which other features open it by (DialogStepIds::kOpenNotAvailable).
  using Mode = NotAvailableMode;
  // The diary's start level when the balance names none for its quest.
  static constexpr int kDefaultNotebookLevel = 3;

  // What OpenInstance hands over: the mode the notice shows.
  void SetOpenArguments(Mode mode) { mode_ = mode; }
  static void SupportOpenInstance(engine::Screen& screen);

  Mode mode() const { return mode_; }
  // The title and the text of a mode, the text's value taken now.
  static std::string TitleOf(Mode mode);
  static std::string InfoOf(Mode mode);

 protected:
  using FriendsDialog::FriendsDialog;
  void OnOpening() override;

 private:
  Mode mode_ = Mode::Default;
};

}  // namespace qm
