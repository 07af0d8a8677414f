// The collection autoplay on the town map of a tester whose level opens every set, through the
// real dialogs: a whole run over the shipped collections and one over the artifact sets, each set
// compiled in turn and the HTML log written whole; F5 stopping a run in the middle with its
// position kept; the collections dialog ending a run when it has no row for the set; the dialog
// built once per overlay; the town map's overlay hosting a run, and no other; and the start buttons
// on a screen that is not the town map.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/html_log.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_experience.h"
#include "game/top/support/hot_function.h"
#include "game/top/support/support_autoplay.h"
#include "game/top/support/support_autoplay_dialog.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/support_overlay.h"
#include "game/ui/collections/collections_dialog.h"

namespace qm::testing {
namespace {

class SupportAutoplayRunTest : public SupportMapTest {
 protected:
  void SetUp() override {
    SupportMapTest::SetUp();
    // A build without content packs: every set's pictures are at hand.
    engine::DeviceProfile device = Device("tablet", 1024, 768);
    device.downloads_enabled = false;
    map_ = StartSuperUser(device);
    ASSERT_NE(map_, nullptr);
    overlay_ = Overlay();
    ASSERT_NE(overlay_, nullptr);
    // A tester far enough on that no collection or artifact set is locked by the level.
    User::SetUserLevel(25);
  }
  // The autoplay dialog as the support menu's control leaves it: built and open.
  SupportAutoplayDialog* OpenAutoplay() {
    overlay_->CreateTool(SupportTool::Autoplay);
    auto* dialog = dynamic_cast<SupportAutoplayDialog*>(overlay_->Tool("support_autoplay_dlg"));
    if (!dialog) return nullptr;
    dialog->Open();
    Frames(500);
    return dialog;
  }
  // Plays frames while the run is on, at most the time given.
  static void PlayRun(double ms) {
    for (double t = 0; t < ms && SupportAutoplay::Get().AutoCollectionCompileEnabled; t += 1000)
      Frames(1000);
  }
  static std::vector<std::string> Ids(const TableRef& list) {
    return SupportAutoplay::WalkedIds(list);
  }
  // The log file once every queued write has landed.
  static std::string LogFile(SupportAutoplayDialog& dialog) {
    engine::WaitForAllFileWrites();
    return engine::ReadFile(dialog.log().path()).value_or("");
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }

  SelectorScreen* map_ = nullptr;
  SupportContainer* overlay_ = nullptr;
};

TEST_F(SupportAutoplayRunTest, ACollectionRunCompilesEveryCollectionInTurnAndLogsIt) {
  const std::vector<std::string> ids = Ids(CollectionsItemsBase::CollectionsDataBase());
  ASSERT_GE(ids.size(), 2u);
  for (const std::string& id : ids) ASSERT_FALSE(User::getCompleteCollection(id)) << id;
  SupportAutoplayDialog* dialog = OpenAutoplay();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsOpened());

  Tap(dialog->Button("complete_collection_btn"));
  PlayRun(ids.size() * 20000.0);
  EXPECT_FALSE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
  EXPECT_EQ(SupportAutoplay::Get().AutoCompleteCollectionIndex, 1);
  for (const std::string& id : ids) EXPECT_TRUE(User::getCompleteCollection(id)) << id;
  Frames(2000);
  EXPECT_FALSE(CollectionsDialog::IsInstanceOpen(map_));

  const std::string page = LogFile(*dialog);
  EXPECT_EQ(page, dialog->log().Page());
  EXPECT_EQ(page.rfind(SupportAutoplayLog::HtmlStart("collection_compile_log"), 0), 0u) << page;
  EXPECT_EQ(Count(page, SupportAutoplayLog::HtmlEnd()), 1u);
  EXPECT_EQ(page.substr(page.size() - SupportAutoplayLog::HtmlEnd().size()),
            SupportAutoplayLog::HtmlEnd());
  for (std::size_t i = 0; i < ids.size(); ++i)
    EXPECT_NE(page.find("<font size=\"4\" color=\"red\">" + ids[i] + " No" + std::to_string(i + 1) +
                        "</font><br>\n\t\t"),
              std::string::npos)
        << ids[i];
  EXPECT_EQ(Count(page, "COLLECTION COMPILED"), ids.size());
  const TableRef first = CollectionsItemsBase::GetCollectionData(ids[0]);
  ASSERT_NE(first, nullptr);
  const std::string item =
      first->RawGet("items").TablePtr()->RawGet(1.0).TablePtr()->RawGet("id").String().value_or("");
  EXPECT_NE(page.find("<font size=\"3\" color=\"black\">" + item + ": 1</font>"),
            std::string::npos);
  EXPECT_TRUE(std::regex_search(
      page, std::regex("<font size=\"3\" color=\"blue\">[a-z_0-9]+: [0-9]+</font>")));

