// The local download manager: removal of kept packs on a later frame, confined to its folder,
// and per-id states without regard to case.
#include "services/local_downloads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/html_log.h"
#include "service_test.h"

namespace qm::services {
namespace {

namespace fs = std::filesystem;

class DownloadsTest : public testing::ServiceTest {
 protected:
  std::shared_ptr<LocalDownloads> downloads_ = std::make_shared<LocalDownloads>(user());
};

TEST_F(DownloadsTest, ObsoletePacksAreUnmountedAndDeletedOnALaterFrame) {
  std::string old1 = "localdata/downloads/scripts/scripts-pack-r15580.tzar";
  std::string old2 = "localdata/downloads/scripts/scripts-pack-r15548.tzar";
  WriteUser(old1, "pack");
  WriteUser("localdata/downloads/scripts/scripts-pack-r16000.tzar", "current");
  downloads_->Mount(old1);
  int removed = -1;
  downloads_->RemovePacks({old1, old2}, [&](int n) { removed = n; });
  EXPECT_TRUE(fs::exists(user() / old1));  // nothing happens inside the call
  Frame();
  EXPECT_EQ(removed, 1);  // the second was not there
  EXPECT_FALSE(fs::exists(user() / old1));
  EXPECT_FALSE(downloads_->IsMounted(old1));
  EXPECT_TRUE(fs::exists(user() / "localdata/downloads/scripts/scripts-pack-r16000.tzar"));
}

TEST_F(DownloadsTest, PathsOutsideTheDataFolderAreNeverRemoved) {
  std::string outside = home_.Write("precious.txt", "keep me");
  WriteUser("localdata/x", "x");
  int removed = -1;
  downloads_->RemovePacks({"../precious.txt", outside, "localdata/../../precious.txt", "localdata"},
                          [&](int n) { removed = n; });
  Frame();
  EXPECT_EQ(removed, 0);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(user() / "localdata/x"));  // a folder is not a pack
  EXPECT_TRUE(engine::LogContains("[download] refused to remove '../precious.txt'"));
}

TEST_F(DownloadsTest, StatesAreKeptByIdWithoutRegardToCase) {
  downloads_->SetState("QuestInterface", DownloadState::Completed);
  downloads_->SetState("villagelocation", DownloadState::Paused);
  EXPECT_TRUE(downloads_->IsCompleted("questinterface"));
  EXPECT_TRUE(downloads_->IsQueried("QUESTINTERFACE"));
  EXPECT_TRUE(downloads_->IsPaused("VillageLocation"));
  EXPECT_FALSE(downloads_->IsQueried("Loading"));
  EXPECT_EQ(downloads_->State("Loading"), DownloadState::None);
  downloads_->SetState("VillageLocation", DownloadState::None);
  EXPECT_FALSE(downloads_->IsQueried("villagelocation"));
}

TEST_F(DownloadsTest, BaseAddressAndParallelDownloads) {
  downloads_->SetBaseUrl("https://content.example.com/qm/ios/");
  downloads_->SetMaxParallelDownloads(0);
  EXPECT_EQ(downloads_->BaseUrl(), "https://content.example.com/qm/ios/");
  EXPECT_EQ(downloads_->MaxParallelDownloads(), 1);
  downloads_->SetMaxParallelDownloads(3);
  EXPECT_EQ(downloads_->MaxParallelDownloads(), 3);
}

}  // namespace
}  // namespace qm::services
