// `SupportAddItemsDialog` ("support_add_items_dlg"): the support item grant board, one picture
// button per catalogue item of the key, package, energy, amulet and other kinds, in lines that
// page downwards; every tap gives 100 of that item through the profile, as any gain of items
// does. Works on every screen. The buttons' pictures load in the background from the moment they
// are made until the board first closes. Neither queued nor saved; the back key closes it as its
// close button does. Each support overlay builds its own on first use.
//
// Its layout is its own, by device (`Layout`).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"

namespace qm {

class SupportAddItemsDialog : public ScriptBaseDialog, public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_add_items_dlg";
  static constexpr int kOrder = 15;
  static constexpr double kQuantity = 100;
  static constexpr double kTapThreshold = 12;

  // The board's figures on one device class.
  struct Layout {
    int items_per_line;
    double page_size;  // the scroll view's page height
    double button;     // width and height of a button
    double offset;     // the space after each button, both ways
    engine::Rect scrollable_cnt;
    engine::Rect close_btn;
  };
  static Layout TabletLayout();
  static Layout PhoneLayout();
  // The layout of this device class.
  static Layout DeviceLayout();

  // The item ids that get a button, in button order.
  static std::vector<std::string> ItemIds();

  static std::shared_ptr<SupportAddItemsDialog> Make();

  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }
  // The button of an item, or none.
  engine::Button* ItemButton(const std::string& item_id) const;
  int button_count() const { return static_cast<int>(sprites_.size()); }

  void onItemBtnClick(const std::string& item_id);
  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

 protected:
  explicit SupportAddItemsDialog(std::string id);
  void Create() override;
  void OnClosing() override;

 private:
  engine::ScrollView* scrollable_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  std::vector<std::string> sprites_;
};

}  // namespace qm
