// The sun: a frame that follows the aperture over an ice scene and melts the ice under it.
#include "game/screens/bonuses/sun_bonus.h"

#include "engine/audio.h"
#include "engine/night_layer.h"
#include "engine/resources.h"
#include "game/balance/balance_bonuses.h"
#include "game/constants/game_constants.h"
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

// Puts a frame, a finger and a particle emitter over the scene and moves them with the aperture,
// adding a heat point at each move while the ice is enabled. DoActivate builds the widgets and
// subscribes Follow to aperture changes; a restore takes the same path. DoFinish gives back the
// mouse track and the ice's touches, and CleanUp removes the widgets and the listener, at once or
// after the fade-out. The widgets, follow_life_ and holds_track_ record what is still held and
// must be given back.
constexpr const char* kSound = "loc_bonus_magic_ball_snd";
constexpr const char* kEffect = "fiery_sun_bonus_effect";
constexpr double kFadeInMs = 250;
constexpr double kFadeOutMs = 300;

std::string_view Id() {
  return GameBonusId::SUN;
}

}  // namespace

SunBonus::SunBonus(TableRef save, TableRef statistics, BonusScene* scene)
    : TimedBonus(std::string(Id()), std::move(save), std::move(statistics), scene) {}

SunBonus::~SunBonus() = default;

bool SunBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  if (diff) return allowed;
  // The sun and the magic ball exclude each other; a scene without a ball counts as one whose ball
  // is idle.
  const Bonus* ball = Sibling(GameBonusId::MAGIC_BALL);
  return VisitHasMode(EnumNumber(HOMode::Ice)) && !(ball && ball->IsActive());
}

// Can run repeatedly, since each step tests its pointer first. The listener is registered under
// follow_life_'s address, so it has to be removed before that object is reset.
void SunBonus::CleanUp() {
  if (emitter_) emitter_->Stop();
  if (follow_life_ && ho())
    ho()->GetModeContainer()->night_layer()->RemoveListenersOf(follow_life_.get());
  follow_life_.reset();
  // Deleted, not detached: the frame's own fade may be what calls this.
  for (engine::WidgetRef widget : {engine::WidgetRef(frame_), engine::WidgetRef(finger_),
                                   engine::WidgetRef(emitter_)})
    if (widget) widget->Delete();
  frame_.reset();
  finger_.reset();
  emitter_.reset();
}

bool SunBonus::DoActivate() {
  HiddenBaseScreen* screen = ho();
  if (!screen) return true;
  // A repeated activation, or one during the fade-out, starts from nothing instead of leaving a
  // second set of widgets and a second listener.
  CleanUp();
  HOModeContainer* view = screen->GetModeContainer();
  frame_ = engine::Make<engine::Image>("sun_frame_img", kFrameSprite);
  frame_->SetSize(kImageSize.x, kImageSize.y);
  frame_->SetMouseTransparent(true);
  engine::PlaySound(kSound);
  finger_ = engine::Make<engine::Image>("sun_finger_img");
  finger_->SetSize(kFingerSize.x, kFingerSize.y);
  emitter_ = engine::Make<engine::ParticleEmitter>("sun_effect");
  emitter_->SetEffect(kEffect, true);
  emitter_->Start();
  // Centring uses the sprite's real size; when it is not found or is no larger than 1 x 1,
  // frame_size_ keeps its earlier value, at first kImageSize.
  if (std::optional<engine::ResourceSize> size = engine::FindSpriteSize(kFrameSprite);
      size && size->w > 1 && size->h > 1)
    frame_size_ = {size->w, size->h};
  view->AttachWidgetEx(frame_, false, false);
  view->AttachWidgetEx(finger_, false, false);
  view->AttachWidgetEx(emitter_, false, false);
  follow_life_ = std::make_unique<engine::Lifetime>();
  view->AddEventListenerToFadedContainer(
      engine::kEventApertureChanged, [this](const engine::Event&) { Follow(); }, follow_life_.get());
  // Places the widgets now, as the listener runs only at the next aperture change.
  Follow();
  frame_->RunAlphaTransform(0, 1, kFadeInMs);
  // The track is retained once however often the bonus is activated, so the single release in
  // GiveBackMouseTrack balances it.
  if (!holds_track_) {
    view->RetainMouseTrack();
    holds_track_ = true;
  }
  view->SetFadedContainerAppetureHitSprite(std::string(kFrameSprite));
  DisableIceTouch(true);
  return true;
}

void SunBonus::Follow() {
  HiddenBaseScreen* screen = ho();
  if (!screen || !frame_) return;
  HOModeContainer* view = screen->GetModeContainer();
  const engine::Edges a = view->GetFadedContainerAperture();
  const engine::Point c{(a.left + a.right) / 2, (a.top + a.bottom) / 2};
  // With a 190 x 256 frame and an aperture centred on (400, 300) the corner is (305, 172), which
  // puts the frame at (305, 212), the finger at (360, 372) and the emitter at (398, 294).
  const engine::Point corner{c.x - frame_size_.x / 2, c.y - frame_size_.y / 2};
  frame_->SetPosition(corner.x + kFrameOffset.x, corner.y + kFrameOffset.y);
  finger_->SetPosition(corner.x + kFingerOffset.x, corner.y + kFingerOffset.y);
  emitter_->SetPosition(c.x - kPictureSize / 2 + kParticleOffset.x,
                        c.y - kPictureSize / 2 + kParticleOffset.y);
  // Without enabled ice the widgets still follow, but nothing is heated.
  if (!view->IsIceEnabled()) return;
  view->CreateHeatPoint(c,
                        Balance::getBonusItemRadius(Id()) * Balance::getBonusItemRadiusSizeMultiplier(Id()),
                        Balance::getBonusItemStrength(Id()).value_or(0),
                        Balance::getBonusActiveTime(Id()).value_or(0));
}

bool SunBonus::IsClicked(engine::Point point) const {
  // Tests against kImageSize, not the sprite's size, with the edges included: a frame at x 305 is
  // hit from 305 to 495.
  if (!frame_) return false;
  return point.x >= frame_->x() && point.x <= frame_->x() + kImageSize.x && point.y >= frame_->y() &&
         point.y <= frame_->y() + kImageSize.y;
}

void SunBonus::DisableIceTouch(bool value) {
  if (HiddenBaseScreen* screen = ho()) screen->GetModeContainer()->DisableIceTouch(value);
}

void SunBonus::GiveBackMouseTrack() {
  if (!holds_track_) return;
  holds_track_ = false;
  if (ho()) ho()->GetModeContainer()->ReleaseMouseTrack();
}

void SunBonus::DoFinish(bool instant) {
  HiddenBaseScreen* screen = ho();
  if (!screen) return;
  screen->GetModeContainer()->SetFadedContainerAppetureHitSprite(std::string());
  if (instant) {
    CleanUp();
  } else if (frame_) {
    // Stops a fade-in that may still be running, so that two transforms do not both drive the
    // alpha. The widgets and the listener stay until the fade-out calls CleanUp.
    frame_->StopTransforms();
    frame_->RunAlphaTransform(1, 0, kFadeOutMs, [this](engine::Widget&) { CleanUp(); });
    emitter_->Stop();
  }
  GiveBackMouseTrack();
  // After an instant finish CleanUp has already dropped the finger, hence the test.
  if (finger_) finger_->Hide();
  DisableIceTouch(false);
}

void SunBonus::Unload() {
  CleanUp();
  GiveBackMouseTrack();
  TimedBonus::Unload();
}

}  // namespace qm
