// Zoom views: the mapping of the content, the pan limits, zooms over time and the gestures.
#include "engine/zoom_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/clock.h"
#include "engine/ice_layer.h"
#include "engine/night_layer.h"
#include "engine/painter.h"
#include "engine/tree_dump.h"
#include "engine/zoom_scale.h"

namespace qm::engine {

namespace {
// Shows a content tree through a movable, scalable window. The state is a linear scale and an
// origin, the content point at the view's top left, measured after mirroring; drawing, hit testing
// and point conversion all derive from these two. Programmed zooms, auto-scroll, drags and pinches
// set the scale first and then pass the wanted origin to SetOrigin, which clamps it to limits that
// depend on that scale. Four layers hold the attached widgets, and fixed-size ones sit in slots
// that cancel the scale. Tick advances timed zooms and scrolling, while the gesture flags decide
// which of them may act.
enum LayerIndex { kUnder = 0, kUnderFixed = 1, kAbove = 2, kAboveFixed = 3 };
// Drawing order of the content's layers and of the joined layers among them.
enum LayerZ {
  kZUnder = 0,
  kZUnderFixed = 1,
  kZIce = 2,
  kZNight = 3,
  kZAbove = 4,
  kZAboveFixed = 5
};

constexpr double kDoubleTapMs = 300;
constexpr double kDoubleTapZoomSeconds = 0.3;
// The pinch's change of the linear scale per doubling of the finger span, in pinch speeds.
constexpr double kPinchGain = 10;

// Indexed by the value of ScrollDirection in both directions, so the order here must match the
// enumerators.
constexpr const char* kDirectionNames[] = {"none", "up", "down", "left", "right"};
constexpr const char* kLayerIds[] = {"picture", "picture_fixed", "above_night",
                                     "above_night_fixed"};
// Indexed by LayerIndex, like the ids above. Values 2 and 3 are left out because the ice and night
// layers take them, between the under and above pairs.
constexpr int kLayerZ[] = {kZUnder, kZUnderFixed, kZAbove, kZAboveFixed};

bool Finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The content of a zoom view: what it holds is drawn through the view's mapping.
class ZoomContent : public Widget {
 public:
  ZoomContent() : Widget("content") {}
  void Draw(Painter& painter) const override {
    if (auto* view = dynamic_cast<const ZoomView*>(parent())) {
      const ZoomView::Mapping m = view->ContentMapping();
      painter.Map(m.offset, m.scale_x, m.scale_y);
    }
  }
};

// The zoom view above a layer's child, or none.
const ZoomView* ViewAbove(const Widget& layer_child) {
  // Relies on the fixed nesting of view, content, layer, child. A widget hung at another depth
  // gives null, and callers then draw without a mapping.
  const Widget* layer = layer_child.parent();
  const Widget* content = layer ? layer->parent() : nullptr;
  return content ? dynamic_cast<const ZoomView*>(content->parent()) : nullptr;
}

// The centre of a fixed-size slot's widget: the point that follows the picture.
Point SlotCentre(const Widget& slot) {
  // The first child that is not deleted decides the centre; a slot with none left falls back to
  // its own rectangle.
  for (const auto& c : slot.children())
    if (!c->IsDeleted()) return c->rect().Center();
  return slot.rect().Center();
}

// One fixed-size widget of a zoom view, drawn at its own size around its centre, unmirrored.
class FixedSizeSlot : public Widget {
 public:
  FixedSizeSlot() : Widget("fixed_size") { SetMouseTransparent(true); }
  const char* Kind() const override { return "fixed_size"; }
  void Draw(Painter& painter) const override {
    const ZoomView* view = ViewAbove(*this);
    if (!view) return;
    // Undoes the content's scale and mirror about the centre: c + (p - c) lands where c does.
    const ZoomView::Mapping m = view->ContentMapping();
    // With centre 100 and scale 2 the offset is 50 and the factor 0.5, so 100 maps to 100 and 110
    // to 105; the content's scale of 2 then makes that 5 a distance of 10 again. A mirrored view
    // has a negative scale_x, which cancels in the same way.
    const Point c = SlotCentre(*this);
    painter.Map({c.x - c.x / m.scale_x, c.y - c.y / m.scale_y}, 1 / m.scale_x, 1 / m.scale_y);
  }
};

// A layer joined to a view that does not hold it, drawn there as in the view that does.
class JoinedLayer : public Widget {
 public:
  explicit JoinedLayer(const WidgetRef& layer) : Widget(layer->id()), layer_(layer) {
    SetMouseTransparent(true);
  }
  const char* Kind() const override { return "joined_layer"; }
  Widget* HitTest(double, double, double) override { return nullptr; }
  void Draw(Painter& painter) const override {
    auto layer = layer_.lock();
    if (!layer || !layer->IsShown()) return;
    if (auto* night = dynamic_cast<const NightLayer*>(layer.get())) {
      // The layer's two alphas are multiplied and passed explicitly, so 0.5 and 0.5 draw it at
      // 0.25.
      night->DrawAt(painter, night->alpha() * night->visual().alpha);
    } else {
      layer->Draw(painter);
    }
  }

