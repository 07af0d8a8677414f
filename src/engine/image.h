// An image: a sprite shown whole, tiled or tiled with mirroring, with an anchor (hotspot), or an
// animation played by id that reports `kEventAnimationFinished` when a play ends.
#pragma once

#include <cstdint>
#include <string>

#include "engine/widget.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

inline constexpr const char* kEmptySprite = "nill_spr";

enum class FillMode { Whole = 0, Tiled = 1, MirroredTiled = 2 };

class Image : public Widget {
 public:
  explicit Image(std::string id = "", std::string sprite = "");
  const char* Kind() const override { return "image"; }

  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  const std::string& sprite() const { return sprite_; }
  // The anchor point, relative to the image's top-left corner.
  void SetHotspot(double x, double y) { hotspot_ = {x, y}; }
  Point hotspot() const { return hotspot_; }

  void SetFillMode(FillMode mode) { fill_ = mode; }
  FillMode fill_mode() const { return fill_; }
  // Size of one tile of the tiled modes.
  void SetTextureSize(double w, double h) { tex_size_ = {w, h}; }
  Point texture_size() const { return tex_size_; }
  // Mirrors a whole image within its rectangle; in the mirrored fill, the axes along which every
  // second tile is mirrored (a plain tiled fill shows its tiles unmirrored).
  void SetFlip(bool horizontal, bool vertical);
  bool flip_x() const { return flip_x_; }
  bool flip_y() const { return flip_y_; }

  // ---- animation ----
  // Sets the animation by id; its frames and length come from the resources (`FindAnimationInfo`,
  // one frame over a second when unknown), or are given. The image shows frame 0 and is stopped.
  void SetAnimation(std::string animation_id);
  void SetAnimation(std::string animation_id, int frames, double duration_ms);
  const std::string& animation() const { return animation_; }
  void SetLooping(bool loop) { loop_ = loop; }
  bool looping() const { return loop_; }
  // Plays from the current frame (from frame 0 after a finished play). A looping animation plays
  // until stopped; another one stops at its last frame and reports `kEventAnimationFinished`.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  void SetFrame(int frame);
  int frame() const;
  int frame_count() const { return info_.frames; }
  double animation_duration() const { return info_.duration_ms; }

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;
  void OnDeleted() override { playing_ = false; }

 private:
  std::string sprite_;
  Point hotspot_;
  FillMode fill_ = FillMode::Whole;
  Point tex_size_;
  bool flip_x_ = false;
  bool flip_y_ = false;
  std::string animation_;
  AnimationInfo info_;
  bool loop_ = false;
  bool playing_ = false;
  double anim_time_ = 0;  // ms into the current play
  std::int64_t play_frame_ = -1;
};

}  // namespace qm::engine
