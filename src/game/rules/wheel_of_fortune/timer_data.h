// `TimerData`: a period of a start and a length kept in the save (the wheel's free-token period),
// counted on the corrected clock. Both fields are set while it runs; a stopped one has neither.
#pragma once

#include <optional>

#include "core/value.h"

namespace qm {

class TimerData {
 public:
  // From a saved record {start, duration} (required; an empty record is a stopped period).
  // Fields that are not numbers count as absent.
  explicit TimerData(const TableRef& record);

  // Starts a period of the positive length (seconds) now.
  void Start(std::optional<double> duration);
  void Stop();
  bool IsStart() const { return start_.has_value() && duration_.has_value(); }
  std::optional<double> GetStartTime() const { return start_; }
  std::optional<double> GetDuration() const { return duration_; }
  // start + duration - now, never below 0; nothing while stopped.
  std::optional<double> GetLeftTime() const;
  // The record for the save: both fields while running, else an empty table.
  TableRef GetData() const;

 private:
  std::optional<double> start_;
  std::optional<double> duration_;
};

}  // namespace qm
