// `ChestOfferItemInfoDialog`: what one chest of a chest offer holds, in one of two modes. View-only
// (from a chest of the chest offer dialog) opens at once, lists what the chest may give with
// placeholders for what is drawn at random, grants nothing and is never saved. Award (for each
// chest a purchase unpacked) waits in the screen's queue with its record saved, lists the drawn
// items and, when the player confirms, grants them with the coins and stamps; the record stays in
// the save until then, so an award is granted exactly once, also across restarts. The view-only
// record is kept apart from the award records, so a preview never drops or reorders an award.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/money/package_content_view.h"

namespace qm {

class ChestOfferItemInfoDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyOkDialog,
                                 public DialogInstance<ChestOfferItemInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ChestOfferItemInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/chest_offer_item_info_dlg_desc";
  static constexpr const char* kBackgroundId = "complect_item_info_dialog_back";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kRecordsKey = "chest_data";

  // A view-only request: the record shows at once; an award request: the record joins the saved
  // list and the dialog the screen's queue. A view-only request while award records wait is
  // refused (logged), so the award comes first. The record is required.
  bool SetOpenArguments(const TableRef& record, bool view_only);
  // The support mode's sample: the support mode's test chest offer stored, then the view-only
  // contents of its first chest (nothing when it could not be stored).
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: the same.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  // The restart check of one saved record: it lists an item of the catalogue, or coins or stamps.
  bool IsStartVariableCorrect(const Value& element) const override;
  std::optional<std::string> StartVariableKey() const override { return std::string(kRecordsKey); }

  void onOkButtonClick();
  // The back key confirms as the OK and the close button do, so an award is granted either way.
  void onOkBtnClick(bool /*back_key*/) override { onOkButtonClick(); }
  void onPreviousItemButtonClick();
  void onNextItemButtonClick();
  void onScrollViewItemsPageChanged();

  // The record on show, or nil.
  const TableRef& shown() const { return shown_; }
  bool view_only() const { return view_only_; }
  int items_count() const { return view_.items_count(); }
  ScrollViewItemsContainer* strip() const { return view_.strip(); }
  engine::Label* title_lbl() const { return view_.title_lbl(); }
  engine::Label* info_lbl() const { return view_.info_lbl(); }
  engine::Label* items_found_lbl() const { return view_.items_found_lbl(); }
  engine::Image* complect_img() const { return view_.complect_img(); }
  engine::Button* left_btn() const { return view_.left_btn(); }
  engine::Button* right_btn() const { return view_.right_btn(); }
  engine::Button* ok_btn() const { return view_.ok_btn(); }

 protected:
  explicit ChestOfferItemInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Show(const TableRef& record);
  // Grants an award record: its catalogue items, the removal of one chest package, the drop onto
  // the screen, its coins and stamps; the record leaves the list in the same step.
  void Grant(const TableRef& record);

  TableRef view_record_;
  TableRef shown_;
  bool view_only_ = false;
  PackageContentView view_;
};

}  // namespace qm
