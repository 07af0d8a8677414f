// The town map's cover (`MapCover`): the touch lock, a button over the whole map that takes every
// tap while it shows, and the fog over the screen, both closed until the tutorial lays them. The
// map has the cover build both on its screen, each where its layer stands in the map's build.
#pragma once

#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "game/kit/base/script_base_screen.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class TownMapCover final : public MapCover {
 public:
  explicit TownMapCover(ScriptBaseScreen& map) : map_(map) {}

  // The fog tiled over `rect`, hidden; the touch lock over `rect` at the map's row of it, closed.
  void CreateFog(const engine::Rect& rect);
  void CreateTouchLock(const engine::Rect& rect);

  void TouchLock(bool on) override;
  void FadeInFog(double from, double ms) override;
  void FadeOutFog(double ms) override;
  void HideFog() override;

  // What tests look at.
  engine::Image* fog() const { return fog_; }
  engine::Button* touch_lock() const { return lock_; }

 private:
  ScriptBaseScreen& map_;
  engine::Image* fog_ = nullptr;
  engine::Button* lock_ = nullptr;
};

}  // namespace qm
