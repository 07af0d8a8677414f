// The audio manager against the engine's recorded audio: the track of each screen and skin, the
// default track while the soundtrack pack is missing, one track playing on across screens, the
// ambient sets and the volumes kept in the save's settings.
#include "game/kit/managers/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// Drives the manager's static functions and reads back what the engine recorded, so the choice,
// start and hand-over of music and ambient sound can be compared as text. Each test begins with
// the save and download service that SetUp installs, picks its situation with SetSkin or
// PacksInUse, and then calls the manager. Show has to come before a fade-in or an ambient call,
// because those take no screen argument and work from the engine's current screen. Comparing
// MusicLines as a whole also proves that no further play or fade was issued.
class AudioManagerTest : public testing::RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(QM_SOURCE_DIR);
    // The fixture keeps its own pointer to the service it installs, so a later SetState in a test
    // changes the very answers the manager gets.
    services::Install(downloads_);
    Balance::SetRunningGameVersion("1.10.37");
    UserSaves::Prepare();
    UserSaves::InitDelegates();
  }

  // Makes a screen current, as the loader does before its fade-in.
  void Show(const std::string& id) {
    screen_ = engine::MakeScreen<engine::Screen>(id);
    engine::SetCurrentScreen(screen_.get());
  }
  // The skin is stored in the save as its enum number, and the next GetSceneTrack call follows it
  // with no further step.
  void SetSkin(SelectorSkins skin) { UserSaves::Data()->Set("selector_skin", EnumNumber(skin)); }
  // A build with content packs whose soundtrack and ambient packs are not downloaded.
  void PacksInUse() {
    // The device flag and the table entry are both needed: with the same table but
    // downloads_enabled false, the game plays its own tracks, as
    // BuildsWithoutPacksPlayTheirOwnTracks checks.
    engine::DeviceProfile device;
    device.downloads_enabled = true;
    engine::SetDevice(device);
    Dlc::Set(Table::Map({{"downloads", Table::Map({{"SoundTrack", Table::New()}})}}));
  }
  // The fade-out of the screen being left and the fade-in of the next one.
  void Change(const std::string& to) {
    // The next screen must be named before the fade-out, because MusicFadeOut lets the music play
    // on when the coming screen has the same track.
    ScreenManager::SetNextScreen(to);
    AudioManager::MusicFadeOut();
    Show(to);
    AudioManager::MusicFadeIn();
  }
  Lines MusicLines() const {
    Lines lines;
    // With a start position of 0, rfind can match only at the very beginning of a line, so "music
    // play ..." passes and "sound ..." lines are dropped.
    for (const std::string& line : engine::AudioRecord())
      if (line.rfind("music ", 0) == 0) lines.push_back(line);
    return lines;
  }
  // Returns a reference into the live save: a value set here is what ApplySavedVolumes reads, and
  // a value the manager stores is visible here at once.
  Table& Settings() { return *UserSaves::Data()->Get("settings").TablePtr(); }

  // A pack that has been given no state counts as missing, which is why PacksInUse alone is enough
  // to bring up the defaults.
  std::shared_ptr<services::LocalDownloads> downloads_ =
      std::make_shared<services::LocalDownloads>("");
  // Owns the current screen. The engine gets only the raw pointer from Show, so the screen must
  // stay alive here while it is current.
  std::shared_ptr<engine::Screen> screen_;
};

// The Halloween skin swaps two tracks: the map takes the dark one, while PoliceLocation, dark
// under the autumn skin, takes the map's usual one. An empty string means the screen has no track.
TEST_F(AudioManagerTest, TrackByScreenAndSkin) {
  struct Case {
    const char* screen;
    SelectorSkins skin;
    const char* track;
  };
  const Case cases[] = {
      {"SelectorScreen", SelectorSkins::AUTUMN, "qmh_i_want_to_know2_sel_snd"},
      {"SelectorScreen", SelectorSkins::HALLOWEEN_2014, "dark_ambient2_demo_snd"},
      {"SelectorScreen", SelectorSkins::CIRCUS, "qmh_i_want_to_know2_sel_snd"},
      {"FriendSelectorScreen", SelectorSkins::HALLOWEEN_2014, "dark_ambient2_demo_snd"},
      {"PoliceLocation", SelectorSkins::AUTUMN, "dark_ambient2_demo_snd"},
      {"PoliceLocation", SelectorSkins::HALLOWEEN_2014, "qmh_i_want_to_know2_sel_snd"},
      {"AmusementParkLocation", SelectorSkins::HALLOWEEN_2014, "qmh_i_want_to_know2_sel_snd"},
      {"CreditsScreen", SelectorSkins::HALLOWEEN_2014, "dark_ambient2_demo_snd"},
      {"GasStationLocation", SelectorSkins::WINTER, "qmh_the_first_letter_snd"},
      {"DungeonLocation", SelectorSkins::AUTUMN, "qmh_at_the_crypt_snd"},
      {"FortuneTellerLocation", SelectorSkins::AUTUMN, "qmh_silence_snd"},
      {"SplashScreen", SelectorSkins::AUTUMN, ""},
      {"SupportGodModeScreen", SelectorSkins::AUTUMN, ""},
  };
  for (const Case& c : cases) {
    SetSkin(c.skin);
    EXPECT_EQ(AudioManager::GetSceneTrack(c.screen), c.track)
        << c.screen << " skin " << EnumNumber(c.skin);
  }
}

