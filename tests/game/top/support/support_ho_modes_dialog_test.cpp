// The scene mode editor: its layout on a tablet and a phone, the seven steps of the forced mode
// with their labels and icons, god mode and the download lock flipped and shown, every opening
// showing the state anew, the map tools on a screen without a town map, and the three ways to
// close it.
#include "game/top/support/support_ho_modes_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_main_dialog.h"

namespace qm::testing {
namespace {

// Works the editor through the overlay that the support fixture provides. The editor keeps no mode
// of its own that counts: the tests change or read the shared support state and check that labels
// and icons follow it.
class HoModesEditorTest : public SupportTest {
 protected:
  // The 300 ms cover the editor's opening time of 250 ms. The cast is sound because the overlay
  // files its tools by id, and this id belongs to the editor.
  SupportHoModesDialog* OpenEditor() {
    Overlay()->OpenTool(SupportTool::HoModes);
    engine::Pump(300, 16);
    return static_cast<SupportHoModesDialog*>(Overlay()->Tool(SupportHoModesDialog::kDialogId));
  }
  // Sends the click straight to the button, so its place on the screen and whatever lies over it
  // play no part.
  static void Tap(SupportHoModesDialog* editor, const char* id) {
    engine::Button* button = editor->Button(id);
    ASSERT_NE(button, nullptr) << id;
    button->Dispatch(engine::kEventClick);
  }
  // A missing button gives a text that matches no label, so the comparison fails readably instead
  // of reading through null.
  static std::string Text(SupportHoModesDialog* editor, const char* id) {
    engine::Button* button = editor->Button(id);
    return button ? button->text() : "<none>";
  }
};

// Checks the layout data alone, without opening the editor, so both devices can be covered in one
// run.
TEST_F(HoModesEditorTest, TheLayoutNamesEveryControlOnATabletAndAPhone) {
  const TableRef layout = RequireUnit(SupportHoModesDialog::kLayoutUnit);
  for (const char* device : {"1024x768", "480x320"}) {
    SCOPED_TRACE(device);
    const TableRef desc = LayoutFields::TableAt(layout, device);
    ASSERT_NE(desc, nullptr);
    for (const char* entry : {"back_img", "god_mode_btn", "ho_mode_btn", "override_ho_mode_image",
                              "download_lock_enable_btn", "download_dialog_btn",
                              "close_selector_btn", "close_quest_pnl", "close_btn"})
      EXPECT_EQ(LayoutFields::RectAt(LayoutFields::TableAt(desc, entry)).w > 0, true) << entry;
    const TableRef slide = LayoutFields::TableAt(desc, "support_main_dlg");
    ASSERT_NE(slide, nullptr);
    // The two vertical offsets for the main dialog: 130 and 0.
    EXPECT_EQ(LayoutFields::PairAt(slide, "offset").y, 130);
    EXPECT_EQ(LayoutFields::PairAt(slide, "offset_2").y, 0);
  }
}

TEST_F(HoModesEditorTest, SevenTapsStepTheForcedModeThroughItsLabelsAndIconsBackToDefault) {
  SupportHoModesDialog* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsOpen());
  EXPECT_EQ(Text(editor, "ho_mode_btn"), "Default");
  EXPECT_FALSE(editor->override_ho_mode_image()->IsVisible());
  struct Step {
    const char* label;
    const char* icon;
  };
  // The entries follow the order of the forced mode's index, starting from 1; the last one is
  // index 0 again. An empty icon name marks the step that shows no image.
  const Step steps[] = {{"Text Mode", "icon_text_mode_spr"},
                        {"Image Mode", "icon_silhouette_mode_spr"},
                        {"Text Night", "icon_night_mode_spr"},
                        {"Text Ice", "icon_ice_mode_spr"},
                        {"Text Mirror", "icon_mirror_mode_spr"},
                        {"Text Diff", "icon_two_differences_mode_spr"},
                        {"Default", ""}};
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    Tap(editor, "ho_mode_btn");
    // Seven states, so the seventh tap takes 6 to (6 + 1) % 7 = 0, the default.
    index = (index + 1) % 7;
    EXPECT_EQ(Support::HOModes().current_ho_mode_index, index);
    EXPECT_EQ(Text(editor, "ho_mode_btn"), step.label);
    EXPECT_EQ(editor->override_ho_mode_image()->IsVisible(), *step.icon != '\0');
    // In the default step the image is hidden and whatever sprite it still holds does not matter.
    if (*step.icon) {
      EXPECT_EQ(editor->override_ho_mode_image()->sprite(), step.icon);
    }
  }
}

