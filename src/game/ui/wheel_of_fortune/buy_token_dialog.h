// The pop-up over the wheel that sells tokens for stamps, one token a tap, until a spin is
// affordable; it closes by itself then. It opens at once over whatever is open, is never saved,
// and runs the callback it was opened with whenever it has closed. The back key does what its
// close button does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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

class BuyTokenDialog : public ScriptBaseDialog,
                       public UI::Buildable,
                       public BackKeyCancelDialog,
                       public DialogInstance<BuyTokenDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::BuyTokenDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/buy_token_dialog_desc";
  static constexpr const char* kBuySound = "int_btn_buy_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Opens it with a callback that does nothing.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: a player two tokens short of a spin.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  void SetOpenArguments(std::function<void()> on_close) { SetOnClose(std::move(on_close)); }
  void SetOnClose(std::function<void()> on_close) { on_close_ = std::move(on_close); }
  void Refresh();
  // Buys one token (too few stamps open the not-enough-stamps dialog above this one); closes
  // once no token is missing.
  void DoBuy();
  void DoClose();
  void OnCancelBtnClick(bool back_key) override;

  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* count_tokens_lbl() const { return count_tokens_lbl_; }
  engine::Label* get_lbl() const { return get_lbl_; }
  engine::Label* cost_lbl() const { return cost_lbl_; }
  engine::Image* icon_token_img() const { return icon_token_img_; }

 protected:
  explicit BuyTokenDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::function<void()> on_close_;
  TableRef desc_;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* count_tokens_lbl_ = nullptr;
  engine::Label* get_lbl_ = nullptr;
  engine::Label* cost_lbl_ = nullptr;
  engine::Image* icon_token_img_ = nullptr;
};

}  // namespace qm
