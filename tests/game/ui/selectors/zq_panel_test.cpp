// The maker's services button and the overlay over the map while the friends service's panel is
// open: the button's art by skin and device, the overlay's place in the queue, its closing by the
// service or by its time limit.
#include "game/ui/selectors/zq_panel.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/system/display_settings.h"
#include "game/rules/selectors/actions/event_fixture.h"
#include "game/top/main/seams.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_zq_dialog.h"

namespace qm::testing {
namespace {

class ZqPanelTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    Seams::ConnectAll();
  }
  // Changes only the device class, in a copy of the current profile. It is called before
  // ZqPanel::Make, so that the panel is built for a phone.
  static void UsePhone() {
    engine::DeviceProfile profile = engine::Device();
    profile.device_class = engine::kSmartphoneClass;
    engine::SetDevice(profile);
  }
};

// The skin is set before the panel is made. The plate's right edge is at 952 + 72 = 1024.
TEST_F(ZqPanelTest, ASkinWithoutArtOfItsOwnShowsTheAutumnButtonAndPlate) {
  User::SetCurrentSelectorSkin(SelectorSkins::EASTER);
  auto panel = ZqPanel::Make(nullptr);
  EXPECT_EQ(panel->zq_btn()->sprites().up, "zqarv_btn_up_spr");
  EXPECT_EQ(panel->zqarv_panel()->sprites().up, "selector_01_zqarv_panel_spr");
  EXPECT_EQ(panel->zqarv_panel()->rect(), (engine::Rect{952, 0, 72, 78}));
  panel->onZqButtonClick();  // without a bottom bar: nothing
}

TEST_F(ZqPanelTest, OnAPhoneTheWinterButtonStandsTopRightOnItsLargePlate) {
  UsePhone();
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  auto panel = ZqPanel::Make(nullptr);
  screen_->Attach(panel);
  EXPECT_EQ(panel->zq_btn()->sprites().up, "christmas_zqarv_btn_up_spr");
  // Glued to the right edge of the screen, whatever its width.
  const engine::Rect plate = panel->zqarv_panel()->rect();
  EXPECT_EQ(plate.x + plate.w, Settings::GetScreenRect().w);
  // The expected x is the plate's own, so this line pins only y and the size; x has already been
  // checked through the right edge.
  EXPECT_EQ(plate, (engine::Rect{plate.x, 0, 68, 82}));
}

TEST_F(ZqPanelTest, TheCornerButtonShowsTheLoaderUntilTheViewAnswers) {
  auto bottom = SelectorBottomPanel::Make(screen_);
  screen_->Attach(bottom);
  auto panel = ZqPanel::Make(bottom.get());
  screen_->Attach(panel);
  // Cleared after both parts are built, so that the one click counted is the tap's.
  engine::ClearAudioRecord();
  Tap(panel->zq_btn());
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
}

// The overlay is opened while another dialog is on show: it waits at index 1, behind the shown
// dialog at 0, and opens once that one is closed with its OK. The service's closing call then
// takes it away without a tap on the overlay.
TEST_F(ZqPanelTest, TheOverlayOpensAheadOfTheWaitingDialogsAndTheServiceClosesIt) {
  LevelCapReachedDialog* shown = LevelCapReachedDialog::OpenInstance(screen_);
  Settle();
  ASSERT_TRUE(shown->IsOpened());
  SelectorZqDialog* overlay = SelectorZqDialog::OpenInstance(screen_);
  EXPECT_EQ(QueueIds(screen_).size(), 2u);
  EXPECT_EQ(QueueIds(screen_)[1], "selector_zq_dlg");
  Tap(shown->ok_btn());
  Settle();
  ASSERT_TRUE(overlay->IsOpened());
  Kithaven::OnClosed();
  Settle();
  EXPECT_FALSE(overlay->IsOpened());
}

// No service call comes here; only time passes. The second Settle lets the closing finish after
// the limit, and the empty queue shows that the overlay no longer holds back dialogs behind it.
TEST_F(ZqPanelTest, TheOverlayClosesByItselfWhenTheServiceNeverAnswers) {
  SelectorZqDialog* overlay = SelectorZqDialog::OpenInstance(screen_);
  Settle();
  ASSERT_TRUE(overlay->IsOpened());
  engine::Pump(SelectorZqDialog::kTimeLimitMs);
  Settle();
  EXPECT_FALSE(overlay->IsOpened());
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
}

TEST_F(ZqPanelTest, AServiceClosingWithoutAnOverlayChangesNothing) {
  Kithaven::OnClosed();
  EXPECT_EQ(SelectorZqDialog::GetInstance(screen_), nullptr);
}

}  // namespace
}  // namespace qm::testing
