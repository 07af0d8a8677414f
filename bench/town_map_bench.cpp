// The town map: the start of the game up to the map with a late-game save (every location played
// to a mastery level of 5 to 8, the player at level 60), CPU time, goal within 0.2 s; and drawing
// the town map of that save into a 1024 x 768 picture, goal within one 60 fps frame (16 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "town_map_start.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/screen_loader.h"
#include "game/items_data/locations.h"
#include "game/main/entry.h"
#include "game/system/user_saves.h"
#include "game/user/user_mastery.h"

namespace {

using namespace qm;
using bench::MapInstall;
using bench::StartToMap;

// Makes the save of a player deep in the game: every location at mastery 5 to 8.
void WriteLateGameSave(const MapInstall& install) {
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

// True when the map stands on the late-game save: its first location has a mastery level.
bool OnLateGameSave() {
  const std::string house = Locations::HousesListId().front();
  return User::GetLocationMasteringLevel(Locations::GetHouseLocationsList(house).front()) >= 5;
}

void BM_StartToTownMapLateGame(benchmark::State& state) {
  MapInstall install;
  WriteLateGameSave(install);
  for (auto _ : state) {
    state.PauseTiming();
    {
      ScopedRun run;
      install.Use();
      state.ResumeTiming();
      const bool reached = StartToMap();
      state.PauseTiming();
      if (!reached) state.SkipWithError("the game did not reach the town map");
      if (reached && !OnLateGameSave()) state.SkipWithError("the late-game save was not loaded");
      Entry::onExit();
      UserSaves::FinishSaving();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToTownMapLateGame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DrawTownMap(benchmark::State& state) {
  MapInstall install;
  WriteLateGameSave(install);
  ScopedRun run;
  install.Use();
  if (!StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  engine::Picture picture(1024, 768);
  for (auto _ : state) {
    engine::DrawStage(picture);
    benchmark::DoNotOptimize(picture.Pixel(512, 384));
  }
}
BENCHMARK(BM_DrawTownMap)->Unit(benchmark::kMillisecond);

}  // namespace
