// The step of the initial loading that synchronises the corrected clock with the friends
// service's server time. It asks once and waits for the answer at most kWaitSeconds of frame
// time; an answer that comes later still corrects the clock. After an answer the server time is
// asked again each time the game comes back to the foreground.
#pragma once

#include <memory>
#include <string>

#include "engine/loading_step.h"

namespace qm {

class KithavenTimeSyncCommand : public engine::LoadingStep {
 public:
  static constexpr double kWaitSeconds = 7;

  enum class Phase { Request, Response };

  // What the answer brought; shared with the request's callback, which may outlive the step.
  struct Response {
    bool answered = false;
    int code = -1;  // -1: no answer yet; 0 success; any other value a failure
    std::string status;
  };

  KithavenTimeSyncCommand();
  bool Execute() override;
  std::string Name() const override { return "KithavenTimeSyncCommand"; }

  Phase phase() const { return phase_; }
  double elapsed_seconds() const { return elapsed_; }
  const Response& response() const { return *response_; }

 private:
  Phase phase_ = Phase::Request;
  double elapsed_ = 0;
  std::shared_ptr<Response> response_;
};

}  // namespace qm
