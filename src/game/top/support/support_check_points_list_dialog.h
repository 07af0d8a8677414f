// `SupportCheckPointsListDialog` ("support_check_points_dlg"): the support mode's list of the
// prepared saves, opened by the support menu's checkpoints control through the support overlay. A
// band across the top of the screen with a button for each row of `GameSaveFilesList` ("ver. "
// and its version key); a tap chooses that prepared save (`GlobalCheckPointFile`) and fades to the
// support splash screen, which makes it the player's save. "Local slots" closes the list and
// opens the tester's local checkpoint grid on the same overlay. The close button, a tap beside the
// buttons and the back key close it.
//
// Layout: `support_check_points_list_dialog_desc` (tablet and phone): support_main_dlg (offset,
// offset_2), back_img, one check_point_<key>_btn per version key (its dots as "_"),
// local_check_points_btn, close_btn.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/top/support/support_strip_dialog.h"

namespace qm {

class SupportOwner;

class SupportCheckPointsListDialog : public SupportStripDialog {
 public:
  static constexpr const char* kDialogId = "support_check_points_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_check_points_list_dialog_desc";
  static constexpr int kOrder = 15;

  // The list of the overlay that opens the local grid, built closed.
  static std::shared_ptr<SupportCheckPointsListDialog> Make(SupportOwner& owner);

  // The button id of a version key ("1.0.all": "check_point_1_0_all_btn").
  static std::string ButtonId(std::string_view key);

  // Closes the list, chooses the prepared save of the version key and fades to the splash screen.
  void onSlotCheckPointButtonClick(std::string_view key);
  // Closes the list and opens the local checkpoint grid.
  void onLocalCheckPointsBtnClick();

 protected:
  explicit SupportCheckPointsListDialog(std::string id);
  void CreateTools(const TableRef& desc) override;

 private:
  SupportOwner* owner_ = nullptr;
};

}  // namespace qm
