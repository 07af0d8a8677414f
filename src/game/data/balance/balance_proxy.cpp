// The balance loader: copies, loading with its fallbacks, publishing, live updates through the
// update checker, the change notice and the tutorial-time shift of starting resources.
#include "game/data/balance/balance_proxy.h"

#include <algorithm>

#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_read.h"
#include "game/data/balance/balance_view.h"
#include "game/data/version/game_update.h"
#include "services/services.h"

namespace qm {

namespace Balance {

namespace {

Proxy::State& S() {
  return Run().Get<Proxy::State>();
}

DataCopyTexts Texts() {
  DataCopyTexts texts;
  texts.root_name = "balance";
  texts.tag = "[balance] ";
  texts.out_of_date = "[balance] user balance probably is out of date.";
  texts.failed_to_load = "[balance] failed to load in-game balance data";
  texts.stable_missing = "Stable balance does not exist!";
  return texts;
}

// The user copy needs no check when it is the shipped copy byte for byte (its checksum matches
// the shipped file's): the common case at every start.
bool UserCopyIsStable() {
  return S().copies.UserCopyIsStable();
}

void PublishData(TableRef data) {
  Proxy::State& s = S();
  if (IsPC()) {
    if (s.view)
      s.view->Refresh(std::move(data));
    else
      s.view = BalanceView::Make(std::move(data));
    Publish(Ref(std::shared_ptr<const BalanceView>(s.view)));
  } else {
    Publish(Ref(Value(std::move(data))));
  }
}

// The starting values of the balance now published; nothing for a value the data lacks.
std::optional<double> StartingValue(std::initializer_list<Value> path) {
  return At(path).Number();
}

void SetFriendsNeedRefresh(bool value) {
  Proxy::State& s = S();
  s.friends_need_refresh = value;
  if (s.friends_refresh_hook) s.friends_refresh_hook(value);
}

}  // namespace

void SetUserDataHooks(std::shared_ptr<UserDataHooks> hooks) {
  S().user_hooks = std::move(hooks);
}

Delegate<>& OnChange() {
  return S().on_change;
}

namespace Proxy {

State::State() : copies(DataCopyPaths{kStablePath, kCachePath, kUserPath}, Balance::Texts()) {}

std::optional<std::string> CheckCopy(const TableRef& table) {
  if (!table) return std::string("the data is not a table");
  const Ref root{Value(table)};
  if (auto error = Validate(root)) return error;
  for (const Value& key : S().copies.StableKeys())
    if (table->RawGet(key).IsNil()) return "missing key '" + Balance::Read::KeyText(key) + "'";
  return std::nullopt;
}

TableRef GetData() {
  State& s = S();
  // A user copy that is not the shipped one (a downloaded copy from an earlier run) must still
  // pass the checks: a game update may need keys an old download lacks.
  DataCopies::Check check;
  if (!UserCopyIsStable()) check = CheckCopy;
  return s.copies.GetData(check, balanceApplyDynamicFix);
}

void Load() {
  State& s = S();
  if (s.copies.UserCopyNeedsRestore()) s.copies.StoreStable();
  TableRef data = GetData();
  if (!data) throw GameError("Failed to obtain balance data!");
  PublishData(std::move(data));
  if (!s.revision) s.revision = 1;
  s.revision_published = s.revision;
  UpdateUserData();
}

bool StoreStable() {
  return S().copies.StoreStable();
}

bool StoreCached() {
  return S().copies.StoreCached(CheckCopy);
}

void Reload() {
  StoreStable();
  Load();
  OnChange()();
}

bool IsUpdatePending() {
  const State& s = S();
  return s.revision && s.revision_published && *s.revision != *s.revision_published;
}

void Refresh() {
  if (!IsUpdatePending()) return;
  services::Updates().ApplyUpdates();
}

void Invalidate() {
  State& s = S();
  s.revision = s.revision.value_or(0) + 1;
}

services::UpdateCheckerDescriptor GetUpdateCheckerDesc() {
  services::UpdateCheckerDescriptor desc;
  desc.name = kWatchedFolder;
  desc.version = RunningGameVersion();
  desc.interval = kCheckInterval;
  desc.callbacks.updates_ready = [] { OnUpdatesReady(); };
  desc.callbacks.apply_updates_started = [] { OnApplyUpdatesStarted(); };
  desc.callbacks.apply_updates_finished = [](bool applied) { OnApplyUpdatesFinished(applied); };
  return desc;
}

void OnUpdatesReady() {
  engine::WriteLog("[balance] Updates ready");
  Invalidate();
}

void OnApplyUpdatesStarted() {
  engine::WriteLog("[balance] Start applying updates");
}

void OnApplyUpdatesFinished(bool applied) {
  State& s = S();
  if (!applied) {
    SetFriendsNeedRefresh(false);
    s.updates_applied = false;
    engine::WriteLog("[balance] No updates were applied");
    return;
  }
  engine::WriteLog("[balance] Done applying updates");
  if (StoreCached()) {
    Load();
    s.updates_applied = true;
    OnChange()();
  }
  if (DynamicData::StoreCached()) DynamicData::Load();
  SetFriendsNeedRefresh(true);
}

void SetFriendsRefreshHook(std::function<void(bool)> hook) {
  S().friends_refresh_hook = std::move(hook);
}

void UpdateUserData() {
  State& s = S();
  UserDataHooks* user = s.user_hooks.get();
  if (!user || !user->IsTutorialActive()) return;
  // Each amount moves by the change of its starting value, so what the player earned or spent in
  // the tutorial stays earned or spent; nothing goes below zero. The new start is recorded.
  auto shift = [&](std::optional<double> start, std::string_view field, auto move) {
    if (!start) return;
    const double d = *start - user->GetStartingResource(field);
    if (d != 0) move(d);
    user->SetStartingResource(field, *start);
  };
  auto up = [](double amount, double d) { return std::max(0.0, amount + d); };
  shift(StartingValue({"starting_money"}), "money",
        [&](double d) { user->SetMoney(up(user->GetMoney(), d)); });
  shift(StartingValue({"starting_premium_money"}), "premium_money",
        [&](double d) { user->SetPremiumMoney(up(user->GetPremiumMoney(), d)); });
  // Energy and strength: their value and maximum, when the save holds the record.
  if (std::optional<UserDataHooks::Meter> energy = user->GetEnergy())
    shift(StartingValue({"starting_energy"}), "energy", [&](double d) {
      user->SetEnergy({up(energy->value, d), up(energy->max_value, d)});
    });
  if (std::optional<UserDataHooks::Meter> strength = user->GetStrength())
    shift(StartingValue({"strength_system", "starting_strength"}), "strength", [&](double d) {
      user->SetStrength({up(strength->value, d), up(strength->max_value, d)});
    });
}

}  // namespace Proxy

void LoadLayer() {
  Proxy::Load();
  DynamicData::Load();
}

}  // namespace Balance

void balanceApplyDynamicFix() {
  engine::WriteLog("# balance dynamic fix will be applied ");
}

}  // namespace qm