// Every screen with a track plays one of the game's sound ids.
TEST_F(AudioManagerTest, EveryTrackIsASoundId) {
  for (std::string_view id :
       {"SelectorScreen", "GasStationLocation", "CryptLocation", "StonePuzzle", "FarmLocation"}) {
    std::string track = AudioManager::GetSceneTrack(id);
    // The length check must stop the test before substr: for an empty track, size() - 4 would wrap
    // round to a huge position and substr would throw. Being strict, it also refuses a bare
    // "_snd".
    ASSERT_GT(track.size(), 4u) << id;
    EXPECT_EQ(track.substr(track.size() - 4), "_snd") << id;
  }
}

TEST_F(AudioManagerTest, DefaultTrackWhileTheSoundtrackIsMissing) {
  PacksInUse();
  EXPECT_EQ(AudioManager::GetSceneTrack("GasStationLocation"), AudioManager::DefaultTrack);
  // The default replaces a track the screen would have had; a screen with no track stays silent
  // even while the pack is missing.
  EXPECT_EQ(AudioManager::GetSceneTrack("SplashScreen"), "");
  // A download in progress still counts as missing. Only the completed state below brings back the
  // screen's own track.
  downloads_->SetState("SoundTrack", services::DownloadState::Downloading);
  EXPECT_EQ(AudioManager::GetSceneTrack("DungeonLocation"), AudioManager::DefaultTrack);
  downloads_->SetState("SoundTrack", services::DownloadState::Completed);
  EXPECT_EQ(AudioManager::GetSceneTrack("GasStationLocation"), "qmh_the_first_letter_snd");
}

TEST_F(AudioManagerTest, BuildsWithoutPacksPlayTheirOwnTracks) {
  engine::DeviceProfile device;
  device.downloads_enabled = false;
  engine::SetDevice(device);
  Dlc::Set(Table::Map({{"downloads", Table::Map({{"SoundTrack", Table::New()}})}}));
  EXPECT_EQ(AudioManager::GetSceneTrack("GasStationLocation"), "qmh_the_first_letter_snd");
}

TEST_F(AudioManagerTest, FadeInStartsTheTrackLoopedWithTheEngineValues) {
  Show("DungeonLocation");
  AudioManager::MusicFadeIn();
  EXPECT_EQ(MusicLines(), (Lines{"music play qmh_at_the_crypt_snd 70 1 loop"}));
  engine::MusicInfo music = engine::CurrentMusic();
  EXPECT_EQ(music.track, "qmh_at_the_crypt_snd");
  EXPECT_TRUE(music.looped);
}

TEST_F(AudioManagerTest, ScreenWithoutTrackLeavesTheMusic) {
  Show("SelectorScreen");
  AudioManager::MusicFadeIn();
  Show("SplashScreen");
  AudioManager::MusicFadeIn();
  // Neither a second play nor a fade-out is recorded, so a fade-in on a screen without a track
  // does nothing to the running music.
  EXPECT_EQ(MusicLines(), (Lines{"music play qmh_i_want_to_know2_sel_snd 70 1 loop"}));
  EXPECT_EQ(engine::CurrentMusic().track, "qmh_i_want_to_know2_sel_snd");
}

TEST_F(AudioManagerTest, SameTrackPlaysOnAcrossScreens) {
  Show("SelectorScreen");
  AudioManager::MusicFadeIn();
  Change("FriendSelectorScreen");
  // Two fade-ins but one play line: the second finds its track already running and does not start
  // it again from the beginning.
  EXPECT_EQ(MusicLines(), (Lines{"music play qmh_i_want_to_know2_sel_snd 70 1 loop"}));
  EXPECT_FALSE(engine::CurrentMusic().fading_out);

  Change("DungeonLocation");
  EXPECT_EQ(MusicLines(), (Lines{"music play qmh_i_want_to_know2_sel_snd 70 1 loop",
                                 "music fade-out qmh_i_want_to_know2_sel_snd 1000",
                                 "music play qmh_at_the_crypt_snd 70 1 loop"}));
}

// While the pack is missing, each of these screens resolves to the default, which is also the
// map's track. Five fade-ins and four fade-outs therefore leave a single play line.
TEST_F(AudioManagerTest, MissingSoundtrackNeverFadesBetweenScreensWithMusic) {
  PacksInUse();
  Show("SelectorScreen");
  AudioManager::MusicFadeIn();
  for (const char* to : {"DungeonLocation", "GasStationLocation", "StonePuzzle", "SelectorScreen"})
    Change(to);
  EXPECT_EQ(MusicLines(), (Lines{"music play qmh_i_want_to_know2_sel_snd 70 1 loop"}));
}

