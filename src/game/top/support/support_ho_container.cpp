// The super user's overlay in a hidden-object scene and its tool factory.
#include "game/top/support/support_ho_container.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/support/support_item_print.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/top/support/hot_function.h"
#include "game/top/support/support_ho_dialog.h"
#include "game/top/support/support_monetization_dialog.h"
#include "game/top/support/support_pack_gate.h"
#include "game/top/support/support_zoom_settings_dialog.h"

namespace qm {

// Builds the overlay of one scene and hands its buttons and the developer keys on to the support
// tools. The layout makes the buttons first, then their visibility is set from the user's state,
// and last the hidden group labels are made from the scene's data. The tools reach the scene
// through the view kept here. A tool dialog is looked up in its field before it is built, so the
// field alone tells whether it exists.
std::shared_ptr<SupportHOContainer> SupportHOContainer::Create(const TesterView& view) {
  Assert(view.screen != nullptr);
  std::shared_ptr<SupportHOContainer> overlay(new SupportHOContainer(view));
  UI::CreateEx(overlay.get(), RequireUnit(kLayoutUnit));
  overlay->checkSuperUser();
  overlay->DisableItemsCollectInTutorial();
  // The overlay comes with the scene's fade-in: the labels are made now, hidden.
  overlay->generateItemsGroupLbl();
  return overlay;
}

SupportHOContainer::SupportHOContainer(const TesterView& view) : engine::Widget(kId), view_(view) {
  SetZ(kOrder);
  // The overlay itself lets the mouse through, so taps beside its buttons still reach the scene.
  SetMouseTransparent(true);
}

void SupportHOContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  support_btn_ = AddOverlayButton(desc, "support_btn", "all_btn_support",
                                  &SupportHOContainer::onSupportButtonClick);
  collect_items_btn_ = AddOverlayButton(desc, "collect_items_btn", "all_btn_support",
                                        &SupportHOContainer::onCollectItemsBtnClick);
  // AddOverlayButton has already given this button the plain sprites of the shared stem, so its
  // own set must be put on after that call.
  collect_items_btn_->SetSprites("all_btn_support_up_f_spr", "all_btn_support_over_f_spr",
                                 "all_btn_support_down_f_spr", "nill_spr",
                                 "all_btn_support_up_f_spr");
}

engine::Button* SupportHOContainer::AddOverlayButton(const TableRef& desc, const char* id,
                                                     const char* sprite_stem,
                                                     void (SupportHOContainer::*handler)()) {
  const TableRef entry = LayoutFields::TableAt(desc, id);
  // A layout without the entry stops the build with the entry's name, so both button fields are
  // set once the layout has been read.
  if (!entry) throw GameError(std::string("support_ho_container_desc has no entry ") + id);
  engine::Button* button = GUICreator::AddButton(
      this, id, entry,
      [this, handler](engine::Widget*, const engine::Event&) { (this->*handler)(); });
  const std::string stem(sprite_stem);
  button->SetSprites(stem + "_up_spr", stem + "_over_spr", stem + "_down_spr", "nill_spr",
                     stem + "_up_spr");
  // The alignment to the right edge and its safe area is fixed here; the layout supplies just the
  // rect.
  button->SetRect(
      UI::MakeRectWithAlignment(entry->Get("rect"), Value("RIGHT"), Value("SAFEAREA_RIGHT")));
  return GUICreator::KeepAsField(*this, button);
}

void SupportHOContainer::checkSuperUser() {
  if (support_btn_) support_btn_->SetVisible(User::isSuperUser());
}

void SupportHOContainer::DisableItemsCollectInTutorial() {
  if (collect_items_btn_)
    collect_items_btn_->SetVisible(User::isTutorialCompleted().value_or(false));
}

void SupportHOContainer::onSupportButtonClick() {
  // The menu is opened from a callback, which leaves it to the pack gate when, and whether, it
  // opens.
  Support::OpenMenuWhenPackIsThere(scene(), [this] { OpenSupportHODialog(); });
}

void SupportHOContainer::onCollectItemsBtnClick() {
  HotFunction::HoCollectItemsManager(view_);
}

// ---------------------------------------------------------------- the tools

engine::Dialog* SupportHOContainer::Tool(std::string_view field) const {
  return GetField<engine::Dialog>(field);
}

engine::Dialog* SupportHOContainer::Keep(std::string_view field, engine::DialogRef dialog) {
  Assert(dialog != nullptr);
  // The raw pointer is taken before the move below empties `dialog`; from then on the field holds
  // the reference that keeps the tool.
  engine::Dialog* raw = dialog.get();
  raw->AttachTo(*this);
  SetField(std::string(field), std::move(dialog));
  return raw;
}

SupportHODialog* SupportHOContainer::CreateSupportHODialog() {
  // The menu looks itself up and calls back into Keep under its own id, so it is reused like the
  // other tools.
  return SupportHODialog::CreateInstance(*this);
}

void SupportHOContainer::OpenSupportHODialog() {
  CreateSupportHODialog()->Open();
}

