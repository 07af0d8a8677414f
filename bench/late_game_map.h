// A late-game save and a run of the game started to the town map on it, which the benchmarks of
// the town map and of a friend's town share: every location played to a mastery level of 5 to 8,
// the player at level 60. And the measure of a first opening on that map, in a fresh run each
// time, which the house dialog's and the trophy room's benchmarks share.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "core/run.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game_session.h"
#include "town_map_start.h"

namespace qm::bench {

// Makes the live save that of a player deep in the game: every location at mastery 5 to 8, the
// player at level 60.
inline void MakeLateGame() {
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
}

// Makes the save of a player deep in the game in the installation.
inline void WriteLateGameSave(const MapInstall& install) {
  ScopedRun run;
  install.Use();
  if (!StartToMap()) return;
  MakeLateGame();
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

// Plays a fresh game to the town map of a late-game save for every iteration, untimed, runs
// `settle` there, lets the map stand half a second (as a player looks before tapping) and hands it
// to `measure`, which answers the processor time it spent in ms, or a negative figure when what
// it measures did not happen: the benchmark is then skipped with `failure` and the dialogs open on
// the map. Answers the mean over the iterations; none when skipped.
template <class Measure>
std::optional<double> MeanOnFreshLateGameMaps(benchmark::State& state, const std::string& failure,
                                              Measure measure,
                                              const std::function<void()>& settle = {}) {
  MapInstall install;
  WriteLateGameSave(install);
  double cpu_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      ScopedRun run;
      install.Use();
      if (!StartToMap()) {
        state.SkipWithError("the game did not reach the town map");
        return std::nullopt;
      }
      if (settle) settle();
      for (int frame = 0; frame < 30; ++frame) engine::Frame(16);
      state.ResumeTiming();
      const double spent = measure(*engine::CurrentScreen());
      state.PauseTiming();
      if (spent < 0) {
        std::string open;
        for (engine::Dialog* d : engine::CurrentScreen()->OpenDialogs()) open += " " + d->id();
        state.SkipWithError((failure + "; open:" + open).c_str());
        return std::nullopt;
      }
      cpu_ms += spent;
      Entry::onExit();
      UserSaves::FinishSaving();
    }
    state.ResumeTiming();
  }
  return cpu_ms / static_cast<double>(state.iterations());
}

// True when the map stands on the late-game save: its first location has a mastery level.
inline bool OnLateGameSave() {
  const std::string house = Locations::HousesListId().front();
  return User::GetLocationMasteringLevel(Locations::GetHouseLocationsList(house).front()) >= 5;
}

}  // namespace qm::bench
