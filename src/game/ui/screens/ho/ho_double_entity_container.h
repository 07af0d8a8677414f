// `HODoubleEntityContainer`: the two entity holders of the difference view, one in each picture
// ("left_entity_holder", "right_entity_holder", smart tap 5 px), and the routing of their taps.
// A difference is drawn in one picture only, so a tap counts for the sprite at the same place of
// either picture; the right picture's sprite wins when both hold one.
#pragma once

#include <memory>

#include "game/ui/screens/ho/ho_entity_container.h"

namespace qm {

class HODoubleEntityContainer : public HOEntityContainer {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_double_entity_container_desc";
  // `Containers`: the sides of the layout's entries.
  enum Containers { LEFT = 0, RIGHT = 1 };

  static std::shared_ptr<HODoubleEntityContainer> Make(HOScene* scene, HOModeContainer* view);

  // Index 1 the left holder, 2 the right one; none: one of the two with equal chance.
  EntitySettings GetEntitySettings(std::optional<int> index) override;
  // A side drawn at random.
  engine::EntityHolder* GetTopEntityHolder() override;
  // A tap handed over (the photo bonus's), taken as a tap on the left picture.
  void onEntityClick(const engine::Event& event, bool photo_click) override;
  void Unload() override;

  const std::shared_ptr<engine::EntityHolder>& left_holder() const { return left_; }
  const std::shared_ptr<engine::EntityHolder>& right_holder() const { return right_; }

 protected:
  HODoubleEntityContainer(HOScene* scene, HOModeContainer* view);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  void onSideClick(engine::EntityHolder& tapped, engine::EntityHolder& other,
                   const engine::Event& event, int side, bool photo_click);
  void onPieceClick(ScenePieceSprite& piece, int side, bool photo_click);

  std::shared_ptr<engine::EntityHolder> left_;
  std::shared_ptr<engine::EntityHolder> right_;
};

}  // namespace qm
