// The award drops of a friend's town (`FriendSelectorAwardContainer`): the rewards of an accepted
// visit action, already paid, drop around the screen's centre as on the town map and fly off when
// collected. Reputation flies to the reputation panel in the top-left corner, strength to the
// strength panel's icon beside it, and every other reward off the screen past that corner, since
// the town has no money or experience panel of the map's.
#pragma once

#include <memory>

#include "core/value.h"
#include "game/ui/selectors/selector_award_container.h"

namespace qm {

class FriendSelectorAwardContainer : public SelectorAwardContainer {
 public:
  static std::shared_ptr<FriendSelectorAwardContainer> Make(engine::ZoomView* zoom_view,
                                                            engine::Screen* town);

  // The map's award layout with the town's own destinations, for every device layout.
  static TableRef Layout();

  // Queues the drop of amounts already paid: the map's entities, then reputation and strength.
  void AddItemInScene(double energy, double money, double premium_money, double experience,
                      const TableRef& found_items, double reputation, double strength);
  // The layout's point plus the wide-screen centring offset, for every kind of reward.
  engine::Point CalculateDestination(engine::Point target, std::string_view type) const override;
  // Nothing: the rewards shown here were paid when their action was accepted.
  void OnFadeOut() override {}

 protected:
  using SelectorAwardContainer::SelectorAwardContainer;
};

}  // namespace qm
