// What a finished visit of a hidden-object location earns and records, and when: the steps the
// scene result dialog runs at its openings, at the reveal's mastery check and at its closing.
//
// The award is computed once, at the first opening of a success, from the mastery level the visit
// was played at, and kept in the save (`award_values` of `current_screen`) beside the found-items
// list: the award row shows it, a reopening after a restart shows it again, and the closing pays
// exactly it. A failed visit shows and pays nothing, a friend's boost included. The preview of the
// mastery raise writes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm {

class ResultScene;

namespace SceneAwardSettlement {

// The award of a success, by part.
struct ShownAward {
  double base_exp = 0, base_money = 0;
  double amulet_exp = 0, amulet_money = 0;
  double friend_exp = 0, friend_money = 0, friend_energy = 0;
  TableRef friend_items;  // nullptr when the visit was not boosted
  double combo_exp = 0, combo_money = 0, combo_energy = 0, combo_premium = 0;

  double bonus_exp() const { return amulet_exp + friend_exp; }
  double bonus_money() const { return amulet_money + friend_money; }
};

// The award of a success of the location at the mastery level: the completion award, the
// amulets' bonuses on it, a friend's boost and the visit's combo totals.
ShownAward ComputeAward(std::string_view location_id, int64_t level);
void StoreAward(const ShownAward& award);
// The award stored for the visit; nothing before the first opening.
std::optional<ShownAward> StoredAward();

// The level and sub-level the visit's points lead to, computed from the save without changing it.
struct MasteryPreview {
  int64_t level = 0;
  double sub_level = 0;
};
MasteryPreview PreviewMastery(std::string_view location_id, double points);

// One entry per item id, in the order of first appearance, with the quantities summed.
TableRef SumDuplicateItems(const TableRef& items);

// ---- the steps (A to G)
// A: every opening.
void OpeningResets(std::string_view location_id);
// B: the first opening of a success draws the found items, marks the cats, takes the cyclic
// reward and counts the completion; later openings reuse the list. Returns the list.
TableRef FirstOpeningDraw(ResultScene& scene, double points);
// C1 and C2: an opening after a failure (time up or left).
void FailureScoreReset(ResultScene& scene);
void FailureBookkeeping(ResultScene& scene, bool time_up);
// D: every opening, after B or C.
void ComboShutdown(ResultScene& scene);
// E: right after a failure was asked to open.
void ReportFailure(ResultScene& scene, bool time_up);
// F: the final level filled once more.
void CountFinalLevel(std::string_view location_id);
// G: the closing. Pays a success's stored award as the pending award and raises the mastery.
struct VisitCircumstances {
  int regime = 0;
  std::vector<int> modes;
};
void Close(ResultScene& scene, bool success, bool manual_exit, const VisitCircumstances& visit);

}  // namespace SceneAwardSettlement
}  // namespace qm
