// The server-time step of the initial loading.
#include "game/ui/loading/kithaven_time_sync_command.h"

#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "services/services.h"

namespace qm {

namespace {
void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}
}  // namespace

// The answer record exists before the first Execute, so the step and response() dereference it
// without a null check.
KithavenTimeSyncCommand::KithavenTimeSyncCommand() : response_(std::make_shared<Response>()) {}

bool KithavenTimeSyncCommand::Execute() {
  services::FriendsService& service = services::Friends();
  // The phase moves on before the request goes out, so later frames can't send a second one. Even
  // an answer delivered during the call is only read on the next frame.
  if (phase_ == Phase::Request) {
    phase_ = Phase::Response;
    // The callback captures this local copy; naming the member inside the lambda would capture the
    // step itself and tie a late answer to its lifetime.
    std::shared_ptr<Response> response = response_;
    const bool sent =
        service.GetServerTime([response](const services::ServerTimeResponse& answer, double time) {
          response->answered = true;
          response->code = answer.code;
          response->status = answer.status;
          KithavenTime::OverseeCorrection(time);
        });
    if (!sent) {
      Log("server time request failed");
      return true;
    }
    return false;
  }

  elapsed_ += engine::FrameDeltaMs() / 1000;
  // The answer is looked at before the time limit, so one that arrives on the very frame that
  // passes the limit still counts.
  if (response_->answered) {
    if (response_->code == 0)
      Log("server time response succeeded - " + response_->status);
    else
      Log("server time response failed - " + response_->status);
    // A failed answer registers this too; an unsent request or a timeout leaves without it.
    service.SetOnFocusGainCallback([] { KithavenTime::OnFocusGainCallback(); });
    return true;
  }
  if (elapsed_ > kWaitSeconds) {
    Log("no response for time - waiting too long, continue loading...", engine::LogStyle::RedBold);
    return true;
  }
  return false;
}

}  // namespace qm
