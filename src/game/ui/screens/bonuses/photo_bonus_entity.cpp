// One card of the photo bonus.
#include "game/ui/screens/bonuses/photo_bonus_entity.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "engine/resources.h"
#include "game/rules/items/piece.h"
#include "game/ui/screens/bonuses/bonus_flash_container.h"

namespace qm {

namespace {

// Builds a card from two sprites in the holder, a frame and a picture, which share their scale,
// tilt and layer. The constructor leaves them hidden, Initialize fills and places them without
// showing them, and StartTransform shows them and opens them to taps. Hide ends that at any
// moment, after which the card can be filled again. Unload takes the sprites out of the holder and
// comes last.
constexpr double kFadeInMs = 200;

// The centre of a sprite placed at `pos`, each coordinate rounded down; none for an unknown one.
engine::Point SpriteCentre(const std::string& sprite, engine::Point pos) {
  engine::Point size;
  if (std::optional<engine::ResourceSize> known = engine::FindSpriteSize(sprite))
    size = {known->w, known->h};
  return {std::floor(pos.x + size.x / 2), std::floor(pos.y + size.y / 2)};
}

// The shift that keeps a frame anchored at `anchor` within the picture area.
double KeepInside(double anchor, double half, double limit) {
  // With a limit of 1024 and a half of 60, an anchor at -10 gives 10 and lands on 0, while one at
  // 1000 gives -36 and lands on 964.
  if (anchor < 0) return -anchor;
  if (anchor + half > limit) return limit - (anchor + half);
  return 0;
}

}  // namespace

PhotoBonusEntity::PhotoBonusEntity(engine::EntityHolder* holder, int index,
                                   const PhotoEntitySettings& settings, double life_seconds)
    : holder_(holder), index_(index), settings_(settings), life_(life_seconds) {
  const std::string number = std::to_string(index);
  frame_ = engine::Make<engine::Entity>("photo_entity_" + number, settings_.PhotoSprite);
  item_ = engine::Make<engine::Entity>("piece_entity_" + number);
  holder_->AddEntity(frame_);
  holder_->AddEntity(item_);
  Hide();
}

bool PhotoBonusEntity::IsThisEntity(const std::string& id) const {
  return id == frame_->id() || id == item_->id();
}

// The piece must not be null. The random tilt is drawn anew at each filling, so the two cards of a
// pair may lean differently.
void PhotoBonusEntity::Initialize(Piece* piece, engine::Point pos) {
  piece_ = piece;
  const int r = static_cast<int>(Random::NextInt(settings_.AngleMin, settings_.AngleMax));
  const double rotation = piece->GetDefRotation();
  angle_ = rotation + r;
  // A piece drawn at 0.5 gets a card of 0.7 under the default limits.
  scale_ = std::clamp(piece->GetDefScale(), settings_.ScaleMin, settings_.ScaleMax);
  const std::string full = piece->GetDefFullSprite();
  const engine::Point full_c = SpriteCentre(full, pos);
  const engine::Point cut_c = SpriteCentre(piece->GetDefCutSprite(), pos);
  // The full sprite can be larger than the cut one, so it is moved until their centres meet. With
  // widths of 100 and 60 the centres lie 50 and 30 from `pos`, and the full sprite starts 20
  // further left.
  const engine::Point d{full_c.x - cut_c.x, full_c.y - cut_c.y};
  // SetPos places the anchor, so the hot spot is added to the frame's corner.
  const engine::Point f0{pos.x - d.x + settings_.PhotoOffset.x + settings_.PhotoHotSpot.x,
                         pos.y - d.y + settings_.PhotoOffset.y + settings_.PhotoHotSpot.y};
  engine::Point w;
  if (!settings_.IgnoreWindowOffset) {
    engine::Point half;
    if (std::optional<engine::ResourceSize> size = engine::FindSpriteSize(settings_.PhotoSprite))
      half = {size->w / 2, size->h / 2};
    // One shift is used for frame and picture, so the picture keeps its place within the frame.
    w = {KeepInside(f0.x, half.x, kWindow.x), KeepInside(f0.y, half.y, kWindow.y)};
    const engine::Point offset = screen_offset_ ? screen_offset_() : engine::Point{};
    w = {w.x + offset.x, w.y + offset.y};
  }
  // A piece without data, or without a layer in it, goes to layer 0.
  const double layer =
      piece->GetData() ? piece->GetData()->RawGet("layer").Number().value_or(0) : 0;
  frame_->SetZ(static_cast<int>(layer));
  frame_->SetAnchor(settings_.PhotoHotSpot.x, settings_.PhotoHotSpot.y);
  frame_->SetPos(f0.x + w.x, f0.y + w.y);
  frame_->SetScale(scale_);
  frame_->SetAngle(angle_);
  item_->SetSprite(full);
  item_->SetZ(static_cast<int>(layer));
  item_->SetAnchor(settings_.ItemHotSpot.x, settings_.ItemHotSpot.y);
  item_->SetPos(pos.x - d.x + w.x + settings_.ItemHotSpot.x,
                pos.y - d.y + w.y + settings_.ItemHotSpot.y);
  item_->SetScale(scale_);
  item_->SetAngle(angle_);
}

void PhotoBonusEntity::Animate(engine::Entity& sprite, double life_seconds) {
  sprite.Show();
  // The life comes in seconds and the flare takes milliseconds: 8 becomes 8000.
  sprite.RunTransform(AlphaFlare(kFadeInMs, life_seconds * 1000));
}

void PhotoBonusEntity::StartTransform() {
  StartTransform(life_);
}

void PhotoBonusEntity::StartTransform(double life_seconds) {
  Animate(*frame_, life_seconds);
  Animate(*item_, life_seconds);
  frame_->SetMouseTransparent(false);
  item_->SetMouseTransparent(false);
}

void PhotoBonusEntity::Hide() {
  for (engine::Entity* sprite : {frame_.get(), item_.get()}) {
    // A card may be hidden in the middle of its life, so the running fade is ended too.
    sprite->StopTransforms();
    sprite->Hide();
    // A hidden card must not catch taps meant for the picture beneath.
    sprite->SetMouseTransparent(true);
  }
}

bool PhotoBonusEntity::IsShown() const {
  // Frame and picture are shown and hidden together, so the frame answers for both.
  return frame_->IsVisible();
}

void PhotoBonusEntity::Unload() {
  // The callback holds the bonus that made the card, so it is dropped with the other pointers.
  screen_offset_ = nullptr;
  if (item_->parent()) item_->Detach();
  if (frame_->parent()) frame_->Detach();
  holder_ = nullptr;
  piece_ = nullptr;
}

}  // namespace qm
