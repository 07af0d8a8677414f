// The offers bridge against the local offers service and analytics: shown and closed offers in the
// analytics log, touched offers handed on lower-cased, pending placements, the current screen's
// hook, time-outs passed to the waiting dialogs, and bad offer text.
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/rules/managers/offers_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/link_opener.h"
#include "engine/screen.h"
#include "game/bridges/system/offer_processing_screen.h"
#include "game/data/balance/balance_access.h"
#include "game/profile/user/kalvo_log_records.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_analytics.h"
#include "services/local_offers.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

using Texts = std::vector<std::string>;

// A playing screen that takes placements.
class OfferScreen : public engine::Screen, public OfferProcessingScreen {
 public:
  explicit OfferScreen(std::string id) : Screen(std::move(id)) {}
  // Keeps each placement in call order, so a test can compare the whole list and catch a repeated
  // or extra call as well as a missing one.
  void ProcessOffer(const std::string& placement) override { processed.push_back(placement); }
  Texts processed;
};

// Runs the bridge against local services that a test drives by hand. A test writes an offer file,
// calls the bridge, runs frames so the service can answer, then reads the outcome from the
// services, the log or the pending table.
class KalvoOfferManagerTest : public testing::RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(testing::InstallShippedFiles(home_.path() / "game"));
    services::Install(analytics_);
    // This is the folder that Offer() writes its placements under, so a test can add offers after
    // the service has been built.
    offers_ = std::make_shared<services::LocalOffers>(home_.path() / "offers");
    services::Install(offers_);
    Balance::SetRunningGameVersion("1.10.37");
    UserSaves::Prepare();
    UserSaves::InitDelegates();
    Seams::ConnectAll();
    KalvoOfferManager::Init();
  }
  // Pastes offer_json in unquoted, so it must be a complete JSON value. Offer("purchase",
  // R"({"type": "real_deal"})") writes {"offer": {"type": "real_deal"}, "category": "Regular"}.
  // The category is put between quotes without escaping.
  void Offer(const std::string& placement, const std::string& offer_json,
             const std::string& category = "Regular") {
    home_.Write("offers/placements/" + placement + ".json",
                R"({"offer": )" + offer_json + R"(, "category": ")" + category + R"("})");
  }
  // Service answers arrive on later frames, so tests call this after showing, closing, touching or
  // timing out an offer and before checking the result.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }
  Texts Events() const { return analytics_->EventTexts(); }
  // Returns the live table, not a copy: flags set here are the ones Process() reads, and its
  // changes show up here.
  Table& Pending() { return *KalvoLogRecords::getKalvoOffers(); }

  std::shared_ptr<services::LocalAnalytics> analytics_ =
      std::make_shared<services::LocalAnalytics>("");
  std::shared_ptr<services::LocalOffers> offers_;
  // How often the offers manager read the service's current chest deal.
  int chest_checks() const { return offers_->chest_deal_reads(); }
};

TEST_F(KalvoOfferManagerTest, ShownAndClosedOffersGoToAnalytics) {
  Offer("on_the_city_map_enter", R"({"type": "gift"})");
  Offer("purchase", R"({"type": "real_deal"})");
  KalvoOfferManager::ShowOffer("on_the_city_map_enter");
  KalvoOfferManager::ShowOffer("purchase");
  // The chest deal is read inside ShowOffer itself, once per call, so the count is already 2
  // before any frame has run.
  EXPECT_EQ(chest_checks(), 2);
  EXPECT_TRUE(Events().empty());  // the service answers on a later frame
  Frames();
  // Stops the test here if the offer never came up, since the closing events below would then mean
  // nothing.
  ASSERT_TRUE(offers_->IsShowing("on_the_city_map_enter"));
  offers_->Close("on_the_city_map_enter");
  offers_->Close("purchase");
  Frames();
  // The "purchase" offer was shown and closed too but leaves no event. Comparing the full list
  // proves that, along with the order of show before cancel.
  EXPECT_EQ(Events(), (Texts{"ce_specialdeal_show('on_the_city_map_enter')",
                             "ce_specialdeal_cancel('on_the_city_map_enter')"}));
}

