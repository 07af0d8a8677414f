// What a view draws with: the calls a widget's `Draw` makes, in screen space. Before it calls
// `Draw`, the view has applied the widget's look (the key-frame offset, scale and angle about the
// anchor) and its alpha with its ancestors'; every call below draws at that alpha. A clip or a
// turn that `Draw` sets holds for the widget's children too and ends after them. The picture view
// paints on cairo; a window view would paint the same calls on its own surface.
#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/geometry.h"

namespace qm::engine {

class Picture;
struct TextStyle;

class Painter {
 public:
  virtual ~Painter() = default;

  // A rectangle filled with a colour, or its outline of a line width.
  virtual void FillRect(const Rect& r, Color color) = 0;
  virtual void StrokeRect(const Rect& r, Color color, double line_width) = 0;
  // A straight line between two points, of a line width, with round ends.
  virtual void Line(Point from, Point to, Color color, double line_width) = 0;
  // A sprite shown in a rectangle. There is no art: the view draws the sprite's box (a colour
  // of its own per sprite id, a border and the id, shrunk and broken into lines as the box
  // needs, or a number its legend explains). The empty sprite ("nill_spr" or "") draws
  // nothing. `alpha` multiplies the widget's.
  virtual void Sprite(std::string_view sprite_id, const Rect& r, double alpha = 1) = 0;
  // The same, mirrored left to right with `mirror_x` and top to bottom with `mirror_y` within
  // the rectangle (a sprite drawn as its box keeps its id readable).
  virtual void SpriteMirrored(std::string_view sprite_id, const Rect& r, bool mirror_x,
                              bool mirror_y) = 0;
  // A sprite laid over a rectangle in tiles of `tile`'s size from the rectangle's top-left
  // corner, each drawn as `Sprite` draws it into its tile and those at the right and bottom edges
  // cut there: a tiled fill. With `mirror_x` every second column shows the tile mirrored left to
  // right, with `mirror_y` every second row mirrored top to bottom (a sprite drawn as its box
  // keeps its id readable). A tile without a size on an axis spans the rectangle along it.
  virtual void SpriteTiles(std::string_view sprite_id, const Rect& r, Point tile, bool mirror_x,
                           bool mirror_y) = 0;
  // The same, only the sector of the ellipse inside `r` that starts `start_degrees` clockwise
  // from the top and spans `sweep_degrees` (clockwise when positive).
  virtual void SpriteSector(std::string_view sprite_id, const Rect& r, double start_degrees,
                            double sweep_degrees) = 0;
  // One frame (from 0) of an animation of `frames` frames shown in a rectangle. An animation's
  // picture holds its frames side by side, left to right; a picture of one frame serves every
  // frame. Without a picture the view draws the animation's box as it draws a sprite's.
  virtual void AnimationFrame(std::string_view animation_id, int frame, int frames,
                              const Rect& r) = 0;
  // A text in a box, in lines, aligned and wrapped as the engine's font metrics lay it out,
  // in the real font of the font table's face and colour for the font id.
  virtual void Text(const TextStyle& style, const Rect& box) = 0;
  // A region of a picture drawn into a rectangle, scaled to fill it.
  virtual void DrawPicture(const Picture& picture, const Rect& source, const Rect& target) = 0;
  // Fills the whole view, unturned and unscaled by the widget's look: a dialog's shading.
  virtual void FillBackdrop(Color color) = 0;
  // Fills the area with a colour except the ellipse that fills `oval`, which stays clear; over
  // the outer `soft` share (0 to 1) of the ellipse's radius the colour comes in evenly, so that
  // its edge is soft: a lamp's round pool of light in the dark.
  virtual void FillAroundOval(const Rect& area, const Rect& oval, Color color, double soft) = 0;

  // State for the widget and its children.
  // Nothing outside the rectangle is drawn.
  virtual void ClipRect(const Rect& r) = 0;
  // Turns what follows by an angle (degrees, clockwise on the screen) about a point.
  virtual void Rotate(double degrees, Point about) = 0;
  // Maps what follows onto the space in force: a point p is drawn where offset + p x scale lies
  // (a negative scale mirrors that axis); a zoom view maps its content so. A scale of 0 or one
  // that is not finite draws nothing more of the widget and its children.
  virtual void Map(Point offset, double scale_x, double scale_y) = 0;
};

// A caption in its box: the shadow (in the shadow font, moved by the shadow offset) when the
// style has one, then the text. Labels and buttons draw their captions so.
void DrawCaption(Painter& painter, const TextStyle& style, const Rect& box);

}  // namespace qm::engine
