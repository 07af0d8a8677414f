// The runner's watch over the player's coins, stamps, energy, strength, experience, level and item
// counts:
// after every frame it compares them with what it saw last and names each change with the reason
// the game reported to the analytics service for that amount ("money 1500 -> 1645
// (earned_scene_complete)"), or, where the game reports none, with the cause of the operation that
// made it ("money 1500 -> 1650 (ho_scene)", the town map paying a scene's award), or as the save
// replaced ("money 3200 -> 1500 (save replaced)", a checkpoint loaded), so that a transcript shows
// where every coin went.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::app {

class ProfileWatch {
 public:
  // The lines of what changed in the save since the last look, in a fixed order (money, stamps,
  // energy, strength, experience, level, then the items by id). The first look at a save changes
  // nothing and drops the reasons reported before it.
  // A look that is not `thorough` (the one after every frame) walks the items only when the game
  // reported a change of an amount or an operation with a cause ended since the last look, or one
  // of the other amounts changed.
  std::vector<std::string> Changes(const TableRef& save, bool thorough = true);
  // Hears the events the game sends to the local analytics service from now on, reported or
  // not, for their reasons, and the profile's causes (User::ChangeCause) as they begin and end,
  // comparing `save()` then.
  void Listen(std::function<TableRef()> save);
  void StopListening();
  // One event text the game sent.
  void Hear(std::string_view event_text);
  // A cause's changes begin or end, with the save as it is then. What changed between names a
  // change of the next look of the same size, where no reason was reported for it.
  void HearCause(std::string_view cause, bool begins, const TableRef& save);

  // The amounts the watch follows in a save, by their names in the lines ("money", "item ID").
  static std::map<std::string, double> Amounts(const TableRef& save);
  // The save path of an amount the lines name ("money": "__money", "energy": "energy.__value",
  // "level": "experience.__level"); none for any other name.
  static std::optional<std::string> SavePathOf(std::string_view name);

  // One reported change of an amount and its reason, read from an analytics event text
  // ("ce_resource_change('gold', 145, 1645, 'earned_scene_complete')"); none for other events.
  struct Reason {
    std::string name;  // the amount's name in the lines
    double change = 0;
    std::string why;
  };
  static std::optional<Reason> ReasonOf(std::string_view event_text);

 private:
  // Takes the reasons of the events heard since the last look; true when there was one.
  bool ReadReasons();
  // The reason of the oldest report of that change of the amount, taken from the waiting ones;
  // or, where none has that size, of the oldest run of reports in a row that add up to it, each
  // of their reasons once ("convertion" for a package's two lots of one item).
  std::optional<std::string> TakeReason(const std::string& name, double change);
  // The cause of the first of the operations since the last look with that change of the amount.
  static std::optional<std::string> TakeCause(std::vector<Reason>& caused, const std::string& name,
                                              double change);
  // Whether the save holds what the last look saw: the same tables with the same numbers in the
  // same order. The look after every frame costs no more than this walk.
  bool Unchanged(const TableRef& save);

  std::optional<std::map<std::string, double>> last_;
  const Table* last_root_ = nullptr;
  std::vector<double> last_fixed_;  // the amounts outside the items at the last look
  // What the last look saw, as the walk meets it: each table and the number it held.
  std::vector<std::pair<const Table*, double>> seen_;
  std::vector<std::pair<const Table*, double>> walk_;
  std::vector<std::string> heard_;  // the event texts since the last look
  std::map<std::string, std::deque<Reason>> reasons_;
  std::function<TableRef()> save_;
  // The causes begun and not ended yet, innermost last, each with the amounts as it began.
  std::vector<std::pair<std::string, std::map<std::string, double>>> causes_;
  std::vector<Reason> caused_;  // the changes of the causes ended since the last look
};

}  // namespace qm::app
