// Whether a read given back from somewhere else (the cache of parsed texts) is the parser's:
// the same entries in the same order, each table with the same line and file number, and every
// entry on the same line with the same origins in the two reads' sources.
#pragma once

#include "core/data_text.h"

namespace qm::testing {

// Adds a failure for each difference.
void ExpectSameRead(const DataReadResult& parsed, const DataReadResult& kept);

}  // namespace qm::testing
