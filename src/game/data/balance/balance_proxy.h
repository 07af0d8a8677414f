// The balance loader `Proxy` of `Balance`: keeps the user copy of the balance file sound, reads and
// publishes it (a fresh table on phone builds, one view refreshed in place on the Windows desktop
// build), takes downloaded updates at the next screen change through the update checker, and
// announces every replacement through `OnChange`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/data_copies.h"
#include "services/update_checker.h"

namespace qm {

class BalanceView;

namespace Balance {

// What the tutorial-time shift of starting resources needs of the player profile. The profile
// implements it and hands it over with SetUserDataHooks; until then the shift does nothing.
class UserDataHooks {
 public:
  struct Meter {
    double value = 0;
    double max_value = 0;
  };
  virtual ~UserDataHooks() = default;
  virtual bool IsTutorialActive() = 0;
  // Coins and stamps; a write raises the save's change notice, so the panels show it.
  virtual double GetMoney() = 0;
  virtual void SetMoney(double amount) = 0;
  virtual double GetPremiumMoney() = 0;
  virtual void SetPremiumMoney(double amount) = 0;
  // The energy and strength records, nothing when the save holds none; a write raises their
  // change notices.
  virtual std::optional<Meter> GetEnergy() = 0;
  virtual void SetEnergy(const Meter& meter) = 0;
  virtual std::optional<Meter> GetStrength() = 0;
  virtual void SetStrength(const Meter& meter) = 0;
  // The save's starting-resources record, fields "money", "premium_money", "energy" and
  // "strength": the starting values the player's amounts were last shifted to.
  virtual double GetStartingResource(std::string_view field) = 0;
  virtual void SetStartingResource(std::string_view field, double amount) = 0;
};

void SetUserDataHooks(std::shared_ptr<UserDataHooks> hooks);

// The change notice: called with no arguments after `Reload` or an applied update has published.
Delegate<>& OnChange();

namespace Proxy {

// The copies' paths as the loader names them.
inline constexpr const char* kStablePath = "assets/downloadable/balance.tbl";
inline constexpr const char* kCachePath = "cache/assets/downloadable/balance.tbl";
inline constexpr const char* kUserPath = "data/balance.tbl";
// The folder the update checker watches.
inline constexpr const char* kWatchedFolder = "assets/downloadable";
inline constexpr double kCheckInterval = 15;

struct State {
  State();
  DataCopies copies;  // `filename`: the stable, cache and user paths
  std::optional<int64_t> revision;
  std::optional<int64_t> revision_published;
  bool updates_applied = false;
  Delegate<> on_change;
  std::shared_ptr<BalanceView> view;  // the published view on the Windows desktop build
  std::shared_ptr<UserDataHooks> user_hooks;
  // The friends service's refresh flag (`NeedRefresh` of `Kithaven`): the last value set and the
  // hook that passes it on once the friends service exists.
  std::optional<bool> friends_need_refresh;
  std::function<void(bool)> friends_refresh_hook;
  // Top-level keys of the shipped copy, read once per run when a check needs them.
};

// Restores the user copy when needed, reads and publishes it, marks announced updates published
// and shifts the starting resources during the tutorial. Raises "Failed to obtain balance data!"
// when no copy can be read; nothing is published then.
void Load();
// Reads the user copy, falling back once to the shipped copy; does not publish.
TableRef GetData();
// Copies the shipped copy over the user copy and rewrites its side file; true.
bool StoreStable();
// Takes the downloaded copy over the user copy when it reads and passes the checks.
bool StoreCached();
// StoreStable, Load, then OnChange.
void Reload();
// While an update is pending, asks the update checker to apply the downloaded updates.
void Refresh();
// One more announced data version.
void Invalidate();
// The descriptor handed to the update checker at start-up.
services::UpdateCheckerDescriptor GetUpdateCheckerDesc();
// The tutorial-time shift of starting resources.
void UpdateUserData();

// True while an announced update is not yet published.
bool IsUpdatePending();

// The update checker's three callbacks.
void OnUpdatesReady();
void OnApplyUpdatesStarted();
void OnApplyUpdatesFinished(bool applied);

// Where `NeedRefresh` of `Kithaven` goes once the friends service exists.
void SetFriendsRefreshHook(std::function<void(bool)> hook);

// The check a balance copy passes before it may replace the user copy: the access layer's checks
// and validators, and every top-level key of the shipped copy.
std::optional<std::string> CheckCopy(const TableRef& table);

}  // namespace Proxy

// The start-up load of the balance layer: the balance at once, then the dynamic data.
void LoadLayer();

}  // namespace Balance

// The dynamic-fix hook of the balance layer: writes its log line and does nothing else.
void balanceApplyDynamicFix();

}  // namespace qm
