// The particle library: ordered effect files, effects found in list order, what plays and ends.
#include "engine/particles.h"

#include <gtest/gtest.h>

#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/widget_hooks.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Puts three small effect files into a game folder of the test's own and runs the particle library
// on them. Each test picks its files and their order with SetParticleFiles, then looks effects up
// or plays them while Advance moves the clock. The effect spark stands in two files with durations
// 200 and 900, so the duration found tells which file answered.
class ParticlesTest : public testing::RunTest {
 protected:
  void SetUp() override {
    SetGameFolder(home_.path().string());
    home_.Write(
        "assets/particles/ho/common_ho.ptc",
        "particles = { effects = { n0 = { duration = 500 }, spark = { duration = 200 } } }");
    home_.Write("assets/particles/ho/loc_park.ptc",
                "particles = { effects = { spark = { duration = 900 }, leaves = {} } }");
    home_.Write("assets/particles/list.ptc", "return { effects = { 'n1', 'n2' } }");
    InitParticles();
  }
  void Advance(double ms) {
    // The clock moves first: an effect whose time is up ends when the callbacks are delivered at
    // the new time.
    AdvanceClock(ms);
    DeliverCallbacks();
  }
};

TEST_F(ParticlesTest, EffectsAreFoundInTheFirstFileThatHasThem) {
  SetParticleFiles({"assets/particles/ho/common_ho.ptc", "assets/particles/ho/loc_park.ptc",
                    "assets/particles/list.ptc"});
  EXPECT_EQ(FindParticleEffect("spark")->file, "assets/particles/ho/common_ho.ptc");
  EXPECT_EQ(FindParticleEffect("spark")->duration_ms, 200);
  EXPECT_EQ(FindParticleEffect("leaves")->duration_ms, kDefaultEffectMs);
  EXPECT_TRUE(FindParticleEffect("n2"));

  UnloadAllParticleFiles();
  EXPECT_TRUE(ParticleFiles().empty());
  EXPECT_FALSE(FindParticleEffect("spark"));
  // With common_ho.ptc unloaded, nothing comes before loc_park.ptc, so its 900 is found instead of
  // 200.
  AddParticleFile("assets/particles/ho/loc_park.ptc");
  EXPECT_EQ(FindParticleEffect("spark")->duration_ms, 900);
}

TEST_F(ParticlesTest, MissingOrBadFilesStayListedWithoutEffects) {
  home_.Write("bad.ptc", "particles = { effects = 3 }");
  // The first three each add an error: no such file, effects that are a number, and a path
  // climbing out of the game folder. The fourth still loads after them.
  SetParticleFiles({"missing.ptc", "bad.ptc", "../escape.ptc", "assets/particles/list.ptc"});
  EXPECT_EQ(ParticleFiles().size(), 4u);
  EXPECT_EQ(ParticleErrors().size(), 3u);
  EXPECT_TRUE(FindParticleEffect("n1"));
}

TEST_F(ParticlesTest, OneShotEffectsEndAfterTheirDurationLoopedOnesWhenStopped) {
  SetParticleFiles({"assets/particles/ho/common_ho.ptc"});
  // The record is compared whole at the end, so it must start empty here.
  ClearParticleRecord();
  int once = StartParticleEffect("n0", 550, 290);
  int looped = StartParticleEffect("spark", 10, 20, 2, true);
  EXPECT_EQ(StartParticleEffect("unknown", 0, 0), 0);
  EXPECT_EQ(PlayingParticleEffects().size(), 2u);

  // n0 lasts 500: it still plays at 499 and ends at 500, when the looped spark is already past its
  // own 200.
  Advance(499);
  EXPECT_TRUE(IsParticleEffectPlaying(once));
  Advance(1);
  EXPECT_FALSE(IsParticleEffectPlaying(once));
  EXPECT_TRUE(IsParticleEffectPlaying(looped));
  EXPECT_TRUE(StopParticleEffect(looped));
  // A second stop returns false and adds no line to the record.
  EXPECT_FALSE(StopParticleEffect(looped));
  EXPECT_EQ(ParticleRecord(),
            (std::vector<std::string>{"start n0 550 290 1", "start spark 10 20 2 loop",
                                      "missing unknown", "end n0", "stop spark"}));
}

TEST_F(ParticlesTest, EmittersReachTheLibraryThroughTheBackend) {
  SetParticleFiles({"assets/particles/ho/common_ho.ptc"});
  ParticleBackend* backend = GetParticleBackend();
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(backend->HasEffect("n0"));
  EXPECT_FALSE(backend->HasEffect("leaves"));
  ParticlePlay play{"spark", "magic_particle_spark", {5, 6}, 1.5, 1.5, true};
  backend->Started(play);
  ASSERT_EQ(PlayingParticleEffects().size(), 1u);
  EXPECT_EQ(PlayingParticleEffects()[0].widget_id, "magic_particle_spark");
  // Stopped gets the same play that Started got, and the one playing entry goes.
  backend->Stopped(play);
  EXPECT_TRUE(PlayingParticleEffects().empty());
}

}  // namespace
}  // namespace qm::engine
