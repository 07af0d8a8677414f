// A rolling number label: a label that shows a number through a format ("%5d") and, given a new
// value, rolls to it over its roll time on the frame pump, showing the whole numbers it passes
// (each rounded toward zero before it is formatted). The roll holds while the subtree is frozen.
#pragma once

#include <string>

#include "engine/label.h"

namespace qm::engine {

class RollingNumberLabel : public Label {
 public:
  explicit RollingNumberLabel(std::string id = "");
  const char* Kind() const override { return "rolling_number_label"; }

  // A format of the data form (core/safe_format.h) with one number conversion.
  void SetFormat(std::string format);
  const std::string& format() const { return format_; }
  // Seconds a roll takes (0 or less: the value shows at once).
  void SetRollTime(double seconds);
  double roll_time() const { return roll_time_; }

  // Rolls from the number shown now to `value`.
  void SetValue(double value);
  // Shows `value` at once.
  void SetValueInstant(double value);
  // The value rolled to, and the number shown now.
  double value() const { return to_; }
  double shown() const { return shown_; }
  bool IsRolling() const { return rolling_; }

  std::string Describe() const override;

 protected:
  void Tick(double ms) override;

 private:
  void Show(double number);

  std::string format_ = "%d";
  double roll_time_ = 0;
  bool rolling_ = false;
  double from_ = 0;
  double to_ = 0;
  double shown_ = 0;
  double elapsed_ = 0;
};

}  // namespace qm::engine
