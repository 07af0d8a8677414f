// The pause overlay: its layout on each device class, the normal and the instant opening with
// what each tells the screen, resuming from the background and from the button, and the sliders,
// whose volumes land in the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/audio_manager.h"
#include "game/ui/dialogs/pause_dialog.h"

namespace qm::testing {
namespace {

// A playing screen that notes what the pause dialog asks of it, and whether the dialog counted
// as open at that moment.
class PausingScreen : public PlayScreen {
 public:
  PausingScreen(std::string id, BaseJournal* journal) : PlayScreen(std::move(id), journal) {}

  // The overrides only record the call and do not pass it on to the base screen, so the tests see
  // what the dialog asks for without its effects on the play area.
  void onDialogOpening() override { Note("onDialogOpening"); }
  void onDialogClose() override { Note("onDialogClose"); }
  void UpdatePauseButton(bool paused) override {
    Note(std::string("UpdatePauseButton ") + (paused ? "true" : "false"));
  }
  // The text holds the mode first and then the instant flag, so "false true" is an instant
  // restore.
  void startPauseTransform(bool mode, bool instant) override {
    Note(std::string("startPauseTransform ") + (mode ? "true " : "false ") +
         (instant ? "true" : "false"));
  }

  PauseDialog* pause() const { return static_cast<PauseDialog*>(GetPauseDialog()); }
  std::vector<std::string> calls;

 private:
  // Adds " (open)" if the dialog already counts as open when the call arrives. An expected entry
  // without that ending therefore also states that the flag was down. The screen must have its
  // pause dialog by then, as the pointer is not checked.
  void Note(const std::string& what) {
    calls.push_back(what + (pause()->IsPauseDialogOpened() ? " (open)" : ""));
  }
};

class PauseDialogTest : public BaseTest {
 protected:
  void SetUp() override { Start(kTablet43, true); }

  // Without the layout the caller decides what the dialog finds in its place; the file has to be
  // there before the screen is loaded.
  void Start(const DeviceCase& d, bool with_layout) {
    StartOn(d);
    if (with_layout) CopySourceFile(std::string(PauseDialog::kLayoutUnit) + ".tbl");
    screen_ = LoadPlayScreen<PausingScreen>("PoliceLocation", &journal_);
    ASSERT_NE(screen_, nullptr);
    // The screen brings its pause dialog with it; no test creates one.
    pause_ = screen_->pause();
    ASSERT_NE(pause_, nullptr);
  }

  // Twice the 250 ms that the fade takes either way, so an opening or closing is over afterwards.
  static void Settle() { engine::Pump(500); }

  PausingScreen* screen_ = nullptr;
  PauseDialog* pause_ = nullptr;
  BaseJournal journal_;
};

// The rects are the final places on the screen, with the wide-screen shift already added.
struct LayoutCase {
  DeviceCase device;
  engine::Rect resume;
  engine::Rect title;
  const char* title_font;
  engine::Rect music;
  engine::Rect sound_caption;
  engine::Point thumb_size;
  // Moves the thumb from the middle of the track; a negative y lifts it.
  engine::Point thumb_offset;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.device.name;
}

class PauseDialogLayoutTest : public PauseDialogTest,
                              public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override { Start(GetParam().device, true); }
};

TEST_P(PauseDialogLayoutTest, EachDeviceClassTakesItsRectsCentredOnAWideScreen) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(pause_->GetField("resume_btn")->rect(), c.resume);
  auto* title = pause_->GetField<engine::Label>("pause_lbl");
  EXPECT_EQ(title->rect(), c.title);
  EXPECT_EQ(title->font(), c.title_font);
  EXPECT_EQ(title->text(), "pause_lbl");
  EXPECT_EQ(pause_->music_volume_trb()->rect(), c.music);
  EXPECT_EQ(pause_->music_volume_trb()->thumb_size(), c.thumb_size);
  EXPECT_EQ(pause_->sound_volume_trb()->thumb_size(), c.thumb_size);
  EXPECT_EQ(pause_->GetField("sound_volume_lbl")->rect(), c.sound_caption);
  EXPECT_EQ(pause_->GetField<engine::Label>("sound_volume_lbl")->font(),
            "all_viewy_white_normal_065_fnt");
  // The darkened picture and the resume catcher cover the whole screen, not shifted.
  const engine::Rect whole{0, 0, c.device.width, c.device.height};
  EXPECT_EQ(pause_->GetField("back_img")->rect(), whole);
  EXPECT_EQ(pause_->GetField("back_btn")->rect(), whole);
  // The thumb sits at its offset from the middle of the track.
  engine::TrackBar* music = pause_->music_volume_trb();
  // On the 4:3 tablet this is 458 + 22.5 - 25 - 3 = 452.5: the middle of the track, less half the
  // thumb, less the lift.
  EXPECT_EQ(music->ThumbRect().y,
            music->y() + music->height() / 2 - c.thumb_size.y / 2 + c.thumb_offset.y);
}

