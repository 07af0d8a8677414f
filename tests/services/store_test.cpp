// The local store: prices from the catalogue, past purchases, checksums, purchase reports, and
// receipts kept out of the log.
#include "services/local_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "service_test.h"
#include "services/service_log.h"

namespace qm::services {
namespace {

// Drives a local store built on a catalogue file under the game folder and a purchases file under
// the user folder, which the tests write themselves or leave missing. The fixture counts price
// successes and collects price errors, so a test can tell which callback ran and how often. Price
// answers and purchase reports arrive on a frame after the call, so tests call, check that nothing
// has come yet, run Frame() and then look at the result. Purchase reports also need Start() first,
// while prices, checksums and past purchases are used here without it.
class StoreTest : public testing::ServiceTest {
 protected:
  void SetUp() override {
    store_->SetPriceCallbacks([this] { ++successes_; },
                              [this](const std::string& e) { errors_.push_back(e); });
  }
  void Catalogue(const std::string& json) { WriteGame("services/store/catalogue.json", json); }

  std::shared_ptr<LocalStore> store_ = std::make_shared<LocalStore>(
      game() / "services/store/catalogue.json", user() / "services/store/purchases.json");
  int successes_ = 0;
  std::vector<std::string> errors_;
};

// An id the catalogue lacks does not fail the retrieval: three ids are asked for, one success
// comes, and only "unknown" stays without a price.
TEST_F(StoreTest, PricesOfTheCatalogueAreRetrievedOnALaterFrame) {
  Catalogue(R"({"products": [{"id": "gold1", "price": 0.99},
                             {"id": "gold2", "price": 4.5, "price_text": "4,50 €"},
                             {"id": "other", "price": 1}]})");
  store_->RetrievePrices({"gold1", "gold2", "unknown"});
  EXPECT_TRUE(store_->IsRetrievalInProgress());
  EXPECT_FALSE(store_->PriceText("gold1"));
  Frame();
  EXPECT_EQ(successes_, 1);
  EXPECT_FALSE(store_->IsRetrievalInProgress());
  // gold1 has no price_text, so its text is made from the number, 0.99 giving "$0.99"; gold2's own
  // text is passed on as written.
  EXPECT_EQ(store_->PriceText("gold1"), "$0.99");
  EXPECT_EQ(store_->PriceText("gold2"), "4,50 €");
  EXPECT_FALSE(store_->PriceText("other"));    // not asked for
  EXPECT_FALSE(store_->PriceText("unknown"));  // the store has none
  EXPECT_TRUE(store_->ArePricesRetrieved({"gold1", "gold2"}));
  EXPECT_FALSE(store_->ArePricesRetrieved({"gold1", "unknown"}));
}

// Three causes in turn: no catalogue file, a catalogue whose products are a number instead of a
// list, and a store out of reach. The catalogue is good by the third, so only the connection can
// explain that error.
TEST_F(StoreTest, RetrievalFailsWithoutACatalogueOrAConnection) {
  store_->RetrievePrices({"gold1"});
  Frame();
  Catalogue("{\"products\": 5}");
  store_->RetrievePrices({"gold1"});
  Frame();
  Catalogue(R"({"products": [{"id": "gold1", "price": 0.99}]})");
  store_->SetReachable(false);
  EXPECT_FALSE(store_->IsReachable());
  store_->RetrievePrices({"gold1"});
  EXPECT_TRUE(errors_.size() == 2);  // the third answers later, too
  Frame();
  EXPECT_EQ(successes_, 0);
  EXPECT_EQ(errors_, (std::vector<std::string>{"the product catalogue is unavailable",
                                               "the product catalogue is unavailable",
                                               "the store cannot be reached"}));
  EXPECT_FALSE(store_->IsRetrievalInProgress());
}

TEST_F(StoreTest, ARetrievalThatNeverEndsStaysInProgress) {
  store_->price_answers().NeverAnswerNext();
  store_->RetrievePrices({"gold1"});
  Wait(10000);
  EXPECT_TRUE(store_->IsRetrievalInProgress());
  // The sum is zero only if neither callback ran in the ten seconds.
  EXPECT_EQ(successes_ + static_cast<int>(errors_.size()), 0);
}

// The checksum depends on the product and the whole second: 820000000.7 counts as 820000000, while
// 820000001 gives another value. Zero is left to mean no checksum, as for an empty product id.
TEST_F(StoreTest, ChecksumIsStableNonZeroAndTellsPurchasesApart) {
  double a = store_->PurchaseChecksum("gold1", 820000000);
  EXPECT_NE(a, 0);
  EXPECT_EQ(a, store_->PurchaseChecksum("gold1", 820000000));
  EXPECT_EQ(a, store_->PurchaseChecksum("gold1", 820000000.7));  // whole seconds
  EXPECT_NE(a, store_->PurchaseChecksum("gold1", 820000001));
  EXPECT_NE(a, store_->PurchaseChecksum("gold2", 820000000));
  EXPECT_EQ(store_->PurchaseChecksum("", 820000000), 0);
}

