// The overview of the friends who visited the player's town (`FriendsVisitOverviewDialog`): when
// the town map fades in outside the tutorial, the saved guest list is taken, emptied and shown by
// the visitors' names. Its OK leads to the neighbours tab of the friends service's panel; the
// dialog closes when that panel closes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/screen.h"
#include "game/base/dialog_instance.h"
#include "game/constants/game_constants.h"
#include "game/kithaven/friends_dialog.h"

namespace qm {

class FriendsVisitOverviewDialog : public FriendsDialog,
                                   public DialogInstance<FriendsVisitOverviewDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::FriendsVisitOverviewDialog;
  // The most names the text lists; the rest are counted.
  static constexpr std::size_t kNamesShown = 5;

  // What OK does on the screen that shows the dialog: the town map's friends button.
  using FriendsAction = std::function<void()>;

  // Outside the tutorial, with at least one guest: empties the saved list and shows its copy.
  static void OpenInstanceIfNeeded(engine::Screen* screen, FriendsAction friends_action);
  // The visitors' ids, in the order their actions first arrived.
  void SetOpenArguments(std::vector<std::string> visitors, FriendsAction friends_action = {});
  // Eleven entries of one test player.
  static void SupportOpenInstance(engine::Screen& screen);

  // The neighbours tab of the friends service's panel; the dialog stays open under it.
  void onOkButtonClick() override;

  const std::vector<std::string>& visitors() const { return visitors_; }
  // The visitors' names as the text lists them (a visitor without a name shows an empty name).
  static std::string NamesText(const std::vector<std::string>& visitors);

 protected:
  using FriendsDialog::FriendsDialog;
  void Create() override;
  void OnOpening() override;

 private:
  std::vector<std::string> visitors_;
  FriendsAction friends_action_;
};

}  // namespace qm
