// The local update checker: a periodic check of a local server folder every `interval` seconds
// of engine time, its three callbacks, and the applied copies under the cache folder.
#include "services/local_update_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "service_test.h"

namespace qm::services {
namespace {

namespace fs = std::filesystem;

// Runs a local update checker against a server folder that the tests fill on disk, and records its
// callbacks as strings in the order they come. Time moves only through Wait(), in milliseconds,
// and Frame(), while the checker's interval is in seconds. A check that finds new files fetches
// them and reports "ready"; ApplyUpdates() then copies them into the cache on a later frame,
// reporting "started" and "finished" with its result. Tests clear the events between these two
// steps to look at one of them alone.
class UpdateCheckerTest : public testing::ServiceTest {
 protected:
  void SetUp() override {
    checker_->Init("https://updates.example.com/qmhkv/");
    checker_->Create(Descriptor("assets/downloadable", 15));
  }
  // The callbacks are set after the descriptor is built and write to the fixture's events_, so a
  // second checker given such a descriptor reports into the same list.
  UpdateCheckerDescriptor Descriptor(const std::string& name, double interval) {
    UpdateCheckerDescriptor d{name, "1.5.2", interval, {}};
    d.callbacks.updates_ready = [this] { events_.push_back("ready"); };
    d.callbacks.apply_updates_started = [this] { events_.push_back("started"); };
    d.callbacks.apply_updates_finished = [this](bool ok) {
      events_.push_back(ok ? "finished true" : "finished false");
    };
    return d;
  }
  // The path is the address given to Init() without its scheme, followed by the watched folder's
  // name. It must change together with SetUp(), or the checker looks elsewhere.
  void Serve(const std::string& file, const std::string& bytes) {
    WriteGame("services/updates/updates.example.com/qmhkv/assets/downloadable/" + file, bytes);
  }
  // A file that is not in the cache reads as an empty string, which tests use to show that nothing
  // was applied.
  std::string Cached(const std::string& file) const {
    return ReadUser("cache/assets/downloadable/" + file);
  }

  std::shared_ptr<LocalUpdateChecker> checker_ = std::make_shared<LocalUpdateChecker>(
      game() / "services/updates", user() / "services/updates_staging", user() / "cache");
  std::vector<std::string> events_;
};

// The first check falls between 14.9 and 15.1 seconds, the second before 30.1. The second finds
// the same file already fetched, so it runs without another "ready".
TEST_F(UpdateCheckerTest, ChecksEveryIntervalOfEngineTime) {
  Serve("balance.tbl", "balance = { revision = 2 }");
  Wait(14900);
  EXPECT_EQ(checker_->checks_run(), 0);
  EXPECT_TRUE(events_.empty());
  Wait(200);
  EXPECT_EQ(checker_->checks_run(), 1);
  EXPECT_EQ(events_, std::vector<std::string>{"ready"});
  EXPECT_TRUE(checker_->HasUpdates());
  EXPECT_EQ(Cached("balance.tbl"), "");  // fetched, not applied
  Wait(15000);
  EXPECT_EQ(checker_->checks_run(), 2);
  EXPECT_EQ(events_.size(), 1u);  // nothing new the second time
}

TEST_F(UpdateCheckerTest, ApplyCopiesTheFetchedFilesIntoTheCache) {
  Serve("balance.tbl", "balance = {}");
  Serve("khv_config/config/gifts.nut", "gifts");
  // Just over 15 seconds, enough for exactly one check.
  Wait(15016);
  events_.clear();
  checker_->ApplyUpdates();
  EXPECT_TRUE(events_.empty());
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"started", "finished true"}));
  EXPECT_EQ(Cached("balance.tbl"), "balance = {}");
  EXPECT_EQ(Cached("khv_config/config/gifts.nut"), "gifts");
  EXPECT_FALSE(checker_->HasUpdates());
}

// Three checks, about 15 seconds apart: the first fetches v1, the second compares it with the
// applied copy and stays silent, the third sees the new content.
TEST_F(UpdateCheckerTest, ChangedFilesAreFetchedAgainAndCachedOnesAreNot) {
  Serve("balance.tbl", "v1");
  Wait(15016);
  checker_->ApplyUpdates();
  Frame();
  events_.clear();
  Wait(15000);
  EXPECT_TRUE(events_.empty());  // the cache already holds v1
  Serve("balance.tbl", "v2 is longer");
  Wait(15000);
  EXPECT_EQ(events_, std::vector<std::string>{"ready"});
}

