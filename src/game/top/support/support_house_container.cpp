// A house's cell of the location jump.
#include "game/top/support/support_house_container.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/locations.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_cell_caption.h"
#include "game/top/support/support_locations_dialog.h"
#include "game/ui/selectors/selector_house.h"

namespace qm {

// Builds one house cell and passes its taps on to the dialog. Make sizes the cell from the
// layout's `back_btn` before it calls Build, because Build places the icon by the cell's rect. The
// dialog is held as a plain pointer, so it must outlive the cell's last tap.
std::shared_ptr<SupportHouseContainer> SupportHouseContainer::Make(
    const std::string& house_id, SupportLocationsDialog* container, const TableRef& desc_t,
    double x, double y) {
  Assert(!house_id.empty() && container != nullptr && desc_t != nullptr);
  // The constructor is protected, so std::make_shared could not reach it; this member function
  // can.
  std::shared_ptr<SupportHouseContainer> cell(new SupportHouseContainer(house_id, container));
  const engine::Rect box = LayoutFields::RectAt(LayoutFields::TableAt(desc_t, "back_btn"));
  cell->SetRect(x, y, box.w, box.h);
  cell->Build(desc_t);
  return cell;
}

// The base class is initialised before the members, so it copies house_id before the move into
// house_id_ empties it.
SupportHouseContainer::SupportHouseContainer(std::string house_id,
                                             SupportLocationsDialog* container)
    : engine::Widget(house_id), house_id_(std::move(house_id)), container_(container) {}

void SupportHouseContainer::Build(const TableRef& desc_t) {
  const TableRef back = LayoutFields::TableAt(desc_t, "back_btn");
  auto icon = std::make_shared<SelectorHouseIconContainer>("support_house_cnt_icon", false);
  icon->SetPos(rect().x, rect().y);
  icon->SetScale(LayoutFields::NumberAt(back, "scale", 1));
  // The icon must not take the taps meant for the cell's button.
  icon->SetMouseTransparent(true);
  icon->Initialize(house_id_);
  SetField("support_house_cnt_icon", icon);
  Attach(icon);

  // A fresh table with the rect alone, so that other fields of `back_btn`, such as the icon's
  // `scale`, do not reach the button.
  TableRef button = Table::New();
  button->Set("rect", back->Get("rect"));
  house_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "support_house_cnt_btn", button,
                            [this](engine::Widget*, const engine::Event&) { onHouseBtnClick(); }));

  house_lbl_ =
      GUICreator::KeepAsField(*this, SupportCellCaption::Add(*this, "support_house_cnt_lbl", desc_t,
                                                             Locations::GetHouseName(house_id_)));
}

void SupportHouseContainer::onHouseBtnClick() {
  container_->OpenAllHouses();
}

}  // namespace qm
