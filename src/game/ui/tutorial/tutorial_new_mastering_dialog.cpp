// The house mastery explanation.
#include "game/ui/tutorial/tutorial_new_mastering_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/image.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

}  // namespace

TutorialNewMasteringImagesContainer::TutorialNewMasteringImagesContainer(std::string id,
                                                                         const TableRef& entries)
    : engine::Widget(std::move(id)) {
  if (!entries) return;
  for (int64_t m = 1; entries->Get(Value(m)).IsTable(); ++m) {
    TableRef entry = entries->Get(Value(m)).AsTable();
    auto image = engine::Make<engine::Image>("item_img_" + std::to_string(m),
                                             LayoutFields::TextAt(entry, "sprite").value_or(""));
    image->SetRect(LayoutFields::RectAt(entry));
    SetField(image->id(), image);
    Attach(image);
  }
}

TutorialNewMasteringDialog::TutorialNewMasteringDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
  SetBackButtonClose(false);
}

void TutorialNewMasteringDialog::SetOpenArguments(Callback callback, Modes mode) {
  Assert(mode == Modes::TWO_MEDALS || mode == Modes::FOUR_MEDALS);
  callback_ = std::move(callback);
  mode_ = mode;
}

void TutorialNewMasteringDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, Callback(), Modes::FOUR_MEDALS);
}

void TutorialNewMasteringDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  setTransform();
  TableRef layout = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kLayoutUnit)));
  BuildFrom(layout);
}

void TutorialNewMasteringDialog::BuildFrom(const TableRef& desc) {
  MessageDialogParts::AddBackground(*this, "tutorial_new_mastering_dialog_back",
                                    LayoutFields::TableOrEmpty(desc, "background"));
  TableRef sets = TableAt(desc, "item_images");
  for (int64_t n = 1; sets && sets->Get(Value(n)).IsTable(); ++n) {
    auto set = std::make_shared<TutorialNewMasteringImagesContainer>(
        "item_image_cnt_" + std::to_string(n), sets->Get(Value(n)).AsTable());
    sets_.push_back(Attach(set));
    SetField(set->id(), set);
  }
  engine::Label* title =
      MessageDialogParts::AddCentredLabel(*this, "item_name_lbl", TableAt(desc, "title_lbl"));
  title->SetText(GetString("tutorial", "new_mastering_lvl_title_lbl"));
  engine::Label* info =
      MessageDialogParts::AddCentredLabel(*this, "info_lbl", TableAt(desc, "info_lbl"));
  info->SetWrap(true);
  info->SetText(GetString("tutorial", "new_mastering_lvl_info_lbl"));
  TableRef ok_entry = TableAt(desc, "ok_btn");
  auto ok = engine::Make<engine::Button>("ok_btn");
  ok->SetRect(LayoutFields::RectAt(ok_entry));
  ok->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                 "medium_green_btn_down_spr", "medium_green_btn_up_spr", "medium_green_btn_up_spr");
  ok->SetText(GetString("btn_menu_ok"));
  ok->SetAlignment("CENTER|MIDDLE");
  if (ok_entry) LayoutFields::ApplyFont(*ok, ok_entry->Get("fonts"));
  Attach(ok)->OnClick([this](const engine::Event&) { onOkBtnClick(); }, &lifetime());
  SetField("ok_btn", ok);
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableAt(desc, "close_btn"),
                                          [this] { onOkBtnClick(); });
  const engine::Point align = UI::GetAlignmentOffset(desc);
  const engine::Point offset = LayoutFields::PairAt(TableAt(desc, "dialog"), "offset");
  Move(align.x + offset.x, align.y + offset.y);
}

void TutorialNewMasteringDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  for (std::size_t i = 0; i < sets_.size(); ++i)
    sets_[i]->SetVisible(static_cast<int>(i + 1) == static_cast<int>(mode_));
}

void TutorialNewMasteringDialog::onOkBtnClick() {
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("all_button_click_snd");
  Close();
  if (Callback callback = callback_) callback();
  if (mode_ == Modes::TWO_MEDALS) {
    User::SetNewHouseMasteringTutorialFinished();
  } else {
    KalvoLogTutorialStageComplete(std::string(kMoreLogId));
    User::SetMoreHouseMasteringTutorialFinished();
  }
  Tutorial::processAction("Action_TutorialNewMasteringDialogClosed");
}

}  // namespace qm
