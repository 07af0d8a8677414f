// The sun: a frame that follows the aperture over an ice scene and melts the ice under it.
#include "game/ui/screens/bonuses/sun_bonus.h"

#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

// Lays a frame, a finger image and a particle emitter over the view; Follow moves them with the
// aperture's centre and heats the ice there. DoActivate builds everything anew and also serves as
// the restore. An ordinary finish fades the frame and cleans up when the fade ends, an instant one
// cleans up at once. Ordinary touches on the ice are off from activation to finish.
constexpr const char* kSound = "loc_bonus_magic_ball_snd";
constexpr const char* kEffect = "fiery_sun_bonus_effect";
constexpr double kFadeInMs = 250;
constexpr double kFadeOutMs = 300;

std::string_view Id() {
  return GameBonusId::SUN;
}

}  // namespace

SunBonus::SunBonus(TableRef save, TableRef statistics, HOScene* scene)
    : ApertureBonus(std::string(Id()), kFrameSprite, std::move(save), std::move(statistics),
                    scene) {}

SunBonus::~SunBonus() = default;

bool SunBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  // In the difference mode its own answer decides alone.
  if (diff) return allowed;
  const Bonus* ball = Sibling(GameBonusId::MAGIC_BALL);
  // A missing magic ball does not stand in the way, only an active one does.
  return VisitHasMode(EnumNumber(HOMode::Ice)) && !(ball && ball->IsActive());
}

void SunBonus::CleanUp() {
  if (emitter_) emitter_->Stop();
  StopFollowing();
  // Deleted, not detached: the frame's own fade may be what calls this.
  for (engine::WidgetRef widget :
       {engine::WidgetRef(frame_), engine::WidgetRef(finger_), engine::WidgetRef(emitter_)})
    if (widget) widget->Delete();
  frame_.reset();
  finger_.reset();
  emitter_.reset();
}

bool SunBonus::DoActivate() {
  HOModeContainer* view = this->view();
  if (!view) return true;
  // The frame of an earlier use may still be fading out; it is removed before its pointer is
  // replaced.
  CleanUp();
  frame_ = MakeImage("sun_frame_img", kFrameSprite, kImageSize, true);
  engine::PlaySound(kSound);
  finger_ = MakeImage("sun_finger_img", "", kFingerSize, false);
  emitter_ = engine::Make<engine::ParticleEmitter>("sun_effect");
  emitter_->SetEffect(kEffect, true);
  emitter_->Start();
  view->AttachWidgetEx(frame_, false, false);
  view->AttachWidgetEx(finger_, false, false);
  view->AttachWidgetEx(emitter_, false, false);
  // Comes after all three widgets are made, because Follow tests only the frame before it uses the
  // others.
  StartFollowing();
  frame_->RunAlphaTransform(0, 1, kFadeInMs);
  HoldAperture();
  DisableIceTouch(true);
  return true;
}

void SunBonus::Follow() {
  HOModeContainer* view = this->view();
  if (!view || !frame_) return;
  const engine::Point c = ApertureCentre();
  const engine::Point corner = SpriteCorner(c);
  frame_->SetPosition(corner.x + kImageOffset.x, corner.y + kImageOffset.y);
  finger_->SetPosition(corner.x + kFingerOffset.x, corner.y + kFingerOffset.y);
  emitter_->SetPosition(c.x - kPictureSize / 2 + kParticleOffset.x,
                        c.y - kPictureSize / 2 + kParticleOffset.y);
  // Without ice the images still follow, but no heat is added.
  if (!view->IsIceEnabled()) return;
  view->CreateHeatPoint(
      c, Balance::getBonusItemRadius(Id()) * Balance::getBonusItemRadiusSizeMultiplier(Id()),
      Balance::getBonusItemStrength(Id()).value_or(0),
      Balance::getBonusActiveTime(Id()).value_or(0));
}

void SunBonus::DisableIceTouch(bool value) {
  if (HOModeContainer* view = this->view()) view->DisableIceTouch(value);
}

void SunBonus::DoFinish(bool instant) {
  if (!view()) return;
  // At an instant finish the widgets go now. Otherwise the frame stays for its 300 ms fade and the
  // callback removes all three.
  if (instant) {
    CleanUp();
  } else if (frame_) {
    frame_->StopTransforms();
    frame_->RunAlphaTransform(1, 0, kFadeOutMs, [this](engine::Widget&) { CleanUp(); });
    emitter_->Stop();
  }
  ReleaseAperture();
  // The finger has no fade and disappears at once; after CleanUp it is already null.
  if (finger_) finger_->Hide();
  DisableIceTouch(false);
}

void SunBonus::Unload() {
  CleanUp();
  ApertureBonus::Unload();
}

}  // namespace qm
