// The saved start-plus-length period.
#include "game/rules/wheel_of_fortune/timer_data.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "game/common/utils/utils_time.h"

namespace qm {

namespace {

// Holds a period as a start and a length, converts it to and from a save record, and computes the
// time left on demand from the corrected clock.
std::optional<double> FiniteNumber(const Value& v) {
  std::optional<double> n = v.Number();
  // An infinite duration would never run out, and a NaN would leave std::max as 0, which reads as
  // an ended period.
  if (n && !std::isfinite(*n)) return std::nullopt;
  return n;
}

}  // namespace

TimerData::TimerData(const TableRef& record) {
  Assert(record != nullptr, "Nil value passed.");
  start_ = FiniteNumber(record->RawGet("start"));
  duration_ = FiniteNumber(record->RawGet("duration"));
}

void TimerData::Start(std::optional<double> duration) {
  Assert(duration.has_value(), "Nil value passed.");
  Assert(*duration > 0 && std::isfinite(*duration), "Invalid value passed.");
  start_ = Utils::GetCorrectOsTime();
  duration_ = *duration;
}

void TimerData::Stop() {
  start_.reset();
  duration_.reset();
}

std::optional<double> TimerData::GetLeftTime() const {
  if (!IsStart()) return std::nullopt;
  // With start 1000 and duration 60, a clock at 1045 gives 15 and a clock at 1100 gives 0.
  return std::max(0.0, *start_ + *duration_ - Utils::GetCorrectOsTime());
}

TableRef TimerData::GetData() const {
  if (!IsStart()) return Table::Map({});
  return Table::Map({{"start", *start_}, {"duration", *duration_}});
}

}  // namespace qm
