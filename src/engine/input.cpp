// The input queue and the delivery of taps, keys and focus changes.
#include "engine/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <memory>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "engine/widget.h"

namespace qm::engine {

namespace {
struct InputItem {
  enum class Kind { Press, Move, Release, Key, Focus } kind;
  Point p;
  Key key = Key::Back;
  bool gained = false;
};

struct InputState {
  std::deque<InputItem> queue;
  std::function<void(Key)> key_handler;
  std::function<void(bool)> focus_handler;
  double press_margin = 0;
  double release_margin = 0;
  // The touch in progress.
  bool touching = false;
  std::weak_ptr<Widget> target;
  std::weak_ptr<Widget> scroll;
  Point start;
  bool dragging = false;
};
InputState& State() {
  return Run().Get<InputState>();
}

constexpr const char* kKeyNames[] = {"back", "escape", "enter", "f1", "f2",  "f3",  "f4",  "f5",
                                     "f6",   "f7",     "f8",    "f9", "f10", "f11", "f12", "grave"};

Widget* Live(const std::weak_ptr<Widget>& w) {
  auto p = w.lock();
  return p && !p->IsDeleted() ? p.get() : nullptr;
}

ScrollView* ScrollAround(Widget* w) {
  for (; w; w = w->parent())
    if (auto* s = dynamic_cast<ScrollView*>(w)) return s;
  return nullptr;
}

std::weak_ptr<Widget> Weak(Widget* w) {
  return w ? w->weak_from_this() : std::weak_ptr<Widget>();
}

void CollectTracking(Widget& w, std::vector<std::weak_ptr<Widget>>& out) {
  if (!w.IsVisible() || w.IsDeleted()) return;
  if (w.IsMouseTracking()) out.push_back(w.weak_from_this());
  for (const auto& c : w.children()) CollectTracking(*c, out);
}

void DispatchMouseMove(Point p) {
  std::vector<std::weak_ptr<Widget>> tracking;
  CollectTracking(Stage(), tracking);
  for (auto& weak : tracking) {
    if (Widget* w = Live(weak)) {
      Event e;
      e.type = kEventMouseMove;
      e.pos = p;
      w->Dispatch(std::move(e));
    }
  }
}

void EndTouch(InputState& s) {
  s.touching = false;
  s.dragging = false;
  s.target.reset();
  s.scroll.reset();
}

void Press(InputState& s, Point p) {
  if (s.touching) {
    // A press without a release of the one before: that one is cancelled.
    if (Widget* t = Live(s.target)) Guard([&] { t->OnTouchCancel(); });
    EndTouch(s);
  }
  Widget* hit = HitTestStage(p.x, p.y);
  s.touching = true;
  s.start = p;
  s.target = Weak(hit);
  ScrollView* scroll = ScrollAround(hit);
  s.scroll = Weak(scroll);
  if (scroll) Guard([&] { scroll->TouchBegan(hit, p); });
  if (Widget* t = Live(s.target)) Guard([&] { t->OnTouchDown(p.x, p.y); });
}

void MovePointer(InputState& s, Point p) {
  DispatchMouseMove(p);
  if (!s.touching) return;
  auto* scroll = static_cast<ScrollView*>(Live(s.scroll));
  if (s.dragging) {
    if (scroll) Guard([&] { scroll->DragTo(p); });
    return;
  }
  Widget* target = Live(s.target);
  if (scroll && !(target && target->CapturesDrag())) {
    double dx = scroll->scrolls_x() ? std::abs(p.x - s.start.x) : 0;
    double dy = scroll->scrolls_y() ? std::abs(p.y - s.start.y) : 0;
    if (std::max(dx, dy) > scroll->tap_threshold()) {
      s.dragging = true;
      if (target) Guard([&] { target->OnTouchCancel(); });
      Guard([&] {
        scroll->DragBegan(s.start);
        scroll->DragTo(p);
      });
      return;
    }
  }
  if (target) Guard([&] { target->OnTouchMove(p.x, p.y); });
}

void Release(InputState& s, Point p) {
  if (!s.touching) return;
  auto* scroll = static_cast<ScrollView*>(Live(s.scroll));
  Widget* target = Live(s.target);
  bool dragging = s.dragging;
  EndTouch(s);
  if (dragging) {
    if (scroll) Guard([&] { scroll->DragEnded(p); });
  } else if (target) {
    bool inside = target->ReleaseInside(p.x, p.y, s.release_margin);
    Guard([&] { target->OnTouchUp(p.x, p.y, inside); });
  }
  if (scroll && !scroll->IsDeleted()) Guard([&] { scroll->TouchEnded(target, p); });
}

void Queue(InputItem item) {
  State().queue.push_back(item);
}
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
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
void ReleaseAt(double x, double y) {
  Queue({InputItem::Kind::Release, {x, y}});
}

void TapAt(double x, double y) {
  PressAt(x, y);
  ReleaseAt(x, y);
}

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
  return s.touching ? Live(s.target) : nullptr;
}

void DeliverInput() {
  auto& s = State();
  auto items = std::move(s.queue);
  s.queue.clear();
  for (const auto& item : items) {
    switch (item.kind) {
      case InputItem::Kind::Press:
        Press(s, item.p);
        break;
      case InputItem::Kind::Move:
        MovePointer(s, item.p);
        break;
      case InputItem::Kind::Release:
        Release(s, item.p);
        break;
      case InputItem::Kind::Key:
        if (auto h = s.key_handler) Guard([&] { h(item.key); });
        break;
      case InputItem::Kind::Focus:
        if (auto h = s.focus_handler) Guard([&] { h(item.gained); });
        break;
    }
  }
}

}  // namespace qm::engine
