// The wheel's line of `show`.
#include "app/wheel_lines.h"

#include <cmath>

#include "core/number_text.h"
#include "engine/screen.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/wheel_of_fortune/timer_data.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

namespace qm::app {

namespace {

// The words go straight into the line `show` prints, so a script that compares that text depends
// on their spelling.
const char* StateName(WheelOfFortune::State state) {
  switch (state) {
    case WheelOfFortune::State::Stop:
      return "stop";
    case WheelOfFortune::State::Boost:
      return "boost";
    case WheelOfFortune::State::Move:
      return "move";
    case WheelOfFortune::State::Slows:
      return "slows";
    case WheelOfFortune::State::Delay:
      return "delay";
    case WheelOfFortune::State::TutorialBoost:
      return "tutorial boost";
    case WheelOfFortune::State::TutorialMove:
      return "tutorial move";
  }
  // Reached only by a value outside the cases above; the switch has no default, so a compiler that
  // checks enum switches can point out a state added without a word.
  return "?";
}

// A slot with no item reads "empty" whatever its amount; an item with no amount set reads "x0".
std::string PrizeText(std::size_t slot) {
  const WheelOfFortuneLogic::Prize prize = WheelOfFortuneLogic::GetRewardAt(slot);
  if (!prize.item_id) return "empty";
  return *prize.item_id + " x" + FormatNumber14(prize.amount.value_or(0));
}

}  // namespace

std::vector<std::string> WheelLines() {
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return {};
  const WheelOfFortuneDialog* dialog = WheelOfFortuneDialog::GetInstance(screen);
  // A dialog may stand without its disc, so both are checked before the reference below is bound.
  if (!dialog || !dialog->wheel()) return {};
  const WheelOfFortune& disc = *dialog->wheel();
  const std::size_t under = disc.SectorUnderPointer();
  std::string line = std::string("wheel ") + StateName(disc.GetState()) + ", sector " +
                     std::to_string(under) + " (" + PrizeText(under) + ") under the pointer";
  // Tests that a draw exists, not its number, so a drawn sector 0 is printed too.
  if (disc.index_reward())
    line += ", drawn " + std::to_string(*disc.index_reward()) + " (" +
            PrizeText(*disc.index_reward()) + ")";
  line += ", tokens " + FormatNumber14(WheelOfFortuneLogic::GetAmountTokens());
  const TimerData period(User::GetDataTimerToken());
  // Rounded up, so 12.3 seconds left reads 13 and a running period does not read 0 early.
  if (period.IsStart())
    line +=
        ", free tokens in " + FormatNumber14(std::ceil(period.GetLeftTime().value_or(0))) + " s";
  return {line};
}

}  // namespace qm::app
