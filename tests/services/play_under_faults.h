// What a game does with what the friends service hands over, and a play of two friends'
// installations that makes every kind of write in rounds while a test breaks the storage in the
// middle of them; then the rows the storage keeps are counted against what the service told the
// game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "services/local_friends.h"

namespace qm::services::testing {

// What the game does with what the service hands over: a receipt it does not hold is credited,
// every one handed is held and confirmed, and a confirmed one is forgotten; one whose
// confirmation failed is confirmed again.
class GameSide {
 public:
  void Take(const std::string& receipt) {
    if (!held_.count(receipt)) ++credited_[receipt];
    held_.insert(receipt);
    ready_.push_back(receipt);
  }
  void Confirm(LocalFriends& friends) {
    if (ready_.empty()) return;
    friends.ConfirmReceipts(std::exchange(ready_, {}),
                            [this](const std::vector<std::string>& confirmed) {
                              for (const std::string& r : confirmed) held_.erase(r);
                              if (confirmed.empty()) failed_ = true;
                            });
  }
  // Confirms again what a failed confirmation left held.
  void ConfirmHeldAgain(LocalFriends& friends) {
    if (!std::exchange(failed_, false)) return;
    for (const std::string& r : held_) ready_.push_back(r);
    Confirm(friends);
  }
  const std::map<std::string, int>& credited() const { return credited_; }
  bool holds_any() const { return !held_.empty(); }

 private:
  std::map<std::string, int> credited_;  // receipt -> times credited
  std::set<std::string> held_;
  std::vector<std::string> ready_;
  bool failed_ = false;
};

// What a play under faults needs of its test: installations on the storage, the storage's rows,
// and the faults.
struct FaultyStorage {
  // An installation in `home` signed in to `account`, with the test's hooks set.
  std::function<std::shared_ptr<LocalFriends>(const std::string& home, const std::string& account)>
      install;
  // Every write of every installation done and its answers delivered.
  std::function<void()> settle;
  // The first column of the first row of a statement on the storage (-1 when none).
  std::function<int64_t(const std::string& sql)> count;
  // The ids of a table's rows, as receipts of a kind name them.
  std::function<std::set<std::string>(const std::string& kind, const std::string& sql)> receipts;
  // Arms one fault at a random point of a batch's next `writes` writes (random from `random`).
  std::function<void(std::mt19937& random, int writes)> arm;
  // Ends a batch: a fault armed and not met comes now or is dropped, and what it broke is over.
  std::function<void()> end_fault;
  // Disarms the faults for the last writes.
  std::function<void()> disarm;
};

// Ann and Bob befriended, then `rounds` rounds of gifts, their acceptance and confirmation, help
// requests and their answers, visit actions, a cloud upload and a sign-in of a new installation,
// each batch with one fault; then everything left waiting is accepted, answered, handed over and
// confirmed. Nothing the game was told as sent is missing, nothing is there twice, and
// everything handed over is credited once. Prints a line of what it made, after `title`.
inline void PlayUnderFaults(const FaultyStorage& storage, int rounds, unsigned seed,
                            const std::string& title) {
  auto ann = storage.install("a", "Ann");
  auto bob = storage.install("b", "Bob");
  storage.settle();
  ASSERT_EQ(ann->Befriend("Bob"), "");
  storage.settle();

  // What the service told the game.
  int gifts_sent = 0, help_sent = 0, actions_sent = 0;
  std::vector<std::size_t> visit_batches;  // actions in each send, in order
  ann->SetOnGiftSentCallback([&](const std::string&, const std::string&) { ++gifts_sent; });
  ann->SetOnHelpRequestSentCallback([&](const std::string&) { ++help_sent; });
  ann->SetOnVisitActionsSentCallback([&](const SendResponse& r) {
    if (r.code == 0 && !visit_batches.empty())
      actions_sent += static_cast<int>(visit_batches.front());
    if (!visit_batches.empty()) visit_batches.erase(visit_batches.begin());
  });
  GameSide bob_game, ann_game;
  bob->SetOnGiftAccepted([&](const std::string&, const std::string& r) { bob_game.Take(r); });
  bob->SetOnReceiveVisitActionsCallback([&](const std::vector<ReceivedAction>& actions) {
    for (const ReceivedAction& a : actions) bob_game.Take(a.receipt);
  });
  ann->SetOnHelpRequestConfirmed(
      [&](const std::string&, const std::string&, const std::string& r) { ann_game.Take(r); });
  auto confirm = [&] {
    bob_game.Confirm(*bob);
    ann_game.Confirm(*ann);
  };

  std::mt19937 random(seed);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto arm = [&](int writes) { storage.arm(random, std::max(1, writes)); };
  auto end_batch = [&] {
    storage.settle();
    storage.end_fault();
    storage.settle();
    confirm();
  };

  int uploads = 0;
  std::string last_upload;
  int signed_in = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Gifts.
    const int gifts = pick(4, 12);
    arm(gifts);
    for (int i = 0; i < gifts; ++i) ann->SendGift("Bob", "energy_03");
    end_batch();
    // Their acceptance, and the confirmations of what it handed over.
    arm(2);
    bob->AcceptGifts();
    end_batch();
    // Help requests and their answers.
    const int requests = pick(2, 5);
    arm(requests + 1);
    for (int i = 0; i < requests; ++i) ann->SendHelpRequest("tool_item_hook");
    ann->FinishWrites();
    bob->AnswerHelpRequests();
    end_batch();
    ann->SyncIngameData();
    end_batch();
    // Visit actions.
    const int sends = pick(2, 4);
    arm(sends);
    for (int i = 0; i < sends; ++i) {
      std::vector<std::string> actions;
      for (int a = pick(1, 3); a > 0; --a) actions.push_back("clean:" + std::to_string(pick(1, 9)));
      visit_batches.push_back(actions.size());
      ann->SendVisitActions("Bob", actions);
    }
    end_batch();
    bob->SyncIngameData();
    end_batch();
    // A cloud upload.
    arm(1);
    last_upload = "return { version = \"1.10.60\", round = " + std::to_string(round) + " }\n";
    ASSERT_EQ(ann->SetIngameData(std::make_shared<const std::string>(last_upload)), "true");
    ++uploads;
    end_batch();
    // A sign-in of a new installation.
    arm(3);
    storage.install("c" + std::to_string(round), "Cal" + std::to_string(round));
    ++signed_in;
    end_batch();
  }

