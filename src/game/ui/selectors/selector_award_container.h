// The award layer of the town map (`SelectorAwardContainer`) and its observer
// (`SelectorAwardManager`). Rewards that reach the player while the map is shown are written into
// the save at once and then shown as entities: they wait until the map's dialog queue is empty,
// drop in a fan around the centre of the view, rest there and fly to the panel that counts them,
// collected by a tap or after 3000 ms. The drop is a display only: nothing is paid when an entity
// lands, is tapped or arrives, and nothing is lost when entities are discarded.
//
// The layer also pays the award a finished scene stored in the save (`AddFoundObject`). A pending
// award is never erased unpaid: it stays in the save until this layer pays it. On the town map it
// is the map's award slice (`MapAward`).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/entity_holder.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/selectors/selector_award_factory.h"

namespace qm::engine {
class Screen;
class ZoomView;
}  // namespace qm::engine

namespace qm {

class SelectorAwardContainer : public engine::Widget,
                               public UI::Buildable,
                               public User::CertainObjectsScreen,
                               public MapAward {
 public:
  static constexpr const char* kId = "selector_award_panel";
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_award_container_desc";
  static constexpr double kAutoGarbageDelayMs = 3000;
  static constexpr double kTimerResetMs = 100;
  static constexpr double DropDelay = 0.4;
  static constexpr double NextDropDelayDelta = 0.01;

  // One record of the waiting and dropped lists.
  struct Record {
    std::string type;
    AwardEntityRef object;
    std::optional<std::string> id;
  };

  static std::shared_ptr<SelectorAwardContainer> Make(engine::ZoomView* zoom_view,
                                                      engine::Screen* map);

  // Pays the pending scene award into the save and queues its entities; nothing without one.
  void AddFoundObject() override;
  // Adds the items to the save with the cause and queues entities for the whole reward; the
  // caller credits coins, stamps, experience and energy itself.
  void AddCertainObjects(double money, double premium_money, double experience,
                         const std::vector<User::FoundItem>& found_items, double energy,
                         const std::string& cause) override;
  // Queues entities for a reward already paid in full; writes nothing. Records {id, quantity}.
  void AddItemInScene(double energy, double money, double premium_money, double experience,
                      const TableRef& found_items);
  // The collection-complete check of one batch of items ({id, quantity} records).
  void StartCollectionCompleteDialog(const TableRef& found_items) override;
  // Drops every waiting entity; false (nothing dropped) when none waits or the view animates.
  bool DropItemsOntoTheScene(engine::Point offset, double delay);
  virtual void OnFadeOut();
  void FocusGain();

  // ---- what tests, the runner and the friend's town look at ----
  int item_count() const { return item_count_; }
  int ticks() const { return ticks_; }
  const std::deque<Record>& waiting() const { return objects_queue_; }
  const std::deque<Record>& dropped() const { return given_objects_list_; }
  const std::vector<AwardEntityRef>& in_flight() const { return objects_tmp_; }
  const TableRef& layout() const { return ui_desc_; }
  engine::EntityHolder* moving_holder() const { return moving_holder_; }
  // Where a collected entity of that kind (and item) flies, in base-layout units and corrected.
  std::optional<engine::Point> GetDestinationPos(const std::optional<std::string>& item_id,
                                                 std::string_view type) const;
  virtual engine::Point CalculateDestination(engine::Point target, std::string_view type) const;
  // Collects a dropped entity as a tap does.
  void OnEntityPressed(AwardEntity* entity);

 protected:
  SelectorAwardContainer(engine::ZoomView* zoom_view, engine::Screen* map);

  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The entities of energy, coins, stamps and experience that are not 0, then one per item
  // (none in the tutorial).
  void AddAwardEntities(SelectorAwardFactory& factory, double energy, double money,
                        double premium_money, double experience, const TableRef& found_items);
  void Queue(AwardEntityRef entity);

 private:
  void CollectEntity(AwardEntity* entity);
  void StartGarbageEntity(AwardEntity* entity);
  void GarbageEntity(AwardEntity* entity);
  void GarbageEntitiesFromCollection(AwardEntity* entity);
  void GarbageAllCandies();
  void RecalculateCollectionItemsDropTime();
  void onAutoGarbageTimerElapsed();
  void RemoveFromLists(const AwardEntity* entity);
  void FlightEnded(AwardEntity* entity);
  bool IsCollectionEntity(const AwardEntity& entity) const;
  std::optional<std::string> CollectionOf(const AwardEntity& entity) const;

  engine::ZoomView* zoom_;
  engine::Screen* map_;  // the town map the layer lies on
  TableRef ui_desc_;
  int ticks_ = 0;
  int item_count_ = 0;
  std::deque<Record> objects_queue_;
  std::deque<Record> given_objects_list_;
  std::vector<AwardEntityRef> objects_tmp_;
  std::vector<engine::WidgetRef> holders_queue_;
  engine::EntityHolder* moving_holder_ = nullptr;
};

// The award observer: asks the layer to drop while the screen's dialog queue is empty.
class SelectorAwardManager {
 public:
  // The drop offset (map units, from the centre of the visible area) and base delay (s).
  static constexpr engine::Point kDropOffset{-20, -40};
  static constexpr double kDropDelay = 0.4;

  using DropOperation = std::function<bool(engine::Point offset, double delay)>;
  SelectorAwardManager(engine::Screen* screen, DropOperation drop);
  // Drops when the screen's queue has no entry, and records whether anything dropped.
  void Observer();

 private:
  engine::Screen* screen_;
  DropOperation drop_;
};

}  // namespace qm
