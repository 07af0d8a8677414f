// One frame of a scene's picture: a zoom view over the 1366 x 864 canvas with a background, an
// entity holder of 300 pieces, 60 widgets above the night layer, the ice layer thawing under a
// heat point, the night layer with pointer tracking and a gliding aperture, and a zoom running
// over time; with one tap routed through the view to a piece, beside the same frame without it.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/entity_holder.h"
#include "engine/ice_layer.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/night_layer.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"

namespace {

using namespace qm::engine;

struct Scene {
  ZoomView* view = nullptr;
  NightLayer* night = nullptr;
  IceLayer* ice = nullptr;
  int pieces_found = 0;
};

void BuildScene(Scene& s) {
  SetStageSize(1366, 768);
  s.view = Stage().Attach(Make<ZoomView>("zoom_container"));
  s.view->SetRect(0, -48, 1366, 768);
  s.view->SetContentSize(1366, 864);
  s.view->SetScaleRange(0, 0.45);
  auto background = Make<Image>("background_img", "location_back_spr");
  background->SetRect(0, 0, 1366, 864);
  s.view->AttachWidget(background);
  auto* holder = s.view->AttachWidget(Make<EntityHolder>("top_entity_holder"));
  holder->SetRect(171, 48, 1024, 768);
  holder->SetSmartTap(true, 5);
  for (int i = 0; i < 300; ++i) {
    auto* e = holder->AddEntity(Make<Entity>("piece_" + std::to_string(i)));
    e->SetBaseSize(40, 40);
    e->SetPos(171 + (i % 20) * 50, 48 + (i / 20) * 50);
  }
  holder->AddListener(kEventEntityClick, [&s](const Event& e) {
    if (e.source) ++s.pieces_found;
  });
  for (int i = 0; i < 60; ++i) {
    auto w = Make<Image>("effect_" + std::to_string(i), "effect_spr");
    w->SetRect(100 + i * 20, 100, 30, 30);
    w->SetMouseTransparent(true);
    s.view->AttachWidgetEx(w, i % 2 == 0, false);
  }
  auto ice = Make<IceLayer>("ice");
  ice->SetRect(0, 0, 1366, 864);
  ice->SetCellSize(44);
  ice->SetHeatDecay(0.15);
  ice->Freeze(683, 432, 600, 1, 0, 0);
  s.ice = ice.get();
  s.view->JoinIceLayer(ice);
  auto night = Make<NightLayer>("faded_container");
  night->SetRect(0, 0, 1366, 864);
  night->SetTrackRect({0, 0, 1366, 750});
  night->SetOffRectAllow(0.3);
  night->SetAperture({483, 232, 400, 400});
  night->SetMouseTracking(true);
  night->FadeIn(0);
  s.night = night.get();
  s.view->JoinNightLayer(night);
}

// Keeps a zoom, a glide and some heat running in every frame.
void KeepBusy(Scene& s, int frame) {
  if (!s.view->IsZoomAnimating())
    s.view->ZoomToPointInTime({frame % 2 ? 500.0 : 900.0, 430}, frame % 2 ? 0.4 : 0.1, 0.5);
  if (!s.night->IsApertureMoving())
    s.night->SetApertureAnim(0.4, {frame % 2 ? 200.0 : 700.0, 232, 400, 400});
  if (frame % 8 == 0) s.ice->Heat(683, 432, 70, 0.35, 600);
}

// Frames of the busy scene, each with a tap on the piece under the screen's centre when asked.
void RunFrames(benchmark::State& state, bool tap) {
  qm::ScopedRun run;
  Scene s;
  BuildScene(s);
  Pump(500);
  int frame = 0;
  for (auto _ : state) {
    KeepBusy(s, ++frame);
    if (tap) {
      // The piece under the centre of the screen, wherever the zoom stands.
      const Point at = s.view->ContentToScreen(s.view->CentrePoint());
      TapAt(at.x, at.y);
    }
    Frame(16);
  }
  state.counters["children"] = 1 + 300 + 60 + 2;
  state.counters["found"] = s.pieces_found;
}

void BM_ZoomViewFrame(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_ZoomViewFrame)->Unit(benchmark::kMicrosecond);

void BM_ZoomViewFrameWithTap(benchmark::State& state) {
  RunFrames(state, true);
}
BENCHMARK(BM_ZoomViewFrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace
