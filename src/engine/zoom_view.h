// A zoom view: a window (its area, the widget's rectangle) onto a picture (its content) that the
// player pans with a drag and zooms with a pinch, and that the game zooms to a point at once or
// over a time on the frame pump.
//
// Scales are linear zoom scales (zoom_scale.h): 0 shows the content at its own size. The scale
// keeps within the minimum and the maximum; the content keeps within the pan limits: on an axis
// where the scaled content is larger than the area it never leaves a gap at an edge, where it is
// smaller it stands centred (or, with free drag, may be dragged anywhere inside the area).
//
// Content coordinates. Everything attached to the view lies in the content's own coordinates,
// which the view maps onto its area: screen = area corner + (content - origin) x factor, the
// origin being the content point at the area's top-left corner. Moving the view does not move its
// content. The mirrored picture (the vertical flip) mirrors left and right about the content's
// middle. A fixed-size widget keeps its size at every scale: its centre follows the content, and
// everything in it lies around that centre at its own size, unmirrored.
//
// Layers, from the bottom: the picture (`AttachWidget`, or under the night layer), its fixed-size
// widgets, the joined ice layer, the joined night layer, the widgets above the night layer and
// their fixed-size widgets. A night layer or an ice layer can be joined to several views (the two
// pictures of the paired view); it hangs in the first view it was joined to, and the others show it
// through a stand-in of theirs ("joined_layer") and feed it the same way.
//
// Drawing: the content maps what it holds onto the area (`ContentMapping`); each fixed-size
// widget hangs in a slot of its own ("fixed_size") that draws it at its own size around its
// centre; with clipping on nothing is drawn outside the area.
//
// Gestures (from the input module, in the view's own coordinates):
//  - a touch moving more than the touch threshold pans the picture (when scrolling is on); a touch
//    that lands on the aperture of the night layer while its pointer tracking is on drags the
//    aperture instead (keeping where it was grabbed);
//  - a pinch (when zooming is on) changes the scale by ten times the pinch speed for each doubling
//    of the finger span (and as much down for each halving), about its centre, after the span has
//    left the band between the pinch threshold and its inverse; its end reports "ZOOM_IN" or
//    "ZOOM_OUT" (value: the new scale) when the scale rose or fell;
//  - with double tap on, a second tap within 300 ms and the touch threshold of the first zooms
//    over 0.3 s to the maximum (from the lower half of the range) or the minimum, reporting
//    "ZOOM_IN" or "ZOOM_OUT";
//  - the pointer hovering with no touch down moves the aperture while tracking is on;
//  - every touch heats the joined ice layer where it lies.
// A gesture or a continuous scroll that moves the view reports `kEventViewMoved`; a zoom the game
// asks for reports neither that nor "ZOOM_IN" or "ZOOM_OUT", and one over a time reports
// "ZOOM_CONTAINER_ANIM_COMPLETE" when it ends. While a continuous scroll
// direction is set, the picture scrolls toward that edge at the move speed (pixels a second).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gesture_surface.h"
#include "engine/widget.h"

namespace qm::engine {

class NightLayer;
class IceLayer;

inline constexpr const char* kEventZoomIn = "ZOOM_IN";
inline constexpr const char* kEventZoomOut = "ZOOM_OUT";
inline constexpr const char* kEventZoomAnimComplete = "ZOOM_CONTAINER_ANIM_COMPLETE";
// The player moved the view (value: "drag", "pinch", "double_tap" or "scroll").
inline constexpr const char* kEventViewMoved = "view_moved";

enum class ScrollDirection { None, Up, Down, Left, Right };
// "none", "up", "down", "left", "right"; nothing for another name.
std::optional<ScrollDirection> ScrollDirectionFromName(std::string_view name);
const char* ScrollDirectionName(ScrollDirection direction);

// The zoom view's tuning, as the layouts give it.
struct ZoomTuning {
  double scale_speed = 1;
  double move_speed = 300;  // pixels a second of the continuous scroll
  double touch_delay = 1;
  double touch_threshold = 40;  // pixels a touch moves before it pans
  double zoom_speed = 0.07;     // the pinch speed
  double zoom_distance_threshold = 0.9;
  double offset_threshold = 0.01;
  double scale_threshold = 0.01;
  bool double_tap = false;
  bool free_drag = false;
  // Screen pixels that the screen's own panels cover along the view's top and bottom edges: the
  // pan may draw the picture's top edge down to below the top ones and its bottom edge up to
  // above the bottom ones, so that nothing of the picture has to stay under them.
  double inset_top = 0;
  double inset_bottom = 0;
};

class ZoomView : public Widget, public GestureSurface {
 public:
  explicit ZoomView(std::string id = "");
  ~ZoomView() override;
  const char* Kind() const override { return "zoom_view"; }

