// Where an item's cell stands in the main shop and in the inventory.
#include "game/rules/shop/item_places.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_small_records.h"

namespace qm::ItemPlaces {

std::string CurrentShopSection() {
  const std::optional<std::string> saved = User::GetShopContainer();
  if (saved && CommonShopData::IsSection(*saved)) return *saved;
  engine::LogWarning("[shop] the saved shop section '" + saved.value_or("nil") +
                     "' names no section; the shop opens at energy");
  // A missing save, logged as 'nil', ends here as well as an unknown name. Storing the default
  // keeps the save in step with the section returned.
  User::SetShopContainer(kDefaultShopSection);
  return kDefaultShopSection;
}

int ShopPlace(std::string_view item_id) {
  // The argument of value_or is evaluated first, so CurrentShopSection runs, and may log and
  // rewrite the save, even when a section sells the item.
  const std::string section =
      Balance::FindItemShopContainer(item_id).value_or(CurrentShopSection());
  const std::vector<std::string>& ids = CommonShopData::SectionIds(section);
  auto it = std::find(ids.begin(), ids.end(), item_id);
  // The third id has offset 2 and gives 3. An absent id gives 1, so callers cannot tell it from
  // the first.
  return it == ids.end() ? 1 : static_cast<int>(it - ids.begin()) + 1;
}

int InventoryPlace(std::string_view item_id) {
  const std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(item_id);
  Assert(info.has_value(), "\n\nunknown item '" + std::string(item_id) + "'");
  const std::optional<std::size_t> place = User::GetHeldItemPlace(info->type, item_id);
  // No 1 is added here, unlike in ShopPlace: the held place already counts from 1.
  return place ? static_cast<int>(*place) : 1;
}

}  // namespace qm::ItemPlaces
