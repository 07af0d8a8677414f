// The check of the fills of tiles (an image's tiled or mirrored fill) against the art tool's table
// of them, tools/art/fill_tiles.tbl, which says how each sprite's picture is drawn so that its
// tiles read as one piece: a share or a quarter is mirrored along its row's axes and laid exactly
// twice along each of them (once along the others), a texture repeats or mirrors along no other
// axes. A fill whose sprite has no row is a finding too: its tiles would show the whole picture
// each.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/image.h"
#include "game/layout_check/layout_check.h"

namespace qm::testing::LayoutCheck {

struct FillTile {
  bool along_x = false;
  bool along_y = false;
  std::string kind;  // "share", "texture" or "quarter"
};
using FillTiles = std::map<std::string, FillTile, std::less<>>;

// The table as the data file holds it; a row without its axes or kind stops the test with the
// file and the sprite.
FillTiles ReadFillTiles(const std::string& path);
// The table of the source tree.
FillTiles ShippedFillTiles();

// What of the layer's fills of tiles its row in the table does not hold, one line each, naming
// the layer and the widget's path in it.
std::vector<std::string> CheckFills(const Layer& layer, const FillTiles& table);

// Hands each image of the layer (a dialog above it is a layer of its own) to a check, with its
// path in the layer.
void ForEachImage(const Layer& layer,
                  const std::function<void(const engine::Image&, const std::string&)>& visit);
// A length as the fill checks' findings give it: to two decimals.
std::string LengthText(double v);

}  // namespace qm::testing::LayoutCheck