 private:
  std::weak_ptr<Widget> layer_;
};

// The span [lo, hi] an origin may take on one axis.
void AxisLimits(double content, double visible, bool free_drag, double& lo, double& hi) {
  // Content 1000 in a visible 400 gives origins 0 to 600. Content 300 in 400 gives -100 to 0 with
  // free drag, so it can touch either edge, and otherwise the single origin -50, which centres it.
  if (content >= visible) {
    lo = 0;
    hi = content - visible;
  } else if (free_drag) {
    lo = content - visible;
    hi = 0;
  } else {
    lo = hi = (content - visible) / 2;
  }
}
}  // namespace

// Matches without regard to case; an unknown name gives nullopt, which differs from the valid name
// "none".
std::optional<ScrollDirection> ScrollDirectionFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::size_t i = 0; i < std::size(kDirectionNames); ++i)
    if (lower == kDirectionNames[i]) return static_cast<ScrollDirection>(i);
  return std::nullopt;
}

const char* ScrollDirectionName(ScrollDirection direction) {
  return kDirectionNames[static_cast<int>(direction)];
}

ZoomView::ZoomView(std::string id) : Widget(std::move(id)) {
  content_ = Make<ZoomContent>();
  content_->SetMouseTransparent(true);
  for (int i = 0; i < 4; ++i) {
    layers_[i] = Make<Widget>(kLayerIds[i]);
    layers_[i]->SetMouseTransparent(true);
    layers_[i]->SetZ(kLayerZ[i]);
    content_->Attach(layers_[i]);
  }
  Attach(content_);
}

ZoomView::~ZoomView() = default;

// ---- scale ----

double ZoomView::ScaleRatio() const {
  return l2r(scale_);
}

void ZoomView::SetScaleRange(double min_scale, double max_scale) {
  if (!std::isfinite(min_scale) || !std::isfinite(max_scale)) return;
  min_ = min_scale;
  // Raising the maximum to at least the minimum keeps the later std::clamp calls defined, since
  // they need low <= high. The current scale is then set again so that it falls inside the new
  // range.
  max_ = std::max(min_scale, max_scale);
  SetScale(scale_);
}

void ZoomView::SetScale(double scale) {
  if (!std::isfinite(scale)) return;
  // Taken before scale_ changes, because CentrePoint depends on the current ratio. The same
  // content point thus stays in the middle, as far as the pan limits allow.
  const Point centre = Mirror(CentrePoint());
  scale_ = std::clamp(scale, min_, max_);
  SetOrigin(OriginCentring(centre, ScaleRatio()));
}

// ---- content ----

void ZoomView::SetContentSize(double w, double h) {
  // Each axis is judged alone: a size that is not finite or not positive marks that axis as unset,
  // and ContentSize measures it from the children instead.
  content_size_set_[0] = std::isfinite(w) && w > 0;
  content_size_set_[1] = std::isfinite(h) && h > 0;
  content_size_ = {content_size_set_[0] ? w : 0, content_size_set_[1] ? h : 0};
  SetOrigin(origin_);
}

Point ZoomView::ContentSize() const {
  Point size = content_size_;
  if (content_size_set_[0] && content_size_set_[1]) return size;
  // Measures only the ordinary layer under the night, from 0 to the furthest right and bottom
  // edges. Widgets in the other three layers do not widen the pan limits. Because the extent is
  // measured on every call, attaching a widget can change the limits, but the origin is clamped to
  // them only at the next SetOrigin.
  Point extent;
  for (const auto& c : layers_[kUnder]->children()) {
    if (c->IsDeleted()) continue;
    extent.x = std::max(extent.x, c->rect().Right());
    extent.y = std::max(extent.y, c->rect().Bottom());
  }
  if (!content_size_set_[0]) size.x = extent.x;
  if (!content_size_set_[1]) size.y = extent.y;
  return size;
}

