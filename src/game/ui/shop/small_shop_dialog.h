// The energy small shop: the pop-up in which the player buys and uses energy items without the
// main shop. Four energy cells in two rows of two, an energy panel, the coins and stamps panel, a
// button to the main shop's energy section and a round close button. Its fourth cell is the
// inventory slot: the strongest energy item the player holds that the shop's list does not offer,
// else the list's fourth row. One per screen, opened at once outside the dialog queue and never
// restored; a tap beside its widgets closes it.
//
// Layout: "assets/data/scripts/dialogs/desc/small_shop_dialog_desc".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class EnergyShopItemObject;
class EnergyUIContainer;
class MoneyUIContainer;

class SmallShopDialog : public ScriptBaseDialog,
                        public UI::Buildable,
                        public BackKeyCancelDialog,
                        public DialogInstance<SmallShopDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::SmallShopDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/small_shop_dialog_desc";
  static constexpr const char* kBackgroundId = "small_shop_dialog_back";
  static constexpr const char* kItemType = "energy";
  static constexpr int InventoryItemSlot = 4;
  static constexpr const char* kCellPrefix = "small_shop_object_";
  static constexpr const char* kOfferTrigger = "on_the_city_map_energy_need";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  ~SmallShopDialog() override;

  // True while the screen's shop is anything but closed.
  static bool IsInstanceOpened(engine::Screen* screen);
  static bool IsInstanceOpen(engine::Screen* screen) { return IsInstanceOpened(screen); }
  // The fill effect of the screen's shop's energy panel, when it has one.
  static void StartEnergyFillEffect(engine::Screen* screen);
  static void SupportOpenInstance(engine::Screen& screen);

  bool IsOpen() const { return !IsClosed(); }
  // The fourth cell: the strongest held energy item the list does not offer, else the fourth row.
  void UpdateAdditionalItemQuantity();

  void onMainShopButtonClick();
  void onCloseBtnClick();
  // The back key does what the close button does.
  void OnCancelBtnClick(bool /*back_key*/) override { onCloseBtnClick(); }
  void onMoneyBuyBtnClick();

  const std::vector<std::unique_ptr<EnergyShopItemObject>>& cells() const { return cells_; }
  EnergyUIContainer* energy_cnt() const { return energy_cnt_; }
  MoneyUIContainer* money_cnt() const { return money_cnt_; }
  engine::Button* main_shop_btn() const { return main_shop_btn_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit SmallShopDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Widget* cells_cnt_ = nullptr;
  std::vector<std::unique_ptr<EnergyShopItemObject>> cells_;
  EnergyUIContainer* energy_cnt_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
  engine::Button* main_shop_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
