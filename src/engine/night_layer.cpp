// The night layer and its aperture.
#include "engine/night_layer.h"

#include <algorithm>
#include <cmath>

#include "core/value.h"
#include "engine/painter.h"
#include "engine/tree_dump.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

namespace {

// The share of a round aperture's radius over which the dark comes in.
constexpr double kRoundApertureSoftness = 0.25;

// A pass share: 0 or more, 0 for a share that is no number.
double Share(double share) {
  return std::isfinite(share) ? std::max(0.0, share) : 0;
}

// One axis: the start of a span of `size` kept within [lo - pass, hi + pass - size].
double ClampAxis(double start, double size, double lo, double hi, double pass) {
  // With a track from 0 to 100, a size of 40 and a pass of 10, the start may lie from -10 to 70,
  // so 90 becomes 70.
  const double min = lo - pass;
  const double max = hi + pass - size;
  // A span too large for the range is centred on the track, as std::clamp needs min <= max. Size
  // 140 in the same example gives -10 and -30, so the start is -20.
  if (min > max) return (lo + hi - size) / 2;
  return std::clamp(start, min, max);
}

// Guards both aperture setters, as a NaN would otherwise run through the clamping and the glide
// into the aperture.
bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

Value RectValue(const Rect& r) {
  TableRef t = Table::New();
  t->RawSet("x", r.x);
  t->RawSet("y", r.y);
  t->RawSet("w", r.w);
  t->RawSet("h", r.h);
  return t;
}

}  // namespace

NightLayer::NightLayer(std::string id) : FadedContainer(std::move(id)) {
  SetAlpha(0);
}

void NightLayer::SetOffRectAllow(double share) {
  allow_ = Share(share);
}

void NightLayer::SetTutorialOffRectAllow(double share) {
  tutorial_allow_ = Share(share);
}

void NightLayer::EnableTutorialShift(bool on) {
  tutorial_shift_ = on;
}

Rect NightLayer::Clamped(const Rect& a) const {
  // An empty track sets no limits. Otherwise the pass is a share of the aperture's own size: at
  // 0.25, an aperture 200 wide may reach 50 past either side.
  if (track_.Empty()) return a;
  Rect r = a;
  const double allow = off_rect_allow();
  r.x = ClampAxis(a.x, a.w, track_.x, track_.Right(), a.w * allow);
  r.y = ClampAxis(a.y, a.h, track_.y, track_.Bottom(), a.h * allow);
  return r;
}

Edges NightLayer::ApertureEdges() const {
  return {aperture_.x, aperture_.y, aperture_.Right(), aperture_.Bottom()};
}

void NightLayer::Apply(const Rect& aperture) {
  // An unchanged aperture sends no event. A changed one is stored before the dispatch, so a
  // handler that reads it gets the new value.
  if (aperture == aperture_) return;
  aperture_ = aperture;
  Dispatch(kEventApertureChanged, RectValue(aperture_));
}

void NightLayer::SetAperture(const Rect& aperture) {
  if (!Finite(aperture)) return;
  // Ends a running glide, whose next tick would otherwise overwrite this aperture. A rectangle
  // that isn't finite has returned above and leaves the glide running.
  gliding_ = false;
  Rect r = aperture;
  r.w = std::max(0.0, r.w);
  r.h = std::max(0.0, r.h);
  Apply(Clamped(r));
}

void NightLayer::SetApertureAnim(double seconds, const Rect& aperture) {
  if (!Finite(aperture)) return;
  // Without a usable duration the aperture jumps at once, which also keeps Tick from dividing by
  // zero.
  if (!std::isfinite(seconds) || seconds <= 0) return SetAperture(aperture);
  Rect r = aperture;
  r.w = std::max(0.0, r.w);
  r.h = std::max(0.0, r.h);
  // Starts from where the aperture is now, so a glide begun during another one carries on without
  // a jump. The target is clamped once, here; Tick doesn't clamp the positions in between.
  glide_from_ = aperture_;
  glide_to_ = Clamped(r);
  glide_elapsed_ = 0;
  // Tick counts in milliseconds.
  glide_duration_ = seconds * 1000;
  gliding_ = true;
  RegisterTicking();
}

void NightLayer::CentreApertureOn(Point centre) {
  // Keeps the present size, which during a glide is the size reached so far, and ends that glide
  // through SetAperture. A 40x20 aperture centred on (100,100) gets its corner at (80,90) before
  // clamping.
  SetAperture({centre.x - aperture_.w / 2, centre.y - aperture_.h / 2, aperture_.w, aperture_.h});
}

