// The player profile's change and event delegates: the coin, energy and experience notices the
// save's change hooks send, the screen-level events that widgets listen to, and the notices that
// ask the screens to show something. Every screen drops the listeners of the screen-level ones
// when it fades out (FreeScreenDelegates).
#pragma once

#include <functional>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/store/save_hooks.h"

namespace qm::User {

// (notice key, old value, new value): "money", "energy.value", "experience.level" ...
using ChangeDelegate = SaveHooks::ChangeDelegate;

struct Delegates {
  ChangeDelegate onChangeMoney;
  ChangeDelegate onChangeEnergy;
  ChangeDelegate onChangeExp;
  Delegate<std::string> onReputationChanged;  // "experience" or "level"
  Delegate<> onStrengthChanged;
  Delegate<double> onNotEnoughStrength;  // strength minus cost
  Delegate<> onChangeBonus;
  Delegate<Value> OnCollectionReadyQuantityChanged;  // a collection id, or nil
  Delegate<> onChangeEventItem;
  Delegate<std::string> onAddWishlistItem;     // item id
  Delegate<std::string> onRemoveWishlistItem;  // item id
  Delegate<> onFocusLost;
  Delegate<> onFocusGain;
  Delegate<std::string> onDownloadCompleted;            // download id
  Delegate<std::string, std::string> onDownloadFailed;  // download id, error text
  Delegate<std::string> onDownloadPrompted;             // pack id
  Delegate<std::string> onDownloadConfirmed;            // pack id
  // Kept across screen changes.
  Delegate<> onSuperUserLogin;
  Delegate<> onSuperUserLogout;
  // The changes of an operation with a cause begin (true) or end (false): ChangeCause.
  Delegate<std::string, bool> onChangeCause;
  // A location opened outside a level-up, its items to find made: its id. The town map's houses
  // listen while the map stands.
  Delegate<std::string> onLocationOpened;

  // What the profile and the item catalogue ask the screens to show; the game's dialog modules
  // listen for the whole run (RegisterGameDialogs), so these are kept across screen changes too.
  // A compiled collection or artifact: final item id, whether the collection was complete before.
  Delegate<std::string, bool> onCollectionCompiled;
  // A package opened from the inventory: package id, the found items {id = quantity} it gave.
  Delegate<std::string, TableRef> onComplectOpened;
  // An amulet was to be used while one of its kinds works already: the working amulet's id.
  Delegate<std::string> onAmuletAlreadyWorking;
  // An amulet went from the inventory onto the amulet panel: its id.
  Delegate<std::string> onAmuletUsed;
  // An event's amulet tapped on the panel: the event's main dialog (manual mode), or, for an
  // event whose content is still to come, its event-is-coming dialog.
  Delegate<SelectorSkins> onEventAmuletTapped;
  Delegate<SelectorSkins> onEventComingAmuletTapped;
  // The chest offer's amulet tapped on the panel: the chest offer dialog, every time.
  Delegate<> onChestOfferAmuletTapped;
  // The bank amulet tapped on the panel, or started: its bank-action notice, from a description
  // with `amulet_id`, `title`, `info_text` and `timer_template`.
  Delegate<TableRef> onBankAmuletTapped;
};

// The delegates of the current run.
Delegates& GetDelegates();

// Drops the listeners of the seventeen screen-level delegates (all but the super-user pair and
// the show notices).
void FreeScreenDelegates();

// A panel's listening to one change delegate of the current run: from `Listen` until `Stop`,
// which the panel calls when it is deleted; its own end stops it in any case.
class ChangeListening {
 public:
  using Listener = std::function<void(const std::string&, const Value&, const Value&)>;

  explicit ChangeListening(ChangeDelegate Delegates::*delegate) : delegate_(delegate) {}
  ChangeListening(const ChangeListening&) = delete;
  ChangeListening& operator=(const ChangeListening&) = delete;
  ~ChangeListening() { Stop(); }

  // Adds the listener, owned by `owner`, unless it listens already.
  void Listen(const void* owner, Listener listener);
  // Removes the owner's listeners; nothing when it does not listen.
  void Stop();
  bool IsListening() const { return owner_ != nullptr; }

 private:
  ChangeDelegate Delegates::*delegate_;
  const void* owner_ = nullptr;
};

}  // namespace qm::User
