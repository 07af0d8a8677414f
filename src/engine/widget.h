// The widget base: a node of the widget tree with an absolute rectangle in screen space (moving a
// widget moves its children), z-order, visibility, tap transparency, alpha, a frozen flag for
// paused screens, named fields, owned timers, key-frame transforms, listeners and deferred
// deletion. A plain `Widget` is the engine's container.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/timer.h"
#include "engine/transform.h"

namespace qm::engine {

class Widget;
using WidgetRef = std::shared_ptr<Widget>;
class Painter;
struct TransformCore;
struct TickCore;

class Widget : public std::enable_shared_from_this<Widget> {
 public:
  explicit Widget(std::string id = "");
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // The kind's name as the text view prints it.
  virtual const char* Kind() const { return "container"; }

  const std::string& id() const { return id_; }
  void SetId(std::string id);

  // ---- geometry (screen space) ----
  const Rect& rect() const { return rect_; }
  double x() const { return rect_.x; }
  double y() const { return rect_.y; }
  double width() const { return rect_.w; }
  double height() const { return rect_.h; }
  Point position() const { return {rect_.x, rect_.y}; }
  // Places the widget; children move by the same amount as the widget's top-left corner.
  void SetRect(const Rect& r);
  void SetRect(double x, double y, double w, double h) { SetRect(Rect{x, y, w, h}); }
  void SetPosition(double x, double y);
  void Move(double dx, double dy);
  // Changes the size only; children stay where they are.
  void SetSize(double w, double h);

  // ---- tree ----
  Widget* parent() const { return parent_; }
  // Attaches a child as the newest one (on top of its z-order equals); a child attached elsewhere
  // is detached from there first. Its rectangle stays where it is in screen space.
  Widget* Attach(WidgetRef child);
  template <class T>
  T* Attach(std::shared_ptr<T> child) {
    T* raw = child.get();
    Attach(WidgetRef(std::move(child)));
    return raw;
  }
  // Takes the widget out of its parent at once and hands back the owning reference.
  WidgetRef Detach();
  // Takes a child out (no effect when it is not a child).
  WidgetRef DetachChild(Widget* child);
  void DetachAllChildren();
  // Children from the bottom of the z-order to the top (equal z: older first).
  const std::vector<WidgetRef>& children() const {
    if (holes_ || order_stale_) SettleChildren();
    return children_;
  }
  // The first child (direct, in drawing order) that is not deleted and has that id, or none.
  Widget* FindChild(std::string_view id) const;
  // The n-th child that is not deleted (from 1, in drawing order), or none.
  Widget* NthChild(std::size_t n) const;
  // The first widget with that id below this one, depth first, or none.
  Widget* FindDescendant(std::string_view id) const;
  bool IsAncestorOf(const Widget* other) const;
  // The topmost ancestor (the stage for an attached widget).
  Widget* Root();

  // ---- z-order: higher on top ----
  int z() const { return z_; }
  void SetZ(int z);

  // ---- visibility, taps, alpha ----
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible) { visible_ = visible; }
  // The widget's own flag.
  bool IsVisible() const { return visible_; }
  // Visible itself and every ancestor visible, and not deleted.
  bool IsShown() const;
  // A tap-transparent widget lets taps pass to what lies below; its children still take taps.
  void SetMouseTransparent(bool transparent) { mouse_transparent_ = transparent; }
  bool IsMouseTransparent() const { return mouse_transparent_; }
  void SetAlpha(double alpha);
  double alpha() const { return alpha_; }
  // Own alpha times the transforms' alpha times the ancestors' effective alpha.
  double EffectiveAlpha() const;
  // Mouse tracking: the widget receives `kEventMouseMove` of pointer moves over the stage.
  void SetMouseTracking(bool on) { mouse_tracking_ = on; }
  bool IsMouseTracking() const { return mouse_tracking_; }

  // ---- frozen (a paused screen): timers, transforms and animations of the subtree hold ----
  void SetFrozen(bool frozen) { frozen_ = frozen; }
  bool frozen() const { return frozen_; }
  // Frozen itself or below a frozen ancestor.
  bool IsFrozen() const;

  // ---- named fields ----
  // Fields hold their widget (usually a child); a field must never name an ancestor.
  void SetField(const std::string& name, WidgetRef widget);
  Widget* GetField(std::string_view name) const;
  template <class T>
  T* GetField(std::string_view name) const {
    return dynamic_cast<T*>(GetField(name));
  }
  void RemoveField(std::string_view name);
  // Named lists of widgets (cells of a list, quests of a panel); a path picks an entry by number.
  void SetFieldList(const std::string& name, std::vector<WidgetRef> widgets);
  void AddToFieldList(const std::string& name, WidgetRef widget);
  // The list, or none.
  const std::vector<WidgetRef>* GetFieldList(std::string_view name) const;
  // Names of the fields and field lists, sorted.
  std::vector<std::string> FieldNames() const;

  // ---- timers ----
  // The timer with that id, made and attached on first use.
  Timer& AddTimer(const std::string& id);
  Timer* GetTimer(std::string_view id) const;
  void RemoveTimer(std::string_view id);

  // ---- events ----
  ListenerId AddListener(std::string type, Handler handler, const Lifetime* owner = nullptr);
  // A listener bound to an object and its method; when the object has `lifetime()` (widgets and
  // screens do) the listener ends with it.
  template <class T>
  ListenerId AddListener(std::string type, T* object, void (T::*method)(const Event&)) {
    const Lifetime* owner = nullptr;
    if constexpr (requires { object->lifetime(); }) owner = &object->lifetime();
    return AddListener(std::move(type), Bind(object, method), owner);
  }
  void RemoveListener(ListenerId id) { listeners_.Remove(id); }
  void RemoveListeners(const std::string& type) { listeners_.RemoveType(type); }
  void RemoveListenersOf(const Lifetime* owner) { listeners_.RemoveOwner(owner); }
  bool HasListener(const std::string& type) const { return listeners_.Has(type); }
  // Dispatches to this widget's listeners at once (target is set to this widget). A deleted
  // widget dispatches nothing.
  void Dispatch(Event event);
  void Dispatch(const std::string& type, Value value = {});

  // ---- transforms ----
  // Starts a key-frame transform, replacing a running one (whose callbacks are not called).
  void RunTransform(KeyFrameTransform transform);
  // Fades the alpha multiplier from one value to another.
  void RunAlphaTransform(double from, double to, double ms, TransformCallback on_finish = {});
  // Moves the widget (and its children) from where it is to `to` (its top-left corner).
  void RunMotion(Point to, double ms, TransformCallback on_finish = {});
  // Turns the widget from one angle to another (degrees), about its pivot.
  void RunRotation(double from, double to, double ms, TransformCallback on_finish = {});
  // Turns the widget through rotation key frames, replacing a running rotation.
  void RunRotation(RotationTransform transform);
  // The widget's own angle (degrees, clockwise), which rotations change and which stays when they
  // end; a key-frame transform's angle is added to it on screen.
  double angle() const { return spin_angle_; }
  // Sets the angle at once; a running rotation goes on from its own frames.
  void SetAngle(double degrees);
  // The point, from the widget's top-left corner, that its angle turns about: the centre of its
  // rectangle until one is set.
  void SetPivot(Point from_top_left) { pivot_ = from_top_left; }
  Point pivot() const;
  // Stops every transform without their completion callbacks; the look stays where it was.
  void StopTransforms();
  bool IsTransformRunning() const;
  const VisualState& visual() const { return visual_; }
  // Back to the plain look (no offset, scale 1, angle 0, alpha 1).
  void ResetVisual();

  // ---- deletion ----
  // Deletes the widget: at once it takes no more events or taps and its timers, transforms and
  // listeners end; at the end of the frame it is detached (with its subtree). Safe in dispatch.
  void Delete();
  void Destroy() { Delete(); }
  bool IsDeleted() const { return deleted_; }
  const Lifetime& lifetime() const { return life_; }

  // ---- input (the input module calls these) ----
  // The widget that takes a press at (x, y) in this subtree, topmost first, or none. Hidden,
  // deleted and tap-transparent widgets take nothing; `press_margin` enlarges the areas of
  // widgets that react to taps (`ReactsToTaps`).
  virtual Widget* HitTest(double x, double y, double press_margin);
  // Whether the widget reacts to taps itself: buttons do, other widgets when they have touch or
  // click listeners.
  virtual bool ReactsToTaps() const;
  // Whether a release at (x, y) completes the tap begun on this widget (a click).
  virtual bool ReleaseInside(double x, double y, double release_margin) const;
  // Whether the widget handles drags itself (a scroll view around it does not take them over).
  virtual bool CapturesDrag() const { return false; }
  virtual void OnTouchDown(double x, double y);
  virtual void OnTouchMove(double x, double y);
  // `inside`: the release completes the tap (the default dispatches `kEventClick` then).
  virtual void OnTouchUp(double x, double y, bool inside);
  // The touch was taken over by a drag of a scroll view, or the widget went away.
  virtual void OnTouchCancel() {}

