// The add and remove toggle of a wishlist item: exactly one of its two buttons shows, remove while
// the item is in the player's wishlist, add otherwise. A press calls its owner's callback with the
// item; the toggle changes nothing itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm {

class WishlistButton : public engine::Widget {
 public:
  static constexpr const char* kId = "wishlist_btn";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/wishlist_button_desc";
  using Callback = std::function<void(const std::string& item_id)>;

  static std::shared_ptr<WishlistButton> Make();

  // An empty id is the nil-value assertion.
  void SetItemId(std::string_view item_id);
  void SetAddBtnClickCallback(Callback callback) { on_add_ = std::move(callback); }
  void SetRemoveBtnClickCallback(Callback callback) { on_remove_ = std::move(callback); }
  // Both buttons at the point, with the add button's layout size.
  void MoveToPos(engine::Point at);
  void Update();

  const std::string& item_id() const { return item_id_; }
  engine::Button* add_btn() const { return add_btn_; }
  engine::Button* remove_btn() const { return remove_btn_; }

 protected:
  WishlistButton();

 private:
  void Build();

  TableRef desc_t_;
  std::string item_id_;
  Callback on_add_;
  Callback on_remove_;
  engine::Button* add_btn_ = nullptr;
  engine::Button* remove_btn_ = nullptr;
};

}  // namespace qm
