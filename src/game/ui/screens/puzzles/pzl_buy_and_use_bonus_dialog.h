// `PzlBuyAndUseBonusDialog`: opens when a mini-game's limit runs out and offers the extra item of
// the limit, the pawn (moves) or the hourglass (seconds). Holding one, the main button uses it and
// the game goes on; holding none, it buys one pack for stamps or coins and uses one at once (a
// shortfall asks the bank for the missing amount and leaves the dialog open). The skip button
// asks the offers service for the offer placed for this moment, and an offer that delivers the
// item uses it; an offer that ends unclaimed closes the dialog. Closing with the limit still used
// up fails the game. It waits in the queue but is never saved: after a restart the screen decides
// again whether to open it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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
class PuzzleScreen;

class PzlBuyAndUseBonusDialog : public ScriptBaseDialog,
                                public UI::Buildable,
                                public DialogInstance<PzlBuyAndUseBonusDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::PzlBuyAndUseBonusDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/pzl_buy_and_use_bonus_dlg_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kBuySound = "shop_btn_buy_snd";

  // Its own opening: the dialog keeps the puzzle screen it opens on.
  // Makes the screen's instance when missing, sets the extra item and opens it through the queue.
  // A missing screen or item is the nil-value assertion.
  static PzlBuyAndUseBonusDialog* OpenInstance(PuzzleScreen* screen, const std::string& item_id);
  // The support mode's sample: the current mini-game's offer of its extra item.
  static void SupportOpenInstance(engine::Screen& screen);
  // The offer placement of an extra item ("minigame_fail_time", "minigame_fail_moves").
  static const char* OfferPlacement(std::string_view item_id);

  void SetItemId(const std::string& id);
  const std::string& item_id() const { return item_id_; }
  // The main button: use one held, else buy a pack and use one.
  void OnBuyOrUseBtnClick();
  // The skip and close buttons: the offer of this moment is asked for; the dialog stays open.
  void OnCancelBtnClick();
  // What the offers facade reports while the dialog waits for its offer.
  void OnOfferTimeout(const std::string& offer_id, bool claimed);
  void OnOfferPurchase();
  bool IsWaitingForOffer() const { return waiting_for_offer_; }

  engine::Button* buy_btn() const { return buy_btn_; }
  engine::Label* item_quantity_lbl() const { return quantity_lbl_; }
  ItemPriceObject* item_price_obj() const { return price_; }

 protected:
  explicit PzlBuyAndUseBonusDialog(std::string id);
  ~PzlBuyAndUseBonusDialog() override;
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool Holds() const;
  bool Buy();
  void Use();
  void ConsumeOffer();
  void UpdateUseButtonStatus();
  void UpdateQuantityLabel();
  void Unsubscribe();

  PuzzleScreen* screen_ = nullptr;
  std::string id_;
  std::string item_id_;
  TableRef desc_t_;
  bool waiting_for_offer_ = false;
  engine::Image* item_img_ = nullptr;
  engine::Label* quantity_lbl_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  ItemPriceObject* price_ = nullptr;
  engine::Button* buy_btn_ = nullptr;
  MoneyUIContainer* money_ = nullptr;
};

}  // namespace qm
