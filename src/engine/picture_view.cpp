// The picture view on cairo: a painter over a cairo context and the walk that sets each widget's
// look before its `Draw`.
#include "engine/picture_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/text_escape.h"
#include "engine/cairo_picture.h"
#include "engine/dialog.h"
#include "engine/font_metrics.h"
#include "engine/font_table.h"
#include "engine/image.h"
#include "engine/opaque_layer.h"
#include "engine/painter.h"
#include "engine/picture_font.h"
#include "engine/sprite_art.h"
#include "engine/stage.h"
#include "engine/text_style.h"
#include "engine/widget.h"
#include "engine/widget_visitor.h"

namespace qm::engine {

namespace {

// A sprite's box lets what lies below show through, as most art does; in an opaque layer it
// covers it with the colour the box would show over white.
constexpr double kSpriteFillOpacity = 0.45;
constexpr Color kSpriteIdColor = MakeColor(32, 32, 32);
// The ways a sprite id is tried in its box, in order, and the room it keeps to the box's edge.
struct NameTry {
  double size;
  bool broken;  // broken into lines after its underscores
};
constexpr NameTry kNameTries[] = {{9, false}, {9, true}, {7, true}, {7, false}};
// A name's plate is seen through a little, so that the screen's own texts drawn over it stay the
// first thing one reads.
constexpr double kNamePlateOpacity = 0.7;
constexpr double kSpriteIdPadding = 3;
// The sizes a legend's number is tried at, largest first.
constexpr double kNumberSizes[] = {11, 9, 7, 6};
constexpr double kSpriteIdLineFactor = 1.1;
// The legend's text size, its line height and the room around its columns.
constexpr double kLegendSize = 9;
constexpr double kLegendLine = 12;
constexpr double kLegendPadding = 6;
constexpr Color kLegendBack = MakeColor(240, 240, 236);
// The steps a soft oval's edge is laid in.
constexpr int kOvalSteps = 12;
// The most tiles a tiled fill lays along either side of its rectangle.
constexpr double kMostTilesAlong = 256;

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

Color FromHsv(double hue, double saturation, double value) {
  const double c = value * saturation;
  const double h = std::fmod(hue, 360) / 60;
  const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) {
    r = c, g = x;
  } else if (h < 2) {
    r = x, g = c;
  } else if (h < 3) {
    g = c, b = x;
  } else if (h < 4) {
    g = x, b = c;
  } else if (h < 5) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  const double m = value - c;
  auto byte = [m](double v) { return static_cast<int>(std::lround((v + m) * 255)); };
  return MakeColor(byte(r), byte(g), byte(b));
}

Color Darker(Color c) {
  return MakeColor(RedOf(c) * 2 / 5, GreenOf(c) * 2 / 5, BlueOf(c) * 2 / 5, AlphaOf(c));
}

// The colour seen where the colour lies at that opacity over white.
Color OverWhite(Color c, double opacity) {
  auto mix = [opacity](int v) {
    return static_cast<int>(std::lround(v * opacity + 255 * (1 - opacity)));
  };
  return MakeColor(mix(RedOf(c)), mix(GreenOf(c)), mix(BlueOf(c)));
}

Color Lighter(Color c) {
  return MakeColor((RedOf(c) + 255) / 2, (GreenOf(c) + 255) / 2, (BlueOf(c) + 255) / 2, AlphaOf(c));
}

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD (cairo
// refuses malformed text), and cut at a NUL.
std::string WellFormedUtf8(std::string_view text) {
  return qm::WellFormedUtf8(text.substr(0, text.find('\0')));
}

bool Finite(double v) {
  return std::isfinite(v);
}

// The id cut after each underscore ("loc_cup_spr" is "loc_", "cup_", "spr"): the places a long id
// may break between lines.
std::vector<std::string> IdPieces(const std::string& id) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < id.size()) {
    std::size_t end = id.find('_', start);
    end = end == std::string::npos ? id.size() : end + 1;
    pieces.push_back(id.substr(start, end - start));
    start = end;
  }
  return pieces;
}

class CairoPainter : public Painter {
 public:
  CairoPainter(cairo_t* cr, SpriteLegend* legend)
      : cr_(cr), legend_(legend), options_(Cairo().cairo_font_options_create()) {
    Cairo().cairo_set_font_face(cr_, PictureFontFace());
    Cairo().cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
    Cairo().cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    Cairo().cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    Cairo().cairo_set_font_options(cr_, options_);
  }
  ~CairoPainter() override {
    for (auto& known : measuring_) Cairo().cairo_scaled_font_destroy(known.font);
    Cairo().cairo_font_options_destroy(options_);
  }
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  double alpha = 1;
  // Inside an opaque layer: sprites cover what lies below.
  bool opaque = false;
  // Texts are drawn (off: the picture behind them).
  bool texts = true;