Rect NightLayer::ApertureHitRect() const {
  // With a hit sprite of known size, the hit area is that size centred on the aperture, whatever
  // the aperture measures; otherwise it is the aperture itself.
  if (!hit_sprite_.empty()) {
    if (auto size = SpriteSize(hit_sprite_)) {
      Point c = aperture_.Center();
      return {c.x - size->x / 2, c.y - size->y / 2, size->x, size->y};
    }
  }
  return aperture_;
}

void NightLayer::Tick(double ms) {
  FadedContainer::Tick(ms);
  if (!gliding_) return;
  glide_elapsed_ += ms;
  const double f = std::min(1.0, glide_elapsed_ / glide_duration_);
  // Cleared before Apply sends its event, so that a glide started in answer to it isn't switched
  // off here. The share is capped at 1, so a long last tick lands exactly on the target.
  if (f >= 1) gliding_ = false;
  Apply({Lerp(glide_from_.x, glide_to_.x, f), Lerp(glide_from_.y, glide_to_.y, f),
         Lerp(glide_from_.w, glide_to_.w, f), Lerp(glide_from_.h, glide_to_.h, f)});
}

void NightLayer::Draw(Painter& painter) const {
  DrawAt(painter, 1);
}

void NightLayer::DrawAt(Painter& painter, double darkness) const {
  const Rect& area = rect();
  // Darkness scales the colour's own alpha: 200 at a darkness of 0.5 draws with 100. Values
  // outside 0 to 1 are clamped.
  const int alpha = static_cast<int>(std::lround(AlphaOf(color_) * std::clamp(darkness, 0.0, 1.0)));
  if (alpha > 0 && round_) {
    const Color dark = MakeColor(RedOf(color_), GreenOf(color_), BlueOf(color_), alpha);
    painter.FillAroundOval(area, aperture_, dark, kRoundApertureSoftness);
  } else if (alpha > 0) {
    const Color dark = MakeColor(RedOf(color_), GreenOf(color_), BlueOf(color_), alpha);
    // The dark in four bands around the aperture, each cut to the layer's rectangle.
    const Rect& a = aperture_;
    // The clamped edges keep every band's size at 0 or more, even with the aperture outside the
    // layer. In a 100x100 area, an aperture from (30,20) to (60,50) leaves bands of 100x20,
    // 100x50, 30x30 and 40x30; they don't overlap, so a translucent dark is never laid on twice.
    const double top = std::clamp(a.y, area.y, area.Bottom());
    const double bottom = std::clamp(a.Bottom(), area.y, area.Bottom());
    const double left = std::clamp(a.x, area.x, area.Right());
    const double right = std::clamp(a.Right(), area.x, area.Right());
    painter.FillRect({area.x, area.y, area.w, top - area.y}, dark);
    painter.FillRect({area.x, bottom, area.w, area.Bottom() - bottom}, dark);
    painter.FillRect({area.x, top, left - area.x, bottom - top}, dark);
    painter.FillRect({right, top, area.Right() - right, bottom - top}, dark);
  }
  // Stands outside the alpha branches, so the track's outline shows even when there is no dark to
  // draw.
  if (debug_draw_) painter.StrokeRect(track_, MakeColor(255, 0, 0), 1);
}

std::string NightLayer::Describe() const {
  const Edges e = ApertureEdges();
  std::string out = "dark=" + DumpNumber(alpha());
  if (IsFading()) out += " to " + DumpNumber(fade_target());
  out += " aperture=" + DumpNumber(e.left) + "," + DumpNumber(e.top) + "," + DumpNumber(e.right) +
         "," + DumpNumber(e.bottom);
  if (gliding_) {
    out += " gliding to " + DumpNumber(glide_to_.x) + "," + DumpNumber(glide_to_.y) + "," +
           DumpNumber(glide_to_.Right()) + "," + DumpNumber(glide_to_.Bottom());
  }
  // The track is written as corner and size, unlike the aperture and the glide target, which are
  // written as four edges.
  out += " track=" + DumpNumber(track_.x) + "," + DumpNumber(track_.y) + " " +
         DumpNumber(track_.w) + "x" + DumpNumber(track_.h) +
         " pass=" + DumpNumber(off_rect_allow());
  if (IsMouseTracking()) out += " tracking";
  if (!hit_sprite_.empty()) out += " hit=" + hit_sprite_;
  return out;
}

}  // namespace qm::engine
