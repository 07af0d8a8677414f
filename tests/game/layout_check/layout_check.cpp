// The layout check's rules and its walk of a layer.
#include "game/layout_check/layout_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>

#include "core/number_text.h"
#include "engine/button.h"
#include "engine/circle_progress_bar.h"
#include "engine/device.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/font_metrics.h"
#include "engine/font_table.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/paired_zoom_view.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/progress_bar.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "engine/sprite_art.h"
#include "engine/stage.h"
#include "engine/tap_reach.h"
#include "engine/widget_visitor.h"
#include "engine/zoom_view.h"
#include "game/layout_check/text_contrast.h"
#include "game/ui/dialogs/dynamic_complex_background.h"

namespace qm::testing::LayoutCheck {

namespace {

using engine::Rect;

std::string N(double v) {
  return FormatNumber14(std::round(v * 10) / 10);
}

std::string RectText(const Rect& r) {
  return N(r.x) + "," + N(r.y) + " " + N(r.w) + "x" + N(r.h);
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
         inner.Right() <= outer.Right() + kTolerance &&
         inner.Bottom() <= outer.Bottom() + kTolerance;
}

Rect Intersection(const Rect& a, const Rect& b) {
  const double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const double right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  return {x, y, std::max(0.0, right - x), std::max(0.0, bottom - y)};
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = Intersection(a, b);
  return both.w > kTolerance && both.h > kTolerance;
}

// Where a turned widget draws a box of its own: the bounds of the box turned about the look's
// anchor (a wheel's sector labels stand round the disc, not on one another).
Rect Turned(const Rect& r, const engine::VisualState& look) {
  if (std::fmod(look.angle, 360) == 0) return r;
  const double a = look.angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  for (const engine::Point p :
       {engine::Point{r.x, r.y}, engine::Point{r.Right(), r.y}, engine::Point{r.x, r.Bottom()},
        engine::Point{r.Right(), r.Bottom()}}) {
    const double dx = p.x - look.anchor.x, dy = p.y - look.anchor.y;
    const double x = look.anchor.x + dx * c - dy * s, y = look.anchor.y + dx * s + dy * c;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  return {left, top, right - left, bottom - top};
}

bool CentreIn(const Rect& r, const Rect& area) {
  const engine::Point c = r.Center();
  return c.x >= area.x - kTolerance && c.x <= area.Right() + kTolerance &&
         c.y >= area.y - kTolerance && c.y <= area.Bottom() + kTolerance;
}

// Where a rectangle in the widget's space stands on the stage (a zoom view's content is in its
// picture's space), and the widget itself.
Rect OnStage(const engine::Widget& w, const Rect& r) {
  const engine::Point a = engine::WidgetToStagePoint(w, {r.x, r.y});
  const engine::Point b = engine::WidgetToStagePoint(w, {r.Right(), r.Bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
Rect OnStage(const engine::Widget& w) {
  return OnStage(w, w.rect());
}

// A season's decoration of a dialog (snow on its top, a festoon along its foot), made to hang
// over the frame's edge.
bool SeasonDecoration(const engine::Widget& w) {
  return w.parent() && w.parent()->id() == "skin_cnt";
}

// A sprite drawn to strike a text out (the cross over an offer's old price): it lies over the
// text by design.
constexpr std::string_view kStrikeSprites[] = {"red_cross_spr"};

// The kinds of widget that draw something of their own.
constexpr std::string_view kKinds[] = {"image",        "button",
                                       "label",        "rolling_number_label",
                                       "progress_bar", "circle_progress_bar",
                                       "track_bar",    "framing_image",
                                       "picture",      "filled_rect"};

bool Draws(const engine::Widget& w) {
  const std::string_view kind = w.Kind();
  return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

struct Text {
  std::string path;
  std::string text;
  Rect at;  // where the text stands, cut to what a clipping view shows
  const engine::Widget* widget = nullptr;
  engine::TextStyle style;
  Rect box;               // the box it is laid out in, in its widget's space
  bool turned = false;    // drawn turned by its widget's look
  Rect shown;             // what the screen shows of it, on the stage
  std::size_t drawn = 0;  // its widget's place in the order of drawing
  // The view that holds it scrolls (or pans) to what it hides to the left and right, above and
  // below.
  bool scrolls_x = false;
  bool scrolls_y = false;
  const engine::Widget* zoom = nullptr;  // the zoom view it pans in, or none
};

// A widget that draws, in the order of drawing, with what the screen shows of it on the stage.
struct Drawn {
  const engine::Widget* widget;
  std::string path;
  Rect shown;
};

// A copy of a panel shown over its own (a dialog's energy panel above the screen's) hides
// nothing.
bool SameText(const Text& a, const Text& b) {
  return a.text == b.text && std::abs(a.at.x - b.at.x) <= kTolerance &&
         std::abs(a.at.y - b.at.y) <= kTolerance && std::abs(a.at.w - b.at.w) <= kTolerance &&
         std::abs(a.at.h - b.at.h) <= kTolerance;
}

class Walk : public engine::WidgetVisitor {
 public:
  explicit Walk(const Layer& layer) : layer_(layer) {}

  bool Enter(const engine::Widget& w, int depth) override {
    if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;  // its own layer
    if (!(w.EffectiveAlpha() > 0.01)) return false;
    const Frame outer =
        frames_.empty() ? Frame{false, std::nullopt, layer_.screen, std::nullopt} : frames_.back();
    if (outer.clip && !w.rect().Empty() && !Overlap(w.rect(), *outer.clip)) return false;
    paths_.push_back(depth == 0 ? w.id() : paths_.back() + "." + w.id());
    Frame inner = outer;
    if (Draws(w) || dynamic_cast<const engine::Entity*>(&w))
      drawn_.push_back({&w, paths_.back(), Intersection(OnStage(w), outer.view)});
    CheckWidget(w, outer);
    if (dynamic_cast<const engine::ZoomView*>(&w) ||
        dynamic_cast<const engine::PairedZoomView*>(&w)) {
      inner.zoomed = true;
      inner.view = Intersection(outer.view, OnStage(w));
      zooms_.push_back(&w);
    }
    if (auto* scroll = dynamic_cast<const engine::ScrollView*>(&w); scroll && scroll->clipping()) {
      inner.clip = outer.clip ? Intersection(*outer.clip, w.rect()) : w.rect();
      inner.view = Intersection(outer.view, OnStage(w));
      const engine::Point content = scroll->ContentSize();
      inner.cut =
          Cut{paths_.back(), w.rect(), scroll->scrolls_x() && content.x > w.rect().w + kTolerance,
              scroll->scrolls_y() && content.y > w.rect().h + kTolerance};
    }
    frames_.push_back(inner);
    return true;
  }

  void Leave(const engine::Widget& w, int) override {
    if (!zooms_.empty() && zooms_.back() == &w) zooms_.pop_back();
    frames_.pop_back();
    paths_.pop_back();
  }

  std::vector<std::string> Findings() {
    for (std::size_t i = 0; i < texts_.size(); ++i)
      for (std::size_t j = i + 1; j < texts_.size(); ++j)
        if (Overlap(texts_[i].at, texts_[j].at))
          Add(texts_[i].path, "\"" + texts_[i].text + "\" (" + RectText(texts_[i].at) +
                                  ") overlaps \"" + texts_[j].text + "\" of " + texts_[j].path +
                                  " (" + RectText(texts_[j].at) + ")");
    return std::move(findings_);
  }

  const std::vector<Text>& texts() const { return texts_; }
  const std::vector<Drawn>& drawn() const { return drawn_; }

 private:
  // What holds the widget in place: a view that shows only a part of it.
  struct Cut {
    std::string path;
    Rect at;       // the view's rectangle, in its own space
    bool along_x;  // the view scrolls to what it hides to the left and right
    bool along_y;  // and above and below
  };
  struct Frame {
    bool zoomed = false;       // below a zoom view: the picture's space
    std::optional<Rect> clip;  // what a clipping scroll view shows
    Rect view;                 // what the screen shows of the stage here
    std::optional<Cut> cut;    // the innermost clipping scroll view
  };

  void Add(const std::string& path, const std::string& what) {
    findings_.push_back(layer_.name + ": " + path + ": " + what);
  }

  void CheckFont(const std::string& path, const std::string& font, const char* what) {
    if (font.empty()) {
      Add(path, std::string(what) + " has no font");
    } else if (!engine::HasFont(font)) {
      Add(path, std::string(what) + " names the font \"" + font + "\", which the font table lacks");
    }
  }

  // A text in its box (a button's rectangle moved by its caption offset).
  void CheckText(const engine::Widget& w, const Rect& box, const engine::TextStyle& style,
                 const Frame& frame, const engine::VisualState& look) {
    const std::string& path = paths_.back();
    const engine::TextMetrics metrics = style.Measure(box);
    const std::string quoted = "\"" + style.text + "\"";
    if (metrics.width > box.w + kTolerance || metrics.height > box.h + kTolerance) {
      Add(path, quoted + " needs " + N(metrics.width) + "x" + N(metrics.height) + " in " +
                    style.font + " and its box is " + N(box.w) + "x" + N(box.h));
    } else if (const double width = style.WrapWidth(box); width > 0) {
      std::istringstream words(style.text);
      for (std::string word; words >> word;) {
        if (engine::MeasureText(word, style.font).width > width + kTolerance) {
          Add(path, quoted + ": the word \"" + word + "\" is wider than its box in " + style.font);
          break;
        }
      }
    }
    Rect at = Turned(style.TextRect(box), look);
    if (!frame.zoomed && !frame.clip) {
      if (!Inside(at, layer_.screen))
        Add(path,
            quoted + " (" + RectText(at) + ") runs off the screen " + RectText(layer_.screen));
      else if (!Inside(at, layer_.safe))
        Add(path, quoted + " (" + RectText(at) + ") runs out of the screen's safe area " +
                      RectText(layer_.safe));
      else if (layer_.frame && Overlap(at, *layer_.frame) && !Inside(at, *layer_.frame))
        Add(path, quoted + " (" + RectText(at) + ") crosses the edge of the dialog's frame " +
                      RectText(*layer_.frame));
    }
    if (frame.cut) CheckCut(path, quoted, at, *frame.cut);
    const Rect shown = Intersection(OnStage(w, at), frame.view);
    if (frame.clip) at = Intersection(at, *frame.clip);
    texts_.push_back({path, style.text, at, &w, style, box, std::fmod(look.angle, 360) != 0, shown,
                      drawn_.size() - 1, frame.zoomed || (frame.cut && frame.cut->along_x),
                      frame.zoomed || (frame.cut && frame.cut->along_y),
                      zooms_.empty() ? nullptr : zooms_.back()});
  }

  // A view that clips and cannot scroll to what it hides cuts what crosses its edge for good.
  void CheckCut(const std::string& path, const std::string& what, const Rect& at, const Cut& cut) {
    const bool x = at.x < cut.at.x - kTolerance || at.Right() > cut.at.Right() + kTolerance;
    const bool y = at.y < cut.at.y - kTolerance || at.Bottom() > cut.at.Bottom() + kTolerance;
    if (!Overlap(at, cut.at) || !((x && !cut.along_x) || (y && !cut.along_y))) return;
    Add(path, what + " (" + RectText(at) + ") is cut by the edge of " + cut.path + " (" +
                  RectText(cut.at) + "), which does not scroll to the rest");
  }

  void CheckWidget(const engine::Widget& w, const Frame& frame) {
    const std::string& path = paths_.back();
    if (auto* label = dynamic_cast<const engine::Label*>(&w)) {
      CheckFont(path, label->font(), "the label");
      if (!label->shadow_font().empty())
        CheckFont(path, label->shadow_font(), "the label's shadow");
      if (!label->text().empty()) CheckText(w, w.rect(), label->style(), frame, w.visual());
    } else if (auto* button = dynamic_cast<const engine::Button*>(&w)) {
      if (!button->text().empty()) {
        CheckFont(path, button->caption().font, "the caption");
        if (!button->caption().shadow_font.empty())
          CheckFont(path, button->caption().shadow_font, "the caption's shadow");
        CheckText(w, w.rect().Moved(button->caption_offset()), button->caption(), frame,
                  w.visual());
      }
    }
    if (frame.cut && Draws(w) && !w.rect().Empty() && !dynamic_cast<const engine::Label*>(&w))
      CheckCut(path, std::string(w.Kind()), w.rect(), *frame.cut);
    if (frame.zoomed || frame.clip || !Draws(w) || w.rect().Empty() || &w == layer_.root) return;
    if (!CentreIn(w.rect(), layer_.screen)) {
      Add(path, std::string(w.Kind()) + " (" + RectText(w.rect()) + ") stands off the screen " +
                    RectText(layer_.screen));
    } else if (layer_.frame && Overlap(w.rect(), *layer_.frame) &&
               !CentreIn(w.rect(), *layer_.frame) && !SeasonDecoration(w)) {
      Add(path, std::string(w.Kind()) + " (" + RectText(w.rect()) +
                    ") hangs out of the dialog's frame " + RectText(*layer_.frame));
    }
  }

  const Layer& layer_;
  std::vector<Frame> frames_;
  std::vector<std::string> paths_;
  std::vector<Text> texts_;
  std::vector<Drawn> drawn_;
  std::vector<const engine::Widget*> zooms_;
  std::vector<std::string> findings_;
};

// Grows the bounds to hold the rectangle.
void Unite(std::optional<Rect>& out, const Rect& r) {
  out = out ? out->United(r) : r;
}

// The bounds of what draws below the widget.
void Bounds(const engine::Widget& w, std::optional<Rect>& out) {
  if (!w.IsVisible() || w.IsDeleted()) return;
  if (Draws(w) && !w.rect().Empty()) Unite(out, w.rect());
  for (const engine::WidgetRef& child : w.children()) Bounds(*child, out);
}

// The path of the widget from the layer's root, or its kind and id when it is not in the layer.
std::string PathIn(const engine::Widget* w, const engine::Widget& root) {
  if (!w) return "nothing";
  std::string path;
  for (const engine::Widget* at = w; at; at = at->parent()) {
    path = path.empty() ? at->id() : at->id() + "." + path;
    if (at == &root) return path;
  }
  return std::string(w->Kind()) + " \"" + w->id() + "\"";
}

struct Control {
  const engine::Widget* widget;
  std::string path;
  Rect whole;                  // on the stage
  Rect shown;                  // the part of it the screen shows, on the stage
  const engine::Widget* zoom;  // the zoom view it moves in, or none
  // It stands in a map that pans or a list that scrolls, which the player moves to bring it in.
  bool moves = false;
};

// A control: what a tap does something on (a button with a handler, a widget that listens, an
// entity of a holder), enabled; a button without a handler is a plate that swallows taps.
bool IsControl(const engine::Widget& w, bool entity) {
  if (entity) return true;
  if (dynamic_cast<const engine::EntityHolder*>(&w)) return false;
  if (auto* button = dynamic_cast<const engine::Button*>(&w))
    return button->IsEnabled() && w.engine::Widget::ReactsToTaps();
  return w.ReactsToTaps();
}

// A button that draws nothing: a tap area laid over something.
bool IsTapArea(const engine::Widget& w) {
  auto* button = dynamic_cast<const engine::Button*>(&w);
  if (!button || !button->text().empty()) return false;
  const std::string& up = button->sprites().up;
  return up.empty() || up == "nill_spr";
}

// Whether the widget is a named field of the owner.
bool FieldOf(const engine::Widget* owner, const engine::Widget& w) {
  if (!owner) return false;
  for (const std::string& name : owner->FieldNames())
    if (owner->GetField(name) == &w) return true;
  return false;
}

// Whether a tap meant for the control may land on the widget: the control itself or what it
// holds; a widget standing on the control (a panel's own button), anything on a catcher that
// covers the screen; the
// control's tap area, laid over it by their owner (a house's building, its plate and the strip
// above it); or, for a control on a map that pans, the screen's bar above the map.
bool TakesTapOf(const engine::Widget* hit, const Control& control, const Rect& layer_screen) {
  const engine::Widget* w = control.widget;
  if (!hit) return false;
  if (hit == w || w->IsAncestorOf(hit) || hit->IsAncestorOf(w)) return true;
  if (Inside(OnStage(*hit), control.whole)) return true;
  // A catcher of taps outside a dialog's parts takes a tap wherever they leave room.
  if (Inside(layer_screen, control.whole)) return true;
  if (IsTapArea(*hit) && (FieldOf(w->parent(), *hit) || FieldOf(hit->parent(), *w))) return true;
  return control.zoom && !control.zoom->IsAncestorOf(hit);
}

// The tappable controls of a layer with what the screen shows of each.
class Controls : public engine::WidgetVisitor {
 public:
  explicit Controls(const Layer& layer) : layer_(layer) {}

  bool Enter(const engine::Widget& w, int depth) override {
    if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;  // its own layer
    if (!w.IsVisible() || w.IsDeleted() || !(w.EffectiveAlpha() > 0.01)) return false;
    const Rect view = views_.empty() ? layer_.screen : views_.back();
    const Rect at = OnStage(w);
    const bool entity = dynamic_cast<const engine::EntityHolder*>(w.parent()) &&
                        dynamic_cast<const engine::Entity*>(&w);
    const bool control =
        &w != layer_.root && !w.IsMouseTransparent() && !w.rect().Empty() && IsControl(w, entity);
    const bool moves = !moving_.empty() && moving_.back();
    const std::string path = depth == 0 ? w.id() : paths_.back() + "." + w.id();
    if (!w.rect().Empty() && !Overlap(at, view)) {
      // Wholly out of sight where no pan or scroll brings it in: no finger reaches it.
      if (control && !moves) found_.push_back({&w, path, at, Rect{}, nullptr, false});
      return false;
    }
    paths_.push_back(path);
    if (control)
      found_.push_back(
          {&w, path, at, Intersection(at, view), zooms_.empty() ? nullptr : zooms_.back(), moves});
    Rect inner = view;
    const bool zoom = dynamic_cast<const engine::ZoomView*>(&w) ||
                      dynamic_cast<const engine::PairedZoomView*>(&w);
    auto* scroll = dynamic_cast<const engine::ScrollView*>(&w);
    if (zoom || (scroll && scroll->clipping())) inner = Intersection(view, at);
    bool inner_moves = moves || zoom;
    if (scroll && scroll->clipping()) {
      const engine::Point content = scroll->ContentSize();
      inner_moves = inner_moves || (scroll->scrolls_x() && content.x > w.rect().w + kTolerance) ||
                    (scroll->scrolls_y() && content.y > w.rect().h + kTolerance);
    }
    if (zoom) zooms_.push_back(&w);
    views_.push_back(inner);
    moving_.push_back(inner_moves);
    return true;
  }

  void Leave(const engine::Widget& w, int) override {
    if (!zooms_.empty() && zooms_.back() == &w) zooms_.pop_back();
    views_.pop_back();
    moving_.pop_back();
    paths_.pop_back();
  }

  const std::vector<Control>& found() const { return found_; }

 private:
  const Layer& layer_;
  std::vector<Rect> views_;
  std::vector<bool> moving_;
  std::vector<std::string> paths_;
  std::vector<const engine::Widget*> zooms_;
  std::vector<Control> found_;
};

// Sets the open dialogs that are not the root or around it aside while it lives.
class AloneOnStage {
 public:
  explicit AloneOnStage(const engine::Widget& root) {
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
      if (d != &root && !d->IsAncestorOf(&root) && d->IsVisible()) {
        d->Hide();
        hidden_.push_back(d);
      }
  }
  ~AloneOnStage() {
    for (engine::Dialog* d : hidden_) d->Show();
  }
  AloneOnStage(const AloneOnStage&) = delete;
  AloneOnStage& operator=(const AloneOnStage&) = delete;

 private:
  std::vector<engine::Dialog*> hidden_;
};

// Sets aside, while it lives, the open dialogs drawn over the root: for a screen all of them,
// for a dialog those above it.
class LayersAboveSetAside {
 public:
  explicit LayersAboveSetAside(const engine::Widget& root) {
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {  // top-most first
      if (d == &root || d->IsAncestorOf(&root)) break;
      d->Hide();
      hidden_.push_back(d);
    }
  }
  ~LayersAboveSetAside() {
    for (engine::Dialog* d : hidden_) d->Show();
  }
  LayersAboveSetAside(const LayersAboveSetAside&) = delete;
  LayersAboveSetAside& operator=(const LayersAboveSetAside&) = delete;

 private:
  std::vector<engine::Dialog*> hidden_;
};

// A part of the stage in whole pixels.
struct Region {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Area() const { return w * h; }
};

Region RegionOf(const Rect& r, const Rect& screen) {
  const Rect on = Intersection(r, screen);
  const int x = static_cast<int>(std::floor(on.x)), y = static_cast<int>(std::floor(on.y));
  return {x, y, static_cast<int>(std::ceil(on.Right())) - x,
          static_cast<int>(std::ceil(on.Bottom())) - y};
}

// A widget alone, without its children and, unless asked, its text, over the region of the
// stage, placed in the space of `placed` (itself, or the widget whose text it stands in for): a
// pixel of the picture for each pixel of the region.
engine::Picture DrawAlone(const engine::Widget& placed, const engine::Widget& w,
                          const Region& region, bool texts = false) {
  engine::Picture picture(region.w, region.h);
  const engine::Point a = engine::StageToWidgetPoint(placed, {double(region.x), double(region.y)});
  const engine::Point b = engine::StageToWidgetPoint(
      placed, {double(region.x + region.w), double(region.y + region.h)});
  const Rect source{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y)};
  engine::DrawTree(w, picture, source, nullptr,
                   engine::DrawOptions{.texts = texts, .children = false});
  return picture;
}

// Whether the pixel of a widget drawn alone hides what lies below it, at its ancestors' alpha.
bool Solid(const engine::Picture& picture, int x, int y, double ancestors) {
  return engine::AlphaOf(picture.Pixel(x, y)) * ancestors >= 128;
}

double AncestorsAlpha(const engine::Widget& w) {
  return w.parent() ? w.parent()->EffectiveAlpha() : 1;
}

std::string SpriteOf(const engine::Widget& w) {
  if (auto* image = dynamic_cast<const engine::Image*>(&w))
    return image->sprite().empty() ? image->animation() : image->sprite();
  if (auto* button = dynamic_cast<const engine::Button*>(&w)) return button->sprites().up;
  return "";
}

bool StrikesOut(const engine::Widget& w) {
  const std::string sprite = SpriteOf(w);
  return std::find(std::begin(kStrikeSprites), std::end(kStrikeSprites), sprite) !=
         std::end(kStrikeSprites);
}

std::string Named(const Drawn& d) {
  const std::string sprite = SpriteOf(*d.widget);
  return std::string(d.widget->Kind()) + " " + d.path + (sprite.empty() ? "" : " (" + sprite + ")");
}

// The plate a piece of it belongs to: its sprite id without "_spr" and without the word that names
// the piece ("bottom_panel_center_spr" and "bottom_panel_right_spr" are one plate); none for a
// sprite that names no piece.
std::string PlateStem(const std::string& sprite) {
  std::string id = sprite;
  if (id.ends_with("_spr")) id.resize(id.size() - 4);
  const std::size_t cut = id.rfind('_');
  if (cut == std::string::npos) return "";
  const std::string piece = id.substr(cut + 1);
  for (const char* word : {"left", "right", "center", "middle", "up", "down", "top", "bottom"})
    if (piece == word) return id.substr(0, cut);
  return "";
}

std::string Percent(double share) {
  return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// What the pictures of the layer show about its texts: a widget drawn over a text, a text across
// the edge of a picture below it, and a text too faint against what is drawn behind it.
class TextPictures {
 public:
  TextPictures(const Layer& layer, const std::vector<Text>& texts, const std::vector<Drawn>& drawn)
      : layer_(layer), texts_(texts), drawn_(drawn) {}

  std::vector<std::string> Findings() {
    for (const Text& text : texts_) {
      const Region region = RegionOf(text.shown, layer_.screen);
      if (region.Empty() || Blank(text.text)) continue;
      const std::vector<bool> letters_only = Ink(text, region);
      if (std::find(letters_only.begin(), letters_only.end(), true) == letters_only.end()) continue;
      if (!text.turned) Edges(text, region, letters_only);
      const std::vector<bool> ink = Around(letters_only, region);
      const auto letters = static_cast<double>(std::count(ink.begin(), ink.end(), true));
      Covers(text, region, ink, letters);
      const std::map<int, int> on = LettersOn(Below(text, region), ink);
      Crossings(text, on, letters);
      Contrast(text, region, ReadLetters(text, region, ink), on);
    }
    return std::move(findings_);
  }

 private:
  static bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  }

  void Add(const Text& text, const std::string& what) {
    findings_.push_back(layer_.name + ": " + text.path + ": \"" + text.text + "\" " + what);
  }

  // The pixels of the region that the text's letters take; a turned text takes its whole box.
  static std::vector<bool> Ink(const Text& text, const Region& region) {
    const auto size = static_cast<std::size_t>(region.Area());
    if (text.turned) return std::vector<bool>(size, true);
    engine::TextStyle letters = text.style;
    letters.shadow_font.clear();
    auto label = engine::Make<engine::Label>("ink", letters.text);
    label->SetRect(text.box);
    label->SetFont(letters.font);
    label->SetAlignment(letters.alignment);
    label->SetWrap(letters.wrap, letters.wrap_width);
    const engine::Picture picture = DrawAlone(*text.widget, *label, region, true);
    std::vector<bool> ink(size, false);
    for (int y = 0; y < region.h; ++y)
      for (int x = 0; x < region.w; ++x)
        ink[static_cast<std::size_t>(y * region.w + x)] =
            engine::AlphaOf(picture.Pixel(x, y)) >= 64;
    return ink;
  }

  // The letters and the pixels beside them: what a reader sees the strokes against.
  static std::vector<bool> Around(const std::vector<bool>& ink, const Region& region) {
    std::vector<bool> around(ink.size(), false);
    for (int y = 0; y < region.h; ++y)
      for (int x = 0; x < region.w; ++x) {
        if (!ink[static_cast<std::size_t>(y * region.w + x)]) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < region.w && y + dy >= 0 && y + dy < region.h)
              around[static_cast<std::size_t>((y + dy) * region.w + x + dx)] = true;
      }
    return around;
  }

  // Letters that reach the outermost pixels of the safe area run into its edge and are cut there,
  // unless the list that holds them scrolls them in.
  void Edges(const Text& text, const Region& region, const std::vector<bool>& ink) {
    const Region safe = RegionOf(layer_.safe, layer_.screen);
    for (int y = 0; y < region.h; ++y)
      for (int x = 0; x < region.w; ++x) {
        if (!ink[static_cast<std::size_t>(y * region.w + x)]) continue;
        const int sx = region.x + x, sy = region.y + y;
        const bool across = !text.scrolls_x && (sx <= safe.x || sx >= safe.x + safe.w - 1);
        const bool down = !text.scrolls_y && (sy <= safe.y || sy >= safe.y + safe.h - 1);
        if (across || down) {
          Add(text, "reaches the edge of the screen (" + std::to_string(sx) + "," +
                        std::to_string(sy) + ") and is cut there");
          return;
        }
      }
  }

  // The letters whose contrast is read: on a map that pans, without those that the screen's bars
  // hide now (the player pans them out from under the bars to read them); elsewhere without those
  // a strike mark crosses out.
  std::vector<bool> ReadLetters(const Text& text, const Region& region,
                                std::vector<bool> ink) const {
    for (std::size_t i = text.drawn + 1; i < drawn_.size(); ++i) {
      const Drawn& over = drawn_[i];
      const bool aside =
          text.zoom ? !text.zoom->IsAncestorOf(over.widget) : StrikesOut(*over.widget);
      if (!aside || !Overlap(over.shown, text.shown)) continue;
      const engine::Picture picture = DrawAlone(*over.widget, *over.widget, region);
      const double ancestors = AncestorsAlpha(*over.widget);
      for (int y = 0; y < region.h; ++y)
        for (int x = 0; x < region.w; ++x)
          if (Solid(picture, x, y, ancestors))
            ink[static_cast<std::size_t>(y * region.w + x)] = false;
    }
    return ink;
  }

  // A widget drawn after the text that hides a part of its letters; a text on a map that pans
  // passes under the screen's bars as the player pans it, and a strike mark crosses it out.
  void Covers(const Text& text, const Region& region, const std::vector<bool>& ink,
              double letters) {
    for (std::size_t i = text.drawn + 1; i < drawn_.size(); ++i) {
      const Drawn& over = drawn_[i];
      if (dynamic_cast<const engine::Label*>(over.widget) || !Overlap(over.shown, text.shown) ||
          StrikesOut(*over.widget))
        continue;
      if (text.zoom && !text.zoom->IsAncestorOf(over.widget)) continue;
      const engine::Picture picture = DrawAlone(*over.widget, *over.widget, region);
      const double ancestors = AncestorsAlpha(*over.widget);
      int hidden = 0;
      for (int y = 0; y < region.h; ++y)
        for (int x = 0; x < region.w; ++x)
          hidden +=
              ink[static_cast<std::size_t>(y * region.w + x)] && Solid(picture, x, y, ancestors);
      if (hidden / letters > kMostCovered)
        Add(text, "is covered by " + Named(over) + " over " + Percent(hidden / letters) +
                      " of its letters");
    }
  }

  // For each pixel of the region, the last widget drawn before the text (a button's own sprite
  // among them) that hides what lies below it there (its place in the order of drawing), or -1.
  std::vector<int> Below(const Text& text, const Region& region) const {
    std::vector<int> top(static_cast<std::size_t>(region.Area()), -1);
    for (std::size_t i = 0; i <= text.drawn; ++i) {
      const Drawn& below = drawn_[i];
      // Labels draw only texts, but for a badge's own plate under its letters.
      if ((dynamic_cast<const engine::Label*>(below.widget) && below.widget != text.widget) ||
          !Overlap(below.shown, text.shown))
        continue;
      const engine::Picture picture = DrawAlone(*below.widget, *below.widget, region);
      const double ancestors = AncestorsAlpha(*below.widget);
      for (int y = 0; y < region.h; ++y)
        for (int x = 0; x < region.w; ++x)
          if (Solid(picture, x, y, ancestors))
            top[static_cast<std::size_t>(y * region.w + x)] = static_cast<int>(i);
    }
    return top;
  }

  // How many letters' pixels lie on each widget below them.
  static std::map<int, int> LettersOn(const std::vector<int>& below, const std::vector<bool>& ink) {
    std::map<int, int> on;
    for (std::size_t p = 0; p < below.size(); ++p)
      if (ink[p] && below[p] >= 0) ++on[below[p]];
    return on;
  }

  // The pictures that show through behind the letters: the text crosses one that it only partly
  // lies on, and whose box does not hold it (an icon beside the text, a plate it runs off). A bar's
  // fill stops under its figure by design, and the pieces of one plate (a panel's centre and end)
  // meet under a text without an edge between them.
  void Crossings(const Text& text, const std::map<int, int>& on, double letters) {
    for (const auto& [i, count] : on) {
      const Drawn& below = drawn_[static_cast<std::size_t>(i)];
      // A text inside another widget's box is laid on it; a caption runs off its own button's art.
      if (below.widget != text.widget && Inside(text.shown, below.shown)) continue;
      if (dynamic_cast<const engine::ProgressBar*>(below.widget) ||
          dynamic_cast<const engine::CircleProgressBar*>(below.widget))
        continue;
      const std::string stem = PlateStem(SpriteOf(*below.widget));
      bool one_plate = !stem.empty();
      int plate = 0;
      for (const auto& [j, other] : on) {
        if (PlateStem(SpriteOf(*drawn_[static_cast<std::size_t>(j)].widget)) == stem)
          plate += other;
      }
      one_plate = one_plate && plate >= letters * (1 - kLeastCrossing);
      if (one_plate) continue;
      const double share = count / letters;
      if (share >= kLeastCrossing && share <= 1 - kLeastCrossing)
        Add(text, "crosses the edge of " + Named(below) + ": " + Percent(share) +
                      " of its letters lie on it");
    }
  }

  // The text's colour against the pixels drawn behind its letters.
  void Contrast(const Text& text, const Region& region, const std::vector<bool>& ink,
                const std::map<int, int>& on) {
    const engine::Picture& behind = Behind();
    std::vector<engine::Color> pixels;
    for (int y = 0; y < region.h; ++y)
      for (int x = 0; x < region.w; ++x)
        if (ink[static_cast<std::size_t>(y * region.w + x)])
          pixels.push_back(
              Blend(behind.Pixel(region.x + x, region.y + y), 1, engine::MakeColor(0, 0, 0)));
    const engine::Color colour = engine::FontColor(text.style.font);
    const double ratio =
        TextContrast(colour, text.widget->EffectiveAlpha(), pixels, kContrastShare);
    if (ratio >= kLeastContrast) return;
    // The picture most of it lies on.
    std::string where;
    int most = 0;
    for (const auto& [i, count] : on)
      if (count > most) {
        most = count;
        where = " on " + Named(drawn_[static_cast<std::size_t>(i)]);
      }
    Add(text, "reads at " + N(ratio) + ":1 against what is drawn behind it" + where +
                  " (its font " + text.style.font + "), below " + N(kLeastContrast) + ":1");
  }

  // The stage as it shows the layer, without texts: the layers above set aside. A root that is
  // not on the stage is drawn alone.
  const engine::Picture& Behind() {
    if (behind_) return *behind_;
#ifdef QM_ART_DIR
    // The build's art, unless the test chose pictures of its own.
    if (engine::SpriteArtFolder().empty()) engine::SetSpriteArtFolder(QM_ART_DIR);
#endif
    const int w = static_cast<int>(std::ceil(layer_.screen.Right()));
    const int h = static_cast<int>(std::ceil(layer_.screen.Bottom()));
    behind_.emplace(w, h);
    if (engine::Stage().IsAncestorOf(layer_.root)) {
      LayersAboveSetAside aside(*layer_.root);
      engine::DrawTree(engine::Stage(), *behind_, Rect{0, 0, double(w), double(h)}, nullptr,
                       engine::DrawOptions{.texts = false});
    } else {
      engine::DrawTree(*layer_.root, *behind_, Rect{0, 0, double(w), double(h)}, nullptr,
                       engine::DrawOptions{.texts = false});
    }
    return *behind_;
  }

  const Layer& layer_;
  const std::vector<Text>& texts_;
  const std::vector<Drawn>& drawn_;
  std::optional<engine::Picture> behind_;
  std::vector<std::string> findings_;
};

}  // namespace

bool IsControl(const engine::Widget& w) {
  return IsControl(w, false);
}

std::vector<std::string> CheckTaps(const Layer& layer) {
  std::vector<std::string> findings;
  Controls controls(layer);
  engine::VisitTree(*layer.root, controls);
  AloneOnStage alone(*layer.root);
  for (const Control& control : controls.found()) {
    if (!control.moves) {
      const engine::TapReach reach = engine::PlayerTapReach(*control.widget);
      if (!reach.reachable()) {
        findings.push_back(layer.name + ": " + control.path + " (" + RectText(control.whole) +
                           "): a player cannot tap its middle: " + reach.fault);
        continue;
      }
    }
    if (control.shown.Empty()) continue;
    // A control of a map that pans mostly out of sight is tapped once the player has panned to it.
    if (control.zoom && !CentreIn(control.whole, control.shown)) continue;
    const engine::Point at = control.shown.Center();
    const engine::Widget* hit = engine::HitTestStage(at.x, at.y);
    if (TakesTapOf(hit, control, layer.screen)) continue;
    findings.push_back(layer.name + ": " + control.path + ": a tap on it (" + N(at.x) + "," +
                       N(at.y) + ") lands on " + PathIn(hit, *layer.root));
  }
  return findings;
}

std::vector<std::string> CheckLayer(const Layer& layer) {
  Walk walk(layer);
  engine::VisitTree(*layer.root, walk);
  std::vector<std::string> findings = walk.Findings();
  // A first reading of the pictures, whose findings go: the first drawing of a sprite alone at a
  // size can come out unlike the later ones (seen on a tool's first button), so the pictures are
  // read once before the texts are held to them.
  TextPictures(layer, walk.texts(), walk.drawn()).Findings();
  for (std::string& finding : TextPictures(layer, walk.texts(), walk.drawn()).Findings())
    findings.push_back(std::move(finding));
  return findings;
}

std::vector<std::string> CheckOnStage(const engine::Widget& root) {
  for (const Layer& layer : StageLayers()) {
    if (layer.root != &root) continue;
    std::vector<std::string> findings = CheckLayer(layer);
    for (std::string& tap : CheckTaps(layer)) findings.push_back(std::move(tap));
    return findings;
  }
  return {"the dialog is not on the stage"};
}

std::vector<std::string> CheckOverLayers(const Layer& layer, const std::vector<Layer>& below) {
  std::vector<std::string> findings;
  if (!layer.frame) return findings;
  Walk walk(layer);
  engine::VisitTree(*layer.root, walk);
  for (const Layer& lower : below) {
    Walk under(lower);
    engine::VisitTree(*lower.root, under);
    for (const Text& text : walk.texts()) {
      if (Overlap(text.at, *layer.frame)) continue;
      for (const Text& covered : under.texts())
        if (Overlap(text.at, covered.at) && !SameText(text, covered))
          findings.push_back(layer.name + ": " + text.path + ": \"" + text.text + "\" (" +
                             RectText(text.at) + ") lies on \"" + covered.text + "\" of " +
                             lower.name + ": " + covered.path + " (" + RectText(covered.at) + ")");
    }
  }
  return findings;
}

namespace {

// The counters of the player's stock, by the ids their panels give them: the coins and the stamps
// sides of the coins and stamps panel, the energy panel, the experience panel and the event item
// counter.
struct CounterKind {
  std::string_view id;
  const char* name;
};
constexpr CounterKind kCounterKinds[] = {{"money_cnt", "coins"},
                                         {"premium_money_cnt", "stamps"},
                                         {"energy_cnt", "energy"},
                                         {"experience_cnt", "experience"},
                                         {"event_item_panel", "event item"}};

const CounterKind* CounterKindOf(const engine::Widget& w) {
  for (const CounterKind& kind : kCounterKinds)
    if (w.id() == kind.id) return &kind;
  return nullptr;
}

struct Counter {
  const CounterKind* kind;
  std::string path;
  Rect at;     // what it draws, on the stage
  Rect plate;  // its plate (the frame its amount stands on), on the stage
};

bool Shown(const engine::Widget& w) {
  return w.IsVisible() && !w.IsDeleted() && w.EffectiveAlpha() > 0.01;
}

// The bounds on the stage of what the shown widget and those below it draw.
void DrawnBounds(const engine::Widget& w, std::optional<Rect>& out) {
  if (!Shown(w)) return;
  if (Draws(w) && !w.rect().Empty()) Unite(out, OnStage(w));
  for (const engine::WidgetRef& child : w.children()) DrawnBounds(*child, out);
}

// The first plate a shown counter draws: the image its panel names "frame_img" or "..._frame_img".
const engine::Widget* PlateOf(const engine::Widget& w) {
  if (!Shown(w)) return nullptr;
  const std::string_view id = w.id(), suffix = "frame_img";
  if (Draws(w) && id.size() >= suffix.size() && id.substr(id.size() - suffix.size()) == suffix)
    return &w;
  for (const engine::WidgetRef& child : w.children())
    if (const engine::Widget* plate = PlateOf(*child)) return plate;
  return nullptr;
}

bool HoldsCounter(const engine::Widget& w) {
  for (const engine::WidgetRef& child : w.children())
    if (CounterKindOf(*child) || HoldsCounter(*child)) return true;
  return false;
}

// The counters the layer shows (a dialog open inside it is a layer of its own).
void FindCounters(const engine::Widget& w, const std::string& path, int depth,
                  std::vector<Counter>& out) {
  if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return;
  if (!Shown(w)) return;
  if (const CounterKind* kind = CounterKindOf(w); kind && !HoldsCounter(w)) {
    std::optional<Rect> at;
    DrawnBounds(w, at);
    const engine::Widget* plate = PlateOf(w);
    if (at) out.push_back({kind, path, *at, plate ? OnStage(*plate) : *at});
    return;
  }
  for (const engine::WidgetRef& child : w.children())
    FindCounters(*child, path + "." + child->id(), depth + 1, out);
}

std::vector<Counter> CountersOf(const Layer& layer) {
  std::vector<Counter> counters;
  FindCounters(*layer.root, layer.root->id(), 0, counters);
  return counters;
}

bool SameRect(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance &&
         std::abs(a.w - b.w) <= kTolerance && std::abs(a.h - b.h) <= kTolerance;
}

}  // namespace

std::vector<std::string> CheckCounters(const Layer& layer, const std::vector<Layer>& below) {
  std::vector<std::string> findings;
  const std::vector<Counter> own = CountersOf(layer);
  if (own.empty()) return findings;
  std::vector<std::pair<const Layer*, Counter>> lower;
  for (const Layer& l : below)
    for (Counter& counter : CountersOf(l)) lower.emplace_back(&l, std::move(counter));
  // A counter of the dialog laid exactly over one of its kind below (plate on plate) hides it,
  // whatever marks either shows beside its amount (the bank's bonus mark on the dialog's).
  auto in_place = [&](const Counter& mine) {
    for (const auto& [l, counter] : lower)
      if (counter.kind == mine.kind && SameRect(counter.plate, mine.plate)) return true;
    return false;
  };
  for (const auto& [l, counter] : lower) {
    if (layer.frame && Inside(counter.at, *layer.frame)) continue;  // the frame covers it
    const Counter* beside = nullptr;
    bool hidden = false;
    for (const Counter& mine : own)
      if (mine.kind == counter.kind) {
        hidden = hidden || SameRect(mine.plate, counter.plate);
        beside = &mine;
      }
    if (hidden) continue;
    // A counter of another kind may stand by the dialog's counters where it stands by their
    // copies below (the map's event item under its stamps), not under a counter out of place.
    const Counter* over = nullptr;
    if (!beside)
      for (const Counter& mine : own)
        if (Overlap(mine.at, counter.at) && !in_place(mine)) over = &mine;
    if (!beside && !over) continue;
    const Counter& mine = beside ? *beside : *over;
    findings.push_back(layer.name + ": the " + counter.kind->name + " counter " + counter.path +
                       " of " + l->name + " (" + RectText(counter.at) + ") shows " +
                       (beside ? "beside" : "under") + " the dialog's own " + mine.kind->name +
                       " counter " + mine.path + " (" + RectText(mine.at) + ")");
  }
  return findings;
}

std::optional<Rect> DialogFrame(const engine::Dialog& dialog) {
  for (const engine::WidgetRef& child : dialog.children()) {
    if (!dynamic_cast<const DynamicComplexBackground*>(child.get()) || !child->IsVisible())
      continue;
    std::optional<Rect> frame;
    Bounds(*child, frame);
    if (frame) return frame;
  }
  return std::nullopt;
}

std::vector<Layer> StageLayers() {
  const engine::Point size = engine::StageSize();
  const Rect screen{0, 0, size.x, size.y};
  const engine::DeviceRect& area = engine::Display().safe_area;
  const Rect safe = Intersection(Rect{area.x, area.y, area.w, area.h}, screen);
  std::vector<Layer> layers;
  if (engine::Screen* current = engine::CurrentScreen())
    layers.push_back({current, current->GetId(), screen, std::nullopt, safe});
  for (engine::Dialog* dialog : engine::OpenDialogsIn(engine::Stage())) {
    const std::string host = dialog->parent() ? dialog->parent()->id() : std::string("stage");
    layers.push_back({dialog, dialog->id() + " on " + host, screen, DialogFrame(*dialog), safe});
  }
  return layers;
}

}  // namespace qm::testing::LayoutCheck