engine::Dialog* SupportHOContainer::CreateSupportZoomSettingsDialog() {
  if (engine::Dialog* kept = Tool("support_zoom_settings_dlg")) return kept;
  engine::DialogRef dialog = SupportZoomSettingsDialog::Make(view_);
  // When no dialog is made, nothing is kept and null is returned, so the next call tries again.
  return dialog ? Keep("support_zoom_settings_dlg", std::move(dialog)) : nullptr;
}

void SupportHOContainer::OpenSupportZoomSettingsDialog() {
  if (engine::Dialog* dialog = CreateSupportZoomSettingsDialog()) dialog->Open();
}

engine::Dialog* SupportHOContainer::CreateSupportBankDialog() {
  if (engine::Dialog* kept = Tool("support_bank_dlg")) return kept;
  engine::DialogRef dialog = SupportMonetizationDialog::Make();
  return dialog ? Keep("support_bank_dlg", std::move(dialog)) : nullptr;
}

void SupportHOContainer::OpenSupportBankDialog() {
  if (engine::Dialog* dialog = CreateSupportBankDialog()) dialog->Open();
}

// ---------------------------------------------------------------- the developer keys' actions

void SupportHOContainer::onItemModeBtnClick() {
  SupportHODialog* menu = CreateSupportHODialog();
  // Going through onToolBtnClick rather than the action itself applies the button's closing rule
  // as well. The result of FindAction is used unchecked, so this id must stay in
  // SupportHODialog::Actions().
  menu->onToolBtnClick(*SupportHODialog::FindAction("item_mode_btn"));
}

void SupportHOContainer::showItemGroup() {
  // Create has already tried to build the labels; this second try serves a scene whose definition
  // was not there at that time.
  if (!labels_built_) generateItemsGroupLbl();
  items_group_mode_ = !items_group_mode_;
  for (engine::Label* label : item_labels_) label->SetVisible(items_group_mode_);
}

void SupportHOContainer::SupportStartHOCompleteDialog() {
  SupportHODialog::SupportStartHOCompleteDialog(view_);
}

void SupportHOContainer::generateItemsGroupLbl() {
  const LocationScenes::Definition* definition =
      view_.scene ? view_.scene->Visit().GetDefinition() : nullptr;
  // Leaving without setting the flag lets a later call try again while the scene has no definition
  // or no search items. Once the data is there the labels are built a single time, even if it
  // yields none.
  if (labels_built_ || !definition || !definition->search_items) return;
  labels_built_ = true;
  const TableRef& levels = definition->search_items_level;
  for (const Value& item : definition->search_items->ListPart()) {
    const Table* record = item.TablePtr();
    const Table* pieces = record ? record->RawGet("pieces").TablePtr() : nullptr;
    if (!pieces) continue;
    // The levels are grouped by the thing's id. A thing without an entry still gets its labels,
    // and they read "0".
    const Value item_levels = levels ? levels->RawGet(record->RawGet("id")) : Value();
    std::size_t number = 0;
    for (const Value& placement : pieces->ListPart()) {
      // Counted before the check below, so an entry that is no table still uses up its number and
      // the placements after it keep matching their keys in the level table.
      ++number;
      const Table* piece = placement.TablePtr();
      if (!piece) continue;
      // The level table keys a placement by its number, as text.
      Value level =
          item_levels.IsTable() ? item_levels.TablePtr()->RawGet(std::to_string(number)) : Value();
      const engine::Point at = LayoutFields::PairAt(placement.AsTable(), "position");
      const std::string cut = piece->RawGet("cut_sprite").String().value_or("");
      const std::optional<engine::ResourceSize> size =
          cut.empty() ? std::nullopt : engine::FindSpriteSize(cut);
      // Without a known sprite size both sides are 0, and the label is centred on the placement's
      // position itself.
      const double w = size ? size->w : 0;
      const double h = size ? size->h : 0;
      auto label = engine::Make<engine::Label>(
          kGroupLabelId, level.IsNumber() ? FormatNumber14(level.AsNumber()) : "0");
      // Centres the label on the sprite. At position (100, 200) with a 60 by 40 sprite the centre
      // is (130, 220), so the 30 by 30 label starts at (115, 205).
      label->SetRect(at.x + w / 2 - kGroupLabelSize / 2, at.y + h / 2 - kGroupLabelSize / 2,
                     kGroupLabelSize, kGroupLabelSize);
      label->SetFont("g_all_black_normal_06_fnt", "g_all_white_normal_06_fnt", {1, 1});
      label->SetAlignment("CENTER|MIDDLE");
      label->SetMouseTransparent(true);
      label->SetVisible(false);
      // The raw pointer is noted for showItemGroup before Attach takes the label over, since
      // `label` is empty after the move.
      item_labels_.push_back(label.get());
      Attach(std::move(label));
    }
  }
}

bool SupportHOContainer::PrintToFileEnabled() {
  return SupportItemPrint::PrintToFileEnabled();
}

bool SupportHOContainer::PrintToFilePieceId(const std::string& piece_id) {
  return SupportItemPrint::PrintToFilePieceId(piece_id);
}

}  // namespace qm
