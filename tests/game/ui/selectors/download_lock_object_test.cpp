// The download lock's poll: which look each report of the download manager leads to, and the
// status message's length limit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/ui/selectors/download_lock_object.h"

namespace qm::testing {
namespace {

using State = DownloadLockObject::State;

// The rows below are filled by position, so the three flags must keep this order: swapping two of
// them would still compile and silently change what each row means.
struct PollCase {
  const char* name;
  // Empty on the first poll, before a look has been chosen.
  std::optional<State> current;
  bool complete;
  bool failed;
  bool paused;
  State next;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const PollCase& c, std::ostream* os) {
  *os << c.name;
}

class DownloadLockPollTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(DownloadLockPollTest, MovesToTheLookOfWhatTheManagerReports) {
  const PollCase& c = GetParam();
  EXPECT_EQ(DownloadLockObject::NextState(c.current, c.complete, c.failed, c.paused), c.next);
}

// A finished download does not take Failed or Paused straight to Completed: it leads to Running,
// and a second complete report from Running then gives Completed. With failed and paused both set,
// Paused stays Paused and Completed stays Completed.
INSTANTIATE_TEST_SUITE_P(
    Reports, DownloadLockPollTest,
    ::testing::Values(
        PollCase{"first_poll_complete", std::nullopt, true, false, false, State::Completed},
        PollCase{"first_poll_downloading", std::nullopt, false, false, false, State::Running},
        PollCase{"first_poll_failed", std::nullopt, false, true, false, State::Failed},
        PollCase{"running_fails", State::Running, false, true, false, State::Failed},
        PollCase{"running_completes", State::Running, true, false, false, State::Completed},
        PollCase{"running_pauses", State::Running, false, false, true, State::Paused},
        PollCase{"running_goes_on", State::Running, false, false, false, State::Running},
        PollCase{"failure_ends_through_loading", State::Failed, true, false, false, State::Running},
        PollCase{"failure_goes_on", State::Failed, false, true, false, State::Failed},
        PollCase{"pause_ends_through_loading", State::Paused, true, false, false, State::Running},
        PollCase{"pause_goes_on", State::Paused, false, true, true, State::Paused},
        PollCase{"completed_is_final", State::Completed, false, true, true, State::Completed}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });

// The limit counts the kept text without the dots, so 200 bytes become 128 + 3 = 131, while
// exactly 128 pass unchanged.
TEST(DownloadLockMessage, AMessageLongerThan128BytesIsCutWithDots) {
  EXPECT_EQ(DownloadLockObject::LimitMessage(std::string(128, 'a')), std::string(128, 'a'));
  EXPECT_EQ(DownloadLockObject::LimitMessage(std::string(200, 'b')), std::string(128, 'b') + "...");
  EXPECT_EQ(DownloadLockObject::LimitMessage(""), "");
}

}  // namespace
}  // namespace qm::testing
