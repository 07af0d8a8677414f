// The player profile's delegates of the current run.
#include "game/user/user_delegates.h"

#include "core/run.h"

namespace qm::User {

// Fetches the run's one Delegates object on each call and empties a fixed list of its events when
// a screen is torn down.
Delegates& GetDelegates() {
  return Run().Get<Delegates>();
}

void FreeScreenDelegates() {
  Delegates& d = GetDelegates();
  // RemoveAll drops the listeners of long-lived modules too, so those must subscribe again; an
  // event not listed here keeps its listeners.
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

}  // namespace qm::User
