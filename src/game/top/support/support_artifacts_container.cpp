// An artifact's cell of the support artifact editor.
#include "game/top/support/support_artifacts_container.h"

#include <utility>

#include "core/error.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/base/script_base_dialog.h"

namespace qm {

// Adapts the collection cell to artifacts. Make is the way to a finished cell, PictureOf finds a
// part's picture through the collection data, and a compile press gives tools, then parts, then
// the ready notice. Background loading takes its sprite names from the common item data instead of
// PictureOf.
std::shared_ptr<SupportArtifactsContainer> SupportArtifactsContainer::Make(
    int index, const TableRef& record, SupportCollectionDialog* owner, const TableRef& cell_desc,
    double x, double y) {
  Assert(record != nullptr && owner != nullptr && cell_desc != nullptr);
  std::shared_ptr<SupportArtifactsContainer> cell(
      new SupportArtifactsContainer(record->Get("id").String().value_or(""), index, record, owner));
  // Build waits until the object is complete, because virtual calls reach this class's overrides
  // only after construction.
  cell->Build(cell_desc, x, y);
  return cell;
}

SupportArtifactsContainer::SupportArtifactsContainer(std::string id, int index,
                                                     const TableRef& record,
                                                     SupportCollectionDialog* owner)
    : SupportCollectionContainer(std::move(id), index, record, owner, nullptr) {}

// Gives an empty string for a null item, a missing id, an unknown part or a record without a
// sprite; the support variant is applied only to a real name.
std::string SupportArtifactsContainer::PictureOf(const TableRef& item) const {
  // A part is a collection final item: its picture is that of its own collection's record.
  const std::string part = item ? item->Get("id").String().value_or("") : "";
  if (part.empty()) return "";
  const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(part);
  const std::string sprite =
      entry && entry->record ? entry->record->Get("sprite").String().value_or("") : "";
  return sprite.empty() ? sprite : WithSupportVariant(sprite);
}

void SupportArtifactsContainer::EnableSpritesBackgroundLoad(bool on) {
  for (const std::string& part : ItemIds()) {
    // Parts without item data are passed over before their sprite is asked for.
    if (!CommonItems::GetItemData(part)) continue;
    const std::optional<std::string> sprite = CommonItems::GetItemSprite(part);
    if (sprite && !sprite->empty()) SetBackgroundLoad(*sprite, on);
  }
}

void SupportArtifactsContainer::onCollectionCompileBtnClick() {
  // When dropping is not possible nothing is given, so tools never arrive without the parts step
  // being tried.
  if (!CanDrop()) return;
  onArtifactCompileAddTools();
  onArtifactCompileAddItems();
  NotifyCollectionReady();
}

}  // namespace qm
