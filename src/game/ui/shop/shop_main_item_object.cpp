// The main shop cell.
#include "game/ui/shop/shop_main_item_object.h"

#include <utility>

#include "core/run.h"
#include "core/safe_format.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/shop/shop_spending.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// The first call in a run loads the unit into the run's state and later calls return that same
// table by reference, so every cell reads one shared copy that must not be altered.
const TableRef& ShopMainItemObject::UIDesc() {
  State& s = Run().Get<State>();
  if (!s.UIDesc) s.UIDesc = RequireUnit(kMainLayoutUnit);
  return s.UIDesc;
}

ShopMainItemObject::ShopMainItemObject(int index, engine::Widget* container, std::string name)
    : ShopItemObject(index, container, std::move(name)) {}

TableRef ShopMainItemObject::GetUIDescTable() {
  TableRef table = ShopItemObject::GetUIDescTable();
  // The shared layout is only read here; the base's fresh copy takes the changes. An entry is
  // replaced whole, so one in the class layout must carry all its fields, not just those that
  // differ.
  OverlayLayoutEntries(table, UIDesc());
  return table;
}

// Integer division turns a slot into a row counted from 0: slot 5 gives (5 - 1) / 2 = 2 and slot 6
// gives (6 - 2) / 2 = 2. With a cell height of 100 and a y offset of 10, both lie 220 below the
// top. The y offset is thus a gap between rows and does not move the first row. Each column reads
// its own gap, so the rows line up only while the two are equal.
engine::Point ShopMainItemObject::ItemImgCoordCalculate(int item_number, const TableRef& desc) {
  const TableRef grid = TableOrEmpty(desc, "shop_main_cnt");
  const engine::Rect cell = LayoutFields::RectAt(TableOrEmpty(desc, "shop_item_obj"));
  const engine::Point cnt = PairAt(grid, "cnt_offset");
  const double left = container_->x() + cnt.x;
  const double top = container_->y() + cnt.y;
  if (item_number % 2 == 1) {
    const engine::Point odd = PairAt(grid, "offset_odd");
    return {left + odd.x, top + (cell.h + odd.y) * ((item_number - 1) / 2)};
  }
  const engine::Point even = PairAt(grid, "offset");
  // The even column's x offset counts from the right edge of a left cell placed at `left`, while
  // `offset_odd` counts from `left` itself.
  return {left + cell.w + even.x, top + (cell.h + even.y) * ((item_number - 2) / 2)};
}

void ShopMainItemObject::CreateUIWithDesc(const TableRef& desc) {
  ShopItemObject::CreateUIWithDesc(desc);
  ShopCellParts parts = Parts();
  // Open, Close and UpdateShopTools use both pointers without a check, so they must be set while
  // the cell is built.
  item_ask_btn_decor_img_ = parts.AskDecor();
  item_ask_btn_ = parts.AskButton();
}

void ShopMainItemObject::Initialize(std::string_view id) {
  // The base binding comes first: the steps below read the item id, type and record of the new
  // binding.
  ShopItemObject::Initialize(id);
  type_ = item_type_;
  SetDescription();
  EnableSpriteBackgroundLoad(true);
}

void ShopMainItemObject::SetDescription() {
  std::string text;
  // A hint pack is described by its single charge's record, under that record's id.
  const std::string described =
      item_type_ == ItemType::HINTS && info_item_id_ ? *info_item_id_ : item_id_;
  // The entry may be null, so the branches that use its functions test it first.
  const CommonItems::Entry* entry = CommonItems::Find(described);
  if (item_type_ == ItemType::ENERGY) {
    const std::string format =
        item_info_ ? item_info_->RawGet("item_info").String().value_or(std::string())
                   : std::string();
    text = SafeFormat(format, Balance::getItemEnergy(item_id_));
  } else if (item_type_ == ItemType::AMULETS && entry && entry->ops.getItemInfo) {
    // An amulet whose function returns nothing gets an empty text; the record's own text serves
    // only when there is no entry or no function.
    text = entry->ops.getItemInfo(item_id_).value_or(std::string());
  } else if ((item_type_ == ItemType::COMPLECT || item_type_ == ItemType::HINTS) && entry &&
             entry->ops.item_info) {
    text = entry->ops.item_info(described);
  } else if (item_info_) {
    text = item_info_->RawGet("item_info").String().value_or(std::string());
  }
  // Set even when empty, so a pooled cell does not keep the text of the record it showed before.
  item_info_lbl_->SetText(text);
}