Widget* ZoomView::Layer(bool fixed_size, bool under_night) const {
  // Relies on the order of LayerIndex, where each fixed layer follows its scaled one: above the
  // night and fixed is 2 + 1 = 3, kAboveFixed.
  return layers_[(under_night ? kUnder : kAbove) + (fixed_size ? 1 : 0)].get();
}

Widget* ZoomView::AttachWidgetEx(WidgetRef widget, bool fixed_size, bool under_night) {
  if (!widget) return nullptr;
  // Kept before the pointer is moved away, so that the caller gets its own widget back and not the
  // slot around it.
  Widget* raw = widget.get();
  if (!fixed_size) return Layer(false, under_night)->Attach(std::move(widget));
  // Slots outlive the widgets they held, so emptied ones are cleared whenever a new one is about
  // to be added. Each fixed-size widget gets its own slot because the slot's scaling is undone
  // about that one widget's centre.
  DropEmptySlots();
  auto slot = Make<FixedSizeSlot>();
  slot->Attach(std::move(widget));
  Layer(true, under_night)->Attach(std::move(slot));
  return raw;
}

void ZoomView::DropEmptySlots() {
  for (int i : {kUnderFixed, kAboveFixed}) {
    // Collected first and detached afterwards, since detaching during the loop would change the
    // list being walked.
    std::vector<Widget*> empty;
    for (const auto& slot : layers_[i]->children()) {
      const auto& kids = slot->children();
      if (std::none_of(kids.begin(), kids.end(),
                       [](const WidgetRef& c) { return !c->IsDeleted(); }))
        empty.push_back(slot.get());
    }
    for (Widget* slot : empty) layers_[i]->DetachChild(slot);
  }
}

namespace {
// Hangs a joined layer in the view's content, or, when it hangs elsewhere, a stand-in for it.
void Hang(Widget& content, const WidgetRef& layer, int z) {
  if (!layer) return;
  // A widget has one parent, so a layer with none is attached itself, while one held elsewhere is
  // drawn here through a JoinedLayer. A layer already in this content is left as it is.
  if (!layer->parent()) {
    layer->SetZ(z);
    content.Attach(layer);
  } else if (layer->parent() != &content) {
    auto stand_in = Make<JoinedLayer>(layer);
    stand_in->SetZ(z);
    content.Attach(std::move(stand_in));
  }
}
}  // namespace

void ZoomView::JoinNightLayer(std::shared_ptr<NightLayer> night) {
  night_ = std::move(night);
  Hang(*content_, night_, kZNight);
}

void ZoomView::JoinIceLayer(std::shared_ptr<IceLayer> ice) {
  ice_ = std::move(ice);
  Hang(*content_, ice_, kZIce);
}

// ---- switches ----

void ZoomView::SetScrollDirection(ScrollDirection direction) {
  direction_ = direction;
  // Scrolling is done in Tick, so the view must be registered for ticks. Setting None leaves the
  // registration alone, and Tick then skips its scroll step.
  if (direction != ScrollDirection::None) RegisterTicking();
}

void ZoomView::SetFlipVertical(bool on) {
  if (on == flip_) return;
  // Read in content coordinates under the old setting, then mirrored under the new one, so the
  // same point stays central. In content 1000 wide, a centre at 300 is shown at 300 before and at
  // 700 after.
  const Point centre = CentrePoint();
  flip_ = on;
  SetOrigin(OriginCentring(Mirror(centre), ScaleRatio()));
}

// ---- mapping ----

Point ZoomView::Mirror(Point p) const {
  // Swaps left and right and leaves y alone. It is its own inverse, so the same call turns content
  // points into shown points and back; mirroring twice, or not at all, where one is needed goes
  // unnoticed until a view is flipped.
  return flip_ ? Point{ContentSize().x - p.x, p.y} : p;
}

// Takes a centre that is already mirrored and does not clamp. For a centre of 500, a width of 400
// and a ratio of 2, the origin is 500 - 100 = 400.
Point ZoomView::OriginCentring(Point shown_centre, double factor) const {
  return {shown_centre.x - width() / 2 / factor, shown_centre.y - height() / 2 / factor};
}