  void FillRect(const Rect& r, Color color) override {
    if (r.Empty()) return;
    SetSourceColor(cr_, color, alpha);
    Cairo().cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    Cairo().cairo_fill(cr_);
  }

  void StrokeRect(const Rect& r, Color color, double line_width) override {
    if (r.Empty() || line_width <= 0) return;
    // The frame between the rectangle and the one inset by the line width, filled (far cheaper
    // than a stroke once the view is turned).
    SetSourceColor(cr_, color, alpha);
    Cairo().cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    if (r.w > 2 * line_width && r.h > 2 * line_width) {
      Cairo().cairo_rectangle(cr_, r.x + line_width, r.y + line_width, r.w - 2 * line_width,
                              r.h - 2 * line_width);
    }
    Cairo().cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    Cairo().cairo_fill(cr_);
    Cairo().cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }

  void Line(Point from, Point to, Color color, double line_width) override {
    if (!(line_width > 0) || !Finite(line_width) || !Finite(from.x) || !Finite(from.y) ||
        !Finite(to.x) || !Finite(to.y))
      return;
    SetSourceColor(cr_, color, alpha);
    Cairo().cairo_save(cr_);
    Cairo().cairo_set_line_width(cr_, line_width);
    Cairo().cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    Cairo().cairo_move_to(cr_, from.x, from.y);
    Cairo().cairo_line_to(cr_, to.x, to.y);
    Cairo().cairo_stroke(cr_);
    Cairo().cairo_restore(cr_);
  }

  void Sprite(std::string_view sprite_id, const Rect& r, double sprite_alpha) override {
    if (sprite_id.empty() || sprite_id == kEmptySprite || r.Empty()) return;
    const double saved = alpha;
    alpha *= std::clamp(sprite_alpha, 0.0, 1.0);
    if (alpha > 0) {
      if (const auto art = SpriteArt(sprite_id)) {
        PaintArt(sprite_id, *art, r);
        if (CurrentSpriteOverlay() == SpriteOverlay::Ids) SpriteBox(sprite_id, r, false);
      } else {
        SpriteBox(sprite_id, r, true);
      }
    }
    alpha = saved;
  }

  void SpriteMirrored(std::string_view sprite_id, const Rect& r, bool mirror_x,
                      bool mirror_y) override {
    if (!(mirror_x || mirror_y) || !SpriteArt(sprite_id)) {
      Sprite(sprite_id, r, 1);
      return;
    }
    Cairo().cairo_save(cr_);
    Cairo().cairo_translate(cr_, r.x + r.w / 2, r.y + r.h / 2);
    Cairo().cairo_scale(cr_, mirror_x ? -1 : 1, mirror_y ? -1 : 1);
    Cairo().cairo_translate(cr_, -(r.x + r.w / 2), -(r.y + r.h / 2));
    Sprite(sprite_id, r, 1);
    Cairo().cairo_restore(cr_);
  }

  void SpriteTiles(std::string_view sprite_id, const Rect& r, Point tile, bool mirror_x,
                   bool mirror_y) override {
    if (sprite_id.empty() || sprite_id == kEmptySprite || r.Empty() || !Finite(r.w) ||
        !Finite(r.h) || alpha <= 0)
      return;
    // A tile without a size spans the rectangle; one so small that the rectangle would take
    // more than kMostTilesAlong of it is drawn that much larger.
    auto side = [](double size, double length) {
      if (!Finite(size) || size <= 0) return length;
      return std::max(size, length / kMostTilesAlong);
    };
    const double w = side(tile.x, r.w);
    const double h = side(tile.y, r.h);
    // A box without a picture is drawn the right way round, so that its id reads.
    const bool art = SpriteArt(sprite_id) != nullptr;
    // Where two tiles meet, on a view that neither turns nor slants them, the edge lies on a
    // pixel's edge: two soft edges within one pixel would let a seam of what lies below show
    // through. Each tile's picture fills it from one such edge to the next.
    cairo_matrix_t m;
    Cairo().cairo_get_matrix(cr_, &m);
    const bool upright = m.xy == 0 && m.yx == 0 && m.xx != 0 && m.yy != 0;
    auto edge_x = [&](int n) {
      const double x = r.x + n * w;
      return n == 0 || !upright ? x : (std::round(m.xx * x + m.x0) - m.x0) / m.xx;
    };
    auto edge_y = [&](int n) {
      const double y = r.y + n * h;
      return n == 0 || !upright ? y : (std::round(m.yy * y + m.y0) - m.y0) / m.yy;
    };
    for (int row = 0; row * h < r.h; ++row) {
      const double top = edge_y(row), bottom = edge_y(row + 1);
      for (int column = 0; column * w < r.w; ++column) {
        const double left = edge_x(column), right = edge_x(column + 1);
        const Rect at{left, top, right - left, bottom - top};
        const bool flip_x = art && mirror_x && column % 2 == 1;
        const bool flip_y = art && mirror_y && row % 2 == 1;
        Cairo().cairo_save(cr_);
        Cairo().cairo_rectangle(cr_, at.x, at.y, std::min(at.w, r.x + r.w - at.x),
                                std::min(at.h, r.y + r.h - at.y));
        Cairo().cairo_clip(cr_);
        if (flip_x || flip_y) {
          Cairo().cairo_translate(cr_, at.x + at.w / 2, at.y + at.h / 2);
          Cairo().cairo_scale(cr_, flip_x ? -1 : 1, flip_y ? -1 : 1);
          Cairo().cairo_translate(cr_, -(at.x + at.w / 2), -(at.y + at.h / 2));
        }
        Sprite(sprite_id, at, 1);
        Cairo().cairo_restore(cr_);
      }
    }
  }

