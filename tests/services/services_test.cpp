// The service registry: local implementations by default over the installation's folders, and
// implementations that tests install in their place.
#include "services/services.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "service_test.h"
#include "services/local_analytics.h"
#include "services/local_deals.h"
#include "services/local_friends.h"
#include "services/local_offers.h"
#include "services/local_social.h"
#include "services/local_store.h"

namespace qm::services {
namespace {

// Checks which object the registry hands out for a service, and when that object changes: on
// installing, on new folders and in another run. SetUp points the local implementations at the
// test's own game and user folders, so their work can be read back from files there. The engine
// folder test leaves that call out to reach the fallback, and the bridge test at the end builds
// its object directly, without the registry.
class ServicesTest : public testing::ServiceTest {
 protected:
  void SetUp() override { SetLocalFolders({game(), user(), {}, {}}); }
};

// Counts the reports that reach it and drops everything else. ReportVersion is not overridden
// here, so the base class has to turn it into a SendReport call for the count to rise.
class CountingAnalytics : public AnalyticsService {
 public:
  void SetBundleId(std::string) override {}
  void SetReportingEnabled(bool) override {}
  void SetModeId(std::string) override {}
  void SendReport(AnalyticsReport) override { ++reports; }
  void SendCustomEvent(std::string) override {}
  void ShowAppNeedsUpdate() override {}
  int reports = 0;
};

TEST_F(ServicesTest, DefaultsAreTheLocalImplementationsOverTheFolders) {
  EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Analytics()), nullptr);
  EXPECT_NE(dynamic_cast<LocalStore*>(&Store()), nullptr);
  EXPECT_NE(dynamic_cast<LocalDeals*>(&Deals()), nullptr);
  EXPECT_EQ(&Analytics(), &Analytics());  // one per run
  EXPECT_NE(&Facebook(), &Twitter());

  Analytics().SendCustomEvent("ce_a()");
  // Read back without a frame in between: the event is in the log by the time the call returns.
  EXPECT_EQ(ReadUser("data/kalvo.log"), "event ce_a()\n");

  // The placement's name picks the file: ShowOffer("appOpen") is answered from appOpen.json,
  // written here after the folders were set.
  WriteGame("services/offers/placements/appOpen.json", R"({"offer": {"type": "gift"}})");
  bool shown = false;
  OfferCallbacks cb;
  cb.shown = [&](const std::string&, const std::string&) { shown = true; };
  Offers().SetCallbacks(cb);
  Offers().ShowOffer("appOpen");
  Frame();
  EXPECT_TRUE(shown);

  WriteGame("assets/downloadable/khv_config/config/gifts.nut", "");
  EXPECT_TRUE(Friends().Init("assets/downloadable/khv_config"));
}

TEST_F(ServicesTest, InstalledImplementationsReplaceTheLocalOnesUntilRemoved) {
  auto counting = std::make_shared<CountingAnalytics>();
  // The pointer's type tells which service is replaced; the null pointer further down relies on
  // the same type to say which one to remove.
  Install(std::shared_ptr<AnalyticsService>(counting));
  Analytics().ReportVersion("1.0");
  EXPECT_EQ(counting->reports, 1);
  SetLocalFolders({game(), user(), {}, {}});  // installed ones stay
  EXPECT_EQ(&Analytics(), counting.get());
  Install(std::shared_ptr<AnalyticsService>());
  EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Analytics()), nullptr);
}

TEST_F(ServicesTest, NewFoldersRebuildTheLocalImplementations) {
  Deals().SetScale(4);
  SetLocalFolders({game(), user() / "other", {}, {}});
  // The scale of 4 lived in the old object; reading 1 shows that a new one was built.
  EXPECT_EQ(Deals().Scale(), 1);
  Analytics().SendCustomEvent("ce_b()");
  EXPECT_EQ(ReadUser("other/data/kalvo.log"), "event ce_b()\n");
}

TEST_F(ServicesTest, EachRunHasItsOwnServices) {
  Deals().SetScale(2);
  {
    // The inner run is current until the end of this block; after it the outer run's services
    // answer again, with their scale of 2 intact.
    ScopedRun other;
    EXPECT_EQ(Deals().Scale(), 1);
  }
  EXPECT_EQ(Deals().Scale(), 2);
}

class ServicesEngineFoldersTest : public testing::ServiceTest {};

TEST_F(ServicesEngineFoldersTest, WithoutFoldersTheEngineFoldersAreUsed) {
  engine::SetGameFolder(game().string());
  engine::SetUserFolder(user().string());
  EXPECT_EQ(GetLocalFolders().user, user());
  Analytics().SendCustomEvent("ce_c()");
  EXPECT_EQ(ReadUser("data/kalvo.log"), "event ce_c()\n");
}

TEST(SocialBridgeTest, LoginNeedsAnInitialisedBridge) {
  ScopedRun run;
  auto twitter = std::make_shared<LocalSocial>("twitter");
  // Starts as true, so that the false below can only come from the callback having run. The second
  // login then has to turn it back to true.
  bool result = true;
  twitter->Login([&](bool ok) { result = ok; });
  engine::Frame(16);
  EXPECT_FALSE(result);
  EXPECT_FALSE(twitter->IsLoggedIn());
  twitter->Init("Tweet");
  twitter->Login([&](bool ok) { result = ok; });
  engine::Frame(16);
  EXPECT_TRUE(result);
  EXPECT_TRUE(twitter->IsLoggedIn());
  EXPECT_EQ(twitter->configuration(), "Tweet");
  twitter->Logout();
  EXPECT_FALSE(twitter->IsLoggedIn());
  twitter->Shutdown();
  EXPECT_FALSE(twitter->IsInitialized());
}

}  // namespace
}  // namespace qm::services
