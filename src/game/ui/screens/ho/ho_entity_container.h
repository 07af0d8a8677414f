// The containers of a scene's entity holders, and the routing of taps on them. The sprite of every
// piece, cat and stamp of a scene lives in an entity holder (tap detection with a 5 px smart-tap
// margin); these containers turn what a holder reports into the scene's finds and misses, move the
// night layer's aperture, and give the scene the holder and the offset at which it places pieces.
// `HOTopEntityContainer` serves the one picture of the ordinary modes, `HODoubleEntityContainer`
// the two pictures of difference mode; this is what both share.
//
// Touch-down: unless the support mode's item print is on or the player touches the image of an
// active magic ball or sun, an aperture whose centre lies more than 80 from the touch glides in
// 0.4 s to centre on it. Taps: a sprite whose piece is `Active` is a find (cat, stamp or piece);
// no sprite, or one whose piece is in another state, is a miss (the latter with
// "empty_click_snd"); a sprite of no piece (a tail, the copy of a difference) is ignored.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/entity_holder.h"
#include "engine/events.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class HOScene;
class HOModeContainer;
class ScenePieceSprite;

class HOEntityContainer : public engine::Widget, public UI::Buildable {
 public:
  // The scene's tap test of a bonus: whether that bonus is active and the point lies on its
  // image in the scene.
  using BonusCallback = std::function<bool(const std::string& bonus_id, engine::Point point)>;

  // Where a piece goes: the holder, the offset added to its position and the picture's index.
  struct EntitySettings {
    engine::EntityHolder* holder = nullptr;
    engine::Point offset;
    int index = 1;
  };

  // Moves the container to the layout's offset.
  virtual void Initialize();
  virtual EntitySettings GetEntitySettings(std::optional<int> index) = 0;
  virtual engine::EntityHolder* GetTopEntityHolder() = 0;
  // The layout's offset: 0, 0 on a 4:3 tablet, 171, 48 on phones and wide screens.
  engine::Point Getffset() const { return offset_; }

  void SetBonusCallback(BonusCallback callback) { bonus_callback_ = std::move(callback); }
  // Both arguments are required; false without a callback.
  bool IsBonusClicked(const std::string& bonus_id, std::optional<engine::Point> point) const;
  // Every position may hold a piece.
  bool IsInValidArea(std::optional<engine::Point> position) const;

  // A tap handed to the container (the photo bonus forwards its card taps this way).
  virtual void onEntityClick(const engine::Event& event, bool photo_click) = 0;

  virtual void Unload();

 protected:
  HOEntityContainer(std::string id, HOScene* scene, HOModeContainer* view);
  // The aperture's move on a touch-down at a point of the picture.
  void onEntityDown(engine::Point at);
  // The topmost sprite with a state under the point, in the holder (smart-tap area).
  static ScenePieceSprite* StatefulSpriteAt(engine::EntityHolder& holder, engine::Point at);
  // Centres the aperture on the sprite at once.
  void CentreApertureOn(const ScenePieceSprite& sprite);
  // The last step of every tap: a sprite in another state than `Active` is a miss with its
  // sound; an `Active` one is found.
  void HandleSprite(ScenePieceSprite& sprite, bool photo_click, bool diff_mode);
  // Subscribes the holder's touch-down and tap to the handlers.
  void Listen(engine::EntityHolder& holder, std::function<void(const engine::Event&)> on_down,
              std::function<void(const engine::Event&)> on_click);
  // The layout's offset of this device (the wide canvas offset on a wide screen).
  void SetOffsetFromLayout(const TableRef& entry);

  HOScene* scene_;
  HOModeContainer* view_;

 private:
  BonusCallback bonus_callback_;
  engine::Point offset_;
};

// Where the location's 1024 x 768 picture lies in the 1366 x 864 canvas of phones and wide
// screens ((1366 - 1024) / 2, (864 - 768) / 2).
inline constexpr engine::Point kWideOffset{171, 48};

}  // namespace qm
