// The game service of this machine: a local player whose sign-in succeeds on a later frame
// unless a test plans otherwise, and who keeps the achievement progress the game reports. Every
// submission is answered on a later frame (or late, failed or never, as a plan says); the
// progress the service holds and the submissions it received are kept in a JSON file in the user
// folder, written on the engine's writer thread when they change (once at the end of a frame
// whatever the frame changed).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/game_service.h"
#include "services/kept_file.h"

namespace qm::services {

class LocalGameService : public GameService, public std::enable_shared_from_this<LocalGameService> {
 public:
  // What became of a submission.
  enum class Answer { Waiting, Ok, Failed, Never };
  struct Submission {
    std::string achievement_id;
    int percent = 0;
    Answer answer = Answer::Waiting;
  };
  // How many submissions are kept by default, the oldest dropped first.
  static constexpr std::size_t kKeptSubmissions = 1000;

  // `file` empty: nothing is kept beyond the run.
  explicit LocalGameService(std::filesystem::path file = {},
                            std::size_t kept_submissions = kKeptSubmissions);
  // Writes what a frame changed and has not written yet.
  ~LocalGameService() override;

  bool IsSignedIn() const override { return signed_in_; }
  void SignIn(std::function<void(bool)> done) override;
  void ShowAchievements() override { ++achievements_shown_; }
  void SubmitAchievement(const std::string& achievement_id, int percent, SubmitDone done) override;

  void SetSignedIn(bool signed_in) { signed_in_ = signed_in; }
  AnswerControl& sign_in_answers() { return sign_in_answers_; }
  // The plans of the next submissions' answers.
  AnswerControl& submit_answers() { return submit_answers_; }
  // How often the achievements view was asked for.
  int achievements_shown() const { return achievements_shown_; }
  // Every submission received, in order (with those of earlier runs that the file kept).
  const std::vector<Submission>& submissions() const { return submissions_; }
  // The percent the service holds for each achievement: the highest one it took.
  const std::map<std::string, int>& progress() const { return progress_; }

 private:
  void Answered(std::size_t number, const std::string& achievement_id, int percent, bool ok);
  void Load();
  // Writes the file now outside a frame, else once at the frame's end.
  void Store();
  void Write();

  bool store_due_ = false;  // a write waits for the frame's end
  bool signed_in_ = false;
  AnswerControl sign_in_answers_;
  AnswerControl submit_answers_;
  int achievements_shown_ = 0;
  KeptFile file_;
  std::size_t kept_submissions_;
  std::vector<Submission> submissions_;
  // Submissions dropped from the front of the list, so that a late answer finds its own.
  std::size_t dropped_ = 0;
  std::map<std::string, int> progress_;
};

// "waiting", "ok", "failed" or "never answered".
const char* AnswerName(LocalGameService::Answer answer);

}  // namespace qm::services
