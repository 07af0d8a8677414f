// What the collections' dialogs ask of modules that stand outside the game's own code or are not
// part of it yet: the social block's post and the adviser's find-item hint.
#pragma once

#include <string>

#include "core/value.h"
#include "game/balance/balance_locations.h"
#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::CollectionDialogLinks {

struct Links {
  // Adviser::activateAdviceFindCollectionItem: the find-item hint aimed at the first house (and,
  // without a season or event, its first scene).
  Link<void(const std::string& item_id, const Balance::ItemLocations& where, const Value& season)>
      ActivateAdviceFindCollectionItem{"Adviser::activateAdviceFindCollectionItem"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::CollectionDialogLinks
