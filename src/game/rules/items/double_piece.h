// `DoublePiece`: the piece of a thing to find in difference mode, drawn in one of the two pictures.
// It carries a copy ("diff_copy" and the piece's id) that plays the same found animation at the
// same place in the other picture, so the find shows in both.
#pragma once

#include <memory>
#include <string>

#include "game/rules/items/piece.h"

namespace qm {

class DoublePiece : public Piece {
 public:
  DoublePiece(std::string id, std::string search_id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "double_piece"; }

  // Joins the holder of its picture and remembers the other picture's holder (both required).
  void AttachToControl(engine::EntityHolder* holder, engine::EntityHolder* other_holder);
  using Piece::AttachToControl;
  void DetachFromControl() override;
  void DetachFromControlOnFound() override;
  void SetPosition(engine::Point position) override;
  void SetOffset(engine::Point offset) override;

  engine::Entity* GetCopy() const { return copy_.get(); }
  engine::EntityHolder* GetOtherHolder() const;

 protected:
  void StartFoundTransform() override;

 private:
  std::shared_ptr<engine::Entity> copy_;
  std::weak_ptr<engine::Widget> other_holder_;
};

}  // namespace qm
