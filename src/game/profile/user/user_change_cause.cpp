// The cause of the profile's changes while one operation runs.
#include "game/profile/user/user_change_cause.h"

#include "game/profile/user/user_delegates.h"

namespace qm::User {

ChangeCause::ChangeCause(std::string_view cause) : cause_(cause) {
  GetDelegates().onChangeCause(cause_, true);
}

ChangeCause::~ChangeCause() {
  GetDelegates().onChangeCause(cause_, false);
}

}  // namespace qm::User
