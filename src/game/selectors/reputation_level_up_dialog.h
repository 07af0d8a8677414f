// The announcement of a new reputation level on a friend's town (`ReputationLevelUpDialog`), and
// the level-up refill of strength that the experience level-up dialog runs
// (`UpdateStrengthOnLevelUp`).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/screen.h"
#include "game/base/dialog_instance.h"
#include "game/constants/game_constants.h"
#include "game/kithaven/friends_dialog.h"

namespace qm {

class ReputationLevelUpDialog : public FriendsDialog,
                                public DialogInstance<ReputationLevelUpDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ReputationLevelUpDialog;
  // The layout types: with the posting block, and without it.
  enum class DialogTypes { full = 1, no_social_web = 2 };

  // The type the dialog shows for the save: the posting block only with the social features on.
  static DialogTypes TypeFor(bool social_web_enabled);
  // Raises the reputation by one level at once (the support mode's entry); the dialog opens
  // through the town's notice.
  static void SupportOpenInstance(engine::Screen& screen);
  // Strength after an experience level-up, the cap being the new level's: up to the cap, or the
  // per-level gain more above it. Answers the change (0 when nothing changed).
  static double UpdateStrengthOnLevelUp();

  int64_t level() const { return level_; }
  DialogTypes type() const { return type_; }

  // Posts the new level (when the block shows), then closes.
  void onOkButtonClick() override;

 protected:
  using FriendsDialog::FriendsDialog;
  void Create() override;
  void OnOpening() override;

 private:
  int64_t level_ = 1;
  DialogTypes type_ = DialogTypes::no_social_web;
};

}  // namespace qm
