// The bonuses that sit on the aperture and follow it.
#include "game/ui/screens/bonuses/aperture_bonus.h"

#include "engine/night_layer.h"
#include "engine/resources.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

// Keeps a bonus's picture attached to the night layer's aperture. StartFollowing subscribes to
// aperture changes and places the parts at once through Follow; HoldAperture and ReleaseAperture
// pair up around a single tracking request, remembered in holds_track_. Following and tracking
// both reach the scene through view(), so they do nothing without one and must be undone before
// the base class drops the scene.
ApertureBonus::ApertureBonus(std::string id, std::string sprite, TableRef save, TableRef statistics,
                             HOScene* scene)
    : TimedBonus(std::move(id), std::move(save), std::move(statistics), scene),
      sprite_(std::move(sprite)),
      sprite_size_(kImageSize) {
  // The sprite's own size places the parts; the layout's size stands in for an unknown sprite.
  if (std::optional<engine::ResourceSize> size = engine::FindSpriteSize(sprite_);
      size && size->w > 1 && size->h > 1)
    sprite_size_ = {size->w, size->h};
}

std::shared_ptr<engine::Image> ApertureBonus::MakeImage(const std::string& id,
                                                        const std::string& sprite,
                                                        engine::Point size, bool transparent) {
  auto image = engine::Make<engine::Image>(id, sprite);
  image->SetSize(size.x, size.y);
  image->SetMouseTransparent(transparent);
  return image;
}

// The tap area is kImageSize whatever the widget's own size: a picture at x 100 takes taps from
// 100 to 290.
bool ApertureBonus::IsClicked(engine::Point point) const {
  const engine::Widget* picture = Picture();
  if (!picture) return false;
  return point.x >= picture->x() && point.x <= picture->x() + kImageSize.x &&
         point.y >= picture->y() && point.y <= picture->y() + kImageSize.y;
}

void ApertureBonus::StartFollowing() {
  // Dropping an earlier subscription first keeps Follow registered once when following is started
  // again.
  StopFollowing();
  if (!view()) return;
  follow_life_ = std::make_unique<engine::Lifetime>();
  view()->AddEventListenerToFadedContainer(
      engine::kEventApertureChanged, [this](const engine::Event&) { Follow(); },
      follow_life_.get());
  Follow();
}

void ApertureBonus::StopFollowing() {
  // The listeners are found by the address of follow_life_, so they must go before it is reset.
  if (follow_life_ && view()) view()->night_layer()->RemoveListenersOf(follow_life_.get());
  follow_life_.reset();
}

void ApertureBonus::HoldAperture() {
  HOModeContainer* view = this->view();
  if (!view) return;
  if (!holds_track_) {
    view->RetainMouseTrack();
    holds_track_ = true;
  }
  view->SetFadedContainerAppetureHitSprite(sprite_);
}

void ApertureBonus::ReleaseAperture() {
  HOModeContainer* view = this->view();
  if (!view) return;
  view->SetFadedContainerAppetureHitSprite(std::string());
  if (!holds_track_) return;
  holds_track_ = false;
  view->ReleaseMouseTrack();
}

engine::Point ApertureBonus::ApertureCentre() const {
  const engine::Edges a = view()->GetFadedContainerAperture();
  return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
}

// With a 190 by 256 sprite, the centre (500, 400) gives the corner (405, 272).
engine::Point ApertureBonus::SpriteCorner(engine::Point centre) const {
  return {centre.x - sprite_size_.x / 2, centre.y - sprite_size_.y / 2};
}

void ApertureBonus::Unload() {
  // Must precede TimedBonus::Unload, after which view() returns none and neither listeners nor
  // tracking could be released.
  StopFollowing();
  if (holds_track_ && view()) view()->ReleaseMouseTrack();
  holds_track_ = false;
  TimedBonus::Unload();
}

}  // namespace qm