  // F5 after the end adds experience and leaves the page with its one foot.
  HotFunction::DoPressKey(ViewOf(map_), "f5");
  EXPECT_EQ(Count(LogFile(*dialog), SupportAutoplayLog::HtmlEnd()), 1u);
}

TEST_F(SupportAutoplayRunTest, AnArtifactRunAfterAStoppedCollectionRunGoesOnFromItsPosition) {
  SupportAutoplayDialog* dialog = OpenAutoplay();
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->Button("complete_collection_btn"));
  // Stopped by F5 before the first collection has compiled: the position has moved past it.
  Frames(100);
  ASSERT_TRUE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
  HotFunction::DoPressKey(ViewOf(map_), "f5");
  EXPECT_FALSE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
  EXPECT_EQ(SupportAutoplayDialog::GetCurrentCollectionIndex(), 2);
  Frames(10000);
  const std::vector<std::string> collections = Ids(CollectionsItemsBase::CollectionsDataBase());
  EXPECT_FALSE(User::getCompleteCollection(collections[0]));
  EXPECT_EQ(Count(LogFile(*dialog), SupportAutoplayLog::HtmlEnd()), 1u);

  // The artifact run starts at that position: with two sets it compiles the second alone.
  const std::vector<std::string> artifacts = Ids(ArtifactsItemsBase::ArtifactsDataBase());
  ASSERT_EQ(artifacts.size(), 2u);
  // The tester closes what the stopped run left open, then reopens the autoplay.
  dialog->Open();
  for (int i = 0; i < 10 && !dialog->IsOpened(); ++i) {
    map_->processBackPressed();
    Frames(500);
  }
  ASSERT_TRUE(dialog->IsOpened());
  Tap(dialog->Button("complete_artifact_btn"));
  PlayRun(40000);
  EXPECT_FALSE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
  EXPECT_FALSE(User::getCompleteCollection(artifacts[0]));
  EXPECT_TRUE(User::getCompleteCollection(artifacts[1]));
  const std::string page = LogFile(*dialog);
  EXPECT_NE(page.find(">" + artifacts[1] + " No2</font>"), std::string::npos) << page;
  EXPECT_EQ(Count(page, "COLLECTION COMPILED"), 1u);
  EXPECT_EQ(Count(page, SupportAutoplayLog::HtmlEnd()), 1u);
  EXPECT_EQ(page.substr(page.size() - SupportAutoplayLog::HtmlEnd().size()),
            SupportAutoplayLog::HtmlEnd());
}

TEST_F(SupportAutoplayRunTest, TheCollectionsDialogEndsTheRunWhenItHasNoRowForTheSet) {
  SupportAutoplayDialog* dialog = OpenAutoplay();
  ASSERT_NE(dialog, nullptr);
  SupportAutoplay::Get().AutoCollectionCompileEnabled = true;
  CollectionsDialog::SupportCompileCollection(*map_, "no_such_collection");
  EXPECT_FALSE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
  EXPECT_EQ(Count(LogFile(*dialog), SupportAutoplayLog::HtmlEnd()), 1u);
}

TEST_F(SupportAutoplayRunTest, TheDialogIsBuiltOnceAndEachBuildStartsAFreshLog) {
  SupportAutoplayDialog* dialog = OpenAutoplay();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), overlay_);
  dialog->log().LogToHtml("a <b> & \"c\"", "red", 4);
  const std::string path = dialog->log().path();
  EXPECT_NE(LogFile(*dialog).find("a &lt;b&gt; &amp; &quot;c&quot;"), std::string::npos);
  ASSERT_TRUE(
      engine::WriteFile(engine::ResolveFilePathIn(engine::FolderKind::User,
                                                  "support/auto_collection_compile/old.txt"),
                        "old"));
  overlay_->CreateTool(SupportTool::Autoplay);
  EXPECT_EQ(overlay_->Tool("support_autoplay_dlg"), dialog);

  // A new overlay builds a new dialog, which empties the folder and starts a new page.
  Support::Destroy(map_);
  Support::Create(ViewOf(map_));
  overlay_ = Overlay();
  ASSERT_NE(overlay_, nullptr);
  EXPECT_EQ(overlay_->Tool("support_autoplay_dlg"), nullptr);
  SupportAutoplayDialog* fresh = OpenAutoplay();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(LogFile(*fresh), SupportAutoplayLog::HtmlStart("collection_compile_log"));
  EXPECT_EQ(engine::ListFolder(engine::ResolveFilePathIn(engine::FolderKind::User,
                                                         "support/auto_collection_compile/")),
            std::vector<std::string>{"collection_compile_log.html"});
  EXPECT_EQ(fresh->log().path(), path);
}