// The wide tablet repeats the rects of the 4:3 one with 171 added to x, while the phone has rects,
// fonts and thumb sizes of its own.
INSTANTIATE_TEST_SUITE_P(Devices, PauseDialogLayoutTest,
                         ::testing::Values(LayoutCase{kTablet43,
                                                      {384, 140, 256, 256},
                                                      {346, 86, 335, 40},
                                                      "all_viewy_white_normal_12_fnt",
                                                      {372, 458, 280, 45},
                                                      {345, 512, 335, 40},
                                                      {70, 50},
                                                      {0, -3}},
                                           LayoutCase{kTablet169,
                                                      {384 + 171, 140, 256, 256},
                                                      {346 + 171, 86, 335, 40},
                                                      "all_viewy_white_normal_12_fnt",
                                                      {372 + 171, 458, 280, 45},
                                                      {345 + 171, 512, 335, 40},
                                                      {70, 50},
                                                      {0, -3}},
                                           LayoutCase{kPhone,
                                                      {191, 57, 85, 85},
                                                      {167, 30, 130, 20},
                                                      "all_viewy_white_normal_10_fnt",
                                                      {150, 162, 175, 28},
                                                      {165, 192, 135, 20},
                                                      {44, 31},
                                                      {0, -2}}),
                         ByDeviceName());

TEST_F(PauseDialogTest, TheOverlayIsANonModalShadedFadeInAttachOrder) {
  EXPECT_EQ(pause_->id(), "pause_dlg");
  // The overlay shades the screen without being modal; taps beside the controls are taken by its
  // own full-screen `back_btn`.
  EXPECT_FALSE(pause_->IsModal());
  EXPECT_TRUE(pause_->IsShaded());
  EXPECT_EQ(pause_->ShadingColor(), 0xAA000000u);
  EXPECT_EQ(pause_->OpenDurationMs(), 250);
  EXPECT_EQ(pause_->CloseDurationMs(), 250);
  // The order matters for taps: the catcher lies above the picture but below the button and the
  // sliders, which would otherwise never be reached.
  EXPECT_EQ(ChildIds(*pause_),
            (std::vector<std::string>{"back_img", "back_btn", "resume_btn", "pause_lbl",
                                      "music_volume_lbl", "sound_volume_lbl", "music_volume_trb",
                                      "sound_volume_trb"}));
  auto* resume = pause_->GetField<engine::Button>("resume_btn");
  EXPECT_EQ(resume->sprites().over, "resume_btn_over_spr");
  EXPECT_EQ(resume->sprites().hit, "resume_btn_spr");
  EXPECT_EQ(pause_->music_volume_trb()->back_sprite(), "slider_back_spr");
  // The disabled thumb uses the normal picture.
  EXPECT_EQ(pause_->music_volume_trb()->thumb_sprites().disabled, "slider_thumb_up_spr");
}

TEST_F(PauseDialogTest, ANormalOpeningTellsTheScreenBeforeItCountsAsOpen) {
  engine::ClearAudioRecord();
  pause_->Open();
  // Neither entry ends in " (open)", so both calls came before the dialog set its flag. The flag
  // is up by the next line, without waiting for the fade.
  EXPECT_EQ(screen_->calls,
            (std::vector<std::string>{"UpdatePauseButton true", "onDialogOpening"}));
  EXPECT_TRUE(pause_->IsPauseDialogOpened());
  EXPECT_FALSE(pause_->IsPauseDialogInstantOpened());
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 1);
}

