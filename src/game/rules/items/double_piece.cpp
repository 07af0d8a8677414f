// The two-picture pieces of difference mode.
#include "game/rules/items/double_piece.h"

#include "core/error.h"

namespace qm {

// Keeps a second sprite, `copy_`, in step with the piece and plays the found animation on it in
// the other picture. AttachToControl remembers the other holder, StartFoundTransform puts the copy
// there, and both detach methods take it out again.
DoublePiece::DoublePiece(std::string id, std::string search_id, const TableRef& data,
                         HOScene* owner)
    : Piece(std::move(id), std::move(search_id), data, owner) {
  copy_ = engine::Make<engine::Entity>("diff_copy" + this->id(), GetDefCutSprite());
}

void DoublePiece::AttachToControl(engine::EntityHolder* holder,
                                  engine::EntityHolder* other_holder) {
  Assert(holder != nullptr && other_holder != nullptr);
  Piece::AttachToControl(holder);
  // Held weakly, so the piece does not keep the other picture alive; once that is gone,
  // StartFoundTransform plays on the piece alone.
  other_holder_ = other_holder->weak_from_this();
}

engine::EntityHolder* DoublePiece::GetOtherHolder() const {
  return static_cast<engine::EntityHolder*>(other_holder_.lock().get());
}

void DoublePiece::DetachFromControl() {
  Piece::DetachFromControl();
  if (copy_->parent()) copy_->Detach();
}

void DoublePiece::DetachFromControlOnFound() {
  Piece::DetachFromControlOnFound();
  if (copy_->parent()) copy_->Detach();
}

void DoublePiece::SetPosition(engine::Point position) {
  Piece::SetPosition(position);
  copy_->SetPos(position.x, position.y);
}

void DoublePiece::SetOffset(engine::Point offset) {
  Piece::SetOffset(offset);
  // Read after the base call, so the copy takes the position that the offset leaves the piece at.
  copy_->SetPos(pos().x, pos().y);
}

void DoublePiece::StartFoundTransform() {
  if (engine::EntityHolder* other = GetOtherHolder()) {
    copy_->SetZ(z());
    copy_->SetSprite(GetDefFullSprite());
    copy_->SetAnchor(anchor().x, anchor().y);
    copy_->SetPos(pos().x, pos().y);
    other->AddEntity(copy_);
    // The callback does not keep the copy alive, and it checks the parent because a detach method
    // may have taken the copy out before the animation ends.
    std::weak_ptr<engine::Entity> copy = copy_;
    PlayFoundTransformOn(*copy_, [copy] {
      if (auto c = copy.lock(); c && c->parent()) c->Detach();
    });
  }
  Piece::StartFoundTransform();
}

}  // namespace qm
