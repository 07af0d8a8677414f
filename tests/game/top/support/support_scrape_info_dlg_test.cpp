// The export strip on the town map of a tablet, a wide tablet, a phone and a wide phone: what the
// layout check finds in it, its seven buttons in one row (on phones the last below the sixth), the
// close button at the screen's right edge, the close button, the back key and a tap above the strip
// closing it alike, the same strip on a second opening, "Save Constants" writing its files, and
// the progress line while exports run.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/stage.h"
#include "game/kit/support/tester_view_of.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/support/export_queue.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_game_constants_to_json.h"
#include "game/top/support/support_scrape_info_dlg.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

const char* const kExportButtons[] = {
    "save_constants_btn", "save_artifact_btn",   "save_ci_btn",  "save_collection_btn",
    "save_quests_btn",    "save_quests_ver_btn", "khv_items_btn"};

class SupportScrapeInfoDlgTest : public SceneTest,
                                 public ::testing::WithParamInterface<DeviceCase> {
 protected:
  SupportContainer* Overlay() {
    engine::Screen* map = engine::CurrentScreen();
    EXPECT_NE(map, nullptr);
    if (!map) return nullptr;
    SupportContainer* overlay = map->GetField<SupportContainer>(SupportContainer::kId);
    if (!overlay) {
      std::shared_ptr<SupportContainer> made = SupportContainer::Make(ViewOf(map));
      overlay = made.get();
      map->Attach(made);
      map->SetField(SupportContainer::kId, made);
    }
    return overlay;
  }
  engine::Dialog* OpenStrip(SupportContainer& overlay) {
    overlay.CreateScrapeInfoDialog();
    engine::Dialog* dialog = overlay.Tool(SupportScrapeInfoDlg::kDialogId);
    EXPECT_NE(dialog, nullptr);
    if (dialog) dialog->Open();
    Frames(500);
    return dialog;
  }
};

TEST_P(SupportScrapeInfoDlgTest, LaysOutCleanlyAndEveryWayOfClosingClosesIt) {
  StartGame(GetParam());
  User::setTutorialActive(std::optional<bool>(false));
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  engine::Dialog* first = nullptr;
  for (const char* way : {"close button", "back key", "tap above the strip"}) {
    SCOPED_TRACE(way);
    engine::Dialog* dialog = OpenStrip(*overlay);
    ASSERT_NE(dialog, nullptr);
    if (!first) first = dialog;
    EXPECT_EQ(dialog, first) << "a second opening shows the same strip";
    ASSERT_TRUE(dialog->IsOpened());
    EXPECT_EQ(LayoutCheck::CheckOnStage(*dialog), std::vector<std::string>{});

    const engine::Rect screen = LayoutCheck::StageLayers().front().screen;
    engine::Widget* close = dialog->GetField("close_btn");
    ASSERT_NE(close, nullptr);
    EXPECT_NEAR(close->rect().x + close->rect().w, screen.x + screen.w, 1);
    // The buttons left to right; the last one below the sixth on phones.
    std::vector<engine::Rect> rects;
    for (const char* id : kExportButtons) {
      engine::Widget* button = dialog->GetField(id);
      ASSERT_NE(button, nullptr) << id;
      rects.push_back(button->rect());
    }
    for (std::size_t i = 1; i + 1 < rects.size(); ++i) EXPECT_GT(rects[i].x, rects[i - 1].x);
    if (std::string(GetParam().device_class) == engine::kSmartphoneClass) {
      EXPECT_GT(rects[6].y, rects[5].y);
      EXPECT_EQ(rects[6].x, rects[5].x);
    } else {
      EXPECT_GT(rects[6].x, rects[5].x);
    }

    if (std::string(way) == "back key")
      engine::PressKey(engine::Key::Back);
    else if (std::string(way) == "close button")
      Tap(close);
    else
      Tap(screen.x + screen.w / 2, screen.y + 20);
    Frames(500);
    EXPECT_TRUE(dialog->IsClosed());
  }
}

TEST_P(SupportScrapeInfoDlgTest, SaveConstantsWritesBothCompletionFilesAndTheStripStaysOpen) {
  StartGame(GetParam());
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  engine::Dialog* dialog = OpenStrip(*overlay);
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->GetField("save_constants_btn"));
  Frames(100);
  engine::WaitForAllFileWrites();
  for (const char* file :
       {SupportGameConstantsToJson::constants_path, SupportGameConstantsToJson::functions_path})
    EXPECT_TRUE(engine::FileExists(engine::ResolveFilePathIn(engine::FolderKind::User, file)))
        << file;
  EXPECT_TRUE(dialog->IsOpened());
}

// While exports run the strip's line says which one and how far it is, inside the strip as every
// text must be; once they are done it goes.
TEST_P(SupportScrapeInfoDlgTest, TheProgressLineFollowsTheExportsUntilTheyAreDone) {
  StartGame(GetParam());
  User::setTutorialActive(std::optional<bool>(false));
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  engine::Dialog* dialog = OpenStrip(*overlay);
  ASSERT_NE(dialog, nullptr);
  auto* line = dynamic_cast<engine::Label*>(dialog->GetField("progress_lbl"));
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->IsVisible());
  Tap(dialog->GetField("save_ci_btn"));
  Tap(dialog->GetField("save_quests_btn"));
  Frames(16);
  EXPECT_TRUE(line->IsVisible());
  EXPECT_EQ(line->text().rfind("Other Items to HTML: part ", 0), 0u) << line->text();
  EXPECT_TRUE(line->text().ends_with(" (1 more waiting)")) << line->text();
  EXPECT_EQ(LayoutCheck::CheckOnStage(*dialog), std::vector<std::string>{});
  std::set<std::string> seen;
  for (int frame = 0; frame < 2000 && ExportQueue::IsBusy(); ++frame) {
    Frames(16);
    seen.insert(line->text());
  }
  EXPECT_FALSE(ExportQueue::IsBusy());
  EXPECT_TRUE(seen.contains("Quests to HTML: part 1 of 12")) << seen.size();
  EXPECT_TRUE(seen.contains("Quests to HTML: writing 11 files")) << seen.size();
  Frames(16);
  EXPECT_FALSE(line->IsVisible());
  EXPECT_TRUE(dialog->IsOpened());
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportScrapeInfoDlgTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone), ByName());

}  // namespace
}  // namespace qm::testing
