// The host's totems in a visited friend's town.
#include "game/ui/totems/friend_totems.h"

#include <utility>

#include "core/error.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/totem_items.h"
#include "game/profile/kithaven/kithaven_friend.h"

namespace qm {

// Shows the host's active totems in a visited town, with taps passed on to the town. The
// container's Init picks the totems and builds each through Make, which runs Build after
// construction so that virtual calls reach FriendTotem's overrides. Every totem keeps a pointer to
// the container's owner record, whose callbacks record the visit action and answer whether it is
// recorded.
std::shared_ptr<FriendTotem> FriendTotem::Make(const std::string& totem_id, engine::Widget* buttons,
                                               const TotemsOwner* owner) {
  Assert(!totem_id.empty() && buttons != nullptr && owner != nullptr);
  auto totem = engine::detail::MakeUnbuilt<FriendTotem>(totem_id, buttons, owner);
  totem->Build();
  return totem;
}

FriendTotem::FriendTotem(std::string totem_id, engine::Widget* buttons, const TotemsOwner* owner)
    : Totem(totem_id, buttons, owner),
      action_(Kithaven::CreateFriendActionEvent(std::string(FriendActionType::Totem), totem_id)) {}

int64_t FriendTotem::Level() const {
  return KithavenFriend::GetTotemMasteringLevel(totem_id());
}

bool FriendTotem::MayShow() const {
  const int64_t level = Level();
  return TotemModel::MayShow(level, KithavenFriend::IsTotemDialogShown(totem_id(), level),
                             TotemItemsFunc::IsTotemInstantlyUpgraded(totem_id()));
}

void FriendTotem::UpdateCheckMark() {
  // A town without this callback shows no check mark.
  const bool recorded = owner()->is_action_recorded && owner()->is_action_recorded(action_);
  check_mark()->SetVisible(recorded);
}

void FriendTotem::OnTotemClick() {
  if (owner()->add_visit_action) owner()->add_visit_action(action_);
  // The mark is asked for again, not simply set, so an action that the town did not record stays
  // unmarked.
  UpdateCheckMark();
}

std::shared_ptr<FriendTotemsContainer> FriendTotemsContainer::Make(TotemsOwner owner) {
  return engine::detail::MakeUnbuilt<FriendTotemsContainer>(std::move(owner));
}

FriendTotemsContainer::FriendTotemsContainer(TotemsOwner owner)
    : TotemsContainer(std::move(owner)) {}

void FriendTotemsContainer::Init() {
  for (const std::string& id : TotemItems::Ids()) {
    if (!KithavenFriend::isTotemActive(id) || KithavenFriend::GetTotemMasteringLevel(id) <= 0)
      continue;
    // Makes a repeated Init harmless: totems already kept are not built twice.
    if (totems().count(id)) continue;
    Keep(FriendTotem::Make(id, buttons(), &owner()));
  }
}

}  // namespace qm
