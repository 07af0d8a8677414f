// The moves and time panel over a game's model, without a screen: a moves panel shows the moves at
// once and rolls to later ones and tells of the last move; a time panel counts down (its first tick
// 100 ms after it starts, 50 ms after a restart, then one a second), tells once when the time is
// up and plays the alarm in the last seconds, which a pause cuts. And the mini-game pieces: a
// piece's states, sprites, size and centre, the entity that remembers its sprite, and the blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game/ui/screens/puzzles/pzl_piece.h"

namespace qm::testing {
namespace {

// Counts the entries equal to the whole line, not those that contain it. The record keeps growing
// until ClearAudioRecord, so a test clears it before it counts.
int Count(const std::string& line) {
  const std::vector<std::string>& record = engine::AudioRecord();
  return static_cast<int>(std::count(record.begin(), record.end(), line));
}

class PanelTest : public PuzzleGameTest {
 protected:
  std::shared_ptr<PuzzleMovesTopPanel> Panel(PuzzleGame& game) {
    auto panel = PuzzleMovesTopPanel::Make(game, game.ExtraItemId());
    // The listener is added before Initialize, so a notice sent while the panel sets itself up
    // would be counted as well.
    panel->no_moves_left_delegate.Add(this, [this] { ++notices_; });
    return panel;
  }
  int notices_ = 0;
};

TEST_F(PanelTest, AMovesPanelShowsTheMovesAndTellsOfTheLast) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  auto panel = Panel(game);
  EXPECT_FALSE(panel->IsTimePanel());
  EXPECT_EQ(panel->time_left_lbl(), nullptr);
  panel->Initialize();
  EXPECT_EQ(panel->moves_value_lbl()->text(), "36") << "at once";
  game.SpendMoves(6);
  panel->Update();
  engine::Pump(500);
  EXPECT_EQ(panel->moves_value_lbl()->text(), "30");
  // 30 moves are left here, so a change alone sends no notice. Only the call made with 0 left
  // does.
  panel->onMovesChanged();
  EXPECT_EQ(notices_, 0);
  game.SpendMoves(30);
  panel->onMovesChanged();
  EXPECT_EQ(notices_, 1);
  // A moves panel has no countdown to pause or start.
  panel->PauseTimer();
  // These calls must do nothing on a moves panel, which has no timer object behind them:
  // game_timer() is still null afterwards.
  panel->StartTimer();
  panel->UpdateTimeEndEffects();
  EXPECT_EQ(panel->game_timer(), nullptr);
}

TEST_F(PanelTest, TheCountdownTicksFirstAfter100MsThenEverySecondAndTellsOnceAtZero) {
  RecordingKind board;
  PuzzleGame game(kRunes, board);
  game.Start();
  auto panel = Panel(game);
  ASSERT_TRUE(panel->IsTimePanel());
  game.SetGameTime(3);
  panel->Initialize();
  EXPECT_EQ(panel->time_left_lbl()->text(), "00:03");
  engine::Pump(96);
  EXPECT_EQ(game.GameTime(), 3);
  engine::Pump(16);
  EXPECT_EQ(game.GameTime(), 2) << "the first tick, 100 ms in";
  // This brings the total to 1104 ms, past 100 + 1000, and the second tick has still not come. The
  // second is counted from the moment the first tick was handled, near 112 ms, so the next is due
  // near 1112 and is seen at 1120.
  engine::Pump(992);
  EXPECT_EQ(game.GameTime(), 2);
  engine::Pump(16);
  EXPECT_EQ(game.GameTime(), 1);
  engine::Pump(1008);
  EXPECT_EQ(game.GameTime(), 0);
  EXPECT_EQ(panel->time_left_lbl()->text(), "00:00");
  EXPECT_EQ(notices_, 1);
  EXPECT_FALSE(panel->game_timer()->IsArmed()) << "the countdown ends with the time";
  // The timer is disarmed at 0, so more time passing neither takes the game below 0 nor repeats
  // the notice.
  engine::Pump(3000);
  EXPECT_EQ(notices_, 1);
}

TEST_F(PanelTest, SecondsAddedAtTheEndTickAgain50MsLater) {
  RecordingKind board;
  PuzzleGame game(kRunes, board);
  game.Start();
  auto panel = Panel(game);
  game.SetGameTime(1);
  panel->Initialize();
  engine::Pump(112);
  ASSERT_EQ(game.GameTime(), 0);
  panel->IncreaseTime(30);
  // Adding seconds does not replace this call: the countdown disarmed itself at 0 and has to be
  // started again. After 48 ms the 50 ms delay is still running; after 64 ms the tick has come.
  panel->StartTimer();
  engine::Pump(48);
  EXPECT_EQ(game.GameTime(), 30);
  engine::Pump(16);
  EXPECT_EQ(game.GameTime(), 29) << "that tick counts a second at once";
}

TEST_F(PanelTest, TheAlarmPlaysInTheLastSecondsAndAPauseCutsIt) {
  RecordingKind board;
  PuzzleGame game(kRunes, board);
  game.Start();
  auto panel = Panel(game);
  const double start = panel->pzl_alarm()->start_time();
  ASSERT_EQ(start, 15) << "the balance's alarm start time";
  // The first tick makes 16 into 15, which is not below the start time of 15, and the second makes
  // 14, the first value inside the window.
  game.SetGameTime(16);
  panel->Initialize();
  engine::ClearAudioRecord();
  engine::Pump(112);  // 15 left: still outside the window
  EXPECT_FALSE(panel->pzl_alarm()->isEnabled());
  EXPECT_FALSE(panel->IsAlarmView());
  engine::Pump(1008);  // 14 left
  EXPECT_TRUE(panel->pzl_alarm()->isEnabled());
  EXPECT_TRUE(panel->IsAlarmView());
  EXPECT_TRUE(panel->time_end_effect()->IsActive());
  EXPECT_EQ(Count("sound clock_tick_snd"), 1);
  engine::Pump(1200);
  EXPECT_EQ(Count("sound clock_tick_snd"), 2) << "the tick repeats every 1200 ms";
  panel->StopTimeEndEffects();
  EXPECT_FALSE(panel->pzl_alarm()->isEnabled());
  EXPECT_FALSE(panel->IsAlarmView());
  EXPECT_FALSE(panel->time_end_effect()->IsActive());
  // Stopping the effects does not keep them off while the countdown runs. The pumps now add up to
  // 3136 ms, which brings the fourth tick: 12 seconds are left, inside the window, and the alarm
  // starts anew.
  engine::Pump(816);
  EXPECT_EQ(Count("sound clock_tick_snd"), 3) << "the countdown's next tick starts it again";
  // The pause comes first for that reason: with the countdown still running, its next tick would
  // bring back the effects just stopped.
  panel->PauseTimer();
  panel->StopTimeEndEffects();
  const double left = *game.GameTime();
  engine::Pump(3000);
  EXPECT_EQ(game.GameTime(), left) << "the paused countdown";
  EXPECT_FALSE(panel->pzl_alarm()->isEnabled());
  panel->ResumeTimer();
  // Judges the window at once from the seconds left, so the alarm is back without waiting for the
  // resumed countdown to tick.
  panel->UpdateTimeEndEffects();
  EXPECT_TRUE(panel->pzl_alarm()->isEnabled()) << "back inside the window";
}

// ---- the pieces

class PieceTest : public PuzzleGameTest {
 protected:
  void SetUp() override {
    PuzzleGameTest::SetUp();
    // The pieces take their sizes from real sprites, so the list must be loaded before a piece is
    // made. The result 1 is the one list loaded.
    ASSERT_EQ(engine::SetScreenResourceLists({"assets/data/res/puzzles/card_puzzle.res"}), 1);
  }
  // A card's record: its full sprite 100 by 140.
  static TableRef Record(TableRef extra = nullptr) {
    // A new table for each call, as a piece may write into the record it is given. Entries of
    // extra replace the defaults of the same key.
    TableRef record = Table::Map({{"full_sprite", "card_pzl_found_spr"},
                                  {"cut_sprite", "card_pzl_tap_spr"},
                                  {"position", Table::List({200, 100})},
                                  {"layer", 2}});
    if (extra)
      for (const auto& [key, value] : extra->Entries()) record->Set(key, value);
    return record;
  }
  std::vector<PieceState> notices_;
  std::shared_ptr<PzlPiece> Watched(std::shared_ptr<PzlPiece> piece) {
    // Stores the state the piece has at the time of the notice. The listener joins after
    // construction, so the first state, Inactive, is not in the list.
    piece->onStateChanged.Add(this, [this](PzlPiece* p) { notices_.push_back(p->GetState()); });
    return piece;
  }
};

TEST_F(PieceTest, MovingWithoutATransformIsFoundAtOnceWithOneNotice) {
  auto piece = Watched(engine::Make<PzlPiece>("piece1", Record()));
  EXPECT_EQ(piece->GetState(), PieceState::Inactive);
  EXPECT_EQ(piece->sprite(), "card_pzl_tap_spr");
  piece->SetState(PieceState::Moving);
  EXPECT_EQ(piece->GetState(), PieceState::Found);
  EXPECT_EQ(piece->sprite(), "card_pzl_found_spr");
  // With nothing to play, Moving is passed through silently: listeners hear of Found only and must
  // not count on a Moving notice before it.
  EXPECT_EQ(notices_, std::vector<PieceState>{PieceState::Found});
}

TEST_F(PieceTest, MovingWithATransformIsFoundWhenItEnds) {
  auto piece = Watched(engine::Make<PzlPiece>("piece1", Record()));
  int started = 0;
  // Each entry pairs a key frame with a callback, which may be null. The last frame is at 500 ms,
  // so pumping 600 ms goes past the end and Found follows by itself.
  piece->SetFoundTransform(
      {{{0, 0, 0, 1, 1, 0, 1}, [&] { ++started; }}, {{500, 10, 0, 1, 1, 0, 0}, nullptr}});
  piece->SetState(PieceState::Moving);
  EXPECT_EQ(notices_, std::vector<PieceState>{PieceState::Moving});
  engine::Pump(600);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(notices_, (std::vector<PieceState>{PieceState::Moving, PieceState::Found}));
}

TEST_F(PieceTest, SizeCentreLayerAndTheSpritesOfTheRightSide) {
  const TableRef record = Record(Table::Map({{"hint_offset", Table::List({3, 4})}, {"layer", -3}}));
  auto piece = engine::Make<PzlPiece>("piece1", record);
  // The size is half of the full sprite, 100 by 140, even while the cut sprite is shown. The
  // centre is the position plus half this size plus the hint offset: (228, 139).
  EXPECT_EQ(piece->GetSize(), (engine::Point{50, 70}));
  EXPECT_EQ(piece->GetCenter(), (engine::Point{200 + 25 + 3, 100 + 35 + 4}));
  EXPECT_EQ(record->Get("layer"), Value(1)) << "mended in the caller's own record";
  auto right = engine::Make<PzlPiece>(
      "piece2", Record(Table::Map({{"cut_sprite_right", "card_pzl_found_spr"}})), "right");
  EXPECT_EQ(right->sprite(), "card_pzl_found_spr");
  // A cut sprite that does not exist is replaced by the full one at scale 2. If that is missing
  // too, design_resize_spr is shown, so a wrong record still gives a piece with a picture.
  auto missing =
      engine::Make<PzlPiece>("piece3", Record(Table::Map({{"cut_sprite", "no_such_spr"}})));
  EXPECT_EQ(missing->sprite(), "card_pzl_found_spr");
  EXPECT_EQ(missing->scale(), (engine::Point{2, 2}));
  auto none = engine::Make<PzlPiece>(
      "piece4", Record(Table::Map({{"cut_sprite", "no_such_spr"}, {"full_sprite", "none_spr"}})));
  EXPECT_EQ(none->sprite(), "design_resize_spr");
}

TEST_F(PieceTest, AttachingToAControlTakesTheCompanionsAlong) {
  auto piece = engine::Make<PzlPiece>("piece1", Record());
  auto first = engine::Make<engine::Entity>("particle");
  auto second = engine::Make<engine::Entity>("particle2");
  // The piece gets plain pointers, so first and second must live on in the test. Attaching has to
  // take both from the old holder to the new one, and detaching takes the companion along too.
  piece->particle = first.get();
  piece->particle2 = second.get();
  auto old_holder = engine::Make<engine::EntityHolder>("old");
  old_holder->AddEntity(first);
  old_holder->AddEntity(second);
  auto holder = engine::Make<engine::EntityHolder>("new");
  piece->AttachToControl(holder.get());
  EXPECT_EQ(first->parent(), holder.get());
  EXPECT_EQ(second->parent(), holder.get());
  EXPECT_EQ(piece->parent(), holder.get());
  piece->DetachFromControl();
  EXPECT_EQ(piece->parent(), nullptr);
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(PieceTest, APuzzleEntityKnowsOnlyTheSpriteSetThroughIt) {
  auto entity = engine::Make<PuzzleEntity>("e");
  EXPECT_EQ(entity->GetSize(), (engine::Point{0, 0}));
  EXPECT_FALSE(entity->GetSprite());
  entity->SetSprite("card_pzl_found_spr");
  // SetSprite changes the picture but not the remembered id. Code that later asks GetSprite or
  // GetSize has to set the sprite through SetSpriteId.
  EXPECT_FALSE(entity->GetSprite()) << "set by other means";
  entity->SetSpriteId("card_pzl_found_spr");
  EXPECT_EQ(entity->GetSprite(), "card_pzl_found_spr");
  EXPECT_EQ(entity->GetSize(), (engine::Point{100, 140}));
}

TEST_F(PieceTest, TheBlinkCentresItsPictureAndRunsItsCurveAfterTheDelay) {
  engine::Point at{100, 100};
  // The point is passed by address and changed: half of the 40 by 20 size is added, so (100, 100)
  // becomes (120, 110). A caller that needs the old place must keep a copy.
  EffectBlink blink(&at, engine::Point{40, 20}, std::string("card_pzl_found_spr"),
                    std::vector<EffectBlink::Point>{{0, 0}, {1, 0.2}, {0, 0.4}});
  EXPECT_EQ(at, (engine::Point{120, 110}));
  EXPECT_FALSE(blink.image()->IsVisible());
  auto times = [](const std::vector<engine::KeyFrame>& frames) {
    std::vector<std::pair<double, double>> out;
    for (const engine::KeyFrame& f : frames) out.push_back({f.alpha, f.time_ms});
    return out;
  };
  EXPECT_EQ(times(blink.Frames()),
            (std::vector<std::pair<double, double>>{{0, 0}, {1, 200}, {0, 400}}));
  // The curve gives an alpha and a time in seconds, the frames have milliseconds. A delay of 0.5
  // moves each time by 500, so 0.2 becomes 700, and puts a frame at 0 in front that holds the
  // first alpha until the curve begins.
  blink.SetDelayStart(0.5);
  EXPECT_EQ(times(blink.Frames()),
            (std::vector<std::pair<double, double>>{{0, 0}, {0, 500}, {1, 700}, {0, 900}}));
  blink.Play();
  EXPECT_TRUE(blink.image()->IsVisible());
  EXPECT_THROW(blink.SetDelayStart(std::nullopt), GameAssertion);
  EXPECT_THROW(blink.RotateTo(std::nullopt), GameAssertion);
  engine::Point nowhere{0, 0};
  EXPECT_THROW(EffectBlink(&nowhere, std::nullopt, std::string("x_spr"),
                           std::vector<EffectBlink::Point>{{1, 0}}),
               GameAssertion);
}

}  // namespace
}  // namespace qm::testing
