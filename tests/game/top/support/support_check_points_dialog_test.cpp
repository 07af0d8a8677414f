// The local checkpoint grid on a tester's town map, opened from the prepared-save list: a tap on a
// free slot saves into it and says so, the slot then shows its file with the date and the time on
// lines of their own and the map's house; a filled slot asks LOAD or SAVE, a protected one offers
// LOAD alone; LOAD makes the slot's own file the save through the support splash screen, with the
// regular saves held until then; two saves in one second go to two files that each load; a save
// that fails says nothing and changes no slot. Every dialog of the grid lays out cleanly on
// tablets and phones, and its back key does what its close button does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "game/common/support/support_values.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/support/check_point_slots.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_check_points_choise_dialog.h"
#include "game/top/support/support_check_points_dialog.h"
#include "game/top/support/support_check_points_info_dialog.h"
#include "game/top/support/support_check_points_list_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

class SupportCheckPointsDialogTest : public SupportMapTest {
 protected:
  // The grid, opened from the prepared-save list as the menu's checkpoints control opens it,
  // after its slide; the list is closed then.
  static SupportCheckPointsDialog* OpenGrid() {
    SupportContainer* overlay = Overlay();
    if (!overlay) return nullptr;
    overlay->OpenTool(SupportTool::CheckPoints);
    Frames(400);
    auto* list =
        overlay->GetField<SupportCheckPointsListDialog>(SupportCheckPointsListDialog::kDialogId);
    if (!list || !list->Button("local_check_points_btn")) return nullptr;
    Tap(list->Button("local_check_points_btn"));
    Frames(400);
    EXPECT_TRUE(list->IsClosed());
    return dynamic_cast<SupportCheckPointsDialog*>(overlay->Tool(SupportCheckPointsDialog::kField));
  }
  // A tap on the slot and the frames that take the save's result and open what follows.
  static void TapSlot(SupportCheckPointsDialog& grid, int index) {
    Tap(grid.SlotButton(index));
    Frames(800);
  }
  // The frames of a LOAD: through the support splash screen back to the town map, until the
  // map's debug line of the load has gone.
  static SelectorScreen* BackFromTheSplashScreen() {
    for (int i = 0; i < 500 && (!engine::CurrentScreen() ||
                                engine::CurrentScreen()->GetId() != "SupportSplashScreen");
         ++i)
      engine::Frame(16);
    SelectorScreen* map = Settle();
    Frames(3500);
    // The loaded save's level asks for its content pack, as a player's would.
    for (engine::Dialog* open : engine::OpenDialogsIn(*engine::CurrentScreen()))
      if (open->id() == "download_need_content_download_dlg") Tap(open->GetField("ok_btn"));
    Frames(500);
    return map;
  }
  static bool OnDisk(const std::string& file) {
    engine::WaitForAllFileWrites();
    return std::filesystem::exists(engine::ResolveFilePathIn(engine::FolderKind::User, file));
  }
  // What the layout check finds in the open dialog, on the screen it stands on.
  static std::vector<std::string> LayoutFaults(const engine::Dialog& dialog) {
    return LayoutCheck::CheckOnStage(dialog);
  }
  // Closes the dialog by its close button or the back key.
  static void CloseBy(const std::string& way, const engine::Widget* close_button) {
    if (way == "back key")
      engine::PressKey(engine::Key::Back);
    else
      Tap(close_button);
    Frames(500);
  }
};

