// The entity holder of the one-picture view and its taps.
#include "game/ui/screens/ho/ho_top_entity_container.h"

#include "engine/html_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/support/support_item_print.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/ho/scene_piece_sprite.h"

namespace qm {

namespace {

// Builds the entity holder of the single-picture view and decides what a tap on it means. A click
// is sorted in a fixed order: an empty spot is a miss, print mode only writes out an id, and a
// sprite with a state goes on to HandleSprite. The scene pointer is tested first, so without a
// scene taps do nothing.
constexpr double kSmartTapMargin = 5;
constexpr const char* kHackText = "HACK PIECE REPLACEMENT";

}  // namespace

std::shared_ptr<HOTopEntityContainer> HOTopEntityContainer::Make(HOScene* scene,
                                                                 HOModeContainer* view) {
  std::shared_ptr<HOTopEntityContainer> container(new HOTopEntityContainer(scene, view));
  UI::Create(container.get(), RequireUnit(kLayoutUnit));
  return container;
}

HOTopEntityContainer::HOTopEntityContainer(HOScene* scene, HOModeContainer* view)
    : HOEntityContainer("ho_top_entity_cnt", scene, view) {}

void HOTopEntityContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc, "entity_cnt");
  SetOffsetFromLayout(entry);
  holder_ = engine::Make<engine::EntityHolder>("top_entity_holder");
  holder_->SetRect(LayoutFields::RectAt(entry));
  holder_->SetSmartTap(true, kSmartTapMargin);
  Attach(holder_);
  SetField("top_entity_holder", holder_);
  Listen(
      *holder_, [this](const engine::Event& e) { onEntityDown(e.pos); },
      [this](const engine::Event& e) { onEntityClick(e, false); });
}

// One holder serves the whole picture, so the answer is the same for every index.
HOEntityContainer::EntitySettings HOTopEntityContainer::GetEntitySettings(std::optional<int>) {
  return {holder_.get(), {0, 0}, 1};
}

void HOTopEntityContainer::onEntityClick(const engine::Event& event, bool /*photo_click*/) {
  if (!scene_) return;
  // In a tutorial the wrong-click data is cleared on each tap, before it is known whether the tap
  // hit anything.
  if (scene_->Visit().IsTutorial()) scene_->Visit().ClearWrongClicksData();
  // The cast gives null both for an empty spot and for a plain sprite, so event.source is tested
  // separately below.
  ScenePieceSprite* sprite = dynamic_cast<ScenePieceSprite*>(event.source);
  if (event.source && !sprite) {
    // A tail or another plain sprite: the sprite with a state beneath it takes its place.
    sprite = StatefulSpriteAt(*holder_, event.pos);
    if (sprite) {
      engine::LogError(kHackText);
      DebugMessage(kHackText, 10);
    }
  }
  // Tests the source and not the sprite: a tap on a plain sprite with nothing stateful beneath it
  // is not a miss and ends at the null check further down.
  if (!event.source) {
    scene_->CountMiss();
    return;
  }
  // Print mode writes the id of the entity that was tapped, not of the sprite that replaced it,
  // and the tap has no effect on the piece.
  if (SupportItemPrint::PrintToFileEnabled()) {
    SupportItemPrint::PrintToFilePieceId(event.source->id());
    return;
  }
  if (!sprite) return;
  HandleSprite(*sprite, false, false);
}

}  // namespace qm
