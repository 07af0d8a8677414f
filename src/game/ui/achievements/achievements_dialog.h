// `AchievementsDialog`: the trophy room, one row per achievement group in a list that pages one row
// at a time (a row is made and filled when its page or the one beside it shows, or when asked
// for), with two tabs: every group, and the new ones (whose first level is still open). It
// reads the player's own save (the town map's button) or the visited friend's (the friend's town's
// button), fixed when the screen's instance is built, and writes nothing. In the own view a tap on
// a level's star tells about its reward (a level still to reach), says that it cannot be had (a
// level the balance never gives), or offers to post it again (a completed level).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class AchievementObject;

class AchievementsDialog : public ScriptBaseDialog,
                           public UI::Buildable,
                           public DialogInstance<AchievementsDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AchievementsDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/achievements_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  enum class Tab { All, New };

  // The screen's instance on the player's save, or on the visited friend's; an instance built
  // before keeps its save.
  static void OpenForUserInstance(engine::Screen* screen);
  static void OpenForFriendInstance(engine::Screen* screen);
  static void SupportOpenInstance(engine::Screen& screen);

  void SelectTab(Tab tab);
  Tab tab() const { return tab_; }
  bool friend_view() const { return access_key_ == SaveAccessKey::FRIEND; }
  // The groups the current tab lists, in their rows' order.
  const std::vector<int64_t>& listed() const { return listed_; }
  // The row of the slot (from 1), made and filled for the current tab when it was not yet;
  // nullptr past the last group.
  AchievementObject* row(int slot);
  engine::ScrollView* list() const { return list_; }
  engine::Label* empty_notice() const { return empty_lbl_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Button* new_tab_btn() const { return new_btn_; }
  engine::Button* all_tab_btn() const { return all_btn_; }

 protected:
  explicit AchievementsDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

 private:
  static AchievementsDialog* InstanceFor(engine::Screen* screen, std::string_view access_key);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  TableRef ViewedSave() const;
  void OnStarTap(int64_t group, int64_t level);
  void KeepPageInList();
  // Makes and fills the rows of the page shown and of the pages beside it.
  void FillShownRows();
  void FillRow(int slot);
  void CloseByPlayer();
  // The reward pictures of the group's levels.
  std::vector<std::string> SpritesToLoad(int64_t group) const;

  std::string access_key_ = std::string(SaveAccessKey::USER);
  Tab tab_ = Tab::All;
  std::vector<int64_t> listed_;
  // Per slot: its row once made, and the tab filling it belongs to.
  std::vector<AchievementObject*> rows_;
  std::vector<std::uint64_t> filled_;
  std::uint64_t filling_ = 1;  // counts the tab selections
  engine::Point view_origin_;  // where the rows are laid out from
  engine::Point list_origin_;  // where the list's content stood then
  double row_pitch_ = 0;
  engine::ScrollView* list_ = nullptr;
  engine::Image* tabs_img_ = nullptr;
  engine::Button* all_btn_ = nullptr;
  engine::Button* new_btn_ = nullptr;
  engine::Widget* scrollbar_ = nullptr;
  engine::Image* indicator_ = nullptr;
  engine::Label* empty_lbl_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
