// The friend's location card.
#include "game/ui/selectors/friend_location_object.h"

#include <utility>

#include "engine/audio.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/kithaven/kithaven_friend.h"

namespace qm {

// Binds the location card of LocationObject to a friend's data and to the actions of the current
// visit. The getters hand location_id() to KithavenFriend each time they are called and store
// nothing here. A tap and the check mark meet in the string built by ActionOf: the tap offers it
// to add_visit_action, and the mark looks it up through is_action_done.
FriendLocationObject::FriendLocationObject(std::size_t index, const engine::Rect& container_rect,
                                           Visit visit)
    : LocationObject(index, container_rect, nullptr), visit_(std::move(visit)) {}

std::shared_ptr<FriendLocationObject> FriendLocationObject::Make(std::size_t index,
                                                                 const engine::Rect& container_rect,
                                                                 Visit visit) {
  return Finish(std::shared_ptr<FriendLocationObject>(
      new FriendLocationObject(index, container_rect, std::move(visit))));
}

std::string FriendLocationObject::ActionOf(std::string_view location_id) {
  return Kithaven::CreateFriendActionEvent(std::string(FriendActionType::Location),
                                           std::string(location_id));
}

LocationLockState FriendLocationObject::getLocationState() const {
  return KithavenFriend::GetLocationState(location_id());
}

int64_t FriendLocationObject::getLocationMasteringLevel() const {
  return KithavenFriend::GetLocationMasteringLevel(location_id());
}

double FriendLocationObject::calculateLocationExp() const {
  return KithavenFriend::CalculateLocationExp(location_id());
}

double FriendLocationObject::getMasteringSubLevel() const {
  return KithavenFriend::GetMasteringSubLevel(location_id());
}

int64_t FriendLocationObject::getLastMasteringRewardIndex() const {
  return static_cast<int64_t>(KithavenFriend::GetLastMasteringRewardIndex(location_id()));
}

std::string FriendLocationObject::getHOModeIconSprite() const {
  return KithavenFriend::getHOModeIconSprite(location_id());
}

// The base refresh comes first so that the two calls after it have the last word on what shows.
// The cost is hidden at the very end, so neither earlier call can leave it visible.
void FriendLocationObject::Update(std::string_view location_id) {
  LocationObject::Update(location_id);
  // Unlike the player's own card, nothing stays on a location the friend has not opened.
  showDisabledObjects(getLocationState() == LocationLockState::OPEN);
  entry_cost()->Hide();
}

void FriendLocationObject::updateCheckMark() {
  // An unset function counts as "not done"; calling an empty std::function would throw.
  const bool done = visit_.is_action_done && visit_.is_action_done(ActionOf(location_id()));
  check_mark()->SetSprite(CheckMarkSprite(done ? "on" : "off"));
}

void FriendLocationObject::onLocationButtonClick() {
  if (location_id().empty() || !location_btn()->IsShown()) return;
  engine::PlaySound("all_button_click_snd");
  // The returned verdict is dropped on purpose of the next call: the mark is read back from
  // is_action_done, so it stays on when a repeated action is refused but was done before.
  if (visit_.add_visit_action) visit_.add_visit_action(ActionOf(location_id()));
  updateCheckMark();
}

}  // namespace qm
