// The local store's purchases: each answer a tester can choose, what the account keeps of it, and
// what a later start of the store delivers again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "service_test.h"
#include "services/local_store.h"

namespace qm::services {
namespace {

class StorePurchaseTest : public testing::ServiceTest {
 protected:
  std::shared_ptr<LocalStore> MakeStore() {
    auto store = std::make_shared<LocalStore>("", user() / "services/store/purchases.json",
                                              home_.path() / "service/store/account.json");
    store->SetPurchaseCallback(
        [this](const std::string& id, double crc, const std::string& state,
               const std::string& info) {
          calls_.push_back(id + " " + state + " " + info);
          checksums_.push_back(crc);
        });
    return store;
  }
  // A new run of the game: a new store over the same account, started.
  std::shared_ptr<LocalStore> Restart() {
    calls_.clear();
    checksums_.clear();
    auto store = MakeStore();
    store->Start();
    Frame();
    return store;
  }

  std::vector<std::string> calls_;
  std::vector<double> checksums_;
};

struct AnswerCase {
  const char* name;
  PurchaseAnswer answer;
  std::vector<std::string> now;        // delivered in the run that bought
  std::size_t listed;                  // past purchases afterwards
  std::vector<std::string> next_start;  // delivered at the next start (nothing finished)
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class StoreAnswerTest : public StorePurchaseTest,
                        public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StoreAnswerTest, EachAnswerIsDeliveredAndKeptAsTheStoreWould) {
  const AnswerCase& c = GetParam();
  engine::SetDeviceTime(kStoreTimeOrigin + 5000);
  auto store = MakeStore();
  store->Start();
  store->AnswerNextPurchase(c.answer);
  store->Purchase("gold1", "return { money = 500, premium_money = nil }", "Regular");
  EXPECT_TRUE(calls_.empty());  // never inside the call
  Frame();
  EXPECT_EQ(calls_, c.now);
  EXPECT_EQ(store->PastPurchases().size(), c.listed);
  EXPECT_EQ(store->purchase_types(), std::vector<std::string>{"Regular"});
  Restart();
  EXPECT_EQ(calls_, c.next_start);
}

const std::string kBought = "gold1 PURCHASED return { money = 500, premium_money = nil }";

INSTANTIATE_TEST_SUITE_P(
    Answers, StoreAnswerTest,
    ::testing::Values(
        AnswerCase{"Bought", PurchaseAnswer::Bought, {kBought}, 1, {kBought}},
        AnswerCase{"Cancelled",
                   PurchaseAnswer::Cancelled,
                   {"gold1 CANCELED return { money = 500, premium_money = nil }"},
                   0,
                   {}},
        AnswerCase{"Failed",
                   PurchaseAnswer::Failed,
                   {"gold1 FAILED return { money = 500, premium_money = nil }"},
                   0,
                   {}},
        AnswerCase{"Late", PurchaseAnswer::Late, {}, 1, {kBought}},
        AnswerCase{"Restored", PurchaseAnswer::Restored, {}, 1, {}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(StorePurchaseTest, AFinishedPurchaseIsNotDeliveredAgainButStaysListed) {
  auto store = MakeStore();
  store->Start();
  store->Purchase("gold1", "return { money = 500 }", "Regular");
  Frame();
  ASSERT_EQ(checksums_.size(), 1u);
  EXPECT_NE(checksums_[0], 0);
  store->FinishPurchase("gold1", checksums_[0]);
  auto again = Restart();
  EXPECT_TRUE(calls_.empty());
  auto past = again->PastPurchases();
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(again->PurchaseChecksum(past[0].product_id, past[0].time),
            store->PurchaseChecksum("gold1", past[0].time));
}

TEST_F(StorePurchaseTest, PurchasesInOneSecondGetTheirOwnChecksums) {
  auto store = MakeStore();
  store->Start();
  store->Purchase("gold1", "a", "Regular");
  store->Purchase("gold1", "b", "Offer_Bank_ChestDeal");
  Frame();
  ASSERT_EQ(checksums_.size(), 2u);
  EXPECT_NE(checksums_[0], checksums_[1]);
  // Finishing one leaves the other open.
  store->FinishPurchase("gold1", checksums_[1]);
  Restart();
  EXPECT_EQ(calls_, std::vector<std::string>{"gold1 PURCHASED a"});
  EXPECT_EQ(store->purchase_types(),
            (std::vector<std::string>{"Regular", "Offer_Bank_ChestDeal"}));
}

TEST_F(StorePurchaseTest, AnUnreachableStoreFailsAndChargesNothing) {
  auto store = MakeStore();
  store->Start();
  store->SetReachable(false);
  store->Purchase("gold1", "x", "Regular");
  Frame();
  EXPECT_EQ(calls_, std::vector<std::string>{"gold1 FAILED x"});
  EXPECT_TRUE(store->PastPurchases().empty());
}

TEST_F(StorePurchaseTest, AnswerNamesReadBack) {
  for (auto a : {PurchaseAnswer::Bought, PurchaseAnswer::Cancelled, PurchaseAnswer::Failed,
                 PurchaseAnswer::Late, PurchaseAnswer::Restored})
    EXPECT_EQ(PurchaseAnswerNamed(PurchaseAnswerName(a)), a);
  EXPECT_FALSE(PurchaseAnswerNamed("refunded"));
}

}  // namespace
}  // namespace qm::services
