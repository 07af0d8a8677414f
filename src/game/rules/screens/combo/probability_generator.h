// The combo reward generator of a location: a roll from 1 to the balance's range picks the reward
// type whose chance, less the times it was already picked in this cycle, lies closest to the roll.
// The pick counts and the count of draws live in the location's record, so a location's cycle goes
// on across visits and restarts; after `roll_limit` draws every counter starts again. It also says
// whether a type may be the location's reward (energy must leave enough of the entry cost paid).
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace qm {

class ProbabilityGenerator {
 public:
  // No items and no draws yet; the roll range is read from the balance.
  ProbabilityGenerator();

  // The generator of the location: its stored pick counts and draw count are taken up, or the
  // balance's types with no picks when it has none (or a stored list that is damaged).
  void Initialize(std::string location_id);
  // One record per type of the balance's list, in its order, with 0 picks.
  void SetItemsData();
  // One draw: a type of the balance's list.
  std::string GetResult();
  // The draw count and every pick count become 0.
  void Reset();
  bool isRewardAllowed(std::string_view reward_type) const;

  const TableRef& items() const { return items_; }
  double number_of_rolls() const { return number_of_rolls_; }
  const std::string& location_id() const { return location_id_; }

 private:
  TableRef items_;
  double number_of_rolls_ = 0;
  double roll_limit_;
  std::string location_id_;
};

}  // namespace qm