class SupportCheckPointsLayoutTest : public SupportCheckPointsDialogTest,
                                     public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SupportCheckPointsLayoutTest, EachDialogLaysOutCleanlyAndItsBackKeyIsItsCloseButton) {
  ASSERT_NE(StartSuperUser(Device(GetParam().device_class, GetParam().width, GetParam().height)),
            nullptr);
  User::setTutorialActive(std::optional<bool>(false));
  for (const char* way : {"close button", "back key"}) {
    SCOPED_TRACE(way);
    SupportCheckPointsDialog* grid = OpenGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsOpened());
    EXPECT_EQ(LayoutFaults(*grid), std::vector<std::string>{});
    const engine::Rect screen = LayoutCheck::StageLayers().front().screen;
    EXPECT_NEAR(grid->close_btn()->rect().x + grid->close_btn()->rect().w, screen.x + screen.w, 1);

    // A free slot is saved into at once, and the info says so.
    const std::string way_text(way);
    const int slot = way_text == "back key" ? 19 : 1;
    TapSlot(*grid, slot);
    SupportCheckPointsInfoDialog* info = grid->info_dlg();
    ASSERT_TRUE(info->IsOpened());
    EXPECT_EQ(LayoutFaults(*info), std::vector<std::string>{});
    CloseBy(way, info->ok_btn());
    EXPECT_TRUE(info->IsClosed());

    // A filled slot asks; its round close and its back key only close the question.
    Tap(grid->SlotButton(slot));
    Frames(400);
    SupportCheckPointsChoiseDialog* choise = grid->choise_dlg();
    ASSERT_TRUE(choise->IsOpened());
    EXPECT_EQ(LayoutFaults(*choise), std::vector<std::string>{});
    const std::string file = grid->SlotFile(slot);
    CloseBy(way, choise->close_round_btn());
    EXPECT_TRUE(choise->IsClosed());
    EXPECT_TRUE(grid->IsOpened());
    EXPECT_EQ(grid->SlotFile(slot), file);
    EXPECT_FALSE(Support::LoadingCheckPoint());

    CloseBy(way, grid->close_btn());
    EXPECT_TRUE(grid->IsClosed());
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportCheckPointsLayoutTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone), ByName());

class SupportCheckPointsRoadTest : public SupportCheckPointsDialogTest,
                                   public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SupportCheckPointsRoadTest, ASlotSavedThenLoadedOnTheGridAndTheProtectedOnesOfferLoadAlone) {
  ASSERT_NE(StartSuperUser(Device(GetParam().device_class, GetParam().width, GetParam().height)),
            nullptr);
  engine::SetTimeZoneOffset(0);
  engine::SetDeviceTime(1347967238);  // 18 September 2012, 11:20:38
  SupportCheckPointsDialog* grid = OpenGrid();
  ASSERT_NE(grid, nullptr);
  Overlay()->OpenTool(SupportTool::LocalCheckPoints);
  EXPECT_EQ(Overlay()->Tool(SupportCheckPointsDialog::kField), grid) << "one grid an overlay";

  TapSlot(*grid, 2);
  EXPECT_TRUE(grid->info_dlg()->IsOpened());
  EXPECT_EQ(grid->SlotFile(2), "data/2012-09-18_11-20-38.tbl");
  EXPECT_EQ(grid->SlotLabel(2)->text(), "data/2012-09-18\n11-20-38.tbl");
  EXPECT_EQ(grid->SlotImage(2)->sprite(), "hose_icon_big_apartment_spr");
  EXPECT_TRUE(OnDisk("data/2012-09-18_11-20-38.tbl"));
  Tap(grid->info_dlg()->ok_btn());
  Frames(400);

  // A free slot's choice offers both.
  SupportCheckPointsChoiseDialog* choise = grid->choise_dlg();
  Tap(grid->SlotButton(2));
  Frames(400);
  ASSERT_TRUE(choise->IsOpened());
  EXPECT_TRUE(choise->close_btn()->IsVisible());
  EXPECT_EQ(choise->ok_btn()->text(), "LOAD");
  EXPECT_EQ(choise->close_btn()->text(), "SAVE");
  const engine::Rect load = choise->ok_btn()->rect();
  const engine::Rect save = choise->close_btn()->rect();
  Tap(choise->close_round_btn());
  Frames(400);

  // The first protected slot: written by one tap, then LOAD alone, between where both stood.
  TapSlot(*grid, 19);
  Tap(grid->info_dlg()->ok_btn());
  Frames(400);
  EXPECT_EQ(grid->SlotFile(19), "data/global_checkpoint_index-0.tbl");
  EXPECT_EQ(grid->SlotButton(19)->sprites().up, "blue_panel_spr");
  EXPECT_EQ(grid->SlotLabel(19)->font(), "all_white_normal_03_fnt");
  Tap(grid->SlotButton(19));
  Frames(400);
  ASSERT_TRUE(choise->IsOpened());
  EXPECT_FALSE(choise->close_btn()->IsVisible());
  const engine::Rect alone = choise->ok_btn()->rect();
  EXPECT_NEAR(alone.x + alone.w / 2, (save.x + load.x + load.w) / 2, 1);
  Tap(choise->close_round_btn());
  Frames(400);

  // Play goes on after the save; LOAD hands the slot's own file to the splash screen, the
  // regular saves held meanwhile, and the map comes back with the slot's save.
  const double saved_money = User::GetMoneyValue();
  User::addMoney(1234);
  Tap(grid->SlotButton(2));
  Frames(400);
  Tap(choise->ok_btn());
  EXPECT_TRUE(Support::LoadingCheckPoint());
  EXPECT_EQ(Support::LocalCheckPointFile(), "data/2012-09-18_11-20-38.tbl");
  EXPECT_FALSE(UserSaves::SaveData());
  ASSERT_NE(BackFromTheSplashScreen(), nullptr);
  EXPECT_EQ(User::GetMoneyValue(), saved_money);
  EXPECT_EQ(Support::LocalCheckPointFile(), "");
  EXPECT_FALSE(Support::LoadingCheckPoint());
  // The regular saves go on.
  User::addMoney(5);
  EXPECT_TRUE(UserSaves::SaveData());
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportCheckPointsRoadTest, ::testing::Values(kTablet43, kPhone),
                         ByName());

