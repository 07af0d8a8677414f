// The mixer against small drawn sounds of one level each: where in the stream a request starts,
// the two volumes, the focus, fades, the ambient sounds, and sounds that cannot be heard.
#include "engine/audio_mixer.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/audio_device.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/wave_file.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

constexpr std::int16_t kClick = 10000;  // the click's every sample
constexpr std::int16_t kTown = 2000;    // the town track's
constexpr std::size_t kClickSamples = 220;

std::string Wave(std::int16_t level, std::size_t count, int rate = AudioMixer::kRate) {
  return EncodeWave(WaveSound{rate, std::vector<std::int16_t>(count, level)});
}

// A track whose sample i is 1000 + i, so that what is heard tells where it played from.
std::string Ramp(std::size_t count) {
  WaveSound sound{AudioMixer::kRate, {}};
  for (std::size_t i = 0; i < count; ++i) sound.samples.push_back(std::int16_t(1000 + i));
  return EncodeWave(sound);
}

class AudioMixerTest : public testing::RunTest {
 protected:
  void SetUp() override {
    SetGameFolder(home_.path().string());
    home_.Write("assets/audio/sound/effects.ini",
                "[effects]\nclick_snd = effects/click.wav\nlost_snd = effects/lost.wav\n"
                "bad_snd = effects/bad.wav\n[music]\ntown_snd = music/town.wav\n"
                "ramp_snd = music/ramp.wav\n");
    home_.Write("drawn/sound/effects/click.wav", Wave(kClick, kClickSamples));
    home_.Write("drawn/sound/effects/bad.wav", "RIFF....WAVEnothing");
    home_.Write("drawn/sound/music/town.wav", Wave(kTown, 1000));
    home_.Write("drawn/sound/music/ramp.wav", Ramp(20000));
    InitAudio("assets/audio/ambient/", "assets/audio/environmental/",
              "assets/audio/sound/effects.ini");
    SetMusicVolume(kMaxVolume);
    SetSoundVolume(kMaxVolume);
    mixer_ = std::make_unique<AudioMixer>(
        home_.File("drawn"),
        [this](const std::int16_t* s, std::size_t n) { heard_.insert(heard_.end(), s, s + n); });
    AddAudioOutput(*mixer_);
  }
  void TearDown() override { RemoveAudioOutput(*mixer_); }

  // The stream's sample at the game time now, once the next frame has mixed up to it.
  std::int16_t HeardNow() {
    const std::int64_t at = mixer_->StreamSampleAt(GameTimeMs());
    Frame(16);
    return at < std::int64_t(heard_.size()) ? heard_[at] : -1;
  }

  std::unique_ptr<AudioMixer> mixer_;
  std::vector<std::int16_t> heard_;
};

TEST_F(AudioMixerTest, ASoundAskedForInAFrameStartsAtThatFramesGameTime) {
  Frame(16);
  Frame(16);
  const std::int64_t start = mixer_->StreamSampleAt(GameTimeMs());
  PlaySound("click_snd");
  Frame(16);
  Frame(16);
  ASSERT_GT(std::int64_t(heard_.size()), start + std::int64_t(kClickSamples));
  EXPECT_EQ(start, std::int64_t(32 * AudioMixer::kRate / 1000));
  EXPECT_EQ(heard_[start - 1], 0);
  EXPECT_EQ(heard_[start], kClick);
  EXPECT_EQ(heard_[start + kClickSamples - 1], kClick);
  EXPECT_EQ(heard_[start + kClickSamples], 0);
  // Each frame mixes its own time, no more.
  EXPECT_EQ(std::int64_t(heard_.size()), mixer_->StreamSampleAt(GameTimeMs()));
}

// The music takes the music volume, the effects the sound volume, each on the engine's scale.
struct VolumeCase {
  const char* name;
  double music;
  double sound;
  std::int16_t heard;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
  *out << c.name;
}

