// The download dialogs on a playing screen: each on its own item-info frame with its own texts, a
// tap beside a notice as its OK or its close; the progress dialog follows its download from the
// frame after it opened and closes when the download completes, its widget shows the percent
// rounded up and the looks of a paused and a failed download, the status text is cut at a
// character boundary, and the pack settings choose what is due by level.
#include "game/ui/downloads/download_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/label.h"
#include "game/bridges/downloads/download_scripts_command.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/utils/strings.h"
#include "game/data/downloads/dlc_table.h"
#include "game/kit/base/base_fixture.h"
#include "services/local_downloads.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// A download manager whose progress and messages the test sets.
class SteeredDownloads : public services::LocalDownloads {
 public:
  SteeredDownloads() : LocalDownloads("") {}
  // The id is ignored, so all downloads report the same progress. States are not overridden here;
  // tests set them with SetState.
  double Progress(const std::string&) const override { return progress; }
  // Messages are kept by state and not by download. A state without an entry gives an empty list.
  std::vector<std::string> StatusMessages(const std::string&,
                                          services::DownloadState state) const override {
    auto it = messages.find(state);
    return it == messages.end() ? std::vector<std::string>() : it->second;
  }
  double progress = 0;
  std::map<services::DownloadState, std::vector<std::string>> messages;
};

// Puts a SteeredDownloads behind the services and loads a play screen. A test changes the
// manager's state, runs frames so that the dialog can poll it, then reads the dialog; reading
// without frames in between would see the old look.
class DownloadDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySourceFile("assets/data/scripts/dialogs/desc/base_info_dialog_desc.tbl");
    CopySourceFile("assets/data/scripts/dialogs/desc/khvl_notification_dialog_desc.tbl");
    for (const char* unit : kDownloadDialogsLayouts) CopySourceFile(std::string(unit) + ".tbl");
    // The dialogs are not handed the manager, they reach it through the services, so it is
    // installed before the screen and any dialog exist.
    services::Install(downloads_);
    screen_ = LoadPlayScreen("PlayScreen", &journal_);
  }
  // Each frame advances the engine by 16, so Frames(30) comes to 480 and Frames(100) to 1600.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }

  // Shared with the services: the fixture keeps its own pointer to steer the manager the dialogs
  // are reading.
  std::shared_ptr<SteeredDownloads> downloads_ = std::make_shared<SteeredDownloads>();
  BaseJournal journal_;
  PlayScreen* screen_ = nullptr;
};

TEST_F(DownloadDialogTest, TheProgressDialogFollowsItsDownloadAndClosesWhenItCompletes) {
  // The state is set before the dialog opens, so its first poll already finds a running download.
  downloads_->SetState("VisitFriend", services::DownloadState::Downloading);
  downloads_->progress = 41.2;
  DownloadContentDialog* dialog = DownloadContentDialog::OpenInstance(screen_, "VisitFriend");
  Frames(30);
  ASSERT_TRUE(dialog->IsOpened());
  DownloadContentObject* object = dialog->object();
  // 41.2 becomes 42; rounding to the nearest would give 41.
  EXPECT_EQ(object->percent_lbl()->text(), "42%");
  downloads_->SetState("VisitFriend", services::DownloadState::Paused);
  // The look follows the state at a poll and not at the SetState call, so enough frames must pass
  // for the next poll.
  Frames(70);
  EXPECT_EQ(object->look(), DownloadContentObject::Look::Paused);
  downloads_->SetState("VisitFriend", services::DownloadState::Downloading);
  Frames(70);
  EXPECT_EQ(object->look(), DownloadContentObject::Look::Running);
  downloads_->SetState("VisitFriend", services::DownloadState::Completed);
  // Needs time for two things, the poll that sees the completion and the closing of the dialog
  // after it.
  Frames(100);
  EXPECT_FALSE(dialog->IsOpened());
}

TEST_F(DownloadDialogTest, AFailedDownloadShowsItsMessageAndPollingStops) {
  downloads_->SetState("VisitFriend", services::DownloadState::Failed);
  downloads_->messages[services::DownloadState::Failed] = {"the server went away"};
  DownloadContentDialog* dialog = DownloadContentDialog::OpenInstance(screen_, "VisitFriend");
  Frames(30);
  EXPECT_EQ(dialog->object()->look(), DownloadContentObject::Look::Failed);
  EXPECT_EQ(dialog->object()->status_lbl()->text(), "the server went away");
  // A failure, unlike a completion, leaves the dialog open, so the player can read the message.
  EXPECT_TRUE(dialog->IsOpened());
}

TEST_F(DownloadDialogTest, ADownloadAlreadyCompleteClosesTheDialogAtItsFirstPoll) {
  // The dialog never sees this download running. It must still open first and then close by its
  // own poll.
  downloads_->SetState("VisitFriend", services::DownloadState::Completed);
  DownloadContentDialog* dialog = DownloadContentDialog::OpenInstance(screen_, "VisitFriend");
  Frames(60);
  EXPECT_FALSE(dialog->IsOpened());
}

