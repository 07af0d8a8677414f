// The collection values of the balance (`collections`, keyed by collection or artifact id): the
// level from which a collection opens and the content packs it needs.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// `unlock_level` of the collection's entry; 1 when the entry or the key is absent. An empty id is
// an assertion.
int64_t GetCollectionUnLockLevel(std::string_view collection_id);
// `download_pack_id` of the collection's entry as stored: one pack id, or a list of them for an
// artifact; nil when absent. An empty id is an assertion.
Ref GetCollectionDownloadPackId(std::string_view collection_id);

}  // namespace qm::Balance
