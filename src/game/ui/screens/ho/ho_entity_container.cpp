// What the scene's entity containers share: the aperture on touch-down, the bonus tap test and
// the last steps of a tap.
#include "game/ui/screens/ho/ho_entity_container.h"

#include <cmath>

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/support/support_item_print.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/scene_piece_sprite.h"

namespace qm {

namespace {

constexpr double kApertureGlideSeconds = 0.4;
// How far from a touch the aperture's centre may lie before it glides there (picture units).
constexpr double kApertureRadius = 80;
constexpr const char* kEmptyClickSound = "empty_click_snd";

}  // namespace

// Both pointers are required but not owned: they are held raw, and Unload sets them to null.
HOEntityContainer::HOEntityContainer(std::string id, HOScene* scene, HOModeContainer* view)
    : Widget(std::move(id)), scene_(scene), view_(view) {
  Assert(scene != nullptr && view != nullptr);
  SetMouseTransparent(true);
}

// Must run before Initialize, which positions the container from offset_. On a wide screen the
// layout entry is not read at all.
void HOEntityContainer::SetOffsetFromLayout(const TableRef& entry) {
  offset_ = UI::IsWidescreen() ? kWideOffset : LayoutFields::PairAt(entry, "offset");
}

void HOEntityContainer::Initialize() {
  SetPosition(offset_.x, offset_.y);
}

// An empty id or a missing point is a caller error and asserts. With no callback, before one is
// set or after Unload, the answer is false and the tap counts as an ordinary one.
bool HOEntityContainer::IsBonusClicked(const std::string& bonus_id,
                                       std::optional<engine::Point> point) const {
  Assert(!bonus_id.empty() && point.has_value());
  return bonus_callback_ ? bonus_callback_(bonus_id, *point) : false;
}

bool HOEntityContainer::IsInValidArea(std::optional<engine::Point> position) const {
  Assert(position.has_value());
  return true;
}

// Dropping the callback also releases whatever it captured. The null view_ then makes onEntityDown
// return at once if a touch still arrives.
void HOEntityContainer::Unload() {
  bonus_callback_ = nullptr;
  scene_ = nullptr;
  view_ = nullptr;
}

void HOEntityContainer::Listen(engine::EntityHolder& holder,
                               std::function<void(const engine::Event&)> on_down,
                               std::function<void(const engine::Event&)> on_click) {
  // Passing lifetime() ties both subscriptions to this container, so a holder that outlives it
  // does not call handlers of a destroyed object.
  holder.AddListener(engine::kEventEntityPress, std::move(on_down), &lifetime());
  holder.AddListener(engine::kEventEntityClick, std::move(on_click), &lifetime());
}

void HOEntityContainer::onEntityDown(engine::Point at) {
  if (!view_) return;
  const engine::Edges aperture = view_->GetFadedContainerAperture();
  const double w = aperture.right - aperture.left;
  const double h = aperture.bottom - aperture.top;
  if (SupportItemPrint::PrintToFileEnabled()) return;
  // A touch on either bonus leaves the aperture where it is.
  const bool ball = IsBonusClicked(std::string(GameBonusId::MAGIC_BALL), at);
  const bool sun = IsBonusClicked(std::string(GameBonusId::SUN), at);
  if (ball || sun) return;
  const double cx = aperture.left + w / 2;
  const double cy = aperture.top + h / 2;
  // The move keeps the aperture's size, and a distance of exactly 80 does not start it. With edges
  // 100, 100, 300, 300 the centre is 200, 200: a touch at 250, 250 is about 71 away and changes
  // nothing, while one at 260, 260 is about 85 away and sends the top-left corner to 160, 160.
  if (std::hypot(at.x - cx, at.y - cy) > kApertureRadius)
    view_->SetFadedContainerApertureAnim(kApertureGlideSeconds, at.x - w / 2, at.y - h / 2, w, h);
}

ScenePieceSprite* HOEntityContainer::StatefulSpriteAt(engine::EntityHolder& holder,
                                                      engine::Point at) {
  const auto& kids = holder.children();
  // Children are walked from last to first, so where sprites overlap the one added later takes the
  // tap.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* sprite = dynamic_cast<ScenePieceSprite*>(it->get());
    // Children of other kinds, deleted sprites and hidden ones are passed over, so the tap can
    // reach a sprite beneath them.
    if (!sprite || sprite->IsDeleted() || !sprite->IsVisible()) continue;
    // The test uses the rectangle, not the sprite's pixels. Because each sprite is grown in turn,
    // an upper sprite touched only in its margin wins over a lower one touched directly.
    engine::Rect area =
        holder.smart_tap() ? sprite->rect().Grown(holder.smart_tap_margin()) : sprite->rect();
    if (area.Contains(at.x, at.y)) return sprite;
  }
  return nullptr;
}

void HOEntityContainer::CentreApertureOn(const ScenePieceSprite& sprite) {
  const engine::Edges aperture = view_->GetFadedContainerAperture();
  const double w = aperture.right - aperture.left;
  const double h = aperture.bottom - aperture.top;
  const engine::Point c = sprite.GetCenter();
  view_->SetFadedContainerAperture(c.x - w / 2, c.y - h / 2, w, h);
}

// The aperture is centred before the state is looked at, so a miss on an inactive piece moves it
// too.
void HOEntityContainer::HandleSprite(ScenePieceSprite& sprite, bool photo_click, bool diff_mode) {
  CentreApertureOn(sprite);
  ScenePiece& piece = sprite.Model();
  // The state is checked before the type, so an inactive cat or stamp is a miss as well, in either
  // mode.
  if (piece.GetState() != PieceState::Active) {
    scene_->CountMiss();
    engine::PlaySound(kEmptyClickSound);
    return;
  }
  const std::string_view type = piece.Type();
  if (type == PieceTypes::CAT) {
    // In difference mode a tap on an active cat or stamp is neither a find nor a miss; the same
    // holds for stamps below.
    if (!diff_mode) scene_->FindCat(piece);
  } else if (type == PieceTypes::STAMP) {
    if (!diff_mode) scene_->FindStamp(piece);
  } else if (Piece* thing = sprite.ThingToFind()) {
    // A sprite whose ThingToFind gives null falls through without a find, a miss or a sound.
    scene_->FindPiece(*thing, photo_click);
  }
}

}  // namespace qm
