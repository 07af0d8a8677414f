// The input queue and the delivery of taps, keys and focus changes.
#include "engine/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "core/run.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/gesture_surface.h"
#include "engine/stage.h"
#include "engine/widget.h"
#include "engine/zoom_view.h"

namespace qm::engine {

namespace {
// One queued input; which fields count depends on the kind. The functions below fill it by
// position, so the order of the fields matters: kind, point, key, gained.
struct InputItem {
  enum class Kind {
    Press,
    Move,
    Leave,
    Release,
    Key,
    Focus,
    PinchBegin,
    PinchUpdate,
    PinchEnd
  } kind;
  Point p;
  Key key = Key::Back;
  bool gained = false;
  double factor = 1;  // PinchUpdate
  // Game time from which it is delivered (at once unless set).
  double due_ms = -std::numeric_limits<double>::infinity();
};

// Widgets are held weakly because any handler, or the game between two deliveries, may delete
// them; Live() is asked before each use.
struct InputState {
  std::deque<InputItem> queue;
  std::function<void(Key)> key_handler;
  std::function<void(bool)> focus_handler;
  double press_margin = 0;
  double release_margin = 0;
  // The touch in progress.
  bool touching = false;
  std::weak_ptr<Widget> target;
  std::weak_ptr<Widget> surface;  // the gesture surface around the target
  // In stage coordinates, converted to those of the widget or surface when needed.
  Point start;
  // Once set, the target has heard a cancel and gets neither further moves nor the release.
  bool dragging = false;
  // The pinch in progress, and the button the pointer hovers over.
  std::weak_ptr<Widget> pinch_surface;
  std::weak_ptr<Widget> hovered;
};
InputState& State() {
  return Run().Get<InputState>();
}

// A name's position is the number of its Key: KeyFromName and KeyName cast between the two, so the
// order here must follow the enum.
constexpr const char* kKeyNames[] = {"back", "escape", "enter", "f1", "f2",  "f3",  "f4",  "f5",
                                     "f6",   "f7",     "f8",    "f9", "f10", "f11", "f12", "grave"};

// Null for a widget that is gone and also for one marked deleted that something still owns.
Widget* Live(const std::weak_ptr<Widget>& w) {
  auto p = w.lock();
  return p && !p->IsDeleted() ? p.get() : nullptr;
}

// The innermost gesture surface around a widget (the widget itself included).
Widget* SurfaceAround(Widget* w) {
  for (; w; w = w->parent())
    if (dynamic_cast<GestureSurface*>(w)) return w;
  return nullptr;
}

GestureSurface* AsSurface(Widget* w) {
  return dynamic_cast<GestureSurface*>(w);
}

std::weak_ptr<Widget> Weak(Widget* w) {
  return w ? w->weak_from_this() : std::weak_ptr<Widget>();
}

// Skipping a hidden or deleted widget skips everything below it as well.
void CollectTracking(Widget& w, std::vector<std::weak_ptr<Widget>>& out) {
  if (!w.IsVisible() || w.IsDeleted()) return;
  if (w.IsMouseTracking()) out.push_back(w.weak_from_this());
  for (const auto& c : w.children()) CollectTracking(*c, out);
}

void DispatchMouseMove(Point p) {
  // Gathered before anything is dispatched, since a handler may change the tree that is being
  // walked. Each widget is looked up again before its turn, in case an earlier handler deleted it.
  std::vector<std::weak_ptr<Widget>> tracking;
  CollectTracking(Stage(), tracking);
  for (auto& weak : tracking) {
    if (Widget* w = Live(weak)) {
      Event e;
      e.type = kEventMouseMove;
      e.pos = StageToWidgetPoint(*w, p);
      w->Dispatch(std::move(e));
    }
  }
}

void EndTouch(InputState& s) {
  s.touching = false;
  s.dragging = false;
  s.target.reset();
  s.surface.reset();
}

// Cancels the touch in progress: the widget touched and its surface hear that it ended.
void CancelTouch(InputState& s) {
  if (!s.touching) return;
  Widget* target = Live(s.target);
  Widget* surface = Live(s.surface);
  // A cancel has no position of its own, so the surface is told the point where the touch began.
  Point at = s.start;
  // The state is cleared before the callbacks, so PressedWidget() already returns null when a
  // handler asks.
  EndTouch(s);
  if (target) Guard([&] { target->OnTouchCancel(); });
  if (surface)
    Guard([&] { AsSurface(surface)->TouchEnded(target, StageToWidgetPoint(*surface, at)); });
}

// The button under the pointer hears it come and go; so does the surface under it.
void Hover(InputState& s, Point p) {
  Widget* hit = HitTestStage(p.x, p.y);
  auto* button = dynamic_cast<Button*>(hit);
  Widget* before = Live(s.hovered);
  // Moves within the same button are silent. On a change the old button hears that the pointer
  // left before the new one hears that it came.
  if (before != button) {
    if (auto* old = dynamic_cast<Button*>(before)) Guard([&] { old->OnHover(false); });
    s.hovered = Weak(button);
    if (button) Guard([&] { button->OnHover(true); });
  }
  if (Widget* surface = SurfaceAround(hit))
    Guard([&] { AsSurface(surface)->PointerHover(StageToWidgetPoint(*surface, p)); });
}

// The pointer left the screen: the button it hovered hears it go.
void Leave(InputState& s) {
  // Hovering is frozen during a touch; the hovered button stays as it was until a later move or
  // leave.
  if (s.touching) return;
  auto* old = dynamic_cast<Button*>(Live(s.hovered));
  s.hovered.reset();
  if (old) Guard([&] { old->OnHover(false); });
}

void Press(InputState& s, Point p) {
  // A press without a release of the one before: that one is cancelled.
  CancelTouch(s);
  Widget* hit = HitTestStage(p.x, p.y);
  // The touch is recorded in full before any callback runs, so handlers find it in progress.
  s.touching = true;
  s.start = p;
  s.target = Weak(hit);
  Widget* surface = SurfaceAround(hit);
  s.surface = Weak(surface);
  if (surface) Guard([&] { AsSurface(surface)->TouchBegan(hit, StageToWidgetPoint(*surface, p)); });
  // Looked up afresh, because the surface's TouchBegan may have deleted the widget.
  if (Widget* t = Live(s.target)) {
    const Point at = StageToWidgetPoint(*t, p);
    Guard([&] { t->OnTouchDown(at.x, at.y); });
  }
}

void MovePointer(InputState& s, Point p) {
  // Widgets that track the mouse hear of each move, whether or not a touch is in progress.
  DispatchMouseMove(p);
  if (!s.touching) return Hover(s, p);
  Widget* surface = Live(s.surface);
  GestureSurface* gestures = surface ? AsSurface(surface) : nullptr;
  if (gestures) Guard([&] { gestures->TouchMoved(StageToWidgetPoint(*surface, p)); });
  // A running drag belongs to the surface; the widget first touched no longer hears the moves.
  if (s.dragging) {
    if (gestures) Guard([&] { gestures->DragTo(StageToWidgetPoint(*surface, p)); });
    return;
  }
  Widget* target = Live(s.target);
  // A target that captures drags keeps the movement to itself, and the surface cannot turn it into
  // a drag.
  if (gestures && !(target && target->CapturesDrag())) {
    const Point a = StageToWidgetPoint(*surface, s.start);
    const Point b = StageToWidgetPoint(*surface, p);
    // Measured in the surface's coordinates, with an axis it doesn't drag counting as 0. On a
    // surface that drags in y alone with a threshold of 10, a move by (30, 5) gives 0 and 5, so no
    // drag begins and the target gets the move.
    double dx = gestures->DragsX() ? std::abs(b.x - a.x) : 0;
    double dy = gestures->DragsY() ? std::abs(b.y - a.y) : 0;
    if (std::max(dx, dy) > gestures->DragThreshold()) {
      s.dragging = true;
      // The press is called off first, so lifting the finger after a drag doesn't reach the widget
      // as a release.
      if (target) Guard([&] { target->OnTouchCancel(); });
      Guard([&] {
        // The drag starts at the point of the press and then jumps to the pointer, so the distance
        // covered before the threshold is not lost.
        gestures->DragBegan(a);
        gestures->DragTo(b);
      });
      return;
    }
  }
  if (target) {
    const Point at = StageToWidgetPoint(*target, p);
    Guard([&] { target->OnTouchMove(at.x, at.y); });
  }
}

void Release(InputState& s, Point p) {
  if (!s.touching) return;
  // Taken before EndTouch, which empties both references and the dragging flag.
  Widget* surface = Live(s.surface);
  Widget* target = Live(s.target);
  bool dragging = s.dragging;
  EndTouch(s);
  if (dragging) {
    if (surface) Guard([&] { AsSurface(surface)->DragEnded(StageToWidgetPoint(*surface, p)); });
  } else if (target) {
    const Point at = StageToWidgetPoint(*target, p);
    // The release margin is used here, not the press margin, so a finger may be lifted at a
    // different distance from the widget than it had to hit.
    bool inside = target->ReleaseInside(at.x, at.y, s.release_margin);
    Guard([&] { target->OnTouchUp(at.x, at.y, inside); });
  }
  // The surface hears the end of the touch last, after a drag as well as after a tap, unless a
  // handler has just deleted it.
  if (surface && !surface->IsDeleted())
    Guard([&] { AsSurface(surface)->TouchEnded(target, StageToWidgetPoint(*surface, p)); });
}

// A pinch goes to the innermost surface under its centre that pinches.
void BeginPinch(InputState& s, Point centre) {
  // A pinch takes over from a touch: the widget under the first finger hears a cancel and no
  // release.
  CancelTouch(s);
  s.pinch_surface.reset();
  // Climbs past surfaces that don't pinch. If none does, pinch_surface stays empty and the updates
  // and the end that follow have no effect.
  for (Widget* w = SurfaceAround(HitTestStage(centre.x, centre.y)); w;
       w = SurfaceAround(w->parent())) {
    if (!AsSurface(w)->Pinches()) continue;
    s.pinch_surface = Weak(w);
    Guard([&] { AsSurface(w)->PinchBegan(StageToWidgetPoint(*w, centre)); });
    return;
  }
}

void UpdatePinch(InputState& s, double factor) {
  if (Widget* w = Live(s.pinch_surface)) Guard([&] { AsSurface(w)->PinchTo(factor); });
}

void EndPinch(InputState& s) {
  Widget* w = Live(s.pinch_surface);
  // Forgotten before the callback, so a handler finds the pinch already over.
  s.pinch_surface.reset();
  if (w) Guard([&] { AsSurface(w)->PinchEnded(); });
}

void Queue(InputItem item) {
  State().queue.push_back(item);
}
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  // The case of the name is ignored. The unsigned char matters, since tolower is undefined for
  // negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
    if (lower == kKeyNames[i]) return static_cast<Key>(i);
  return std::nullopt;
}

const char* KeyName(Key key) {
  return kKeyNames[static_cast<int>(key)];
}

void PressAt(double x, double y) {
  Queue({InputItem::Kind::Press, {x, y}});
}
void MoveTo(double x, double y) {
  Queue({InputItem::Kind::Move, {x, y}});
}
void PointerLeft() {
  Queue({InputItem::Kind::Leave, {}});
}
void ReleaseAt(double x, double y) {
  Queue({InputItem::Kind::Release, {x, y}});
}

// Neither item has a due time, so both arrive in the same DeliverInput unless an earlier gesture
// holds up the queue.
void TapAt(double x, double y) {
  PressAt(x, y);
  ReleaseAt(x, y);
}

// Queues a gesture over `ms` of game time: its first item now, a step on every 16 ms (made from
// the share of the time passed) and its last item at the end.
void QueueGesture(InputItem first, const std::function<InputItem(double share)>& step,
                  InputItem last, double ms) {
  // An unusable length makes the whole gesture due at once, with a single step.
  if (!std::isfinite(ms) || ms < 0) ms = 0;
  const double now = GameTimeMs();
  // Rounded up, so steps are at most 16 ms apart: 100 ms gives 7 steps of about 14.3 ms. The last
  // step has a share of exactly 1 and so reaches the end point.
  const int steps = std::max(1, static_cast<int>(std::ceil(ms / 16)));
  first.due_ms = now;
  Queue(first);
  for (int i = 1; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    InputItem item = step(f);
    item.due_ms = now + ms * f;
    Queue(item);
  }
  // Due at the same moment as the final step; its place in the queue puts it after that step.
  last.due_ms = now + ms;
  Queue(last);
}

void Drag(Point from, Point to, double ms) {
  QueueGesture(
      {InputItem::Kind::Press, from},
      [&](double f) {
        return InputItem{InputItem::Kind::Move,
                         {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}};
      },
      {InputItem::Kind::Release, to}, ms);
}

void Pinch(Point centre, double factor, double ms) {
  // pow below needs a positive base; a factor of 1 leaves the size unchanged.
  if (!std::isfinite(factor) || factor <= 0) factor = 1;
  QueueGesture(
      {InputItem::Kind::PinchBegin, centre},
      [&](double f) {
        InputItem update{InputItem::Kind::PinchUpdate, centre};
        // Grows by equal ratios, not equal amounts: a pinch to 4 stands at 2 halfway through.
        update.factor = std::pow(factor, f);
        return update;
      },
      {InputItem::Kind::PinchEnd, centre}, ms);
}

void PinchBegin(Point centre) {
  Queue({InputItem::Kind::PinchBegin, centre});
}
void PinchUpdate(double factor) {
  InputItem update{InputItem::Kind::PinchUpdate, {}};
  update.factor = std::isfinite(factor) && factor > 0 ? factor : 1;
  Queue(update);
}
void PinchEnd() {
  Queue({InputItem::Kind::PinchEnd, {}});
}

// Unlike Drag, these items carry no due time, so the whole movement is delivered together and not
// spread over game time. At least one step is made, so a move to the end point precedes the
// release.
void DragFromTo(Point from, Point to, int steps) {
  PressAt(from.x, from.y);
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    double f = static_cast<double>(i) / steps;
    MoveTo(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
  }
  ReleaseAt(to.x, to.y);
}

void PressKey(Key key) {
  InputItem item{InputItem::Kind::Key, {}};
  item.key = key;
  Queue(item);
}

void LoseFocus() {
  Queue({InputItem::Kind::Focus, {}, Key::Back, false});
}
void GainFocus() {
  Queue({InputItem::Kind::Focus, {}, Key::Back, true});
}
int PendingInput() {
  return static_cast<int>(State().queue.size());
}

void SetKeyHandler(std::function<void(Key)> handler) {
  State().key_handler = std::move(handler);
}
void SetFocusHandler(std::function<void(bool)> handler) {
  State().focus_handler = std::move(handler);
}

void SetTapPressMargin(double pixels) {
  State().press_margin = pixels;
}
void SetTapReleaseMargin(double pixels) {
  State().release_margin = pixels;
}
double TapPressMargin() {
  return State().press_margin;
}
double TapReleaseMargin() {
  return State().release_margin;
}

Widget* HitTestStage(double x, double y) {
  return Stage().HitTest(x, y, State().press_margin);
}

Widget* PressedWidget() {
  auto& s = State();
  // Still names the widget first touched while a drag runs, although that widget has already heard
  // a cancel.
  return s.touching ? Live(s.target) : nullptr;
}

void DeliverInput() {
  auto& s = State();
  // What is due now, in the order queued; a gesture's later steps wait (and what follows them).
  std::vector<InputItem> items;
  const double now = GameTimeMs();
  // Stops at the first item that isn't due, even if later ones are. A tap queued during a drag of
  // 500 ms thus arrives after the drag's release, and the order of input is kept.
  while (!s.queue.empty() && s.queue.front().due_ms <= now) {
    // Taken out of the queue before anything is handled, so input that a handler queues waits for
    // the next call.
    items.push_back(s.queue.front());
    s.queue.pop_front();
  }
  for (const auto& item : items) {
    switch (item.kind) {
      case InputItem::Kind::Press:
        Press(s, item.p);
        break;
      case InputItem::Kind::Move:
        MovePointer(s, item.p);
        break;
      case InputItem::Kind::Leave:
        Leave(s);
        break;
      case InputItem::Kind::Release:
        Release(s, item.p);
        break;
      case InputItem::Kind::Key:
        // The handler is copied, so one that calls SetKeyHandler doesn't destroy the function it
        // is running in. The focus handler below is treated the same way.
        if (auto h = s.key_handler) Guard([&] { h(item.key); });
        break;
      case InputItem::Kind::Focus:
        // Audio learns of the change first, and does so even when no focus handler is set.
        SetAudioFocus(item.gained);
        if (auto h = s.focus_handler) Guard([&] { h(item.gained); });
        break;
      case InputItem::Kind::PinchBegin:
        BeginPinch(s, item.p);
        break;
      case InputItem::Kind::PinchUpdate:
        UpdatePinch(s, item.factor);
        break;
      case InputItem::Kind::PinchEnd:
        EndPinch(s);
        break;
    }
  }
}

}  // namespace qm::engine
