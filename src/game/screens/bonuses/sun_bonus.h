// `SunBonus`: for the bonus's time a sun frame sits on the ice-covered picture at the aperture's
// centre and follows the player's pointer, melting the ice wherever it goes.
#pragma once

#include <memory>

#include "engine/events.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "game/screens/bonuses/bonus.h"

namespace qm {

class SunBonus : public TimedBonus {
 public:
  static constexpr const char* kFrameSprite = "bonus_sun_frame_spr";
  static constexpr engine::Point kImageSize{190, 256};
  static constexpr engine::Point kFingerSize{80, 80};
  static constexpr double kPictureSize = 90;
  static constexpr engine::Point kParticleOffset{43, 39};
  static constexpr engine::Point kFrameOffset{0, 40};
  static constexpr engine::Point kFingerOffset{55, 200};

  SunBonus(TableRef save, TableRef statistics, BonusScene* scene);
  ~SunBonus() override;

  bool DoActivate() override;
  bool IsClicked(engine::Point point) const override;
  void Unload() override;
  // While true the ice ignores ordinary touches.
  void DisableIceTouch(bool value);

  engine::Image* frame() const { return frame_.get(); }
  bool HoldsMouseTrack() const { return holds_track_; }

 protected:
  bool DoCanBeActivated() override;
  void DoRestore() override { DoActivate(); }
  void DoFinish(bool instant) override;

 private:
  void CleanUp();
  void Follow();
  void GiveBackMouseTrack();

  std::shared_ptr<engine::Image> frame_;
  std::shared_ptr<engine::Image> finger_;
  std::shared_ptr<engine::ParticleEmitter> emitter_;
  engine::Point frame_size_{kImageSize};
  std::unique_ptr<engine::Lifetime> follow_life_;
  bool holds_track_ = false;
};

}  // namespace qm
