// The award drops of a friend's town: where each kind of reward flies on a wide tablet and on a
// phone (reputation and strength to their panels, everything else off the screen past the
// top-left corner, the event items as on the town map), and what one accepted visit action queues.
#include "game/ui/selectors/friend_selector_award_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/device_cases.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

struct DestinationCase {
  const char* kind;
  std::optional<std::string> item;
  engine::Point tablet;  // on a 16:9 tablet (1366x768): the layout's point shifted by 171
  engine::Point phone;   // on a 480x320 phone: no shift
};

const DestinationCase kDestinations[] = {
    {"reputation", std::nullopt, {171, 0}, {0, 0}},
    {"strength", std::nullopt, {431, 0}, {136, 0}},
    {"money", std::nullopt, {121, -50}, {-50, -50}},
    {"premium_money", std::nullopt, {121, -50}, {-50, -50}},
    {"exp", std::nullopt, {121, -50}, {-50, -50}},
    {"energy", std::nullopt, {121, -50}, {-50, -50}},
    {"collection_item", "collection_home_return_letter", {121, -50}, {-50, -50}},
    {"other_item", "tool_item_rope", {121, -50}, {-50, -50}},
    {"other_item", std::string(KeyItemId::SpringKey), {953, 5}, {334, 30}},
};

class FriendAwardContainerTest : public MapTest {
 protected:
  std::shared_ptr<FriendSelectorAwardContainer> Awards(const engine::DeviceProfile& device) {
    map_ = StartOnMap(device);
    if (!map_) return nullptr;
    return FriendSelectorAwardContainer::Make(nullptr, map_);
  }
  static std::vector<std::string> Waiting(const SelectorAwardContainer& awards) {
    std::vector<std::string> kinds;
    for (const SelectorAwardContainer::Record& r : awards.waiting()) kinds.push_back(r.type);
    return kinds;
  }
  SelectorScreen* map_ = nullptr;
};

struct DestinationDevice {
  DeviceCase device;
  bool phone;
};
void PrintTo(const DestinationDevice& c, std::ostream* os) {
  *os << c.device.name;
}

class FriendAwardDestinations : public FriendAwardContainerTest,
                                public ::testing::WithParamInterface<DestinationDevice> {};

TEST_P(FriendAwardDestinations, RewardsFlyToTheTownsPanelsOrOffTheScreen) {
  const DestinationDevice& d = GetParam();
  std::shared_ptr<FriendSelectorAwardContainer> awards =
      Awards(Device(d.device.device_class, d.device.width, d.device.height));
  ASSERT_NE(awards, nullptr) << "the game did not reach the town map";
  for (const DestinationCase& c : kDestinations) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.item.value_or(""));
    std::optional<engine::Point> target = awards->GetDestinationPos(c.item, c.kind);
    ASSERT_TRUE(target.has_value());
    const engine::Point to = awards->CalculateDestination(*target, c.kind);
    const engine::Point expected = d.phone ? c.phone : c.tablet;
    EXPECT_DOUBLE_EQ(to.x, expected.x);
    EXPECT_DOUBLE_EQ(to.y, expected.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, FriendAwardDestinations,
                         ::testing::Values(DestinationDevice{kTablet169, false},
                                           DestinationDevice{kPhone, true}),
                         ByDeviceName());

TEST_F(FriendAwardContainerTest, AnActionQueuesTheMapsRewardsThenReputationAndStrength) {
  std::shared_ptr<FriendSelectorAwardContainer> awards =
      Awards(Device(kTablet43.device_class, kTablet43.width, kTablet43.height));
  ASSERT_NE(awards, nullptr) << "the game did not reach the town map";
  User::setTutorialActive(false);
  TableRef piece =
      Table::List({Value(Table::Map({{"id", "collection_home_return_letter"}, {"quantity", 1}}))});
  awards->AddItemInScene(0, 25, 0, 7, piece, 40, 0);
  EXPECT_EQ(Waiting(*awards),
            (std::vector<std::string>{"money", "exp", "collection_item", "reputation"}));
  awards->AddItemInScene(0, 0, 0, 0, nullptr, 0, 5);
  EXPECT_EQ(Waiting(*awards).back(), "strength");
  EXPECT_EQ(awards->waiting().size(), 5u);
  // Leaving the town discards nothing the layer holds: its rewards were paid already.
  awards->OnFadeOut();
  EXPECT_EQ(awards->waiting().size(), 5u);
}

}  // namespace
}  // namespace qm::testing
