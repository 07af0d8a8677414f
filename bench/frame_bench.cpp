// One frame of the headless engine over a large tree: 5,000 widgets, 200 running key-frame
// transforms and 500 armed timers (some expiring every frame), goal within one 60 fps frame (16
// ms), beside an empty frame; and adding 1,000 to 100,000 timers to one widget, goal linear (the
// time per timer within twice its figure at 1,000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "frame_costs.h"

namespace {

using namespace qm::engine;

// 50 panels of 99 widgets each (images, labels and buttons) under the stage: 5,000 widgets.
void BuildTree(int& transforms, int& timers) {
  Widget& stage = Stage();
  for (int p = 0; p < 50; ++p) {
    auto* panel = stage.Attach(Make<Widget>("panel_" + std::to_string(p)));
    panel->SetRect(p * 20, p * 10, 400, 300);
    for (int i = 0; i < 99; ++i) {
      Widget* w = nullptr;
      std::string id = "w_" + std::to_string(p) + "_" + std::to_string(i);
      switch (i % 3) {
        case 0:
          w = panel->Attach(Make<Image>(id, "icon_spr"));
          break;
        case 1:
          w = panel->Attach(Make<Label>(id, "Label text"));
          break;
        default:
          w = panel->Attach(Make<Button>(id));
          break;
      }
      w->SetRect(p * 20 + (i % 10) * 40, p * 10 + (i / 10) * 30, 38, 28);
      if (transforms < 200 && i % 25 == 0) {
        KeyFrameTransform t;
        t.frames = {
            {0, 0, 0, 1, 1, 0, 1}, {500, 10, 5, 1.2, 1.2, 15, 0.5}, {1000, 0, 0, 1, 1, 0, 1}};
        t.play_times = 0;  // for ever
        w->RunTransform(t);
        ++transforms;
      }
      if (timers < 500 && i % 10 == 0) {
        Timer& timer = w->AddTimer("t");
        double period = 50 + (timers % 20) * 50;  // 50 .. 1000 ms, re-armed on expiry
        timer.SetHandler([period](Timer& self) { self.Run(period); });
        timer.Run(period);
        ++timers;
      }
    }
  }
}

// The goal of a frame of the large tree: within one 60 fps frame (16 ms) of processor time, the
// mean over the iterations since `start_ms`.
void ReportFrameGoal(benchmark::State& state, double start_ms) {
  const double mean = (qm::bench::FrameCostRecorder::ThreadCpuMs() - start_ms) /
                      static_cast<double>(state.iterations());
  qm::bench::ReportGoal(state, "a frame of the large tree within one 60 fps frame (16 ms)", mean,
                        "ms CPU", mean < 16);
}

void BM_FrameLargeTree(benchmark::State& state) {
  qm::ScopedRun run;
  int transforms = 0, timers = 0;
  BuildTree(transforms, timers);
  Pump(2000);  // settle into the steady state
  const double start = qm::bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) Frame(16);
  ReportFrameGoal(state, start);
  state.counters["widgets"] = 1 + 50 * 100;
  state.counters["transforms"] = RunningTransformCount();
  state.counters["timers"] = ArmedTimerCount();
}
BENCHMARK(BM_FrameLargeTree)->Unit(benchmark::kMicrosecond);

// The same frame with a tap hit-tested through the tree.
void BM_FrameLargeTreeWithTap(benchmark::State& state) {
  qm::ScopedRun run;
  int transforms = 0, timers = 0;
  BuildTree(transforms, timers);
  Pump(2000);
  const double start = qm::bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) {
    TapAt(500, 300);
    Frame(16);
  }
  ReportFrameGoal(state, start);
}
BENCHMARK(BM_FrameLargeTreeWithTap)->Unit(benchmark::kMicrosecond);

// Reference: a frame with nothing in it.
void BM_FrameEmpty(benchmark::State& state) {
  qm::ScopedRun run;
  Stage();
  for (auto _ : state) Frame(16);
  state.SetLabel("reference for the frames of the large tree (no goal of its own)");
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

std::map<std::int64_t, double> per_timer_us_at;

void BM_AddTimersToOneWidget(benchmark::State& state) {
  qm::ScopedRun run;
  const std::int64_t count = state.range(0);
  std::vector<std::string> ids;
  for (std::int64_t i = 0; i < count; ++i) ids.push_back("timer_" + std::to_string(i));
  double seconds = 0;
  for (auto _ : state) {
    auto widget = Make<Widget>("owner");
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& id : ids) widget->AddTimer(id).Run(1000);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double per_timer_us =
      seconds * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(count);
  per_timer_us_at[count] = per_timer_us;
  const double growth = per_timer_us / per_timer_us_at.begin()->second;
  state.counters["us_per_timer"] = per_timer_us;
  qm::bench::ReportGoal(state, "linear: time per timer within 2x of that at 1,000", growth, "x",
                        growth <= 2);
}
BENCHMARK(BM_AddTimersToOneWidget)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
