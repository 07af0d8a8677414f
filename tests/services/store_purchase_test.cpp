// The local store's purchases: each answer a tester can choose, what the account keeps of it, and
// what a later start of the store delivers again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/disk_wait.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "service_test.h"
#include "services/local_store.h"

namespace qm::services {
namespace {

class StorePurchaseTest : public testing::ServiceTest {
 protected:
  std::shared_ptr<LocalStore> MakeStore() {
    auto store =
        std::make_shared<LocalStore>("", user() / "services/store/purchases.json", account());
    store->SetPurchaseCallback([this](const std::string& id, double crc, const std::string& state,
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

  std::filesystem::path account() const { return home_.path() / account_ / "store/account.json"; }
  // Whether the account on the disk holds a purchase (what the store charged).
  bool Charged() const {
    return qm::testing::TempDir::Read(account().string()).find("product_id") != std::string::npos;
  }

  std::vector<std::string> calls_;
  std::vector<double> checksums_;
  std::string account_ = "service";
};

struct AnswerCase {
  const char* name;
  PurchaseAnswer answer;
  std::vector<std::string> now;         // delivered in the run that bought
  std::size_t listed;                   // past purchases afterwards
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
    ::testing::Values(AnswerCase{"Bought", PurchaseAnswer::Bought, {kBought}, 1, {kBought}},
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
  Frame();  // the account is written for one purchase at a time
  ASSERT_EQ(checksums_.size(), 2u);
  EXPECT_NE(checksums_[0], checksums_[1]);
  // Finishing one leaves the other open.
  store->FinishPurchase("gold1", checksums_[1]);
  Restart();
  EXPECT_EQ(calls_, std::vector<std::string>{"gold1 PURCHASED a"});
  EXPECT_EQ(store->purchase_types(), (std::vector<std::string>{"Regular", "Offer_Bank_ChestDeal"}));
}

// A store asked to give no checksums gives none, with the purchases it delivers and for its past
// purchases, also in a later run (it is the store's own property, kept in its account), and a
// finish without one finishes the product's oldest purchase left open, never another product's.
TEST_F(StorePurchaseTest, AStoreWithoutChecksumsFinishesByProductTheOldestFirst) {
  auto store = MakeStore();
  store->Start();
  store->GiveChecksums(false);
  store->Purchase("gold1", "a", "Regular");
  store->Purchase("stamps1", "s", "Regular");
  store->Purchase("gold1", "b", "Regular");
  // The account is written for one change at a time: the property, then each purchase.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(calls_, (std::vector<std::string>{"gold1 PURCHASED a", "stamps1 PURCHASED s",
                                              "gold1 PURCHASED b"}));
  EXPECT_EQ(checksums_, (std::vector<double>{0, 0, 0}));
  store->FinishPurchase("gold1", 0);
  Frame();
  auto again = Restart();
  EXPECT_EQ(calls_, (std::vector<std::string>{"stamps1 PURCHASED s", "gold1 PURCHASED b"}));
  EXPECT_EQ(checksums_, (std::vector<double>{0, 0}));
  for (const StorePurchaseRecord& past : again->PastPurchases())
    EXPECT_EQ(again->PurchaseChecksum(past.product_id, past.time), 0) << past.product_id;
  // Given again, the checksums come with the purchases still open.
  again->GiveChecksums(true);
  Frame();
  Restart();
  ASSERT_EQ(checksums_.size(), 2u);
  EXPECT_NE(checksums_[0], 0);
  EXPECT_NE(checksums_[1], 0);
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

// With frames that follow the wall clock, a purchase makes no frame wait for the account's
// write: held on the writer thread, the charge is not on the disk and nothing is answered; once
// written, the answer comes on the next frame. Finishing it waits for nothing either.
TEST_F(StorePurchaseTest, APurchaseIsAnsweredOnceItsChargeIsOnTheDiskAndNoFrameWaits) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  auto store = MakeStore();
  store->Start();
  Frame();
  const double waited = engine::GameThreadDiskWaitMs();
  engine::HoldFileWrites(true);
  store->Purchase("gold1", "return { money = 500, premium_money = nil }", "Regular");
  Wait(1000);
  EXPECT_TRUE(calls_.empty());
  EXPECT_FALSE(Charged());
  EXPECT_TRUE(store->PastPurchases().empty());  // what the disk holds
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), waited);
  engine::HoldFileWrites(false);
  engine::WaitForAllFileWrites();  // the write is made between two frames
  const double written = engine::GameThreadDiskWaitMs();
  Frame();
  EXPECT_EQ(calls_, std::vector<std::string>{kBought});
  EXPECT_TRUE(Charged());
  ASSERT_EQ(checksums_.size(), 1u);
  engine::HoldFileWrites(true);
  store->FinishPurchase("gold1", checksums_[0]);
  Wait(100);
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), written);
  engine::HoldFileWrites(false);
  engine::WaitForAllFileWrites();
  Frame();
  Restart();
  EXPECT_TRUE(calls_.empty());  // finished
}

