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
#include "engine/timer.h"
#include "game/base/dialog_instance.h"
#include "game/base/script_base_dialog.h"
#include "game/constants/game_constants.h"
#include "game/shop/shop_item_object.h"
#include "game/utils/ui.h"

namespace qm {

class CurrentCashContainer;

// What the pack cells of a bonus purchase dialog (the scene's, the mini-game's bonus shop) ask of
// their dialog.
class BonusShopDialog {
 public:
  virtual ~BonusShopDialog() = default;
  // The bonus item on sale; empty while none is set.
  virtual const std::string& bonus_name() const = 0;
  // The dialog is open, so that a cell's purchase counts.
  virtual bool IsShopOpen() const = 0;
  // The count held of the bonus shows anew.
  virtual void UpdateBonusQuantity() = 0;
};

// A pack cell of a bonus purchase dialog: its parts stand in a row in the cells' container.
class ShopBonusItemObject : public ShopItemObject {
 public:
  // How long a purchase's buy effect plays; the cell takes no other purchase meanwhile.
  static constexpr double kBuyEffectMs = 1000;

  ShopBonusItemObject(BonusShopDialog* dialog, int index, engine::Widget* container);

  // Raised with the cell's index (from 1) after each of its purchases.
  Delegate<int> onBuyItemCallback;

  // The base binding, then the info line of the cell's place (formatted with the pack size).
  void Initialize(std::string_view id) override;
  engine::Point ItemImgCoordCalculate(int item_number, const TableRef& desc) override;
  // The buy button and badge always show.
  void UpdateBuyBtnState() override {}
  void onBuyItemBtnClick() override;
  bool IsBuying() const;

 private:
  BonusShopDialog* dialog_;
  std::unique_ptr<engine::Timer> buy_effect_timer_;
};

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

  // Makes the screen's instance when it has none, sets the bonus and opens it through the queue.
  // A missing screen or bonus id is the nil-value assertion.
  static HOBonusBuyDialog* OpenInstance(engine::Screen* screen,
                                        const std::optional<std::string>& bonus_id);
  static bool IsInstanceClosed(engine::Screen* screen);
  // The support mode's sample: the day bonus on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetBonusId(std::string_view bonus_id) { bonus_name_ = std::string(bonus_id); }
  const std::string& bonus_name() const override { return bonus_name_; }
  bool IsShopOpen() const override { return IsOpened(); }
  // The charges label from the held quantity of the bonus item.
  void UpdateBonusQuantity() override;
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
  // One cell per entry of the bonus's shop list, made when first needed and kept.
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
};

}  // namespace qm
