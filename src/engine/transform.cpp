// Key-frame, alpha, motion and rotation transforms and their advance on the frame pump. The
// widget's transform methods live here beside the transform records they drive.
#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/error.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/widget.h"

namespace qm::engine {

// Runs up to one transform of each kind per widget and reports their progress. The kind indexes
// the widget's transforms_ slots, and a TransformCore is shared between its slot and the running
// list in TransformState. The Run methods fill a core and hand it to StartTransformCore, which
// retires the slot's previous core by marking it dead. AdvanceTransforms then adds time, lets
// Apply write the new state into the widget, and collects notices whose callbacks and events go
// out once the whole list has advanced.
enum TransformKind { kKeyFrame = 0, kAlpha = 1, kMotion = 2, kRotation = 3 };

// The record of one transform. Only the fields of its kind are filled; the others keep their
// defaults. Once dead is set, the core is no longer advanced and leaves the running list on the
// next pass.
struct TransformCore {
  Widget* owner = nullptr;
  Lifetime::Token owner_life;  // the owner pointer is good while this holds
  int kind = kKeyFrame;
  bool dead = false;
  bool started = false;
  double elapsed = 0;
  std::int64_t start_frame = -1;
  KeyFrameTransform keyframes;          // kKeyFrame
  double from = 0, to = 0;              // kAlpha
  std::vector<RotationFrame> rotation;  // kRotation
  Point from_p, to_p;                   // kMotion
  double duration = 0;
  TransformCallback on_finish;  // the simple kinds
  // Key frames: the next frame whose start callback is due, in the play counted by `play`.
  std::size_t next_frame = 0;
  std::int64_t play = 0;

