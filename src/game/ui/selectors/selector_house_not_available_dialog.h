// The notice of a house that this version of the game does not release: its button invites the
// player to rate the game and opens the store page. It opens at once over whatever is shown.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/kithaven/friends_dialog.h"

namespace qm {

class SelectorHouseNotAvailableDialog : public FriendsDialog,
                                        public DialogInstance<SelectorHouseNotAvailableDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HouseNotAvailableDialog;
  static constexpr std::string_view DialogKeyName = kDialogId;
  static constexpr const char* kOverlayLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_house_not_available_dialog_desc";

  static void SupportOpenInstance(engine::Screen& screen);

  // Closes the notice and opens the store page of the current store variant.
  void onOkButtonClick() override;

 protected:
  using FriendsDialog::FriendsDialog;
  void Create() override;
  void OnOpening() override;
  // The friends dialog's layout with this notice's own entries in place of the same ids.
  TableRef getUIDescTable() override;
};

}  // namespace qm