  void AnimationFrame(std::string_view animation_id, int frame, int frames,
                      const Rect& r) override {
    if (animation_id.empty() || r.Empty()) return;
    const auto art = alpha > 0 ? SpriteArt(animation_id) : nullptr;
    if (!art) {
      Sprite(animation_id, r, 1);
      return;
    }
    // The frame's cell of a strip; a picture that is no strip of `frames` cells is one frame.
    const int cells = frames > 1 && art->width() % frames == 0 ? frames : 1;
    const double cell = static_cast<double>(art->width()) / cells;
    const double at = std::clamp(frame, 0, cells - 1) * cell;
    const std::string key = std::string(animation_id) + "#" + std::to_string(int(at / cell));
    PaintArt(key, *art, r, {at, 0, cell, static_cast<double>(art->height())});
    if (CurrentSpriteOverlay() == SpriteOverlay::Ids) SpriteBox(animation_id, r, false);
  }

  void SpriteSector(std::string_view sprite_id, const Rect& r, double start_degrees,
                    double sweep_degrees) override {
    if (sweep_degrees == 0 || r.Empty() || !Finite(start_degrees) || !Finite(sweep_degrees)) return;
    const double sweep = std::clamp(sweep_degrees, -360.0, 360.0);
    const double from = Radians(start_degrees - 90);
    const double to = from + Radians(sweep);
    Cairo().cairo_save(cr_);
    Cairo().cairo_translate(cr_, r.x + r.w / 2, r.y + r.h / 2);
    Cairo().cairo_scale(cr_, r.w / 2, r.h / 2);
    Cairo().cairo_move_to(cr_, 0, 0);
    if (sweep > 0) {
      Cairo().cairo_arc(cr_, 0, 0, 1, from, to);
    } else {
      Cairo().cairo_arc_negative(cr_, 0, 0, 1, from, to);
    }
    Cairo().cairo_close_path(cr_);
    Cairo().cairo_restore(cr_);
    Cairo().cairo_save(cr_);
    Cairo().cairo_clip(cr_);
    Sprite(sprite_id, r, 1);
    Cairo().cairo_restore(cr_);
  }

  void Text(const TextStyle& style, const Rect& box) override {
    if (!texts || style.text.empty() || alpha <= 0) return;
    const TextMetrics metrics = style.Measure(box);
    const Rect at = style.TextRect(box);
    const FontInfo font = GetFontInfo(style.font);
    const FontStyle look = GetFontStyle(style.font);
    Cairo().cairo_set_font_face(cr_, PictureFontFace(look.face));
    cairo_scaled_font_t* measure = Measuring(look.face, SizeForLine(look.face, font));
    cairo_font_extents_t extents;
    Cairo().cairo_scaled_font_extents(measure, &extents);
    SetSourceColor(cr_, look.color, alpha);
    for (std::size_t i = 0; i < metrics.lines.size(); ++i) {
      const std::string line = WellFormedUtf8(metrics.lines[i]);
      if (line.empty()) continue;
      const double slot = GlyphCount(metrics.lines[i]) * font.glyph_width;
      double x = at.x;
      if (style.alignment.h == HAlign::Center) x += (at.w - slot) / 2;
      if (style.alignment.h == HAlign::Right) x += at.w - slot;
      const double top = at.y + static_cast<double>(i) * font.line_height;
      const double baseline =
          top + (font.line_height - (extents.ascent + extents.descent)) / 2 + extents.ascent;
      ShowLine(line, measure, x, baseline, slot, style.alignment.h);
    }
    Cairo().cairo_set_font_face(cr_, PictureFontFace());
  }

