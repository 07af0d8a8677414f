// The rules of the house totems, apart from their widgets: which totems the town activates and
// builds, one charge step on the device clock, what a collection pays and how it leaves the record,
// when a totem may show, its seconds left and its progress to the next level. Everything is read
// from and written to the `totems` records of the profile at the moment of the call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/items_data/totem_items.h"

namespace qm {

class ItemInSceneTarget;
namespace User {
class CertainObjectsScreen;
}

namespace TotemModel {

// What one charge step found.
enum class ChargeStep {
  Paused,      // nothing happens
  Charging,    // the time has not come
  BecameFull,  // the time came at this step: the record is now full
  Full,        // it was full already
};

// The decision of one step for a totem with these values (no save is touched).
ChargeStep Decide(bool paused, bool full, double now, std::optional<double> respawn_time);

// The show rule: the totem may show when its level's announcement is shown, or when it is above
// Bronze and does not start fully upgraded.
bool MayShow(int64_t level, std::optional<bool> announcement_shown, bool instantly_upgraded);

// Seconds until full: respawn time minus now, never below 0 (0 without a respawn time).
double SecondsLeft(std::optional<double> respawn_time, double now);

// Whole percent of progress over span, clamped to 0..100; a span of 0 or less is full.
int64_t ProgressPercent(double progress, double span);

// The activation pass: activates every totem whose creation condition holds and whose house has an
// open location, re-evaluates its level, marks every pending announcement shown after the save
// upgrade that asks for it, and gives the ids of the active totems above level 0 in catalogue
// order.
std::vector<std::string> Activate();

// Whether newly built totems start paused: until the tutorial is skipped or the totem tutorial is
// finished.
bool StartPaused();

// The award held back for the tutorial, as it was drawn, taken out of the save (once).
std::optional<TotemItemsFunc::Award> TakeHeldBackAward();

// What a collection did.
struct Collection {
  TotemItemsFunc::Award award;
  bool held_back = false;  // kept in the save for the tutorial; only its pictures were dropped
};

// One of the player's own totems on the save.
class HouseTotem {
 public:
  explicit HouseTotem(std::string totem_id);

  const std::string& id() const { return id_; }
  void Pause(bool value) { pause_ = value; }
  bool IsPause() const { return pause_; }

  int64_t Level() const;
  bool IsFull() const;
  bool IsBoosted() const;
  // The show rule on the save.
  bool MayShow() const;
  // The current level when its announcement is pending; marks it shown at once.
  std::optional<int64_t> TakePendingAnnouncement();
  // Gives the record a respawn time when it has none.
  void InitRespawnTime();
  // One charge step on the device clock; sets the record full when its time has come.
  ChargeStep Tick();
  // Marks the record full (also while paused).
  void SetFull();
  double SecondsLeft() const;
  // The tap on a full totem: draws the award (with the boost award while boosted), pays it into
  // the save through the screen's targets (or holds it back for the tutorial, dropping only its
  // pictures), clears full and boost and, unless paused, starts the next charge. Nothing when the
  // totem is not full.
  std::optional<Collection> Collect(ItemInSceneTarget* drops, User::CertainObjectsScreen* grants);

 private:
  std::string id_;
  bool pause_ = false;
};

// The award's items as the found-items list the drop screens take ({id, quantity} records).
TableRef AwardItemsTable(const TotemItemsFunc::Award& award);

}  // namespace TotemModel
}  // namespace qm
