// The night layer: a faded container of one colour laid over a picture, with one movable
// see-through window, the aperture. Its alpha is how dark it is (0 light, 1 the full colour).
//
// Everything is in the coordinates of the picture it lies on (a zoom view's content). The
// aperture is a rectangle that is kept within the track area, which it may pass by at most the
// allowed share of its own width and height (a share of 1 lets it leave the area entirely; an
// empty track area sets no bounds). It is set at once or glides to a new rectangle over a time;
// every change reports `kEventApertureChanged` (value: a table {x, y, w, h}).
//
// Pointer tracking is the widget's mouse tracking: while it is on, the zoom views the layer is
// joined to move the aperture with the player's pointer (zoom_view.h). A touch grabs the aperture
// when it lands on it: within the hit sprite's rectangle centred on the aperture's centre when a
// hit sprite is set, within the aperture otherwise. The layer itself never takes taps.
//
// The allowed pass is switchable: a layer keeps its own pass and a wider one for the tutorial's
// hints and the pause darkening, and `EnableTutorialShift` chooses between them.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/faded_container.h"

namespace qm::engine {

inline constexpr const char* kEventApertureChanged = "aperture_changed";

// An aperture's rectangle by its edges, as the game reads it.
struct Edges {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

class NightLayer : public FadedContainer {
 public:
  // Starts light (alpha 0), with the aperture empty at 0, 0.
  explicit NightLayer(std::string id = "");
  const char* Kind() const override { return "night_layer"; }

  // The colour of the dark at its full darkness.
  void SetColor(Color color) { color_ = color; }
  Color color() const { return color_; }
  void SetApertureSprite(std::string sprite) { aperture_sprite_ = std::move(sprite); }
  const std::string& aperture_sprite() const { return aperture_sprite_; }
  void SetDebugDraw(bool on) { debug_draw_ = on; }
  // A round aperture lights the ellipse in its rectangle, softly edged, as a lamp lights a pool;
  // otherwise the whole rectangle is clear.
  void SetApertureRound(bool on) { round_ = on; }
  bool aperture_round() const { return round_; }
  bool debug_draw() const { return debug_draw_; }

  // ---- the track area and the allowed pass ----
  void SetTrackRect(const Rect& area) { track_ = area; }
  const Rect& track_rect() const { return track_; }
  // The share of the aperture's size by which it may pass the track area (0 or more): the
  // layer's own pass, and the pass while the tutorial's shift is on. Each takes effect at once
  // when it is the one chosen.
  void SetOffRectAllow(double share);
  void SetTutorialOffRectAllow(double share);
  // Chooses the tutorial's pass (true) or the layer's own (false).
  void EnableTutorialShift(bool on);
  bool tutorial_shift() const { return tutorial_shift_; }
  // The pass in use.
  double off_rect_allow() const { return tutorial_shift_ ? tutorial_allow_ : allow_; }
  // The rectangle moved into the track area and its pass; its size stays. An aperture too large
  // for the room it has on an axis is centred on the track area there.
  Rect Clamped(const Rect& aperture) const;

  // ---- the aperture ----
  const Rect& aperture() const { return aperture_; }
  Edges ApertureEdges() const;
  // Moves and sizes the aperture at once (kept within the track area); a glide stops.
  void SetAperture(const Rect& aperture);
  // Glides the aperture to the rectangle (kept within the track area) over `seconds` (0 or less:
  // at once); the position and the size change evenly.
  void SetApertureAnim(double seconds, const Rect& aperture);
  bool IsApertureMoving() const { return gliding_; }
  // Keeps the size and puts the centre at the point (kept within the track area).
  void CentreApertureOn(Point centre);

  // ---- touches ----
  // The sprite whose rectangle, centred on the aperture's centre, answers touches on the
  // aperture; "" clears it.
  void SetApertureHitSprite(std::string sprite) { hit_sprite_ = std::move(sprite); }
  const std::string& aperture_hit_sprite() const { return hit_sprite_; }
  // The area that grabs a touch: the hit sprite's rectangle (when the resources know its size)
  // centred on the aperture's centre, else the aperture.
  Rect ApertureHitRect() const;
  bool ApertureTakesTouch(Point p) const { return ApertureHitRect().Contains(p.x, p.y); }

  Widget* HitTest(double, double, double) override { return nullptr; }
  std::string Describe() const override;
  // The dark over the layer's rectangle except the aperture, which stays clear (the ellipse in it,
  // softly edged, when it is round), and with debug drawing the track area's outline.
  void Draw(Painter& painter) const override;
  // The same at a darkness of its own, for a view the layer is joined to but does not hang in.
  void DrawAt(Painter& painter, double darkness) const;

 protected:
  void Tick(double ms) override;

 private:
  void Apply(const Rect& aperture);

  Color color_ = MakeColor(0, 0, 0);
  std::string aperture_sprite_;
  std::string hit_sprite_;
  bool debug_draw_ = false;
  bool round_ = false;
  Rect track_;
  double allow_ = 0;
  double tutorial_allow_ = 0;
  bool tutorial_shift_ = false;
  Rect aperture_;
  bool gliding_ = false;
  Rect glide_from_;
  Rect glide_to_;
  double glide_elapsed_ = 0;
  double glide_duration_ = 0;
};

}  // namespace qm::engine
