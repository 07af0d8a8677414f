// The program's cache of parsed data texts on a player's roads: the first start on a machine
// parses the data and keeps it; a new player's start on the same machine and a restart of the
// first home take every text from the cache and play the same game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace data_cache_program {

using qm::testing::TempDir;

constexpr const char* kScript =
    "wait 3000\n"
    "close-notices\n"
    "tap background_container.zoom_container.content.above_night_fixed.fixed_size."
    "railway_station_cnt.house_touch_btn\n"
    "wait 1500\n"
    "show\n"
    "key back\n"
    "wait 500\n"
    "show\n"
    "quit\n";

struct Start {
  std::string out;  // the transcript, the home's folder written HOME
  std::string log;  // the game's log
};

Start Play(const TempDir& dir, const std::string& home, const std::string& cache) {
  const testing::ProgramRun run =
      testing::RunQuillmarsh(dir,
                             {"--home", dir.File(home), "--service", dir.File("service"),
                              "--data-cache", cache, "--skip-tutorial", "--log-echo", "off"},
                             kScript);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  Start start{run.out, TempDir::Read(dir.File(home + "/data/game.htm"))};
  for (std::size_t at; (at = start.out.find(dir.File(home))) != std::string::npos;)
    start.out.replace(at, dir.File(home).size(), "HOME");
  return start;
}

// Whether the log's last count of the session's data texts says none was parsed.
bool AllFromTheCache(const Start& start) {
  const std::size_t last = start.log.rfind("data texts taken from the parsed-data cache, ");
  return last != std::string::npos &&
         start.log.compare(last, 47, "data texts taken from the parsed-data cache, 0 ") == 0;
}

TEST(DataCacheProgramTest, LaterStartsOnTheMachineTakeEveryTextFromTheCacheAndPlayTheSame) {
  TempDir dir;
  const std::string cache = dir.File("cache");
  const Start first = Play(dir, "first", cache);
  EXPECT_FALSE(AllFromTheCache(first));
  EXPECT_FALSE(TempDir::Read(cache + "/parsed-data.cache").empty());

  const Start second = Play(dir, "second", cache);  // a new player on the same machine
  EXPECT_TRUE(AllFromTheCache(second)) << second.log;
  EXPECT_EQ(second.out, first.out);

  // The first player's game started again, twice: a start that writes the cache while it goes
  // on reading leaves the next one every text.
  for (int restart = 0; restart < 2; ++restart) {
    const Start again = Play(dir, "first", cache);
    EXPECT_TRUE(AllFromTheCache(again)) << restart << "\n" << again.log;
  }

  // Without the cache the game is the same.
  const Start parsed = Play(dir, "third", "none");
  EXPECT_EQ(parsed.out, first.out);
  EXPECT_EQ(parsed.log.find("parsed-data cache"), std::string::npos);
}

}  // namespace data_cache_program
}  // namespace qm::app
