// What the item views ask of the item info dialog of the collections module: opening the dialog
// for an item, plainly, in a house's context, or with its OK button alone. The links stand until
// the collections module is built; their stand-ins open nothing.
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
  // ItemInfoDialog::OpenInstance and OpenInstanceHouse: the item info dialog of the item, plainly
  // or in the context of a house.
  Link<void(engine::Screen* screen, const std::string& item_id)> OpenInstance{
      "ItemInfoDialog::OpenInstance"};
  Link<void(engine::Screen* screen, const std::string& item_id, const std::string& house_id)>
      OpenInstanceHouse{"ItemInfoDialog::OpenInstanceHouse"};
  // ItemInfoDialog::OpenInstanceSpecial(screen, item, special): with `special` a package shows its
  // special text, an amulet the text of its special info.
  Link<void(engine::Screen* screen, const std::string& item_id, bool special)> OpenInstanceSpecial{
      "ItemInfoDialog::OpenInstanceSpecial"};
  // ItemInfoDialog::OpenInstanceMastering: the explanation of a house upgrade that compiling a
  // collection brings.
  Link<void(engine::Screen* screen)> OpenInstanceMastering{"ItemInfoDialog::OpenInstanceMastering"};
};

// The links of the current run.
Links& Get();

// Open the item info dialog through the links. A missing screen or item id is the nil-value
// assertion.
void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id);
void OpenInstance(engine::Screen* screen, std::string_view item_id);
void OpenInstanceHouse(engine::Screen* screen, std::string_view item_id,
                       std::string_view house_id);

void OpenInstanceSpecial(engine::Screen* screen, std::string_view item_id, bool special);

}  // namespace qm::ItemInfoDialogLinks
