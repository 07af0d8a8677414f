// `HOTimeUpDialog`: sells extra search time in a hidden-object scene. It opens automatically when
// the scene's clock reaches zero and manually from the timer panel's buy button. Each of its three
// packs adds its seconds at once, with a particle flying to the clock, and the dialog stays open
// for more. Refused at zero time, it asks the offers service for a last-chance offer, listening
// once and only to that offer's answer; an answer that brings nothing ends the visit as a time up.
// It is never saved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CurrentCashContainer;
class ResultScene;

class HOTimeUpDialog : public ScriptBaseDialog,
                       public UI::Buildable,
                       public DialogInstance<HOTimeUpDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HOTimeUpDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/ho_time_up_dialog_desc";
  static constexpr const char* kLastChanceOffer = "on_the_city_map_fail_scene_time";
  static constexpr int kPacks = 3;

  // Its own opening: a new instance tells the scene of its opening; a buy opens it.
  // Opens the scene's dialog: automatically (the clock reached zero) or manually.
  static HOTimeUpDialog* OpenInstance(engine::Screen* scene, bool automatic);
  static void SetInstanceQueueed(engine::Screen* scene, bool value);
  // Opened, opening or closing.
  static bool IsInstanceOpened(engine::Screen* scene);
  // The layout check's showcase: the dialog opened by hand on the current scene.
  static void ShowcaseOpenInstance(engine::Screen& screen);

  void AutoTimeBuy();
  void ManualTimeBuy();
  void onBuyBtnClick(int pack);
  void Use(int pack);
  void onCancelBtnClick();
  void OnOfferTimeout(const std::string& offer, bool claimed);
  void OnOfferPurchase();
  // Hands out the delayed purchases of the scene bonuses.
  void ConsumeOffer();
  void UpdateDialogValues();
  // The stamps and coins of the purse.
  void UpdatePremiumMoneyValue();
  static bool IsBonusItem(std::string_view item_id);
  static std::string TimeLeftText(double seconds);

  bool manual() const { return manual_; }
  bool in_queue() const { return in_queue_; }
  void SetInQueueValue(bool value) { in_queue_ = value; }
  bool subscribed() const { return subscribed_; }
  engine::Label* time_left_info_lbl() const { return time_left_lbl_; }
  engine::Button* buy_button(int pack) const;
  CurrentCashContainer* current_cash_cnt() const { return cash_cnt_; }

  ~HOTimeUpDialog() override;

 protected:
  explicit HOTimeUpDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Pack i's buy button, price with its currency icon, seconds (lowered by `offer_lower`) and
  // buy effect.
  void AddPack(const TableRef& desc, int pack, double offer_lower);
  // The scene the dialog stands on; none on another screen.
  ResultScene* Scene() const;
  void Subscribe();
  void Unsubscribe();

  bool manual_ = false;
  bool in_queue_ = false;
  bool subscribed_ = false;
  TableRef buy_time_effect_params_;
  engine::Label* time_left_lbl_ = nullptr;
  std::vector<engine::Button*> buy_buttons_;
  std::vector<engine::ParticleEmitter*> buy_effects_;
  CurrentCashContainer* cash_cnt_ = nullptr;
};

}  // namespace qm
