// The template of the amulet item dialogs.
#include "game/ui/dialogs/common_amulet_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "int_dialog_open_snd";
// The layout variants `MergeLayout` goes through. Other top-level keys of an update are ignored.
constexpr const char* kLayoutKeys[] = {"1024x768", "480x320"};

// Builds one of the two action buttons from its layout entry. The entry's text is a key for
// `GetString`, not the caption itself.
engine::Button* ActionButton(engine::Widget& dialog, const char* id, const TableRef& entry,
                             std::function<void()> action) {
  engine::Button* button = GUICreator::KeepAsField(
      dialog, GUICreator::AddButton(&dialog, id, entry,
                                    [action = std::move(action)](
                                        engine::Widget*, const engine::Event&) { action(); }));
  if (std::optional<std::string> text = LayoutFields::TextAt(entry, "text"))
    button->SetText(GetString(*text));
  if (const Table* sprites = entry ? entry->RawGet("sprites").TablePtr() : nullptr) {
    // Indexes count from 1 and gaps are filled, so a list of two sprites gives those two followed
    // by "nill_spr" three times.
    auto at = [&](int i) { return sprites->RawGet(i).String().value_or("nill_spr"); };
    button->SetSprites({at(1), at(2), at(3), at(4), at(5)});
  }
  button->SetAlignment("CENTER|MIDDLE");
  return button;
}

}  // namespace

CommonAmuletInfoDialog::CommonAmuletInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}

// The merge goes one level deep: a named entry is replaced as a whole. If the common `left_btn`
// has a rect and a text and the update gives only a rect, the text is gone. `common` itself is
// changed and returned.
TableRef CommonAmuletInfoDialog::MergeLayout(const TableRef& common, const TableRef& update) {
  Assert(common != nullptr);
  if (!update) return common;
  for (const char* key : kLayoutKeys) {
    TableRef target = LayoutFields::TableAt(common, key);
    TableRef source = LayoutFields::TableAt(update, key);
    // A size variant that one of the two tables lacks is left as the common layout has it.
    if (!target || !source) continue;
    for (const auto& [name, value] : source->Entries()) target->Set(name, value);
  }
  return common;
}

TableRef CommonAmuletInfoDialog::LoadMerged(const char* unit) {
  // Both units are copied, because the merge writes into the first and places values of the second
  // in it. Without the copies the loaded units could change for their other users.
  return MergeLayout(DeepCopy(RequireUnit(kLayoutUnit)), DeepCopy(RequireUnit(unit)));
}

TableRef CommonAmuletInfoDialog::GetUIDesc() {
  return DeepCopy(RequireUnit(kLayoutUnit));
}

void CommonAmuletInfoDialog::Create() {
  ScriptBaseDialog::Create();
  // `GetUIDesc` is virtual, so a subclass brings in its merged layout here.
  CreateShaded(GetUIDesc());
}

void CommonAmuletInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  // The completed background goes back into the layout, so later readers of the table find the
  // parts that were really built. `GetUIDesc` must therefore return a table the dialog may change.
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, "info_dialog_back", parts);
  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img")));
  quantity_lbl_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "item_quantity_lbl", TableOrEmpty(desc, "item_quantity_lbl")));
  quantity_lbl_->SetAlignment("CENTER|MIDDLE");
  title_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc, "title_lbl")));
  title_lbl_->SetAlignment("CENTER|MIDDLE");
  info_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "info_lbl", TableOrEmpty(desc, "info_lbl")));
  info_lbl_->SetAlignment("LEFT|MIDDLE");
  info_lbl_->SetText("");
  right_btn_ = ActionButton(*this, "right_btn", TableOrEmpty(desc, "right_btn"),
                            [this] { OnRightButtonClick(); });
  left_btn_ = ActionButton(*this, "left_btn", TableOrEmpty(desc, "left_btn"),
                           [this] { OnLeftButtonClick(); });
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { OnCloseButtonClick(); });
  // These two hooks run before the dialog is shifted by the alignment offset, and
  // `CreateCustomObjects` runs after it. An override that depends on the dialog's position has to
  // allow for that.
  CreateEffect();
  CreateItemPriceObject();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  CreateCustomObjects();
}

void CommonAmuletInfoDialog::Show(std::string_view item_id) {
  // An item that fails the validity check is neither queued nor opened.
  if (SetOpenArguments(item_id)) Open();
}

bool CommonAmuletInfoDialog::SetOpenArguments(std::string_view item_id) {
  Assert(!item_id.empty());
  if (!IsItemValid(item_id)) return false;
  SetItemId(item_id);
  return true;
}

// Ids wait in the order of the calls. After `Show` for A and then B, the first opening shows A,
// its closing removes A, and the next opening shows B.
void CommonAmuletInfoDialog::SetItemId(std::string_view item_id) {
  Assert(!item_id.empty());
  queue_.emplace_back(item_id);
}

void CommonAmuletInfoDialog::RestoreItemId() {
  // The front id is copied and stays in the queue until the dialog closes, so repeated updates
  // show the same item.
  if (queue_.empty())
    item_id_.reset();
  else
    item_id_ = queue_.front();
}

void CommonAmuletInfoDialog::DeleteItemId() {
  // Popping an empty deque is undefined, and the queue can be empty when a subclass supplies its
  // own item. `item_id_` is left alone, so button code can still use it after `Close`.
  if (!queue_.empty()) queue_.pop_front();
}

void CommonAmuletInfoDialog::Update() {
  // The item must be settled first, since everything below depends on it.
  RestoreItemId();
  if (item_id_) {
    const std::string& id = *item_id_;
    // The item's own sprite is the default. An artifact linked with the amulet replaces it if that
    // artifact has a DLC sprite, and an item without either gets "nill_spr".
    std::string sprite = CommonItems::GetItemSprite(id).value_or("nill_spr");
    if (std::optional<std::string> artifact =
            ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet(id))
      if (std::optional<std::string> placeholder = ArtifactsItemsBase::GetItemDLCSprite(*artifact))
        sprite = *placeholder;
    item_img_->SetSprite(sprite);
    title_lbl_->SetText(CommonItems::GetItemName(id).value_or(std::string()));
    // The layout's text names the format string, and the entry's own id serves as the key when
    // there is none. The quantity the user holds is then put into that string.
    const std::string format =
        LayoutFields::TextAt(TableOrEmpty(desc_, "item_quantity_lbl"), "text")
            .value_or("item_quantity_lbl");
    quantity_lbl_->SetText(SafeFormat(GetString(format), User::GetItemQuantity(id)));
  }
  // Both hooks run even without an item, so an override must cope with a missing id.
  UpdateInfoLabel();
  UpdateCustomObjects();
}

void CommonAmuletInfoDialog::UseItem() {
  // Does nothing without an item. The quantity isn't checked here, which leaves that to the
  // caller.
  if (item_id_) CommonItems::UseItem(*item_id_);
}

void CommonAmuletInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  // Refreshing at each opening picks the next queued item and reads its current quantity.
  Update();
}

void CommonAmuletInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The id is removed on closing however the dialog was closed, so the next opening moves on to
  // the next item.
  DeleteItemId();
}

void CommonAmuletInfoDialog::OnCloseButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

// By default both action buttons just close the dialog. A subclass adds its action around this
// call, before it for what must be in place when the dialog closes.
void CommonAmuletInfoDialog::OnLeftButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void CommonAmuletInfoDialog::OnRightButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