class AudioMixerVolumeTest : public AudioMixerTest,
                             public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioMixerVolumeTest, EachChannelTakesItsOwnVolume) {
  PlayMusic("town_snd");
  PlaySound("click_snd", true);
  SetMusicVolume(GetParam().music);
  SetSoundVolume(GetParam().sound);
  EXPECT_EQ(HeardNow(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Volumes, AudioMixerVolumeTest,
                         ::testing::Values(VolumeCase{"Full", 100, 100, kTown + kClick},
                                           VolumeCase{"SavedDefaults", 40, 58, 800 + 5800},
                                           VolumeCase{"MusicOff", 0, 58, 5800},
                                           VolumeCase{"SoundOff", 40, 0, 800},
                                           VolumeCase{"BothOff", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMixerTest, WithoutTheFocusEffectsAreOffAndTheMusicHoldsWhereItWas) {
  PlayMusic("ramp_snd");
  const int loop = PlaySound("click_snd", true);
  PlaySound("click_snd");
  EXPECT_EQ(HeardNow(), 1000 + 2 * kClick);
  LoseFocus();
  Frame(16);  // the frame that delivers the loss mixes its own time first
  const std::size_t lost_at = heard_.size();
  const std::int16_t last_before = heard_.back();
  EXPECT_EQ(HeardNow(), 0);
  PlaySound("click_snd");  // not heard, even once the focus is back
  Frame(16);
  GainFocus();
  Frame(16);
  const std::size_t back_at = heard_.size();
  Frame(16);
  for (std::size_t i = lost_at; i < back_at; ++i) ASSERT_EQ(heard_[i], 0) << i;
  // The music and the looped click go on from the sample after the last one heard; the click
  // asked for out of focus is not heard.
  EXPECT_EQ(heard_[back_at], last_before + 1);
  EXPECT_EQ(last_before, 1000 + std::int16_t(lost_at - 1) + kClick);
  StopSound(loop);
  const std::size_t held = back_at - lost_at;
  const std::size_t now = heard_.size();
  EXPECT_EQ(HeardNow(), 1000 + std::int16_t(now - held));
}

TEST_F(AudioMixerTest, TheMusicFadesOutToSilenceAndStopsAtOnce) {
  PlayMusic("town_snd", 0, 1, true);
  EXPECT_EQ(HeardNow(), kTown);
  FadeOutMusic(100);
  Frame(48);
  const std::int16_t fading = heard_.back();
  EXPECT_GT(fading, 0);
  EXPECT_LT(fading, kTown);
  Frame(64);
  EXPECT_EQ(HeardNow(), 0);
  PlayMusic("town_snd", 0, 0.5, true);  // its own gain
  EXPECT_EQ(HeardNow(), kTown / 2);
  StopMusic();
  EXPECT_EQ(HeardNow(), 0);
}

TEST_F(AudioMixerTest, ASoundThatCannotBeReadIsSilentAndLoggedOnce) {
  ClearLogRecord();
  for (int i = 0; i < 2; ++i) {
    PlaySound("lost_snd");
    PlaySound("bad_snd");
    PlaySound("nowhere_snd");
  }
  EXPECT_EQ(HeardNow(), 0);
  int lines = 0;
  for (const LogLine& line : LogRecord())
    if (line.text.find("is not heard") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 2);  // the undescribed sound has no file to read
  EXPECT_TRUE(LogContains("assets/audio/sound/effects/bad.wav is not heard: "));
  // The record lists them all as asked for.
  EXPECT_EQ(AudioRecord().back(), "sound nowhere_snd");
}

TEST_F(AudioMixerTest, ASoundOfAnotherRateIsHeardForAsLong) {
  home_.Write("drawn/sound/effects/click.wav",
              Wave(kClick, kClickSamples / 2, AudioMixer::kRate / 2));
  PlaySound("click_snd");
  Frame(16);
  Frame(16);
  std::size_t loud = 0;
  for (std::int16_t s : heard_) loud += s == kClick;
  EXPECT_EQ(loud, kClickSamples);
}

TEST_F(AudioMixerTest, AmbientBedsLoopAndItsCallsComeAtDrawnIntervalsTheSameEachSession) {
  home_.Write("assets/audio/environmental/street.tbl",
              "return { sounds = {\n"
              "  { file = \"bed.wav\", volume = 50, loop = true },\n"
              "  { file = \"bark.wav\", volume = 100, interval = { 1, 2 } },\n"
              "} }\n");
  home_.Write("drawn/ambient/bed.wav", Wave(1000, 300));
  home_.Write("drawn/ambient/bark.wav", Wave(8000, 100));
  auto listen = [this] {
    heard_.clear();
    ASSERT_TRUE(LoadAmbient("assets/audio/environmental/street.tbl", "assets/audio/ambient/"));
    PlayAmbient();
    for (int i = 0; i < 400; ++i) Frame(16);  // 6.4 s
    UnloadAmbient();
  };
  listen();
  const std::vector<std::int16_t> first = heard_;
  // After the bed's fade in: the bed at half its level, the barks over it.
  std::vector<std::size_t> barks;
  for (std::size_t i = AudioMixer::kRate; i < first.size(); ++i) {
    ASSERT_TRUE(first[i] == 500 || first[i] == 8500) << i << ": " << first[i];
    if (first[i] == 8500 && first[i - 1] == 500) barks.push_back(i);
  }
  ASSERT_GE(barks.size(), 3u);
  for (std::size_t k = 1; k < barks.size(); ++k) {
    EXPECT_GE(barks[k] - barks[k - 1], std::size_t(AudioMixer::kRate * 1 - 400));
    EXPECT_LE(barks[k] - barks[k - 1], std::size_t(AudioMixer::kRate * 2 + 400));
  }
  // Another session of the same requests hears the same.
  RemoveAudioOutput(*mixer_);
  mixer_ = std::make_unique<AudioMixer>(
      home_.File("drawn"),
      [this](const std::int16_t* s, std::size_t n) { heard_.insert(heard_.end(), s, s + n); });
  AddAudioOutput(*mixer_);
  listen();
  EXPECT_EQ(heard_, first);
}

TEST_F(AudioMixerTest, OnlyPathsInsideTheAudioFolderAreDrawnFiles) {
  EXPECT_EQ(mixer_->DrawnFile("assets/audio/sound/a.wav"), home_.File("drawn") + "/sound/a.wav");
  EXPECT_FALSE(mixer_->DrawnFile("assets/data/a.wav"));
  EXPECT_FALSE(mixer_->DrawnFile("assets/audio/../../etc/passwd"));
}

// ---- WAV files

TEST(WaveFileTest, ReadsWhatItWritesAndMixesStereoDown) {
  const WaveSound sound{22050, {0, 1, -1, 32767, -32768}};
  const std::optional<WaveSound> back = DecodeWave(EncodeWave(sound), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rate, 22050);
  EXPECT_EQ(back->samples, sound.samples);

  std::string stereo = EncodeWave(WaveSound{44100, {100, 300}});  // one frame of two channels
  stereo[22] = 2;
  const std::optional<WaveSound> mixed = DecodeWave(stereo, nullptr);
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->samples, std::vector<std::int16_t>{200});
}

struct BadWave {
  const char* name;
  std::function<std::string(std::string)> spoil;
  const char* error;
};

void PrintTo(const BadWave& c, std::ostream* out) {
  *out << c.name;
}

class WaveFileBadTest : public ::testing::TestWithParam<BadWave> {};

TEST_P(WaveFileBadTest, IsRefusedWithWhatWasWrong) {
  const std::string good = EncodeWave(WaveSound{22050, {1, 2, 3, 4}});
  std::string error;
  EXPECT_FALSE(DecodeWave(GetParam().spoil(good), &error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, WaveFileBadTest,
    ::testing::Values(
        BadWave{"Empty", [](std::string) { return std::string(); }, "not a WAV file"},
        BadWave{"CutInTheData", [](std::string w) { return w.substr(0, w.size() - 3); },
                "\"data\" chunk is cut short"},
        BadWave{"EightBits", [](std::string w) { return w.replace(34, 1, "\x08"); },
                "expected 16-bit PCM"},
        BadWave{"Compressed", [](std::string w) { return w.replace(20, 1, "\x02"); },
                "expected 16-bit PCM"},
        BadWave{"SixChannels", [](std::string w) { return w.replace(22, 1, "\x06"); },
                "expected 1 or 2 channels"},
        BadWave{"NoData", [](std::string w) { return w.substr(0, 36); }, "no data chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- where the card placed the stream

TEST(StreamPlacementTest, FindsEachSampleInTheStretchItWasGivenIn) {
  // The card gave silence for 100 samples, the stream's first 50, silence for 30, the rest.
  const StreamPlacement placement{{{0, 100}, {50, 180}}, 80};
  struct Case {
    std::int64_t stream;
    std::optional<std::int64_t> output;
  };
  for (const Case& c : {Case{0, 100}, Case{49, 149}, Case{50, 180}, Case{79, 209},
                        Case{80, std::nullopt}, Case{-1, std::nullopt}})
    EXPECT_EQ(placement.OutputSampleOf(c.stream), c.output) << c.stream;
}

}  // namespace
}  // namespace qm::engine
