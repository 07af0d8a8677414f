// A frame of a card-pairs mini-game in play: the rune game on the clock with its countdown and
// its alarm running in the last seconds and one tap routed to a card in every frame; goal under
// 1 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_mastery.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/ui/screens/puzzles/card_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game_install.h"

namespace {

using namespace qm;

using bench::SettleOn;

// The rune game, entered from the town map as the support mode's list enters it.
CardPuzzleScreen* EnterRunes() {
  Entry::LoadEntryUnit();
  if (!Entry::onStart() || !Entry::main() || !SettleOn("SelectorScreen")) return nullptr;
  User::SetLocationMasteringLevel("MatchRunePuzzle", 1);
  ScreenManager::Fade("MatchRunePuzzle");
  if (!SettleOn("MatchRunePuzzle")) return nullptr;
  CardPuzzleScreen* screen = CardPuzzleScreen::Current();
  // A first visit opens the game's rules and hints, which hold its clock: closed as a player
  // closes them, with the back key.
  for (int i = 0; screen && i < 20 && screen->OpenDialogs().size() > 1; ++i) {
    engine::PressKey(engine::Key::Back);
    for (int f = 0; f < 40; ++f) engine::Frame(16);
  }
  return screen;
}

void BM_CardPairsFrameWithCountdownAlarmAndTap(benchmark::State& state) {
  bench::GameInstall install("qm-puzzle-bench");
  ScopedRun run;
  install.Use();
  CardPuzzleScreen* screen = EnterRunes();
  if (!screen || !screen->Game().IsTimeGame()) {
    state.SkipWithError("the rune game did not open");
    return;
  }
  const std::optional<engine::Point> card =
      screen->TapPoint(screen->Cards().CardsOnBoard().front());
  if (!card) {
    state.SkipWithError("no card to tap");
    return;
  }
  // Into the alarm's last seconds.
  constexpr double kAlarmSeconds = 9;
  screen->SetGameTime(kAlarmSeconds);
  for (int i = 0; i < 100; ++i) engine::Frame(16);
  std::optional<int> up = screen->Cards().FirstCard();
  std::int64_t turns = 0;
  bool alarm = true;
  for (auto _ : state) {
    // The game never runs out of time or moves (each card turned up spends one, in a time game
    // too), however many frames the measure takes.
    if (screen->GetGameTime().value_or(0) < 3) screen->SetGameTime(kAlarmSeconds);
    if (screen->Game().MovesLeft() < 2) screen->Game().AddMoves(40);
    // The same card, turned up as the first of a pair and down again.
    engine::TapAt(card->x, card->y);
    engine::Frame(16);
    alarm = alarm && screen->GetTopPanel()->pzl_alarm()->isEnabled();
    if (screen->Cards().FirstCard() != up) ++turns;
    up = screen->Cards().FirstCard();
  }
  if (!alarm) state.SkipWithError("the alarm stopped");
  if (turns != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("not every tap turned the card");
  state.SetLabel("goal under 1 ms");
  Entry::onExit();
  UserSaves::FinishSaving();
}
BENCHMARK(BM_CardPairsFrameWithCountdownAlarmAndTap)->Unit(benchmark::kMicrosecond);

}  // namespace
