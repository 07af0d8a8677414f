// The local friends service: start from a configuration folder, the first connection state, the
// account, payloads, purchases kept for restore, resource counts and server time.
#include "services/local_friends.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "service_test.h"

namespace qm::services {
namespace {

class FriendsTest : public testing::ServiceTest {
 protected:
  void SetUp() override {
    WriteGame("assets/downloadable/khv_config/config/gifts.nut", "");
    friends_->SetOnConnectionStateChanged([this](int s) { states_.push_back(s); });
  }
  std::shared_ptr<LocalFriends> Make() {
    return std::make_shared<LocalFriends>(std::vector<std::filesystem::path>{user(), game()},
                                          user() / "services/kithaven/account.json");
  }

  std::shared_ptr<LocalFriends> friends_ = Make();
  std::vector<int> states_;
};

TEST_F(FriendsTest, StartsOnlyFromAnExistingConfigurationFolder) {
  EXPECT_FALSE(friends_->Init("cache/assets/downloadable/khv_config"));
  EXPECT_FALSE(friends_->Init("../game/assets/downloadable/khv_config"));
  EXPECT_FALSE(friends_->IsStarted());
  EXPECT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_TRUE(friends_->IsStarted());
  WriteUser("cache/assets/downloadable/khv_config/config/gifts.nut", "");
  EXPECT_TRUE(friends_->Init("cache/assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->started_folder(), "cache/assets/downloadable/khv_config");
  friends_->init_answers().FailNext();
  EXPECT_FALSE(friends_->Init("assets/downloadable/khv_config"));
}

TEST_F(FriendsTest, TheFirstConnectionStateFollowsTheStart) {
  WriteUser("services/kithaven/account.json", R"({"connection_state": 1})");
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_TRUE(states_.empty());
  Frame();
  EXPECT_EQ(states_, std::vector<int>{kConnectionNetworkError});
  friends_->ReportConnectionState(kConnectionConnected);
  Frame();
  EXPECT_EQ(states_, (std::vector<int>{1, 0}));
}

TEST_F(FriendsTest, AccountGivesNameAndTesterMarkOnlyWhileStarted) {
  WriteUser("services/kithaven/account.json", R"({"player_name": "Ann", "tester": true})");
  EXPECT_EQ(friends_->GetPlayerName(), "");
  EXPECT_FALSE(friends_->IsCurrentPlayerTester());
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->GetPlayerName(), "Ann");
  EXPECT_TRUE(friends_->IsCurrentPlayerTester());
  friends_->Destroy();
  EXPECT_EQ(friends_->GetPlayerName(), "");
}

TEST_F(FriendsTest, ABadAccountFileStartsANamelessAccount) {
  WriteUser("services/kithaven/account.json", "{\"player_name\": ");
  EXPECT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->GetPlayerName(), "");
}

TEST_F(FriendsTest, PayloadIsKeptAcrossRunsAndMergeKeepsWhatTheServiceHolds) {
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->MergeIngameDataPayload("cloud");
  EXPECT_EQ(friends_->GetIngameDataPayload(), "cloud");  // empty takes the merged one
  friends_->MergeIngameDataPayload("local");
  EXPECT_EQ(friends_->GetIngameDataPayload(), "cloud");
  friends_->SetIngameDataPayload("set");
  auto next_run = Make();
  ASSERT_TRUE(next_run->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(next_run->GetIngameDataPayload(), "set");
}

TEST_F(FriendsTest, RestoreHandsEachKeptPurchaseOnceOnLaterFrames) {
  std::vector<std::string> restored;
  friends_->SetOnRestorePurchaseCallback([&](const std::string& p) { restored.push_back(p); });
  friends_->Purchase("gold1|1234|return { money = 500 }");
  friends_->Purchase("gold2|return { money = 50 }");
  friends_->RestorePurchases();  // not started: nothing
  Frame();
  EXPECT_TRUE(restored.empty());
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->RestorePurchases();
  EXPECT_TRUE(restored.empty());
  Frame();
  EXPECT_EQ(restored, (std::vector<std::string>{"gold1|1234|return { money = 500 }",
                                                "gold2|return { money = 50 }"}));
}

TEST_F(FriendsTest, ResourceCountsGoBothWays) {
  std::vector<std::string> changes;
  friends_->SetOnResourceCountChangedCallback([&](const std::string& id, double n) {
    changes.push_back(id + "=" + std::to_string(int(n)));
  });
  friends_->SetResourceItemCount("gold", 120);  // accepted before a start
  EXPECT_EQ(friends_->ResourceCount("gold"), 120);
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->ChangeResourceCount("stamps", 30);
  EXPECT_TRUE(changes.empty());
  Frame();
  EXPECT_EQ(changes, std::vector<std::string>{"stamps=30"});
}

TEST_F(FriendsTest, ServerTimeIsTheDeviceTimePlusTheServerOffsetAtTheAnswer) {
  ServerTimeCallback never = [](const ServerTimeResponse&, double) { FAIL(); };
  EXPECT_FALSE(friends_->GetServerTime(never));  // not started
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->SetServerTimeOffset(-3600);
  friends_->RefuseServerTimeRequests(true);
  EXPECT_FALSE(friends_->GetServerTime(never));
  friends_->RefuseServerTimeRequests(false);

  engine::SetDeviceTime(1800000000);
  std::vector<std::string> answers;
  auto record = [&](const ServerTimeResponse& r, double t) {
    answers.push_back(std::to_string(r.code) + " " + r.status + " " +
                      std::to_string(static_cast<long long>(t)));
  };
  friends_->time_answers().LateNext(2000);
  ASSERT_TRUE(friends_->GetServerTime(record));
  friends_->time_answers().FailNext("timeout");
  ASSERT_TRUE(friends_->GetServerTime(record));
  Frame();
  EXPECT_EQ(answers, std::vector<std::string>{"1 timeout 0"});
  Wait(2000);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1],
            "0 OK " + std::to_string(static_cast<long long>(engine::DeviceTime()) - 3600));
}

TEST_F(FriendsTest, AnswersOfAStartThatWasDestroyedAreDropped) {
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  int answers = 0;
  friends_->time_answers().LateNext(1000);
  ASSERT_TRUE(friends_->GetServerTime([&](const ServerTimeResponse&, double) { ++answers; }));
  friends_->Destroy();
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  Wait(2000);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(states_.size(), 1u);  // only the second start's first state
}

TEST_F(FriendsTest, FocusGainReachesTheRegisteredCallbackOnALaterFrame) {
  int gains = 0;
  friends_->SetOnFocusGainCallback([&] { ++gains; });
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->OnFocusGained();
  EXPECT_EQ(gains, 0);
  Frame();
  EXPECT_EQ(gains, 1);
}

}  // namespace
}  // namespace qm::services
