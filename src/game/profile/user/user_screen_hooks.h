// What the player profile asks of the screen that is showing: the optional operations a screen
// offers when the player cannot pay, gains a level or buys in the store, and what it tells the
// screen of the tutorial, of changes a friend's town undoes and of the screen's saved state. Each
// is a small interface a screen class adds to its bases; the profile finds it on the current screen
// with dynamic_cast and, where the game says so, logs a screen that lacks it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/screen.h"

namespace qm {

// The player lacks coins: the bank's replenish dialog for the lacking amount (a positive number).
class NotEnoughMoneyHook {
 public:
  virtual ~NotEnoughMoneyHook() = default;
  virtual void onNotEnoughMoney(double lack) = 0;
};

// The player lacks stamps.
class NotEnoughPremiumMoneyHook {
 public:
  virtual ~NotEnoughPremiumMoneyHook() = default;
  virtual void onNotEnoughPremiumMoney(double lack) = 0;
};

// The player lacks energy: the shop on its energy offers.
class NotEnoughEnergyHook {
 public:
  virtual ~NotEnoughEnergyHook() = default;
  virtual void onNotEnoughEnergy(double lack) = 0;
};

// A level gained while playing: the level-up dialog and what follows it.
class ExperienceLevelUpHook {
 public:
  virtual ~ExperienceLevelUpHook() = default;
  virtual void onUserExperienceLevelUp(int64_t level) = 0;
};

// A level caught up at the town map's fade-in, without the level-up dialog.
class AutoExperienceLevelUpHook {
 public:
  virtual ~AutoExperienceLevelUpHook() = default;
  virtual void onUserAutoExperienceLevelUp(int64_t level) = 0;
};

// A promo code bought in the store: the town map shows its dialog at once.
class RedeemedPromoCodeHook {
 public:
  virtual ~RedeemedPromoCodeHook() = default;
  virtual void ProcessRedeemedPromoCode(const std::string& promo_code) = 0;
};

// The bank dialog of a screen: it credits a bought pack itself (showing the amounts in the scene
// when it can, booking them as received and leaving the bank promotion), and hands out a chest
// offer bought with a pack.
class BankPurchaseDialog {
 public:
  virtual ~BankPurchaseDialog() = default;
  virtual void onPremiumPurchaseBtnClick(double stamps, double price) = 0;
  virtual void onMoneyPurchaseBtnClick(double coins, double price) = 0;
  virtual void onPromotionPurchaseBtnClick(double stamps, double coins, double price) = 0;
  // Closes the dialog; credits the chest offer of the product's button when it carries a valid
  // one and returns its purchase info fragment, else the empty text.
  virtual std::string GiveChestOfferReward(const std::string& product_id) = 0;
};

// What the profile tells the screen that shows: the tutorial switched on or off, and every
// resource or item change (the friend's town records them to undo them after the visit).
class ProfileHooksScreen {
 public:
  virtual ~ProfileHooksScreen() = default;
  virtual void OnSetTutorialActive(bool active) = 0;
  // An event id of the change and its values.
  virtual void PushEventToStack(std::string_view event_id, const std::vector<Value>& values) = 0;
};

// The screen writes its own state into the save (after the profile has credited a purchase).
class SerializeScreenHook {
 public:
  virtual ~SerializeScreenHook() = default;
  virtual void Serialize() = 0;
};

// A screen that holds the bank's dialog container.
class BankContainerHook {
 public:
  virtual ~BankContainerHook() = default;
  // The container's bank dialog, created when it has none; none while the screen has no
  // container (a purchase is then credited directly).
  virtual BankPurchaseDialog* GetMonetizationDialog() = 0;
};

namespace User {

// The current screen as the hook's interface; nullptr when there is no screen or it lacks it.
template <class Hook>
Hook* CurrentScreenHook();

// The id of the current screen, "nil" when there is none.
std::string CurrentScreenIdText();

// "screen '<id>' does not have <hook>": a screen lacks a hook the profile wanted to call.
void LogMissingScreenHook(std::string_view hook_name);

template <class Hook>
Hook* CurrentScreenHook() {
  // The profile stands below every screen: it probes a capability hook on the one that shows.
  return dynamic_cast<Hook*>(engine::CurrentScreen());
}

}  // namespace User
}  // namespace qm