TEST_F(AudioManagerTest, AmbientOfTheScreen) {
  Show("DungeonLocation");
  AudioManager::AmbientPlay();
  engine::AmbientInfo ambient = engine::CurrentAmbient();
  EXPECT_EQ(ambient.description, "assets/audio/environmental/crypt_ambient.tbl");
  EXPECT_EQ(ambient.sounds_folder, "assets/audio/ambient/");
  EXPECT_TRUE(ambient.playing);
}

TEST_F(AudioManagerTest, DefaultAmbientWhileItsPackIsMissing) {
  PacksInUse();
  Show("DungeonLocation");
  AudioManager::AmbientPlay();
  EXPECT_EQ(engine::CurrentAmbient().description, "assets/audio/environmental/default_ambient.tbl");
  // This pack is judged apart from the soundtrack, which is still missing here. Its state is read
  // again at the next AmbientPlay, so the same screen now gets its own description.
  downloads_->SetState("AmbiensPack03", services::DownloadState::Completed);
  AudioManager::AmbientPlay();
  EXPECT_EQ(engine::CurrentAmbient().description, "assets/audio/environmental/crypt_ambient.tbl");
}

TEST_F(AudioManagerTest, ScreenWithoutAmbientIsLogged) {
  Show("SplashScreen");
  AudioManager::AmbientPlay();
  EXPECT_TRUE(engine::LogContains("No ambient found for scene with ID SplashScreen"));
  EXPECT_TRUE(engine::CurrentAmbient().description.empty());
}

// Every ambient description the table names ships with the game.
TEST_F(AudioManagerTest, AmbientFilesExist) {
  std::vector<std::string> files = {std::string(AudioManager::DefaultAmbients)};
  for (const char* id : {"SelectorScreen", "PoliceLocation", "GasStationLocation",
                         "CemeteryLocation", "CircusLocation"}) {
    const AudioManager::AmbientRow* row = AudioManager::FindAmbient(id);
    // Stops the test before the null row would be dereferenced below.
    ASSERT_NE(row, nullptr) << id;
    files.emplace_back(row->path);
  }
  for (const std::string& file : files)
    EXPECT_TRUE(engine::FindResourceFile(std::string(AudioManager::EnvFolder) + file)) << file;
}

TEST_F(AudioManagerTest, VolumesGoToTheEngineAndTheSaveSettings) {
  // These are the values a prepared save starts with, so they must be read before any setter runs.
  EXPECT_EQ(Settings().Get("music_volume"), Value(40));
  EXPECT_EQ(Settings().Get("effects_volume"), Value(58));

  Show("SelectorScreen");
  AudioManager::MusicFadeIn();
  AudioManager::SetMusicVolume(0);
  EXPECT_EQ(engine::CurrentMusic().volume, 0);  // silenced at once
  EXPECT_EQ(AudioManager::GetMusicVolume(), 0);
  EXPECT_EQ(Settings().Get("music_volume"), Value(0));

  AudioManager::SetSoundVolume(75);
  EXPECT_EQ(AudioManager::GetSoundVolume(), 75);
  EXPECT_EQ(Settings().Get("effects_volume"), Value(75));

  // The next screen's fade-in applies the saved values again.
  Change("DungeonLocation");
  AudioManager::SetMusicVolume(Settings().Get("music_volume").AsNumber());
  EXPECT_EQ(engine::CurrentMusic().volume, 0);
  EXPECT_EQ(engine::CurrentMusic().track, "qmh_at_the_crypt_snd");
}

// The save keeps what the engine took, so the two never disagree.
TEST_F(AudioManagerTest, VolumeOutOfScaleIsStoredAsApplied) {
  // 250 lies above the scale and is stored as kMaxVolume; below, -3 is stored as 0.
  AudioManager::SetMusicVolume(250);
  EXPECT_EQ(Settings().Get("music_volume"), Value(engine::kMaxVolume));
  AudioManager::SetSoundVolume(-3);
  EXPECT_EQ(Settings().Get("effects_volume"), Value(0));
}

// A restart brings the saved volumes back as a screen arrives; a damaged setting leaves the
// engine's volume as it is.
TEST_F(AudioManagerTest, SavedVolumesComeBackAsAScreenArrives) {
  struct Case {
    Value music, effects;
    double want_music, want_effects;
  };
  // In the second case the music setting is text, so music stays at 100 while effects still go to
  // 10: one damaged value does not hold back the other.
  for (const Case& c : {Case{Value(25), Value(75), 25, 75}, Case{Value("loud"), Value(10), 100, 10},
                        Case{Value(), Value(), 100, 100}}) {
    // Starting every case at 100 makes an untouched volume visible; without it the second case
    // would still find the 25 left by the first.
    engine::SetMusicVolume(100);
    engine::SetSoundVolume(100);
    // Written straight into the save, past the manager's setters, so the engine stays at 100 until
    // ApplySavedVolumes runs.
    Settings().Set("music_volume", c.music);
    Settings().Set("effects_volume", c.effects);
    AudioManager::ApplySavedVolumes();
    EXPECT_EQ(AudioManager::GetMusicVolume(), c.want_music);
    EXPECT_EQ(AudioManager::GetSoundVolume(), c.want_effects);
  }
}

}  // namespace
}  // namespace qm
