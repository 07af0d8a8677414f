// A final collection item's cell of the map control.
#include "game/top/support/support_mastering_collection_container.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/top/support/support_map_control.h"

namespace qm {

std::shared_ptr<SupportMasteringCollectionContainer> SupportMasteringCollectionContainer::Make(
    const std::string& collection_item_id, SupportMapControl* container, const TableRef& desc_t) {
  // The id must not be empty, because it becomes the widget's id and is later used to open the
  // collection's dialog.
  Assert(!collection_item_id.empty() && container != nullptr && desc_t != nullptr);
  // Uses `new` because the constructor is protected and std::make_shared could not reach it.
  std::shared_ptr<SupportMasteringCollectionContainer> cell(
      new SupportMasteringCollectionContainer(collection_item_id));
  // Runs after construction, so the cell is already held by its shared_ptr when the button is
  // added.
  cell->Build(desc_t);
  return cell;
}

SupportMasteringCollectionContainer::SupportMasteringCollectionContainer(
    std::string collection_item_id)
    : engine::Widget(std::move(collection_item_id)) {}

void SupportMasteringCollectionContainer::Build(const TableRef& desc_t) {
  const TableRef title = SupportMapControl::LayoutEntry(desc_t, "location_title_lbl");
  const engine::Rect size = LayoutFields::RectAt(title);
  // Only the title's size counts; its position is dropped. A title at 40, 10 sized 200 by 30 gives
  // a cell at 0, 0 sized 200 by 30, with the button filling it.
  SetRect(0, 0, size.w, size.h);
  TableRef entry = Table::New();
  entry->Set("rect", Table::List({Value(0), Value(0), Value(size.w), Value(size.h)}));
  collection_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, id(), entry,
                            [this](engine::Widget*, const engine::Event&) { onHouseBtnClick(); }));
  collection_btn_->SetSprites(kSprite, kSprite, kSprite, kSprite, kSprite);
  collection_btn_->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  collection_btn_->SetAlignment("CENTER|MIDDLE");
  collection_btn_->SetText("Collection");
}

// Takes the item from the widget's id, so that id must stay the one given to Make.
void SupportMasteringCollectionContainer::onHouseBtnClick() {
  // The dialog of a compiled collection, shown for a collection still to compile.
  User::CallCollectionCompileDialog(id(), false);
}

}  // namespace qm
