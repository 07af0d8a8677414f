// `DisableUiDialog`: the overlay of the misclick penalty. It covers the whole screen with
// "pause_back_spr", takes every tap while it is open and shows how many seconds the penalty takes
// off the clock (the text `penalty_time`). It fades in over a quarter second and swells as it fades
// out. It is a plain engine dialog: it never waits in the dialog queue and is never saved.
#pragma once

#include <memory>

#include "engine/dialog.h"
#include "engine/label.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DisableUiDialog : public engine::Dialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "disable_ui_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/disable_ui_dialog_desc";
  static constexpr double kFadeMs = 250;

  engine::Label* label() const { return label_.get(); }

 protected:
  DisableUiDialog();
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::shared_ptr<engine::Label> label_;
};

}  // namespace qm
