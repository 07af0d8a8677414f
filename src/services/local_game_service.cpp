// Local game service.
#include "services/local_game_service.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "services/json.h"
#include "services/service_log.h"

namespace qm::services {

namespace {
constexpr const char* kArea = "game_service";

constexpr LocalGameService::Answer kAnswers[] = {
    LocalGameService::Answer::Waiting, LocalGameService::Answer::Ok,
    LocalGameService::Answer::Failed, LocalGameService::Answer::Never};

std::optional<LocalGameService::Answer> AnswerNamed(const std::string& name) {
  for (LocalGameService::Answer answer : kAnswers)
    if (name == AnswerName(answer)) return answer;
  return std::nullopt;
}
}  // namespace

const char* AnswerName(LocalGameService::Answer answer) {
  switch (answer) {
    case LocalGameService::Answer::Waiting:
      return "waiting";
    case LocalGameService::Answer::Ok:
      return "ok";
    case LocalGameService::Answer::Failed:
      return "failed";
    case LocalGameService::Answer::Never:
      return "never answered";
  }
  return "";
}

LocalGameService::LocalGameService(std::filesystem::path file, std::size_t kept_submissions)
    : file_(std::move(file), kArea), kept_submissions_(std::max<std::size_t>(kept_submissions, 1)) {
  Load();
}

void LocalGameService::SignIn(std::function<void(bool)> done) {
  AnswerPlan plan = sign_in_answers_.Next();
  std::weak_ptr<LocalGameService> weak = weak_from_this();
  SendAnswer(plan, kArea, [weak, plan, done = std::move(done)]() {
    auto self = weak.lock();
    if (!self) return;
    if (!plan.fail) self->signed_in_ = true;
    if (done) done(!plan.fail);
  });
}

void LocalGameService::SubmitAchievement(const std::string& achievement_id, int percent,
                                         SubmitDone done) {
  AnswerPlan plan = submit_answers_.Next();
  // The service refuses what no achievement can hold.
  if (achievement_id.empty() || percent < 1 || percent > 100) plan.fail = true;
  submissions_.push_back({achievement_id, percent, plan.never ? Answer::Never : Answer::Waiting});
  const std::size_t number = dropped_ + submissions_.size() - 1;
  if (submissions_.size() > kept_submissions_) {
    submissions_.erase(submissions_.begin());
    ++dropped_;
  }
  Store();
  std::weak_ptr<LocalGameService> weak = weak_from_this();
  SendAnswer(plan, kArea,
             [weak, number, percent, ok = !plan.fail, achievement_id, done = std::move(done)]() {
               auto self = weak.lock();
               if (!self) return;
               self->Answered(number, achievement_id, percent, ok);
               if (done) done(achievement_id, ok);
             });
}

void LocalGameService::Answered(std::size_t number, const std::string& achievement_id, int percent,
                                bool ok) {
  if (number >= dropped_ && number - dropped_ < submissions_.size())
    submissions_[number - dropped_].answer = ok ? Answer::Ok : Answer::Failed;
  if (ok) {
    int& held = progress_[achievement_id];
    held = std::max(held, percent);
  }
  Store();
}

void LocalGameService::Load() {
  const std::optional<json::Document> read = file_.ReadObject("achievements");
  if (!read) return;
  const json::Document& doc = *read;
  if (auto held = doc.find("progress"); held != doc.end() && held->is_object()) {
    for (const auto& [id, percent] : held->items())
      if (percent.is_number_integer()) progress_[id] = percent.get<int>();
  }
  if (auto list = doc.find("submissions"); list != doc.end() && list->is_array()) {
    for (const auto& item : *list) {
      if (!item.is_object() || !item.contains("id") || !item["id"].is_string() ||
          !item.contains("percent") || !item["percent"].is_number_integer() ||
          !item.contains("answer") || !item["answer"].is_string())
        continue;
      std::optional<Answer> answer = AnswerNamed(item["answer"].get<std::string>());
      if (!answer) continue;
      // An answer still awaited when the last run ended is lost with it.
      if (*answer == Answer::Waiting) answer = Answer::Never;
      submissions_.push_back({item["id"].get<std::string>(), item["percent"].get<int>(), *answer});
    }
  }
  if (submissions_.size() > kept_submissions_)
    submissions_.erase(submissions_.begin(),
                       submissions_.end() - static_cast<std::ptrdiff_t>(kept_submissions_));
}

LocalGameService::~LocalGameService() {
  if (store_due_) Write();
}

void LocalGameService::Store() {
  if (!engine::InFrame()) {
    Write();
    return;
  }
  if (std::exchange(store_due_, true)) return;
  std::weak_ptr<LocalGameService> weak = weak_from_this();
  engine::AtFrameEnd([weak] {
    if (auto self = weak.lock(); self && self->store_due_) self->Write();
  });
}

void LocalGameService::Write() {
  store_due_ = false;
  json::Document held = json::Document::object();
  for (const auto& [id, percent] : progress_) held[id] = percent;
  json::Document list = json::Document::array();
  for (const Submission& s : submissions_)
    list.push_back(
        {{"id", s.achievement_id}, {"percent", s.percent}, {"answer", AnswerName(s.answer)}});
  file_.KeepObject(json::Document{{"progress", held}, {"submissions", list}}, "achievements");
}

}  // namespace qm::services