TEST_F(SupportAutoplayRunTest, CompleteQuestChangesNothingAndLeavesTheDialogOpen) {
  SupportAutoplayDialog* dialog = OpenAutoplay();
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->Button("complete_quest_btn"));
  Frames(500);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_FALSE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
  EXPECT_EQ(SupportAutoplay::Get().AutoCompleteCollectionIndex, 1);
}

TEST_F(SupportAutoplayRunTest, AFailedLogWriteIsToldOnceAndTheRunGoesOn) {
  // A file where the log's folder should be: the folder cannot be made, nor the page written.
  ASSERT_TRUE(
      engine::WriteFile(engine::ResolveFilePathIn(engine::FolderKind::User, "support"), "x"));
  engine::ClearLogRecord();
  SupportAutoplayDialog* dialog = OpenAutoplay();
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->Button("complete_collection_btn"));
  PlayRun(40000);
  HotFunction::DoPressKey(ViewOf(map_), "f5");
  Frames(100);
  std::size_t told = 0;
  for (const engine::LogLine& line : engine::LogRecord())
    if (line.text.find("the autoplay log is not written") != std::string::npos) ++told;
  EXPECT_EQ(told, 1u);
  const std::vector<std::string> ids = Ids(CollectionsItemsBase::CollectionsDataBase());
  EXPECT_TRUE(User::getCompleteCollection(ids[0]));
  EXPECT_TRUE(User::getCompleteCollection(ids[1]));
}

TEST_F(SupportAutoplayRunTest, TheMapsOverlayHostsTheRunAndBuildsItsDialogForTheFirstEvent) {
  EXPECT_EQ(SupportAutoplay::Get().map_host.lock().get(),
            static_cast<SupportAutoplay::Host*>(overlay_));
  ASSERT_EQ(overlay_->Tool("support_autoplay_dlg"), nullptr);
  SupportSeams::ProcessAction("DIALOG_CLOSED");
  EXPECT_EQ(overlay_->Tool("support_autoplay_dlg"), nullptr) << "no run is on";
  SupportAutoplay::Get().AutoCollectionCompileEnabled = true;
  SupportSeams::ProcessAction("DIALOG_CLOSED");
  EXPECT_NE(dynamic_cast<SupportAutoplayDialog*>(overlay_->Tool("support_autoplay_dlg")), nullptr);
}

// ---- away from the town map

class SupportAutoplayElsewhereTest : public SupportTest {};

TEST_F(SupportAutoplayElsewhereTest, TheStartButtonsSayTheRunIsForTheTownMapAndChangeNothing) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  overlay->CreateTool(SupportTool::Autoplay);
  auto* dialog = dynamic_cast<SupportAutoplayDialog*>(overlay->Tool("support_autoplay_dlg"));
  ASSERT_NE(dialog, nullptr);
  dialog->Open();
  engine::Pump(500, 16);
  ASSERT_TRUE(dialog->IsOpened());
  for (const char* button : {"complete_collection_btn", "complete_artifact_btn"}) {
    SCOPED_TRACE(button);
    Tap(dialog->Button(button));
    engine::Pump(500, 16);
    EXPECT_EQ(dialog->notice(), SupportAutoplayDialog::kMapOnly);
    EXPECT_TRUE(dialog->IsOpened());
    EXPECT_FALSE(SupportAutoplay::Get().AutoCollectionCompileEnabled);
    EXPECT_EQ(SupportAutoplay::Get().AutoCompleteCollectionIndex, 1);
    EXPECT_EQ(dialog->log().Page(), SupportAutoplayLog::HtmlStart("collection_compile_log"));
  }
}

TEST_F(SupportAutoplayElsewhereTest, ARunsEventsReachNoOverlayButTheTownMaps) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(SupportAutoplay::Get().map_host.expired());
  SupportAutoplay::Get().AutoCollectionCompileEnabled = true;
  SupportSeams::ProcessAction("COLLECTION_DIALOG_OPENED_ACTION");
  EXPECT_EQ(overlay->Tool("support_autoplay_dlg"), nullptr);
}

}  // namespace
}  // namespace qm::testing
