// `MoneyUIContainer`: the coins and stamps panel of the town map and of the dialogs that sell for
// coins or stamps (the house dialog among them). Two parts, coins ("money_cnt") and stamps
// ("premium_money_cnt"), each a frame, a counter that rolls to every new value, a buy button over
// the counter, the season's decoration, an icon and the bank-boost mark. A buy button raises
// USER_BUY_EVENT on the panel; the owner decides what follows (as a rule the bank).
//
// Layout: "assets/data/scripts/desc/money_container_desc" (tablet and phone): money_frame_img,
// money_value_lbl (font, small_font), buy_money_btn, premium_frame_img, premium_money_value_lbl,
// buy_premium_money_btn, container (`coeff`: its first value is the wide-screen factor),
// coin_img, premium_img, action_icon (`money_rect`, `premium_rect`), and `part_skin` (per side,
// "money" or "premium", and season skin number, the images laid over the side).
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/rolling_number_label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_delegates.h"

namespace qm {

class MoneyUIContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "money_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/money_container_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  // Seconds a counter takes to roll to a new value.
  static constexpr double kMoneyRollTime = 1.0;
  static constexpr double kPremiumRollTime = 0.5;
  // From this many digits on, a counter takes the layout's small font.
  static constexpr std::size_t kMoneySmallFontDigits = 7;
  static constexpr std::size_t kPremiumSmallFontDigits = 6;

  // How the panel lies on a wide screen: spread towards the right along the town map's top, or
  // kept together as on the narrow screen, inside a dialog's frame.
  enum class Width { Spread, Compact };
  // A built panel, following the coins and stamps of the save.
  static std::shared_ptr<MoneyUIContainer> Make(Width width = Width::Spread);

  // Shows the current coins and stamps at once.
  void Initialize();
  // A change notice of the save: "money" rolls the coin counter, "premium_money" the stamps.
  void onValueChanged(const std::string& key, const Value& old_value, const Value& new_value);
  // The bank-boost marks: open while the bank is boosted and the balance shows them.
  void CheckTheBankAction();
  void UpdateBankActionIcon();
  // Either buy button: the click, then (on the town map, unless the bank shows already) the
  // energy shop closed and USER_BUY_EVENT raised.
  void onBuyMoneyBtnClick();
  // The coin side's shift on a wide screen: the layout's factor times the extra width, in x.
  engine::Point GetOffsetBasedOnScreenSize() const;
  // The same shift from the panel's layout for this device, for those that align with a coins
  // panel they do not hold.
  static engine::Point OffsetBasedOnScreenSize();

  engine::RollingNumberLabel* money_value_lbl() const { return money_lbl_; }
  engine::RollingNumberLabel* premium_money_value_lbl() const { return premium_lbl_; }
  engine::Button* buy_money_btn() const { return buy_money_btn_; }
  engine::Button* buy_premium_money_btn() const { return buy_premium_btn_; }
  engine::Image* money_action_icon() const { return money_action_; }
  engine::Image* premium_action_icon() const { return premium_action_; }
  engine::Widget* money_part() const { return money_side_; }
  engine::Widget* premium_part() const { return premium_side_; }

 protected:
  // Use Make, which builds the panel.
  MoneyUIContainer();
  void OnDeleted() override;

 private:
  struct Side;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  engine::Widget* BuildSide(const Side& side);
  void ShowValue(bool premium, double value, bool at_once);

  TableRef desc_t_;
  User::ChangeListening listening_{&User::Delegates::onChangeMoney};
  engine::Widget* money_side_ = nullptr;
  engine::Widget* premium_side_ = nullptr;
  engine::RollingNumberLabel* money_lbl_ = nullptr;
  engine::RollingNumberLabel* premium_lbl_ = nullptr;
  engine::Button* buy_money_btn_ = nullptr;
  engine::Button* buy_premium_btn_ = nullptr;
  engine::Image* money_action_ = nullptr;
  engine::Image* premium_action_ = nullptr;
};

}  // namespace qm
