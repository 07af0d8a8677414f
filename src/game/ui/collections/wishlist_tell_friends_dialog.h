// The dialog that tells friends about the wishlist: a picture, a title, the message naming the
// wishlist's items and, with social posting on and no tutorial running, the small block that
// posts it to Facebook and Twitter. OK, the close button and a tap outside all post first, then
// close; so does the back key. It opens at once and is never saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DynamicSkinObject;
class SocialWebSmallObject;

class WishlistTellFriendsDialog : public ScriptBaseDialog,
                                  public UI::Buildable,
                                  public BackKeyCancelDialog,
                                  public DialogInstance<WishlistTellFriendsDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::WishlistTellFriendsDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/wishlist_tell_friends_dlg_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kPostPicture = "wishlist";
  static constexpr const char* kPostKind = "wishlist";

  static void SupportOpenInstance(engine::Screen& screen);

  // The names of the wishlist's items in list order, at most `limit` of them, joined by ", ".
  static std::string CreateListOfItemsInWishlist(const std::vector<std::string>& items,
                                                 double limit);
  bool IsSocialEnabled() const;
  void UpdateDialog();
  void UpdateSocialWebObject();
  void UpdateDialogInfo();
  void PostSocialWebMessage();
  void onOkBtnClick();
  void OnCloseBtnClick();
  // The back key does what the close button does.
  void OnCancelBtnClick(bool back_key) override;

  const std::string& social_info_msg() const { return social_info_msg_; }
  engine::Label* info_lbl() const { return info_lbl_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  SocialWebSmallObject* social_web() const { return social_web_; }

 protected:
  explicit WishlistTellFriendsDialog(std::string id);
  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Leave();

  TableRef desc_t_;
  std::string social_info_msg_;
  bool leaving_ = false;
  engine::Label* info_lbl_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  SocialWebSmallObject* social_web_ = nullptr;
  DynamicSkinObject* dynamic_skin_ = nullptr;
};

}  // namespace qm