// Two purchases while the account is written: each is written from what the one before left, so
// both are charged, answered in order and delivered again at the next start.
TEST_F(StorePurchaseTest, PurchasesWhileTheAccountIsWrittenAreEachCharged) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  auto store = MakeStore();
  store->Start();
  engine::HoldFileWrites(true);
  store->Purchase("gold1", "a", "Regular");
  store->Purchase("gold2", "b", "Regular");
  Wait(100);
  engine::HoldFileWrites(false);
  for (int i = 0; i < 4; ++i) {
    engine::WaitForAllFileWrites();
    Frame();
  }
  EXPECT_EQ(calls_, (std::vector<std::string>{"gold1 PURCHASED a", "gold2 PURCHASED b"}));
  Restart();
  EXPECT_EQ(calls_, (std::vector<std::string>{"gold1 PURCHASED a", "gold2 PURCHASED b"}));
}

// Killed at each file call of a purchase's charge: the store answers a purchase only when the
// account on the disk holds it, and a start after the kill delivers it again exactly when it does,
// so the game credits a paid purchase once and an unpaid one never.
TEST_F(StorePurchaseTest, AKillAtAnyCallOfTheChargeAnswersOnlyWhatIsOnTheDisk) {
  for (std::size_t at = 1;; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at));
    account_ = "service-" + std::to_string(at);
    calls_.clear();
    auto store = MakeStore();
    store->Start();
    Frame();
    engine::PlanFileFault(engine::KillAtFileCall(at));
    store->Purchase("gold1", "x", "Regular");
    Frame();
    Frame();
    const bool killed = engine::FileLayerKilled();
    const bool answered =
        std::find(calls_.begin(), calls_.end(), "gold1 PURCHASED x") != calls_.end();
    engine::PlanFileFault(std::nullopt);
    const bool charged = Charged();
    EXPECT_TRUE(!answered || charged);
    Restart();
    EXPECT_EQ(calls_,
              charged ? std::vector<std::string>{"gold1 PURCHASED x"} : std::vector<std::string>{});
    if (!killed) {
      EXPECT_TRUE(answered);
      EXPECT_GE(at, 5u);  // written beside, synced, renamed, its folder synced
      break;
    }
  }
}

// ---------------------------------------------------------------- homes on one store account

// Two homes share the store account (a reinstall, a second player on the device): a purchase is
// the home's that bought it. Only that home is delivered it again, lists it as open and finishes
// it; the other never does, and once it is finished no home lists it as open.
class StoreHomesTest : public StorePurchaseTest {
 protected:
  // A started store of a home over the shared account, with its own calls.
  std::shared_ptr<LocalStore> StartHome(const std::string& home, std::vector<std::string>& calls) {
    auto store = std::make_shared<LocalStore>(
        "", home_.path() / home / "services/store/purchases.json", account());
    store->SetPurchaseCallback(
        [&calls](const std::string& id, double, const std::string& state, const std::string& info) {
          calls.push_back(id + " " + state + " " + info);
        });
    store->Start();
    Frame();
    Frame();
    return store;
  }
  static std::vector<bool> Open(LocalStore& store) {
    std::vector<bool> open;
    for (const StorePurchaseRecord& r : store.PastPurchases()) open.push_back(r.open);
    return open;
  }
};

