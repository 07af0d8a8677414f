// The default tree of the player's save.
#include "game/system/save_layout.h"

#include <initializer_list>
#include <utility>

#include "services/downloads.h"

namespace qm::SaveLayout {

namespace {

// Builds the tree that a new save starts from. CreateDefaultTree fills a new root key by key, and
// the small helpers make new nested tables at each call, so two trees share nothing. The store
// keeps a copy as its default, and CreateNewUserData copies that again and puts the starting
// resources over the amounts given here. Key names and table shapes must match what the store
// reads and hooks.
TableRef Empty() {
  return Table::New();
}

TableRef Record(std::initializer_list<std::pair<Value, Value>> entries) {
  return Table::Map(entries);
}

TableRef Page() {
  return Record({{"x", 0}, {"y", 0}});
}

// Called for the player's bonuses and again for the statistics; each gets its own tables, so a
// change in one does not show in the other.
TableRef BonusSections() {
  TableRef t = Table::New();
  for (const char* id : kBonusSections) t->RawSet(id, Empty());
  return t;
}

}  // namespace

TableRef CreateDefaultTree() {
  TableRef root = Table::New();
  // Sets entries directly on the new root; the change hooks come later, when InitDelegates runs on
  // the live tree.
  auto put = [&](const char* key, Value value) { root->RawSet(key, std::move(value)); };

  put("save_time", 0);
  // SaveData writes nothing while this is false, so a default tree stays off the disk until it
  // turns true.
  put("created", false);
  put("user_name", "NewPlayer");
  put("__money", 100);
  put("__premium_money", 12);
  // The energy keys start with two underscores and those of strength do not. CreateNewUserData
  // writes to the same names, so both places must change together.
  put("energy", Record({{"__value", 80}, {"__max_value", 80}, {"timer", Empty()}}));
  // Repeats the starting amounts set elsewhere in this tree; CreateNewUserData rewrites both sets
  // so that they agree.
  put("__starting_resources",
      Record({{"money", 100}, {"premium_money", 12}, {"energy", 80}, {"strength", 50}}));
  put("visit_friend_events_stack", Empty());
  put("experience", Record({{"__value", 0}, {"__level", 1}}));
  put("reputation", Record({{"value", 0}, {"level", 1}}));
  put("strength", Record({{"value", 50}, {"max_value", 50}, {"timer", Empty()}}));
  put("achievements", Empty());
  put("bonuses", BonusSections());
  put("daily_award", Record({{"is_activate", false}, {"days_played_in_row", 1}}));
  put("friend_daily_award", Empty());
  put("items", Empty());
  put("delayed_items", Empty());
  put("shop_container", "energy");
  put("inventory_container", "energy");
  put("completed", false);
  put("usables", Empty());
  put("tool_parts", Empty());
  put("tools", Empty());
  put("tools_list_index", 0);
  put("puzzle", Empty());
  put("hero_speech", Empty());
  put("notebook", Record({{"pages", Empty()}, {"active_page", Empty()}}));
  put("map", Record({{"collected", false}}));
  put("tools_panel", Empty());
  put("real_time_elapsed", 0);
  put("bank_promotion_mode", true);
  put("backup", Empty());
  // Must be a table, like ho_scenes, energy and experience: CheckShape refuses a loaded save
  // without them, and InitDelegates throws.
  put("queue", Empty());
  put("dialogs", Empty());
  put("support_real_timer_enabled", true);
  put("quests",
      Record({{"page", Page()},
              {"queue_quest", Empty()},
              {"show_stop_quests", Empty()},
              {"in_panel", Empty()},
              {"data", Empty()},
              {"item_for_update_quest", Empty()},
              {"daily_quest",
               Record({{"type_index", 1}, {"daily_quest_process", false}, {"data", Empty()}})}}));
  put("amulets", Record({{"page", Page()}, {"in_panel", Empty()}, {"data", Empty()}}));
  put("statistics", Record({{"all_game", 0},
                            {"bonuses", BonusSections()},
                            {"ho_scenes", Empty()},
                            {"pzl_scenes", Empty()}}));
  put("visit_friend_guests_list", Empty());
  put("house_data", Empty());
  put("house_mastering", Empty());
  put("complete_location_medal_notify", Empty());
  put("complete_collection_upgrade_notify", Empty());
  put("collections_ready_quantity", 0);
  put("artifacts_ready_quantity", 0);
  put("ho_scenes", Empty());
  put("combo_system", Empty());
  put("ho_transitions", Empty());
  put("pzl_scenes", Empty());
  put("screen_history", Empty());
  // A text only until PushScreenHistoryData stores the first adventure screen here, which is a
  // table.
  put("last_adventure", "");
  put("number_of_misclicks", 0);
  put("collections", Record({{"new_collection_flag", Empty()}}));
  put("artifacts", Record({{"new_artifact_flag", Empty()}}));
  // While is_active is true, the patch walk does not make the game forget its resumed screen.
  put("tutorial", Record({{"bonuses", Empty()}, {"stage", 0}, {"is_active", true}}));
  put("login_data",
      Record({{"facebook_post", false}, {"twitter_post", false}, {"is_social_web", false}}));
  put("kalvo_events", Empty());
  put("khvl_popups", Empty());
  put("khvl_tabs", Empty());
  put("current_screen", Empty());
  put("location_awards", Record({{"location_id", ""},
                                 {"ho_mode", Empty()},
                                 {"money", 0},
                                 {"premium_money", 0},
                                 {"exp", 0},
                                 {"mastering_level", 0},
                                 {"collection_items", Empty()}}));
  put("quest_items", Empty());
  TableRef skins = Table::New();
  for (const char* id : {"halloween", "winter", "spring", "circus", "summer", "harvest",
                         "halloween_2015", "winter_2015", "festival"})
    skins->RawSet(id, Empty());
  put("skins", skins);
  put("update_notificatin_shown", true);
  put("winter_coming_dlg_shown", false);
  put("on_update_give_amulets", false);
  put("kithaven", Record({{"message_count", 0}}));
  put("purchases_crc", Empty());
  put("real_time_timer_data", Empty());
  put("game_quantum_timer_data", Empty());
  put("remove_daily_quest_from_panel", false);
  put("update_mastering", false);
  // MarkNewSaveVersions fills this for a new game; the upgrade walk throws when it is not a table.
  put("initialized_versions", Empty());
  put("wheel_of_fortune", Record({{"data_timer_token", Empty()}}));
  put("download_data",
      Record({{"download_confirmation_state", services::kDownloadConfirmationNeeded}}));
  // The game version and the volume settings are not set here; PreparedTree adds them.
  return root;
}

}  // namespace qm::SaveLayout
