// What a totem of the player's town says and pays: its info text and its award at the player's
// grade, and whether it may be created now.
#pragma once

#include <string>
#include <string_view>

#include "game/data/items_data/totem_items.h"

namespace qm::TotemItemsFunc {

// The info text at the player's grade (the first grade for a totem not created yet).
std::string GetTotemInfo(std::string_view totem_id);

// Whether the totem may be created now: its creation condition, and its version released; the
// support mode's create-all switch allows every totem.
bool DoCreateTotem(std::string_view totem_id);

// A freshly drawn award at the player's grade, with the boost award when a friend boosted the
// totem.
Award GetTotemAwardData(std::string_view totem_id);

}  // namespace qm::TotemItemsFunc
