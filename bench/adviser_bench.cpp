// One button click through the adviser's two click hooks on the town map while an advice points at
// the diary button (the clicked button is one the hint passes over, so the advice stays current);
// beside it the same click with no advice current. Goal under 10 µs of processor time a click.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/run.h"
#include "engine/button.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/ui/tutorial/adviser.h"
#include "game/ui/tutorial/adviser_builders.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

constexpr const char* kButton = "bench_btn";
constexpr double kGoalUs = 10;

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

// Clicks the button once an iteration and reports the processor time a click took beside the goal.
void ClickAndReport(benchmark::State& state, engine::Button& button, const char* goal) {
  const double start = bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) Click(button);
  const double us = (bench::FrameCostRecorder::ThreadCpuMs() - start) * 1000 /
                    static_cast<double>(state.iterations());
  bench::ReportGoal(state, goal, us, "us CPU a click", us < kGoalUs);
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
  bench::MapInstall install;
  ScopedRun run;
  engine::Button* button = OnTheMap(state, install);
  if (!button) return;
  Adviser::Advice advice = Adviser::CreateOpenNotebookAdvice();
  advice.hints.front().ignore_places = [button](const Adviser::TownMap&) {
    return std::vector<ControlPlace>{ControlPlace::Of(button)};
  };
  Adviser::activateAdvice(std::move(advice));
  Adviser::processAction(Adviser::Action_QuestInfoDialogClosed);
  if (!Adviser::GetState().is_hint_active) {
    state.SkipWithError("the advice did not show its hint");
    return;
  }
  ClickAndReport(state, *button, "a click through the adviser's hooks under 10 us of CPU");
  if (!Adviser::GetState().is_hint_active) state.SkipWithError("the advice ended");
}
BENCHMARK(BM_AdviserClickWithAnAdvice);

void BM_AdviserClickIdle(benchmark::State& state) {
  bench::MapInstall install;
  ScopedRun run;
  engine::Button* button = OnTheMap(state, install);
  if (!button) return;
  Adviser::finishAdvice();
  ClickAndReport(state, *button, "reference: the same click with no advice, under 10 us of CPU");
}
BENCHMARK(BM_AdviserClickIdle);

}  // namespace