Rect ZoomView::PanLimits() const {
  return PanLimitsAt(ScaleRatio());
}

Rect ZoomView::PanLimitsAt(double r) const {
  const Point c = ContentSize();
  double x0, x1, y0, y1;
  AxisLimits(c.x, width() / r, tuning_.free_drag, x0, x1);
  // Vertically, the panels' cover: the band between them shows the picture, and on a picture
  // taller than the band its edges may come clear of them.
  const double top = tuning_.inset_top / r, bottom = tuning_.inset_bottom / r;
  AxisLimits(c.y, height() / r - top - bottom, tuning_.free_drag, y0, y1);
  return {x0, y0 - top, x1 - x0, y1 - y0};
}

void ZoomView::SetPanInsets(double top, double bottom) {
  tuning_.inset_top = std::max(0.0, top);
  tuning_.inset_bottom = std::max(0.0, bottom);
  SetOrigin(origin_);
}

// Every write to origin_ in this code goes through here, which keeps it finite and within the
// limits. The limits use the current ratio, so callers must update scale_ beforehand; a non-finite
// origin leaves the old one in place.
void ZoomView::SetOrigin(Point origin) {
  if (!Finite(origin)) return;
  const Rect limits = PanLimits();
  origin_ = {std::clamp(origin.x, limits.x, limits.Right()),
             std::clamp(origin.y, limits.y, limits.Bottom())};
}

Point ZoomView::CentrePoint() const {
  const double r = ScaleRatio();
  return Mirror({origin_.x + width() / 2 / r, origin_.y + height() / 2 / r});
}

Rect ZoomView::VisibleContent() const {
  const double r = ScaleRatio();
  Rect shown{origin_.x, origin_.y, width() / r, height() / r};
  // The mirrored span's right edge becomes the left one: in content 1000 wide, a shown 100 to 300
  // is really 700 to 900.
  if (flip_) shown.x = ContentSize().x - shown.Right();
  return shown;
}

Point ZoomView::ContentToScreen(Point content) const {
  const double r = ScaleRatio();
  const Point s = Mirror(content);
  return {x() + (s.x - origin_.x) * r, y() + (s.y - origin_.y) * r};
}

Point ZoomView::ScreenToContent(Point screen) const {
  const double r = ScaleRatio();
  return Mirror({origin_.x + (screen.x - x()) / r, origin_.y + (screen.y - y()) / r});
}

void ZoomView::SetViewState(const ViewState& state) {
  if (!std::isfinite(state.scale) || !Finite(state.centre)) return;
  scale_ = std::clamp(state.scale, min_, max_);
  SetOrigin(OriginCentring(Mirror(state.centre), ScaleRatio()));
}

// Climbs until the parent is one of the four layers and returns the layer's direct child, which
// for a fixed-size widget is its slot. Widgets hung straight in the content, such as a joined
// night layer, give null with `fixed` false, and are then mapped like ordinary scaled content.
const Widget* ZoomView::AttachedRoot(const Widget& descendant, bool* fixed) const {
  *fixed = false;
  for (const Widget* w = &descendant; w; w = w->parent()) {
    const Widget* parent = w->parent();
    for (int i = 0; i < 4; ++i) {
      if (parent == layers_[i].get()) {
        *fixed = i == kUnderFixed || i == kAboveFixed;
        return w;
      }
    }
    if (parent == this) return nullptr;
  }
  return nullptr;
}

bool ZoomView::IsFixedSize(const Widget& descendant) const {
  bool fixed = false;
  AttachedRoot(descendant, &fixed);
  return fixed;
}

// Only the slot's centre follows the zoom; distances from it stay in screen units. If centre 100
// appears at 250, then 110 appears at 260 at any ratio.
Point ZoomView::FixedToScreen(const Widget& slot, Point content) const {
  const Point c = SlotCentre(slot);
  const Point s = ContentToScreen(c);
  return {s.x + content.x - c.x, s.y + content.y - c.y};
}

Point ZoomView::ScreenToFixed(const Widget& slot, Point screen) const {
  const Point c = SlotCentre(slot);
  const Point s = ContentToScreen(c);
  return {c.x + screen.x - s.x, c.y + screen.y - s.y};
}