// Of the four entries, gold2 has no time and "junk" is no object, so both are dropped and gold3
// moves up to index 1. Its time of 820000100.9 is cut to 820000100.
TEST_F(StoreTest, PastPurchasesComeFromTheUserFolderAndSkipBadRecords) {
  WriteUser("services/store/purchases.json", R"({"purchases": [
      {"product_id": "gold1", "time": 820000000, "info": "return { money = 500, premium_money = nil }"},
      {"product_id": "gold2"},
      "junk",
      {"product_id": "gold3", "time": 820000100.9, "receipt": "RCPT-4411-secret"}]})");
  auto list = store_->PastPurchases();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].product_id, "gold1");
  EXPECT_EQ(list[0].info, "return { money = 500, premium_money = nil }");
  EXPECT_EQ(list[1].time, 820000100);
  EXPECT_EQ(list[1].receipt, "RCPT-4411-secret");
  // Whatever a log line carries, the receipt does not reach the log.
  ServiceLog("store", "restoring gold3 with RCPT-4411-secret");
  EXPECT_FALSE(engine::LogContains("RCPT-4411-secret"));
  // Only the receipt is replaced; the words around it stay readable in the log.
  EXPECT_TRUE(engine::LogContains("restoring gold3 with [secret]"));
}

// The JSON breaks off inside its list. The store answers with an empty list and a log line instead
// of throwing.
TEST_F(StoreTest, BadPurchasesFileGivesNoPurchases) {
  WriteUser("services/store/purchases.json", "{\"purchases\": [");
  EXPECT_TRUE(store_->PastPurchases().empty());
  EXPECT_TRUE(engine::LogContains("[store] purchases file unreadable"));
}

TEST_F(StoreTest, PurchaseReportsWaitForStartAndArriveOnALaterFrame) {
  std::vector<std::string> calls;
  store_->SetPurchaseCallback(
      [&](const std::string& id, double crc, const std::string& state, const std::string& info) {
        // The mark " crc" is added only for a checksum other than zero, so the expected strings
        // also show which report carried one.
        calls.push_back(id + " " + state + " " + info + (crc != 0 ? " crc" : ""));
      });
  store_->ReportPurchase("gold1", kPurchaseStatePurchased, "return { money = 500 }", 820000000);
  Frame();
  EXPECT_TRUE(calls.empty());
  store_->Start();
  store_->ReportPurchase("gold2", kPurchaseStateCanceled, "");
  EXPECT_TRUE(calls.empty());
  Frame();
  // The report made before Start() was held, not dropped, and comes first. gold2 was reported
  // without a time and has no checksum; its string ends in a space because its info is empty.
  EXPECT_EQ(calls, (std::vector<std::string>{"gold1 PURCHASED return { money = 500 } crc",
                                             "gold2 CANCELED "}));
  auto past = store_->PastPurchases();
  ASSERT_EQ(past.size(), 1u);  // only the completed purchase is kept
  EXPECT_EQ(past[0].product_id, "gold1");
  EXPECT_EQ(past[0].time, 820000000);
}

// The purchases file is written on the writer thread; a later purchase reads what the earlier
// one wrote, so both are kept.
TEST_F(StoreTest, PurchasesAreKeptByTheWriterThread) {
  const std::filesystem::path file = user() / "services/store/purchases.json";
  engine::HoldFileWrites(true);
  store_->ReportPurchase("gold1", kPurchaseStatePurchased, "", 820000000);
  // With writes held, the report returns while no file exists yet, which shows that the call does
  // not write it itself.
  EXPECT_FALSE(std::filesystem::exists(file));
  engine::HoldFileWrites(false);
  store_->ReportPurchase("gold2", kPurchaseStatePurchased, "", 820000100);
  // Both writes must be finished before the file is read back, or the list could miss one.
  engine::WaitForAllFileWrites();
  auto past = store_->PastPurchases();
  ASSERT_EQ(past.size(), 2u);
  EXPECT_EQ(past[0].product_id, "gold1");
  EXPECT_EQ(past[1].product_id, "gold2");
}

TEST_F(StoreTest, StoreTimeCountsFromTheYear2000InLocalTime) {
  engine::SetDeviceTime(kStoreTimeOrigin + 100);
  engine::SetTimeZoneOffset(3600);
  // 100 seconds past the origin plus a zone offset of 3600 gives 3700.
  EXPECT_EQ(LocalStore::TimeNow(), 3700);
}

}  // namespace
}  // namespace qm::services
