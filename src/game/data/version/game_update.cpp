// Loading the dynamic data and the test whether the running game version is too old.
#include "game/data/version/game_update.h"

#include "core/error.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_read.h"
#include "game/data/balance/balance_view.h"
#include "game/data/version/in_game_version.h"

namespace qm::DynamicData {

namespace {

// Loads the table of versions the stores require, checks a downloaded copy before it is taken, and
// tells whether the running game is too old. Load publishes the table as a view in the run's
// state. Data and NewGameVersionAvailable read only that view, so a newly stored copy reaches them
// at the next Load or Reload.
State& S() {
  return Run().Get<State>();
}

DataCopyTexts Texts() {
  DataCopyTexts texts;
  texts.root_name = "update_game_needed";
  texts.tag = "[dynamic] ";
  texts.out_of_date = "[dynamic] user dynamic probably is out of date.";
  texts.failed_to_load = "[dynamic] failed to load in-game dynamic data";
  texts.stable_missing = "Stable game update info does not exist!";
  return texts;
}

}  // namespace

State::State() : copies(DataCopyPaths{kStablePath, kCachePath, kUserPath}, Texts()) {}

std::optional<std::string> CheckCopy(const TableRef& table) {
  if (!table) return std::string("the data is not a table");
  std::optional<std::string> error;
  table->ForEach([&](const Value& key, const Value& record) {
    // Returning leaves only the call for this record, so later records are passed over here and
    // the first error is kept.
    if (error) return;
    Table* t = record.TablePtr();
    if (!t) {
      error = "the record of '" + Balance::Read::KeyText(key) + "' is not a table";
      return;
    }
    // Only the type is tested: a false `key` passes, and it switches the version demand off for
    // its store.
    if (!t->RawGet(Value("key")).IsBool())
      error = "the record of '" + Balance::Read::KeyText(key) + "' has no boolean 'key'";
    else if (!t->RawGet(Value("version")).IsString())
      error = "the record of '" + Balance::Read::KeyText(key) + "' has no text 'version'";
  });
  if (error) return error;
  // Extra stores are accepted, but a missing one refuses the copy, since NewGameVersionAvailable
  // would answer false for a store without a record.
  for (const Value& key : S().copies.StableKeys())
    if (table->RawGet(key).IsNil()) return "no record for '" + Balance::Read::KeyText(key) + "'";
  return std::nullopt;
}

TableRef GetData() {
  // The user copy is taken as it reads: its checks ran when it was stored.
  return S().copies.GetData(nullptr, nullptr);
}

void Load() {
  State& s = S();
  // The restore comes before the read, so that GetData finds the restored copy.
  if (s.copies.UserCopyNeedsRestore()) s.copies.StoreStable();
  TableRef data = GetData();
  if (!data) throw GameError("Failed to obtain game update data!");
  if (s.view)
    s.view->Refresh(std::move(data));
  else
    s.view = BalanceView::Make(std::move(data));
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
}

Balance::Ref Data() {
  State& s = S();
  if (!s.view) return Balance::Ref();
  return Balance::Ref(std::shared_ptr<const BalanceView>(s.view));
}

// The id of the running store variant; before a variant is installed, the platform's store id.
std::optional<std::string> CurrentStoreId() {
  if (StoreInfo::IsInstalled()) return StoreInfo::Id();
  return engine::Device().store_id;
}

bool NewGameVersionAvailable() {
  const auto store = CurrentStoreId();
  if (!store) return false;
  Balance::Ref record = Data().Get(Value(*store));
  if (!record.Get(Value("key")).IsTrue()) return false;
  Balance::Ref version = record.Get(Value("version"));
  if (!version.IsString()) return false;
  auto required = InGameVersion::Create(std::string_view(version.AsString()));
  auto running = InGameVersion::Create(std::string_view(Balance::RunningGameVersion()));
  if (!required || !running) {
    engine::WriteLog("[dynamic] version '" + version.AsString() + "' is no version; no stop");
    return false;
  }
  // An equal version is new enough: with "1.10.60" running, a required "1.10.61" gives true, while
  // "1.10.60" and "1.9.70" give false.
  return *required > *running;
}

}  // namespace qm::DynamicData
