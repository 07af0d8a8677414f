// A house's head cell of the map control.
#include "game/top/support/support_mastering_house_container.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_cell_caption.h"
#include "game/top/support/support_map_control.h"

namespace qm {

// Builds a house's head cell in one pass: Make checks its arguments and the record's id, sizes the
// cell to the layout's back_btn box, and has Build add the icon button and the caption. The house
// id names both the cell and its button. The dialog's mastering state is refreshed last, when the
// cell already has its widgets.
std::shared_ptr<SupportMasteringHouseContainer> SupportMasteringHouseContainer::Make(
    const TableRef& house_data, SupportMapControl* container, const TableRef& desc_t) {
  Assert(house_data != nullptr && container != nullptr && desc_t != nullptr);
  const std::string id = house_data->Get("id").String().value_or("");
  Assert(!id.empty());
  std::shared_ptr<SupportMasteringHouseContainer> cell(new SupportMasteringHouseContainer(id));
  const engine::Rect box = LayoutFields::RectAt(SupportMapControl::LayoutEntry(desc_t, "back_btn"));
  cell->SetRect(0, 0, box.w, box.h);
  cell->Build(house_data, desc_t);
  container->UpdateMasteringState();
  return cell;
}

SupportMasteringHouseContainer::SupportMasteringHouseContainer(std::string house_id)
    : engine::Widget(std::move(house_id)) {}

void SupportMasteringHouseContainer::Build(const TableRef& house_data, const TableRef& desc_t) {
  // A record without icon text gets nill_spr, so the button still has a sprite name for its five
  // slots.
  const std::string icon = LayoutFields::TextAt(house_data, "icon").value_or("nill_spr");
  // The header's button does nothing: the house is only named here.
  house_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, id(), SupportMapControl::RectEntry(desc_t, "back_btn")));
  house_btn_->SetSprites(icon, icon, icon, icon, icon);

  // A house without a text shows its id as the caption.
  house_lbl_ = GUICreator::KeepAsField(
      *this, SupportCellCaption::Add(*this, id() + "_lbl", desc_t,
                                     DataText(house_data->Get("text")).value_or(id())));
}

}  // namespace qm
