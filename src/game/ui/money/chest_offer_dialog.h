// `ChestOfferDialog`: the announcement of the running chest offer: a title, an explanation, the
// countdown to the offer's end, a button per chest with the number of chests the bank's packs
// give, and a button to the bank. A tap on a chest previews its contents. The automatic opening
// happens once a run; the amulet's tap and the support mode open it every time. It waits in the
// screen's queue and is never written into the saved queue.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ChestOfferDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public DialogInstance<ChestOfferDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ChestOfferDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/chest_offer_dialog_desc";
  static constexpr const char* kTimerId = "amulet_action_timer";
  static constexpr int kSlots = 3;

  // Whether the dialog has begun to open in this run, on any screen.
  struct State {
    bool is_shown = false;
  };

  // Its own opening: its check against a second showing in the run comes before anything is made.
  // With `check` and the dialog already shown in this run, nothing; else opens it.
  static void OpenInstance(engine::Screen* screen, bool check);
  // The support mode's test chest offer (its data file), fed to the offers manager as the offers
  // service's chest deal would be; whether a chest offer stands stored afterwards.
  static bool StoreSupportOffer();
  // Whether the screen's queue holds the dialog or it is open there.
  static bool IsWaitingOn(engine::Screen& screen);
  // The support mode's opening: the test offer stored first, then the dialog, only once stored
  // and unless the stored offer's amulet has it waiting already.
  static void SupportOpenInstance(engine::Screen& screen);

  void onChestButtonClick(int slot);
  void onOkButtonClick();
  void onCloseButtonClick();
  // The countdown text from the stored offer's end date (kept when no offer is stored).
  void RefreshTimer();

  engine::Label* timer_lbl() const { return timer_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* chest_btn(int slot) const;
  engine::Label* quantity_lbl(int slot) const;

 protected:
  explicit ChestOfferDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  using DialogInstance<ChestOfferDialog>::OpenInstance;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  engine::Label* timer_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Timer* countdown_ = nullptr;
  std::vector<engine::Button*> chests_;
  std::vector<engine::Label*> quantities_;
};

}  // namespace qm
