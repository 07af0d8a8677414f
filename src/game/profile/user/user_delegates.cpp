// The player profile's delegates of the current run.
#include "game/profile/user/user_delegates.h"

#include <utility>

#include "core/run.h"

namespace qm::User {

// Gives access to the run's profile delegates, clears the screen-level ones together, and ties a
// panel's listener to an owner so that it can be removed later.
Delegates& GetDelegates() {
  return Run().Get<Delegates>();
}

void FreeScreenDelegates() {
  Delegates& d = GetDelegates();
  d.onChangeMoney.RemoveAll();
  d.onChangeEnergy.RemoveAll();
  d.onChangeExp.RemoveAll();
  d.onReputationChanged.RemoveAll();
  d.onStrengthChanged.RemoveAll();
  d.onNotEnoughStrength.RemoveAll();
  d.onChangeBonus.RemoveAll();
  d.OnCollectionReadyQuantityChanged.RemoveAll();
  d.onChangeEventItem.RemoveAll();
  d.onAddWishlistItem.RemoveAll();
  d.onRemoveWishlistItem.RemoveAll();
  d.onFocusLost.RemoveAll();
  d.onFocusGain.RemoveAll();
  d.onDownloadCompleted.RemoveAll();
  d.onDownloadFailed.RemoveAll();
  d.onDownloadPrompted.RemoveAll();
  d.onDownloadConfirmed.RemoveAll();
}

void ChangeListening::Listen(const void* owner, Listener listener) {
  // A second Listen is ignored, even with another owner or listener, until Stop has run.
  if (owner_) return;
  (GetDelegates().*delegate_).Add(owner, std::move(listener));
  owner_ = owner;
}

void ChangeListening::Stop() {
  if (!owner_) return;
  (GetDelegates().*delegate_).Remove(owner_);
  // Clearing the owner allows a new Listen and turns a repeated Stop into a no-op.
  owner_ = nullptr;
}

}  // namespace qm::User
