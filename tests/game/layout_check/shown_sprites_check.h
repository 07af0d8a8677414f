// The check of the sprites a layer shows against the art the build draws: every sprite a widget
// draws (a picture, a fill's tiles, an animation's frame) and every look of a button, whatever
// way the code came by its name (a literal, a stem and a suffix joined, a name made from a
// level), has its picture, which the art tool draws for each sprite a resource list names.
// Without one the view draws the sprite as its labelled box.
#pragma once

#include <string>
#include <vector>

#include "game/layout_check/layout_check.h"

namespace qm::testing::LayoutCheck {

// What the layer shows without a picture in the art folder, and each image that draws an
// animation's strip whole as one picture, one line each, naming the layer, the widget's path in
// it and the sprite.
std::vector<std::string> CheckShownSprites(const Layer& layer, const std::string& art_folder);

}  // namespace qm::testing::LayoutCheck
