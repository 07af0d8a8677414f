// The server-time correction learned from the friends service.
#include "game/bridges/kithaven/kithaven_time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

// The local service, counting the server-time requests it accepts.
class CountingFriends : public services::LocalFriends {
 public:
  using LocalFriends::LocalFriends;
  // Counts only requests the base class accepted, so a refused one leaves the number unchanged.
  // The callback is moved on and must not be used after that call.
  bool GetServerTime(services::ServerTimeCallback callback) override {
    const bool sent = LocalFriends::GetServerTime(std::move(callback));
    if (sent) ++requests;
    return sent;
  }
  int requests = 0;
};

class KithavenTimeTest : public testing::RunTest {
 protected:
  void SetUp() override {
    // The folder has to exist before the service is started from it; "khv" is relative to the root
    // passed to the service below.
    std::filesystem::create_directories(home_.path() / "khv");
    friends_ =
        std::make_shared<CountingFriends>(std::vector<std::filesystem::path>{home_.path()}, "");
    ASSERT_TRUE(friends_->Init("khv"));
    services::Install(friends_);
  }
  std::shared_ptr<CountingFriends> friends_;
};

TEST_F(KithavenTimeTest, DeviceTimeUntilAServerTimeArrives) {
  EXPECT_EQ(KithavenTime::Get(), engine::DeviceTime());
  EXPECT_EQ(KithavenTime::GetCorrection(), 0);
}

TEST_F(KithavenTimeTest, ADeviceAheadOfTheServerIsCorrectedBack) {
  // The correction is server time minus device time and is added to the device time: a device at
  // 10000 with a correction of -3600 gives 6400.
  friends_->SetServerTimeOffset(-3600);
  KithavenTime::OnFocusGainCallback();
  EXPECT_EQ(KithavenTime::GetCorrection(), 0);  // the answer comes on a later frame
  engine::Frame(16);
  EXPECT_EQ(KithavenTime::GetCorrection(), -3600);
  EXPECT_EQ(KithavenTime::Get(), engine::DeviceTime() - 3600);
  EXPECT_TRUE(engine::LogContains("[kithaven] server time response succeeded - OK"));
}

TEST_F(KithavenTimeTest, NoServerTimeKeepsTheCorrection) {
  // Takes a server time, not a difference: the device time plus 120 yields a correction of 120.
  KithavenTime::OverseeCorrection(engine::DeviceTime() + 120);
  EXPECT_EQ(KithavenTime::GetCorrection(), 120);
  // Zero and negative values mean that no time is known. Taken as real times, they would push the
  // correction back by the whole device time.
  KithavenTime::OverseeCorrection(0);
  KithavenTime::OverseeCorrection(-5);
  EXPECT_EQ(KithavenTime::GetCorrection(), 120);
  friends_->time_answers().FailNext("offline");
  KithavenTime::OnFocusGainCallback();
  engine::Frame(16);
  EXPECT_EQ(KithavenTime::GetCorrection(), 120);
  EXPECT_TRUE(engine::LogContains("[kithaven] server time response failed - offline"));
}

TEST_F(KithavenTimeTest, OneRequestAtATime) {
  KithavenTime::OnFocusGainCallback();
  // Ignored while the first request waits for its answer. The frame below delivers it, and only
  // then is another request sent.
  KithavenTime::OnFocusGainCallback();
  EXPECT_EQ(friends_->requests, 1);
  engine::Frame(16);
  KithavenTime::OnFocusGainCallback();
  EXPECT_EQ(friends_->requests, 2);
}

TEST_F(KithavenTimeTest, ARefusedRequestLeavesNothingPending) {
  friends_->RefuseServerTimeRequests(true);
  KithavenTime::OnFocusGainCallback();
  friends_->RefuseServerTimeRequests(false);
  // Had the refusal left a request marked as pending, this call would be dropped and the count
  // would stay 0.
  KithavenTime::OnFocusGainCallback();
  EXPECT_EQ(friends_->requests, 1);
}

}  // namespace
}  // namespace qm