// A failed apply still reports "started", keeps the old copy and keeps what was fetched. The
// second ApplyUpdates() therefore succeeds at once, with no new check in between.
TEST_F(UpdateCheckerTest, AFailedApplyLeavesTheCacheAndTheUpdatePending) {
  Serve("balance.tbl", "new");
  WriteUser("cache/assets/downloadable/balance.tbl", "old");
  Wait(15016);
  events_.clear();
  checker_->apply_answers().FailNext("disk full");
  checker_->ApplyUpdates();
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"started", "finished false"}));
  EXPECT_EQ(Cached("balance.tbl"), "old");
  EXPECT_TRUE(checker_->HasUpdates());
  checker_->ApplyUpdates();
  Frame();
  EXPECT_EQ(Cached("balance.tbl"), "new");
}

TEST_F(UpdateCheckerTest, ApplyWithNothingFetchedAppliesNothing) {
  checker_->ApplyUpdates();
  Frame();
  // Having nothing to apply counts as a failed apply, not as an empty success.
  EXPECT_EQ(events_, (std::vector<std::string>{"started", "finished false"}));
}

// A failed check calls none of the callbacks; the file is found at the next interval, about 30
// seconds in.
TEST_F(UpdateCheckerTest, AFailedCheckFindsNothingAndTheNextOneDoes) {
  Serve("balance.tbl", "new");
  checker_->check_answers().FailNext("offline");
  Wait(15016);
  EXPECT_TRUE(events_.empty());
  Wait(15000);
  EXPECT_EQ(events_, std::vector<std::string>{"ready"});
}

TEST_F(UpdateCheckerTest, ANewDescriptorReplacesThePeriodOfTheOld) {
  checker_->Create(Descriptor("assets/downloadable", 60));
  // The replaced period of 15 seconds would have run checks by now. The new one of 60 runs its
  // first between 45 and 60.1 seconds.
  Wait(45000);
  EXPECT_EQ(checker_->checks_run(), 0);
  Wait(15100);
  EXPECT_EQ(checker_->checks_run(), 1);
}

// One link to a folder and one to a file, both leading outside the served folder. They are skipped
// without failing the check, since balance.tbl beside them is still applied.
TEST_F(UpdateCheckerTest, LinksInTheServerFolderAreNotFollowed) {
  std::string secret = home_.Write("secret/key.txt", "secret");
  Serve("balance.tbl", "b");
  fs::create_directory_symlink(
      fs::path(secret).parent_path(),
      game() / "services/updates/updates.example.com/qmhkv/assets/downloadable/linked");
  fs::create_symlink(
      secret, game() / "services/updates/updates.example.com/qmhkv/assets/downloadable/key.txt");
  Wait(15016);
  checker_->ApplyUpdates();
  Frame();
  EXPECT_EQ(Cached("balance.tbl"), "b");
  EXPECT_FALSE(fs::exists(user() / "cache/assets/downloadable/key.txt"));
  EXPECT_FALSE(fs::exists(user() / "cache/assets/downloadable/linked"));
}

TEST_F(UpdateCheckerTest, UnsafeWatchedFoldersAndAddressesAreRefused) {
  auto checker = std::make_shared<LocalUpdateChecker>(game() / "services/updates",
                                                      user() / "staging", user() / "cache");
  checker->Init("https://updates.example.com/qmhkv/");
  checker->Create(Descriptor("../../etc", 15));
  EXPECT_FALSE(checker->ServerFolder());
  EXPECT_TRUE(engine::LogContains("[update] refused the watched folder '../../etc'"));
  // The watched folder is a good one this time, so the refusal can only come from the address,
  // whose path climbs out of the server folder.
  checker->Init("https://updates.example.com/../../../");
  checker->Create(Descriptor("assets/downloadable", 15));
  EXPECT_FALSE(checker->ServerFolder());
  Wait(15016);  // the check finds no server and fetches nothing
  EXPECT_FALSE(checker->HasUpdates());
}

}  // namespace
}  // namespace qm::services
