// The offer of one collection item for coins or stamps: its picture, name, description and held
// count, its price, a buy button that can be pressed again and again, a find button that hands
// the search to the adviser, and the player's coins and stamps with the way into the bank. It
// opens at once, outside the dialog queue, is never saved and stays open when focus is lost.
//
// One tap buys once: the price is withdrawn once and the item added once; a shortfall adds
// nothing and leaves the not-enough flow of the screen to ask for the missing amount.
#pragma once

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

namespace qm {

class ItemPriceObject;
class MoneyUIContainer;

class BuyCollectionItemDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public DialogInstance<BuyCollectionItemDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::BuyCollectionItemDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/item_buy_dialog_desc";
  static constexpr const char* kBackgroundId = "item_buy_dialog_back";
  static constexpr const char* kSupportItem = "collection_home_return_camera";

  // What OpenInstance hands over: the collection item (a missing id is the nil-value assertion).
  void SetOpenArguments(std::string_view item_id);
  static void SupportOpenInstance(engine::Screen& screen);

  void SetItemId(std::string_view item_id);
  void UpdateItemQuantity();

  void onBuyBtnClick();
  void onFindBtnClick();
  void onMoneyBuyBtnClick();
  void OnCloseBtnClick();

  const std::string& item_id() const { return item_id_; }
  engine::Label* item_quantity_lbl() const { return item_quantity_lbl_; }
  engine::Image* item_img() const { return item_img_; }
  ItemPriceObject* item_price_obj() const { return price_; }
  engine::Button* buy_btn() const { return buy_btn_; }

 protected:
  explicit BuyCollectionItemDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_t_;
  std::string item_id_;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_quantity_lbl_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  engine::Label* item_info_lbl_ = nullptr;
  engine::Button* buy_btn_ = nullptr;
  engine::Button* find_btn_ = nullptr;
  ItemPriceObject* price_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
};

}  // namespace qm