  void DrawPicture(const Picture& picture, const Rect& source, const Rect& target) override {
    PaintPicture(cr_, picture, source, target, alpha);
  }

  void FillBackdrop(Color color) override {
    Cairo().cairo_save(cr_);
    Cairo().cairo_identity_matrix(cr_);
    SetSourceColor(cr_, color, alpha);
    Cairo().cairo_paint(cr_);
    Cairo().cairo_restore(cr_);
  }

  void ClipRect(const Rect& r) override {
    Cairo().cairo_rectangle(cr_, r.x, r.y, std::max(0.0, r.w), std::max(0.0, r.h));
    Cairo().cairo_clip(cr_);
  }

  void FillAroundOval(const Rect& area, const Rect& oval, Color color, double soft) override {
    if (area.Empty() || !Finite(oval.x) || !Finite(oval.y) || !Finite(oval.w) || !Finite(oval.h))
      return;
    // The soft edge in even steps: layer k darkens everything outside the ellipse of its radius,
    // each layer as dark as takes the bands between to the colour's share of their step.
    const int steps = soft > 0 ? kOvalSteps : 0;
    const double share = std::clamp(Finite(soft) ? soft : 0.0, 0.0, 1.0);
    const double full = AlphaOf(color) / 255.0 * alpha;
    double before = 0;
    Cairo().cairo_save(cr_);
    Cairo().cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    for (int k = 0; k <= steps; ++k) {
      const double radius = steps ? 1 - share + share * k / steps : 1;
      const double total = full * (k + 1) / (steps + 1);
      const double layer = 1 - (1 - total) / (1 - before);
      before = total;
      Cairo().cairo_set_source_rgba(cr_, RedOf(color) / 255.0, GreenOf(color) / 255.0,
                                    BlueOf(color) / 255.0, layer);
      Cairo().cairo_rectangle(cr_, area.x, area.y, area.w, area.h);
      if (oval.w > 0 && oval.h > 0) {
        Cairo().cairo_save(cr_);
        Cairo().cairo_translate(cr_, oval.x + oval.w / 2, oval.y + oval.h / 2);
        Cairo().cairo_scale(cr_, oval.w / 2 * radius, oval.h / 2 * radius);
        Cairo().cairo_move_to(cr_, 1, 0);
        Cairo().cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
        Cairo().cairo_close_path(cr_);
        Cairo().cairo_restore(cr_);
      }
      Cairo().cairo_fill(cr_);
    }
    Cairo().cairo_restore(cr_);
  }

  void Rotate(double degrees, Point about) override {
    if (degrees == 0 || !Finite(degrees) || !Finite(about.x) || !Finite(about.y)) return;
    Cairo().cairo_translate(cr_, about.x, about.y);
    Cairo().cairo_rotate(cr_, Radians(degrees));
    Cairo().cairo_translate(cr_, -about.x, -about.y);
  }

  void Map(Point offset, double scale_x, double scale_y) override {
    if (!Finite(offset.x) || !Finite(offset.y) || !Finite(scale_x) || !Finite(scale_y) ||
        std::abs(scale_x) < 1e-9 || std::abs(scale_y) < 1e-9) {
      // Nothing more of the subtree can be placed: clip it away.
      Cairo().cairo_rectangle(cr_, 0, 0, 0, 0);
      Cairo().cairo_clip(cr_);
      return;
    }
    Cairo().cairo_translate(cr_, offset.x, offset.y);
    Cairo().cairo_scale(cr_, scale_x, scale_y);
  }

 private:
  // The sprite's picture scaled into its box.
  void PaintArt(std::string_view sprite_id, const Picture& art, const Rect& r) {
    PaintArt(sprite_id, art, r,
             {0, 0, static_cast<double>(art.width()), static_cast<double>(art.height())});
  }

