// The overview of the friends who visited the player's town (`FriendsVisitOverviewDialog`): when
// the town map fades in outside the tutorial, the saved guest list is taken, emptied and shown as
// a paged row of avatars with names. Its OK leads to the neighbours tab of the friends service's
// panel; the dialog stays open under the panel and closes when the panel closes. Not queued, not
// saved.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class FriendsVisitOverviewDialog : public ScriptBaseDialog,
                                   public UI::Buildable,
                                   public DialogInstance<FriendsVisitOverviewDialog>,
                                   public BackKeyCancelDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::FriendsVisitOverviewDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/friends_visit_overview_dialog_desc";
  // The entries of one cell, each with a rect relative to the cell.
  static constexpr const char* kCellEntries[] = {"avatar_back_img", "avatar_img", "avatar_frame",
                                                 "user_name_lbl"};

  // What OK does on the screen that shows the dialog: the town map's friends button.
  using FriendsAction = std::function<void()>;

  // Outside the tutorial, with at least one guest: empties the saved list and shows its copy.
  // Otherwise nothing happens and the list stays. No screen is refused.
  static void OpenInstanceIfNeeded(engine::Screen* screen, FriendsAction friends_action);
  // The visitors' ids, in the order their actions first arrived; the cells are built afresh.
  void SetOpenArguments(std::vector<std::string> visitors, FriendsAction friends_action = {});
  // Eleven entries of one test player.
  static void SupportOpenInstance(engine::Screen& screen);

  // True when every visitor fits the visible cells.
  bool ShouldLockScrolling() const;

  // The neighbours tab of the friends service's panel; the dialog stays open under it.
  void onOkButtonClick();
  // Cancel, the round close button, a tap outside and the back key close the dialog.
  void onCancelButtonClick();
  void OnCancelBtnClick(bool /*back_key*/) override { onCancelButtonClick(); }
  void onLeftButtonClick();
  void onRightButtonClick();

  const std::vector<std::string>& visitors() const { return visitors_; }
  int visible_count() const { return visible_count_; }
  engine::ScrollView* scroll_view() const { return scroll_; }
  engine::Button* left_btn() const { return left_btn_; }
  engine::Button* right_btn() const { return right_btn_; }
  // The cells' widgets, in the order they were attached.
  const std::vector<engine::Widget*>& cells() const { return cells_; }

 protected:
  explicit FriendsVisitOverviewDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Lays out one cell per visitor on the scroll view, the earlier ones removed first.
  void BuildCells();
  void UpdateArrows();

  TableRef desc_t_;
  std::vector<std::string> visitors_;
  FriendsAction friends_action_;
  int visible_count_ = 1;
  engine::Point cell_size_;
  engine::ScrollView* scroll_ = nullptr;
  engine::Button* left_btn_ = nullptr;
  engine::Button* right_btn_ = nullptr;
  std::vector<engine::Widget*> cells_;
};

}  // namespace qm
