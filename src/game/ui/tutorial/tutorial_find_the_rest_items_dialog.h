// The message of the first guided visit once the hinted item is found
// (`TutorialFindTheRestItemsDialog`): it asks the player to find the rest alone. Its OK (or the
// back key while the tutorial runs) closes it, and its close ends the stage that opened it.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class TutorialFindTheRestItemsDialog : public ScriptBaseDialog,
                                       public DialogInstance<TutorialFindTheRestItemsDialog>,
                                       public UI::Buildable,
                                       public BackKeyCancelDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialFindTheRestItemsDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_dialog_desc";
  static constexpr const char* kOpenLogId = "ce_tutorial_tap_on_second_item_tap";
  static constexpr const char* kCloseLogId = "ce_tutorial_tap_on_third_item";

  static void SupportOpenInstance(engine::Screen& screen) { OpenInstance(&screen); }

  // OK, and the back key.
  void OnCancelBtnClick();
  void OnCancelBtnClick(bool /*back_key*/) override { OnCancelBtnClick(); }

 protected:
  explicit TutorialFindTheRestItemsDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
};

}  // namespace qm
