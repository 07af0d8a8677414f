// A deterministic late-game save tree for measurements: the save's sections as a player deep in
// the game leaves them (locations with mastery records, items, quests, statistics, log lists,
// deep and wide tables, texts with escapes), and the same tree as JSON.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "core/value.h"

namespace qm::bench {

struct LateGameTree {
  TableRef root;
  std::size_t tables = 0;
  std::size_t entries = 0;
};

// The tree at a scale: 1 is 2,000 locations (about 2.7 MB of save text); every section grows
// with the scale, except the fixed sections of the save and the depth of the deep chain. The
// same scale always gives the same tree.
LateGameTree BuildLateGameTree(double scale);

// The tree as JSON: a table with only a list part becomes an array, any other an object with
// its keys as text (whole numbers written as integers). A shared table is written at each place.
nlohmann::json ToJson(const Value& value);

}  // namespace qm::bench
