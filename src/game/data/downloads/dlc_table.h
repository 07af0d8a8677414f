// The content-pack table (`dlc`) that the build generates: the content server's base address
// (`base_url`) and the downloadable packs (`downloads`, pack key to its files by art variant).
#pragma once

#include "core/value.h"

namespace qm::Dlc {

struct State {
  TableRef table;
};

// The table (an empty table until one is set).
const TableRef& Get();
// Puts the loaded table in place (start-up; tests).
void Set(TableRef table);
// True when the `downloads` table lists at least one pack.
bool HasDownloads();

}  // namespace qm::Dlc