  // ---- scale ----
  // A maximum below the minimum is raised to it.
  void SetScaleRange(double min_scale, double max_scale);
  void SetMinScale(double scale) { SetScaleRange(scale, max_); }
  void SetMaxScale(double scale) { SetScaleRange(min_, scale); }
  double min_scale() const { return min_; }
  double max_scale() const { return max_; }
  // Sets the scale at once (kept in range), keeping the content point at the area's centre.
  void SetScale(double scale);
  double scale() const { return scale_; }
  // The scale as a real factor.
  double ScaleRatio() const;

  // ---- content and tuning ----
  // The size of the content that can be panned; 0 on an axis takes the extent of the picture's
  // widgets there (from 0).
  void SetContentSize(double w, double h);
  Point ContentSize() const;
  ZoomTuning& tuning() { return tuning_; }
  const ZoomTuning& tuning() const { return tuning_; }
  void SetFreeDrag(bool on) { tuning_.free_drag = on; }
  void SetScaleSpeed(double v) { tuning_.scale_speed = v; }
  void SetMoveSpeed(double v) { tuning_.move_speed = v; }
  void SetTouchDelay(double v) { tuning_.touch_delay = v; }
  void SetDoubleTap(bool on) { tuning_.double_tap = on; }
  void SetTouchThreshold(double v) { tuning_.touch_threshold = v; }
  void SetZoomSpeed(double v) { tuning_.zoom_speed = v; }
  void SetZoomDistanceThreshold(double v) { tuning_.zoom_distance_threshold = v; }
  void SetOffsetThreshold(double v) { tuning_.offset_threshold = v; }
  void SetScaleThreshold(double v) { tuning_.scale_threshold = v; }
  // The panels' cover along the top and bottom edges (see `ZoomTuning`); the view keeps its
  // origin within the new limits.
  void SetPanInsets(double top, double bottom);
  // With clipping on, nothing of the content outside the area is shown or takes taps.
  void SetClipping(bool on) { clip_ = on; }
  bool clipping() const { return clip_; }

  // ---- switches ----
  void EnableZoom(bool on) { zoom_enabled_ = on; }
  void EnableScrolling(bool on) { scroll_enabled_ = on; }
  bool zoom_enabled() const { return zoom_enabled_; }
  bool scrolling_enabled() const { return scroll_enabled_; }
  void SetScrollDirection(ScrollDirection direction);
  ScrollDirection scroll_direction() const { return direction_; }
  void SetFlipVertical(bool on);
  bool flipped() const { return flip_; }

  // ---- the view ----
  // Centres the content point in the area at the scale (kept in range and within the pan
  // limits), at once; a running zoom stops.
  void ZoomToPoint(Point content, double scale);
  // The same over `seconds` (0 or less: at once): the scale and the centred point change evenly.
  void ZoomToPointInTime(Point content, double scale, double seconds);
  // Brings the content point to the area's top-left corner at the scale (kept in range and
  // within the pan limits), over `seconds` (0 or less: at once); it reports as a zoom over a time.
  void MoveToPointInTime(Point content, double scale, double seconds);
  bool IsZoomAnimating() const { return animating_; }
  void StopZoomAnimation() { animating_ = false; }
  // The content point at the area's centre.
  Point CentrePoint() const;
  // The content point at the area's top-left corner, in the mirrored picture's terms when
  // flipped, and the range the pan limits give it.
  Point Origin() const { return origin_; }
  Rect PanLimits() const;
  // The same range at a scale ratio.
  Rect PanLimitsAt(double ratio) const;
  // The part of the content the area shows, in content coordinates.
  Rect VisibleContent() const;
  // Content point to a point of the view's own coordinates (the space its rectangle lies in)
  // and back, through the scale, the pan and the mirror.
  Point ContentToScreen(Point content) const;
  Point ScreenToContent(Point screen) const;

  // Where the content is drawn: a content point p lies at offset + p x scale in the view's own
  // coordinates (the horizontal scale is negative in the mirrored picture).
  struct Mapping {
    Point offset;
    double scale_x = 1;
    double scale_y = 1;
  };
  Mapping ContentMapping() const;

  // The scale and the centred content point, as the paired view copies them.
  struct ViewState {
    double scale = 0;
    Point centre;
  };
  ViewState view_state() const { return {scale_, CentrePoint()}; }
  // Applies a state at once (kept in range and limits), reporting nothing.
  void SetViewState(const ViewState& state);

