// Recorded audio: music fades that finish on a later frame, volumes, the ambient player.
#include "engine/audio.h"

#include <gtest/gtest.h>

#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Checks how music, sounds and the ambient player behave over time, and which file paths and sound
// names they accept. SetUp points the game folder at the test's own home_ directory, so a file
// written there is the one that InitAudio and LoadAmbient find by its relative path. A test moves
// time with Advance, then reads the outcome from CurrentMusic, CurrentAmbient, AudioRecord or
// LogRecord.
class AudioTest : public testing::RunTest {
 protected:
  void SetUp() override { SetGameFolder(home_.path().string()); }
  // The clock moves first and the callbacks are delivered after it, so a fade that ends within
  // this step is finished before the call returns.
  void Advance(double ms) {
    AdvanceClock(ms);
    DeliverCallbacks();
  }
};

TEST_F(AudioTest, MusicFadeOutStopsTheTrackWhenTheFadeEnds) {
  PlayMusic("qmh_i_want_to_know2_sel_snd", 70, 1.0, true);
  EXPECT_EQ(CurrentMusic().track, "qmh_i_want_to_know2_sel_snd");
  EXPECT_TRUE(CurrentMusic().looped);

  FadeOutMusic(500);
  EXPECT_TRUE(CurrentMusic().fading_out);
  // 499 ms of a 500 ms fade leave the track current; one more millisecond reaches the full length
  // and stops it.
  Advance(499);
  EXPECT_EQ(CurrentMusic().track, "qmh_i_want_to_know2_sel_snd");
  Advance(1);
  EXPECT_EQ(CurrentMusic().track, "");
  EXPECT_EQ(AudioRecord(),
            (std::vector<std::string>{"music play qmh_i_want_to_know2_sel_snd 70 1 loop",
                                      "music fade-out qmh_i_want_to_know2_sel_snd 500",
                                      "music stop qmh_i_want_to_know2_sel_snd"}));
}

TEST_F(AudioTest, ATrackStartedDuringAFadePlaysOn) {
  PlayMusic("a_snd");
  FadeOutMusic(500);
  Advance(100);
  PlayMusic("b_snd");
  // The fade of a_snd would have ended 500 ms after its start. This step goes well past that, so a
  // stop still pending from the old fade would silence b_snd here.
  Advance(1000);
  EXPECT_EQ(CurrentMusic().track, "b_snd");
  EXPECT_FALSE(CurrentMusic().fading_out);
}

TEST_F(AudioTest, VolumesAreClampedAndReachThePlayingTrack) {
  SetMusicVolume(40);
  SetSoundVolume(58);
  PlayMusic("a_snd");
  EXPECT_EQ(CurrentMusic().volume, 40);
  SetMusicVolume(0);  // silences the playing music at once
  EXPECT_EQ(CurrentMusic().volume, 0);
  EXPECT_EQ(MusicVolume(), 0);
  EXPECT_EQ(SoundVolume(), 58);
  // Values out of range are pulled to the nearest limit, not refused: 250 gives kMaxVolume and -3
  // gives 0, and the earlier 58 is kept in neither case.
  SetSoundVolume(250);
  EXPECT_EQ(SoundVolume(), kMaxVolume);
  SetSoundVolume(-3);
  EXPECT_EQ(SoundVolume(), 0);
}

TEST_F(AudioTest, AmbientLoadsPlaysFadesAndUnloads) {
  home_.Write("assets/audio/environmental/park.ini", "[sounds]\nbirds=birds.ogg\n");
  InitAudio("assets/audio/ambient/", "assets/audio/environmental/",
            "assets/audio/sound/effects.ini");
  EXPECT_TRUE(LogContains("sound effects description not found"));

  // Three refusals: a description that does not exist, a path that climbs out with "..", and an
  // absolute sound folder. None of them leaves a description behind.
  EXPECT_FALSE(LoadAmbient("assets/audio/environmental/none.ini", "assets/audio/ambient/"));
  EXPECT_FALSE(LoadAmbient("../../park.ini", "assets/audio/ambient/"));
  EXPECT_FALSE(LoadAmbient("assets/audio/environmental/park.ini", "/etc/"));
  EXPECT_EQ(CurrentAmbient().description, "");

  ASSERT_TRUE(LoadAmbient("assets/audio/environmental/park.ini", "assets/audio/ambient/"));
  PlayAmbient();
  EXPECT_TRUE(CurrentAmbient().playing);
  FadeOutAmbient(0);  // at once
  EXPECT_FALSE(CurrentAmbient().playing);
  PlayAmbient();
  FadeOutAmbient(300);
  Advance(300);
  EXPECT_FALSE(CurrentAmbient().playing);
  UnloadAmbient();
  EXPECT_EQ(CurrentAmbient().description, "");
}

TEST_F(AudioTest, SoundsTheDescriptionDoesNotNameAreLoggedOnceAndStillPlay) {
  home_.Write("assets/audio/sound/effects.ini",
              "; sounds\n[effects]\nclick_snd = click.ogg\nnot a line\n[music]\ntown_snd = "
              "town.ogg\n[other]\nstray_snd = stray.ogg\n");
  InitAudio("assets/audio/ambient/", "assets/audio/environmental/",
            "assets/audio/sound/effects.ini");
  // The bad line is the fourth, counting the comment and the section header. Reading goes on after
  // it, since town_snd further down is still known.
  EXPECT_TRUE(LogContains("effects.ini:4: expected"));
  EXPECT_TRUE(IsSoundDescribed("click_snd"));
  EXPECT_TRUE(IsSoundDescribed("town_snd"));
  EXPECT_FALSE(IsSoundDescribed("stray_snd"));  // only the two sections name sounds
  // Loading has already logged the bad line, so the record is emptied to count only what playing
  // adds.
  ClearLogRecord();
  PlaySound("click_snd");
  PlayMusic("town_snd");
  EXPECT_TRUE(LogRecord().empty());
  PlaySound("bang_snd");
  PlaySound("bang_snd");
  PlayMusic("stray_snd");
  // Three plays of undescribed names give two entries, because the second bang_snd is not logged
  // again.
  ASSERT_EQ(LogRecord().size(), 2u);
  EXPECT_NE(LogRecord()[0].text.find("not in the effects description: bang_snd"),
            std::string::npos);
  EXPECT_EQ(CurrentMusic().track, "stray_snd");
  EXPECT_EQ(AudioRecord().back(), "music play stray_snd 0 1 loop");
}

TEST_F(AudioTest, WithoutADescriptionEverySoundPlaysUnchecked) {
  InitAudio("assets/audio/ambient/", "assets/audio/environmental/",
            "assets/audio/sound/effects.ini");
  ClearLogRecord();
  PlaySound("any_snd");
  EXPECT_TRUE(IsSoundDescribed("any_snd"));
  EXPECT_TRUE(LogRecord().empty());
}

TEST_F(AudioTest, LoopedSoundsPlayUntilStopped) {
  PlaySound("click_snd");
  // The returned number is the handle StopSound takes. click_snd was started without the loop
  // flag, so it is not listed.
  int loop = PlaySound("rain_snd", true);
  EXPECT_EQ(PlayingLoopedSounds(), std::vector<std::string>{"rain_snd"});
  StopSound(loop);
  EXPECT_TRUE(PlayingLoopedSounds().empty());
}

}  // namespace
}  // namespace qm::engine