TEST_F(PauseDialogTest, ResumingFromTheBackgroundOrTheButtonClosesAndEndsThePause) {
  // The caption is not a button; a tap on it has to resume the game just like a tap on the empty
  // background.
  for (const char* widget : {"back_btn", "resume_btn", "pause_lbl"}) {
    SCOPED_TRACE(widget);
    pause_->Open();
    Settle();
    // The test pauses the screen itself, so that the check after the tap shows the resume ending a
    // real pause.
    screen_->Pause(true);
    // Drops what the opening recorded and leaves only the calls of the resume.
    screen_->calls.clear();
    Tap(pause_->GetField(widget));
    // Both the flag and the pause end with the tap, while the fade still has to run before
    // IsClosed holds.
    EXPECT_FALSE(pause_->IsPauseDialogOpened());
    EXPECT_FALSE(screen_->IsPaused());
    Settle();
    EXPECT_TRUE(pause_->IsClosed());
    // The screen's own close handler restores the play area; no instant restore.
    EXPECT_EQ(screen_->calls,
              (std::vector<std::string>{"UpdatePauseButton false", "onDialogClose"}));
  }
}

TEST_F(PauseDialogTest, AnInstantOpeningShowsAtOnceAndItsResumeRestoresThePlayArea) {
  engine::ClearAudioRecord();
  screen_->Pause(true);
  pause_->InstantOpen();
  // No time has passed since the call, so there is no fade to wait for.
  EXPECT_TRUE(pause_->IsOpened());
  // The two ways of opening have separate flags: an instant opening raises only its own.
  EXPECT_FALSE(pause_->IsPauseDialogOpened());
  EXPECT_TRUE(pause_->IsPauseDialogInstantOpened());
  // The screen is told about the button but gets no onDialogOpening, and the opening sound is left
  // out too.
  EXPECT_EQ(screen_->calls, (std::vector<std::string>{"UpdatePauseButton true"}));
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 0);

  screen_->calls.clear();
  pause_->onResumeButtonClick();
  EXPECT_FALSE(pause_->IsPauseDialogInstantOpened());
  EXPECT_FALSE(screen_->IsPaused());
  // The first two calls are those of a normal resume. The third is added only after an instant
  // opening and puts the play area back without a transition.
  EXPECT_EQ(screen_->calls, (std::vector<std::string>{"UpdatePauseButton false", "onDialogClose",
                                                      "startPauseTransform false true"}));
  Settle();
  EXPECT_TRUE(pause_->IsClosed());

  // The flag is gone: the next resume after a normal opening restores nothing at once.
  pause_->Open();
  Settle();
  // Cleared after the opening, so only calls made by this second resume are searched.
  screen_->calls.clear();
  pause_->onResumeButtonClick();
  EXPECT_EQ(
      std::count(screen_->calls.begin(), screen_->calls.end(), "startPauseTransform false true"),
      0);
}