TEST_F(HoModesEditorTest, EveryOpeningShowsTheStateAnew) {
  SupportHoModesDialog* editor = OpenEditor();
  // Two taps leave the forced mode at index 2, and god mode goes on, so the editor is closed while
  // showing something other than the defaults.
  Tap(editor, "ho_mode_btn");
  Tap(editor, "ho_mode_btn");
  Tap(editor, "god_mode_btn");
  Tap(editor, "close_btn");
  engine::Pump(300, 16);
  EXPECT_FALSE(editor->IsOpen());
  // A scene visit ended in between: its fade-out clears the forced mode.
  Support::HOModes().current_ho_mode_index = 0;
  // The state is changed behind the closed editor. The same object is opened again, so the labels
  // can be right only if opening reads the state anew.
  Support::SetQuickLocationComplete(false);
  editor = OpenEditor();
  EXPECT_EQ(Text(editor, "ho_mode_btn"), "Default");
  EXPECT_FALSE(editor->override_ho_mode_image()->IsVisible());
  EXPECT_EQ(Text(editor, "god_mode_btn"), "God mode off");
  EXPECT_EQ(Overlay()->Tool(SupportHoModesDialog::kDialogId), editor) << "built once";
}

TEST_F(HoModesEditorTest, GodModeAndTheDownloadLockFlipAndShowTheirSwitch) {
  SupportHoModesDialog* editor = OpenEditor();
  EXPECT_EQ(Text(editor, "god_mode_btn"), "God mode off");
  EXPECT_EQ(Text(editor, "download_lock_enable_btn"), "Download lock OFF");
  Tap(editor, "god_mode_btn");
  EXPECT_TRUE(Support::QuickLocationComplete());
  EXPECT_EQ(Text(editor, "god_mode_btn"), "God mode on");
  Tap(editor, "god_mode_btn");
  EXPECT_FALSE(Support::QuickLocationComplete());
  EXPECT_EQ(Text(editor, "god_mode_btn"), "God mode off");

  // Gives the record a second entry, so that switching the lock off has something to drop besides
  // the flag.
  Support::LoadingLocation()->Set("location", "PorchLocation");
  Tap(editor, "download_lock_enable_btn");
  EXPECT_EQ(Text(editor, "download_lock_enable_btn"), "Download lock ON");
  EXPECT_TRUE(IsTrue(Support::LoadingLocation()->Get("enable")));
  Tap(editor, "download_lock_enable_btn");
  EXPECT_EQ(Text(editor, "download_lock_enable_btn"), "Download lock OFF");
  // Switched off, the record holds the flag alone.
  EXPECT_TRUE(IsFalse(Support::LoadingLocation()->Get("enable")));
  // The location set above is gone with the switch, and "enable" alone is left, holding false.
  EXPECT_EQ(Support::LoadingLocation()->Entries().size(), 1u);
  EXPECT_EQ(Text(editor, "download_dialog_btn"), "Open download dialog");
  EXPECT_EQ(Text(editor, "close_selector_btn"), "Close Selector");
  EXPECT_EQ(Text(editor, "close_quest_pnl"), "Close Quests");
}

TEST_F(HoModesEditorTest, CloseSelectorOffTheTownMapDoesNothingAndSaysSo) {
  // Opened first so that the end of the test can show it still open: with no town map the tool
  // must not close dialogs on its way.
  SupportMainDialog::OpenInstance(*Overlay());
  SupportHoModesDialog* editor = OpenEditor();
  Tap(editor, "close_selector_btn");
  engine::Pump(300, 16);
  EXPECT_NE(editor->notice().find("no town map"), std::string::npos) << editor->notice();
  EXPECT_TRUE(editor->IsOpen());
  EXPECT_TRUE(SupportMainDialog::GetInstance(*Overlay())->IsOpen());
  // The refused attempt must not mark the selector as closed for this screen either.
  EXPECT_FALSE(SupportHoModesDialog::IsSelectorClosed(screen_));
}

TEST_F(HoModesEditorTest, ATapBesideTheBandTheCloseButtonAndTheBackKeyCloseIt) {
  SupportHoModesDialog* editor = OpenEditor();
  EXPECT_EQ(editor->OpenDurationMs(), 250);
  // Above the band, where no control lies.
  engine::TapAt(500, 300);
  engine::Pump(300, 16);
  EXPECT_TRUE(editor->IsClosed());

  OpenEditor();
  Tap(editor, "close_btn");
  engine::Pump(300, 16);
  EXPECT_TRUE(editor->IsClosed());

  OpenEditor();
  // The third way is tried through the cancel handler itself, without sending a key press.
  editor->OnCancelBtnClick(true);
  engine::Pump(300, 16);
  EXPECT_TRUE(editor->IsClosed());
}

}  // namespace
}  // namespace qm::testing
