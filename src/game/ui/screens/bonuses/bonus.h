// `Bonus`: a boost the player spends inside a hidden-object scene. Its charges are the held
// quantity of the item of its id; spending one runs its effect and, for a timed bonus, keeps it
// active for its balance time, counted down by the scene clock. Only flags, times and counts are
// saved (`bonuses.<name>`: `is_active`, `timeleft`; `statistics.bonuses.<name>.used`); the effect
// is rebuilt from them by `Restore` after a restart of the same visit or the end of a pause.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm {

class HOModeContainer;
class HOScene;

class Bonus {
 public:
  // The id must be text, both sections given and the scene that owns it given. Missing save
  // values get their defaults (inactive, no time left, never used); saved ones stay, so a resumed
  // visit keeps them.
  Bonus(std::string id, TableRef save, TableRef statistics, HOScene* scene);
  virtual ~Bonus() = default;
  Bonus(const Bonus&) = delete;
  Bonus& operator=(const Bonus&) = delete;

  const std::string& GetId() const { return id_; }
  double GetTime() const { return time_; }
  void SetTime(double seconds) { time_ = seconds; }
  // The held quantity of the bonus's item.
  double GetCharges() const;
  double GetTimeLeft() const;
  bool IsActive() const;
  // The bonus's own rule, a charge held, and not active, tested in this order.
  bool IsCanBeActivated();
  // The bonus's own rule alone: whether it can serve in the scene's present state (the panel
  // locks its cell when it cannot; having no charges or running never locks it).
  bool CanServeInScene() { return DoCanBeActivated(); }
  // Whether the location plays the difference mode, and whether the bonus may be used there.
  std::pair<bool, bool> DiffHOModeActivate() const;

  // Spends a charge and takes effect; false (nothing spent or reported) when not allowed or when
  // the effect finds nothing to act on.
  bool Activate();
  // The clock's tick of `dt` seconds: an active bonus counts down and finishes at 0.
  void Update(double dt);
  // Ends an active bonus, with its closing effect unless `instant`.
  void Finish(bool instant = false);
  // Ends an active bonus without running its effect's end: what a new visit does with a bonus
  // left active by an earlier one, so the new scene is left as it was built.
  void Clear();
  // Re-applies an active bonus's effect on a rebuilt or un-paused scene.
  void Restore();
  // Forgets the scene; a bonus with widgets or timers in the scene lets them go first.
  virtual void Unload() { scene_ = nullptr; }

  // Whether the point lies on the bonus's picture in the scene (the magic ball and the sun).
  virtual bool IsClicked(engine::Point point) const;
  // The effect alone, without spending a charge; false when it finds nothing to act on.
  virtual bool DoActivate() { return true; }

 protected:
  virtual void DoRestore() {}
  virtual void DoFinish(bool /*instant*/) {}
  virtual bool DoCanBeActivated() { return true; }
  // Whether the activation spends a charge; the base locks the panel button and spends.
  virtual bool SpecialBonusFunc();
  // Slows the scene's combo chain for the bonus's combo pause time.
  virtual void ActiveComboSlowTime();

  // The scene that owns the bonus, or none once unloaded.
  HOScene* scene() const { return scene_; }
  // The scene's picture, which the bonuses' effects act on; none once unloaded or in a scene
  // without a picture.
  HOModeContainer* view() const;
  // Whether the visit plays in that `HOMode`, and its `HORegime`: the location's own look, or the
  // one a tester forced. Read from the profile, so they hold before the scene has applied them.
  bool VisitHasMode(int mode) const;
  std::optional<int> VisitRegime() const;
  // The device's section of the bonuses' layout table (`ho_bonuses_desc`), empty when absent.
  static TableRef OwnLayout(std::string_view section);
  // Another bonus of the same scene, or none.
  Bonus* Sibling(std::string_view bonus_id) const;
  const TableRef& save() const { return save_; }

 private:
  void ReportUse() const;
  void SetInactive();

  std::string id_;
  TableRef save_;
  TableRef statistics_;
  HOScene* scene_;
  double time_ = 0;
};

// A bonus that shows an item's picture in the scene (the magic ball): the scene clears it.
class ItemImageBonus {
 public:
  virtual ~ItemImageBonus() = default;
  virtual void ClearItemImage() = 0;
};

// A bonus that stays active for its balance time (`getBonusActiveTime`) once a charge is spent.
class TimedBonus : public Bonus {
 public:
  TimedBonus(std::string id, TableRef save, TableRef statistics, HOScene* scene);
};

}  // namespace qm
