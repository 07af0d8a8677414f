// The tool small shops. `ItemSmallShopDialog` shows the tools that a complex item needs (the item
// that an items lock of a location asks for): the player buys the tools that are collection items
// or is sent to the mini-game that awards a tool; once nothing is missing, OK gives the complex
// item and the lock card offers its use. `ToolSmallShopDialog` shows the tools that compiling a
// collection needs; its cells buy them and ask friends for them, and closing it after a purchase
// refreshes the tools of the collections dialog. At most four tools each, in tool cells in two
// rows of two, beside the picture of what they make. One of each per screen, opened at once
// outside the dialog queue and never restored; OK, the close button and a tap beside the widgets
// all run OK. On phones the OK button is hidden and the close button does its work.
//
// Layout: "assets/data/scripts/dialogs/desc/small_shop_items_dialog_desc".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ComplexToolShopItemObject;
class MoneyUIContainer;
class ToolShopItemObject;

// What both tool shops are made of.
class ToolShopDialogBase : public ScriptBaseDialog, public UI::Buildable, public BackKeyOkDialog {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/small_shop_items_dialog_desc";
  static constexpr int container_size = 4;
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  virtual void onOkButtonClick() = 0;
  // The back key does what OK and the close button do.
  void onOkBtnClick(bool /*back_key*/) override { onOkButtonClick(); }
  // Closes the shop and opens the bank.
  void onMoneyBuyBtnClick();

  engine::Image* final_item_image() const { return final_item_image_; }
  engine::Label* final_img_info_lbl() const { return final_img_info_lbl_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }
  MoneyUIContainer* money_cnt() const { return money_cnt_; }

 protected:
  explicit ToolShopDialogBase(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;
  // The cell area: cells are made into it.
  engine::Widget* item_cnt() const { return item_cnt_; }
  // The kind's four cells, made in the cell area.
  virtual void CreateCells() = 0;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Widget* item_cnt_ = nullptr;
  engine::Image* final_item_image_ = nullptr;
  engine::Label* final_img_info_lbl_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
};

// The lock the shop is opened from (a house dialog's items lock): whether the player holds what
// it asks for, and the news that the shop gave its complex item.
class ComplexItemLock {
 public:
  virtual bool CheckItemsForUnlock() const = 0;
  virtual void OnComplexItemGiven() = 0;

 protected:
  ~ComplexItemLock() = default;
};

class ItemSmallShopDialog : public ToolShopDialogBase, public DialogInstance<ItemSmallShopDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ItemSmallShopDialog;
  using DialogInstance<ItemSmallShopDialog>::OpenInstance;

  ~ItemSmallShopDialog() override;

  // What OpenInstance hands over (the item and the location required): fills the shop for the
  // complex item of the location's lock, which it is opened from (none: opened by itself).
  void SetOpenArguments(const std::string& complex_item_id, const std::string& location_id,
                        std::weak_ptr<ComplexItemLock> lock = {});
  // The coins and the stamps the missing tools cost.
  void UpdateBuyAllTotallSumm();
  // Nothing missing: gives the complex item while the lock asks for more than the player holds;
  // then the click and the close.
  void onOkButtonClick() override;
  void onCloseBtnClick();
  static void SupportOpenInstance(engine::Screen& screen);

  double totall_items_money_cost() const { return money_cost_; }
  double totall_items_premium_cost() const { return premium_cost_; }
  bool AnyToolMissing() const { return missing_; }
  const std::vector<std::unique_ptr<ComplexToolShopItemObject>>& cells() const { return cells_; }
  const std::string& item_id() const { return item_id_; }

 protected:
  explicit ItemSmallShopDialog(std::string id);
  void CreateCells() override;

 private:
  void GiveComplexItem();

  std::string item_id_;
  std::string location_id_;
  std::string house_name_;
  std::weak_ptr<ComplexItemLock> lock_;
  std::vector<std::string> tools_;
  double money_cost_ = 0;
  double premium_cost_ = 0;
  bool missing_ = false;
  std::vector<std::unique_ptr<ComplexToolShopItemObject>> cells_;
};

class ToolSmallShopDialog : public ToolShopDialogBase, public DialogInstance<ToolSmallShopDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ToolSmallShopDialog;
  using DialogInstance<ToolSmallShopDialog>::OpenInstance;

  ~ToolSmallShopDialog() override;

  // What OpenInstance hands over: the collection record ({id, name, final_item = {sprite}}) whose
  // tools it shows (required).
  void SetOpenArguments(const TableRef& collection);
  // Every listed cell refreshes its ask button, when the screen has the shop.
  static void UpdateInstance(engine::Screen* screen);
  static void SetPurchaseMade(engine::Screen* screen, bool value);
  void SetPurchaseMade(bool value) { purchase_made_ = value; }
  // The click; after a purchase the collections dialog's tools refresh; then the close.
  void onOkButtonClick() override;
  static void SupportOpenInstance(engine::Screen& screen);

  bool purchase_made() const { return purchase_made_; }
  const std::vector<std::unique_ptr<ToolShopItemObject>>& cells() const { return cells_; }
  int listed_count() const { return listed_; }

 protected:
  explicit ToolSmallShopDialog(std::string id);
  void CreateCells() override;

 private:
  TableRef collection_;
  int listed_ = 0;
  bool purchase_made_ = false;
  std::vector<std::unique_ptr<ToolShopItemObject>> cells_;
};

}  // namespace qm
