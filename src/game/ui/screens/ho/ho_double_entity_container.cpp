// The two entity holders of the difference view and their taps.
#include "game/ui/screens/ho/ho_double_entity_container.h"

#include "core/random.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/ho/scene_piece_sprite.h"

namespace qm {

namespace {

// Works out which piece a tap on either picture means and passes it to the shared handling of
// `HOEntityContainer`. Each holder reports its clicks to `onSideClick`, which looks at the same
// position in the other holder, picks one sprite and ends in a miss, a cleared wrong-click record
// or `onPieceClick`. `GetEntitySettings` serves the other direction, choosing the holder by index
// or by chance.
constexpr double kSmartTapMargin = 5;

std::shared_ptr<engine::EntityHolder> MakeHolder(const std::string& id, const TableRef& side) {
  auto holder = engine::Make<engine::EntityHolder>(id);
  engine::Rect rect = LayoutFields::RectAt(side);
  // Only x moves with the screen alignment: a layout x of 40 and an offset of 30 put the holder at
  // 70.
  rect.x += UI::GetAlignmentOffset().x;
  holder->SetRect(rect);
  holder->SetSmartTap(true, kSmartTapMargin);
  return holder;
}

}  // namespace

std::shared_ptr<HODoubleEntityContainer> HODoubleEntityContainer::Make(HOScene* scene,
                                                                       HOModeContainer* view) {
  std::shared_ptr<HODoubleEntityContainer> container(new HODoubleEntityContainer(scene, view));
  UI::Create(container.get(), RequireUnit(kLayoutUnit));
  return container;
}

HODoubleEntityContainer::HODoubleEntityContainer(HOScene* scene, HOModeContainer* view)
    : HOEntityContainer("ho_entity_cnt", scene, view) {}

void HODoubleEntityContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc, "entity_cnt");
  SetOffsetFromLayout(entry);
  // The layout keys the sides 0 and 1, unlike the index of `GetEntitySettings`, which is 1 or 2.
  left_ = MakeHolder("left_entity_holder", LayoutFields::TableAt(entry, static_cast<int>(LEFT)));
  right_ = MakeHolder("right_entity_holder", LayoutFields::TableAt(entry, static_cast<int>(RIGHT)));
  SetField("left_entity_holder", left_);
  SetField("right_entity_holder", right_);
  Listen(
      *left_, [this](const engine::Event& e) { onEntityDown(e.pos); },
      [this](const engine::Event& e) { onSideClick(*left_, *right_, e, LEFT, false); });
  Listen(
      *right_, [this](const engine::Event& e) { onEntityDown(e.pos); },
      [this](const engine::Event& e) { onSideClick(*right_, *left_, e, RIGHT, false); });
}

HOEntityContainer::EntitySettings HODoubleEntityContainer::GetEntitySettings(
    std::optional<int> index) {
  const int used = index.value_or(static_cast<int>(Random::NextInt(1, 2)));
  // The side used is returned too, so a caller that gave no index learns which picture was drawn
  // and can address it again.
  return {used == 2 ? right_.get() : left_.get(), Getffset(), used};
}

engine::EntityHolder* HODoubleEntityContainer::GetTopEntityHolder() {
  // Each call draws anew, so two calls in a row may return different holders; keep the pointer
  // when both uses must meet the same picture.
  return Random::NextInt(1, 2) == 2 ? right_.get() : left_.get();
}

void HODoubleEntityContainer::onEntityClick(const engine::Event& event, bool photo_click) {
  // The right holder is still searched, so the piece handled may come from the right picture.
  onSideClick(*left_, *right_, event, LEFT, photo_click);
}

void HODoubleEntityContainer::onSideClick(engine::EntityHolder& tapped, engine::EntityHolder& other,
                                          const engine::Event& event, int side, bool photo_click) {
  if (!scene_) return;
  // A source that is not an entity gives null, meaning that the tapped picture has nothing there.
  engine::Entity* here = dynamic_cast<engine::Entity*>(event.source);
  // The position is used unchanged, which relies on both holders sharing one coordinate frame.
  engine::Entity* there = other.EntityAt(event.pos.x, event.pos.y);
  if (!here && !there) {
    scene_->CountMiss();
    return;
  }
  // Sorting by side makes the result independent of the picture tapped: with A on the left and B
  // on the right, a tap on either gives B and `RIGHT`.
  engine::Entity* right_sprite = side == RIGHT ? here : there;
  engine::Entity* left_sprite = side == RIGHT ? there : here;
  engine::Entity* chosen = right_sprite ? right_sprite : left_sprite;
  const int chosen_side = right_sprite ? RIGHT : LEFT;
  (void)tapped;
  // An entity that is not a scene piece counts as neither a find nor a miss.
  if (auto* piece = dynamic_cast<ScenePieceSprite*>(chosen)) {
    onPieceClick(*piece, chosen_side, photo_click);
  } else if (scene_->Visit().IsTutorial()) {
    scene_->Visit().ClearWrongClicksData();
  }
}

void HODoubleEntityContainer::onPieceClick(ScenePieceSprite& piece, int /*side*/,
                                           bool photo_click) {
  if (scene_->Visit().IsTutorial()) scene_->Visit().ClearWrongClicksData();
  HandleSprite(piece, photo_click, true);
}

void HODoubleEntityContainer::Unload() {
  HOEntityContainer::Unload();
  // The parent check skips holders that were never put into a view or have already left it.
  for (const auto& holder : {left_, right_})
    if (holder && holder->parent()) holder->Detach();
}

}  // namespace qm
