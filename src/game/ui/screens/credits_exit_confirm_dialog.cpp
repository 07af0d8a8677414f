// The confirmation to leave the credits.
#include "game/ui/screens/credits_exit_confirm_dialog.h"

#include "core/run.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"

namespace qm {

namespace {

// The click belongs to the button handlers, the other two sounds to OnOpening and OnClosing. A
// button press is therefore heard as a click and then the closing sound, while a close from
// elsewhere has the closing sound alone.
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";

}  // namespace

const TableRef& CreditsExitConfirmDialog::UIDesc() {
  State& s = Run().Get<State>();
  // A null table means not loaded yet, so the first call fills it. The returned reference points
  // into the run's State, not into a dialog, and so doesn't depend on any instance.
  if (!s.UIDesc) s.UIDesc = RequireUnit(kLayoutUnit);
  return s.UIDesc;
}

CreditsExitConfirmDialog::CreditsExitConfirmDialog(std::string id) : Dialog(std::move(id)) {}

void CreditsExitConfirmDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void CreditsExitConfirmDialog::Create() {
  Dialog::Create();
  RenderShading(true);
  const Settings::TransformPair& transforms = Settings::InterfaceTransformNotScale();
  SetOpenTransform(transforms.Open.Transform, transforms.Open.Anchor);
  SetCloseTransform(transforms.Close.Transform, transforms.Close.Anchor);
  // A tap outside the controls closes the dialog, without a click.
  Utils::UIdisabled(*this, Value("touch"));
  UI::CreateEx(this, UIDesc());
}

void CreditsExitConfirmDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  using LayoutFields::TableAt;
  // The background is attached before the label and the buttons so that they lie over it.
  MessageDialogParts::AddTemplateBackground(*this, kBackgroundId, desc);
  warning_ =
      MessageDialogParts::AddCentredLabel(*this, "warning_lbl", TableAt(desc, "warning_lbl"));
  warning_->SetText(GetString("menu_leave_warning_lbl"));
  ok_ = MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                              "btn_menu_ok", [this] { onOkBtnClick(); });
  cancel_ =
      MessageDialogParts::AddColouredButton(*this, "cancel_btn", TableAt(desc, "cancel_btn"), "red",
                                            "ho_exit_cancel", [this] { onCancelBtnClick(); });
  UI::CreateFreeSkin(this, desc);
  auto close = engine::Make<engine::Button>("close_btn");
  close_ = Attach(close);
  SetField("close_btn", close);
  SeasonButton::ApplySettings(close_, TableAt(desc, "close_btn"));
  // The corner button shares the cancel handler, so a change to cancelling affects both. The
  // listener is tied to the dialog's lifetime because the lambda holds `this`.
  close_->OnClick([this](const engine::Event&) { onCancelBtnClick(); }, &lifetime());
  // The children are placed in base layout coordinates, and the dialog is then moved as a whole.
  // Adding the offset to a child as well would shift it twice.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// The one handler here that changes the screen. The dialog is told to close before the fade is
// requested; cancelling stops after the Close().
void CreditsExitConfirmDialog::onOkBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
  ScreenManager::Fade(ScreenManager::kTownMap);
}

void CreditsExitConfirmDialog::onCancelBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void CreditsExitConfirmDialog::OnOpening() {
  Dialog::OnOpening();
  // Paired with the removal in OnClosing. Both hang on the dialog's own opening and closing rather
  // than on the buttons, so the list stays right whichever way the dialog is closed.
  ScriptBaseDialog::AddDialogToOpenedQueue(this);
  engine::PlaySound(kOpenSound);
}

void CreditsExitConfirmDialog::OnClosing() {
  Dialog::OnClosing();
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(this);
  engine::PlaySound(kCloseSound);
}

}  // namespace qm
