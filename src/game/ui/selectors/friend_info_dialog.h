// The player card (`FriendInfoDialog`): a player's avatar, name and six figures (level,
// experience, reputation, energy, strength and compiled collections). The town map opens the
// player's own card, a friend's town the visited friend's; the save it reads is chosen by an
// access key at each open. It only shows, it changes nothing; not queued, not saved.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class KithavenAvatar;
class UserNameContainer;

class FriendInfoDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public DialogInstance<FriendInfoDialog>,
                         public BackKeyCancelDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::FriendInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/friend_info_dialog_desc";
  // The rows' stems: `<stem>_icon_img`, `<stem>_text_lbl` and `<stem>_value_lbl`.
  static constexpr std::array<const char*, 6> kRows = {"level",  "experience", "reputation",
                                                       "energy", "strength",   "collection"};

  // Its own opening: a new instance gets its player before its build.
  // Makes the screen's card on first use for the player (none: the player's own), sets the access
  // key ("user" or "friend") and opens it. No screen is refused.
  static FriendInfoDialog* OpenInstance(engine::Screen* screen,
                                        std::optional<std::string> player_id,
                                        std::string_view access_key);
  // The player's own card on the screen.
  static void SupportOpenInstance(engine::Screen& screen);

  const std::optional<std::string>& player_id() const { return player_id_; }
  const std::string& access_key() const { return access_key_; }
  // The value label of a row, by its stem.
  engine::Label* value_lbl(std::string_view stem) const;
  KithavenAvatar* avatar() const { return avatar_; }
  UserNameContainer* name() const { return name_; }

  // OK, the round close button, a tap outside and the back key close the card.
  void onOkButtonClick();
  void OnCancelBtnClick(bool /*back_key*/) override { onOkButtonClick(); }

 protected:
  explicit FriendInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  friend class DialogInstance<FriendInfoDialog>;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Reads the figures of the access key's save into the labels.
  void ShowFigures();

  std::optional<std::string> player_id_;
  std::string access_key_ = std::string(SaveAccessKey::USER);
  KithavenAvatar* avatar_ = nullptr;
  UserNameContainer* name_ = nullptr;
  std::array<engine::Label*, kRows.size()> values_{};
};

}  // namespace qm