void ShopMainItemObject::Open() {
  ShopItemObject::Open();
  // These stay visible only until the next Update, which hides them; the dialog therefore calls
  // Update after Open.
  item_ask_btn_->Show();
  item_ask_btn_decor_img_->Show();
}

void ShopMainItemObject::Close() {
  ShopItemObject::Close();
  item_ask_btn_->Hide();
  item_ask_btn_decor_img_->Hide();
  EnableSpriteBackgroundLoad(false);
}

void ShopMainItemObject::Update() {
  ShopItemObject::Update();
  UpdateShopTools();
}

void ShopMainItemObject::UpdateShopTools() {
  // The parts keep to the cell's holder, wherever its dialog and list have carried it.
  item_buy_btn_->SetRect(PartRect(TableOrEmpty(desc_t_, "item_buy_btn")));
  const engine::Point price = PairAt(TableOrEmpty(desc_t_, "item_price_obj"), "offset");
  // The badge is given a position but no size: an origin of (300, 200) and an offset of (20, 90)
  // put it at (320, 290).
  const engine::Point at = origin();
  item_price_obj_->SetPosition(at.x + price.x, at.y + price.y);
  item_name_lbl_->SetRect(PartRect(TableOrEmpty(desc_t_, "item_name_lbl")));
  item_ask_btn_->Hide();
  item_ask_btn_decor_img_->Hide();
}

bool ShopMainItemObject::IsBuySuccessful(const std::string& shop_id) {
  // Tested before the charge, so a granted item withdraws nothing.
  if (Tutorial::IsNeedToAddItemForTutorial(shop_id)) return true;
  return Balance::withdrawItemPrice(shop_id, Balance::getItemBuyQuantity(shop_id));
}

void ShopMainItemObject::onBuyItemBtnClick() {
  // An unbound cell has no id, and a tap during the previous purchase's effect is dropped before
  // anything is logged or charged.
  if (id_.empty() || !BeginPurchase()) return;
  const std::string shop_id = id_;
  const std::string item_id = item_id_;
  KalvoLogBuyAttempt(shop_id, false);
  // Noted before the charge, because WriteRecord below needs the purse as it was beforehand.
  const ShopSpending::Purse before = ShopSpending::Note();
  if (!IsBuySuccessful(shop_id)) return;
  // From here the purchase has succeeded, so further taps are held off before the item is handed
  // over.
  HoldPurchases();
  KalvoLogBuySuccess(shop_id, false);
  AddEffectForBuyItem();
  const double quantity = Balance::getItemBuyQuantity(shop_id);
  User::AddItem(item_id, quantity, std::string("purchase"));
  // The map shows the bought item as an award that is already paid.
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(engine::ScreenOf(holder())))
    target->AddItemInScene(
        0, 0, 0, 0,
        Table::List({Value(Table::Map({{"id", Value(item_id)}, {"quantity", Value(quantity)}}))}));
  // A purchase that gives 3 pieces adds 3 to the items bought but 1 to the purchases made.
  User::IncreaseItemsBoughtValue(quantity);
  User::IncreasePurchasesMadeValue(1);
  ShopSpending::WriteRecord(before, item_id, quantity, shop_id);
  // Kinds outside these three, such as a package, get no report beyond the general success entry.
  if (type_ == ItemType::ENERGY)
    KalvoLogBuyEnergy(shop_id);
  else if (type_ == ItemType::AMULETS)
    KalvoLogBuyAmulet(shop_id);
  else if (type_ == ItemType::HINTS)
    KalvoLogBuyHint(shop_id);
}

void ShopMainItemObject::EnableSpriteBackgroundLoad(bool on) {
  // The dialog closes its new pool cells before they are bound; they have no item id yet, so there
  // is no sprite to look up.
  if (item_id_.empty()) return;
  if (std::optional<std::string> sprite = CommonItems::GetItemSprite(item_id_))
    SetBackgroundLoad(*sprite, on);
}

}  // namespace qm
