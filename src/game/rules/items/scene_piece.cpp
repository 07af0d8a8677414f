// The common part of the scene's sprites.
#include "game/rules/items/scene_piece.h"

#include "core/error.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tree_dump.h"

namespace qm {

const char* PieceStateName(PieceState state) {
  switch (state) {
    case PieceState::Inactive:
      return "inactive";
    case PieceState::Active:
      return "active";
    case PieceState::Moving:
      return "moving";
    case PieceState::Found:
      return "found";
  }
  return "?";
}

engine::Point DataPoint(const TableRef& data, const char* key, engine::Point fallback) {
  if (!data) return fallback;
  const Table* list = data->RawGet(key).TablePtr();
  if (!list) return fallback;
  Value x = list->RawGet(1);
  Value y = list->RawGet(2);
  return {x.IsNumber() ? x.AsNumber() : fallback.x, y.IsNumber() ? y.AsNumber() : fallback.y};
}

std::optional<engine::Point> PictureSize(const Value& sprite_id) {
  if (!sprite_id.IsString() || sprite_id.AsString().empty()) return std::nullopt;
  std::optional<engine::ResourceSize> size = engine::FindSpriteSize(sprite_id.AsString());
  if (!size) return std::nullopt;
  return engine::Point{size->w, size->h};
}

ScenePiece::ScenePiece(std::string id, TableRef data, HOScene* owner)
    : Entity(std::move(id)), owner_(owner) {
  Assert(data != nullptr);
  data_ = std::move(data);
}

double ScenePiece::GetDefScale() const {
  Value scale = data_->RawGet("scale");
  return scale.IsNumber() ? scale.AsNumber() : 1;
}

double ScenePiece::GetDefRotation() const {
  Value rotation = data_->RawGet("rotation");
  return rotation.IsNumber() ? rotation.AsNumber() : 0;
}

engine::Point ScenePiece::GetDefPosition() const {
  return DataPoint(data_, "position");
}

std::string ScenePiece::GetDefFullSprite() const {
  return data_->RawGet("full_sprite").String().value_or("");
}

std::string ScenePiece::GetDefCutSprite() const {
  return data_->RawGet("cut_sprite").String().value_or("");
}

engine::Point ScenePiece::GetDefHintOffset() const {
  return DataPoint(data_, "hint_offset");
}

engine::Point ScenePiece::GetCenter() const {
  engine::Point hint = DataPoint(data_, "hint_offset");
  // The position is the sprite's top-left corner while it waits (its anchor is 0, 0 then).
  return {pos().x - anchor().x + size_.x / 2 + hint.x, pos().y - anchor().y + size_.y / 2 + hint.y};
}

void ScenePiece::AttachToControl(engine::EntityHolder* holder) {
  Assert(holder != nullptr);
  if (parent() && parent() != holder) Detach();
  auto self = std::static_pointer_cast<engine::Entity>(shared_from_this());
  holder->AddEntity(self);
  holder_ = holder->weak_from_this();
}

void ScenePiece::DetachFromControl() {
  holder_.reset();
  if (parent()) Detach();
}

engine::EntityHolder* ScenePiece::GetHolder() const {
  return static_cast<engine::EntityHolder*>(holder_.lock().get());
}

void ScenePiece::SetFoundTransform(engine::Point anchor, std::vector<FoundFrame> frames) {
  found_anchor_ = anchor;
  found_frames_ = std::move(frames);
  SetAnchor(anchor.x, anchor.y);
}

void ScenePiece::SetZoomProvider(engine::Widget* zoom) {
  zoom_ = zoom ? zoom->weak_from_this() : std::weak_ptr<engine::Widget>();
}

void ScenePiece::PlayFoundTransform(std::function<void()> on_end) {
  PlayFoundTransformOn(*this, std::move(on_end));
}

void ScenePiece::PlayFoundTransformOn(engine::Entity& target, std::function<void()> on_end) const {
  if (found_frames_.empty()) {
    if (on_end) on_end();
    return;
  }
  engine::KeyFrameTransform transform;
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
    transform.frame_started.push_back(
        f.on_reach ? engine::TransformCallback([call = f.on_reach](engine::Widget&) { call(); })
                   : engine::TransformCallback());
  }
  transform.anchor = {found_anchor_.x * target.scale().x, found_anchor_.y * target.scale().y};
  transform.anchor_relative = true;
  if (on_end) transform.on_finish = [on_end](engine::Widget&) { on_end(); };
  target.RunTransform(std::move(transform));
}

void ScenePiece::Announce() {
  onStateChanged(this);
}

void ScenePiece::ApplyState(PieceState state, const StateSteps& steps) {
  SetStoredState(state);
  EnableTaps(state == PieceState::Active);
  if (state == PieceState::Moving) {
    if (steps.on_moving) steps.on_moving();
    if (!HasFoundTransform()) {
      SetState(PieceState::Found);
      return;
    }
    if (steps.play) {
      steps.play();
    } else {
      PlayFoundTransform([this] { SetState(PieceState::Found); });
    }
  } else if (state == PieceState::Found && steps.on_found) {
    steps.on_found();
  }
  Announce();
}

std::string ScenePiece::Describe() const {
  std::string out = Entity::Describe() + " type=" + Type() + " state=" + PieceStateName(state_);
  if (taps_enabled_) out += " tappable";
  return out;
}

}  // namespace qm
