// `ShopSectionIcon`: the large picture of the section a shop dialog shows (the main shop, the
// inventory). It asks its owner's function for the current section and shows that section's
// sprite. Its layout "assets/data/scripts/shop/shop_section_icon_desc" gives, per layout key, the
// rectangle of "shop_icon_img", and the sprite of each section.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/image.h"
#include "engine/widget.h"

namespace qm {

class ShopSectionIcon : public engine::Widget {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/shop/shop_section_icon_desc";

  // Builds the icon from its layout.
  static std::shared_ptr<ShopSectionIcon> Make(std::string id);

  // The function that answers the current section id.
  void SetSectionIdCallback(std::function<std::optional<std::string>()> callback) {
    section_id_ = std::move(callback);
  }
  // Shows the current section's sprite ("nill_spr" for a section without one).
  void Update();

  engine::Image* image() const { return image_; }

 protected:
  explicit ShopSectionIcon(std::string id);

 private:
  void Build();

  std::function<std::optional<std::string>()> section_id_;
  TableRef sprites_;
  engine::Image* image_ = nullptr;
};

}  // namespace qm
