// Compiling a collection or an artifact set: the state its tool bar shows (an item missing, a tool
// short, ready) and the compile itself, which takes one of each item and the needed tools, gives
// one final item, pays the compile reward and marks the set complete, all in one call. The
// player's sets compile only while the town map's award layer stands to drop the reward; anywhere
// else a compile is refused with a log line and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::CollectionCompile {

enum class State { ItemMissing, ToolsMissing, Ready };

struct Tool {
  std::string item_id;
  double needed = 0;
};

// The set's compile tools in order; none (with a log line naming the set) when the balance has no
// tools for it, so a list that shows such a set shows no tool bar instead of stopping.
std::vector<Tool> Tools(std::string_view set_id);
// Whether the balance names compile tools for the set.
bool HasTools(std::string_view set_id);
// What the profile holds now against the set record (`id`, `items`).
State GetState(const TableRef& set);
bool CanCompile(const TableRef& set);

// The steps a compile calls back into its row: `on_effect` after the reward is paid and before
// the set is marked complete (the row starts its effects then), `on_update` at the end with
// "tools only" true.
struct Callbacks {
  std::function<void()> on_effect;
  std::function<void(bool tools_only)> on_update;
};
// Compiles the set once when the check holds and the map's award layer stands to pay the reward;
// true when it compiled.
bool Compile(const TableRef& set, const Callbacks& callbacks = {});

}  // namespace qm::CollectionCompile
