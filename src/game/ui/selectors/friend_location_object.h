// The location card of a friend's house dialog (`FriendLocationObject`): the player's card read
// from the visited friend's save. Only an open location shows its parts; no card shows an entry
// cost or a scene-mode icon. A tap on an open card is the visit action on its location, and its
// check mark shows whether that action is done.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "game/ui/selectors/location_object.h"

namespace qm {

class FriendLocationObject : public LocationObject {
 public:
  // What the friend's town does for the card: try the visit action (true when accepted) and
  // tell whether an action is done. Either may be empty: the card then only shows.
  struct Visit {
    std::function<bool(const std::string& action)> add_visit_action;
    std::function<bool(const std::string& action)> is_action_done;
  };

  static std::shared_ptr<FriendLocationObject> Make(std::size_t index,
                                                    const engine::Rect& container_rect,
                                                    Visit visit);

  // The visit action of a location ("FriendActionLocation:" and the id).
  static std::string ActionOf(std::string_view location_id);

  void Update(std::string_view location_id) override;
  // On while the visit's actions hold the card's action.
  void updateCheckMark() override;

 protected:
  FriendLocationObject(std::size_t index, const engine::Rect& container_rect, Visit visit);

  LocationLockState getLocationState() const override;
  int64_t getLocationMasteringLevel() const override;
  double calculateLocationExp() const override;
  double getMasteringSubLevel() const override;
  int64_t getLastMasteringRewardIndex() const override;
  std::string getHOModeIconSprite() const override;
  const char* CheckMarkEntry() const override { return "check_mark"; }
  void onLocationButtonClick() override;

 private:
  Visit visit_;
};

}  // namespace qm