// Each notice and the progress dialog stand on their own item-info frame, built first, with the
// season's close button; the confirmation adds its second line and its check box.
TEST_F(DownloadDialogTest, EachDialogStandsOnItsOwnFrameWithItsOwnTexts) {
  struct Case {
    const char* name;
    // The OpenInstance functions take different arguments, so each is wrapped in a call without
    // any, returning the common dialog type.
    std::function<engine::Dialog*()> open;
    const char* frame;
    const char* title_id;
  };
  const Case cases[] = {
      {"confirmation",
       [this] {
         return DownloadNeedContentDownloadDialog::OpenInstance(screen_, "VisitFriend", false);
       },
       DownloadNoticeDialog::kBackgroundId, "download_need_content_title_lbl"},
      {"no space", [this] { return DownloadNoSpaceDialog::OpenInstance(screen_); },
       DownloadNoticeDialog::kBackgroundId, "download_no_space_title_lbl"},
      {"low speed", [this] { return DownloadLowSpeedDialog::OpenInstance(screen_); },
       DownloadNoticeDialog::kBackgroundId, "download_low_speed_title_lbl"},
      {"progress", [this] { return DownloadContentDialog::OpenInstance(screen_, "VisitFriend"); },
       DownloadContentDialog::kBackgroundId, "download_content_title_lbl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Dialog* dialog = c.open();
    ASSERT_NE(dialog, nullptr);
    Frames(30);
    EXPECT_TRUE(dialog->IsOpened());
    engine::Widget* frame = dialog->GetField(c.frame);
    ASSERT_NE(frame, nullptr) << "no frame " << c.frame;
    // A null here proves that the frame of the plain message box was not built along with the
    // dialog's own.
    EXPECT_EQ(dialog->GetField("base_info_dialog_back"), nullptr) << "not the message box's";
    EXPECT_NE(dialog->GetField("close_btn"), nullptr);
    // GetField gives a general widget; the cast yields null both for a missing title and for one
    // that is no label.
    auto* title = dynamic_cast<engine::Label*>(dialog->GetField("title_lbl"));
    ASSERT_NE(title, nullptr);
    // Compared with the string table and not with a fixed text, so the test holds whatever the
    // table says for this id.
    EXPECT_EQ(title->text(), GetString("other", c.title_id));
    // Each dialog is closed before the next case opens its own, so only one stands on the screen
    // at a time.
    dialog->Close();
    Frames(60);
  }
  // The confirmation from the first case is closed by now, but its instance is still found and its
  // fields can be read.
  auto* notice = DownloadNeedContentDownloadDialog::GetInstance(screen_);
  ASSERT_NE(notice->continue_lbl(), nullptr);
  EXPECT_EQ(notice->continue_lbl()->text(),
            GetString("other", "download_need_content_continue_lbl"));
  EXPECT_EQ(notice->checkbox_img()->sprite(), DownloadNeedContentDownloadDialog::kUnchecked);
}

// A tap beside a notice: OK on the no-space notice, the close button on the other two; each plays
// the click.
TEST_F(DownloadDialogTest, ATapBesideANoticeCountsAsItsOkOrItsClose) {
  downloads_->Suspend("VisitFriend");
  auto* confirmation =
      DownloadNeedContentDownloadDialog::OpenInstance(screen_, "VisitFriend", false);
  Frames(30);
  confirmation->onTouchOutside();
  Frames(60);
  EXPECT_FALSE(confirmation->IsOpened());
  EXPECT_FALSE(confirmation->accepted()) << "a decline";
  // The decline must also leave no trace in the manager: no confirmation was passed to it.
  EXPECT_TRUE(downloads_->confirmations().empty());
  // Both notices are opened while the list is built, before the first pass of the loop, so the
  // second is already on the screen when the first is dismissed. The casts give the braced list a
  // single element type.
  for (DownloadNoticeDialog* notice :
       {static_cast<DownloadNoticeDialog*>(DownloadNoSpaceDialog::OpenInstance(screen_)),
        static_cast<DownloadNoticeDialog*>(DownloadLowSpeedDialog::OpenInstance(screen_))}) {
    Frames(30);
    // Cleared after the opening frames. The comparison below is with the whole record, so exactly
    // one sound, the click, may follow the tap.
    engine::ClearAudioRecord();
    notice->onTouchOutside();
    Frames(60);
    EXPECT_FALSE(notice->IsOpened()) << notice->id();
    EXPECT_EQ(engine::AudioRecord(),
              std::vector<std::string>{std::string("sound ") + DownloadNoticeDialog::kClickSound});
  }
}

TEST_F(DownloadDialogTest, ALimitedStatusTextIsCutBetweenCharacters) {
  // 127 bytes, then a two-byte character that the 128-byte limit would split.
  const std::string text = std::string(127, 'a') + "\xC3\xA9" + "tail";
  // With false the text comes back whole, all 133 bytes: 127, then 2, then 4.
  downloads_->messages[services::DownloadState::Downloading] = {text};
  EXPECT_EQ(DownloadScriptsCommand::GetDownloadStatusMessages("x", false), text);
  // A cut at byte 128 would keep half of the two-byte character, so the cut moves back to 127. The
  // dots come on top of that, which makes 130 bytes: they do not count against the limit.
  EXPECT_EQ(DownloadScriptsCommand::GetDownloadStatusMessages("x", true),
            std::string(127, 'a') + "...");
  // Both states now have a message, and the failed one wins over the downloading one.
  downloads_->messages[services::DownloadState::Failed] = {"failed first"};
  EXPECT_EQ(DownloadScriptsCommand::GetDownloadStatusMessages("x", true), "failed first");
}

TEST_F(DownloadDialogTest, TheSettingsNameWhatIsDueAtEachLevel) {
  // The outer keys are levels, the next ones content names, the inner ones pack names. The levels
  // stand out of order here. The file must be written before LoadData reads it.
  home_.Write("game/assets/build-pack-settings.json",
              R"({"1": {"VisitFriend": {"visit_friend": {}}}, "5": {"VillageLocation": {"loc": {}}},
                  "3": {"Support": {"support": {}}}})");
  Dlc::Set(Table::Map(
      {{"downloads", Table::Map({{"visit_friend", Table::Map({{"sd_t", "vf.tzar"}})},
                                 {"loc", Table::Map({{"xlarge", ""}, {"sd_t", "loc.tzar"}})}})}}));
  DownloadTriggers::LoadData(true);
  ASSERT_TRUE(DownloadTriggers::IsDataLoaded());
  // Level 8 reaches the packs of levels 1, 3 and 5; without the support pack of level 3, two
  // remain, the lower level first.
  auto list = DownloadTriggers::GetContentList(8);
  ASSERT_EQ(list.size(), 2u);  // the support pack only for a super user
  EXPECT_EQ(list[0].id, "visitfriend");
  ASSERT_EQ(list[0].data.size(), 1u);
  EXPECT_EQ(list[0].data[0].url, "vf.tzar");
  EXPECT_EQ(list[1].id, "villagelocation");
  EXPECT_EQ(list[1].level, 5);
  EXPECT_TRUE(DownloadTriggers::IsContentDownloadable("VillageLocation"));
  // List entries carry the name in lower case, but this lookup needs the spelling of the settings,
  // so an id taken from the list cannot be passed here.
  EXPECT_FALSE(DownloadTriggers::IsContentDownloadable("villagelocation"));
  // The pack of level 5 lies above 4, and the second argument, 2, keeps out the one of level 1.
  EXPECT_EQ(DownloadTriggers::GetContentList(4, 2).size(), 0u);
}

