// Collection values of the balance.
#include "game/data/balance/balance_collections.h"

namespace qm::Balance {

// Looks up one field of a collection's row. A missing row passes through as nil, giving level 1 or
// a nil pack id.
int64_t GetCollectionUnLockLevel(std::string_view collection_id) {
  Check(!collection_id.empty());
  Ref level = Key("collections").Get(Value(collection_id)).Get("unlock_level");
  // The cast drops a fraction: 3.7 becomes 3.
  if (auto n = level.Number()) return static_cast<int64_t>(*n);
  return 1;
}

Ref GetCollectionDownloadPackId(std::string_view collection_id) {
  Check(!collection_id.empty());
  return Key("collections").Get(Value(collection_id)).Get("download_pack_id");
}

}  // namespace qm::Balance
