// The check of the way a texture is laid against the way the art tool draws its picture: a
// texture of tools/art/fill_tiles.tbl that is even along one axis only keeps its profile across
// the other, so it serves a band that runs along its axis (a rail down a frame's side from a
// texture even down). Laid whole or in tiles as a band that runs across its axis, more than
// kMostAcross times as long across as along, it shows its profile stretched along the band: a
// picture made for the other direction.
#pragma once

#include <string>
#include <vector>

#include "game/layout_check/fill_tiles_check.h"
#include "game/layout_check/layout_check.h"

namespace qm::testing::LayoutCheck {

inline constexpr double kMostAcross = 2;

// What of the layer's images of one-axis textures lies across its axis, one line each, naming the
// layer and the widget's path in it.
std::vector<std::string> CheckFillDirections(const Layer& layer, const FillTiles& table);

}  // namespace qm::testing::LayoutCheck
