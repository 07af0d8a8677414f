// The award drops of a friend's town.
#include "game/ui/selectors/friend_selector_award_container.h"

#include <string>

#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/ui/selectors/selector_award_factory.h"

namespace qm {

namespace {

// Turns the town map's award layout into one for a friend's town and queues the reward drops
// there. Make builds the container from Layout, which replaces the destinations in each device's
// table. AddItemInScene then fills the queue through a factory, and CalculateDestination shifts a
// layout point to its place on the actual screen.
constexpr const char* kPhoneLayout = "480x320";

Value Pos(double x, double y) {
  return Value(Table::Map({{"pos", Value(Table::List({Value(x), Value(y)}))}}));
}

// Where the town's rewards fly: reputation and strength to their panels, the rest off the screen.
TableRef Destinations(bool phone) {
  // A point up and left of the screen's origin. Each use below takes a deep copy, so the entries
  // never share one table that a later write could change for all of them.
  const Value away = Pos(-50, -50);
  TableRef collection = Table::New();
  const double scale = phone ? 0.42 : 0.52;
  collection->Set("final_scale", Value(Table::List({Value(scale), Value(scale)})));
  // The table serves two ways: final_scale sits under its name, while the five slots are appended
  // as its list part.
  for (int slot = 1; slot <= 5; ++slot) collection->Append(DeepCopy(away));
  return Table::Map({{"reputation", Pos(0, 0)},
                     {"strength", Pos(phone ? 136 : 260, 0)},
                     {"money", DeepCopy(away)},
                     {"energy", DeepCopy(away)},
                     {"exp", DeepCopy(away)},
                     {"premium_money", DeepCopy(away)},
                     {"cat", DeepCopy(away)},
                     {"other_item", DeepCopy(away)},
                     {"collection_item", Value(collection)}});
}

}  // namespace

TableRef FriendSelectorAwardContainer::Layout() {
  // The loop below writes into this layout, so it works on a copy and the unit keeps the map's own
  // destinations.
  TableRef layout = DeepCopy(RequireUnit(std::string(SelectorAwardContainer::kLayoutUnit)));
  for (const auto& [device, entries] : layout->KeyedEntries()) {
    Table* own = entries.TablePtr();
    if (!own) continue;
    // The key "480x320" gets strength at x 136 and scale 0.42; any other device key gets 260 and
    // 0.52.
    own->Set("destinations", Value(Destinations(device == Value(kPhoneLayout))));
  }
  return layout;
}

std::shared_ptr<FriendSelectorAwardContainer> FriendSelectorAwardContainer::Make(
    engine::ZoomView* zoom_view, engine::Screen* town) {
  auto layer = engine::detail::MakeUnbuilt<FriendSelectorAwardContainer>(zoom_view, town);
  UI::Create(layer.get(), Layout());
  return layer;
}

void FriendSelectorAwardContainer::AddItemInScene(double energy, double money, double premium_money,
                                                  double experience, const TableRef& found_items,
                                                  double reputation, double strength) {
  SelectorAwardFactory factory(this);
  const engine::Point centre = Settings::GetScreenCenter();
  factory.SetCenterPos(centre.x, centre.y);
  AddAwardEntities(factory, energy, money, premium_money, experience, found_items);
  // A zero amount queues nothing, so a reward without reputation or strength leaves no empty drop.
  if (reputation != 0) Queue(factory.CreateReputationAwardEntity());
  if (strength != 0) Queue(factory.CreateStrengthAwardEntity());
}

engine::Point FriendSelectorAwardContainer::CalculateDestination(engine::Point target,
                                                                 std::string_view) const {
  // With an offset of (40, 0), the strength target (260, 0) becomes (300, 0). The type is ignored.
  const engine::Point o = UI::GetAlignmentOffset();
  return {target.x + o.x, target.y + o.y};
}

}  // namespace qm
