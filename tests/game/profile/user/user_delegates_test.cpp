// A panel's listening to one change delegate: the notices of its own delegate reach it once each,
// from `Listen` until `Stop` or its end, and its stop leaves other listeners alone.
#include "game/profile/user/user_delegates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_run.h"

namespace qm::testing {
namespace {

using User::ChangeDelegate;
using User::ChangeListening;
using User::Delegates;

class ChangeListeningTest : public RunTest {
 protected:
  ChangeListening::Listener Recorder() {
    return [this](const std::string& key, const Value&, const Value&) { heard_.push_back(key); };
  }
  static void Notify(ChangeDelegate Delegates::*delegate, const std::string& key) {
    (User::GetDelegates().*delegate)(key, Value(), Value());
  }
  static std::size_t Listeners(ChangeDelegate Delegates::*delegate) {
    return (User::GetDelegates().*delegate).Size();
  }

  std::vector<std::string> heard_;
  int owner_ = 0;
};

TEST_F(ChangeListeningTest, HearsItsOwnDelegateOnceUntilStopped) {
  ChangeListening listening(&Delegates::onChangeMoney);
  EXPECT_FALSE(listening.IsListening());
  listening.Listen(&owner_, Recorder());
  listening.Listen(&owner_, Recorder());  // listening already: no second listener
  EXPECT_TRUE(listening.IsListening());
  EXPECT_EQ(Listeners(&Delegates::onChangeMoney), 1u);
  Notify(&Delegates::onChangeMoney, "money");
  Notify(&Delegates::onChangeEnergy, "energy.value");
  EXPECT_EQ(heard_, std::vector<std::string>{"money"});

  listening.Stop();
  listening.Stop();
  EXPECT_FALSE(listening.IsListening());
  Notify(&Delegates::onChangeMoney, "premium_money");
  EXPECT_EQ(heard_, std::vector<std::string>{"money"});
  EXPECT_EQ(Listeners(&Delegates::onChangeMoney), 0u);

  // A stopped listening can listen again.
  listening.Listen(&owner_, Recorder());
  Notify(&Delegates::onChangeMoney, "premium_money");
  EXPECT_EQ(heard_, (std::vector<std::string>{"money", "premium_money"}));
}

TEST_F(ChangeListeningTest, ItsEndStopsItAndLeavesOtherListenersAlone) {
  int other = 0;
  ChangeListening stays(&Delegates::onChangeExp);
  stays.Listen(&other, Recorder());
  {
    ChangeListening goes(&Delegates::onChangeExp);
    goes.Listen(&owner_, Recorder());
    ASSERT_EQ(Listeners(&Delegates::onChangeExp), 2u);
  }
  EXPECT_EQ(Listeners(&Delegates::onChangeExp), 1u);
  Notify(&Delegates::onChangeExp, "experience.value");
  EXPECT_EQ(heard_, std::vector<std::string>{"experience.value"});
}

}  // namespace
}  // namespace qm::testing
