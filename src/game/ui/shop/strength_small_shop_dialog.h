// The strength small shop: the pop-up in which the player buys and uses strength items, which
// refill the strength that actions in a friend's town cost. One strength cell per row of the
// balance's strength list (at most four) in two rows of two, a strength panel, the coins and
// stamps panel and a round close button; no inventory slot and no way to the main shop. One per
// screen, opened at once outside the dialog queue and never restored; a tap beside its widgets
// closes it.
//
// Layout: "assets/data/scripts/dialogs/desc/small_shop_strength_dialog_desc".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class MoneyUIContainer;
class StrengthShopItemObject;

class StrengthSmallShopDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public BackKeyCancelDialog,
                                public DialogInstance<StrengthSmallShopDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::StrengthSmallShopDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/small_shop_strength_dialog_desc";
  // The energy small shop's background id, which this shop shares.
  static constexpr const char* kBackgroundId = "small_shop_dialog_back";
  static constexpr const char* kStrengthPanelId = "strength_cnt";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  ~StrengthSmallShopDialog() override;

  // True while the screen's shop is anything but closed.
  static bool IsOpenInstance(engine::Screen* screen);
  static bool IsInstanceOpen(engine::Screen* screen) { return IsOpenInstance(screen); }
  static void SupportOpenInstance(engine::Screen& screen);
  // The shop belongs to a friend's town: its strength panel stands where the town's own does.
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::FriendTown;

  void onCloseBtnClick();
  // The back key does what the close button does.
  void OnCancelBtnClick(bool /*back_key*/) override { onCloseBtnClick(); }
  // Opens the bank; the shop stays open beneath it.
  void onMoneyBuyBtnClick();

  const std::vector<std::unique_ptr<StrengthShopItemObject>>& items() const { return items_; }
  engine::Widget* strength_cnt() const { return strength_cnt_; }
  MoneyUIContainer* money_cnt() const { return money_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit StrengthSmallShopDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Widget* cells_cnt_ = nullptr;
  std::vector<std::unique_ptr<StrengthShopItemObject>> items_;
  engine::Widget* strength_cnt_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
