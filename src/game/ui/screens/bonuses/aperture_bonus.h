// `ApertureBonus`: what the magic ball and the sun share. A timed bonus whose picture sits on the
// night layer's aperture and follows it: it listens to the aperture's changes while it runs, holds
// one pointer-tracking request (by which the aperture follows the player's pointer), makes its
// sprite the aperture's hit sprite, and shields the taps that land on its picture so that they do
// not move the aperture.
#pragma once

#include <memory>
#include <string>

#include "engine/events.h"
#include "engine/image.h"
#include "game/ui/screens/bonuses/bonus.h"

namespace qm {

class ApertureBonus : public TimedBonus {
 public:
  // The picture's size (its tap area), the touch catcher's size, and their places measured from
  // the corner of the sprite centred on the aperture's centre.
  static constexpr engine::Point kImageSize{190, 256};
  static constexpr engine::Point kFingerSize{80, 80};
  static constexpr engine::Point kImageOffset{0, 40};
  static constexpr engine::Point kFingerOffset{55, 200};
  // The reference square, centred on the aperture, from which the small parts are placed.
  static constexpr double kPictureSize = 90;

  ApertureBonus(std::string id, std::string sprite, TableRef save, TableRef statistics,
                HOScene* scene);

  // Whether the point (of the picture) lies on the bonus's picture, edges included.
  bool IsClicked(engine::Point point) const override;
  void Unload() override;
  bool HoldsMouseTrack() const { return holds_track_; }

 protected:
  // The picture that shields taps, or none.
  virtual engine::Widget* Picture() const = 0;
  // Places the bonus's parts on the aperture; run at every aperture change while followed.
  virtual void Follow() = 0;

  // An image of the sprite (none: a touch catcher) of that size, transparent to taps or not.
  static std::shared_ptr<engine::Image> MakeImage(const std::string& id, const std::string& sprite,
                                                  engine::Point size, bool transparent);
  void StartFollowing();
  void StopFollowing();
  // Takes the pointer-tracking request unless the bonus holds one, and the hit sprite.
  void HoldAperture();
  // Gives the request back (when held) and clears the hit sprite.
  void ReleaseAperture();
  engine::Point ApertureCentre() const;
  // Where the sprite would have its top-left corner, centred on the point.
  engine::Point SpriteCorner(engine::Point centre) const;
  const std::string& sprite() const { return sprite_; }

 private:
  std::string sprite_;
  engine::Point sprite_size_;
  std::unique_ptr<engine::Lifetime> follow_life_;
  bool holds_track_ = false;
};

}  // namespace qm
