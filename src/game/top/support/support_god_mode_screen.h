// `SupportGodModeScreen`: the tester's god mode. While `QuickLocationComplete` is on, a paid tap
// on a location card of the player's own house dialog fades here instead of to the location; half
// a second after the fade-in the screen writes what a won visit of `QuickLocationCompleteId`
// leaves behind (the pending award, the mastery, the next scene mode, the combo draw and a screen
// history entry) and fades to the town map, which pays the award as after any visit. A plain
// engine screen: no dialog queue, no overlay, no widgets, no save of its own.
#pragma once

#include <string>
#include <string_view>

#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/rules/screens/combo/probability_generator.h"

namespace qm {

class SupportGodModeScreen : public engine::Screen {
 public:
  static constexpr std::string_view kScreenId = SupportLocationsId::GodModeScreen;
  static constexpr const char* kModule = "assets/data/scripts/screens/support_god_mode_screen";
  static constexpr const char* kTimerId = "god_mode_timer";
  static constexpr double kDelayMs = 500;
  // The screen's type, for mini-game locations too.
  static constexpr const char* kType = "hidden";

  // Puts the screen class in: the registry row builds a new one at every fade here.
  static void Define();

  // The location it completes: `QuickLocationCompleteId` of the support state.
  static std::string LocationId();

  // What a visit's combo pays in god mode: the drawn type gets the mean number of combo hits
  // times its coefficient, in whole units, the other two nothing.
  struct ComboRewards {
    double exp = 0;
    double money = 0;
    double energy = 0;
  };
  // The mean number of combo hits of a visit with that many things to find: (N - 4) / 2 rounded
  // down, never below 0.
  static double MeanComboHits(double items_to_find);
  // The rewards of a draw of `reward_type` ("exp", "money" or "energy"; any other pays nothing),
  // the fraction of the product dropped.
  static ComboRewards RewardsOfDraw(std::string_view reward_type, double coefficient,
                                    double items_to_find);
  // One draw of the location's combo reward generator, counted in its draw state as a real
  // visit's draw is; a box is opened into coins, experience or energy with equal chance.
  ComboRewards getComboRewards(std::string_view location_id);

  // Completes a hidden-object location or a mini-game location.
  void PlayHOGodMode();
  void PlayPuzzleGodMode();

  ProbabilityGenerator& generator() { return generator_; }

 protected:
  explicit SupportGodModeScreen(std::string id);
  void OnFadeIn() override;

 private:
  void OnTimer();

  ProbabilityGenerator generator_;
};

}  // namespace qm
