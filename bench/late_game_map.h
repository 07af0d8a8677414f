// A late-game save and a run of the game started to the town map on it, which the benchmarks of
// the town map and of a friend's town share: every location played to a mastery level of 5 to 8,
// the player at level 60.
#pragma once

#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "game_session.h"
#include "town_map_start.h"
#include "core/run.h"
#include "game/items_data/locations.h"
#include "game/main/entry.h"
#include "game/system/user_saves.h"
#include "game/user/user_mastery.h"

namespace qm::bench {

// Makes the save of a player deep in the game: every location at mastery 5 to 8.
inline void WriteLateGameSave(const MapInstall& install) {
  ScopedRun run;
  install.Use();
  if (!StartToMap()) return;
  const TableRef& save = UserSaves::Data();
  Value scenes = save->Get("ho_scenes");
  if (!scenes.IsTable()) {
    scenes = Value(Table::New());
    save->Set("ho_scenes", scenes);
  }
  int n = 0;
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      scenes.AsTable()->Set(location, Value(Table::Map({{"mastering_level", 5 + (n++ % 4)},
                                                        {"mastering_sub_level", 3},
                                                        {"purchased", true}})));
  UserSaves::Data()->Set("experience", Value(Table::Map({{"level", 60}, {"value", 250000}})));
  UserSaves::SaveData();
  Entry::onExit();
  UserSaves::FinishSaving();
}

// A run of the game started to the town map on a late-game save, in an installation of its own.
class LateGameMap {
 public:
  LateGameMap() {
    WriteLateGameSave(install_);
    run_.emplace();
    install_.Use();
    reached_ = StartToMap();
  }
  // True on the map; else the benchmark is told it was not reached.
  bool Reached(benchmark::State& state) const {
    if (!reached_) state.SkipWithError("the game did not reach the town map");
    return reached_;
  }
  const MapInstall& install() const { return install_; }

 private:
  MapInstall install_;
  std::optional<ScopedRun> run_;
  bool reached_ = false;
};

// True when the map stands on the late-game save: its first location has a mastery level.
inline bool OnLateGameSave() {
  const std::string house = Locations::HousesListId().front();
  return User::GetLocationMasteringLevel(Locations::GetHouseLocationsList(house).front()) >= 5;
}

}  // namespace qm::bench
