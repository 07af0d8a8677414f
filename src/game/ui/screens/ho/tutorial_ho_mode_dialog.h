// The first-time explanation of a scene mode (`TutorialHoModeDialog`): night, silhouettes, ice,
// mirror or differences, told by its texts. It waits in the scene's dialog queue, marks its mode
// shown as it opens (so it never shows twice, even when the game closes under it), holds the
// scene while it shows, and its OK (or a tap anywhere beside its widgets) lets the black-cat or
// the final combo introduction follow.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/tutorial/tutorial_ho_mode_dialog_modes.h"
#include "game/ui/tutorial/tutorial_text_box.h"

namespace qm {

class TutorialHoModeDialog : public ScriptBaseDialog,
                             public DialogInstance<TutorialHoModeDialog>,
                             public UI::Buildable {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialHoModeDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_ho_mode_dialog_desc";
  static constexpr const auto& Modes = TutorialHoModes::Modes;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;

  struct ModeTexts {
    std::string title;
    std::string info;
    std::string hint;
  };
  // The texts of a mode id (the hint in its cursor form where the mode has one); nothing for an
  // id that is no mode.
  static std::optional<ModeTexts> TextsOf(std::string_view mode_id);

  // Its own opening: the scene holds while a newly made instance is open.
  // Makes the screen's instance when needed (the scene then hears its opening and closing), sets
  // the mode and opens it through the queue. No screen is refused.
  static TutorialHoModeDialog* OpenInstance(engine::Screen* screen, const std::string& mode_id);
  // The differences mode.
  static void SupportOpenInstance(engine::Screen& screen) { OpenInstance(&screen, "Diff"); }

  void SetMode(const std::string& mode_id) { dialog_id_ = mode_id; }
  const std::string& mode() const { return dialog_id_; }
  // OK and a tap beside the widgets.
  void onOkButtonClick();
  const TutorialTextBox::Parts& parts() const { return parts_; }

 protected:
  explicit TutorialHoModeDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string dialog_id_;
  TutorialTextBox::Parts parts_;
};

}  // namespace qm
