// The wishlist strip of the collections dialog: a caption, the player's five wishlist places and,
// in the player's own dialog, the button that tells friends. The strip carries out the requests
// to add or remove a wishlist item (the profile's onAddWishlistItem and onRemoveWishlistItem),
// by the rules of WishlistRequests, and reports every change to its owner. A friend's dialog shows
// the player's own list read-only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class WishlistItemContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "wishlist_item_cnt";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/wishlist_item_container_desc";

  static std::shared_ptr<WishlistItemContainer> Make(bool view_only);

  void SetCallback(std::function<void(const std::string&)> callback) {
    callback_ = std::move(callback);
  }
  // The item shown, or none for an empty place; redraws only when it changes.
  void SetItem(std::optional<std::string> item_id);
  void Update();

  const std::optional<std::string>& item_id() const { return item_id_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Image* item_back_img() const { return back_img_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  WishlistItemContainer(bool view_only);

 private:
  void Build();

  bool view_only_ = false;
  TableRef desc_;
  std::optional<std::string> item_id_;
  bool drawn_ = false;
  std::function<void(const std::string&)> callback_;
  engine::Image* back_img_ = nullptr;
  engine::Image* item_img_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

class WishlistContainer : public engine::Widget {
 public:
  static constexpr const char* kId = "collections_dlg_wishlist_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/wishlist_container_desc";
  static constexpr std::size_t kPlaces = 5;

  static std::shared_ptr<WishlistContainer> Make(std::function<void(const std::string&)> on_changed,
                                                 bool view_only);
  ~WishlistContainer() override;

  void Update();
  void onTellFriendsClick();

  WishlistItemContainer* slot(std::size_t index) const { return items_.at(index - 1); }
  engine::Button* tell_friends_btn() const { return tell_friends_btn_; }

 protected:
  WishlistContainer(std::function<void(const std::string&)> on_changed, bool view_only);

 private:
  void Build();
  void addWishlistItem(const std::string& item_id);
  void removeWishlistItem(const std::string& item_id);
  void AskRemove(const std::string& item_id);

  std::function<void(const std::string&)> on_changed_;
  bool view_only_ = false;
  std::array<WishlistItemContainer*, kPlaces> items_{};
  engine::Button* tell_friends_btn_ = nullptr;
};

}  // namespace qm