TEST_F(PauseDialogTest, DraggingASliderSetsTheVolumeAtOnceAndItSurvivesASaveAndReload) {
  pause_->Open();
  Settle();
  struct Case {
    const char* slider;
    const char* save_key;
    // Where on the track the drag ends, from 0 to 1; the volume is expected at 100 times this.
    double fraction;
  };
  for (const Case& c : {Case{"music_volume_trb", "music_volume", 0.25},
                        Case{"sound_volume_trb", "effects_volume", 0.75}}) {
    SCOPED_TRACE(c.slider);
    auto* slider = pause_->GetField<engine::TrackBar>(c.slider);
    // Half the height keeps the drag on the middle line of the track.
    const double y = slider->y() + slider->height() / 2;
    // The value follows the point where the drag ends, not its length. On the music slider that is
    // 372 + 280 * 0.25 = 442, a quarter of the track, for a volume of 25.
    engine::DragFromTo({slider->x() + 5, y}, {slider->x() + slider->width() * c.fraction, y});
    engine::Frame(16);
    EXPECT_DOUBLE_EQ(slider->value(), 100 * c.fraction);
    // The drag must stay with the slider; if it reached the background below, the overlay would
    // resume the game.
    EXPECT_TRUE(pause_->IsOpened());
    // The volume is already in the save's data here, before anything is written to disk.
    EXPECT_DOUBLE_EQ(GetPath(Value(UserSaves::Data()), {"settings", c.save_key}).AsNumber(),
                     100 * c.fraction);
  }
  // Checked after both drags, so moving the second slider must have left the first volume alone.
  EXPECT_DOUBLE_EQ(AudioManager::GetMusicVolume(), 25);
  EXPECT_DOUBLE_EQ(AudioManager::GetSoundVolume(), 75);
  ASSERT_TRUE(UserSaves::SaveData());
  // Empties the settings in memory, so the values found after loading can only have come from the
  // file.
  UserSaves::Data()->Set("settings", Table::New());
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_DOUBLE_EQ(GetPath(Value(UserSaves::Data()), {"settings", "music_volume"}).AsNumber(), 25);
  EXPECT_DOUBLE_EQ(GetPath(Value(UserSaves::Data()), {"settings", "effects_volume"}).AsNumber(),
                   75);
}

TEST_F(PauseDialogTest, EachOpeningShowsTheVolumesOfNowNotThoseOfTheLastOpening) {
  // Two different values, so that sliders with their volumes swapped would be noticed.
  AudioManager::SetMusicVolume(40);
  AudioManager::SetSoundVolume(58);
  pause_->Open();
  Settle();
  EXPECT_DOUBLE_EQ(pause_->music_volume_trb()->value(), 40);
  EXPECT_DOUBLE_EQ(pause_->sound_volume_trb()->value(), 58);
  pause_->onResumeButtonClick();
  Settle();
  // Changed while the overlay is closed: the sliders still hold 40 and 58 and have to be set again
  // by the next opening.
  AudioManager::SetMusicVolume(10);
  AudioManager::SetSoundVolume(90);
  // The second opening is an instant one, which shows that this way refreshes the sliders too, and
  // does so at once.
  pause_->InstantOpen();
  EXPECT_DOUBLE_EQ(pause_->music_volume_trb()->value(), 10);
  EXPECT_DOUBLE_EQ(pause_->sound_volume_trb()->value(), 90);
}

struct BadLayoutCase {
  const char* name;
  const char* text;  // none: no file
};
void PrintTo(const BadLayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class PauseDialogBadLayoutTest : public PauseDialogTest,
                                 public ::testing::WithParamInterface<BadLayoutCase> {
 protected:
  // The bad file is written before the screen is loaded, and Start is told not to copy the real
  // layout over it. With no text nothing is written and the layout is simply absent.
  void SetUp() override {
    if (const char* text = GetParam().text)
      home_.Write("game/" + std::string(PauseDialog::kLayoutUnit) + ".tbl", text);
    Start(kTablet43, false);
  }
};

TEST_P(PauseDialogBadLayoutTest, TheErrorIsLoggedAndTheOverlayStillResumes) {
  // The error is in the log before the first opening, so the layout is read while the screen is
  // being loaded.
  EXPECT_TRUE(engine::LogContains("[ERROR] PauseDialog"));
  pause_->Open();
  Settle();
  // Called directly to show that setting the volumes gets through even after the layout has
  // failed.
  pause_->SetMusicAndSoundValues();
  // The background catcher has to exist without a layout, or the player could not leave the pause.
  Tap(pause_->GetField("back_btn"));
  Settle();
  EXPECT_TRUE(pause_->IsClosed());
}

// Three stages of failure: no file, a text that does not parse, and a table that parses but holds
// nothing for this device.
INSTANTIATE_TEST_SUITE_P(Layouts, PauseDialogBadLayoutTest,
                         ::testing::Values(BadLayoutCase{"missing", nullptr},
                                           BadLayoutCase{"unreadable", "pause_dialog_desc = { ["},
                                           BadLayoutCase{"no_device_layout",
                                                         "pause_dialog_desc = { other = {} }"}),
                         ByName());

}  // namespace
}  // namespace qm::testing
