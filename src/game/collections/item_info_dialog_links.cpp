// The item info dialog's links.
#include "game/collections/item_info_dialog_links.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::ItemInfoDialogLinks {

// The functions below ask for the links at each call and keep no reference, so a newly connected
// link serves the next call.
Links& Get() {
  return Run().Get<Links>();
}

void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  // Calls the link member of the same name, not this function again; an empty link opens nothing,
  // or raises under the failing policy.
  Get().OpenInstanceOnlyButtonOk(screen, std::string(item_id));
}

void OpenInstance(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  Get().OpenInstance(screen, std::string(item_id));
}

void OpenInstanceHouse(engine::Screen* screen, std::string_view item_id,
                       std::string_view house_id) {
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  // Only the house id goes unchecked: an empty one reaches the link.
  Get().OpenInstanceHouse(screen, std::string(item_id), std::string(house_id));
}

void OpenInstanceSpecial(engine::Screen* screen, std::string_view item_id, bool special) {
  // Checked before the link is reached, so a null screen is caught even while the link is empty.
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  Get().OpenInstanceSpecial(screen, std::string(item_id), special);
}

}  // namespace qm::ItemInfoDialogLinks
