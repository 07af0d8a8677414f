// The small notices of the wishlist: the confirmation before an item leaves the wishlist, the
// notice that the wishlist is empty and the notice that friends cannot be asked for an item. Each
// opens at once, outside the dialog queue, and is never saved.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

// OK closes it, then runs the callback with the item; cancel, the round close button and a tap
// outside remove nothing.
class DeleteItemFromWishlistDialog : public BaseInfoDialog,
                                     public DialogInstance<DeleteItemFromWishlistDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DeleteItemFromWishlistDialog;
  using Callback = std::function<void(const std::string& item_id)>;

  // What OpenInstance hands over: the item and the callback (both required).
  void SetOpenArguments(std::string_view item_id, Callback callback);
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

  const std::string& item_id() const { return item_id_; }

 protected:
  explicit DeleteItemFromWishlistDialog(std::string id);
  void OnOpening() override;

 private:
  std::string item_id_;
  Callback callback_;
};

class EmptyWishlistInfoDialog : public BaseInfoDialog,
                                public DialogInstance<EmptyWishlistInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::EmptyWishlistInfoDialog;
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

 protected:
  explicit EmptyWishlistInfoDialog(std::string id);
  void Create() override;
};

class FriendsDisabledInfoDialog : public BaseInfoDialog,
                                  public DialogInstance<FriendsDisabledInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::FriendsDisabledInfoDialog;
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

 protected:
  explicit FriendsDisabledInfoDialog(std::string id);
  void Create() override;
};

}  // namespace qm
