// Drawing a screen into a 1024 x 768 picture: a town-map-sized screen of about 400 widgets
// (background, houses with plates, labels and progress bars, entities, a bottom bar of buttons
// with captions, and a shaded dialog with wrapped text and a turned badge), goal within one
// 60 fps frame (16 ms); beside it the same tree in the text view and an empty screenshot.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/filled_rect.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/progress_bar.h"
#include "engine/screen.h"
#include "engine/screenshot.h"
#include "engine/stage.h"
#include "engine/tree_dump.h"

namespace {

using namespace qm::engine;

template <class T>
T* Put(Widget& parent, std::shared_ptr<T> widget, double x, double y, double w, double h) {
  widget->SetRect(x, y, w, h);
  return parent.Attach(std::move(widget));
}

// The screen on the stage; returns the number of widgets below the stage.
int BuildScreen() {
  int count = 0;
  auto screen = MakeScreen<Screen>("SelectorScreen");
  screen->SetRect(0, 0, 1024, 768);
  Screen* map = Stage().Attach(screen);
  ++count;
  Put(*map, Make<Image>("background", "selector_background_spr"), 0, 0, 1024, 768);
  ++count;
  // Seventeen houses: picture, plate, name, mastery bar and badge.
  for (int h = 0; h < 17; ++h) {
    const double x = 40 + (h % 6) * 160;
    const double y = 60 + (h / 6) * 210;
    auto* house = Put(*map, Make<Widget>("house_" + std::to_string(h)), x, y, 150, 190);
    Put(*house, Make<Image>("house_big_btn", "house_" + std::to_string(h) + "_spr"), x, y, 150,
        130);
    Put(*house, Make<Image>("plate", "house_plate_spr"), x, y + 130, 150, 30);
    auto* name =
        Put(*house, Make<Label>("name_lbl", "House " + std::to_string(h + 1)), x, y + 132, 150, 26);
    name->SetFont("house_name_white_18_fnt");
    name->SetAlignment("CENTER");
    auto* bar = Put(*house, Make<ProgressBar>("progress"), x + 10, y + 165, 130, 16);
    bar->SetBackSprite("house_progress_back_spr");
    bar->SetFrontSprite("house_progress_front_spr");
    bar->SetProgress((h % 8) / 8.0);
    Put(*house, Make<Image>("badge", "house_badge_" + std::to_string(h % 8) + "_spr"), x + 110, y,
        40, 40);
    count += 6;
  }
  // A layer of 200 award entities and map decorations.
  auto* holder = Put(*map, Make<EntityHolder>("award_container"), 0, 0, 1024, 768);
  ++count;
  for (int e = 0; e < 200; ++e) {
    auto entity = Make<Entity>("drop_" + std::to_string(e), e % 2 ? "coin_spr" : "star_spr");
    entity->SetBaseSize(32, 32);
    entity->SetAnchor(16, 16);
    entity->SetPos(20 + (e * 37) % 990, 30 + (e * 53) % 700);
    entity->SetAngle((e * 13) % 90);
    holder->AddEntity(entity);
    ++count;
  }
  // The bottom bar: eight buttons with captions.
  auto* panel =
      Put(*map, Make<Image>("sel_btm_pnl", "selector_bottom_panel_spr"), 0, 668, 1024, 100);
  ++count;
  for (int b = 0; b < 8; ++b) {
    auto* button =
        Put(*panel, Make<Button>("btn_" + std::to_string(b)), 20 + b * 125, 678, 110, 80);
    button->SetSprites("selector_btn_up_spr", "selector_btn_over_spr", "selector_btn_down_spr",
                       "selector_btn_off_spr", "selector_btn_up_spr");
    button->SetText("Button " + std::to_string(b + 1));
    button->SetFont("btn_menu_ok_20_fnt", "btn_menu_ok_shd_20_fnt", Point{1, 1});
    button->SetAlignment("CENTER|BOTTOM");
    ++count;
  }
  // A shaded dialog with a background, a title, a wrapped text and a turned badge.
  auto dialog = MakeDialog<Dialog>("info_dlg");
  dialog->SetRect(212, 159, 600, 450);
  dialog->RenderShading();
  Put(*dialog, Make<Image>("back", "dialog_back_spr"), 212, 159, 600, 450);
  auto* title = Put(*dialog, Make<Label>("title_lbl", "The town map"), 232, 179, 560, 50);
  title->SetFont("title_white_36_fnt");
  title->SetAlignment("CENTER");
  auto* text = Put(*dialog,
                   Make<Label>("text_lbl",
                               "Tap a house to open its locations, find the listed objects "
                               "against the clock and come back for the rewards that pour "
                               "onto the map."),
                   252, 249, 520, 200);
  text->SetFont("dialog_text_22_fnt");
  text->SetWrap(true);
  auto* badge = Put(*dialog, Make<Image>("badge", "medal_gold_spr"), 700, 140, 100, 100);
  KeyFrameTransform turn;
  KeyFrame tilt;
  tilt.angle = 15;
  tilt.scale_x = tilt.scale_y = 1.1;
  turn.frames = {tilt};
  turn.anchor = {750, 190};
  badge->RunTransform(turn);
  screen->AttachDialog(dialog);
  dialog->Open();
  count += 5;
  return count;
}

void BM_DrawTownMapScreen(benchmark::State& state) {
  qm::ScopedRun run;
  const int widgets = BuildScreen();
  Picture picture(1024, 768);
  for (auto _ : state) {
    picture.Fill(MakeColor(0, 0, 0));
    DrawStage(picture);
    benchmark::DoNotOptimize(picture.Pixel(512, 384));
  }
  state.counters["widgets"] = widgets;
}
BENCHMARK(BM_DrawTownMapScreen)->Unit(benchmark::kMillisecond);

// The whole screenshot as the game takes it (a new picture each time).
void BM_ScreenshotTownMapScreen(benchmark::State& state) {
  qm::ScopedRun run;
  BuildScreen();
  for (auto _ : state) benchmark::DoNotOptimize(TakeScreenshot().Pixel(512, 384));
}
BENCHMARK(BM_ScreenshotTownMapScreen)->Unit(benchmark::kMillisecond);

// Reference: the same tree printed by the text view.
void BM_DumpTownMapScreen(benchmark::State& state) {
  qm::ScopedRun run;
  BuildScreen();
  for (auto _ : state) benchmark::DoNotOptimize(DumpTree(Stage()));
}
BENCHMARK(BM_DumpTownMapScreen)->Unit(benchmark::kMillisecond);

// Reference: a screenshot of an empty stage (the picture's clearing alone).
void BM_ScreenshotEmptyStage(benchmark::State& state) {
  qm::ScopedRun run;
  Stage();
  for (auto _ : state) benchmark::DoNotOptimize(TakeScreenshot().Pixel(512, 384));
}
BENCHMARK(BM_ScreenshotEmptyStage)->Unit(benchmark::kMillisecond);

// Encoding the screenshot as PNG (what `png FILE` and a posted photo add to it).
void BM_EncodeScreenshotPng(benchmark::State& state) {
  qm::ScopedRun run;
  BuildScreen();
  Picture shot = TakeScreenshot();
  for (auto _ : state) benchmark::DoNotOptimize(shot.EncodePng());
}
BENCHMARK(BM_EncodeScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