  // Applies the state at time `t` (ms) to the owner.
  void Apply(double t);
  // Frames whose time the transform has reached since the last call, in order.
  void DueFrames(std::vector<std::size_t>& out);
  static void Recompose(Widget& w);
};

namespace {
struct TransformState {
  std::vector<std::shared_ptr<TransformCore>> running;
};
TransformState& State() {
  return Run().Get<TransformState>();
}

const char* KindName(int kind) {
  switch (kind) {
    case kAlpha:
      return "alpha";
    case kMotion:
      return "motion";
    case kRotation:
      return "rotation";
    default:
      return "keyframe";
  }
}

// A duration of zero or less counts as complete, which also avoids dividing by zero.
double Fraction(double t, double duration) {
  if (duration <= 0) return 1;
  return std::clamp(t / duration, 0.0, 1.0);
}
}  // namespace

// Key frames, fades and rotations keep separate parts, so they can run together without
// overwriting each other. A key-frame alpha of 0.5 under a fade at 0.5 shows 0.25, and angles of
// 30 and 15 add up to 45.
void TransformCore::Recompose(Widget& w) {
  w.visual_.alpha = w.kf_alpha_ * w.fade_alpha_;
  w.visual_.angle = w.kf_angle_ + w.spin_angle_;
}

// Writes through owner unchecked, so the caller must know that the widget is alive.
void TransformCore::Apply(double t) {
  Widget& w = *owner;
  switch (kind) {
    case kKeyFrame: {
      KeyFrame f = InterpolateKeyFrames(keyframes.frames, t);
      w.visual_.dx = f.x;
      w.visual_.dy = f.y;
      w.visual_.scale_x = f.scale_x;
      w.visual_.scale_y = f.scale_y;
      // A relative anchor is worked out again at each step, so it follows a widget that a motion
      // moves meanwhile.
      w.visual_.anchor = keyframes.anchor_relative
                             ? Point{w.x() + keyframes.anchor.x, w.y() + keyframes.anchor.y}
                             : keyframes.anchor;
      w.kf_angle_ = f.angle;
      w.kf_alpha_ = f.alpha;
      break;
    }
    case kAlpha:
      w.fade_alpha_ = Lerp(from, to, Fraction(t, duration));
      break;
    case kMotion: {
      double f = Fraction(t, duration);
      w.SetPosition(Lerp(from_p.x, to_p.x, f), Lerp(from_p.y, to_p.y, f));
      break;
    }
    case kRotation: {
      w.spin_angle_ = InterpolateRotation(rotation, t);
      const Point pivot = w.pivot();
      w.visual_.anchor = {w.x() + pivot.x, w.y() + pivot.y};
      break;
    }
  }
  Recompose(w);
}

// Works from elapsed, not from the wrapped time given to Apply, so it can tell one play from the
// next. With a duration of 400, three plays and elapsed 950, play becomes 2 and local 150, so
// frames at 0 and 100 are due.
void TransformCore::DueFrames(std::vector<std::size_t>& out) {
  const auto& frames = keyframes.frames;
  if (frames.empty()) return;
  const double d = duration;
  const bool repeats = d > 0 && keyframes.play_times != 1;
  if (repeats) {
    // A frame step longer than a play skips the plays it jumped over.
    std::int64_t now = static_cast<std::int64_t>(std::floor(elapsed / d));
    // Holds the count at the last play. In the same example, elapsed 1250 gives 3, capped to 2,
    // and local 450 still reaches the frame at 400.
    if (keyframes.play_times > 0) now = std::min<std::int64_t>(now, keyframes.play_times - 1);
    if (now > play) {
      play = now;
      next_frame = 0;
    }
  }
  const double local = repeats ? elapsed - static_cast<double>(play) * d : elapsed;
  // next_frame only moves forward within a play, so a frame is reported once even if several steps
  // pass its time.
  while (next_frame < frames.size() && frames[next_frame].time_ms <= local) {
    out.push_back(next_frame++);
  }
}

// Needs frames in time order. The two early returns leave only times strictly inside the list, so
// the search ends on a frame later than t. Of frames sharing a time it takes the last as the
// start: with angles 0 and 90 both at 100, t = 100 gives 90 when another frame follows, which
// makes a jump.
double InterpolateRotation(const std::vector<RotationFrame>& frames, double t) {
  if (frames.empty()) return 0;
  if (t <= frames.front().time_ms) return frames.front().angle;
  if (t >= frames.back().time_ms) return frames.back().angle;
  std::size_t i = 1;
  while (i < frames.size() && frames[i].time_ms <= t) ++i;
  const RotationFrame& a = frames[i - 1];
  const RotationFrame& b = frames[i];
  const double span = b.time_ms - a.time_ms;
  return Lerp(a.angle, b.angle, span > 0 ? (t - a.time_ms) / span : 1);
}

// Searches as InterpolateRotation does, then blends every field by the same fraction. Between
// frames at 100 and 300, t = 150 gives 0.25, so x going from 0 to 40 reads 10.
KeyFrame InterpolateKeyFrames(const std::vector<KeyFrame>& frames, double t) {
  if (frames.empty()) return {};
  if (t <= frames.front().time_ms) return frames.front();
  if (t >= frames.back().time_ms) return frames.back();
  std::size_t i = 1;
  while (i < frames.size() && frames[i].time_ms <= t) ++i;
  const KeyFrame& a = frames[i - 1];
  const KeyFrame& b = frames[i];
  double span = b.time_ms - a.time_ms;
  double f = span > 0 ? (t - a.time_ms) / span : 1;
  KeyFrame r;
  r.time_ms = t;
  r.x = Lerp(a.x, b.x, f);
  r.y = Lerp(a.y, b.y, f);
  r.scale_x = Lerp(a.scale_x, b.scale_x, f);
  r.scale_y = Lerp(a.scale_y, b.scale_y, f);
  r.angle = Lerp(a.angle, b.angle, f);
  r.alpha = Lerp(a.alpha, b.alpha, f);
  return r;
}

namespace {
// A pair {x, y} given as a list or with keys x and y; nothing when absent.
bool ReadPair(const Value& v, double& x, double& y) {
  // Each coordinate falls back to its key on its own, so {5, y = 7} reads as 5 and 7. On failure x
  // and y keep their values.
  Table* t = v.TablePtr();
  if (!t) return false;
  Value vx = t->RawGet(1), vy = t->RawGet(2);
  if (vx.IsNil()) vx = t->RawGet("x");
  if (vy.IsNil()) vy = t->RawGet("y");
  if (!vx.IsNumber() || !vy.IsNumber()) return false;
  x = vx.AsNumber();
  y = vy.AsNumber();
  return true;
}

[[noreturn]] void BadFrame(std::size_t n, const char* field, const char* expected) {
  throw GameError("key frame " + std::to_string(n) + ": '" + field + "' must be " + expected);
}
}  // namespace

// Builds one KeyFrame per list entry and throws at the first bad one, so no partial list is
// returned. Frame numbers in the messages count from 1 in the order given, before sorting.
std::vector<KeyFrame> KeyFramesFromTable(const Value& list) {
  std::vector<KeyFrame> out;
  Table* t = list.TablePtr();
  if (!t) throw GameError("key frames must be a list of tables");
  std::size_t n = 0;
  for (const Value& entry : t->ListPart()) {
    ++n;
    Table* f = entry.TablePtr();
    if (!f) throw GameError("key frame " + std::to_string(n) + " is not a table");
    KeyFrame k;
    // The first name present wins: position is not looked at when offset is given.
    for (const char* name : {"offset", "position"}) {
      Value v = f->RawGet(name);
      if (v.IsNil()) continue;
      if (!ReadPair(v, k.x, k.y)) BadFrame(n, name, "a list {x, y}");
      break;
    }
    Value scale = f->RawGet("scale");
    if (scale.IsNumber()) {
      k.scale_x = k.scale_y = scale.AsNumber();
    } else if (!scale.IsNil() && !ReadPair(scale, k.scale_x, k.scale_y)) {
      BadFrame(n, "scale", "a number or a list {x, y}");
    }
    // An absent field leaves the default in place. The factor converts units: a time of 0.25
    // seconds is stored as 250 ms.
    auto number = [&](const char* name, double& into, double factor) {
      Value v = f->RawGet(name);
      if (v.IsNil()) return;
      if (!v.IsNumber()) BadFrame(n, name, "a number");
      into = v.AsNumber() * factor;
    };
    number("angle", k.angle, 1);
    number("alpha", k.alpha, 1);
    number("time", k.time_ms, 1000);
    out.push_back(k);
  }
  // Interpolation relies on time order. The stable sort keeps frames of equal time as listed,
  // which decides the direction of a jump.
  std::stable_sort(out.begin(), out.end(),
                   [](const KeyFrame& a, const KeyFrame& b) { return a.time_ms < b.time_ms; });
  return out;
}

// ---- the widget's transform methods ----

void Widget::StartTransformCore(int kind, std::shared_ptr<TransformCore> core) {
  if (deleted_) return;
  // The old core is only marked here, since the running list may be in the middle of a pass;
  // AdvanceTransforms removes it.
  if (auto& old = transforms_[kind]) old->dead = true;
  core->owner = this;
  core->owner_life = life_.GetToken();
  core->kind = kind;
  // Remembers the starting frame so that AdvanceTransforms does not charge the transform for that
  // frame's time.
  core->start_frame = InFrame() ? FrameCount() : -1;
  transforms_[kind] = core;
  State().running.push_back(std::move(core));
}

void Widget::RunTransform(KeyFrameTransform transform) {
  auto core = std::make_shared<TransformCore>();
  core->keyframes = std::move(transform);
  core->duration = core->keyframes.DurationMs();
  StartTransformCore(kKeyFrame, core);
  // Shows the first frame at once, without waiting for the pump. It must follow
  // StartTransformCore, because Apply needs the owner set there.
  core->Apply(0);
}

void Widget::RunAlphaTransform(double from, double to, double ms, TransformCallback on_finish) {
  auto core = std::make_shared<TransformCore>();
  core->from = from;
  core->to = to;
  core->duration = ms;
  core->on_finish = std::move(on_finish);
  StartTransformCore(kAlpha, core);
  core->Apply(0);
}

// Starts from the widget's present position, so nothing has to be applied before the first step.
void Widget::RunMotion(Point to, double ms, TransformCallback on_finish) {
  auto core = std::make_shared<TransformCore>();
  core->from_p = position();
  core->to_p = to;
  core->duration = ms;
  core->on_finish = std::move(on_finish);
  StartTransformCore(kMotion, core);
}

void Widget::RunRotation(double from, double to, double ms, TransformCallback on_finish) {
  RotationTransform transform;
  transform.frames = {{0, from}, {ms, to}};
  transform.on_finish = std::move(on_finish);
  RunRotation(std::move(transform));
}

void Widget::RunRotation(RotationTransform transform) {
  auto core = std::make_shared<TransformCore>();
  // The duration comes from the last frame, so it is read before the frames are moved away.
  core->duration = transform.DurationMs();
  core->rotation = std::move(transform.frames);
  core->on_finish = std::move(transform.on_finish);
  StartTransformCore(kRotation, core);
  core->Apply(0);
}

// Sets the same part of the angle that a rotation drives, so a running rotation overwrites it at
// its next step.
void Widget::SetAngle(double degrees) {
  spin_angle_ = degrees;
  const Point p = pivot();
  visual_.anchor = {x() + p.x, y() + p.y};
  TransformCore::Recompose(*this);
}

// Measured from the widget's top-left corner. Without a set pivot it is the centre: (40, 20) for a
// widget of 80 by 40.
Point Widget::pivot() const {
  return pivot_.value_or(Point{rect_.w / 2, rect_.h / 2});
}

// The widget keeps the look and position last applied; nothing is rewound.
void Widget::StopTransforms() {
  for (auto& core : transforms_) {
    if (core) core->dead = true;
    core.reset();
  }
}

// A finished core stays in its slot, marked dead, until its finish notice is handled, so a filled
// slot alone does not mean running.
bool Widget::IsTransformRunning() const {
  for (const auto& core : transforms_)
    if (core && !core->dead) return true;
  return false;
}

void Widget::ResetVisual() {
  visual_ = VisualState{};
  // The separate parts are reset too, or the next Recompose would bring the old alpha and angle
  // back.
  kf_alpha_ = fade_alpha_ = 1;
  kf_angle_ = spin_angle_ = 0;
}

// ---- the frame step ----

void AdvanceTransforms(double ms) {
  auto& s = State();
  const std::int64_t frame = InFrame() ? FrameCount() : -2;
  enum class Step { Start, Frame, Finish };
  struct Notice {
    std::shared_ptr<TransformCore> core;
    Step step;
    std::size_t frame = 0;
  };
  std::vector<Notice> notices;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < s.running.size(); ++i) {
    auto core = s.running[i];
    if (core->dead || !core->owner_life.Alive()) continue;
    s.running[keep++] = core;
    // A frozen transform stays listed but gains no time, and its start notice waits as well.
    if (core->owner->IsFrozen()) continue;
    if (!core->started) {
      core->started = true;
      notices.push_back({core, Step::Start});
    }
    if (core->start_frame != frame) core->elapsed += ms;
    double t = core->elapsed;
    bool done = false;
    if (core->kind == kKeyFrame) {
      // With a duration of 400 and two plays, t = 900 passes the total of 800 and ends on 400, the
      // last frame. With endless play the same t wraps to 100.
      int plays = core->keyframes.play_times;
      double total = core->duration * plays;
      if (plays > 0 && t >= total) {
        t = core->duration;
        done = true;
      } else if (core->duration > 0 && t > core->duration) {
        t = std::fmod(t, core->duration);
      } else if (core->duration <= 0) {
        done = plays > 0;
      }
    } else if (t >= core->duration) {
      t = core->duration;
      done = true;
    }
    core->Apply(t);
    if (core->kind == kKeyFrame && !core->keyframes.frame_started.empty()) {
      std::vector<std::size_t> due;
      core->DueFrames(due);
      const auto& callbacks = core->keyframes.frame_started;
      for (std::size_t f : due)
        if (f < callbacks.size() && callbacks[f]) notices.push_back({core, Step::Frame, f});
    }
    if (done) {
      core->dead = true;
      notices.push_back({core, Step::Finish});
    }
  }
  // Trimmed before the callbacks, which may append new transforms to this same list.
  s.running.resize(keep);
  // Callbacks run after every transform advanced; they may start transforms and delete widgets.
  for (auto& n : notices) {
    if (!n.core->owner_life.Alive()) continue;
    Widget* w = n.core->owner;
    // Keeps the widget alive until its callback and event are done.
    auto keep_alive = w->weak_from_this().lock();
    if (n.step == Step::Frame) {
      // A frame's callback belongs to the transform that is still the widget's own.
      if (w->transforms_[n.core->kind] != n.core) continue;
      TransformCallback cb = n.core->keyframes.frame_started[n.frame];
      Guard([&] { cb(*w); });
      continue;
    }
    const bool finish = n.step == Step::Finish;
    // The slot is emptied before the callback, so the callback can start another transform of this
    // kind. The comparison spares one that an earlier callback has already put there.
    if (finish && w->transforms_[n.core->kind] == n.core) w->transforms_[n.core->kind].reset();
    TransformCallback cb;
    // Only key frames have a start callback, but the started and finished events below go out for
    // every kind.
    if (n.core->kind == kKeyFrame)
      cb = finish ? n.core->keyframes.on_finish : n.core->keyframes.on_start;
    else if (finish)
      cb = n.core->on_finish;
    if (cb) Guard([&] { cb(*w); });
    if (!w->IsDeleted())
      w->Dispatch(finish ? kEventTransformFinished : kEventTransformStarted,
                  KindName(n.core->kind));
  }
}

// Frozen transforms count; dead ones still waiting for removal do not.
int RunningTransformCount() {
  int n = 0;
  for (const auto& core : State().running)
    if (!core->dead && core->owner_life.Alive()) ++n;
  return n;
}

}  // namespace qm::engine