  // The part `from` of the picture (a strip's cell, or all of it), scaled to fill `r`; its edges
  // are padded from its own pixels, so a frame of a strip takes nothing from the frames beside it.
  // A box on whole pixels, unturned, is painted from the part's copy at the box's size, kept under
  // `key` while it is drawn at that size: the same pixels wherever the box lies, at a copy's cost.
  void PaintArt(std::string_view key, const Picture& art, const Rect& r, const Rect& from) {
    if (art.empty() || from.Empty()) return;
    const bool whole =
        from.x == 0 && from.y == 0 && from.w == art.width() && from.h == art.height();
    cairo_surface_t* source = whole ? Cairo().cairo_surface_reference(CairoSurface(art))
                                    : Cairo().cairo_surface_create_for_rectangle(
                                          CairoSurface(art), from.x, from.y, from.w, from.h);
    Cairo().cairo_save(cr_);
    Cairo().cairo_translate(cr_, r.x, r.y);
    Cairo().cairo_scale(cr_, r.w / from.w, r.h / from.h);
    cairo_matrix_t m;
    Cairo().cairo_get_matrix(cr_, &m);
    const double width = m.xx * from.w;
    const double height = m.yy * from.h;
    std::shared_ptr<const Picture> scaled;
    if (m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0 && (m.xx != 1 || m.yy != 1) &&
        WholePixel(m.x0) && WholePixel(m.y0) && WholePixel(width) && WholePixel(height)) {
      scaled = ScaledSpriteArt(key, int(std::lround(width)), int(std::lround(height)), [&] {
        return ScaleArt(source, from.w, from.h, m.xx, m.yy, width, height);
      });
    }
    if (scaled) {
      Cairo().cairo_identity_matrix(cr_);
      Cairo().cairo_set_source_surface(cr_, CairoSurface(*scaled), std::round(m.x0),
                                       std::round(m.y0));
      Cairo().cairo_rectangle(cr_, std::round(m.x0), std::round(m.y0), scaled->width(),
                              scaled->height());
    } else {
      SetArtSource(cr_, source, from.w, from.h);
    }
    Cairo().cairo_clip(cr_);
    Cairo().cairo_paint_with_alpha(cr_, std::min(alpha, 1.0));
    Cairo().cairo_restore(cr_);
    Cairo().cairo_surface_destroy(source);
  }

  static bool WholePixel(double v) { return Finite(v) && std::abs(v - std::round(v)) < 1e-6; }

  // The art (`w` by `h`) as the source of what follows, sampled as a sprite is, and its rectangle
  // as the path.
  static void SetArtSource(cairo_t* cr, cairo_surface_t* art, double w, double h) {
    Cairo().cairo_set_source_surface(cr, art, 0, 0);
    Cairo().cairo_pattern_set_extend(Cairo().cairo_get_source(cr), CAIRO_EXTEND_PAD);
    Cairo().cairo_pattern_set_filter(Cairo().cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    Cairo().cairo_rectangle(cr, 0, 0, w, h);
  }

  // The art (`w` by `h`) scaled by a factor on each axis into a picture of its scaled size.
  static Picture ScaleArt(cairo_surface_t* art, double w, double h, double scale_x, double scale_y,
                          double width, double height) {
    Picture out(int(std::lround(width)), int(std::lround(height)));
    cairo_t* cr = Cairo().cairo_create(CairoSurface(out));
    Cairo().cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    Cairo().cairo_scale(cr, scale_x, scale_y);
    SetArtSource(cr, art, w, h);
    Cairo().cairo_fill(cr);
    Cairo().cairo_destroy(cr);
    return out;
  }

  // The sprite's box (filled, where there is no picture) with its border and id.
  void SpriteBox(std::string_view sprite_id, const Rect& r, bool filled) {
    const Color color = SpriteColor(sprite_id);
    if (filled) {
      if (opaque)
        SetSourceColor(cr_, OverWhite(color, kSpriteFillOpacity), alpha);
      else
        SetSourceColor(cr_, color, alpha * kSpriteFillOpacity);
      Cairo().cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
      Cairo().cairo_fill(cr_);
    }
    if (r.w >= 3 && r.h >= 3) StrokeRect(r, Darker(color), 1);
    // The name is fitted and set in the picture's own pixels, whatever scale a zoom view or a
    // transform gives the box.
    cairo_matrix_t m;
    Cairo().cairo_get_matrix(cr_, &m);
    const double k = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    if (!(k > 1e-6) || !Finite(k)) return;
    Cairo().cairo_save(cr_);
    Cairo().cairo_translate(cr_, r.x, r.y);
    Cairo().cairo_scale(cr_, 1 / k, 1 / k);
    NameSprite(sprite_id, Rect{0, 0, r.w * k, r.h * k}, color);
    Cairo().cairo_restore(cr_);
  }

  // The sprite's name in its box (in the picture's pixels).
  void NameSprite(std::string_view sprite_id, const Rect& r, Color color) {
    const std::string id = WellFormedUtf8(sprite_id);
    // The id in the first of the tries that fits (a one-line plate hides little of a large
    // box): on one line, else broken after its underscores, at 9 px and then at 7 px, the
    // smallest that still reads; else the legend's number for it.
    const std::vector<std::string> pieces = IdPieces(id);
    for (const NameTry& attempt : kNameTries) {
      std::vector<std::string> lines = {id};
      if (attempt.broken && (pieces.size() < 2 || !BreakInto(pieces, attempt.size, r, lines)))
        continue;
      if (FitName(lines, attempt.size, r)) {
        ShowName(lines, attempt.size, r, color);
        if (legend_ && !legend_->Names(id)) legend_->written.push_back(id);
        return;
      }
    }
    if (!legend_) return;
    const std::vector<std::string> number = {std::to_string(legend_->NumberOf(sprite_id))};
    for (double size : kNumberSizes) {
      if (FitName(number, size, r)) {
        ShowName(number, size, r, color);
        return;
      }
    }
  }

  // The pieces joined into as few lines as the box's width takes at the size; false when one
  // piece alone is wider.
  bool BreakInto(const std::vector<std::string>& pieces, double size, const Rect& r,
                 std::vector<std::string>& lines) {
    const double room = r.w - 2 * kSpriteIdPadding;
    lines.clear();
    std::string line;
    for (const std::string& piece : pieces) {
      if (!line.empty() && Advance(line + piece, size) > room) {
        lines.push_back(line);
        line.clear();
      }
      line += piece;
      if (Advance(line, size) > room) return false;
    }
    lines.push_back(line);
    return true;
  }

  bool FitName(const std::vector<std::string>& lines, double size, const Rect& r) {
    const double height = NameLineHeight(size) * static_cast<double>(lines.size());
    if (height + 2 * kSpriteIdPadding > r.h) return false;
    for (const std::string& line : lines)
      if (Advance(line, size) + 2 * kSpriteIdPadding > r.w) return false;
    return true;
  }

  // The lines at the box's top left, on a plate of a lighter shade of the box's colour, so that
  // they read over whatever lies below.
  void ShowName(const std::vector<std::string>& lines, double size, const Rect& r, Color color) {
    cairo_font_extents_t height;
    Cairo().cairo_scaled_font_extents(Measuring(FontFace::Sans, size), &height);
    double widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, Advance(line, size));
    const double line_height = NameLineHeight(size);
    SetSourceColor(cr_, Lighter(color), alpha * kNamePlateOpacity);
    Cairo().cairo_rectangle(
        cr_, r.x + 1, r.y + 1, widest + 2 * kSpriteIdPadding - 2,
        line_height * static_cast<double>(lines.size()) + 2 * kSpriteIdPadding - 2);
    Cairo().cairo_fill(cr_);
    SetSourceColor(cr_, kSpriteIdColor, alpha);
    Cairo().cairo_set_font_size(cr_, size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Cairo().cairo_move_to(
          cr_, r.x + kSpriteIdPadding,
          r.y + kSpriteIdPadding + static_cast<double>(i) * line_height + height.ascent);
      Cairo().cairo_show_text(cr_, lines[i].c_str());
    }
  }

