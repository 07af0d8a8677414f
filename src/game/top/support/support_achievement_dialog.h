// `SupportAchievementDialog` ("support_achievement_dlg"): the tester's achievement editor, a full
// screen of cells in columns that scroll sideways a cell at a time, one cell per achievement group
// in the order of the achievement data (`SupportAchievementObject`). A cell's "Complete" closes the
// editor and completes the level it shows as play would, so the toast shows, and on the town map
// the congratulation with its reward. The main support menu closes before it opens; the close
// button and the back key close it. Neither queued nor saved; the cells are refreshed at every
// opening.
//
// Layout: `support_achievement_desc` (tablet and phone): back_img, size_cell (width, height),
// row_count, close_btn, and cell (back_img, title_lbl, icon_img, complete_btn, each placed
// within a cell).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_achievement_object.h"

namespace qm {

class SupportAchievementDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_achievement_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_achievement_desc";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr double kTapThreshold = 12;

  // The editor of the overlay's screen (which may be none), built closed.
  static std::shared_ptr<SupportAchievementDialog> Make(engine::Screen* screen);

  // Where the cell of the group at `index` (from 1) stands: its column and row from 0.
  struct Place {
    int64_t column;
    int64_t row;
  };
  static Place PlaceOf(int64_t index, int64_t row_count);

  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

  const std::vector<std::unique_ptr<SupportAchievementObject>>& cells() const { return cells_; }
  engine::ScrollView* scroll_view() const { return scroll_; }

 protected:
  SupportAchievementDialog(std::string id, engine::Screen* screen);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Screen* screen_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  std::vector<std::unique_ptr<SupportAchievementObject>> cells_;
};

}  // namespace qm
