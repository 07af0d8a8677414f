// One item cell of an item strip.
#include "game/ui/dialogs/item_control.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/error.h"
#include "engine/events.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

// The picture of an item: the collection placeholder while its content is missing, else the
// catalogue's sprite. An item the catalogue does not know (a reward of newer content) shows the
// placeholder too.
std::string ItemSprite(std::string_view item_id) {
  std::optional<std::string> sprite = CommonItems::GetItemSprite(item_id);
  if (std::optional<std::string> placeholder = CollectionsItemsBase::GetItemDLCSprite(item_id))
    return *placeholder;
  return sprite.value_or(CollectionsItemsBase::kDLCPlaceholderSprite);
}

TableRef CellEntry(engine::Point size, const std::string& sprite = {}) {
  TableRef entry = Table::Map({{"rect", Table::List({0, 0, size.x, size.y})}});
  if (!sprite.empty()) entry->Set("sprite", sprite);
  return entry;
}

}  // namespace

ItemControl::ItemControl(std::string item_id) : Widget(kId), item_id_(std::move(item_id)) {}

std::shared_ptr<ItemControl> ItemControl::Make(engine::Widget* container, std::string_view item_id,
                                               engine::Point offset, engine::Point size) {
  Assert(container != nullptr);
  Assert(!item_id.empty());
  std::shared_ptr<ItemControl> cell(new ItemControl(std::string(item_id)));
  cell->Build(container, offset, size);
  return cell;
}

void ItemControl::Build(engine::Widget* container, engine::Point offset, engine::Point size) {
  SetRect(offset.x, offset.y, size.x, size.y);
  sprite_id_ = ItemSprite(item_id_);
  engine::SetSpriteBackgroundLoad(sprite_id_, true);

  back_ = GUICreator::AddImage(this, kBackId, CellEntry(size));
  icon_ = GUICreator::AddImage(this, kIconId, CellEntry(size, sprite_id_));
  info_btn_ = GUICreator::AddButton(
      this, kInfoButtonId, CellEntry(size),
      [](engine::Widget* object, const engine::Event&) {
        static_cast<ItemControl*>(object)->OnInfoTap();
      },
      this);
  SetField(kBackId, back_->shared_from_this());
  SetField(kIconId, icon_->shared_from_this());
  SetField(kInfoButtonId, info_btn_->shared_from_this());

  container->Attach(shared_from_this());
}

void ItemControl::SetBack(const std::string& sprite_id) {
  back_->SetSprite(sprite_id);
}

void ItemControl::SetSizeSpriteItem(double w, double h) {
  const double dx = std::floor((width() - w) / 2);
  const double dy = std::floor((height() - h) / 2);
  icon_->SetRect(x() + dx, y() + dy, w, h);
}

void ItemControl::Clear() {
  engine::SetSpriteBackgroundLoad(sprite_id_, false);
  // Deleted as well as detached, so a tap being delivered to the cell ends safely; the deletion
  // ends the listeners of the cell and of its button.
  Delete();
  Detach();
}

void ItemControl::OnInfoTap() {
  if (engine::Screen* screen = engine::ScreenOf(this))
    DialogSteps::Do(DialogStepIds::kOpenItemInfoOkOnly, *screen, item_id_);
}

}  // namespace qm