  double NameLineHeight(double size) {
    cairo_font_extents_t height;
    Cairo().cairo_scaled_font_extents(Measuring(FontFace::Sans, size), &height);
    return std::max(height.ascent + height.descent, size * kSpriteIdLineFactor);
  }

  double Advance(const std::string& text, double size) {
    cairo_text_extents_t ink;
    Cairo().cairo_scaled_font_text_extents(Measuring(FontFace::Sans, size), text.c_str(), &ink);
    return ink.x_advance;
  }

  // The face at a size as the picture's own pixels measure it (no turn, scale or narrowing of
  // the view): with hinting off, what it measures holds under any of them, and the fonts cairo
  // makes per turn are needed only for what is really drawn.
  cairo_scaled_font_t* Measuring(FontFace face, double size) {
    for (const auto& known : measuring_)
      if (known.face == face && known.size == size) return known.font;
    cairo_matrix_t font_matrix;
    Cairo().cairo_matrix_init_scale(&font_matrix, size, size);
    cairo_matrix_t identity;
    Cairo().cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font =
        Cairo().cairo_scaled_font_create(PictureFontFace(face), &font_matrix, &identity, options_);
    measuring_.push_back({face, size, font});
    return font;
  }

  // The font's size in the real face, set for drawing: the metrics' size, smaller when the real
  // face's line (ascent and descent) would be taller than the metrics' line height.
  double SizeForLine(FontFace face, const FontInfo& font) {
    cairo_font_extents_t extents;
    Cairo().cairo_scaled_font_extents(Measuring(face, font.size), &extents);
    const double tall = extents.ascent + extents.descent;
    const double size =
        tall > font.line_height && tall > 0 ? font.size * font.line_height / tall : font.size;
    Cairo().cairo_set_font_size(cr_, size);
    return size;
  }

