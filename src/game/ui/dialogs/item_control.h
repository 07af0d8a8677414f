// `ItemControl`: one cell of an item strip: a background, the item's picture and, over the whole
// cell, an invisible button whose tap opens the item's info dialog with the OK button alone. The
// picture is the item's catalogue sprite, or the placeholder while its collection's content is
// missing; background loading of that sprite is on while the cell lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/widget.h"

namespace qm {

class ItemControl : public engine::Widget {
 public:
  static constexpr const char* kId = "item";
  static constexpr const char* kBackId = "back_spr";
  static constexpr const char* kIconId = "icon_spr";
  static constexpr const char* kInfoButtonId = "info_btn";

  // Builds the cell for the item at the offset (screen space) with the size and attaches it to
  // the container. A missing container or item id is the nil-value assertion; an item without a
  // catalogue record fails in the catalogue.
  static std::shared_ptr<ItemControl> Make(engine::Widget* container, std::string_view item_id,
                                           engine::Point offset, engine::Point size);

  void SetBack(const std::string& sprite_id);
  // Sizes the item picture to w × h and centres it in the cell (offsets rounded down).
  void SetSizeSpriteItem(double w, double h);
  // Ends the button's listeners, switches background loading of the sprite off and takes the
  // cell out of its container.
  void Clear();

  const std::string& item_id() const { return item_id_; }
  const std::string& sprite_id() const { return sprite_id_; }
  engine::Image* back() const { return back_; }
  engine::Image* icon() const { return icon_; }
  engine::Button* info_btn() const { return info_btn_; }

 protected:
  explicit ItemControl(std::string item_id);

 private:
  void Build(engine::Widget* container, engine::Point offset, engine::Point size);
  void OnInfoTap();

  std::string item_id_;
  std::string sprite_id_;
  engine::Image* back_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Button* info_btn_ = nullptr;
};

}  // namespace qm
