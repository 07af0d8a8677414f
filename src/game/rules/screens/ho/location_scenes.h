// The data of the hidden-object locations. Every location ships a data file,
// "assets/data/scripts/locations/<stem>.tbl", that holds one table named after the location id
// with `SearchItems` (the things that can be asked for, each with its alternative placements),
// `SearchItemsLevel` (item id -> placement number as text -> difficulty level from 1), the
// optional `Stamps` and `Cats`, `Data` (the background and its effect layers) and `loc_id`. The
// file is read when the screen registry loads the location's module, and checked before a scene
// is built from it: a location whose file does not read, whose item records are broken (an item
// without its picture or silhouette for the image list among them) or that offers nothing to find
// is refused (logged; its scene leaves for the town map without a visit). Broken stamp and cat
// records are left out with a log line.
//
// Areas: the six placement areas of the 1024 x 768 picture (left, top, width, height; edges
// belong to the area; they overlap and the first that holds a point wins). An item with a
// placement in no area can only be a decoy.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::LocationScenes {

// The folder of the locations' data files, and the module prefix of their registry rows.
inline constexpr std::string_view kDataFolder = "assets/data/scripts/locations/";
inline constexpr std::string_view kModulePrefix = "locations/";

inline constexpr std::array<engine::Rect, 6> Areas = {{
    {-100, -90, 441, 350},
    {341, -90, 683, 395},
    {683, -90, 1024, 395},
    {-100, 255, 441, 635},
    {341, 305, 683, 640},
    {683, 305, 1024, 640},
}};

// The number (from 1) of the first area that holds the point, edges included; -1 for none.
int GetAreaIndexByPos(engine::Point position);

struct Definition {
  std::string location_id;
  std::string file;             // the data file, relative to the installation
  TableRef search_items;        // `SearchItems`, checked
  TableRef search_items_level;  // `SearchItemsLevel`; none when the location has no levels
  TableRef stamps;              // the usable `Stamps` records; none when the file has no list
  TableRef cats;                // the usable `Cats` records; none when the file has no list
  TableRef data;                // `Data`
  std::string loc_id;
  // Why the location cannot be played; empty when it can.
  std::string refused;
  bool playable() const { return refused.empty(); }
};

struct State {
  std::map<std::string, std::shared_ptr<const Definition>, std::less<>> definitions;
  // The scene classes and modules are defined in the screen registry.
  bool defined = false;
};

// Whether a picture is known; the resources of the current screen answer it in the game.
using SpriteCheck = std::function<bool(const std::string& sprite_id)>;

// Checks a location's table as read from `file`. Never raises: a refusal is in `refused`, naming
// the file and the record; dropped stamps and cats are logged.
Definition Check(const std::string& location_id, const std::string& file, const TableRef& root,
                 const SpriteCheck& has_sprite);

// Reads the location's data unit and checks it against the pictures `has_sprite` knows (none: no
// picture is checked), without keeping it. Never raises: a file that does not read is refused.
Definition Read(const std::string& location_id, std::string_view unit,
                const SpriteCheck& has_sprite);
// Reads the location's data unit, checks it against the resources now set and keeps it for the
// run in place of an earlier read; a refusal is logged in red. Returns the definition.
std::shared_ptr<const Definition> Load(const std::string& location_id, std::string_view unit);
// The definition last read for the location, or none.
std::shared_ptr<const Definition> Find(std::string_view location_id);
// Puts a definition in place of the one read for its location (the support mode's editors, and
// tests of a location with data of their own).
void Put(std::shared_ptr<const Definition> definition);

}  // namespace qm::LocationScenes
