// `AmuletInfoDialog`: what a working amulet of the town map's panel does and how long it still
// works, counting down once a second from the amulet's cell; it closes itself when the time is
// up. It opens at once over the map (outside the dialog queue, never saved) when the player taps
// a cell whose amulet has no tap action of its own; the time comes from the amulet panel it is
// handed on the map (none elsewhere: the amulet shows without a time).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class AmuletInfoDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public DialogInstance<AmuletInfoDialog>,
                         public UsesMapSlice<AmuletHost> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AmuletInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/amulet_info_dialog_desc";
  static constexpr double kTick = 1000;

  // The support mode's sample: the big experience booster put on the map's panel and shown.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetAmuletInfoAndOpen(std::string_view amulet_id);
  // What OpenInstance hands over: the amulet shown.
  void SetOpenArguments(std::string_view amulet_id);
  // Refreshes the texts and the time left from the amulet's cell; closes at no time left. Before
  // the cell exists the amulet shows without a time.
  void Update();
  void OnCloseButtonClick();

  const std::optional<std::string>& amulet_id() const { return amulet_id_; }
  engine::Label* message_time_lbl() const { return time_lbl_; }
  engine::Label* item_name_lbl() const { return name_lbl_; }

 protected:
  explicit AmuletInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnTimerElapsed();

  std::optional<std::string> amulet_id_;
  engine::Image* item_img_ = nullptr;
  engine::Label* name_lbl_ = nullptr;
  engine::Label* message_lbl_ = nullptr;
  engine::Label* time_lbl_ = nullptr;
};

}  // namespace qm
