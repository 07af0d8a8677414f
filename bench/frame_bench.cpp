// One frame of the headless engine over a large tree: 5,000 widgets, 200 running key-frame
// transforms and 500 armed timers (some expiring every frame), beside an empty frame.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "engine/widget.h"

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

void BM_FrameLargeTree(benchmark::State& state) {
  qm::ScopedRun run;
  int transforms = 0, timers = 0;
  BuildTree(transforms, timers);
  Pump(2000);  // settle into the steady state
  for (auto _ : state) Frame(16);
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
  for (auto _ : state) {
    TapAt(500, 300);
    Frame(16);
  }
}
BENCHMARK(BM_FrameLargeTreeWithTap)->Unit(benchmark::kMicrosecond);

// Reference: a frame with nothing in it.
void BM_FrameEmpty(benchmark::State& state) {
  qm::ScopedRun run;
  Stage();
  for (auto _ : state) Frame(16);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace
