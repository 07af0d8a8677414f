// The volume panel of the mini-games: fixed places on every device, the static Show on the current
// screen's panel, the volumes it shows and sets, and its way past a queued dialog.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/label.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/managers/audio_manager.h"
#include "game/ui/system/sys_menu_dialog.h"

namespace qm::testing {
namespace {

// Creates the volume panel on a play screen, drives it through the static Show and checks its
// state once the engine has been pumped. Start takes the device as an argument, so the plain tests
// and the per-device fixture share one setup. Screen and journal are rebuilt for each test, and a
// null screen ends the setup before a test body runs.
class SysMenuDialogTest : public BaseTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  void SetUp() override { Start(kTablet43); }

  void Start(const DeviceCase& d) {
    StartOn(d);
    screen_ = LoadPlayScreen("PoliceLocation", &journal_);
    ASSERT_NE(screen_, nullptr);
  }

  // Gives the opening or closing that an ordinary Show starts time to finish; the state is read
  // after it.
  static void Settle() { engine::Pump(500); }

  PlayScreen* screen_ = nullptr;
  BaseJournal journal_;
};

class SysMenuDialogDevicesTest : public SysMenuDialogTest {
 protected:
  void SetUp() override { Start(GetParam()); }
};

TEST_P(SysMenuDialogDevicesTest, ThePanelLiesAtTheSamePlacesOnEveryDevice) {
  SysMenuDialog* panel = SysMenuDialog::CreateInstance(screen_);
  EXPECT_TRUE(panel->IsClosed());
  EXPECT_EQ(screen_->GetField("sys_menu_dlg"), panel);
  // The literal rectangle holds for all three devices, so a layout that shifted the panel on a
  // wide screen would fail here.
  EXPECT_EQ(panel->GetField("back_img")->rect(), (engine::Rect{326, 150, 370, 440}));
  auto* title = panel->GetField<engine::Label>("title_lbl");
  EXPECT_EQ(title->rect(), (engine::Rect{338, 200, 350, 40}));
  EXPECT_EQ(title->text(), "menu_options_panel_label");
  EXPECT_EQ(title->font(), "menu_options_panel_label_fnt");
  EXPECT_EQ(panel->GetField<engine::Label>("sound_volume_lbl")->font(),
            "lbl_menu_music_volume_fnt");
  EXPECT_EQ(panel->music_volume_trb()->rect(), (engine::Rect{338, 266, 340, 40}));
  EXPECT_EQ(panel->sound_volume_trb()->rect(), (engine::Rect{338, 332, 350, 40}));
  EXPECT_EQ(panel->sound_volume_trb()->thumb_size(), (engine::Point{70, 50}));
  EXPECT_FALSE(panel->DoSerialize());
  // The last test depends on this flag: a panel that waited for a free queue would stay closed
  // behind the queued dialog.
  EXPECT_FALSE(panel->WaitQueueFree());
  EXPECT_TRUE(panel->CloseOnFocusLost());
  EXPECT_TRUE(panel->IsShaded());
}

INSTANTIATE_TEST_SUITE_P(Devices, SysMenuDialogDevicesTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone), ByName());

TEST_F(SysMenuDialogTest, ShowOpensClosesOrShowsAtOnceWithTheVolumesOfNow) {
  SysMenuDialog::Show(true);  // no panel on this screen yet: nothing happens
  SysMenuDialog* panel = SysMenuDialog::CreateInstance(screen_);
  EXPECT_TRUE(panel->IsClosed());

  // Set after the panel was created, so the sliders can show 30 and 70 only if Show reads the
  // volumes.
  AudioManager::SetMusicVolume(30);
  AudioManager::SetSoundVolume(70);
  SysMenuDialog::Show(true);
  Settle();
  EXPECT_TRUE(panel->IsOpened());
  EXPECT_DOUBLE_EQ(panel->music_volume_trb()->value(), 30);
  EXPECT_DOUBLE_EQ(panel->sound_volume_trb()->value(), 70);
  // Moving the slider must reach both the audio manager and the save data.
  panel->music_volume_trb()->SetValue(12);
  EXPECT_DOUBLE_EQ(AudioManager::GetMusicVolume(), 12);
  EXPECT_EQ(GetPath(Value(UserSaves::Data()), {"settings", "music_volume"}), Value(12));

  SysMenuDialog::Show(false);
  Settle();
  EXPECT_TRUE(panel->IsClosed());

  AudioManager::SetSoundVolume(20);
  // With the second argument true the panel is open at once, so no Settle stands before the
  // checks.
  SysMenuDialog::Show(true, true);
  EXPECT_TRUE(panel->IsOpened());
  EXPECT_DOUBLE_EQ(panel->sound_volume_trb()->value(), 20);
}

TEST_F(SysMenuDialogTest, ThePanelDoesNotWaitForAQueuedDialogThatIsShowing) {
  DialogA* queued = DialogA::OpenInstance(screen_);
  Settle();
  ASSERT_TRUE(queued->IsOpened());
  SysMenuDialog* panel = SysMenuDialog::CreateInstance(screen_);
  SysMenuDialog::Show(true);
  Settle();
  EXPECT_TRUE(queued->IsClosed());
  EXPECT_TRUE(panel->IsOpened());
}

}  // namespace
}  // namespace qm::testing