  // A line in its slot: narrowed to the slot when the real font sets it wider, else aligned in it.
  void ShowLine(const std::string& line, cairo_scaled_font_t* measure, double x, double baseline,
                double slot, HAlign align) {
    cairo_text_extents_t ink;
    Cairo().cairo_scaled_font_text_extents(measure, line.c_str(), &ink);
    const double width = ink.x_advance;
    Cairo().cairo_save(cr_);
    if (width > slot && width > 0) {
      // Narrowed in steps of 1/64, so that lines share the font's cached glyphs.
      const double narrow = std::floor(slot / width * 64) / 64;
      Cairo().cairo_translate(cr_, x + (slot - width * narrow) / 2, baseline);
      Cairo().cairo_scale(cr_, std::max(narrow, 1.0 / 64), 1);
    } else {
      const double room = slot - width;
      Cairo().cairo_translate(cr_,
                              x + (align == HAlign::Center  ? room / 2
                                   : align == HAlign::Right ? room
                                                            : 0),
                              baseline);
    }
    Cairo().cairo_move_to(cr_, 0, 0);
    Cairo().cairo_show_text(cr_, line.c_str());
    Cairo().cairo_restore(cr_);
  }

  struct Measured {
    FontFace face;
    double size;
    cairo_scaled_font_t* font;
  };

  cairo_t* cr_;
  SpriteLegend* legend_;
  cairo_font_options_t* options_;
  std::vector<Measured> measuring_;
};

// A look cairo can apply: finite numbers and a scale that does not flatten the widget.
bool Drawable(const VisualState& v) {
  return Finite(v.dx) && Finite(v.dy) && Finite(v.angle) && Finite(v.anchor.x) &&
         Finite(v.anchor.y) && Finite(v.scale_x) && Finite(v.scale_y) &&
         std::abs(v.scale_x) > 1e-6 && std::abs(v.scale_y) > 1e-6;
}

class PictureVisitor : public WidgetVisitor {
 public:
  PictureVisitor(cairo_t* cr, CairoPainter& painter, bool children)
      : cr_(cr), painter_(painter), children_(children) {}

  // A dialog's background: its layered back, or its paper, its first sprite among its own
  // children, as the screen shows it.
  bool IsDialogBackground(const Widget& w) {
    const auto* dialog = dynamic_cast<const Dialog*>(w.parent());
    if (!dialog || std::find(backed_.begin(), backed_.end(), dialog) != backed_.end()) return false;
    const auto* image = dynamic_cast<const Image*>(&w);
    const bool paper = dynamic_cast<const OpaqueLayer*>(&w) ||
                       (image && !image->sprite().empty() && image->sprite() != kEmptySprite);
    // A picture drawn before any sprite (a photo under its frame) leaves the dialog no paper.
    const bool draws = paper || std::string_view(w.Kind()) == "picture";
    if (draws) backed_.push_back(dialog);
    return paper;
  }

  bool Enter(const Widget& w, int depth) override {
    if (depth > 0 && !children_) return false;
    const VisualState& v = w.visual();
    const double alpha = alphas_.back() * w.alpha() * v.alpha;
    if (!(alpha > 0) || !Drawable(v)) return false;
    Cairo().cairo_save(cr_);
    if (v.dx != 0 || v.dy != 0) Cairo().cairo_translate(cr_, v.dx, v.dy);
    if (v.angle != 0 || v.scale_x != 1 || v.scale_y != 1) {
      Cairo().cairo_translate(cr_, v.anchor.x, v.anchor.y);
      Cairo().cairo_rotate(cr_, Radians(v.angle));
      Cairo().cairo_scale(cr_, v.scale_x, v.scale_y);
      Cairo().cairo_translate(cr_, -v.anchor.x, -v.anchor.y);
    }
    alphas_.push_back(std::min(alpha, 1.0));
    painter_.alpha = alphas_.back();
    opaque_.push_back(opaque_.back() || dynamic_cast<const OpaqueLayer*>(&w) != nullptr ||
                      IsDialogBackground(w));
    painter_.opaque = opaque_.back();
    w.Draw(painter_);
    return true;
  }

  void Leave(const Widget&, int) override {
    Cairo().cairo_restore(cr_);
    alphas_.pop_back();
    painter_.alpha = alphas_.back();
    opaque_.pop_back();
    painter_.opaque = opaque_.back();
  }

 private:
  cairo_t* cr_;
  CairoPainter& painter_;
  bool children_;
  std::vector<double> alphas_{1.0};
  std::vector<bool> opaque_{false};
  std::vector<const Dialog*> backed_;  // the dialogs whose background has been met
};

}  // namespace

Color SpriteColor(std::string_view sprite_id) {
  // FNV-1a: a stable hash that spreads similar ids over the hues.
  std::uint32_t h = 2166136261u;
  for (char c : sprite_id) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  const double hue = h % 360;
  const double saturation = 0.45 + (h >> 12) % 4 * 0.1;
  return FromHsv(hue, saturation, 0.95);
}

Color FontColor(std::string_view font_id) {
  return GetFontStyle(font_id).color;
}

bool SpriteLegend::Names(std::string_view sprite_id) const {
  return std::find(ids.begin(), ids.end(), sprite_id) != ids.end() ||
         std::find(written.begin(), written.end(), sprite_id) != written.end();
}

