// `HOBonusBuyDialog`: sells charges of one scene bonus in packs without leaving the scene. It shows
// the bonus's name and offer, the charges held and one cell per pack of the bonus's shop list,
// each with its quantity, price and buy button; the cancel button or a tap outside its controls
// closes it. A purchase withdraws the price once and adds the pack once: further taps on a buy
// button while its buy effect plays are ignored. When the price cannot be paid the profile's
// notice of the missing money opens the replenish dialog, and only the click sound plays here.
// It is never written to the save.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/shop/shop_bonus_item_object.h"

namespace qm {

class BuyItemEffectContainer;
class CurrentCashContainer;

class HOBonusBuyDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public BonusShopDialog,
                         public DialogInstance<HOBonusBuyDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HOBonusBuyDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/ho_buy_bonus_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kBuySound = "shop_btn_buy_snd";

  static bool IsInstanceClosed(engine::Screen* screen);
  // The support mode's sample: the day bonus on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetBonusId(std::string_view bonus_id) { bonus_name_ = std::string(bonus_id); }
  // What OpenInstance hands over: the bonus, opened through the queue; an open dialog takes the
  // new bonus at once. A missing bonus id is the nil-value assertion.
  void SetOpenArguments(const std::optional<std::string>& bonus_id);
  bool OpenAgain(const std::optional<std::string>& bonus_id);
  const std::string& bonus_name() const override { return bonus_name_; }
  bool IsShopOpen() const override { return IsOpened(); }
  // The charges label from the held quantity of the bonus item.
  void UpdateBonusQuantity() override;
  BuyItemEffectContainer* buy_item_effect_cnt() const override { return buy_item_effect_cnt_; }
  // The bottom panel's counters of the scene the dialog stands on.
  void UpdateSceneCounters() override;
  void onCancelBtnClick();
  // The profile's notices of money and bonuses: title, offer and cash follow.
  void onUserChanged();

  const std::vector<std::unique_ptr<ShopBonusItemObject>>& cells() const { return cells_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* offer_lbl() const { return offer_lbl_; }
  engine::Label* items_left_lbl() const { return items_left_lbl_; }
  CurrentCashContainer* cash_cnt() const { return cash_cnt_; }
  engine::Button* cancel_btn() const { return cancel_btn_; }

 protected:
  explicit HOBonusBuyDialog(std::string id);
  ~HOBonusBuyDialog() override;
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Binds the three cells to the bonus's shop list; a cell the list does not fill hides.
  void FillCells();

  std::string bonus_name_;
  engine::Widget* cells_cnt_ = nullptr;
  std::vector<std::unique_ptr<ShopBonusItemObject>> cells_;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* offer_lbl_ = nullptr;
  engine::Label* items_left_lbl_ = nullptr;
  engine::Label* you_have_lbl_ = nullptr;
  CurrentCashContainer* cash_cnt_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  BuyItemEffectContainer* buy_item_effect_cnt_ = nullptr;
};

}  // namespace qm
