// The first run's welcome.
#include "game/ui/tutorial/tutorial_intro_dialog.h"

#include "engine/audio.h"
#include "engine/button.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

constexpr double kOpenMs = 750;
constexpr double kCloseMs = 300;

}  // namespace

TutorialIntroDialog::TutorialIntroDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
  SetBackButtonClose(true);
}

void TutorialIntroDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)), [](engine::Dialog&) {});
}

void TutorialIntroDialog::setTransform() {
  // A fade in about the fixed anchor, no movement or scaling; the common fade out.
  SetOpenTransform(AlphaFrames(0, 1, kOpenMs), {512, 384});
  SetCloseTransform(AlphaFrames(1, 0, kCloseMs), {rect().w / 2, rect().h / 2});
}

void TutorialIntroDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, "tutorial_intro_dialog_back",
                                    LayoutFields::TableOrEmpty(desc, "background"));
  MessageDialogParts::AddRoundCloseButton(
      *this, TableAt(desc, "cancel_btn"), [this] { OnCancelBtnClick(); }, "cancel_btn");
  engine::Label* welcome =
      MessageDialogParts::AddCentredLabel(*this, "welcome_lbl", TableAt(desc, "welcome_lbl"));
  welcome->SetText(GetString("tutorial_welcome_lbl"));
  engine::Label* info =
      MessageDialogParts::AddCentredLabel(*this, "info_txt_lbl", TableAt(desc, "info_txt_lbl"));
  info->SetWrap(true);
  info->SetText(GetString("tutorial", "tutorial_tap_welcom_to_brackton_ok"));
  TableRef ok_entry = TableAt(desc, "ok_btn");
  auto ok = engine::Make<engine::Button>("ok_btn");
  ok->SetRect(LayoutFields::RectAt(ok_entry));
  ok->SetSprites("big_green_btn_up_spr", "big_green_btn_over_spr", "big_green_btn_down_spr",
                 "big_green_btn_up_spr", "big_green_btn_up_spr");
  ok->SetText(GetString("btn_menu_ok"));
  ok->SetAlignment("CENTER|MIDDLE");
  if (ok_entry) LayoutFields::ApplyFont(*ok, ok_entry->Get("fonts"));
  Attach(ok)->OnClick([this](const engine::Event&) { OnCancelBtnClick(); }, &lifetime());
  SetField("ok_btn", ok);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void TutorialIntroDialog::OnCancelBtnClick() {
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("all_button_click_snd");
  Close();
}

void TutorialIntroDialog::OnClosed() {
  Tutorial::processAction("Action_IntroDialogClosed");
  KalvoLogTutorialStageComplete(std::string(kLogId));
  ScriptBaseDialog::OnClosed();
}

}  // namespace qm
