// The wheel's disc: its sectors in list order, the phases of a spin with their callbacks, the
// drawn sector resting under the pointer whenever the player stops it, the tutorial's endless
// spin onto slot 1, and the motion data it refuses.
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "engine/engine.h"
#include "engine/stage.h"
#include "game/rules/wheel_of_fortune/wheel_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The disc's own angles are in radians, so 2 * kHalfTurn is a full turn, while the angles of the
// sectors' icons and labels are in degrees.
constexpr double kHalfTurn = std::numbers::pi;
using State = WheelOfFortune::State;

// The hotspot is the middle of the 400 by 400 image. With the holder at (20, 10) and the disc at
// (100, 50) within it, the centre lies at (20 + 100 + 200, 10 + 50 + 200) = (320, 260).
TableRef DiscDesc() {
  return Table::Map(
      {{"rect", Table::List({100, 50, 400, 400})},
       {"back_img", Table::Map({{"rect", Table::List({0, 0, 400, 400})},
                                {"hotspot", Table::List({200, 200})},
                                {"sprite", "wheel_of_fortune_disc_spr"}})},
       {"sector_cnt",
        Table::Map({{"reward_img", Table::Map({{"size", Table::List({60, 60})}, {"radius", 170}})},
                    {"count_lbl", Table::Map({{"lenght", 80},
                                              {"radius", 100},
                                              {"font", "all_white_normal_04_fnt"},
                                              {"text", "x%d"}})}})}});
}

// Times are in seconds and the speed is one full turn a second. Every call builds a new table, so
// a test can change its copy without touching another's.
TableRef MotionData(double slows = 3) {
  return Table::Map({{"time_boost", 1},
                     {"time_move", 2},
                     {"time_slows", slows},
                     {"time_delay", 0.5},
                     {"speed", 2 * kHalfTurn}});
}

class WheelDiscTest : public WheelFixture {
 protected:
  void SetUp() override {
    WheelFixture::SetUp();
    std::vector<Value> slots;
    // Slot 4 is empty, odd slots hold torches and even ones tokens. The amount equals the slot
    // number, so a label such as "x2" tells which slot it was built from.
    for (int i = 1; i <= 8; ++i)
      slots.push_back(i == 4 ? Slot(nullptr, 0, 10) : Slot(i % 2 ? kTorch : kToken, i, 10));
    SetRewards(std::move(slots));
    holder_ = engine::Stage().Attach(engine::Make<engine::Widget>("holder"));
    holder_->SetRect(20, 10, 600, 500);
  }
  WheelOfFortune* MakeDisc(TableRef data = MotionData()) {
    disc_ = WheelOfFortune::Make(holder_, DiscDesc(), data);
    // The callbacks only write to log_, which lets a test check the order of the phases and how
    // often each one ended.
    disc_->SetCallbacks([this] { log_.push_back("boost end"); },
                        [this] { log_.push_back("move end"); },
                        [this] { log_.push_back("slows end"); },
                        [this] {
                          // The reward is still readable inside the last callback and is gone once
                          // the disc has come to rest, so this is the place to take it.
                          const auto prize = disc_->GetReward();
                          log_.push_back("delay end " + prize.item_id.value_or("none"));
                        });
    return disc_;
  }
  // Advances the clock in 20 ms frames until the disc is at rest (at most a minute).
  void RunUntilStop() {
    for (int i = 0; i < 3000 && disc_->GetState() != State::Stop; ++i) engine::Frame(20);
    ASSERT_EQ(disc_->GetState(), State::Stop);
  }
  // Runs whole 20 ms frames and rounds up: 140 gives 7 frames, 0 gives none.
  void Advance(double ms) {
    for (double t = 0; t < ms; t += 20) engine::Frame(20);
  }
  // The disc's angle from the top, within one turn.
  double Turned() const { return std::fmod(disc_->GetAngle(), 2 * kHalfTurn); }

