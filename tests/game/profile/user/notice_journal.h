// A journal of what the profile tells its neighbours, in which the achievement system's notices
// show as lines of their own: "counter <group>" once the group was re-evaluated (its report flag
// raised since the journal's last line), "gained <group>" for each gained notice.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/data/items_data/common_achievements.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/top/main/seams.h"

namespace qm::testing {

class NoticeJournal : public std::vector<std::string> {
 public:
  NoticeJournal() = default;
  NoticeJournal(const NoticeJournal&) = delete;
  NoticeJournal& operator=(const NoticeJournal&) = delete;
  ~NoticeJournal() { AchievementSystem::onAchievementGained().Remove(this); }

  // Every group that the profile's counters name, without levels, each flag lowered; the gained
  // notice writes into the journal.
  void Attach() {
    Seams::ConnectData();  // the profile's statistics the groups name
    TableRef groups = Table::New();
    for (const char* id : kGroups)
      groups->Append(Value(Table::Map({{"id", id}, {"condition", "GetUserLevel"}})));
    CommonAchievementsData::Load(groups);
    AchievementSystem::InitializeGroups();
    for (const char* id : kGroups) AchievementSystem::SetGroupSubmitValue(id, false);
    AchievementSystem::onAchievementGained().Add(this, [this](const std::optional<std::string>& g) {
      push_back("gained " + g.value_or(""));
    });
  }

  void push_back(std::string line) {
    Flush();
    std::vector<std::string>::push_back(std::move(line));
  }

  // A "counter" line for every group re-evaluated since the last line, in the table's order.
  void Flush() {
    for (const char* id : kGroups) {
      if (!AchievementSystem::GetGroupSubmitValue(id)) continue;
      AchievementSystem::SetGroupSubmitValue(id, false);
      std::vector<std::string>::push_back(std::string("counter ") + id);
    }
  }

 private:
  static constexpr const char* kGroups[] = {"black_cats",
                                            "level_up",
                                            "hint_item_hint",
                                            "hint_item_photo",
                                            "hint_item_magic_ball",
                                            "hint_item_palette",
                                            "hint_item_lamp",
                                            "hint_item_day",
                                            "fastrun",
                                            "collection_compile",
                                            "artifacts_compiled",
                                            "buy_time",
                                            "quest_completed",
                                            "gold_houses",
                                            "gold_locations",
                                            "energy_spent",
                                            "amulets_used",
                                            "money_spent",
                                            "find_stamps",
                                            "ho_mode_text",
                                            "ho_mode_silhouette",
                                            "ho_mode_night",
                                            "puzzle_complete",
                                            "complects_used",
                                            "social_web_post",
                                            "gold_collected",
                                            "stamps_spent",
                                            "misclicks_done",
                                            "locations_failed",
                                            "items_bought",
                                            "purchases_made",
                                            "locations_unlocked",
                                            "puzzles_completed",
                                            "number_of_nights_played",
                                            "number_of_mornings_played",
                                            "totall_combo_value",
                                            "maximum_combo_value",
                                            "visited_new_friend",
                                            "actions_on_friend",
                                            "reputation_level_up",
                                            "strength_spent",
                                            "locations_completed_in_24h"};
};

}  // namespace qm::testing
