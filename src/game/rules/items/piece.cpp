// The pieces of the things to find.
#include "game/rules/items/piece.h"

#include <cmath>
#include <numbers>

#include "core/error.h"
#include "engine/particle_entity.h"
#include "game/rules/items/visit_save.h"
#include "game/rules/screens/ho/ho_scene.h"

namespace qm {

namespace {

constexpr double kTailSize = 20;

engine::Point RequiredSize(const TableRef& data, const char* field, const char* what) {
  Value sprite = data->RawGet(field);
  std::optional<engine::Point> size = PictureSize(sprite);
  if (!size) throw GameAssertion(std::string(what) + (sprite.IsString() ? sprite.AsString() : ""));
  return *size;
}

}  // namespace

Piece::Piece(std::string id, std::string search_id, const TableRef& data, HOScene* owner)
    : ScenePiece(std::move(id), DeepCopy(data), owner) {
  Assert(!search_id.empty());
  search_id_ = std::move(search_id);
  EnableTaps(false);
  SetPieceSize(RequiredSize(GetData(), "cut_sprite", "Cut Sprite doesn't exist: "));
  full_size_ = RequiredSize(GetData(), "full_sprite", "Full Sprite doesn't exist: ");
  SetSprite(GetDefCutSprite());
}

void Piece::SetPosition(engine::Point position) {
  const engine::Point before = pos();
  SetPos(position.x, position.y);
  if (engine::Entity* tail = GetTail())
    tail->SetPos(tail->pos().x + position.x - before.x, tail->pos().y + position.y - before.y);
}

void Piece::SetOffset(engine::Point offset) {
  SetPosition({GetDefPosition().x + offset.x, GetDefPosition().y + offset.y});
}

void Piece::AttachToControl(engine::EntityHolder* holder) {
  ScenePiece::AttachToControl(holder);
  if (auto tail = tail_.lock()) holder->Attach(tail);
}

void Piece::DetachFromControl() {
  ScenePiece::DetachFromControl();
  if (auto tail = tail_.lock()) tail->Detach();
}

void Piece::DetachFromControlOnFound() {
  ScenePiece::DetachFromControl();
  if (auto tail = tail_.lock())
    if (auto* particles = dynamic_cast<engine::ParticleEntity*>(tail.get())) particles->Stop();
}

void Piece::BuildTail() {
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
  tail->Load(ParticleUp);
  tail_ = tail;
}

void Piece::StartFoundTransform() {
  PlayFoundTransform([this] { SetState(PieceState::Found); });
}

void Piece::FinishMoving() {
  if (HasFoundTransform()) {
    StartFoundTransform();
  } else {
    SetState(PieceState::Found);
  }
}

void Piece::SetState(PieceState state) {
  ApplyState(state, {[this] {
                       if (owner()) owner()->ClearMagicBallItemImage();
                       BuildTail();
                       SetSprite(GetDefFullSprite());
                     },
                     [this] { StartFoundTransform(); }, [this] { DetachFromControlOnFound(); }});
}

void Piece::Serialize() {
  TableRef items = VisitSave::SearchItems(false);
  Value record = items ? items->RawGet(search_id_) : Value();
  Value pieces = record.IsTable() ? record.AsTable()->RawGet("pieces") : Value();
  Assert(pieces.IsTable(), "[ho_screen] no saved record of the item " + search_id_);
  pieces.AsTable()->Set(id(), Table::Map({{"state", static_cast<double>(GetState())}}));
}

void Piece::Deserialize() {
  TableRef items = VisitSave::SearchItems(false);
  Assert(items != nullptr, "Can load save for HO scene");
  Value state = GetPath(Value(items), {search_id_, "pieces", id(), "state"});
  // A saved visit holds no flying piece; the scene checked the section before it restores.
  if (state == Value(0) || state == Value(1) || state == Value(3))
    SetState(static_cast<PieceState>(state.AsInt()));
}

void Piece::Unload() {
  onStateChanged.RemoveAll();
}

}  // namespace qm
