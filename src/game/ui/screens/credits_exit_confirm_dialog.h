// The confirmation to leave the credits: OK returns to the town map, cancel, the season close
// button and a tap outside only close it. A plain engine dialog on the credits screen, never
// queued and never saved; it joins the list of opened dialogs while it shows.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/label.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CreditsExitConfirmDialog : public engine::Dialog,
                                 public UI::Buildable,
                                 public DialogInstance<CreditsExitConfirmDialog> {
 public:
  static constexpr std::string_view kDialogId = "credits_exit_confirm_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/credits_exit_confirm_dialog_desc";
  static constexpr const char* kBackgroundId = "credits_exit_confirm_dialog_back";

  // Module state: the layout, read once per run and shared by every instance.
  struct State {
    TableRef UIDesc;
  };
  static const TableRef& UIDesc();
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Credits;
  // The layout check's showcase: the confirmation opened on the current screen.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  // True from the end of the opening to the end of the closing (the engine's own `IsOpen` of the
  // base class counts the opening too).
  bool IsOpen() const {
    const engine::ViewState state = GetViewState();
    return state == engine::ViewState::Opened || state == engine::ViewState::Closing;
  }

  void onOkBtnClick();
  void onCancelBtnClick();

  engine::Label* warning_lbl() const { return warning_; }
  engine::Button* ok_btn() const { return ok_; }
  engine::Button* cancel_btn() const { return cancel_; }
  engine::Button* close_btn() const { return close_; }

 protected:
  explicit CreditsExitConfirmDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Label* warning_ = nullptr;
  engine::Button* ok_ = nullptr;
  engine::Button* cancel_ = nullptr;
  engine::Button* close_ = nullptr;
};

}  // namespace qm