TEST_F(SupportCheckPointsDialogTest, TwoSavesInOneSecondGoToTwoFilesAndEachSlotLoadsItsOwn) {
  ASSERT_NE(StartSuperUser(), nullptr);
  engine::SetTimeZoneOffset(0);
  engine::SetDeviceTime(1347967238);
  SupportCheckPointsDialog* grid = OpenGrid();
  ASSERT_NE(grid, nullptr);
  // The second tap comes while the first save is still being written, with other money.
  const double money[] = {User::GetMoneyValue(), User::GetMoneyValue() + 77};
  Tap(grid->SlotButton(1));
  User::addMoney(77);
  Tap(grid->SlotButton(2));
  Frames(500);
  Tap(grid->info_dlg()->ok_btn());
  Frames(400);
  EXPECT_EQ(grid->SlotFile(1), "data/2012-09-18_11-20-38.tbl");
  EXPECT_EQ(grid->SlotFile(2), "data/2012-09-18_11-20-38-2.tbl");
  for (int slot : {1, 2}) EXPECT_TRUE(OnDisk(grid->SlotFile(slot))) << slot;
  // Each slot loads its own save: the first holds the money the second was saved after.
  for (int slot : {2, 1}) {
    SCOPED_TRACE(slot);
    if (slot == 1) {
      grid = OpenGrid();
      ASSERT_NE(grid, nullptr);
    }
    Tap(grid->SlotButton(slot));
    Frames(400);
    Tap(grid->choise_dlg()->ok_btn());
    EXPECT_EQ(Support::LocalCheckPointFile(), grid->SlotFile(slot));
    ASSERT_NE(BackFromTheSplashScreen(), nullptr);
    EXPECT_EQ(Support::LocalCheckPointFile(), "");
    EXPECT_EQ(User::GetMoneyValue(), money[slot - 1]);
  }
}

TEST_F(SupportCheckPointsDialogTest, ASaveThatFailsSaysNothingAndLeavesTheSlotAsItWas) {
  ASSERT_NE(StartSuperUser(), nullptr);
  SupportCheckPointsDialog* grid = OpenGrid();
  ASSERT_NE(grid, nullptr);
  TapSlot(*grid, 5);
  Tap(grid->info_dlg()->ok_btn());
  Frames(400);
  const std::string kept = grid->SlotFile(5);
  ASSERT_FALSE(kept.empty());
  engine::SetDeviceTime(engine::DeviceTime() + 5);
  engine::SimulateFreeSpaceMb(0.5);
  Tap(grid->SlotButton(5));
  Frames(400);
  Tap(grid->choise_dlg()->close_btn());
  Frames(500);
  engine::SimulateFreeSpaceMb(std::nullopt);
  EXPECT_FALSE(grid->info_dlg()->IsOpen());
  EXPECT_EQ(grid->SlotFile(5), kept);
  EXPECT_EQ(Support::GetCheckPointSlot(5).file, kept);
  EXPECT_TRUE(OnDisk(kept));
}

}  // namespace
}  // namespace qm::testing