  // ---- text view ----
  // Kind-specific details of the dump line (texts, sprites, states); empty for a container.
  virtual std::string Describe() const { return {}; }

  // ---- picture and window views ----
  // Draws the widget itself (not its children) with the painter, in screen space; the view has
  // applied the widget's look and alpha. A container draws nothing.
  virtual void Draw(Painter& /*painter*/) const {}

 protected:
  // Called after the widget moved by (dx, dy), before its children are moved.
  virtual void OnMoved(double /*dx*/, double /*dy*/) {}
  // Called once when the widget is deleted, after its timers and transforms stopped.
  virtual void OnDeleted() {}
  // Called at the end of every frame's animation step for widgets that registered with
  // `RegisterTicking` (images playing animations, splash containers); `ms` is the frame delta.
  virtual void Tick(double /*ms*/) {}
  void RegisterTicking();

 private:
  friend struct TransformCore;
  friend void AdvanceTransforms(double ms);
  friend void AdvanceTicking(double ms);
  struct ChildIndex;
  void MarkDeleted();
  // Puts children_ in drawing order without holes and renumbers the children's slots.
  void SettleChildren() const;
  // Whether a child now at its slot is out of order with its neighbours.
  bool OutOfOrder(const Widget& child) const;
  bool DrawsBelow(const Widget& other) const {
    return z_ != other.z_ ? z_ < other.z_ : attach_seq_ < other.attach_seq_;
  }
  void IndexChild(Widget* child) const;
  void UnindexChild(Widget* child) const;
  void MoveTree(double dx, double dy);
  void StartTransformCore(int kind, std::shared_ptr<TransformCore> core);

  std::string id_;
  Rect rect_;
  Widget* parent_ = nullptr;
  // The children in drawing order once settled. Between settlings, a child taken out leaves a
  // hole (null) and a change of z, or an attach below an older sibling, marks the order stale:
  // no change looks through the siblings, and the next reader of the order settles them all at
  // once.
  mutable std::vector<WidgetRef> children_;
  mutable std::size_t holes_ = 0;
  mutable bool order_stale_ = false;
  mutable std::size_t slot_ = 0;      // this widget's place in its parent's children_
  std::size_t deleted_children_ = 0;  // children deleted and not detached yet
  mutable std::unique_ptr<ChildIndex> child_index_;  // children by id, for a widget with many
  int z_ = 0;
  std::uint64_t attach_seq_ = 0;
  bool visible_ = true;
  bool mouse_transparent_ = false;
  bool mouse_tracking_ = false;
  bool frozen_ = false;
  bool deleted_ = false;
  bool ticking_ = false;
  double alpha_ = 1;
  std::map<std::string, WidgetRef, std::less<>> fields_;
  std::map<std::string, std::vector<WidgetRef>, std::less<>> field_lists_;
  // By id; looked up by a string_view without making a string.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, std::unique_ptr<Timer>, IdHash, std::equal_to<>> timers_;
  ListenerList listeners_;
  std::shared_ptr<TransformCore> transforms_[4];
  VisualState visual_;
  double kf_alpha_ = 1;    // alpha of the key-frame transform
  double fade_alpha_ = 1;  // alpha of the alpha transform
  double kf_angle_ = 0;
  double spin_angle_ = 0;
  std::optional<Point> pivot_;
  std::uint64_t next_child_seq_ = 0;
  std::shared_ptr<TickCore> tick_core_;
  Lifetime life_;
};

// The engine's container kind.
using Container = Widget;

// Makes a widget owned by a shared reference (the way every widget is made).
template <class T, class... Args>
std::shared_ptr<T> Make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

namespace detail {
// Makes a widget whose constructor is protected: the first step of a two-step object. Only the
// two-step factories (MakeDialog, MakeScreen) call it, and they run the second step at once.
template <class T, class... Args>
std::shared_ptr<T> MakeUnbuilt(Args&&... args) {
  struct Unbuilt : T {
    explicit Unbuilt(Args&&... a) : T(std::forward<Args>(a)...) {}
  };
  return std::make_shared<Unbuilt>(std::forward<Args>(args)...);
}
}  // namespace detail

// Calls `Tick` of every widget registered for ticks whose subtree is not frozen. The frame pump
// calls it after the transforms.
void AdvanceTicking(double ms);
// Detaches the widgets deleted so far. The frame pump calls it at the end of every frame.
void FlushDeletions();
int PendingDeletions();

}  // namespace qm::engine
