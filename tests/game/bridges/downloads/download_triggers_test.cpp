// The Apple store's download request: when it exists, when the player has to be asked, and the
// confirmation that releases the suspended downloads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bridges/downloads/download_triggers.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user_small_records.h"
#include "services/local_downloads.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// Each test gets a new fixture and so a new download manager. SetUp installs no store, so a test
// calls UseStore before it asks DownloadTriggers anything.
class DownloadRequestTest : public BaseTest {
 protected:
  // The base set-up runs first, then the constants, and last the manager is installed, so that
  // DownloadTriggers and the test work on the same object.
  void SetUp() override {
    BaseTest::SetUp();
    Constants::Initialize();
    services::Install(downloads_);
  }

  // Replaces the store information with a minimal table in which only the id varies between calls.
  static void UseStore(std::string_view id) {
    StoreInfo::Install(Table::Map({{"id", std::string(id)},
                                   {"url", "https://store.example/quillmarsh"},
                                   {"bundle_id", Table::Map({{"tablet", "com.example.qm"}})},
                                   {"purchases", Table::New()}}),
                       "download test store");
  }

  std::shared_ptr<services::LocalDownloads> downloads_ =
      std::make_shared<services::LocalDownloads>("");
};

TEST_F(DownloadRequestTest, ThePlayerIsAskedOnlyOnTheAppleStoreWhileDownloadsWaitForHim) {
  struct Case {
    const char* name;
    std::string_view store;
    int confirmation_state;
    bool suspended;
    bool available;
    bool needed;
  };
  // The first row is the only one that needs a request; the others each change one condition of
  // it: nothing suspended, automatic downloads, or another store, where the request is not even
  // available.
  const Case cases[] = {
      {"apple, asking, waiting", Store::APPLE, services::kDownloadConfirmationNeeded, true, true,
       true},
      {"apple, asking, nothing waits", Store::APPLE, services::kDownloadConfirmationNeeded, false,
       true, false},
      {"apple, automatic", Store::APPLE, services::kDownloadAutomatically, true, true, false},
      {"google", Store::GOOGLE, services::kDownloadConfirmationNeeded, true, false, false},
      {"amazon", Store::AMAZON, services::kDownloadConfirmationNeeded, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseStore(c.store);
    User::setDownloadConfirmationState(c.confirmation_state);
    // A new manager for each row, since a suspended pack would carry over: the first row's
    // WinterEvent would still wait in the second, which expects nothing waiting. It has to be
    // installed again, or the triggers would go on asking the old one.
    downloads_ = std::make_shared<services::LocalDownloads>("");
    services::Install(downloads_);
    if (c.suspended) downloads_->Suspend("WinterEvent");
    EXPECT_EQ(DownloadTriggers::IsDownloadRequestAvailable(), c.available);
    EXPECT_EQ(DownloadTriggers::IsDownloadRequestNeeded(), c.needed);
  }
}

TEST_F(DownloadRequestTest, AConfirmationReleasesTheSuspendedDownloads) {
  UseStore(Store::APPLE);
  downloads_->Suspend("WinterEvent");
  downloads_->Suspend("CommonInterface");
  // Shows that a request was pending; without it the check after the confirmation could pass with
  // nothing released.
  ASSERT_TRUE(DownloadTriggers::IsDownloadRequestNeeded());
  // Only CommonInterface is named, yet WinterEvent is expected to start as well.
  DownloadTriggers::ConfirmDownloads("CommonInterface");
  EXPECT_FALSE(DownloadTriggers::IsDownloadRequestNeeded());
  // Suspended as WinterEvent and found in lower case, so the state does not depend on the id's
  // case, while the confirmation below keeps the spelling it was given.
  EXPECT_EQ(downloads_->State("winterevent"), services::DownloadState::Downloading);
  EXPECT_EQ(downloads_->confirmations(), (std::vector<std::string>{"CommonInterface"}));
}

}  // namespace
}  // namespace qm::testing
