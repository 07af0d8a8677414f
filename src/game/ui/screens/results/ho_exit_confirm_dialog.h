// `HOExitConfirmDialog`: asks whether to leave a hidden-object scene before the visit is over,
// warning that the visit's progress is lost. OK ends the visit as left (the scene then opens the
// result dialog as a leave); cancel, the round close button and the back key return to the scene.
// It is never saved: after a restart the scene comes back without it.
#pragma once

#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class HOExitConfirmDialog : public ScriptBaseDialog,
                            public UI::Buildable,
                            public DialogInstance<HOExitConfirmDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HOExitConfirmDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/ho_exit_confirm_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  void SetOpenArguments(bool fade) { menu_fade_ = fade; }
  // The support mode's way in: the current screen's confirmation.
  static void SupportOpenInstance(engine::Screen& screen);
  // True when the screen's confirmation exists and the player confirmed.
  static bool IsHOExitConfirmed(engine::Screen* screen);

  void onOkBtnClick();
  void onCancelBtnClick();
  bool do_exit() const { return do_exit_; }
  engine::Label* warning_lbl() const { return warning_; }
  engine::Label* message_lbl() const { return message_; }

 protected:
  explicit HOExitConfirmDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  bool do_exit_ = false;
  bool menu_fade_ = false;
  engine::Label* warning_ = nullptr;
  engine::Label* message_ = nullptr;
  engine::Button* ok_ = nullptr;
  engine::Button* cancel_ = nullptr;
  engine::Button* close_ = nullptr;
};

}  // namespace qm