// Must agree with ContentToScreen, or taps would miss what is drawn. Mirrored, x becomes x() +
// (width - origin) * r - p * r, the same as mirroring p first and scaling after.
ZoomView::Mapping ZoomView::ContentMapping() const {
  const double r = ScaleRatio();
  if (!flip_) return {{x() - origin_.x * r, y() - origin_.y * r}, r, r};
  return {{x() + (ContentSize().x - origin_.x) * r, y() - origin_.y * r}, -r, r};
}

Point ZoomView::ToContentPoint(const Widget& descendant, Point screen) const {
  bool fixed = false;
  const Widget* root = AttachedRoot(descendant, &fixed);
  // `fixed` is set only together with a returned root, so the dereference is valid on that branch.
  return fixed ? ScreenToFixed(*root, screen) : ScreenToContent(screen);
}

Point ZoomView::FromContentPoint(const Widget& descendant, Point content) const {
  bool fixed = false;
  const Widget* root = AttachedRoot(descendant, &fixed);
  return fixed ? FixedToScreen(*root, content) : ContentToScreen(content);
}

Point ZoomView::FromContentPointAtRest(const Widget& descendant, Point content) const {
  if (!animating_) return FromContentPoint(descendant, content);
  // The origin and ratio the zoom's last step sets.
  const double r = l2r(anim_to_scale_);
  // Uses the limits at the target ratio, not the present one, so the result is clamped just as the
  // last step will be. anim_to_centre_ is already mirrored and goes in unchanged.
  const Rect limits = PanLimitsAt(r);
  const Point wanted = OriginCentring(anim_to_centre_, r);
  const Point origin{std::clamp(wanted.x, limits.x, limits.Right()),
                     std::clamp(wanted.y, limits.y, limits.Bottom())};
  auto to_screen = [&](Point p) {
    const Point m = Mirror(p);
    return Point{x() + (m.x - origin.x) * r, y() + (m.y - origin.y) * r};
  };
  bool fixed = false;
  const Widget* root = AttachedRoot(descendant, &fixed);
  if (!fixed) return to_screen(content);
  const Point c = SlotCentre(*root);
  const Point s = to_screen(c);
  return {s.x + content.x - c.x, s.y + content.y - c.y};
}

// The mapping adds the view's x() and y() itself, so content rectangles that moved with the view
// would be shifted twice.
void ZoomView::OnMoved(double dx, double dy) {
  // The widget tree moves the content along with the view next; the content stays where it is.
  content_->Move(-dx, -dy);
}

// ---- zooms ----

void ZoomView::ZoomToPoint(Point content, double scale) {
  if (!Finite(content)) return;
  // Stops a running timed zoom without sending its completion event. A scale that is not finite
  // means the current scale is kept.
  animating_ = false;
  if (std::isfinite(scale)) scale_ = std::clamp(scale, min_, max_);
  SetOrigin(OriginCentring(Mirror(content), ScaleRatio()));
}

void ZoomView::ZoomToPointInTime(Point content, double scale, double seconds) {
  if (!Finite(content)) return;
  // Tick divides by the duration, so a zero, negative or non-finite time jumps at once, and no
  // completion event follows.
  if (!std::isfinite(seconds) || seconds <= 0) return ZoomToPoint(content, scale);
  // Starts from what is shown now, so a zoom that replaces another continues from its halfway
  // state. Both centres are stored mirrored, as Tick passes them to OriginCentring directly.
  anim_from_scale_ = scale_;
  anim_to_scale_ = std::isfinite(scale) ? std::clamp(scale, min_, max_) : scale_;
  anim_from_centre_ = Mirror(CentrePoint());
  anim_to_centre_ = Mirror(content);
  anim_elapsed_ = 0;
  anim_duration_ = seconds * 1000;
  animating_ = true;
  RegisterTicking();
}

void ZoomView::MoveToPointInTime(Point content, double scale, double seconds) {
  if (!Finite(content)) return;
  const double to_scale = std::isfinite(scale) ? std::clamp(scale, min_, max_) : scale_;
  const double r = l2r(to_scale);
  // The centre that puts the point at the corner; the pan limits hold at every step.
  const Point corner = Mirror(content);
  // Half a view is added at the target ratio: for a corner at 100, a width of 400 and a ratio of
  // 2, the centre is 200. The result is mirrored back because ZoomToPointInTime takes a content
  // point and mirrors it again.
  const Point centre = Mirror({corner.x + width() / 2 / r, corner.y + height() / 2 / r});
  ZoomToPointInTime(centre, to_scale, seconds);
}

