// The pending scene award (`location_awards`): what a successful visit pays (experience, coins,
// stamps, energy and the found items) with the visit's circumstances (location, regime, modes,
// mastery level), stored by the result dialog and poured out on the town map, which then clears
// it. It lives in the save, so it survives a restart between the scene and the map. No award is
// pending while `location_id` is the empty text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

struct SceneAward {
  std::optional<double> exp;
  std::optional<double> money;
  std::optional<double> premium_money;
  std::optional<double> energy;
  TableRef found_items;  // list of {id, quantity} in drop order; nullptr for none
};

// Stores a pending award over any earlier one, field by field: the location, regime, modes and
// level as given (absent stays absent), experience, coins and stamps (0 when absent), and the
// found items and energy as they are. Asserts the location.
void SetAward(std::string_view location_id, std::optional<int> regime,
              std::optional<std::vector<int>> modes, std::optional<int64_t> mastering_level,
              const SceneAward& award);

// The record itself.
TableRef GetAwardData();

struct AwardState {
  Value location_id;      // the empty text when no award is pending
  Value ho_regime;        // an `HORegime` number, or nil
  Value ho_mode;          // a list of `HOMode` numbers, nil, or false after clearing
  Value mastering_level;  // a number, or nil
};
AwardState GetAwardState();

struct AwardAmounts {
  Value money;
  Value premium_money;
  Value exp;
  TableRef found_items;  // nullptr when absent
  Value energy;
};
AwardAmounts GetAward();
// `found_items`; nullptr when absent.
TableRef GetAwardItems();

// Yields the `id` of each entry of `found_items` in order, then nothing.
class AwardItemsIterator {
 public:
  explicit AwardItemsIterator(TableRef items) : items_(std::move(items)) {}
  std::optional<std::string> Next();

 private:
  TableRef items_;
  std::size_t position_ = 0;
};
AwardItemsIterator AllAwardItems();

// `location_id` is not the empty text.
bool IsHasAward();
bool IsHasAwardIn(const TableRef& save);
// Clears the award: no location, no regime, modes false, amounts and level 0, the three item
// lists empty. The found items and energy keep their values (the next SetAward replaces them).
void FreeAward();

// `is_award_droped`: the result of the map's last pass at dropping awards.
void SetAwardDroped(bool value);
bool IsAwardDroped();

}  // namespace qm::User
