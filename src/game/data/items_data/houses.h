// The houses table: one record per house of the town — where it stands on the town map (the
// name-plate `rect`, the large tap area `touch_rect` with its `touch_sprite`, the unlock effect's
// `particle_pos`, the point the map zooms to), its `icon`, `text` and `font` (data texts, the font
// a string-table entry too) and `font_override` by language, the adviser's pointer settings and
// the game version that releases it (`update_ver`). The data module
// ("assets/data/scripts/houses") holds two tables by house id: `Houses` for tablets and
// `Houses_iPhone` for phones, each record complete in itself.
#pragma once

#include <string_view>

#include "core/value.h"

namespace qm::Houses {

inline constexpr std::string_view kUnit = "assets/data/scripts/houses";

// Makes the houses table from the module's two tables: on a phone, every house that both tables
// hold takes its phone record whole (a phone record of a house that `Houses` lacks is ignored);
// then every record with a `rect` {x, y, w, h} gets `zoom_pos` at the rectangle's centre,
// replacing a given one. Texts are resolved. The tables are changed in place; the result is the
// (possibly replaced) `Houses` table. A module without a `Houses` table is a GameError.
TableRef Prepare(const TableRef& module, bool phone);

// Reads the module and prepares it for this device.
TableRef Load();

}  // namespace qm::Houses
