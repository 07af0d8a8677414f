// Temporary folders for tests.
#include "support/test_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qm::testing {

// Gives tests a game run that reports calls through unconnected links, and a folder on disk that
// lasts as long as its object. TestRun sets the link policy at its start and reads back at its end
// what was recorded there. TempDir creates its folder, hands out full paths from Write that Read
// and Overwrite take, and removes everything at the end. The list of shipped files and the
// function that installs them share one form of path, relative to the source tree, so the result
// of the one can be passed to the other.
TestRun::TestRun() {
  // Set in the constructor so that it already holds when the test first uses the run; the
  // destructor reads the same LinkPolicy.
  state().Get<LinkPolicy>().empty_link_fails = true;
}

// Reports at the end of the run, so calls made at any time before are covered. ADD_FAILURE neither
// ends the function nor needs a return value, which lets it stand in a destructor. The failure
// counts for the test that is running then, so a TestRun should be destroyed inside its test.
TestRun::~TestRun() {
  std::string names;
  // The separator goes before every name but the first: "a" and "b" give "a, b". All the names go
  // into a single failure.
  for (const std::string& name : state().Get<LinkPolicy>().reached)
    names += (names.empty() ? "" : ", ") + name;
  if (!names.empty()) ADD_FAILURE() << "calls through links that nobody connected: " << names;
}

// Creates a folder of a unique name, so tests that run at the same time don't share files. When
// creation fails the constructor throws; the destructor then doesn't run, and there is no folder
// to remove.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so it needs the writable buffer of a string and not a
  // literal. The pointer it returns leads into that same buffer, so path_ has to copy the name
  // before `pattern` goes.
  char* made = ::mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("cannot create a temporary folder");
  path_ = made;
}

// Removes the folder with all that the test left in it. Both calls take an error code because an
// exception that leaves a destructor ends the program; the code is not looked at, so a folder that
// can't be removed stays behind without failing the test.
TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken rights away from the folder, for instance to make writing fail. Without
  // the owner's rights its entries could not be listed or deleted, so this must come before
  // remove_all. It adds to the rights of this folder alone, not of those inside it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

// Writes a whole file, replacing an earlier one of that name, and returns its full path. The name
// may hold folders: "a/b.txt" first creates "a" below the temporary folder. It has to be relative,
// since joining an absolute path drops the left side and the file would land elsewhere. The stream
// closes on return, so the caller finds all the bytes on disk.
std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

