// `ComboSystem`: the chain of quick finds of one visit. Every find earns combo points and raises
// the chain's level; level 3 pays the location's combo reward once a visit, level 6 unlocks the
// final reward, paid at that find and at every further find of the chain. The chain's level, the
// visit's points and the ticks left on the chain timer live in the section `current_screen`; the
// rewards are credited to the location's totals and paid only by a successful visit. The scene
// builds one with its two panels and releases it at unload.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/rules/screens/combo/combo_views.h"
#include "game/rules/screens/combo/probability_generator.h"

namespace qm {

class ComboSystem {
 public:
  // The chain levels that pay the first reward (once a visit) and unlock the final one.
  static constexpr int kFirstRewardLevel = 3;
  static constexpr int kFinalRewardLevel = 6;

  // The chain of a visit of the location: level 1 when the balance starts a chain at once, else
  // 0; the box's content drawn and stored.
  explicit ComboSystem(std::string location_id);

  // The scene's progress panel, which runs the chain timer and shows the rewards, and its points
  // panel; none while the scene has none.
  void AttachProgressPanel(ComboProgressView* panel) { progress_panel_ = panel; }
  void AttachPointsPanel(ComboPointsView* panel) { points_panel_ = panel; }

  // The start of a visit: missing chain keys get the start values, the immediate chain starts
  // once a visit, and the generator takes up the location's counters.
  void Initialize();
  const std::string& LocationId() const { return location_id_; }
  // Takes the three chain values from `current_screen`; a value that is no number, not finite or
  // below 0 keeps its own, and the level and ticks left drop their fractions.
  void ReadFromSave();
  // Writes the three chain values into `current_screen`.
  void Serialize() const;

  void ResetProgressPanel();
  // Counts one find.
  void AddPoints();
  void SupportAddPoints(double points);
  static std::optional<double> GetComboRewardCoeffWithPandora(std::string_view reward_type,
                                                              std::string_view location_id);
  std::optional<double> GetRewardQuantity(std::string_view reward_type) const;
  // What one reward of the type pays at the location: its base value times its coefficient (for
  // the box, its own value at its current content's coefficient); nothing without a coefficient.
  static std::optional<double> GetRewardAmount(std::string_view reward_type,
                                               std::string_view location_id);
  // "+N" of the amount of the location's reward type, the fraction dropped; empty while the
  // location has no type or its type pays nothing there.
  static std::string RewardAmountText(std::string_view location_id);
  void GiveReward();
  // Draws the location's reward type when it has none.
  void GenerateReward();
  bool CheckIsRewardPandoraBox() const;
  void onComboAchieved(double value);
  // One of the box's contents, drawn uniformly; none when the list is empty.
  static std::optional<std::string> GetPandoraBoxRewardType();
  void UpdatePandoraBoxRewardType();
  void OpenPandoraBox(double value);
  // Adds the location's totals to a scene award (`exp`, `money`, `premium_money`, `energy`).
  void UnpackComboRewards(const TableRef& award);
  std::optional<double> getEnergyReward() const;
  void resetComboSystem();
  void resetComboValue();
  void UpdateComboStatistics();
  // The points one find earns at the current level.
  double GetComboItemValue() const;

  // The chain's values, each stored in `current_screen` at once.
  void SetLevel(double level);
  void SetTimeLeft(double ticks);
  void SetValue(double value);

  ProbabilityGenerator& generator() { return generator_; }

  double combo_level = 0;
  double combo_value = 0;
  double combo_time_left = 0;

 private:
  // The reward's effects on the progress panel at the first and the final reward.
  void ShowFirstReward();
  void ShowFinalRewardUnlock();
  void ShowFinalReward();

  std::string location_id_;
  ComboProgressView* progress_panel_ = nullptr;
  ComboPointsView* points_panel_ = nullptr;
  ProbabilityGenerator generator_;
};

}  // namespace qm