  // Everything left waiting is accepted, answered, handed over and confirmed.
  storage.disarm();
  for (int i = 0;
       i < 20 && (bob_game.holds_any() || ann_game.holds_any() ||
                  storage.count("SELECT COUNT(*) FROM gifts WHERE taken = 0") != 0 ||
                  storage.count("SELECT COUNT(*) FROM help_requests WHERE delivered = 0") != 0 ||
                  storage.count("SELECT COUNT(*) FROM visit_actions WHERE delivered = 0") != 0);
       ++i) {
    bob->AcceptGifts();
    bob->AnswerHelpRequests();
    storage.settle();
    ann->SyncIngameData();
    bob->SyncIngameData();
    storage.settle();
    confirm();
    bob_game.ConfirmHeldAgain(*bob);
    ann_game.ConfirmHeldAgain(*ann);
    storage.settle();
  }

  // Gifts: each one told as sent is there once, accepted, taken and credited once.
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM gifts"), gifts_sent);
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM gifts WHERE accepted = 1 AND taken = 1"),
            gifts_sent);
  const std::set<std::string> gift_rows = storage.receipts("gift:", "SELECT id FROM gifts");
  // Help requests: each one told as sent is there once, answered, delivered and credited once.
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM help_requests"), help_sent);
  EXPECT_EQ(storage.count(
                "SELECT COUNT(*) FROM help_requests WHERE helper IS NOT NULL AND delivered = 1"),
            help_sent);
  const std::set<std::string> help_rows = storage.receipts("help:", "SELECT id FROM help_requests");
  // Visit actions: each one of a send told as made is there once, delivered and credited once.
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM visit_actions"), actions_sent);
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM visit_actions WHERE delivered = 1"), actions_sent);
  const std::set<std::string> visit_rows =
      storage.receipts("visit:", "SELECT id FROM visit_actions");
  std::map<std::string, int> expected_bob, expected_ann;
  for (const std::string& r : gift_rows) expected_bob[r] = 1;
  for (const std::string& r : visit_rows) expected_bob[r] = 1;
  for (const std::string& r : help_rows) expected_ann[r] = 1;
  EXPECT_EQ(bob_game.credited(), expected_bob);
  EXPECT_EQ(ann_game.credited(), expected_ann);
  // Each upload counted once, the last one kept.
  EXPECT_EQ(storage.count("SELECT revision FROM cloud_saves c JOIN accounts a ON a.id = c.account "
                          "WHERE a.name = 'Ann'"),
            uploads);
  EXPECT_EQ(ann->CloudSave("Ann"), last_upload);
  // Each sign-in made its account once, and each installation registered one device.
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM accounts WHERE name LIKE 'Cal%'"), signed_in);
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM devices"), 2 + signed_in);
  EXPECT_EQ(storage.count("SELECT COUNT(*) FROM devices d JOIN accounts a ON a.id = d.account "
                          "WHERE a.name LIKE 'Cal%'"),
            signed_in);
  std::printf(
      "[ %s ] %d gifts, %d help requests, %d visit actions, %d uploads, %d sign-ins; %zu "
      "gifts credited\n",
      title.c_str(), gifts_sent, help_sent, actions_sent, uploads, signed_in, gift_rows.size());
}

}  // namespace qm::services::testing
