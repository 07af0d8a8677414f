// `ComboSystem`: the chain of quick finds of one visit. It keeps the chain's level, the visit's
// combo points and the ticks left on the chain timer, which live in the section `current_screen`
// of the save while the visit runs; the scene builds one with itself and releases it at unload.
#pragma once

#include "engine/geometry.h"

namespace qm {

class HiddenBaseScreen;

class ComboSystem {
 public:
  // Level 1 when the balance starts a chain at once, else 0; no points; no time left.
  explicit ComboSystem(HiddenBaseScreen* scene);

  // The start of a visit: the section's missing combo keys get the start values.
  void Initialize();
  // Takes the three values from the section (a value that is no number keeps the start value).
  void ReadFromSave();
  // Writes the three values into the section.
  void Serialize() const;

  // One find: its points, the level and the rewards.
  void AddPoints();
  // The particles of a find at a screen point, on the bottom panel's combo layer.
  void StartComboParticles(engine::Point at);
  // Draws the location's reward type when it has none.
  void GenerateReward();
  void resetComboValue();

  double combo_level = 0;
  double combo_value = 0;
  double combo_time_left = 0;

 private:
  HiddenBaseScreen* scene_;
};

}  // namespace qm
