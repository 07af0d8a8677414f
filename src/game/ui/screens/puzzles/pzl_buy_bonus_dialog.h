// `PzlBuyBonusDialog`: the small shop of one bonus item inside a mini-game (the skip item, the pawn
// or the hourglass), opened from the screen's item buttons when the player holds none. It shows
// what the item does (the skip's text for the skip item), how many are held, the player's stamps
// and coins and three packs of the item from the balance's shop list, each a cell with its size,
// price and buy button; a purchase adds the pack at once and the shop stays open. Its close button
// closes it: when the limit is used up then, the game fails; a close by the bank's round trip (the
// shop set aside while the bank shows) lets the game go on. It waits in the queue but is never
// saved.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/shop/shop_bonus_item_object.h"

namespace qm {

class BuyItemEffectContainer;
class CurrentCashContainer;

class PuzzleScreen;

class PzlBuyBonusDialog : public ScriptBaseDialog,
                          public UI::Buildable,
                          public BonusShopDialog,
                          public DialogInstance<PzlBuyBonusDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::PzlBuyBonusDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/pzl_buy_bonus_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Its own opening: the callback is kept from the instance's making only.
  // Makes the screen's instance when missing (keeping the callback it is made with: a later
  // opening does not replace it), sets the bonus and opens it through the queue. A missing screen
  // or bonus is the nil-value assertion.
  static PzlBuyBonusDialog* OpenInstance(PuzzleScreen* screen, const std::string& bonus_id,
                                         std::function<void()> callback);
  // The support mode's sample: the skip item's shop on the current mini-game, with no callback.
  static void SupportOpenInstance(engine::Screen& screen);

  // ---- BonusShopDialog
  const std::string& bonus_name() const override { return bonus_id_; }
  bool IsShopOpen() const override { return IsOpened(); }
  // The held-count label.
  void UpdateBonusQuantity() override;
  BuyItemEffectContainer* buy_item_effect_cnt() const override { return buy_item_effect_cnt_; }

  // The close button.
  void closeDialog();
  // Set by the bank's flow when it sets the shop aside.
  void SetInQueueValue(bool value) { in_queue_ = value; }
  bool in_queue() const { return in_queue_; }
  bool manual() const { return manual_; }

  const std::vector<std::unique_ptr<ShopBonusItemObject>>& cells() const { return cells_; }
  engine::Label* offer_lbl() const { return offer_lbl_; }
  engine::Label* items_left_lbl() const { return items_left_lbl_; }
  CurrentCashContainer* cash_cnt() const { return cash_cnt_; }

 protected:
  explicit PzlBuyBonusDialog(std::string id);
  ~PzlBuyBonusDialog() override;
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void UpdateDialogValues();
  void UpdateCash();
  void InitializeItems();
  void BuyItemCallback(int index);

  PuzzleScreen* screen_ = nullptr;
  std::string bonus_id_;
  bool manual_ = false;
  bool in_queue_ = false;
  std::function<void()> on_change_moves_delegate_;
  TableRef desc_t_;
  engine::Widget* cells_cnt_ = nullptr;
  std::vector<std::unique_ptr<ShopBonusItemObject>> cells_;
  std::vector<engine::ParticleEmitter*> emitters_;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* offer_lbl_ = nullptr;
  engine::Label* items_left_lbl_ = nullptr;
  CurrentCashContainer* cash_cnt_ = nullptr;
  BuyItemEffectContainer* buy_item_effect_cnt_ = nullptr;
};

}  // namespace qm
