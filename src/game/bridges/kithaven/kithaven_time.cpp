// The corrected clock of the friends service.
#include "game/bridges/kithaven/kithaven_time.h"

#include <cmath>

#include "core/run.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "services/services.h"

namespace qm::KithavenTime {
namespace {

State& S() {
  return Run().Get<State>();
}

void OnServerTime(const services::ServerTimeResponse& response, double server_time) {
  // The answer comes through a callback and may arrive after the run has ended, when S() would
  // have no state to give.
  if (!HasRun()) return;
  S().request_pending = false;
  if (response.code > 0)
    engine::WriteLog("[kithaven] server time response failed - " + response.status);
  else
    engine::WriteLog("[kithaven] server time response succeeded - " + response.status);
  OverseeCorrection(server_time);
}

}  // namespace

double Get() {
  return engine::DeviceTime() + S().correction;
}

double GetCorrection() {
  return S().correction;
}

void OverseeCorrection(double server_time) {
  // Written as a negation so that NaN is turned away together with zero and negative times.
  if (!(server_time > 0)) return;
  // With a server time of 1000 and a device time of 970.4 the difference is 29.6, kept as 30.
  S().correction = std::round(server_time - engine::DeviceTime());
}

void OnFocusGainCallback() {
  if (S().request_pending) return;
  // The flag takes the call's own result, so a request that reports false leaves the next focus
  // gain free to ask again.
  S().request_pending = services::Friends().GetServerTime(&OnServerTime);
}

void SetCorrection(double seconds) {
  S().correction = seconds;
}

}  // namespace qm::KithavenTime
