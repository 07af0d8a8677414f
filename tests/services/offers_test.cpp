// The local offers service: offers from files, the player's answers, the chest deal, and
// placement names that could reach outside the offers folder.
#include "services/local_offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/html_log.h"
#include "service_test.h"

namespace qm::services {
namespace {

class OffersTest : public testing::ServiceTest {
 protected:
  void SetUp() override {
    OfferCallbacks cb;
    cb.touched = [this](const auto& p, const auto& j, const auto& c) {
      events_.push_back("touched " + p + " " + j + " " + c);
    };
    cb.shown = [this](const auto& p, const auto& j) { events_.push_back("shown " + p + " " + j); };
    cb.closed = [this](const auto& p, const auto&) { events_.push_back("closed " + p); };
    cb.failed = [this](const auto& p) { events_.push_back("failed " + p); };
    cb.ready = [this](const auto& p, const auto&) { events_.push_back("ready " + p); };
    cb.timed_out = [this](const auto& p, bool claimed) {
      events_.push_back("timed_out " + p + (claimed ? " claimed" : ""));
    };
    offers_->SetCallbacks(cb);
  }
  void Offer(const std::string& placement, const std::string& file) {
    WriteGame("services/offers/placements/" + placement + ".json", file);
  }

  std::shared_ptr<LocalOffers> offers_ = std::make_shared<LocalOffers>(game() / "services/offers");
  std::vector<std::string> events_;
};

TEST_F(OffersTest, AShownOfferIsReadyThenShownWithItsJsonAsWritten) {
  Offer("appOpen", R"({"offer": {"type": "Gold_Deal", "gold_deal": {"item_id": "Coins"}}})");
  offers_->ShowOffer("appOpen");
  EXPECT_TRUE(events_.empty());
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "ready appOpen",
                         R"(shown appOpen {"type":"Gold_Deal","gold_deal":{"item_id":"Coins"}})"}));
  EXPECT_TRUE(offers_->IsShowing("appOpen"));
}

TEST_F(OffersTest, TouchHandsOverTheOfferWithItsCategory) {
  Offer("minigame_win", R"({"offer": {"type": "gift"}, "category": "Offer_Bank_ChestDeal"})");
  offers_->ShowOffer("minigame_win");
  Frame();
  events_.clear();
  EXPECT_TRUE(offers_->Touch("minigame_win"));
  EXPECT_TRUE(events_.empty());
  Frame();
  EXPECT_EQ(events_, std::vector<std::string>{
                         R"(touched minigame_win {"type":"gift"} Offer_Bank_ChestDeal)"});
  EXPECT_FALSE(offers_->Touch("minigame_win"));  // no longer shown
}

TEST_F(OffersTest, TimeOutCarriesTheClaimedFlag) {
  Offer("a", R"({"offer": {}})");
  Offer("b", R"({"offer": {}})");
  offers_->ShowOffer("a");
  offers_->ShowOffer("b");
  Frame();
  events_.clear();
  offers_->ClaimOffer("a");
  offers_->TimeOut("a");
  offers_->TimeOut("b");
  offers_->Close("b");  // already gone
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"timed_out a claimed", "timed_out b"}));
  EXPECT_EQ(offers_->claims(), std::vector<std::string>{"a"});
}

TEST_F(OffersTest, AnOfferTimesOutByItselfAfterItsSeconds) {
  Offer("appOpen", R"({"offer": {}, "timeout_seconds": 30})");
  offers_->ShowOffer("appOpen");
  Frame();
  events_.clear();
  Wait(29900);
  EXPECT_TRUE(events_.empty());
  Wait(200);
  EXPECT_EQ(events_, std::vector<std::string>{"timed_out appOpen"});
}

TEST_F(OffersTest, AClosedOfferDoesNotTimeOutLater) {
  Offer("appOpen", R"({"offer": {}, "timeout_seconds": 1})");
  offers_->ShowOffer("appOpen");
  Frame();
  offers_->Close("appOpen");
  Wait(2000);
  EXPECT_EQ(events_.back(), "closed appOpen");
}

TEST_F(OffersTest, MissingOrBadOffersFail) {
  Offer("bad", "{not json");
  Offer("no_offer", R"({"category": "Regular"})");
  Offer("deep", std::string(500, '[') + std::string(500, ']'));
  for (const char* p : {"missing", "bad", "no_offer", "deep"}) offers_->ShowOffer(p);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"failed missing", "failed bad", "failed no_offer",
                                               "failed deep"}));
  EXPECT_TRUE(engine::LogContains("[offers] offer file of 'bad':"));
}

TEST_F(OffersTest, PlacementsThatNameAnotherFolderAreRefused) {
  // A file the unsafe names would reach if they were joined as they stand.
  WriteGame("services/offers/secret.json", R"({"offer": {"leak": true}})");
  WriteGame("services/secret.json", R"({"offer": {"leak": true}})");
  for (const char* p : {"../secret", "../../secret", "x/../../secret", "/tmp/x", ""})
    offers_->ShowOffer(p);
  Frame();
  EXPECT_EQ(events_.size(), 5u);
  for (const auto& e : events_) EXPECT_EQ(e.rfind("failed", 0), 0u) << e;
  EXPECT_TRUE(engine::LogContains("[offers] refused the placement name '../secret'"));
}

TEST_F(OffersTest, ChestDealIsTheFileOrAnEmptyObject) {
  EXPECT_EQ(offers_->ChestDealJson(), "{}");
  WriteGame("services/offers/chest_deal.json", "[1, 2]");
  EXPECT_EQ(offers_->ChestDealJson(), "{}");
  WriteGame("services/offers/chest_deal.json", R"({ "Type": "chest_deal", "item_id": "Chest_1" })");
  EXPECT_EQ(offers_->ChestDealJson(), R"({"Type":"chest_deal","item_id":"Chest_1"})");
}

}  // namespace
}  // namespace qm::services
