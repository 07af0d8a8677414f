// The sprites of a scene's pieces.
#include "game/ui/screens/ho/scene_piece_sprite.h"

#include "core/error.h"
#include "engine/particle_entity.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"

namespace qm {

namespace {

// Implements the sprites that stand for a scene's pieces, from waiting in the picture to the
// flight after being found. The constructors read pictures, sizes and, for the bonus finds,
// placement from the model's data. AttachToControl puts a sprite into a holder that it remembers
// only weakly, and ShowMoving switches to the full picture. SetFoundTransform stores the flight's
// frames, and PlayFoundTransformOn later plays them on the sprite itself or on another entity.
constexpr double kTailSize = 20;

// Throws GameAssertion when the field names no existing picture; the message ends with the
// sprite's name if the field is a string.
engine::Point RequiredSize(const TableRef& data, const char* field, const char* what) {
  Value sprite = data->RawGet(field);
  std::optional<engine::Point> size = PictureSize(sprite);
  if (!size) throw GameAssertion(std::string(what) + (sprite.IsString() ? sprite.AsString() : ""));
  return *size;
}

}  // namespace

// Doubles as the test for whether a picture exists: a value that is not a string, an empty name
// and an unknown sprite all give nullopt.
std::optional<engine::Point> PictureSize(const Value& sprite_id) {
  if (!sprite_id.IsString() || sprite_id.AsString().empty()) return std::nullopt;
  std::optional<engine::ResourceSize> size = engine::FindSpriteSize(sprite_id.AsString());
  if (!size) return std::nullopt;
  return engine::Point{size->w, size->h};
}

// ---- the common part

ScenePieceSprite::ScenePieceSprite(std::shared_ptr<ScenePiece> model, HOScene* scene)
    : Entity(model->id()), model_(std::move(model)), scene_(scene) {}

// Subtracting the anchor gives the top-left corner, then half the size and the data's hint offset
// are added. At 300, 200 with anchor 0, 0, size 80 x 40 and hint 5, -10 the result is 345, 210.
// Scale and angle are not taken into account.
engine::Point ScenePieceSprite::GetCenter() const {
  engine::Point hint = DataPoint(model_->GetData(), "hint_offset");
  // The position is the sprite's top-left corner while it waits (its anchor is 0, 0 then).
  return {pos().x - anchor().x + size_.x / 2 + hint.x, pos().y - anchor().y + size_.y / 2 + hint.y};
}

void ScenePieceSprite::AttachToControl(engine::EntityHolder* holder) {
  Assert(holder != nullptr);
  // A sprite that hangs in another parent leaves it before it joins the new holder.
  if (parent() && parent() != holder) Detach();
  auto self = std::static_pointer_cast<engine::Entity>(shared_from_this());
  holder->AddEntity(self);
  holder_ = holder->weak_from_this();
}

void ScenePieceSprite::DetachFromControl() {
  // From here on GetHolder() returns null, so anything that needs the holder must run before this.
  holder_.reset();
  if (parent()) Detach();
}

// The lock lasts only for this call, so the pointer is good only while something else owns the
// holder. The cast relies on AttachToControl having stored an EntityHolder.
engine::EntityHolder* ScenePieceSprite::GetHolder() const {
  return static_cast<engine::EntityHolder*>(holder_.lock().get());
}

void ScenePieceSprite::SetFoundTransform(engine::Point anchor, std::vector<FoundFrame> frames) {
  found_anchor_ = anchor;
  found_frames_ = std::move(frames);
  // The anchor takes effect at once and so enters GetCenter() from now on; the position is not
  // adjusted here.
  SetAnchor(anchor.x, anchor.y);
}

void ScenePieceSprite::SetZoomProvider(engine::Widget* zoom) {
  zoom_ = zoom ? zoom->weak_from_this() : std::weak_ptr<engine::Widget>();
}

void ScenePieceSprite::PlayFoundTransformOn(engine::Entity& target,
                                            std::function<void()> on_end) const {
  // Without frames the callback runs before this method returns, so a caller waiting for the end
  // is still told.
  if (found_frames_.empty()) {
    if (on_end) on_end();
    return;
  }
  engine::KeyFrameTransform transform;
  // Frames hold absolute positions, while the transform wants offsets from where the target stands
  // now. A target at 300, 200 and a frame at 500, 150 give 200, -50, so the target must be
  // positioned before this call.
  const engine::Point start = target.pos();
  for (const FoundFrame& f : found_frames_) {
    engine::KeyFrame k;
    k.time_ms = f.time * 1000;
    k.x = f.position.x - start.x;
    k.y = f.position.y - start.y;
    k.scale_x = f.scale.x;
    k.scale_y = f.scale.y;
    k.angle = f.angle;
    k.alpha = f.alpha;
    transform.frames.push_back(k);
    // Each frame adds an entry, an empty one if it has no callback, so the two lists stay matched
    // by index. The callback is copied, so the stored frames may change while the transform runs.
    transform.frame_started.push_back(
        f.on_reach ? engine::TransformCallback([call = f.on_reach](engine::Widget&) { call(); })
                   : engine::TransformCallback());
  }
  // The stored anchor is in unscaled units: 20, 10 on a target scaled by 2 becomes 40, 20.
  transform.anchor = {found_anchor_.x * target.scale().x, found_anchor_.y * target.scale().y};
  transform.anchor_relative = true;
  if (on_end) transform.on_finish = [on_end](engine::Widget&) { on_end(); };
  target.RunTransform(std::move(transform));
}

std::string ScenePieceSprite::Describe() const {
  std::string out =
      Entity::Describe() + " type=" + Type() + " state=" + PieceStateName(model_->GetState());
  if (model_->IsTapEnabled()) out += " tappable";
  return out;
}

// ---- the things to find

PieceSprite::PieceSprite(std::shared_ptr<Piece> model, HOScene* scene)
    : ScenePieceSprite(model, scene), piece_(model.get()) {
  // The cut picture sets the piece's size, and the full picture's size is kept separately. Both
  // pictures must exist, or the constructor throws and no sprite is made.
  SetPieceSize(RequiredSize(piece_->GetData(), "cut_sprite", "Cut Sprite doesn't exist: "));
  full_size_ = RequiredSize(piece_->GetData(), "full_sprite", "Full Sprite doesn't exist: ");
  SetSprite(piece_->GetDefCutSprite());
}

void PieceSprite::SetPosition(engine::Point position) {
  // Read before the move, because the tail is shifted by the same difference and so keeps its
  // distance: going from x 100 to x 130 moves the tail by 30.
  const engine::Point before = pos();
  SetPos(position.x, position.y);
  if (engine::Entity* tail = GetTail())
    tail->SetPos(tail->pos().x + position.x - before.x, tail->pos().y + position.y - before.y);
}

// The offset counts from the piece's default position, not from the current one, so repeated calls
// do not add up.
void PieceSprite::SetOffset(engine::Point offset) {
  const engine::Point position = piece_->GetDefPosition();
  SetPosition({position.x + offset.x, position.y + offset.y});
}

void PieceSprite::AttachToControl(engine::EntityHolder* holder) {
  ScenePieceSprite::AttachToControl(holder);
  if (auto tail = tail_.lock()) holder->Attach(tail);
}

void PieceSprite::DetachFromControl() {
  ScenePieceSprite::DetachFromControl();
  // The locked pointer keeps the tail alive through Detach, which may release its last other
  // owner.
  if (auto tail = tail_.lock()) tail->Detach();
}

// Unlike DetachFromControl, this stops the tail but leaves it in the holder.
void PieceSprite::DetachFromControlOnFound() {
  ScenePieceSprite::DetachFromControl();
  if (auto tail = tail_.lock())
    if (auto* particles = dynamic_cast<engine::ParticleEntity*>(tail.get())) particles->Stop();
}

// The holder is asserted even when tails are disabled, so AttachToControl has to come before
// ShowMoving.
void PieceSprite::BuildTail() {
  engine::EntityHolder* holder = GetHolder();
  Assert(holder != nullptr);
  if (!tail_enabled_) return;
  auto tail = engine::Make<engine::ParticleEntity>("particle_up_" + id());
  tail->SetZ(z());
  // A small patch of the holder, so a tap on the tail reaches the routing.
  tail->SetBaseSize(kTailSize, kTailSize);
  tail->SetAnchor(kTailSize / 2, kTailSize / 2);
  const engine::Point centre = GetCenter();
  tail->SetPos(centre.x, centre.y);
  holder->Attach(tail);
  tail->Load(Piece::ParticleUp);
  // Only a weak reference is kept; the holder owns the tail.
  tail_ = tail;
}

void PieceSprite::ShowMoving() {
  BuildTail();
  SetSprite(piece_->GetDefFullSprite());
}

DoublePieceSprite::DoublePieceSprite(std::shared_ptr<DoublePiece> model, HOScene* scene)
    : PieceSprite(std::move(model), scene) {
  // The copy is created unattached and joins the other holder only in PlayFound.
  copy_ = engine::Make<engine::Entity>("diff_copy" + this->id(), Model().GetDefCutSprite());
}

// The sprite itself goes into the first holder; the second is just remembered, weakly, for the
// copy.
void DoublePieceSprite::AttachToControl(engine::EntityHolder* holder,
                                        engine::EntityHolder* other_holder) {
  Assert(holder != nullptr && other_holder != nullptr);
  PieceSprite::AttachToControl(holder);
  other_holder_ = other_holder->weak_from_this();
}

engine::EntityHolder* DoublePieceSprite::GetOtherHolder() const {
  return static_cast<engine::EntityHolder*>(other_holder_.lock().get());
}

void DoublePieceSprite::DetachFromControl() {
  PieceSprite::DetachFromControl();
  if (copy_->parent()) copy_->Detach();
}

void DoublePieceSprite::DetachFromControlOnFound() {
  PieceSprite::DetachFromControlOnFound();
  if (copy_->parent()) copy_->Detach();
}

void DoublePieceSprite::SetPosition(engine::Point position) {
  PieceSprite::SetPosition(position);
  copy_->SetPos(position.x, position.y);
}

void DoublePieceSprite::SetOffset(engine::Point offset) {
  PieceSprite::SetOffset(offset);
  // Taken from pos() after the base class has moved the sprite, so the copy gets the same final
  // coordinates.
  copy_->SetPos(pos().x, pos().y);
}

// If the second holder is gone, only the main sprite plays. `on_end` goes to the base class alone,
// so the copy's flight does not report a second end.
void DoublePieceSprite::PlayFound(std::function<void()> on_end) {
  if (engine::EntityHolder* other = GetOtherHolder()) {
    copy_->SetZ(z());
    copy_->SetSprite(Model().GetDefFullSprite());
    copy_->SetAnchor(anchor().x, anchor().y);
    // The copy takes over the position before the transform is built, since that reads it as the
    // starting point.
    copy_->SetPos(pos().x, pos().y);
    other->AddEntity(copy_);
    // The callback is stored with the copy's own transform, so a shared pointer in it would make
    // the copy keep itself alive.
    std::weak_ptr<engine::Entity> copy = copy_;
    PlayFoundTransformOn(*copy_, [copy] {
      if (auto c = copy.lock(); c && c->parent()) c->Detach();
    });
  }
  PieceSprite::PlayFound(std::move(on_end));
}

// ---- the bonus finds

CatSprite::CatSprite(std::shared_ptr<CatPiece> model, HOScene* scene)
    : ScenePieceSprite(model, scene), cat_(model.get()) {
  const TableRef& data = cat_->GetData();
  // The piece's size is half of its full picture, so 200 x 120 gives 100 x 60. A missing full
  // picture is replaced by the placeholder's size, and if that is missing too the size is zero.
  std::optional<engine::Point> full = PictureSize(data->RawGet("full_sprite"));
  if (!full) full = PictureSize(Value(kPlaceholderSprite));
  const engine::Point full_size = full.value_or(engine::Point{});
  SetPieceSize({full_size.x / 2, full_size.y / 2});
  // The first picture that exists is used: cut, full, then the placeholder. A missing picture does
  // not throw here, unlike for the things to find.
  if (PictureSize(data->RawGet("cut_sprite"))) {
    SetSprite(data->RawGet("cut_sprite").AsString());
  } else if (PictureSize(data->RawGet("full_sprite"))) {
    SetSprite(data->RawGet("full_sprite").AsString());
    SetScale(2);
  } else {
    SetSprite(kPlaceholderSprite);
    SetScale(2);
  }
  // A layer that is not a number leaves the depth as it is; a fraction is cut off, so 3.7 becomes
  // 3.
  if (Value layer = data->RawGet("layer"); layer.IsNumber())
    SetZ(static_cast<int>(layer.AsNumber()));
  const engine::Point position = cat_->GetDefPosition();
  SetPos(position.x, position.y);
  SetAngle(cat_->GetDefRotation());
}

// Without a full picture the sprite keeps the one chosen in the constructor.
void CatSprite::ShowMoving() {
  if (Value full = cat_->GetData()->RawGet("full_sprite"); PictureSize(full))
    SetSprite(full.AsString());
}

void CatSprite::StartParticleCompleteEffect() {
  if (!scene()) return;
  const engine::Point centre = GetCenter();
  scene()->StartViewParticle(Particle, {centre.x + EffectOffset.x, centre.y + EffectOffset.y}, 1);
}

StampSprite::StampSprite(std::shared_ptr<StampPiece> model, HOScene* scene)
    : ScenePieceSprite(model, scene), stamp_(model.get()) {
  const TableRef& data = stamp_->GetData();
  std::optional<engine::Point> cut = PictureSize(data->RawGet("cut_sprite"));
  // A stamp must have a cut picture, whereas its full one is optional and is checked where it is
  // used.
  if (!cut) throw GameAssertion("Cut Sprite doesn't exist: " + stamp_->GetDefCutSprite());
  SetPieceSize(*cut);
  SetSprite(stamp_->GetDefCutSprite());
  if (Value layer = data->RawGet("layer"); layer.IsNumber())
    SetZ(static_cast<int>(layer.AsNumber()));
  const engine::Point position = stamp_->GetDefPosition();
  SetPos(position.x, position.y);
  SetAngle(stamp_->GetDefRotation());
}

// This is half of the picture's size, not a place in the scene as GetCenter() is: 120 x 80 gives
// 60, 40. Without a full picture the piece's own size is used.
engine::Point StampSprite::GetFullSpriteCenter() const {
  std::optional<engine::Point> full = PictureSize(stamp_->GetData()->RawGet("full_sprite"));
  const engine::Point size = full.value_or(GetSize());
  return {size.x / 2, size.y / 2};
}

// Must run while the stamp is still in its holder. The effect plays even if there is no full
// picture to switch to.
void StampSprite::ShowMoving() {
  Assert(GetHolder() != nullptr);
  StartParticleCompleteEffect();
  if (PictureSize(stamp_->GetData()->RawGet("full_sprite"))) SetSprite(stamp_->GetDefFullSprite());
}

void StampSprite::StartParticleCompleteEffect() {
  if (!scene()) return;
  const engine::Point centre = GetCenter();
  // The visit's state is read at this moment, so a stamp completed during the final combo gets the
  // other effect.
  const char* effect = scene()->Visit().IsFinalCombo() ? ParticleFinalCombo : ParticleUp;
  scene()->StartViewParticle(effect, centre, 1);
}

}  // namespace qm
