// The section picture of the shop dialogs.
#include "game/ui/shop/shop_section_icon.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"

namespace qm {

std::shared_ptr<ShopSectionIcon> ShopSectionIcon::Make(std::string id) {
  auto icon = engine::detail::MakeUnbuilt<ShopSectionIcon>(std::move(id));
  // Build creates the image that Update uses without a check. The icon shows "nill_spr" until its
  // owner sets the callback and calls Update.
  icon->Build();
  return icon;
}

ShopSectionIcon::ShopSectionIcon(std::string id) : Widget(std::move(id)) {}

void ShopSectionIcon::Build() {
  const TableRef table = RequireUnit(kLayoutUnit);
  TableRef layout = LayoutFields::TableAt(table, UI::GetDescKey());
  // A screen without its own layout borrows the "1024x768" one; the assertion fires only when both
  // are absent.
  if (!layout) layout = LayoutFields::TableAt(table, "1024x768");
  Assert(layout != nullptr,
         "\n\nUI description was not found for " + UI::GetDescKey() + " resolution.");
  // The sprites stand beside the layouts, shared by all of them, and Update accepts their absence.
  sprites_ = LayoutFields::TableAt(table, "sprites");
  const engine::Rect rect =
      LayoutFields::RectAt(LayoutFields::TableOrEmpty(layout, "shop_icon_img"));
  SetRect(rect);
  auto image = engine::Make<engine::Image>("shop_icon_img", "nill_spr");
  image->SetRect(rect);
  image_ = Attach(image);
  SetField("shop_icon_img", image);
}

void ShopSectionIcon::Update() {
  const std::optional<std::string> section = section_id_ ? section_id_() : std::nullopt;
  std::string sprite = "nill_spr";
  if (section && sprites_)
    if (auto named = sprites_->RawGet(Value(*section)).String()) sprite = *named;
  // With no callback, section or named sprite this sets "nill_spr", so the previous section's
  // picture never lingers.
  image_->SetSprite(sprite);
}

}  // namespace qm
