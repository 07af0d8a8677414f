// The support mode's tool dialogs over a screen, on their one base: each of them that a screen's
// overlay opens (the town map's own mode panel has its test beside the map's), is neither saved
// nor queued, and its close button, a tap beside its controls and the back key each close it, the
// screen beneath staying.
#include "game/top/support/support_hub_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/screen.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/top/support/support_check_points_list_dialog.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_ho_modes_dialog.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_quest_version_view_dialog.h"

namespace qm::testing {
namespace {

struct Hub {
  const char* name;
  // The overlay's id of the tool; none for the main menu.
  const char* field;
};

class SupportHubDialogTest : public SupportTest {
 protected:
  SupportHubDialog* Open(const Hub& hub) {
    engine::Dialog* dialog = nullptr;
    if (!hub.field) {
      dialog = SupportMainDialog::OpenInstance(*Overlay());
    } else {
      dialog = Overlay()->OpenTool(hub.field);
    }
    engine::Pump(600, 16);
    return dynamic_cast<SupportHubDialog*>(dialog);
  }
};

TEST_F(SupportHubDialogTest, EachToolIsNeitherSavedNorQueuedAndClosesByEveryWayAlike) {
  ASSERT_NE(Overlay(), nullptr);
  const Hub hubs[] = {
      {"main menu", nullptr},
      {"notebook strip", "support_notebook_dlg"},
      {"daily award strip", "support_daily_award_dlg"},
      {"offers strip", "support_offers_dlg"},
      {"check point list", SupportCheckPointsListDialog::kDialogId},
      {"scene modes", SupportHoModesDialog::kDialogId},
      {"quest hub", "support_base_quest_dlg"},
      {"quest versions", SupportQuestVersionViewDialog::kField},
      {"zoom settings", "support_zoom_settings_dlg"},
  };
  for (const Hub& hub : hubs) {
    for (const std::string way : {"close button", "tap beside", "back key"}) {
      SCOPED_TRACE(std::string(hub.name) + ", " + way);
      SupportHubDialog* dialog = Open(hub);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(dialog->IsOpened());
      // Slid in: it stands at the home of its slide, the design screen's origin.
      EXPECT_EQ(dialog->visual().dx, 0);
      EXPECT_EQ(dialog->visual().dy, 0);
      EXPECT_FALSE(dialog->DoSerialize());
      EXPECT_FALSE(dialog->QueueProcess());
      if (way == "close button") {
        engine::Widget* close = dialog->FindDescendant("close_btn");
        ASSERT_NE(close, nullptr);
        close->Dispatch(engine::kEventClick);
      } else if (way == "tap beside") {
        engine::Widget* beside = dialog->FindChild(Utils::kUIDisabledButtonId);
        ASSERT_NE(beside, nullptr);
        beside->Dispatch(engine::kEventClick);
      } else {
        dialog->OnCancelBtnClick(true);  // what the screen's back key asks of its top dialog
      }
      engine::Pump(600, 16);
      EXPECT_TRUE(dialog->IsClosed());
      EXPECT_EQ(engine::CurrentScreen(), screen_);
    }
  }
}

}  // namespace
}  // namespace qm::testing
