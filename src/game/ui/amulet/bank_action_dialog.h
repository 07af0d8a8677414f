// The town map's notice of the bank action: while the bank amulet sits in the amulet panel the
// bank's packs pay a bonus. It shows a title, an explanation and the amulet's time left, taken
// every second from the amulet's cell on the map's panel it is handed; when the cell leaves the
// panel the countdown freezes for good. OK opens the bank. It waits its turn in the dialog queue,
// but no saved queue rebuilds it, so it is never written there. The back key does what its close
// button does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class BankActionDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public BackKeyCancelDialog,
                         public DialogInstance<BankActionDialog>,
                         public UsesMapSlice<AmuletHost> {
 public:
  static constexpr std::string_view kDialogId = DialogId::BankActionDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/bank_action_dialog_desc";
  static constexpr const char* kButtonSound = "notebook_pages_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";
  static constexpr double kCountdownMs = 1000;

  // The notice of the bank amulet with its own texts.
  static void SupportOpenInstance(engine::Screen& screen);

  // `amulet_id` (required), `title`, `info_text`, `timer_template` (optional texts).
  void SetOpenArguments(const TableRef& data) { SetData(data); }
  void SetData(const TableRef& data);
  void onOkButtonClick();
  void onCloseButtonClick();
  void OnCancelBtnClick(bool back_key) override;

  const std::optional<std::string>& amulet_id() const { return amulet_id_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* info_lbl() const { return info_lbl_; }
  engine::Label* time_lbl() const { return time_lbl_; }

 protected:
  explicit BankActionDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void UpdateCounterLabel();

  std::optional<std::string> amulet_id_;
  std::string timer_lbl_template_;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Label* time_lbl_ = nullptr;
};

}  // namespace qm
