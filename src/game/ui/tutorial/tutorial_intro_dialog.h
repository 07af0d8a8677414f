// The welcome of a new player's first run (`TutorialIntroDialog`): it opens over the foggy town
// map, and its close (OK, the round close button or the back key) ends the first stage.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class TutorialIntroDialog : public ScriptBaseDialog,
                            public DialogInstance<TutorialIntroDialog>,
                            public UI::Buildable,
                            public BackKeyCancelDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialIntroDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_intro_dialog_desc";
  static constexpr const char* kLogId = "ce_tutorial_tap_welcom_to_brackton_ok";

  static void SupportOpenInstance(engine::Screen& screen) { OpenInstance(&screen); }

  // OK, the round close button and the back key.
  void OnCancelBtnClick();
  void OnCancelBtnClick(bool /*back_key*/) override { OnCancelBtnClick(); }

 protected:
  explicit TutorialIntroDialog(std::string id);
  void Create() override;
  void setTransform() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
};

}  // namespace qm
