// `SunBonus`: for the bonus's time a sun frame sits on the ice-covered picture at the aperture's
// centre and follows the player's pointer, melting the ice wherever it goes.
#pragma once

#include <memory>

#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "game/ui/screens/bonuses/aperture_bonus.h"

namespace qm {

class SunBonus : public ApertureBonus {
 public:
  static constexpr const char* kFrameSprite = "bonus_sun_frame_spr";
  static constexpr engine::Point kParticleOffset{43, 39};

  SunBonus(TableRef save, TableRef statistics, HOScene* scene);
  ~SunBonus() override;

  bool DoActivate() override;
  void Unload() override;
  // While true the ice ignores ordinary touches.
  void DisableIceTouch(bool value);

  engine::Image* frame() const { return frame_.get(); }

 protected:
  bool DoCanBeActivated() override;
  void DoRestore() override { DoActivate(); }
  void DoFinish(bool instant) override;
  engine::Widget* Picture() const override { return frame_.get(); }
  void Follow() override;

 private:
  void CleanUp();

  std::shared_ptr<engine::Image> frame_;
  std::shared_ptr<engine::Image> finger_;
  std::shared_ptr<engine::ParticleEmitter> emitter_;
};

}  // namespace qm
