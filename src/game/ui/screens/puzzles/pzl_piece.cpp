// The mini-games' pieces and blink effect.
#include "game/ui/screens/puzzles/pzl_piece.h"

#include <cmath>

#include "core/error.h"
#include "engine/widget_hooks.h"
#include "game/ui/dialogs/particle_layer.h"

namespace qm {

namespace {

// Provides the shared parts of the mini-games: pieces that move from a cut sprite to a full one, a
// plain sprite entity, a blinking picture and helpers for dragging. A piece is configured from a
// data table, and SetState drives it: the moving state plays the found transform, whose end leads
// to the found state, and listeners are told through onStateChanged. Its effects are placed
// relative to GetCenter, so they follow the piece's position. The blink turns a curve of times and
// alphas into key frames that run on its own image.
constexpr double kPi = 3.14159265358979323846;

// Gives nothing for a missing name as well as for a sprite whose size is not known, so callers
// test both cases at once.
std::optional<engine::Point> SizeOf(const std::optional<std::string>& sprite) {
  if (!sprite) return std::nullopt;
  return engine::SpriteSize(*sprite);
}

std::optional<std::string> TextOf(const TableRef& data, const char* key) {
  return data->RawGet(key).String();
}

// A value that is not a table gives (0, 0), and a missing or non-numeric member counts as 0.
engine::Point PairOf(const Value& v) {
  const Table* t = v.TablePtr();
  if (!t) return {};
  return {t->RawGet(1).Number().value_or(0), t->RawGet(2).Number().value_or(0)};
}

}  // namespace

// ---- PzlPiece

PzlPiece::PzlPiece(std::string id, TableRef data, std::string screen_side)
    : Entity(std::move(id)), data_(std::move(data)), side_(std::move(screen_side)) {
  Assert(data_ != nullptr);
  const std::optional<engine::Point> full = SizeOf(TextOf(data_, "full_sprite"));
  // size_ is half the full sprite in each direction: a 200 by 100 sprite gives 100 by 50.
  // GetCenter builds on this halved size.
  if (full) size_ = {full->x / 2, full->y / 2};
  std::optional<std::string> cut = TextOf(data_, "cut_sprite");
  // The right side uses its own cut sprite when the data names one and otherwise keeps the common
  // one.
  if (side_ == "right")
    if (std::optional<std::string> right = TextOf(data_, "cut_sprite_right")) cut = right;
  // Without a cut sprite of known size the piece shows the full sprite, or the placeholder when
  // that has no size either, at double scale.
  if (SizeOf(cut)) {
    SetSprite(*cut);
  } else {
    SetSprite(full ? *TextOf(data_, "full_sprite") : std::string("design_resize_spr"));
    SetScale(2);
  }
  // A missing, zero or negative layer becomes 1 and is written back to the table, so later readers
  // of data_ find a positive number.
  if (data_->RawGet("layer").Number().value_or(0) <= 0) data_->Set("layer", 1);
  const engine::Point position = PairOf(data_->RawGet("position"));
  SetPos(position.x, position.y);
  SetAngle(GetDefRotation());
}

std::string PzlPiece::FullSprite() const {
  if (side_ == "right")
    if (std::optional<std::string> right = TextOf(data_, "full_sprite_right")) return *right;
  return TextOf(data_, "full_sprite").value_or("design_resize_spr");
}

void PzlPiece::SetState(PieceState state) {
  state_ = state;
  if (state == PieceState::Moving) {
    SetSprite(FullSprite());
    // With no frames to play the piece goes straight to Found. The return matters: the inner call
    // has already notified the listeners, so they hear of Found once and not of Moving.
    if (found_transform_.empty()) {
      SetState(PieceState::Found);
      return;
    }
    engine::KeyFrameTransform transform;
    for (const FoundFrame& f : found_transform_) {
      transform.frames.push_back(f.frame);
      // Each frame's action is copied into the transform, so the running animation does not depend
      // on found_transform_ staying unchanged.
      transform.frame_started.push_back([action = f.at_start](engine::Widget&) {
        if (action) action();
      });
    }
    // Found is reached only when the transform finishes, and it brings a second onStateChanged
    // after the one for Moving.
    transform.on_finish = [this](engine::Widget&) { SetState(PieceState::Found); };
    RunTransform(std::move(transform));
  }
  onStateChanged(this);
}

void PzlPiece::SetPosition(engine::Point position) {
  SetPos(position.x, position.y);
  if (particle) {
    // Read after SetPos, since GetCenter works from the current position; the particle would
    // otherwise trail one move behind.
    const engine::Point c = GetCenter();
    const engine::Point o = effect_offset.value_or(EffectOffset);
    particle->SetPos(c.x + o.x, c.y + o.y);
  }
}

void PzlPiece::AttachToControl(engine::EntityHolder* control) {
  Assert(control != nullptr);
  control_ = control;
  // The particles are attached before the piece itself. particle_up is not attached here, though
  // DetachFromControl takes it off too.
  if (particle) control->Attach(particle->shared_from_this());
  if (particle2) control->Attach(particle2->shared_from_this());
  control->Attach(shared_from_this());
}

void PzlPiece::DetachFromControl() {
  control_ = nullptr;
  for (engine::Entity* entity :
       {particle, particle2, static_cast<engine::Entity*>(this), particle_up})
    if (entity && entity->parent()) entity->Detach();
}

engine::Point PzlPiece::GetCenter() const {
  // With a 200 by 100 full sprite at (10, 20), size_ is (100, 50) and the centre is (60, 45); a
  // hint_offset of (5, 0) moves it to (65, 45).
  engine::Point c{pos().x + size_.x / 2, pos().y + size_.y / 2};
  if (data_->RawGet("hint_offset").IsTable()) {
    const engine::Point offset = PairOf(data_->RawGet("hint_offset"));
    c.x += offset.x;
    c.y += offset.y;
  }
  return c;
}

double PzlPiece::GetDefScale() const {
  return data_->RawGet("scale").Number().value_or(1);
}

double PzlPiece::GetDefRotation() const {
  return data_->RawGet("rotation").Number().value_or(0);
}

void PzlPiece::StartParticleCompleteEffect(MagicParticleLayer* layer,
                                           std::optional<engine::Point> second_effect_offset) {
  if (!layer) return;
  const engine::Point c = GetCenter();
  const engine::Point o = effect_offset.value_or(EffectOffset);
  const std::string effect = particle_id.value_or(Particle);
  const engine::Point at{c.x + o.x, c.y + o.y};
  layer->startParticle(effect, at.x, at.y, effect_scale);
  // The second offset counts from the first effect's position, not from the piece's centre.
  if (second_effect_offset)
    layer->startParticle(effect, at.x + second_effect_offset->x, at.y + second_effect_offset->y,
                         effect_scale);
}

// ---- PuzzleEntity

PuzzleEntity::PuzzleEntity(std::string id) : Entity(std::move(id)) {}

void PuzzleEntity::SetSpriteId(std::string sprite_id) {
  // Used before the move below, which leaves sprite_id without a reliable value.
  SetSprite(sprite_id);
  sprite_id_ = std::move(sprite_id);
}

engine::Point PuzzleEntity::GetSize() const {
  if (!sprite_id_) return {0, 0};
  return engine::SpriteSize(*sprite_id_).value_or(engine::Point{0, 0});
}

// ---- EffectBlink

EffectBlink::EffectBlink(engine::Point* position, std::optional<engine::Point> size,
                         std::optional<std::string> sprite, std::optional<std::vector<Point>> curve)
    : Widget("EffectBlink" + sprite.value_or("")) {
  Assert(position != nullptr && size && sprite && curve && !curve->empty(),
         "\nError: nil params in function 'EffectBlink:__init(rect, sprite, curve)'.");
  // Changes the caller's point from the area's corner to its centre: (100, 100) with a size of 40
  // by 20 becomes (120, 110). Passing the same point again would shift it once more.
  position->x += size->x / 2;
  position->y += size->y / 2;
  const engine::Rect rect{position->x, position->y, size->x, size->y};
  SetRect(rect);
  image_ = engine::Make<engine::Image>("Image" + *sprite, *sprite);
  image_->SetHotspot(size->x / 2, size->y / 2);
  // Drawn centred on the area's centre: the picture covers the area passed in.
  image_->SetRect({rect.x - size->x / 2, rect.y - size->y / 2, size->x, size->y});
  image_->Hide();
  curve_ = std::move(*curve);
  image_->SetAlpha(curve_.front().alpha);
  Attach(image_);
}

void EffectBlink::RotateTo(std::optional<double> angle) {
  Assert(angle.has_value(), "\nError: nil param in function 'EffectBlink:RotateTo(angle)'.");
  // Equal start and end angles over zero time set the angle at once, without a visible turn.
  image_->RunRotation(*angle, *angle, 0);
}

void EffectBlink::SetDelayStart(std::optional<double> delay) {
  Assert(delay.has_value(), "\nError: nil param in function 'EffectBlink:SetDelay(delay)'.");
  delay_ = delay;
}

std::vector<engine::KeyFrame> EffectBlink::Frames() const {
  std::vector<engine::KeyFrame> frames;
  const double delay = delay_ && *delay_ > 0 ? *delay_ : 0;
  // The extra frame at time 0 holds the curve's first alpha through the delay; a missing, zero or
  // negative delay adds none.
  if (delay > 0) frames.push_back({0, 0, 0, 1, 1, 0, curve_.front().alpha});
  // Curve times and the delay are in seconds, key frames in milliseconds: a delay of 0.5 and a
  // point at 0.25 give a frame at 750.
  for (const Point& p : curve_) frames.push_back({(delay + p.time) * 1000, 0, 0, 1, 1, 0, p.alpha});
  return frames;
}

void EffectBlink::Play() {
  engine::KeyFrameTransform transform;
  transform.frames = Frames();
  // Its turn stays about the picture's centre while the curve runs.
  transform.anchor = image_->hotspot();
  transform.anchor_relative = true;
  image_->SetAlpha(1);
  image_->RunTransform(std::move(transform));
  image_->Show();
}

void EffectBlink::ShowEnd() {
  // Shows the curve's last alpha without playing it.
  image_->SetAlpha(curve_.back().alpha);
  image_->Show();
}

// ---- PieceDrag

int PieceDrag::NumberOf(const std::map<int, engine::Entity*>& pieces,
                        const engine::Entity* entity) {
  // 0 means no match, for a null entity as well, so a piece stored under key 0 could not be told
  // from a missing one.
  if (!entity) return 0;
  for (const auto& [n, e] : pieces)
    if (e == entity) return n;
  return 0;
}

void PieceDrag::Lift(engine::EntityHolder& holder, engine::Entity& entity, engine::Point anchor,
                     engine::Point press) {
  // Running transforms are stopped first, or they would go on moving the entity away from the
  // press point.
  entity.StopTransforms();
  entity.SetAnchor(anchor.x, anchor.y);
  entity.SetPos(press.x, press.y);
  holder.HoldPressedAt({0, 0});
  // The holder is given a shared pointer, so the entity must already be owned by one.
  holder.AddEntity(std::static_pointer_cast<engine::Entity>(entity.shared_from_this()));
}

}  // namespace qm
