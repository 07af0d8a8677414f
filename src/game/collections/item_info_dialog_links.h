// What the item views ask of the item info dialog of the collections module: opening the dialog
// for an item with its OK button alone. The link stands until the collections module is built;
// its stand-in opens nothing.
#pragma once

#include <string>
#include <string_view>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::ItemInfoDialogLinks {

struct Links {
  // ItemInfoDialog::OpenInstanceOnlyButtonOk: opens the screen's item info dialog for the item,
  // OK button only, at once and outside the dialog queue.
  Link<void(engine::Screen* screen, const std::string& item_id)> OpenInstanceOnlyButtonOk{
      "ItemInfoDialog::OpenInstanceOnlyButtonOk"};
};

// The links of the current run.
Links& Get();

// Opens the item info dialog through the link. A missing screen or item id is the nil-value
// assertion.
void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id);

}  // namespace qm::ItemInfoDialogLinks
