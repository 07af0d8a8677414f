// The friends-service bridge's first share: its start from the settings and the configuration
// folders, the refresh after a data update and the connection-state queue (the purchase payloads
// it keeps are kithaven_purchases_test.cpp's).
#include "game/bridges/kithaven/kithaven.h"

#include <gtest/gtest.h>

#include "core/data_text.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/settings_file.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_proxy.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Starts the bridge against separate game and user folders in a temporary home. Each test chooses
// which of the two holds a configuration, then reads from the bridge, the service and the log what
// was started and from where.
class KithavenBridgeTest : public RunTest {
 protected:
  // Has to run before Kithaven::Init, which depends on the settings and folders prepared here. The
  // return type is void because the ASSERT inside requires it.
  void Use(const std::string& settings, bool shipped_config = true, bool cached_config = false) {
    home_.Write("game/settings.ini", settings);
    // The file is empty: what matters to these tests is that the configuration folder is there.
    if (shipped_config) home_.Write("game/assets/downloadable/khv_config/config/gifts.nut", "");
    if (cached_config)
      home_.Write("user/cache/assets/downloadable/khv_config/config/gifts.nut", "");
    engine::SetGameFolder((home_.path() / "game").string());
    // Created explicitly, since without a cached configuration nothing has made this folder yet.
    std::filesystem::create_directories(home_.path() / "user");
    engine::SetUserFolder((home_.path() / "user").string());
    engine::SwitchToGameFolder();
    ASSERT_TRUE(engine::SetSettingsFile("settings.ini"));
  }
  services::LocalFriends& Friends() {
    // The cast is to a reference, so it throws std::bad_cast if another kind of service is
    // installed instead of returning null.
    return dynamic_cast<services::LocalFriends&>(services::Friends());
  }
};

TEST_F(KithavenBridgeTest, TheServiceStartsOnlyWhenTheSettingsEnableIt) {
  struct Case {
    const char* name;
    const char* settings;
    bool started;
  };
  const Case cases[] = {
      {"absent", "[game]\n", false},
      {"off", "[game]\nkhv_enabled = false\n", false},
      {"on", "[game]\nkhv_enabled = true\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A run of its own for each case, built and ended inside the loop.
    qm::testing::TestRun run;
    Use(c.settings);
    Kithaven::Init();
    EXPECT_EQ(Kithaven::Initialized(), c.started);
    // None of the settings mention universal login, so it stays off even when the service starts.
    // Visiting friends is enabled in all three cases, started or not.
    EXPECT_FALSE(Kithaven::UseUniversalLogin());
    EXPECT_TRUE(Kithaven::VisitFriendEnabled());
  }
}

TEST_F(KithavenBridgeTest, TheDownloadedConfigurationIsTriedFirst) {
  // Both folders hold a configuration, so the choice of the cached one is a matter of order and
  // not of what exists.
  Use("[game]\nkhv_enabled = true\n", true, true);
  Kithaven::Init();
  EXPECT_TRUE(Kithaven::Initialized());
  EXPECT_EQ(Friends().started_folder(), Kithaven::CachePath);
  EXPECT_TRUE(engine::LogContains("[kithaven] start initializing from user cache folder"));
}

TEST_F(KithavenBridgeTest, AFailedStartFromTheDownloadedFolderFallsBackToTheShippedOne) {
  Use("[game]\nkhv_enabled = true\n", true, true);
  // Only the next start is made to fail. The first attempt, from the cache, uses that up and the
  // second, from the shipped folder, succeeds.
  Friends().init_answers().FailNext();
  Kithaven::Init();
  EXPECT_TRUE(Kithaven::Initialized());
  EXPECT_EQ(Friends().started_folder(), Kithaven::DefaultPath);
  EXPECT_TRUE(engine::LogContains("[kithaven] initializing from user cache folder FAILED"));
}

TEST_F(KithavenBridgeTest, ARefreshRestartsOnlyWhenAnUpdateBroughtAConfiguration) {
  Use("[game]\nkhv_enabled = true\n");
  Kithaven::Init();
  // Removes the lines of the first start, so an empty log proves that a refresh with nothing
  // pending did not even log.
  engine::ClearLogRecord();
  Kithaven::Refresh();  // nothing pending
  EXPECT_TRUE(engine::LogRecord().empty());

  // The balance proxy marks the refresh after an applied update.
  Kithaven::SetNeedRefresh(true);
  Kithaven::Refresh();
  // The mark is used up even though no configuration had arrived, and the running service is left
  // as it was.
  EXPECT_FALSE(Kithaven::NeedRefresh());
  EXPECT_TRUE(engine::LogContains("[kithaven] nothing was retrieved, no need to re-initialize"));
  EXPECT_TRUE(Kithaven::Initialized());

  home_.Write("user/cache/assets/downloadable/khv_config/config/gifts.nut", "");
  // Set again because the refresh before cleared it. This time the cache folder holds a
  // configuration, so the service moves over to it.
  Kithaven::SetNeedRefresh(true);
  Kithaven::Refresh();
  EXPECT_TRUE(engine::LogContains("[kithaven] need re-initializing"));
  EXPECT_TRUE(Kithaven::Initialized());
  EXPECT_EQ(Friends().started_folder(), Kithaven::CachePath);
}

TEST_F(KithavenBridgeTest, OnlyTheFirstConnectionStateCountsAndOnlyWithUniversalLogin) {
  struct Case {
    const char* name;
    const char* balance_flag;
    // Both states are queued in the order they came, yet the first connection state stays 1 after
    // the 0. With the switch off, nothing is queued at all.
    std::vector<int> queued;
  };
  const Case cases[] = {
      {"universal login on", "true", {1, 0}},
      {"the balance's switch off", "false", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    // The settings allow universal login in both cases, so the balance flag alone makes the
    // difference.
    Use("[game]\nkhv_enabled = true\nkhv_login = true\n");
    DataReadResult read = ReadDataText(
        std::string("balance = { khvl_universal_login_enable = ") + c.balance_flag + " }\n",
        "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    // Published before Kithaven::Init, so the flag is in place when the bridge starts.
    Balance::Publish(Balance::Ref(Value(read.table)));
    Kithaven::Init();
    Kithaven::OnConnectionStateChanged(1);
    Kithaven::OnConnectionStateChanged(0);
    EXPECT_EQ(Kithaven::ConnectionStateQueue(), c.queued);
    // The first state is asked for only when something was queued.
    if (!c.queued.empty()) {
      EXPECT_EQ(Kithaven::FirstConnectionState(), 1);
    }
  }
}

}  // namespace
}  // namespace qm::testing