  engine::Widget* holder_ = nullptr;
  WheelOfFortune* disc_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(WheelDiscTest, TheSectorsFollowTheListClockwiseFromTheTop) {
  MakeDisc();
  ASSERT_EQ(disc_->CountSectors(), 8u);
  EXPECT_EQ(disc_->rect(), (engine::Rect{120, 60, 400, 400}));
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    const SectorOfWheel* s = disc_->sectors()[i];
    // Eight sectors share 360 degrees, so neighbours are 45 apart and the first stands upright at
    // 0.
    EXPECT_NEAR(s->reward_img()->angle(), static_cast<double>(i) * 45, 1e-9);
    EXPECT_NEAR(s->count_lbl()->angle(), static_cast<double>(i) * 45, 1e-9);
  }
  const SectorOfWheel* first = disc_->sectors()[0];
  // The icon's top edge 170 above the centre (320, 260), turning about the centre.
  EXPECT_EQ(first->reward_img()->rect(), (engine::Rect{290, 90, 60, 60}));
  // The pivot is measured from the icon's own corner: half its width across and the radius down,
  // which is the disc's centre. Turning the icon therefore carries it round the disc.
  EXPECT_EQ(first->reward_img()->pivot(), (engine::Point{30, 170}));
  // Centred on x = 320 with a width of 80, so it starts at 280. It starts 100 above the centre and
  // is twice that high, so its middle is the disc's centre.
  EXPECT_EQ(first->count_lbl()->rect(), (engine::Rect{280, 160, 80, 200}));
  EXPECT_EQ(first->count_lbl()->text(), "") << "an amount of 1 shows no number";
  EXPECT_EQ(disc_->sectors()[1]->count_lbl()->text(), "x2");
  EXPECT_EQ(disc_->sectors()[1]->reward_img()->sprite(), "token_spr");
  EXPECT_EQ(disc_->sectors()[3]->reward_img()->sprite(), "wheel_of_fortune_icon_empty_spr");
  EXPECT_EQ(disc_->sectors()[3]->count_lbl()->text(), "");
  // The pointer is on the right-hand side, and at angle 0 the third sector stands there, at 2 * 45
  // = 90 degrees.
  EXPECT_EQ(disc_->SectorUnderPointer(), 3u) << "a quarter turn clockwise from the top";
}

struct LandingCase {
  const char* name;
  std::uint64_t seed;
  double stop_after_ms;  // into the constant run; negative: no tap on stop
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const LandingCase& c, std::ostream* os) {
  *os << c.name;
}

class WheelLandingTest : public WheelDiscTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(WheelLandingTest, TheDrawnSectorRestsUnderThePointer) {
  const LandingCase& c = GetParam();
  Random::Seed(c.seed);
  MakeDisc();
  // A spin earlier leaves the disc at some angle; the next one still lands.
  const std::optional<std::size_t> first = disc_->Spin();
  ASSERT_TRUE(first.has_value());
  RunUntilStop();
  EXPECT_EQ(disc_->SectorUnderPointer(), *first);
  // Drops the entries of the first spin, so the log compared at the end holds those of the second
  // one alone.
  log_.clear();