TEST_F(StoreHomesTest, APurchaseIsOnlyTheBuyingHomesUntilItIsFinished) {
  std::vector<std::string> a_calls, b_calls;
  auto a = StartHome("a", a_calls);
  a->AnswerNextPurchase(PurchaseAnswer::Late);
  a->Purchase("gold1", "x", "Regular");
  Frame();
  ASSERT_TRUE(Charged());
  auto b = StartHome("b", b_calls);
  EXPECT_TRUE(b_calls.empty()) << "another home's purchase is not delivered";
  EXPECT_EQ(Open(*b), std::vector<bool>{false});
  b->FinishPurchase("gold1", LocalStore::PurchaseChecksumOf("gold1", b->PastPurchases()[0].time));
  Frame();
  a_calls.clear();
  a = StartHome("a", a_calls);
  EXPECT_EQ(a_calls, std::vector<std::string>{"gold1 PURCHASED x"}) << "b finished nothing";
  EXPECT_EQ(Open(*a), std::vector<bool>{true});
  a->FinishPurchase("gold1", LocalStore::PurchaseChecksumOf("gold1", a->PastPurchases()[0].time));
  Frame();
  for (const char* home : {"a", "b"}) {
    SCOPED_TRACE(home);
    std::vector<std::string> calls;
    auto again = StartHome(home, calls);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Open(*again), std::vector<bool>{false});
  }
}

// A purchase whose answer was lost is delivered to nobody: it is open only to the home that
// bought it, among its past purchases.
TEST_F(StoreHomesTest, ALostAnswerLeavesThePurchaseOpenToTheBuyingHomeOnly) {
  std::vector<std::string> a_calls, b_calls;
  auto a = StartHome("a", a_calls);
  a->AnswerNextPurchase(PurchaseAnswer::Restored);
  a->Purchase("gold1", "x", "Regular");
  Frame();
  Frame();
  EXPECT_TRUE(a_calls.empty());
  auto b = StartHome("b", b_calls);
  a = StartHome("a", a_calls);
  EXPECT_TRUE(a_calls.empty());
  EXPECT_TRUE(b_calls.empty());
  EXPECT_EQ(Open(*a), std::vector<bool>{true});
  EXPECT_EQ(Open(*b), std::vector<bool>{false});
}

// An open purchase that no home took (an account kept before purchases named their home) goes to
// the first home that starts, once its taking is on the disk, and to no other; a kill at any
// file call of the taking leaves it either taken by that home or still free, never both.
TEST_F(StoreHomesTest, AnUntakenPurchaseGoesToTheFirstHomeThatStarts) {
  for (std::size_t at = 1;; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at));
    account_ = "service-" + std::to_string(at);
    home_.Write(account_ + "/store/account.json",
                R"({"purchases": [{"product_id": "gold1", "time": 5000, "info": "x",)"
                R"( "finished": false}]})");
    std::vector<std::string> a_calls, b_calls;
    engine::PlanFileFault(engine::KillAtFileCall(at));
    auto a = std::make_shared<LocalStore>("", home_.path() / "a/services/store/purchases.json",
                                          account());
    a->SetPurchaseCallback([&a_calls](const std::string& id, double, const std::string& state,
                                      const std::string&) { a_calls.push_back(id + " " + state); });
    a->Start();
    Frame();
    Frame();
    const bool killed = engine::FileLayerKilled();
    engine::PlanFileFault(std::nullopt);
    const bool first_run = !a_calls.empty();
    auto b = StartHome("b", b_calls);
    std::vector<std::string> a_again;
    StartHome("a", a_again);
    const bool to_a = first_run || !a_again.empty();
    EXPECT_NE(to_a, !b_calls.empty()) << "delivered to one home";
    for (const auto* calls : {&a_calls, &a_again, &b_calls}) EXPECT_LE(calls->size(), 1u);
    if (!killed) {
      EXPECT_TRUE(first_run);
      EXPECT_TRUE(b_calls.empty());
      break;
    }
  }
}

TEST_F(StorePurchaseTest, AnswerNamesReadBack) {
  for (auto a : {PurchaseAnswer::Bought, PurchaseAnswer::Cancelled, PurchaseAnswer::Failed,
                 PurchaseAnswer::Late, PurchaseAnswer::Restored})
    EXPECT_EQ(PurchaseAnswerNamed(PurchaseAnswerName(a)), a);
  EXPECT_FALSE(PurchaseAnswerNamed("refunded"));
}

}  // namespace
}  // namespace qm::services
