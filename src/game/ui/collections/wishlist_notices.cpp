// The wishlist's notices.
#include "game/ui/collections/wishlist_notices.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"

namespace qm {

// Three notices built on BaseInfoDialog that differ in when their texts are set and in what OK
// does. The removal question receives an item and a callback through SetOpenArguments, writes its
// texts on each opening and passes the item to the callback on OK. The other two have fixed texts,
// set once in Create, and their OK only closes them.
DeleteItemFromWishlistDialog::DeleteItemFromWishlistDialog(std::string id)
    : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
}

void DeleteItemFromWishlistDialog::SetOpenArguments(std::string_view item_id, Callback callback) {
  Assert(!item_id.empty() && callback != nullptr);
  item_id_ = std::string(item_id);
  callback_ = std::move(callback);
}

void DeleteItemFromWishlistDialog::SupportOpenInstance(engine::Screen& screen) {
  // The sample's callback does nothing, so OK here leaves the wishlist as it is.
  OpenInstance(&screen, EnergyItemId::Match, [](const std::string&) {});
}

// The text names the item, which can differ between openings of the same instance, so it is set
// here and not in Create. An item without a name is shown by its id.
void DeleteItemFromWishlistDialog::OnOpening() {
  SetTitleText(GetString("collections", "wishlist_cnt_delete_item_dlg_title_lbl"));
  SetInfoText(SafeFormat(GetString("collections", "wishlist_cnt_delete_item_dlg_info_lbl"),
                         CommonItems::GetItemName(item_id_).value_or(item_id_)));
  BaseInfoDialog::OnOpening();
}

void DeleteItemFromWishlistDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
  // Runs a copy, so the function stays alive if the call opens this dialog again and
  // SetOpenArguments replaces callback_.
  Callback callback = callback_;
  if (callback) callback(item_id_);
}

EmptyWishlistInfoDialog::EmptyWishlistInfoDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
}

void EmptyWishlistInfoDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText(GetString("oops_message_lbl"));
  SetInfoText(GetString("other", "empty_wishlist_info_lbl"));
  // With the close button hidden, OK is the button left to dismiss the notice.
  hideCloseButton(true);
}

void EmptyWishlistInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void EmptyWishlistInfoDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
}

FriendsDisabledInfoDialog::FriendsDisabledInfoDialog(std::string id)
    : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
}

void FriendsDisabledInfoDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText(GetString("other", "zq_info_dialog_title_lbl"));
  SetInfoText(GetString("other", "friends_disabled_info_lbl"));
  hideCloseButton(true);
}

void FriendsDisabledInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void FriendsDisabledInfoDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
}

}  // namespace qm
