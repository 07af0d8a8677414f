// `BonusManager`: the in-scene bonuses of a visit (hint, palette, day, photo, magic ball, lamp,
// sun), each an `HOBonus` under its `GameBonusId`. The scene's bottom panel creates the one
// manager of a scene; the scene's clock advances the bonuses, the end of a visit finishes them,
// and a resumed visit or the end of a pause restores their effects. A bonus that shows an item's
// picture in the scene (the magic ball) also offers `ItemImageBonus`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace qm {

class HiddenBaseScreen;

class HOBonus {
 public:
  virtual ~HOBonus() = default;
  virtual const std::string& GetId() const = 0;
  virtual bool IsActive() const = 0;
  // Whether the point lies on the bonus's image in the scene.
  virtual bool IsClicked(engine::Point point) const = 0;
  // The clock's tick of `dt` seconds.
  virtual void Update(double dt) = 0;
  // Ends the bonus (at once, or with its closing effect).
  virtual void Finish(bool instant) = 0;
  // Rebuilds its effects from its saved flags and times.
  virtual void Restore() = 0;
  // Takes effect without spending a charge; false when it finds nothing to act on.
  virtual bool DoActivate() = 0;
};

class ItemImageBonus {
 public:
  virtual ~ItemImageBonus() = default;
  virtual void ClearItemImage() = 0;
};

class BonusManager {
 public:
  explicit BonusManager(HiddenBaseScreen* scene);

  void AddBonus(std::unique_ptr<HOBonus> bonus);
  // The bonus of the id; "There is no such bonus <id>" when the manager has none.
  HOBonus* GetBonus(const std::string& bonus_id) const;
  // The bonus of the id, or none.
  HOBonus* FindBonus(const std::string& bonus_id) const;
  const std::vector<std::unique_ptr<HOBonus>>& bonuses() const { return bonuses_; }

  void Update(double dt);
  void FinishBonuses(bool instant = false);
  void RestoreBonuses();
  void Unload();

 private:
  HiddenBaseScreen* scene_;
  std::vector<std::unique_ptr<HOBonus>> bonuses_;
};

}  // namespace qm
