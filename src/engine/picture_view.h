// The picture view: draws the widget tree into a picture through the views' one walk of the
// tree. There is no art, so each sprite is its box (a colour of its own per sprite id, a border
// and the id written inside when it fits); labels and captions are text in a real font, placed
// line by line where the engine's font metrics lay them out; filled rectangles, progress bars,
// the dialogs' shading, alpha (the widget's times its ancestors'), z-order, and the scale, turn
// and offset of key-frame transforms all apply. What each widget kind draws is its own `Draw`.
#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/picture.h"

namespace qm::engine {

class Widget;

// Draws the widget and its subtree over what the picture holds, the region `source` of the
// screen space filling the whole picture. The widget is drawn on its own: its own look and alpha
// apply, its ancestors' do not. A hidden or deleted widget draws nothing.
void DrawTree(const Widget& root, Picture& into, const Rect& source);
// Draws the stage (every screen and its open dialogs) scaled to fill the picture.
void DrawStage(Picture& into);

// The colour of a sprite's box: the same for the same id, in every run.
Color SpriteColor(std::string_view sprite_id);
// The colour of a font's text, from the colour word in its id ("all_white_normal_12_fnt" is
// white); dark grey when it names none, half-transparent black for a shadow font ("_shd").
Color FontColor(std::string_view font_id);

}  // namespace qm::engine
