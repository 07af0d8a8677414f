// The package use dialog.
#include "game/ui/complect/complect_use_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/shop/buy_item_effect_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The id does double duty: it names the widget and picks its entry in the layout table, so code
// and layout must use the same string.
engine::Label* CentredLabel(engine::Widget& dialog, const char* id, const TableRef& desc) {
  engine::Label* label =
      GUICreator::KeepAsField(dialog, GUICreator::AddLabel(&dialog, id, TableOrEmpty(desc, id)));
  label->SetAlignment("CENTER|MIDDLE");
  return label;
}

// The caller's action takes no arguments; the wrapper drops the widget and event that the engine
// passes. The actions given here capture the dialog, so the button must not outlive it.
engine::Button* Button(engine::Widget& dialog, const char* id, const TableRef& desc,
                       const char* text_id, engine::ButtonSprites sprites,
                       std::function<void()> action) {
  engine::Button* button = GUICreator::KeepAsField(
      dialog, GUICreator::AddButton(&dialog, id, TableOrEmpty(desc, id),
                                    [action = std::move(action)](
                                        engine::Widget*, const engine::Event&) { action(); }));
  button->SetSprites(std::move(sprites));
  button->SetText(GetString(text_id));
  button->SetAlignment("CENTER|MIDDLE");
  return button;
}

}  // namespace

ComplectUseDialog::ComplectUseDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void ComplectUseDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, EnergyItemId::Match);
}

void ComplectUseDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit));
}

// Builds the controls once; nothing about the item is known here, so pictures and texts that
// depend on it wait for Initialize.
void ComplectUseDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  // The expanded background is written back into desc, so the later reads of desc in this method
  // see it in place of the raw entry.
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, kBackgroundId, parts);

  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img")));
  item_quantity_lbl_ = CentredLabel(*this, "item_quantity_lbl", desc);
  item_quantity_lbl_->SetFont(GetString("item_quantity_for_shop_dlg_lbl_fnt"));
  // A badge on the item's picture, on a light plate of its own.
  item_quantity_lbl_->SetPlate(engine::MakeColor(250, 240, 215, 235));
  item_name_lbl_ = CentredLabel(*this, "item_name_lbl", desc);
  item_info_lbl_ = CentredLabel(*this, "item_info_lbl", desc);

  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { OnCloseBtnClick(); });
  // The OK button repeats its up sprite in the last two slots. The use button has a picture of its
  // own for the disabled state, since UpdateItemQuantity can switch it off.
  ok_btn_ =
      Button(*this, "ok_btn", desc, "btn_menu_ok",
             {"medium_green_btn_up_spr", "medium_green_btn_over_spr", "medium_green_btn_down_spr",
              "medium_green_btn_up_spr", "medium_green_btn_up_spr"},
             [this] { onOKBtnClick(); });
  use_item_btn_ =
      Button(*this, "use_item_btn", desc, "use_bonus_btn_lbl",
             {"medium_blue_btn_up_spr", "medium_blue_btn_over_spr", "medium_blue_btn_down_spr",
              "medium_blue_btn_dis_spr", "medium_blue_btn_down_spr"},
             [this] { onItemUseBtnClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// The item is stored before the open test because Initialize reads it from the field. While the
// dialog is still closed, nothing more is done here and OnOpening fills the controls.
void ComplectUseDialog::SetOpenArguments(std::string_view item_id) {
  SetItemId(item_id);
  if (IsOpen()) Initialize();  // shown already: the engine does not open it again
}

// Needs a non-empty item id and controls that are already built. An item without a name gives
// empty text in both labels, and one without a picture gets the blank sprite.
void ComplectUseDialog::Initialize() {
  Assert(item_id_.has_value() && !item_id_->empty());
  const std::string name = CommonItems::GetItemName(*item_id_).value_or(std::string());
  item_img_->SetSprite(CommonItems::GetItemSprite(*item_id_).value_or("nill_spr"));
  item_name_lbl_->SetText(name);
  item_info_lbl_->SetText(SafeFormat(GetString("other", "halloween_give_package_lbl"), name));
  UpdateItemQuantity();
}

// Unlike Initialize, this returns quietly when there is no item. Holding 3 shows 3 and enables the
// use button; holding 0 shows 0 and disables it.
void ComplectUseDialog::UpdateItemQuantity() {
  if (!item_id_ || item_id_->empty()) return;
  const double held = User::GetItemQuantity(*item_id_);
  item_quantity_lbl_->SetText(SafeFormat(GetString("item_quantity_lbl"), held));
  use_item_btn_->SetEnabled(held > 0);
}

// The controls are filled on each opening rather than at creation, so the quantity shown is the
// one held at that moment.
void ComplectUseDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  Initialize();
  engine::PlaySound(kOpenSound);
}

void ComplectUseDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void ComplectUseDialog::onItemUseBtnClick() {
  // The quantity is read again instead of relying on the button's state, which dates from the last
  // UpdateItemQuantity and may lag behind the profile.
  if (!IsOpened() || !item_id_ || User::GetItemQuantity(*item_id_) <= 0) return;
  CommonItems::UseItem(*item_id_);
  // The label is rewritten after the item is used and before the effect starts on it, so the
  // effect plays over the new number.
  UpdateItemQuantity();
  BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
  engine::PlaySound(kClickSound);
  Close();
}

// Leaves the item untouched. OnClosing adds its own closing sound to the click played here.
void ComplectUseDialog::onOKBtnClick() {
  Close();
  engine::PlaySound(kClickSound);
}

void ComplectUseDialog::OnCloseBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
