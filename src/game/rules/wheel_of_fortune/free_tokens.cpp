// The wheel's free-token period.
#include "game/rules/wheel_of_fortune/free_tokens.h"

#include <optional>
#include <string>

#include "game/data/balance/balance_totems.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/wheel_of_fortune/timer_data.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"

namespace qm::FreeTokens {

namespace {

// Keeps the free-token period in the save: each step loads the record into a TimerData, changes it
// and writes it back, so no state lives here between calls.
TimerData Saved() {
  return TimerData(User::GetDataTimerToken());
}

// Periods run while the balance has the wheel with its token and a period length.
bool Runs() {
  const std::optional<std::string> token = Balance::GetTokenId();
  const std::optional<double> length = Balance::GetTimeGenerateTokens();
  return Balance::IsEnabledWheelOfFortune() && token && !token->empty() && length && *length > 0;
}

}  // namespace

void ApplyStartRule() {
  if (!Runs() || !WheelOfFortuneLogic::IsNeedGenerateTokens()) return;
  TimerData period = Saved();
  // IsStart stays true after the time has run out, so an ended period blocks a new one until Tick
  // has stopped it.
  if (period.IsStart()) return;
  period.Start(Balance::GetTimeGenerateTokens());
  User::SetDataTimerToken(period.GetData());
}

void Tick() {
  if (!Runs()) return;
  TimerData period = Saved();
  if (!period.IsStart() || period.GetLeftTime().value_or(1) > 0) return;
  period.Stop();
  // The stopped record is stored before the tokens are granted, so a token listener that calls
  // back into Tick finds no period to pay again.
  User::SetDataTimerToken(period.GetData());
  WheelOfFortuneLogic::GenerateTokens();
  ApplyStartRule();
}

void OnBadgeBuilt() {
  Tick();
  ApplyStartRule();
}

}  // namespace qm::FreeTokens