int SpriteLegend::NumberOf(std::string_view sprite_id) {
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == sprite_id) return static_cast<int>(i) + 1;
  ids.emplace_back(sprite_id);
  return static_cast<int>(ids.size());
}

namespace {

// The legend's lines ("12 loc_cup_spr"), and their column width and count in a picture's width.
struct LegendLayout {
  std::vector<std::string> lines;
  double column = 0;
  int columns = 1;
  int rows = 0;
};

// The legend's text is measured and set alike: unhinted.
cairo_font_options_t* LegendFontOptions() {
  cairo_font_options_t* options = Cairo().cairo_font_options_create();
  Cairo().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Cairo().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  return options;
}

LegendLayout LayOutLegend(const SpriteLegend& legend, double width) {
  LegendLayout out;
  if (legend.ids.empty()) return out;
  cairo_font_options_t* options = LegendFontOptions();
  cairo_matrix_t font_matrix;
  Cairo().cairo_matrix_init_scale(&font_matrix, kLegendSize, kLegendSize);
  cairo_matrix_t identity;
  Cairo().cairo_matrix_init_identity(&identity);
  cairo_scaled_font_t* font =
      Cairo().cairo_scaled_font_create(PictureFontFace(), &font_matrix, &identity, options);
  double widest = 0;
  for (std::size_t i = 0; i < legend.ids.size(); ++i) {
    out.lines.push_back(std::to_string(i + 1) + " " + WellFormedUtf8(legend.ids[i]));
    cairo_text_extents_t ink;
    Cairo().cairo_scaled_font_text_extents(font, out.lines.back().c_str(), &ink);
    widest = std::max(widest, ink.x_advance);
  }
  Cairo().cairo_scaled_font_destroy(font);
  Cairo().cairo_font_options_destroy(options);
  const double room = std::max(1.0, width - 2 * kLegendPadding);
  out.column = std::min(room, widest + 2 * kLegendPadding);
  out.columns = std::max(1, static_cast<int>(room / out.column));
  out.rows = (static_cast<int>(out.lines.size()) + out.columns - 1) / out.columns;
  return out;
}

}  // namespace

double LegendHeight(const SpriteLegend& legend, double width) {
  const LegendLayout layout = LayOutLegend(legend, width);
  return layout.rows == 0 ? 0 : layout.rows * kLegendLine + 2 * kLegendPadding;
}

void DrawLegend(const SpriteLegend& legend, Picture& into, const Rect& area) {
  const LegendLayout layout = LayOutLegend(legend, area.w);
  if (into.empty() || layout.rows == 0) return;
  cairo_t* cr = Cairo().cairo_create(CairoSurface(into));
  Cairo().cairo_rectangle(cr, area.x, area.y, area.w, area.h);
  Cairo().cairo_clip(cr);
  SetSourceColor(cr, kLegendBack, 1);
  Cairo().cairo_paint(cr);
  Cairo().cairo_set_font_face(cr, PictureFontFace());
  Cairo().cairo_set_font_size(cr, kLegendSize);
  cairo_font_options_t* options = LegendFontOptions();
  Cairo().cairo_set_font_options(cr, options);
  Cairo().cairo_font_options_destroy(options);
  SetSourceColor(cr, kSpriteIdColor, 1);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const int column = static_cast<int>(i) / layout.rows;
    const int row = static_cast<int>(i) % layout.rows;
    Cairo().cairo_move_to(cr, area.x + kLegendPadding + column * layout.column,
                          area.y + kLegendPadding + (row + 1) * kLegendLine - 3);
    Cairo().cairo_show_text(cr, layout.lines[i].c_str());
  }
  Cairo().cairo_destroy(cr);
}

void DrawTree(const Widget& root, Picture& into, const Rect& source, SpriteLegend* legend,
              DrawOptions options) {
  if (into.empty() || source.Empty() || !Finite(source.x) || !Finite(source.y) ||
      !Finite(source.w) || !Finite(source.h)) {
    return;
  }
  cairo_t* cr = Cairo().cairo_create(CairoSurface(into));
  Cairo().cairo_scale(cr, into.width() / source.w, into.height() / source.h);
  Cairo().cairo_translate(cr, -source.x, -source.y);
  {
    CairoPainter painter(cr, legend);
    painter.texts = options.texts;
    PictureVisitor visitor(cr, painter, options.children);
    VisitTree(root, visitor);
  }
  Cairo().cairo_destroy(cr);
}

void DrawStage(Picture& into, SpriteLegend* legend, DrawOptions options) {
  const Point size = StageSize();
  DrawTree(Stage(), into, Rect{0, 0, size.x, size.y}, legend, options);
}

}  // namespace qm::engine