  // ---- content ----
  // Content of the view: `fixed_size` keeps its size at every scale; `under_night` puts it
  // under the night layer, else above it. Returns the widget.
  Widget* AttachWidget(WidgetRef widget) { return AttachWidgetEx(std::move(widget), false, true); }
  Widget* AttachWidgetEx(WidgetRef widget, bool fixed_size, bool under_night);
  template <class T>
  T* AttachWidget(std::shared_ptr<T> widget) {
    T* raw = widget.get();
    AttachWidget(WidgetRef(std::move(widget)));
    return raw;
  }
  template <class T>
  T* AttachWidgetEx(std::shared_ptr<T> widget, bool fixed_size, bool under_night) {
    T* raw = widget.get();
    AttachWidgetEx(WidgetRef(std::move(widget)), fixed_size, under_night);
    return raw;
  }
  // The container of the content (children in content coordinates) and its layers.
  Widget* content() const { return content_.get(); }
  Widget* Layer(bool fixed_size, bool under_night) const;
  void JoinNightLayer(std::shared_ptr<NightLayer> night);
  NightLayer* night_layer() const { return night_.get(); }
  void JoinIceLayer(std::shared_ptr<IceLayer> ice);
  IceLayer* ice_layer() const { return ice_.get(); }
  // Whether a widget of the content lies in a fixed-size widget.
  bool IsFixedSize(const Widget& descendant) const;
  // A point of the view's own coordinates to the coordinates of a descendant's rectangle, and
  // back (the mapping of fixed-size widgets differs from the picture's).
  Point ToContentPoint(const Widget& descendant, Point screen) const;
  Point FromContentPoint(const Widget& descendant, Point content) const;
  // FromContentPoint as the view will stand when its running zoom has ended (as it stands now
  // when no zoom runs): where something is shown once the view comes to rest.
  Point FromContentPointAtRest(const Widget& descendant, Point content) const;

  // ---- gestures (the input module calls these) ----
  bool DragsX() const override { return scroll_enabled_ || grabbing_; }
  bool DragsY() const override { return scroll_enabled_ || grabbing_; }
  double DragThreshold() const override { return tuning_.touch_threshold; }
  void TouchBegan(Widget* touched, Point at) override;
  void TouchMoved(Point at) override;
  void DragBegan(Point start) override;
  void DragTo(Point at) override;
  void DragEnded(Point at) override;
  void TouchEnded(Widget* touched, Point at) override;
  bool Pinches() const override { return zoom_enabled_; }
  void PinchBegan(Point centre) override;
  void PinchTo(double factor) override;
  void PinchEnded() override;
  void PointerHover(Point at) override;

  Widget* HitTest(double x, double y, double press_margin) override;
  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;
  void OnMoved(double dx, double dy) override;

 private:
  // The content point that, unflipped, is the mirrored picture's `p`.
  Point Mirror(Point p) const;
  void SetOrigin(Point origin);
  Point OriginCentring(Point shown_centre, double factor) const;
  // The direct child of a layer that holds the descendant (for a fixed-size widget its slot), with
  // the layer's kind.
  const Widget* AttachedRoot(const Widget& descendant, bool* fixed) const;
  Point FixedToScreen(const Widget& slot, Point content) const;
  Point ScreenToFixed(const Widget& slot, Point screen) const;
  void DropEmptySlots();
  void Report(const char* how);
  void ReportZoom(double before);
  void TrackPointer(Point content);

  WidgetRef content_;
  WidgetRef layers_[4];  // under, under fixed, above, above fixed
  std::shared_ptr<NightLayer> night_;
  std::shared_ptr<IceLayer> ice_;
  ZoomTuning tuning_;
  double min_ = 0;
  double max_ = 0;
  double scale_ = 0;
  Point origin_;
  bool content_size_set_[2] = {false, false};
  Point content_size_;
  bool clip_ = false;
  bool zoom_enabled_ = true;
  bool scroll_enabled_ = true;
  bool flip_ = false;
  ScrollDirection direction_ = ScrollDirection::None;

  // The zoom over a time.
  bool animating_ = false;
  double anim_from_scale_ = 0;
  double anim_to_scale_ = 0;
  Point anim_from_centre_;  // shown (mirrored) coordinates
  Point anim_to_centre_;
  double anim_elapsed_ = 0;
  double anim_duration_ = 0;

  // The touch in progress.
  bool touching_ = false;
  bool dragging_ = false;
  bool grabbing_ = false;  // the touch holds the aperture
  Point grab_offset_;      // aperture centre minus the content point grabbed
  Point drag_start_;
  Point drag_start_origin_;
  Point touch_start_;
  bool moved_far_ = false;
  // The last tap, for double taps.
  bool last_tap_valid_ = false;
  Point last_tap_;
  double last_tap_ms_ = 0;
  // The pinch in progress.
  bool pinching_ = false;
  double pinch_start_scale_ = 0;
  Point pinch_centre_;   // in the view's own coordinates
  Point pinch_content_;  // the shown content point under the centre
};

// A point of the stage to the coordinates of a widget's rectangle, through the zoom views above
// it, and back. Touch events reach a widget in its own coordinates.
Point StageToWidgetPoint(const Widget& widget, Point stage);
Point WidgetToStagePoint(const Widget& widget, Point local);
// The same through the zoom views as they will stand when their running zooms have ended.
Point WidgetToStagePointAtRest(const Widget& widget, Point local);
// Where a widget shows on the stage: its rectangle through the zoom views above it, or, for a
// container without a size of its own and for a dialog (which spans the screen to hold its parts),
// the bounds of what its shown children show (emitters aside); none when it shows nothing.
std::optional<Rect> StageBoundsOf(const Widget& widget);

}  // namespace qm::engine