void ZoomView::Tick(double ms) {
  if (animating_) {
    anim_elapsed_ += ms;
    // Capped at 1, so a long tick lands exactly on the target. The linear scale is interpolated,
    // not the ratio, and the origin is clamped anew at each step.
    const double f = std::min(1.0, anim_elapsed_ / anim_duration_);
    scale_ = Lerp(anim_from_scale_, anim_to_scale_, f);
    const Point centre{Lerp(anim_from_centre_.x, anim_to_centre_.x, f),
                       Lerp(anim_from_centre_.y, anim_to_centre_.y, f)};
    SetOrigin(OriginCentring(centre, ScaleRatio()));
    if (f >= 1) {
      // Cleared before the event goes out, so that a handler can start another zoom without having
      // it switched off here.
      animating_ = false;
      Dispatch(kEventZoomAnimComplete);
    }
  }
  if (direction_ != ScrollDirection::None && scroll_enabled_ && !dragging_ && !pinching_) {
    // The speed is in screen units per second: 200 over 16 ms at ratio 2 moves the origin by 1.6
    // content units, so the picture appears to scroll equally fast at each zoom.
    const double step = tuning_.move_speed * ms / 1000 / ScaleRatio();
    Point o = origin_;
    switch (direction_) {
      case ScrollDirection::Up:
        o.y -= step;
        break;
      case ScrollDirection::Down:
        o.y += step;
        break;
      case ScrollDirection::Left:
        o.x -= step;
        break;
      case ScrollDirection::Right:
        o.x += step;
        break;
      case ScrollDirection::None:
        break;
    }
    const Point before = origin_;
    SetOrigin(o);
    // At a pan limit the clamp leaves the origin unchanged, so no event is sent while the scroll
    // is held there.
    if (!(origin_ == before)) Report("scroll");
  }
}

void ZoomView::Report(const char* how) {
  Dispatch(kEventViewMoved, how);
}

void ZoomView::ReportZoom(double before) {
  if (scale_ > before) {
    Dispatch(kEventZoomIn, scale_);
  } else if (scale_ < before) {
    Dispatch(kEventZoomOut, scale_);
  }
}

// ---- gestures ----

void ZoomView::TouchBegan(Widget*, Point at) {
  touching_ = true;
  dragging_ = false;
  grabbing_ = false;
  touch_start_ = at;
  const Point cp = ScreenToContent(at);
  if (night_ && night_->IsMouseTracking() && night_->ApertureTakesTouch(cp)) {
    grabbing_ = true;
    const Point c = night_->aperture().Center();
    // Remembers how far the finger landed from the aperture's centre; TouchMoved adds it back, so
    // the aperture does not jump to the finger.
    grab_offset_ = {c.x - cp.x, c.y - cp.y};
  }
  if (ice_) ice_->TouchBegan(cp);
}

void ZoomView::TouchMoved(Point at) {
  if (!touching_) return;
  const Point cp = ScreenToContent(at);
  if (grabbing_ && night_) night_->CentreApertureOn({cp.x + grab_offset_.x, cp.y + grab_offset_.y});
  if (ice_) ice_->TouchMoved(cp);
}

void ZoomView::DragBegan(Point start) {
  // Set even when the night aperture is held. The view's own start values are not taken then, and
  // DragTo returns early for the same reason, so the aperture moves and the picture stays.
  dragging_ = true;
  if (grabbing_) return;
  animating_ = false;
  drag_start_ = start;
  drag_start_origin_ = origin_;
}

void ZoomView::DragTo(Point at) {
  if (!dragging_ || grabbing_ || !scroll_enabled_) return;
  const double r = ScaleRatio();
  const Point before = origin_;
  // Worked out from the drag's start and not from the last move, so errors do not add up. Moving
  // 50 to the right at ratio 2 lowers the origin by 25, and the picture follows the finger.
  SetOrigin({drag_start_origin_.x - (at.x - drag_start_.x) / r,
             drag_start_origin_.y - (at.y - drag_start_.y) / r});
  if (!(origin_ == before)) Report("drag");
}

void ZoomView::DragEnded(Point at) {
  DragTo(at);
  dragging_ = false;
}