TEST_F(KalvoOfferManagerTest, TouchedOfferReachesTheOffersManagerReadCaseBlind) {
  // A stamps deal the player cannot pay waits, read in lower case.
  Offer(
      "appOpen",
      R"({"Type": "Stamps_Deal", "Stamps_Deal": {"Item": "Resource_Coins", "Qty": 100, "Price": 5000}})");
  KalvoOfferManager::ShowOffer("appOpen");
  Frames();
  offers_->Touch("appOpen");
  Frames();
  const Value kept = offersManager::getStoredData("stamps_deal");
  // The value was written "Resource_Coins", so values are lowered as well as keys. The placement
  // in offer_id keeps its capital O, as it is not part of the offer text.
  EXPECT_EQ(GetPath(kept, {"item_id"}), Value("resource_coins"));
  EXPECT_EQ(GetPath(kept, {"price"}), Value(5000));
  EXPECT_EQ(GetPath(kept, {"offer_id"}), Value("appOpen"));
  // A link's address keeps its letters.
  Offer("on_the_city_map_enter",
        R"({"TYPE": "Go_To_Link", "go_to_link": {"Link": "https://Qm.Example/Deal", "Price": 5}})");
  KalvoOfferManager::ShowOffer("on_the_city_map_enter");
  Frames();
  offers_->Touch("on_the_city_map_enter");
  Frames();
  // Calling back() on an empty list is undefined, so the test must stop here if no link was
  // opened.
  ASSERT_FALSE(engine::OpenedLinks().empty());
  EXPECT_EQ(engine::OpenedLinks().back(), "https://Qm.Example/Deal");
}

TEST_F(KalvoOfferManagerTest, OfferTextThatDoesNotDecodeIsDropped) {
  // Calls the handler directly because Offer() would paste this cut-off text into the placement
  // file and break the file's own JSON.
  KalvoOfferManager::OnOfferTouched("appOpen", R"({"type": )", "Regular");
  EXPECT_FALSE(engine::LogContains("[offer] process offer"));
  bool logged = false;
  for (const engine::LogLine& line : engine::LogRecord())
    if (line.text.rfind("[kalvo.offer] Error occurred \"", 0) == 0) {
      logged = true;
      EXPECT_EQ(line.style, engine::LogStyle::RedBold);
      EXPECT_EQ(line.text.back(), '"');
    }
  // Without this flag the test would pass when no line matched, because the checks inside the loop
  // would never run.
  EXPECT_TRUE(logged);
  EXPECT_TRUE(offers_->claims().empty());
}

TEST_F(KalvoOfferManagerTest, ProcessShowsOnlyPendingPlacements) {
  Offer("appOpen", R"({"type": "gift"})");
  Offer("minigame_win", R"({"type": "gift"})");
  Pending().Set("appOpen", true);
  // This placement has an offer file as well, so only its false flag keeps it from being shown.
  Pending().Set("minigame_win", false);
  KalvoOfferManager::Process();
  Frames();
  EXPECT_TRUE(offers_->IsShowing("appOpen"));
  EXPECT_FALSE(offers_->IsShowing("minigame_win"));
  // A handled entry is switched to false and stays in the table.
  EXPECT_EQ(Pending().Get("appOpen"), Value(false));
  EXPECT_EQ(Pending().Get("minigame_win"), Value(false));
  EXPECT_EQ(chest_checks(), 1);
  EXPECT_TRUE(engine::LogContains("[kalvo.offer] processing 'appOpen'"));

  // Handled entries stay false; a second pass shows nothing.
  KalvoOfferManager::Process();
  // The counter runs from the start of the test, so a total still at 1 means the second pass made
  // no further ShowOffer call.
  EXPECT_EQ(chest_checks(), 1);
}

TEST_F(KalvoOfferManagerTest, ProcessWithNothingPendingDoesNothing) {
  KalvoOfferManager::Process();
  EXPECT_EQ(chest_checks(), 0);
  EXPECT_TRUE(Pending().Empty());
}

TEST_F(KalvoOfferManagerTest, ProcessOfferGoesToTheCurrentScreensHook) {
  auto screen = engine::MakeScreen<OfferScreen>("GasStationLocation");
  // The engine gets a plain pointer here, while the local variable holds the screen for the rest
  // of the test.
  engine::SetCurrentScreen(screen.get());
  KalvoOfferManager::ProcessOffer("on_the_city_map_win_scene");
  EXPECT_EQ(screen->processed, (Texts{"on_the_city_map_win_scene"}));
}

TEST_F(KalvoOfferManagerTest, ProcessOfferWithoutHookIsLoggedInRed) {
  const char* failed =
      "[kalvo.offer] process offer failed - no screen instance or proper method was found";
  KalvoOfferManager::ProcessOffer("minigame_win");  // no screen at all
  auto splash = engine::MakeScreen<engine::Screen>("SplashScreen");
  engine::SetCurrentScreen(splash.get());
  KalvoOfferManager::ProcessOffer("minigame_win");  // a screen without the hook
  int red = 0;
  for (const engine::LogLine& line : engine::LogRecord())
    if (line.text == failed && line.style == engine::LogStyle::Red) ++red;
  // One line comes from the call with no screen and one from the screen without the hook; both
  // cases share the same text and style.
  EXPECT_EQ(red, 2);
}

TEST_F(KalvoOfferManagerTest, TimeOutReachesEveryListenerWithTheClaimedFlag) {
  std::vector<std::pair<std::string, bool>> first, second;
  // Only the addresses matter: they give the two listeners distinct owners.
  int owner_a = 0, owner_b = 0;
  KalvoOfferManager::onOfferTimeout().Add(
      &owner_a, [&](const std::string& p, bool claimed) { first.emplace_back(p, claimed); });
  KalvoOfferManager::onOfferTimeout().Add(&owner_b, [&](const std::string& p, bool claimed) {
    if (p != "minigame_fail_time") return;  // a dialog waiting on another placement
    second.emplace_back(p, claimed);
  });
  Offer("on_the_city_map_fail_scene_time", R"({"type": "gift"})");
  KalvoOfferManager::ShowOffer("on_the_city_map_fail_scene_time");
  Frames();
  // Claiming before the time-out is what makes the flag true. The unclaimed case below ends with
  // false.
  KalvoOfferManager::ClaimOffer("on_the_city_map_fail_scene_time");
  offers_->TimeOut("on_the_city_map_fail_scene_time");
  Frames();
  EXPECT_EQ(first,
            (std::vector<std::pair<std::string, bool>>{{"on_the_city_map_fail_scene_time", true}}));
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(engine::LogContains(
      "KalvoOfferManager.OnOfferTimeout(on_the_city_map_fail_scene_time, true)"));
  EXPECT_EQ(offers_->claims(), (Texts{"on_the_city_map_fail_scene_time"}));
}

TEST_F(KalvoOfferManagerTest, AnOfferThatCannotBeShownEndsUnclaimed) {
  std::vector<std::pair<std::string, bool>> ended;
  int owner = 0;
  KalvoOfferManager::onOfferTimeout().Add(
      &owner, [&](const std::string& p, bool claimed) { ended.emplace_back(p, claimed); });
  // No offer file for the placement: the service reports a failure on a later frame.
  KalvoOfferManager::ShowOffer("minigame_fail_time");
  Frames();
  // A failed show comes out through the same delegate as a time-out, so a waiting dialog needs
  // just one listener to learn that the offer is over.
  EXPECT_EQ(ended, (std::vector<std::pair<std::string, bool>>{{"minigame_fail_time", false}}));
}

TEST_F(KalvoOfferManagerTest, PurchaseDelegateCallsItsListeners) {
  int calls = 0;
  KalvoOfferManager::onPurchase().Add(&calls, [&] { ++calls; });
  // The first pair of parentheses fetches the delegate and the second fires it.
  KalvoOfferManager::onPurchase()();
  KalvoOfferManager::onPurchase().RemoveAll();
  // Firing with no listeners left must do nothing, so the count stays at 1.
  KalvoOfferManager::onPurchase()();
  EXPECT_EQ(calls, 1);
}

// A bad offer fails in the offers manager: logged, the game goes on.
TEST_F(KalvoOfferManagerTest, ABadOfferIsLoggedAndTheGameGoesOn) {
  // Two items against one quantity is the mismatch that makes this offer fail; the text itself is
  // valid JSON.
  Offer("appOpen", R"({"type": "gift", "gift": {"item": ["a", "b"], "qty": [1]}})");
  KalvoOfferManager::ShowOffer("appOpen");
  Frames();
  offers_->Touch("appOpen");
  // The touch is handled during these frames, not inside Touch(), so this is where an escaping
  // exception would surface.
  EXPECT_NO_THROW(Frames());
  EXPECT_TRUE(engine::LogContains("Items and quantities sizes are not equal"));
  EXPECT_TRUE(engine::LogContains("[offer] process offer with type 'gift' failed."));
}

}  // namespace
}  // namespace qm