  const std::optional<std::size_t> drawn = disc_->Spin();
  ASSERT_TRUE(drawn.has_value());
  EXPECT_EQ(disc_->GetState(), State::Boost);
  EXPECT_FALSE(disc_->Spin().has_value()) << "a spin while turning is ignored";
  // A tap during the boost has no effect and isn't remembered either: the constant run still
  // begins at its usual time.
  disc_->Stop();
  EXPECT_EQ(disc_->GetState(), State::Boost) << "no stop before the constant run";
  Advance(1000);
  EXPECT_EQ(disc_->GetState(), State::Move);
  // The constant run lasts 2000 ms, so even the latest tap, at 1880, still falls inside it. Cases
  // with a negative value let the run end by itself.
  if (c.stop_after_ms >= 0) {
    Advance(c.stop_after_ms);
    disc_->Stop();
    EXPECT_EQ(disc_->GetState(), State::Slows);
  }
  const WheelOfFortuneLogic::Prize held = disc_->GetReward();
  EXPECT_EQ(held.item_id, WheelOfFortuneLogic::GetRewardAt(*drawn).item_id);
  RunUntilStop();
  EXPECT_EQ(disc_->SectorUnderPointer(), *drawn);
  // The drawn sector's middle rests exactly at a quarter turn.
  const double middle = disc_->GetAngle() + static_cast<double>(*drawn - 1) * kHalfTurn / 4;
  // The remainder lies between minus and plus half a turn, so whole turns drop out and a tiny
  // error on either side stays near 0. For sector 3 the offset is already a quarter turn, so the
  // disc itself must rest at a whole number of turns.
  EXPECT_NEAR(std::remainder(middle - kHalfTurn / 2, 2 * kHalfTurn), 0, 1e-9);
  // Degrees are converted to radians and whole turns are kept, so a sector that missed or repeated
  // a step anywhere in the two spins would show.
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(disc_->sectors()[i]->reward_img()->angle() * kHalfTurn / 180,
                disc_->GetAngle() + static_cast<double>(i) * kHalfTurn / 4, 1e-9)
        << "the sectors never drift from the disc";
  const std::string prize = WheelOfFortuneLogic::GetRewardAt(*drawn).item_id.value_or("none");
  EXPECT_EQ(log_,
            (std::vector<std::string>{"boost end", "move end", "slows end", "delay end " + prize}));
  EXPECT_FALSE(disc_->GetReward().item_id.has_value()) << "the prize goes after the rest";
  EXPECT_FALSE(disc_->index_reward().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelLandingTest,
    ::testing::Values(LandingCase{"full_run", 1, -1}, LandingCase{"stopped_at_once", 2, 0},
                      LandingCase{"stopped_early", 3, 140}, LandingCase{"stopped_late", 4, 1880},
                      LandingCase{"other_draw", 77, 620}, LandingCase{"third_draw", 12345, -1}),
    ByName());

TEST_F(WheelDiscTest, APhaseTakesItsCurvesTime) {
  Random::Seed(5);
  MakeDisc(MotionData(0));
  disc_->Spin();
  // 49 of the 50 frames of the one-second boost; the next single frame must end it.
  Advance(980);
  EXPECT_EQ(disc_->GetState(), State::Boost);
  Advance(20);
  EXPECT_EQ(disc_->GetState(), State::Move);
  EXPECT_NEAR(disc_->GetAngle(), kHalfTurn, 1e-9) << "a 1 s boost to 2π/s turns half a turn";
  Advance(2000);
  EXPECT_EQ(disc_->GetState(), State::Slows) << "a slow-down of no nominal time still turns";
  RunUntilStop();
}

TEST_F(WheelDiscTest, TheTutorialSpinRunsUntilTheTutorialStopsItAndLandsOnSlotOne) {
  // The last argument is 0 for slot 1 and 100 for the others, yet the tutorial's spin has to land
  // on slot 1.
  SetRewards({Slot(kTorch, 1, 0), Slot(kToken, 2, 100), Slot(kTorch, 3, 100)});
  MakeDisc();
  disc_->TutorialSpin();
  EXPECT_EQ(disc_->GetState(), State::TutorialBoost);
  Advance(1000);
  EXPECT_EQ(disc_->GetState(), State::TutorialMove);
  // Far longer than the ordinary 2 seconds of constant running, after which a normal spin would
  // have begun to slow down.
  Advance(9000);
  EXPECT_EQ(disc_->GetState(), State::TutorialMove) << "the constant run has no end";
  disc_->Stop();
  EXPECT_EQ(disc_->GetState(), State::TutorialMove) << "only the tutorial stops it";
  disc_->TutorialStop();
  EXPECT_EQ(disc_->GetState(), State::Slows);
  RunUntilStop();
  EXPECT_EQ(disc_->SectorUnderPointer(), 1u);
  EXPECT_EQ(log_.back(), std::string("delay end ") + kTorch);
  // Leaves out the last three entries, those of the ending. The boost ends at 1 s and the 2-second
  // runs at 3, 5, 7 and 9 s, which makes at least five entries within the 10 seconds before the
  // stop.
  const std::vector<std::string> boosts(log_.begin(), log_.end() - 3);
  EXPECT_GE(boosts.size(), 5u) << "every constant run ends like a boost";
}

TEST_F(WheelDiscTest, MotionDataItCannotTurnWith) {
  for (const char* key : {"time_boost", "speed"}) {
    // A new table each time, so only the key under test is wrong.
    TableRef data = MotionData();
    data->Set(key, 0);
    EXPECT_THROW(WheelOfFortune::ReadData(data), GameError) << key;
  }
  TableRef data = MotionData();
  data->Set("time_delay", "soon");
  EXPECT_THROW(WheelOfFortune::ReadData(data), GameError);
  data = MotionData();
  data->Set("time_move", 0);
  // Unlike the boost time and the speed, a constant run of no length is accepted.
  EXPECT_DOUBLE_EQ(WheelOfFortune::ReadData(data).time_move, 0);
  EXPECT_THROW(WheelOfFortune::Make(holder_, DiscDesc(), nullptr), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
