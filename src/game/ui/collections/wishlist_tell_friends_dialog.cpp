// The dialog that tells friends about the wishlist.
#include "game/ui/collections/wishlist_tell_friends_dialog.h"

#include <cstddef>
#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/user_wishlist.h"
#include "game/ui/dialogs/dynamic_skin_object.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// Shows a message naming the wishlist's items and posts that same text when the player leaves.
// Each opening runs UpdateDialog, which clears the leaving flag, places or hides the social block
// and composes the message into social_info_msg_. The OK button, the close button and the cancel
// handler all end in Leave, which posts, closes and plays the click, once per opening. The social
// block always exists but is shown and used only while IsSocialEnabled holds.
WishlistTellFriendsDialog::WishlistTellFriendsDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  // Losing focus must not close the dialog by itself, since that would bypass Leave and its post.
  // The handler given to CreateShaded closes it instead.
  SetCloseOnFocusLost(false);
}

void WishlistTellFriendsDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

// With three items and a limit of 2 only the first two are named, as "A, B". A limit of 0 or an
// empty list gives an empty text. An item without a name appears as its id.
std::string WishlistTellFriendsDialog::CreateListOfItemsInWishlist(
    const std::vector<std::string>& items, double limit) {
  std::string list;
  std::size_t named = 0;
  for (const std::string& id : items) {
    if (static_cast<double>(named) >= limit) break;
    // The count is tested before it is raised, so the first name gets no separator and each later
    // one gets it in front.
    if (named++ > 0) list += ", ";
    list += CommonItems::GetItemName(id).value_or(id);
  }
  return list;
}

// The same condition decides whether the strip shows its tell-friends button. An unknown tutorial
// state counts as none running.
bool WishlistTellFriendsDialog::IsSocialEnabled() const {
  return !User::isTutorialActive().value_or(false) && User::isSocialWebEnabled();
}

void WishlistTellFriendsDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { OnCloseBtnClick(); });
}

void WishlistTellFriendsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // Kept because UpdateSocialWebObject reads the block's rectangles again on each opening, long
  // after this build is over.
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  MessageDialogParts::AddBackground(*this, "wishlist_tell_friends_dlg", entry("background"),
                                    "background");
  std::shared_ptr<DynamicSkinObject> skin =
      DynamicSkinObject::Make("wishlist_tell_friends", entry("dynamic_skin"));
  SetField("dynamic_skin", skin);
  dynamic_skin_ = Attach(skin);
  UI::CreateFreeSkin(this, desc);
  engine::Image* post = GUICreator::AddImage(this, "post_img", entry("post_img"));
  post->SetMouseTransparent(true);
  SetField("post_img", post->shared_from_this());
  engine::Label* title =
      MessageDialogParts::AddCentredLabel(*this, "dialog_name_lbl", entry("dialog_name_lbl"));
  title->SetText(GetString("collections", "wishlist_tell_friends_dlg_title_lbl"));
  title->SetMouseTransparent(true);
  info_lbl_ = MessageDialogParts::AddCentredLabel(*this, "info_lbl", entry("info_lbl"));
  info_lbl_->SetMouseTransparent(true);
  MessageDialogParts::AddRoundCloseButton(*this, entry("close_btn"), [this] { OnCloseBtnClick(); });
  ok_btn_ = MessageDialogParts::AddColouredButton(*this, "ok_btn", entry("ok_btn"), "green",
                                                  "btn_menu_ok", [this] { onOkBtnClick(); });
  const TableRef social = entry("social_web_small");
  std::shared_ptr<SocialWebSmallObject> block = SocialWebSmallObject::Make("social_web_small");
  const engine::Point facebook = LayoutFields::PairAt(social, "facebook_offset");
  const engine::Point twitter = LayoutFields::PairAt(social, "twitter_offset");
  block->SetSingleItemFacebookOffset(facebook.x, facebook.y);
  block->SetSingleItemTwitterOffset(twitter.x, twitter.y);
  social_web_ = Attach(block);
  social_web_->SetZ(10);
  // Stays hidden until an opening finds social posting enabled.
  social_web_->Hide();
  SetField("social_web_small", social_web_->shared_from_this());
  const engine::Point align = UI::GetAlignmentOffset(desc);
  Move(align.x, align.y);
}

void WishlistTellFriendsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  UpdateDialog();
}

// The instance can be opened again, so all that depends on the moment is redone here: the
// wishlist, the social state and the leaving flag. Were leaving_ left true from the last closing,
// no button would work any more.
void WishlistTellFriendsDialog::UpdateDialog() {
  leaving_ = false;
  UpdateSocialWebObject();
  UpdateDialogInfo();
  dynamic_skin_->Update(1, true);
}

void WishlistTellFriendsDialog::UpdateSocialWebObject() {
  if (!IsSocialEnabled()) {
    social_web_->Hide();
    return;
  }
  const engine::Point align = UI::GetAlignmentOffset(desc_t_);
  const engine::Rect r = RectAt(TableOrEmpty(desc_t_, "social_web_small"));
  const engine::Rect caption = RectAt(TableOrEmpty(desc_t_, "social_web_tell_friend"));
  // The layout rectangles do not contain the dialog's alignment shift, so its x part is added to
  // both the block and its caption.
  social_web_->setRect(r.x + align.x, r.y, r.w, r.h);
  social_web_->setTellFriendsRect(caption.x + align.x, caption.y, caption.w, caption.h);
  social_web_->Show();
  social_web_->initialize();
}

// The message is stored once and used for both the label and the post, so friends read exactly
// what the player saw. The text template takes the game's title first and the item names second.
void WishlistTellFriendsDialog::UpdateDialogInfo() {
  const std::string names =
      CreateListOfItemsInWishlist(User::GetWishlist(), Balance::GetWishlistFacebookPostLimit());
  social_info_msg_ = SafeFormat(GetString("other", "tell_friends_wishlist_social_post_new_msg_lbl"),
                                GetString("game_name_title"), names);
  info_lbl_->SetText(social_info_msg_);
}

void WishlistTellFriendsDialog::PostSocialWebMessage() {
  // Asked again at posting time, because the tutorial or social state may have changed since the
  // dialog opened. When posting is off, leaving just closes the dialog.
  if (!IsSocialEnabled()) return;
  social_web_->Post(social_info_msg_, kPostPicture, kPostKind);
}

void WishlistTellFriendsDialog::Leave() {
  // The post goes before anything else changes, and a second tap meanwhile does nothing.
  if (leaving_ || !IsOpened()) return;
  // Set before the post, so a call that arrives while Post is running returns at the check above.
  // It stays true until the next UpdateDialog.
  leaving_ = true;
  PostSocialWebMessage();
  Close();
  engine::PlaySound(kClickSound);
}

void WishlistTellFriendsDialog::onOkBtnClick() {
  Leave();
}

void WishlistTellFriendsDialog::OnCloseBtnClick() {
  Leave();
}

// The argument is ignored: a cancel posts and closes like the buttons, whatever raised it.
void WishlistTellFriendsDialog::OnCancelBtnClick(bool) {
  Leave();
}

}  // namespace qm
