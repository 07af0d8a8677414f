// The package content dialog: after a package has been opened it lists what the package held,
// with the package's name as title, its picture, an explanatory line, a heading over the found
// items and a strip of the received items with their quantities, paged with left and right
// buttons. The items are credited before it opens; it only shows them. It opens at once over what
// is shown, outside the screen's dialog queue, and is not restored after a restart. OK, the round
// close button or a tap outside closes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/money/package_content_view.h"

namespace qm {

class ComplectItemInfoDialog : public ScriptBaseDialog,
                               public UI::Buildable,
                               public DialogInstance<ComplectItemInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ComplectItemInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/complect_item_info_dialog_desc";
  static constexpr const char* kBackgroundId = "complect_item_info_dialog_back";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kCloseSound = "notebook_pages_snd";

  // The support mode's sample: the paper package's content, drawn but not credited, on the
  // current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  // What OpenInstance hands over: the record {complect_id, found_items}, which fills the dialog
  // (the strip made anew). A missing record is the nil-value assertion.
  void SetOpenArguments(const TableRef& record);

  void onOkButtonClick();
  void onCloseButtonClick();
  void onPreviousItemButtonClick();
  void onNextItemButtonClick();
  // Enables the page buttons for the strip's current page.
  void onScrollViewItemsPageChanged();

  int items_count() const { return view_.items_count(); }
  int visible_items_count() const { return view_.visible_items_count(); }
  ScrollViewItemsContainer* strip() const { return view_.strip(); }
  engine::Label* title_lbl() const { return view_.title_lbl(); }
  engine::Image* complect_img() const { return view_.complect_img(); }
  engine::Button* left_btn() const { return view_.left_btn(); }
  engine::Button* right_btn() const { return view_.right_btn(); }
  engine::Button* ok_btn() const { return view_.ok_btn(); }
  engine::Button* close_round_btn() const { return view_.close_round_btn(); }

 protected:
  explicit ComplectItemInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  PackageContentView view_;
};

}  // namespace qm
