// Images and their animations.
#include "engine/image.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/painter.h"

namespace qm::engine {

Image::Image(std::string id, std::string sprite)
    : Widget(std::move(id)), sprite_(std::move(sprite)) {
  if (sprite_.empty()) sprite_ = kEmptySprite;
}

void Image::SetFlip(bool horizontal, bool vertical) {
  flip_x_ = horizontal;
  flip_y_ = vertical;
}

void Image::SetAnimation(std::string animation_id) {
  // Looked up before the id is moved into the other overload. An unknown id falls back to the
  // defaults of AnimationInfo.
  AnimationInfo info = FindAnimationInfo(animation_id).value_or(AnimationInfo{});
  SetAnimation(std::move(animation_id), info.frames, info.duration_ms);
}

void Image::SetAnimation(std::string animation_id, int frames, double duration_ms) {
  animation_ = std::move(animation_id);
  // At least one frame, because frame() and SetFrame clamp to frames - 1 and SetFrame divides by
  // the count.
  info_.frames = std::max(1, frames);
  info_.duration_ms = std::max(0.0, duration_ms);
  anim_time_ = 0;
  playing_ = false;
}

void Image::Play() {
  if (animation_.empty() || IsDeleted()) return;
  // A finished play starts over, while one stopped midway goes on from where it was.
  if (!loop_ && anim_time_ >= info_.duration_ms) anim_time_ = 0;
  playing_ = true;
  // Tick skips the frame in which Play was called, so the first picture isn't cut short. Outside a
  // frame -1 is stored and Tick compares with -2; the two differ, so that tick counts.
  play_frame_ = InFrame() ? FrameCount() : -1;
  RegisterTicking();
}

void Image::Stop() {
  playing_ = false;
}

void Image::SetFrame(int frame) {
  frame = std::clamp(frame, 0, info_.frames - 1);
  // The time at which the frame begins: frame 2 of 4 over 1000 ms is 500 ms, which frame() turns
  // back into 2.
  anim_time_ = info_.duration_ms * frame / info_.frames;
}

int Image::frame() const {
  // Without a duration there is nothing to divide by, and the last frame is shown.
  if (info_.duration_ms <= 0) return info_.frames - 1;
  int f = static_cast<int>(std::floor(anim_time_ / info_.duration_ms * info_.frames));
  // At the end of a play the time equals the duration and the quotient gives the frame count, one
  // too many.
  return std::clamp(f, 0, info_.frames - 1);
}

void Image::Tick(double ms) {
  if (!playing_) return;
  if (play_frame_ == (InFrame() ? FrameCount() : -2)) return;  // started in this frame
  anim_time_ += ms;
  if (loop_) {
    // The remainder is carried over so that loops keep their pace: 950 ms plus a tick of 100 in a
    // loop of 1000 gives 50.
    if (info_.duration_ms > 0) anim_time_ = std::fmod(anim_time_, info_.duration_ms);
    return;
  }
  if (anim_time_ < info_.duration_ms) return;
  anim_time_ = info_.duration_ms;
  // Cleared before the event goes out, so a handler that calls Play() starts a new play that isn't
  // undone here.
  playing_ = false;
  Dispatch(kEventAnimationFinished, animation_);
}

std::string Image::Describe() const {
  std::string out = "sprite=" + sprite_;
  if (fill_ == FillMode::Tiled) out += " fill=tiled";
  if (fill_ == FillMode::MirroredTiled) out += " fill=mirrored";
  if (!animation_.empty()) {
    out += " animation=" + animation_ + " frame=" + std::to_string(frame() + 1) + "/" +
           std::to_string(info_.frames);
    if (playing_) out += " playing";
  }
  return out;
}

void Image::Draw(Painter& painter) const {
  // An animation takes precedence over fill and flip. Flips reach the tiles in the mirrored fill
  // alone.
  if (animation_.empty() && fill_ != FillMode::Whole) {
    const bool mirrored = fill_ == FillMode::MirroredTiled;
    painter.SpriteTiles(sprite_, rect(), tex_size_, mirrored && flip_x_, mirrored && flip_y_);
  } else if (animation_.empty() && (flip_x_ || flip_y_)) {
    painter.SpriteMirrored(sprite_, rect(), flip_x_, flip_y_);
  } else if (animation_.empty()) {
    painter.Sprite(sprite_, rect());
  } else {
    painter.AnimationFrame(animation_, frame(), info_.frames, rect());
  }
}

}  // namespace qm::engine