TEST_F(DownloadDialogTest, UnreadableSettingsRequestNothingAndLeaveContentMissing) {
  Dlc::Set(Table::Map({{"downloads", Table::Map({{"loc", Table::Map({{"sd_t", "loc.tzar"}})}})}}));
  EXPECT_FALSE(DownloadTriggers::IsContentMissing("VillageLocation"));  // nothing read yet
  home_.Write("game/assets/build-pack-settings.json", "{ not json");
  DownloadTriggers::LoadData(true);
  EXPECT_FALSE(DownloadTriggers::IsDataLoaded());
  EXPECT_TRUE(DownloadTriggers::GetContentList(100).empty());
  EXPECT_TRUE(DownloadTriggers::IsContentMissing("VillageLocation"));
  // Even with no settings loaded, a download the manager reports as completed counts as present.
  downloads_->SetState("VillageLocation", services::DownloadState::Completed);
  EXPECT_FALSE(DownloadTriggers::IsContentMissing("VillageLocation"));
}

// Settings that read but do not hold levels name the file in their error line.
TEST_F(DownloadDialogTest, SettingsOfTheWrongShapeNameTheFile) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{ not json", "Error occurred while parsing file: assets/build-pack-settings.json"},
      {"[1, 2]",
       "Error occurred while parsing file: assets/build-pack-settings.json: JSON "
       "validation failed"},
      {R"({"first": {}})",
       "Error occurred while parsing file: assets/build-pack-settings.json: "
       "level 'first' is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The first expected text is also the beginning of the other two, so the log is emptied to
    // make each case answer for its own load only.
    engine::ClearLogRecord();
    // The file is written below "game/", while the error line names it from "assets/" on.
    home_.Write("game/assets/build-pack-settings.json", c.text);
    DownloadTriggers::LoadData(true);
    EXPECT_FALSE(DownloadTriggers::IsDataLoaded());
    EXPECT_TRUE(engine::LogContains(c.error));
  }
}

}  // namespace
}  // namespace qm::testing