void ZoomView::TouchEnded(Widget*, Point at) {
  // Read before the next line clears both flags. PinchBegan clears touching_, so fingers lifted
  // after a pinch do not count as a tap.
  const bool tap = touching_ && !dragging_;
  touching_ = dragging_ = grabbing_ = false;
  if (ice_) ice_->TouchEnded();
  if (!tap || !tuning_.double_tap || !zoom_enabled_) return;
  const double now = GameTimeMs();
  const bool second = last_tap_valid_ && now - last_tap_ms_ <= kDoubleTapMs &&
                      std::hypot(at.x - last_tap_.x, at.y - last_tap_.y) <= tuning_.touch_threshold;
  // A tap that comes too late or too far away becomes the first of a new pair.
  if (!second) {
    last_tap_valid_ = true;
    last_tap_ = at;
    last_tap_ms_ = now;
    return;
  }
  // Uses the pair up, so a third quick tap counts as a first one again.
  last_tap_valid_ = false;
  const double before = scale_;
  // Goes to the far end of the range: in -1 to 3 the middle is 1, so a scale of 0 zooms to 3 and a
  // scale of 1 or more to -1. The zoom event carries this target and is sent as the movement
  // starts.
  const double target = scale_ < (min_ + max_) / 2 ? max_ : min_;
  ZoomToPointInTime(ScreenToContent(at), target, kDoubleTapZoomSeconds);
  if (target > before) {
    Dispatch(kEventZoomIn, target);
  } else if (target < before) {
    Dispatch(kEventZoomOut, target);
  }
  Report("double_tap");
}

void ZoomView::PinchBegan(Point centre) {
  if (!Finite(centre)) return;
  pinching_ = true;
  animating_ = false;
  touching_ = dragging_ = grabbing_ = false;
  pinch_start_scale_ = scale_;
  pinch_centre_ = centre;
  const double r = ScaleRatio();
  // The point under the fingers, left in mirrored coordinates because PinchTo builds an origin
  // from it, and origins are kept that way.
  pinch_content_ = {origin_.x + (centre.x - x()) / r, origin_.y + (centre.y - y()) / r};
}

void ZoomView::PinchTo(double factor) {
  if (!pinching_ || !zoom_enabled_ || !std::isfinite(factor) || factor <= 0) return;
  // Inside the band between the threshold and its inverse the fingers have not pinched yet;
  // beyond it the span counts from the band's edge.
  const double band = std::clamp(tuning_.zoom_distance_threshold, 1e-6, 1.0);
  double span = 1;
  if (factor >= 1 / band) {
    span = factor * band;
  } else if (factor <= band) {
    span = factor / band;
  }
  const double before_scale = scale_;
  const Point before_origin = origin_;
  // `factor` is relative to the start of the pinch, so the change is added to the starting scale
  // and not to the last one. At zoom speed 0.1, a span of 2 adds 1 and a span of 0.5 takes 1 away.
  scale_ = std::clamp(pinch_start_scale_ + kPinchGain * tuning_.zoom_speed * std::log2(span), min_,
                      max_);
  const double r = ScaleRatio();
  // Solves for the origin that keeps the pinched point under the fingers at the new ratio; near an
  // edge the clamp wins and the point slides.
  SetOrigin({pinch_content_.x - (pinch_centre_.x - x()) / r,
             pinch_content_.y - (pinch_centre_.y - y()) / r});
  if (scale_ != before_scale || !(origin_ == before_origin)) Report("pinch");
}

void ZoomView::PinchEnded() {
  if (!pinching_) return;
  pinching_ = false;
  // Compares with the scale at the start, so one pinch sends at most one zoom event, and none if
  // it ended where it began.
  ReportZoom(pinch_start_scale_);
}

void ZoomView::PointerHover(Point at) {
  if (!night_ || !night_->IsMouseTracking()) return;
  if (clip_ && !rect().Contains(at.x, at.y)) return;
  night_->CentreApertureOn(ScreenToContent(at));
}

// ---- taps and the text view ----

