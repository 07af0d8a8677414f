// The picture view: draws the widget tree into a picture through the views' one walk of the
// tree. Each sprite is its picture from the art folder (sprite_art.h) scaled into its box; a
// sprite without one is its box (a colour of its own per sprite id, a border and the id written
// inside: shrunk and broken at its underscores as the box needs, or, in a box too small for it, a
// number that the picture's sprite legend explains), and the tester's overlay adds the box's
// border and id over the pictures too; labels and captions are
// text in the font table's face, size and colour, placed line by line where the engine's font
// metrics lay them out; filled rectangles, progress bars,
// the dialogs' shading, alpha (the widget's times its ancestors'), z-order, and the scale, turn
// and offset of key-frame transforms all apply. A dialog's background (an opaque layer, or the
// first picture among the dialog's own children) is drawn opaque, as the screen shows it. What each
// widget kind draws is its own `Draw`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/picture.h"

namespace qm::engine {

class Widget;

// How a picture names its sprites: the ids written in their boxes (`written`, each once), and
// those whose boxes are too small for their ids: each such box shows its number, the sprite's
// place in `ids` from 1.
struct SpriteLegend {
  std::vector<std::string> ids;
  std::vector<std::string> written;
  // The sprite's number, given on its first call.
  int NumberOf(std::string_view sprite_id);
  // Whether the picture names the sprite, in its box or by a number.
  bool Names(std::string_view sprite_id) const;
};

// What a drawing leaves out, for the checks that look at what lies behind a text or over it: the
// texts (every label's and caption's, with their shadows), or the root's children (the root
// alone).
struct DrawOptions {
  bool texts = true;
  bool children = true;
};

// Draws the widget and its subtree over what the picture holds, the region `source` of the
// screen space filling the whole picture. The widget is drawn on its own: its own look and alpha
// apply, its ancestors' do not. A hidden or deleted widget draws nothing. With a legend, a box
// too small for its sprite's id shows the sprite's number in it.
void DrawTree(const Widget& root, Picture& into, const Rect& source, SpriteLegend* legend = nullptr,
              DrawOptions options = {});
// Draws the stage (every screen and its open dialogs) scaled to fill the picture.
void DrawStage(Picture& into, SpriteLegend* legend = nullptr, DrawOptions options = {});
// The legend drawn into the picture's rectangle `area`, in columns: each number with its id.
void DrawLegend(const SpriteLegend& legend, Picture& into, const Rect& area);
// The height the legend takes in a picture of that width (0 for an empty legend).
double LegendHeight(const SpriteLegend& legend, double width);

// The colour of a sprite's box: the same for the same id, in every run.
Color SpriteColor(std::string_view sprite_id);
// The colour of a font's text: its colour in the font table (the default dark grey for a font
// the table does not hold).
Color FontColor(std::string_view font_id);

}  // namespace qm::engine
