// The local game service's achievement submissions: what it received and answered, the progress it
// holds, and both kept in its file across runs, written in the background when they change.
#include "services/local_game_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/callbacks.h"
#include "engine/files.h"
#include "service_test.h"

namespace qm::services {
namespace {

// Runs a LocalGameService on a JSON file in the test's user folder and checks its answers, held
// progress and file. A test sets how the next submission is answered, submits, then runs Frame or
// Wait, since no answer comes inside the call. A second service on the same path stands for the
// next run; what the first one wrote is there only after engine::WaitForAllFileWrites.
class GameServiceTest : public testing::ServiceTest {
 protected:
  std::filesystem::path file() const { return user() / "services/game_service.json"; }
  std::shared_ptr<LocalGameService> Make() { return std::make_shared<LocalGameService>(file()); }
  // Submits and records each answer as "id:ok" or "id:failed".
  void Submit(LocalGameService& service, const std::string& id, int percent) {
    service.SubmitAchievement(id, percent, [this](const std::string& got, bool ok) {
      answers_.push_back(got + (ok ? ":ok" : ":failed"));
    });
  }
  std::vector<std::string> answers_;
};

using Answer = LocalGameService::Answer;

TEST_F(GameServiceTest, EachSubmissionIsListedWithItsAnswerAndTheHighestTakenPercentIsHeld) {
  auto service = Make();
  service->submit_answers().LateNext(500);
  Submit(*service, "cat", 40);  // late
  // Each setting is used up by one submission: the failure falls on the 90, and the 20 after it is
  // answered normally.
  service->submit_answers().FailNext();
  Submit(*service, "cat", 90);  // fails first
  Submit(*service, "cat", 20);  // a lower percent does not lower what is held
  service->submit_answers().NeverAnswerNext();
  Submit(*service, "owl", 10);
  ASSERT_EQ(service->submissions().size(), 4u);
  EXPECT_EQ(service->submissions()[0].answer, Answer::Waiting);
  EXPECT_EQ(service->submissions()[3].answer, Answer::Never);
  EXPECT_TRUE(answers_.empty());  // never inside the call
  Frame();
  EXPECT_EQ(answers_, (std::vector<std::string>{"cat:failed", "cat:ok"}));
  Wait(600);
  EXPECT_EQ(answers_, (std::vector<std::string>{"cat:failed", "cat:ok", "cat:ok"}));
  const auto& list = service->submissions();
  EXPECT_EQ(list[0].answer, Answer::Ok);
  EXPECT_EQ(list[1].answer, Answer::Failed);
  EXPECT_EQ(list[2].answer, Answer::Ok);
  // Of cat's three percents only 20 and 40 were taken, and 40 is the higher. The failed 90 does
  // not count, and owl's unanswered 10 leaves no entry at all.
  EXPECT_EQ(service->progress(), (std::map<std::string, int>{{"cat", 40}}));
}

TEST_F(GameServiceTest, APercentNoAchievementCanHoldIsRefused) {
  auto service = Make();
  // 0 and 101 lie just outside 1 to 100; a refusal still reaches the callback, as a failure.
  for (int percent : {0, -5, 101}) Submit(*service, "cat", percent);
  Submit(*service, "", 50);
  Frame();
  EXPECT_EQ(answers_,
            (std::vector<std::string>{"cat:failed", "cat:failed", "cat:failed", ":failed"}));
  EXPECT_TRUE(service->progress().empty());
}

TEST_F(GameServiceTest, TheFileKeepsProgressAndSubmissionsAndAnAnswerLostWithTheRunIsNever) {
  {
    auto service = Make();
    Submit(*service, "cat", 40);
    Frame();
    // Ten seconds is far longer than this block runs, so owl is still waiting when the service
    // goes and its 60 is not counted.
    service->submit_answers().LateNext(10000);
    Submit(*service, "owl", 60);
    engine::WaitForAllFileWrites();
  }
  auto again = Make();
  ASSERT_EQ(again->submissions().size(), 2u);
  EXPECT_EQ(again->submissions()[0].answer, Answer::Ok);
  EXPECT_EQ(again->submissions()[1].achievement_id, "owl");
  EXPECT_EQ(again->submissions()[1].answer, Answer::Never);
  EXPECT_EQ(again->progress(), (std::map<std::string, int>{{"cat", 40}}));
}

TEST_F(GameServiceTest, ADamagedFileStartsEmptyAndBadEntriesAreDropped) {
  // This text parses, so entries are judged singly: owl's progress is not a number, one submission
  // has a number as its id, and the last has an unknown answer. Only cat's entries stay.
  WriteUser("services/game_service.json",
            R"({"progress": {"cat": 40, "owl": "x"}, "submissions": [)"
            R"({"id": "cat", "percent": 40, "answer": "ok"}, {"id": 3}, )"
            R"({"id": "owl", "percent": 5, "answer": "maybe"}]})");
  auto service = Make();
  EXPECT_EQ(service->progress(), (std::map<std::string, int>{{"cat", 40}}));
  ASSERT_EQ(service->submissions().size(), 1u);
  WriteUser("services/game_service.json", "{\"progress\": [");
  EXPECT_TRUE(Make()->submissions().empty());
}

TEST_F(GameServiceTest, TheFileIsWrittenInTheBackgroundOnlyWhenItChanges) {
  const std::string path = file().string();
  auto service = Make();
  // With writes held, the missing file shows that Submit returns without having written it.
  engine::HoldFileWrites(true);
  Submit(*service, "cat", 40);
  EXPECT_FALSE(std::filesystem::exists(file()));
  engine::HoldFileWrites(false);
  const std::uint64_t submitted = engine::LastChangeOf(path);
  EXPECT_GT(submitted, 0u);
  Frame();  // the answer changes the file
  const std::uint64_t answered = engine::LastChangeOf(path);
  EXPECT_GT(answered, submitted);
  service->submit_answers().NeverAnswerNext();
  Submit(*service, "cat", 40);
  const std::uint64_t unanswered = engine::LastChangeOf(path);
  // cat already holds 40, but the list gained a submission, and that alone changes the file.
  EXPECT_GT(unanswered, answered);
  Wait(100);  // no answer comes, nothing changes
  EXPECT_EQ(engine::LastChangeOf(path), unanswered);
}

// Inside a frame the file is written once, at the frame's end, with all that the frame changed;
// a service let go before its frame ends still writes what it holds.
TEST_F(GameServiceTest, TheSubmissionsOfOneFrameAreWrittenOnceAtItsEnd) {
  for (const bool released : {false, true}) {
    SCOPED_TRACE(released ? "service let go in the frame" : "service kept");
    // Without this the second pass would read the first pass's three submissions and end with 6.
    std::filesystem::remove(file());
    auto service = Make();
    const std::uint64_t before = engine::FileChangeCount();
    // The lambda runs inside the Frame below, while its references are still alive; submitting
    // directly would not put the three in one frame.
    engine::Post([&] {
      for (int percent : {10, 20, 30}) Submit(*service, "cat", percent);
      EXPECT_EQ(engine::FileChangeCount(), before);  // nothing yet inside the frame
      if (released) service.reset();
    });
    Frame();
    EXPECT_EQ(engine::FileChangeCount(), before + 1);
    engine::WaitForAllFileWrites();
    EXPECT_EQ(Make()->submissions().size(), 3u);
  }
}

TEST_F(GameServiceTest, TheOldestSubmissionsGoPastTheKeptNumberAndLateAnswersStillCount) {
  auto service = std::make_shared<LocalGameService>(file(), 3);
  service->submit_answers().LateNext(100);
  Submit(*service, "first", 10);
  for (int i = 0; i < 3; ++i) Submit(*service, "x", 20);
  service->submit_answers().LateNext(100);
  Submit(*service, "last", 30);
  // Five submissions were made (first, x, x, x, last), and keeping 3 leaves x, x, last.
  ASSERT_EQ(service->submissions().size(), 3u);
  EXPECT_EQ(service->submissions().front().achievement_id, "x");
  EXPECT_EQ(service->submissions().back().achievement_id, "last");
  Wait(200);
  EXPECT_EQ(service->submissions().back().answer, Answer::Ok);
  // The entry for first had left the list before its answer came, yet its 10 is held: progress
  // does not depend on the list.
  EXPECT_EQ(service->progress(),
            (std::map<std::string, int>{{"first", 10}, {"last", 30}, {"x", 20}}));
  engine::WaitForAllFileWrites();
  // The limit also holds on reading: three saved entries become 2.
  EXPECT_EQ(LocalGameService(file(), 2).submissions().size(), 2u);
}

}  // namespace
}  // namespace qm::services
