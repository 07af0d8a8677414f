// The layout check's rules and its walk of a layer.
#include "game/layout_check/layout_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "core/number_text.h"
#include "engine/button.h"
#include "engine/entity_holder.h"
#include "engine/input.h"
#include "engine/font_metrics.h"
#include "engine/font_table.h"
#include "engine/label.h"
#include "engine/paired_zoom_view.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "engine/widget_visitor.h"
#include "engine/zoom_view.h"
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
  for (const engine::Point p : {engine::Point{r.x, r.y}, engine::Point{r.Right(), r.y},
                                engine::Point{r.x, r.Bottom()}, engine::Point{r.Right(), r.Bottom()}}) {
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
    const Frame& outer = frames_.empty() ? Frame{} : frames_.back();
    if (outer.clip && !w.rect().Empty() && !Overlap(w.rect(), *outer.clip)) return false;
    paths_.push_back(depth == 0 ? w.id() : paths_.back() + "." + w.id());
    Frame inner = outer;
    CheckWidget(w, outer);
    if (dynamic_cast<const engine::ZoomView*>(&w) ||
        dynamic_cast<const engine::PairedZoomView*>(&w))
      inner.zoomed = true;
    if (auto* scroll = dynamic_cast<const engine::ScrollView*>(&w); scroll && scroll->clipping())
      inner.clip = outer.clip ? Intersection(*outer.clip, w.rect()) : w.rect();
    frames_.push_back(inner);
    return true;
  }

  void Leave(const engine::Widget&, int) override {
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

 private:
  struct Frame {
    bool zoomed = false;       // below a zoom view: the picture's space
    std::optional<Rect> clip;  // what a clipping scroll view shows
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
  void CheckText(const Rect& box, const engine::TextStyle& style, const Frame& frame,
                 const engine::VisualState& look) {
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
      else if (layer_.frame && Overlap(at, *layer_.frame) && !Inside(at, *layer_.frame))
        Add(path, quoted + " (" + RectText(at) + ") crosses the edge of the dialog's frame " +
                      RectText(*layer_.frame));
    }
    if (frame.clip) at = Intersection(at, *frame.clip);
    texts_.push_back({path, style.text, at});
  }

  void CheckWidget(const engine::Widget& w, const Frame& frame) {
    const std::string& path = paths_.back();
    if (auto* label = dynamic_cast<const engine::Label*>(&w)) {
      CheckFont(path, label->font(), "the label");
      if (!label->shadow_font().empty())
        CheckFont(path, label->shadow_font(), "the label's shadow");
      if (!label->text().empty()) CheckText(w.rect(), label->style(), frame, w.visual());
    } else if (auto* button = dynamic_cast<const engine::Button*>(&w)) {
      if (!button->text().empty()) {
        CheckFont(path, button->caption().font, "the caption");
        if (!button->caption().shadow_font.empty())
          CheckFont(path, button->caption().shadow_font, "the caption's shadow");
        CheckText(w.rect().Moved(button->caption_offset()), button->caption(), frame, w.visual());
      }
    }
    if (frame.zoomed || frame.clip || !Draws(w) || w.rect().Empty() || &w == layer_.root) return;
    if (!CentreIn(w.rect(), layer_.screen)) {
      Add(path, std::string(w.Kind()) + " (" + RectText(w.rect()) + ") stands off the screen " +
                    RectText(layer_.screen));
    } else if (layer_.frame && Overlap(w.rect(), *layer_.frame) &&
               !CentreIn(w.rect(), *layer_.frame)) {
      Add(path, std::string(w.Kind()) + " (" + RectText(w.rect()) +
                    ") hangs out of the dialog's frame " + RectText(*layer_.frame));
    }
  }

  const Layer& layer_;
  std::vector<Frame> frames_;
  std::vector<std::string> paths_;
  std::vector<Text> texts_;
  std::vector<std::string> findings_;
};

// The bounds of what draws below the widget.
void Bounds(const engine::Widget& w, std::optional<Rect>& out) {
  if (!w.IsVisible() || w.IsDeleted()) return;
  if (Draws(w) && !w.rect().Empty()) {
    const Rect& r = w.rect();
    if (!out) {
      out = r;
    } else {
      const double x = std::min(out->x, r.x), y = std::min(out->y, r.y);
      out = Rect{x, y, std::max(out->Right(), r.Right()) - x,
                 std::max(out->Bottom(), r.Bottom()) - y};
    }
  }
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

// Where the widget stands on the stage (a zoom view's content is in its picture's space).
Rect OnStage(const engine::Widget& w) {
  const engine::Point a = engine::WidgetToStagePoint(w, {w.rect().x, w.rect().y});
  const engine::Point b = engine::WidgetToStagePoint(w, {w.rect().Right(), w.rect().Bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

struct Control {
  const engine::Widget* widget;
  std::string path;
  Rect whole;  // on the stage
  Rect shown;  // the part of it the screen shows, on the stage
  const engine::Widget* zoom;  // the zoom view it moves in, or none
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
    if (!w.rect().Empty() && !Overlap(at, view)) return false;
    paths_.push_back(depth == 0 ? w.id() : paths_.back() + "." + w.id());
    const bool entity = dynamic_cast<const engine::EntityHolder*>(w.parent()) &&
                        dynamic_cast<const engine::Entity*>(&w);
    if (&w != layer_.root && !w.IsMouseTransparent() && !w.rect().Empty() && IsControl(w, entity))
      found_.push_back({&w, paths_.back(), at, Intersection(at, view), zooms_.empty() ? nullptr : zooms_.back()});
    Rect inner = view;
    const bool zoom = dynamic_cast<const engine::ZoomView*>(&w) ||
                      dynamic_cast<const engine::PairedZoomView*>(&w);
    if (zoom || (dynamic_cast<const engine::ScrollView*>(&w) &&
                 static_cast<const engine::ScrollView&>(w).clipping()))
      inner = Intersection(view, at);
    if (zoom) zooms_.push_back(&w);
    views_.push_back(inner);
    return true;
  }

  void Leave(const engine::Widget& w, int) override {
    if (!zooms_.empty() && zooms_.back() == &w) zooms_.pop_back();
    views_.pop_back();
    paths_.pop_back();
  }

  const std::vector<Control>& found() const { return found_; }

 private:
  const Layer& layer_;
  std::vector<Rect> views_;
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
  return walk.Findings();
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
  std::vector<Layer> layers;
  if (engine::Screen* current = engine::CurrentScreen())
    layers.push_back({current, current->GetId(), screen, std::nullopt});
  for (engine::Dialog* dialog : engine::OpenDialogsIn(engine::Stage())) {
    const std::string host = dialog->parent() ? dialog->parent()->id() : std::string("stage");
    layers.push_back({dialog, dialog->id() + " on " + host, screen, DialogFrame(*dialog)});
  }
  return layers;
}

}  // namespace qm::testing::LayoutCheck
