// `AmuletBuyAndUseDialog`: the offer that opens when an amulet has run out on the town map's
// panel, for amulets the shop sells. Owning one, its right button uses it at once; owning none,
// the same button buys the shop's pack and then turns into the use button. It opens at once
// (outside the dialog queue) and is never saved; ids given while it is open wait in its item
// queue for its next opening.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/common_amulet_info_dialog.h"

namespace qm {

class ItemPriceObject;
class MoneyUIContainer;

class AmuletBuyAndUseDialog : public CommonAmuletInfoDialog,
                              public DialogInstance<AmuletBuyAndUseDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AmuletBuyAndUseDialog;
  static constexpr const char* kUpdateUnit =
      "assets/data/scripts/dialogs/desc/amulet_buy_and_use_dialog_desc";

  static void SupportOpenInstance(engine::Screen& screen);

  // True when the player owns one of the shown amulet.
  bool CheckAmuletAvailability() const;
  void UpdateRightButton();
  void BuyItem();
  void OnRightButtonClick() override;

  ItemPriceObject* item_price_obj() const { return price_; }

 protected:
  explicit AmuletBuyAndUseDialog(std::string id);
  TableRef GetUIDesc() override;
  bool IsItemValid(std::string_view item_id) override;
  void CreateItemPriceObject() override;
  void CreateCustomObjects() override;
  void UpdateInfoLabel() override;
  void UpdateCustomObjects() override;

 private:
  void UpdateItemPriceObject();

  ItemPriceObject* price_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
};

}  // namespace qm