// Takes a full path, as Write returns it, not a name within the folder. A file that can't be
// opened and an empty file both give an empty string, so a test that must tell them apart has to
// check that the file exists.
std::string TempDir::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes bytes at the start of an existing file and keeps the rest, unlike Write, which
// truncates: "XY" over "abcdef" leaves "XYcdef", while longer bytes make the file grow.
void TempDir::Overwrite(const std::string& path, const std::string& bytes) {
  // Opening with both `in` and `out` keeps the old content; `out` alone would empty the file. This
  // mode doesn't create a file either, so the path must exist already.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds a new list at each call, so a caller can add paths of its own before installing. Each
// path serves as both the place in the source tree and the place in the game folder. When a
// shipped file is renamed or removed, its entry must follow, or InstallShippedFiles throws at it.
// The order carries no meaning there, since each file is copied by itself.
std::vector<std::string> CommonShippedFiles() {
  return {"assets/data/scripts/system/default_save.tbl",
          "assets/data/scripts/base/debug_popup_desc.tbl",
          "assets/data/scripts/managers/audio_manager.tbl",
          "assets/data/scripts/screens/screen_registry.tbl",
          // the tutorial's stage settings, which every fed action reads
          "assets/data/scripts/tutorial/tutorial_stage_settings.tbl",
          // the town map, where every start ends
          "assets/data/scripts/desc/selector_screen_desc.tbl",
          // the frame-rate label of the playing screens, and the super user's overlay and menu
          "assets/data/scripts/desc/support_fps_container_desc.tbl",
          "assets/data/scripts/desc/support_container_desc.tbl",
          "assets/data/scripts/desc/support_game_timer_container_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_main_dialog_desc.tbl",
          "assets/data/scripts/desc/support_ho_container_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_ho_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_dialogs_provider_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_facebook_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_loading_screen_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_locations_dialog_desc.tbl",
          "assets/data/scripts/desc/support_pzl_container_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_pzl_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_zoom_settings_dlg_desc.tbl",
          "assets/data/scripts/desc/support_zoom_setting_container_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_purchases_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_collection_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_artifact_desc.tbl",
          "assets/data/scripts/desc/search_text_container_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_ho_modes_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_base_quests_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_quests_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_achievement_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_daily_award_dlg_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_check_points_list_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_notebook_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_scrape_info_dlg_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_offers_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_autoplay_dlg_desc.tbl",
          "assets/data/scripts/support/support_test_offers.tbl",
          "assets/data/scripts/support/support_json_chest_offer.tbl",
          "assets/data/scripts/desc/support_quest_search_panel_desc.tbl",
          "assets/data/scripts/dialogs/desc/support_quest_version_view_dlg_desc.tbl",
          "assets/data/scripts/desc/energy_container_desc.tbl",
          "assets/data/scripts/desc/money_container_desc.tbl",
          "assets/data/scripts/desc/experience_panel_desc.tbl",
          "assets/data/scripts/desc/event_item_panel_desc.tbl",
          "assets/data/scripts/desc/selector_background_container_desc.tbl",
          "assets/data/scripts/desc/selector_award_container_desc.tbl",
          "assets/data/scripts/desc/selector_house_desc.tbl",
          "assets/data/scripts/desc/selector_house_medal_desc.tbl",
          "assets/data/scripts/selectors/selector_dialogs_order.tbl",
          "assets/data/scripts/selectors/selector_house_mastering.tbl",
          "assets/data/scripts/desc/shop_panel_desc.tbl",
          "assets/data/scripts/shop/buy_item_effect_desc.tbl",
          // the map's money dialog container with its not-enough dialogs
          "assets/data/scripts/dialogs/desc/money_replenish_dlg_desc.tbl",
          "assets/data/scripts/dialogs/desc/premium_money_replenish_dlg_desc.tbl",
          "assets/data/scripts/dialogs/desc/common_monetization_dlg_desc.tbl",
          "assets/data/scripts/desc/bank_money_button_desc.tbl",
          "assets/data/scripts/desc/bank_promo_button_desc.tbl",
          "assets/data/scripts/desc/money_promo_info_desc.tbl",
          "assets/data/scripts/desc/money_bank_effects_desc.tbl",
          // the amulet strip, its dialogs and the notices the town map may open at its arrival
          "assets/data/scripts/desc/amulet_panel_desc.tbl",
          "assets/data/scripts/desc/amulet_item_desc.tbl",
          "assets/data/scripts/dialogs/desc/daily_award_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/common_amulet_info_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/amulet_buy_and_use_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/amulet_use_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/amulet_info_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/daily_award_info_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/give_gift_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/welcome_promo_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/chest_offer_dialog_desc.tbl",
          // the quest data and the quest column and dialogs of the town map
          "assets/data/scripts/quest/quests_1_0.tbl", "assets/data/scripts/quest/quests_1_1.tbl",
          "assets/data/scripts/quest/quests_1_2.tbl", "assets/data/scripts/quest/quests_1_3.tbl",
          "assets/data/scripts/quest/quests_1_4.tbl", "assets/data/scripts/quest/quests_1_5.tbl",
          "assets/data/scripts/quest/quests_1_6.tbl", "assets/data/scripts/quest/quests_1_7.tbl",
          "assets/data/scripts/quest/quests_1_8.tbl", "assets/data/scripts/quest/quests_1_9.tbl",
          "assets/data/scripts/quest/quests_1_10.tbl",
          "assets/data/scripts/quest/quest_templates.tbl",
          "assets/data/scripts/desc/quests_panel_desc.tbl",
          "assets/data/scripts/desc/quests_item_desc.tbl",
          "assets/data/scripts/desc/quest_task_container_desc.tbl",
          "assets/data/scripts/desc/quest_dialog_hint_desc.tbl",
          "assets/data/scripts/desc/quest_giver_container_desc.tbl",
          "assets/data/scripts/desc/quest_reward_container_desc.tbl",
          "assets/data/scripts/dialogs/desc/quest_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/quest_complete_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/quest_check_mode_dialog_desc.tbl",
          // the house dialog that a tap on a house opens
          "assets/data/scripts/dialogs/desc/selector_location_dialog_desc.tbl",
          "assets/data/scripts/selectors/selector_location_object_desc.tbl",
          "assets/data/scripts/desc/selector_location_object_back_desc.tbl",
          "assets/data/scripts/desc/selector_location_name_desc.tbl",
          "assets/data/scripts/desc/selector_location_items_lock_desc.tbl",
          "assets/data/scripts/selectors/selector_location_money_lock_desc.tbl",
          "assets/data/scripts/selectors/selector_location_premium_lock_desc.tbl",
          "assets/data/scripts/selectors/selector_location_gameupdate_lock_desc.tbl",
          "assets/data/scripts/desc/selector_location_friend_lock_desc.tbl",
          "assets/data/scripts/selectors/selector_location_download_lock_desc.tbl",
          "assets/data/scripts/dialogs/desc/selector_not_enough_items_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/house_badge_update_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/new_location_unlocked_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/screen_house_upgrade_dialog_desc.tbl",
          "assets/data/scripts/shop/item_price_object_desc.tbl",
          "assets/data/scripts/desc/selector_bottom_panel_desc.tbl",
          "assets/data/scripts/desc/selector_bottom_panel_wheel_of_fortune_desc.tbl",
          "assets/data/scripts/desc/counter_tokens_desc.tbl",
          "assets/data/scripts/desc/zq_panel_desc.tbl",
          // the notebook: the pages that the diary badge counts and the dialog the diary opens
          "assets/data/scripts/notebook/notebook_pages.tbl",
          "assets/data/scripts/notebook/notebook_page_desc.tbl",
          "assets/data/scripts/dialogs/desc/notebook_dialog_desc.tbl",
          "assets/data/scripts/desc/notebook_download_status_panel_desc.tbl",
          "assets/data/scripts/desc/notebook_unread_pages_counter_desc.tbl",
          // the congratulations of achievement levels on the map and their toasts in scenes
          "assets/data/scripts/dialogs/desc/achievement_info_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/achievement_notify_dialog_desc.tbl",
          "assets/data/scripts/screens/dialog_back_effect_desc.tbl",
          "assets/data/scripts/desc/social_web_desc.tbl",
          // the trophy room that the bottom bar opens, and what its stars open
          "assets/data/scripts/dialogs/desc/achievements_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/achievement_desc.tbl",
          "assets/data/scripts/dialogs/desc/achievement_about_dialog_desc.tbl",
          "assets/data/scripts/dialogs/desc/achievement_social_post_dialog_desc.tbl",
          // the adviser's pointer on the town map
          "assets/data/scripts/screens/pointer_obj_desc.tbl"};
}

// Copies each file to the same relative place: with the folder "/tmp/g",
// "assets/data/scripts/quest/quests_1_0.tbl" arrives at
// "/tmp/g/assets/data/scripts/quest/quests_1_0.tbl". The tests work on copies, so changing one
// leaves the source tree as it was. An error throws and ends the loop, with the files before it
// already in place. An empty list copies nothing and doesn't create the folder.
std::string InstallShippedFiles(const std::filesystem::path& game_folder,
                                const std::vector<std::string>& files) {
  for (const std::string& relative : files) {
    const std::filesystem::path to = game_folder / relative;
    // copy_file doesn't create folders, so the target's must exist first; those already there are
    // no error.
    std::filesystem::create_directories(to.parent_path());
    // Overwriting allows a second install into the same folder, where copy_file would otherwise
    // throw. It also replaces a file the test wrote at that path, so a test that changes a shipped
    // file must install first and change it afterwards.
    std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DIR) / relative, to,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return game_folder.string();
}

}  // namespace qm::testing
