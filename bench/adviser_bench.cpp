// One button click through the adviser's two click hooks on the town map while an advice points at
// the diary button (the clicked button is one the hint passes over, so the advice stays current);
// beside it the same click with no advice current. Goal under 10 µs.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/run.h"
#include "engine/button.h"
#include "engine/screen.h"
#include "game/tutorial/adviser.h"
#include "game/tutorial/adviser_builders.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

constexpr const char* kButton = "bench_btn";

// A button of the map without listeners of its own, for the clicks.
engine::Button* MapButton(engine::Screen& map) {
  auto button = std::make_shared<engine::Button>(kButton);
  button->SetRect(0, 0, 10, 10);
  return map.Attach(button);
}

void Click(engine::Button& button) {
  button.OnTouchDown(5, 5);
  button.OnTouchUp(5, 5, true);
}

// The town map of a new home with the click button; nullptr (the benchmark skipped) when the game
// did not get there.
engine::Button* OnTheMap(benchmark::State& state, bench::MapInstall& install) {
  install.Use();
  if (!bench::StartToMap() || !engine::CurrentScreen()) {
    state.SkipWithError("the game did not reach the town map");
    return nullptr;
  }
  return MapButton(*engine::CurrentScreen());
}

void BM_AdviserClickWithAnAdvice(benchmark::State& state) {
  state.SetLabel("goal < 10 us");
  bench::MapInstall install;
  ScopedRun run;
  engine::Button* button = OnTheMap(state, install);
  if (!button) return;
  Adviser::Advice advice = Adviser::CreateOpenNotebookAdvice();
  advice.hints.front().ignore_buttons = {kButton};
  Adviser::activateAdvice(std::move(advice));
  Adviser::processAction(Adviser::Action_QuestInfoDialogClosed);
  if (!Adviser::GetState().is_hint_active) {
    state.SkipWithError("the advice did not show its hint");
    return;
  }
  for (auto _ : state) Click(*button);
  if (!Adviser::GetState().is_hint_active) state.SkipWithError("the advice ended");
}
BENCHMARK(BM_AdviserClickWithAnAdvice);

void BM_AdviserClickIdle(benchmark::State& state) {
  state.SetLabel("reference");
  bench::MapInstall install;
  ScopedRun run;
  engine::Button* button = OnTheMap(state, install);
  if (!button) return;
  Adviser::finishAdvice();
  for (auto _ : state) Click(*button);
}
BENCHMARK(BM_AdviserClickIdle);

}  // namespace
