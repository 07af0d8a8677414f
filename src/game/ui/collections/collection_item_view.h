// One item of a collection row: its picture (dimmed while none is held), name and count, a tap
// area over the picture that leads to the item's offer, notice or info, and, in the player's own
// list, the wishlist toggle. `CollectionItemPurchasePanel` is the strip under an item of the
// player's own collection with its ask-friends and buy buttons. The counts come from the save the
// access key names; a friend's view changes nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/data/items_data/common_items.h"

namespace qm {

class WishlistButton;

class CollectionItemPurchasePanel : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_item_purchase_pnl";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/collection_item_purchase_panel_desc";

  static std::shared_ptr<CollectionItemPurchasePanel> Make();

  // An empty id is the nil-value assertion.
  void SetItemId(std::string_view item_id);
  const std::string& item_id() const { return item_id_; }
  // Friends may be asked for an item unless it belongs to the running seasonal event.
  bool canAskFriends() const;
  void onTellFriendsButtonClick();
  void onBuyItem();

  engine::Button* ask_friends_btn() const { return ask_friends_btn_; }
  engine::Button* buy_item_btn() const { return buy_item_btn_; }

 protected:
  CollectionItemPurchasePanel();

 private:
  void Build();

  std::string item_id_;
  engine::Button* ask_friends_btn_ = nullptr;
  engine::Button* buy_item_btn_ = nullptr;
};

class CollectionItemView : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_item_view";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collection_item_view_desc";
  static constexpr double kDimmedAlpha = 0.2;

  // `type`: "collections" or "artifacts".
  static std::shared_ptr<CollectionItemView> Make(std::string access_key, std::string type);

  // Shows the item record; none closes the view and keeps what it showed.
  void SetViewData(const TableRef& record);
  const TableRef& GetViewData() const { return record_; }
  // A negative amount is an assertion.
  void SetAmount(double amount);
  void UpdateAmount();
  void Refresh();
  void StartItemEffect();
  void OpenTrobber();
  void CloseTrobber();
  void DebugHide(bool hide);
  void onInfoClick();

  bool user_mode() const { return user_mode_; }
  std::string item_id() const;
  engine::Image* item_img() const { return item_img_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* amount_lbl() const { return amount_lbl_; }
  engine::Button* info_btn() const { return info_btn_; }
  WishlistButton* wishlist_btn() const { return wishlist_btn_; }
  // The panel the row attaches under the item (its field `purchase_pnl`), or none.
  CollectionItemPurchasePanel* purchase_pnl() const;
  void AttachPurchasePanel(std::shared_ptr<CollectionItemPurchasePanel> panel, engine::Point at);

 protected:
  CollectionItemView(std::string access_key, std::string type);

 private:
  void Build();
  void UpdateWishlistButton();

  std::string access_key_;
  std::string type_;
  bool user_mode_ = true;
  TableRef desc_;
  TableRef record_;
  CommonItems::SpriteOffset applied_{};
  engine::Image* item_img_ = nullptr;
  engine::Image* trobber_img_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* amount_lbl_ = nullptr;
  engine::Button* info_btn_ = nullptr;
  WishlistButton* wishlist_btn_ = nullptr;
  engine::ParticleEmitter* item_effect_ = nullptr;
};

}  // namespace qm