Widget* ZoomView::HitTest(double px, double py, double press_margin) {
  if (!IsVisible() || IsDeleted()) return nullptr;
  const bool inside = rect().Contains(px, py);
  // Only a clipped view refuses points outside its rectangle; without clipping, content that
  // reaches beyond it can still be hit.
  if (clip_ && !inside) return nullptr;
  if (content_->IsVisible()) {
    const double r = ScaleRatio();
    // The reverse of the drawing order, with children also taken from last to first, so the
    // topmost widget wins. Joined night and ice layers are not in this list and are not asked.
    for (int i : {kAboveFixed, kAbove, kUnderFixed, kUnder}) {
      Widget* layer = layers_[i].get();
      if (!layer->IsVisible()) continue;
      const bool fixed = i == kUnderFixed || i == kAboveFixed;
      const auto& kids = layer->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const Point p = fixed ? ScreenToFixed(**it, {px, py}) : ScreenToContent({px, py});
        // The margin is in screen units: 10 at ratio 2 is 5 in scaled content, while fixed-size
        // widgets take it unchanged.
        if (Widget* hit = (*it)->HitTest(p.x, p.y, fixed ? press_margin : press_margin / r))
          return hit;
      }
    }
  }
  // Reached only when no content took the point, so the view itself is the last choice.
  if (IsMouseTransparent()) return nullptr;
  return inside ? this : nullptr;
}

std::string ZoomView::Describe() const {
  const Point c = CentrePoint();
  const Point size = ContentSize();
  std::string out = "scale=" + DumpNumber(scale_) + " (x" + DumpNumber(ScaleRatio()) +
                    ") range=" + DumpNumber(min_) + ".." + DumpNumber(max_) +
                    " centre=" + DumpNumber(c.x) + "," + DumpNumber(c.y) +
                    " content=" + DumpNumber(size.x) + "x" + DumpNumber(size.y);
  if (flip_) out += " mirrored";
  if (!zoom_enabled_) out += " zoom=off";
  if (!scroll_enabled_) out += " scroll=off";
  if (direction_ != ScrollDirection::None)
    out += std::string(" scrolling ") + ScrollDirectionName(direction_);
  if (animating_) {
    const Point to = Mirror(anim_to_centre_);
    out += " zooming to " + DumpNumber(anim_to_scale_) + " at " + DumpNumber(to.x) + "," +
           DumpNumber(to.y);
  }
  if (clip_) out += " clipped";
  return out;
}

void ZoomView::Draw(Painter& painter) const {
  if (clip_) painter.ClipRect(rect());
}

// ---- points across zoom views ----

Point StageToWidgetPoint(const Widget& widget, Point stage) {
  std::vector<const ZoomView*> views;
  for (const Widget* a = widget.parent(); a; a = a->parent())
    if (auto* z = dynamic_cast<const ZoomView*>(a)) views.push_back(z);
  // The list was built from the inside out and is walked backwards: the outermost view converts
  // first, and its result is the screen point for the view nested in it.
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    stage = (*it)->ToContentPoint(widget, stage);
  return stage;
}

Point WidgetToStagePointAtRest(const Widget& widget, Point local) {
  // Starts above the widget, so a zoom view passed in does not apply its own mapping. Each view's
  // result becomes the content point of the next one out.
  for (const Widget* a = widget.parent(); a; a = a->parent())
    if (auto* z = dynamic_cast<const ZoomView*>(a))
      local = z->FromContentPointAtRest(widget, local);
  return local;
}

Point WidgetToStagePoint(const Widget& widget, Point local) {
  for (const Widget* a = widget.parent(); a; a = a->parent())
    if (auto* z = dynamic_cast<const ZoomView*>(a)) local = z->FromContentPoint(widget, local);
  return local;
}

std::optional<Rect> StageBoundsOf(const Widget& widget) {
  const Rect& r = widget.rect();
  // A dialog, or a widget without a size, is measured by its visible children instead, emitters
  // left out.
  if (r.w > 0 && r.h > 0 && std::string_view(widget.Kind()) != "dialog") {
    const Point a = WidgetToStagePoint(widget, {r.x, r.y});
    const Point b = WidgetToStagePoint(widget, {r.x + r.w, r.y + r.h});
    // A mirrored view swaps the left and right corners, hence the minimum and the absolute
    // differences.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  std::optional<Rect> bounds;
  for (const WidgetRef& child : widget.children()) {
    if (!child->IsVisible() || std::string_view(child->Kind()) == "emitter") continue;
    const std::optional<Rect> c = StageBoundsOf(*child);
    if (c) bounds = bounds ? bounds->United(*c) : *c;
  }
  // Stays empty when no child has bounds, so callers can tell this from a rectangle at the origin.
  return bounds;
}

}  // namespace qm::engine
