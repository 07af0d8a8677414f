// The tool cells of the tool small shops.
#include "game/ui/shop/tool_shop_item_object.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/shop/shop_spending.h"
#include "game/ui/dialogs/wishlist_button.h"
#include "game/ui/kithaven/friends_dialog.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/item_small_shop_dialog.h"
#include "game/ui/tutorial/adviser.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// Drives small-shop cells that compare the player's stock of one tool with the number needed and
// switch between buying, asking friends or finding it. Initialize fills a cell first;
// UpdateBuyBtnState then picks the visible parts from the stock, and UpdateShopTools places them
// and settles the ask button and wishlist toggle. A purchase withdraws the price, adds the item
// and runs that refresh again, because the labels and buttons are derived from the stored stock.
// The complex-item cell reuses the same parts but keeps its own shop pointer, so its wishlist
// toggle stays hidden.
ToolShopItemObject::ToolShopItemObject(int index, engine::Widget* container, std::string name)
    : ShopItemObject(index, container, std::move(name)) {}

// Starts from the plain shop cell's table and lays the tools unit over it, so an entry of the
// tools unit takes the place of the base entry with the same name.
TableRef ToolShopItemObject::GetUIDescTable() {
  TableRef table = ShopItemObject::GetUIDescTable();
  OverlayLayoutEntries(table, RequireUnit(kToolsLayoutUnit));
  return table;
}

engine::Point ToolShopItemObject::ItemImgCoordCalculate(int item_number, const TableRef& desc) {
  return SmallShopPlacement(item_number, desc);
}

// Offset and size fall back separately: an entry with "offset_2" but no "size_2" moves to its
// second place and keeps its first size. The result is relative to the cell's origin, so origin
// (100, 50) with offset (10, 20) gives (110, 70).
engine::Rect ToolShopItemObject::PlaceOf(const char* entry, bool second) const {
  const TableRef e = TableOrEmpty(desc_t_, entry);
  const engine::Point offset =
      PairAt(e, second && e->RawGet("offset_2").IsTable() ? "offset_2" : "offset");
  const engine::Point size = PairAt(e, second && e->RawGet("size_2").IsTable() ? "size_2" : "size");
  const engine::Point at = origin();
  return {at.x + offset.x, at.y + offset.y, size.x, size.y};
}

void ToolShopItemObject::CreateUIWithDesc(const TableRef& desc) {
  // The base builds the common cell parts first; the refresh methods below work on those parts and
  // on the ones added here together.
  ShopItemObject::CreateUIWithDesc(desc);
  auto enough = engine::Make<engine::Label>("tool_enough_lbl");
  enough->SetRect(PartRect(TableOrEmpty(desc, "tool_enough_lbl")));
  enough->SetAlignment("CENTER|MIDDLE");
  enough->SetText(GetString("tool_enough_lbl"));
  enough->SetFont(GetString("tool_enough_fnt"));
  tool_enough_lbl_ = AddPart(enough);

  ShopCellParts parts = Parts();
  item_ask_btn_decor_img_ = parts.AskDecor();
  item_ask_btn_ = parts.AskButton();
  // The handler holds a bare pointer to this cell, so it is bound to the holder's lifetime.
  item_ask_btn_->OnClick([this](const engine::Event&) { onAskItemButtonClick(); },
                         &holder_->lifetime());
  BuildWishlistButton(desc);
}

void ToolShopItemObject::BuildWishlistButton(const TableRef& desc) {
  std::shared_ptr<WishlistButton> toggle = WishlistButton::Make();
  const engine::Point at = PairAt(TableOrEmpty(desc, "wishlist_btn"), "offset");
  const engine::Point corner = origin();
  toggle->MoveToPos({corner.x + at.x, corner.y + at.y});
  // Adding goes to the collections dialog's wishlist strip; either way the shop's cells refresh.
  toggle->SetAddBtnClickCallback([this](const std::string& id) {
    User::GetDelegates().onAddWishlistItem(id);
    // The cell may stand in a shop that never set tool_shop_, hence the check before asking for
    // its screen.
    if (tool_shop_) ToolSmallShopDialog::UpdateInstance(tool_shop_->GetScreen());
  });
  toggle->SetRemoveBtnClickCallback([this](const std::string& id) {
    if (!tool_shop_ || !tool_shop_->GetScreen()) return;
    engine::Screen* screen = tool_shop_->GetScreen();
    // Removal goes through a dialog step, and the item leaves the wishlist only when that step
    // calls back. The callback captures the screen and not the cell, so it needs nothing from this
    // object by the time it runs.
    DialogSteps::Do(DialogStepIds::kOpenDeleteFromWishlist, *screen, id,
                    [screen](const std::string& item) {
                      User::GetDelegates().onRemoveWishlistItem(item);
                      ToolSmallShopDialog::UpdateInstance(screen);
                    });
  });
  // Hidden until UpdateWishlistButton finds both a shop and an item to show it for.
  toggle->Hide();
  wishlist_btn_ = AddPart(toggle);
}

void ToolShopItemObject::UpdateWishlistButton() {
  // tool_shop_ is set only through the base SetShop. The complex cell's SetShop hides that one and
  // fills item_shop_ instead, which keeps the toggle out of complex-item shops.
  if (!tool_shop_ || item_id_.empty()) {
    wishlist_btn_->Hide();
    return;
  }
  wishlist_btn_->SetItemId(item_id_);
  wishlist_btn_->Update();
  wishlist_btn_->Show();
}

void ToolShopItemObject::Initialize(std::string_view item_id, std::string_view collection_id) {
  // The type, the collection and the needed count are stored before the base fills the cell,
  // because IsEnough and UpdateShopTools read them. An item without a known type gets an empty
  // string, which matches no type and so shows no ask button.
  type_ = CommonItems::GetItemType(item_id).value_or(std::string());
  collection_id_ = std::string(collection_id);
  tools_needed_ = Balance::getCollectionToolQuantity(collection_id, item_id);
  ShopItemObject::Initialize(item_id);
  UpdateItemQuantity();
  Update();
}

// Owning exactly the needed number is enough, and a needed count of 0 is met with an empty stock.
// The buy button, the ask button and both purchase handlers rely on this one test.
bool ToolShopItemObject::IsEnough() const {
  return User::GetItemQuantity(item_id_) >= tools_needed_;
}

// The owned count is not capped at the needed one: with 5 owned and 3 needed the text receives 5
// and 3. It reads the stock anew, so it has to run after each change to it.
void ToolShopItemObject::UpdateItemQuantity() {
  item_quantity_lbl_->SetText(
      SafeFormat(GetString("tool_quantity_lbl"), User::GetItemQuantity(item_id_), tools_needed_));
}

void ToolShopItemObject::UpdateBuyBtnState() {
  const bool enough = IsEnough();
  item_buy_btn_->SetVisible(!enough);
  item_price_obj_->SetVisible(!enough);
  item_quantity_lbl_->SetFont(
      GetString(enough ? "tool_enough_quantity_fnt" : "tool_not_enough_quantity_fnt"));
  tool_enough_lbl_->SetVisible(enough);
  // Runs last because it hides the ask button again when the stock suffices and brings the
  // wishlist toggle up to date.
  UpdateShopTools();
}

void ToolShopItemObject::UpdateShopTools() {
  // Friends can be asked only for items of type OTHER, with the black cat excepted.
  const bool asks = type_ == ItemType::OTHER && item_id_ != KeyItemId::BlackCat;
  const bool decor = Truthy(desc_t_->RawGet("enable_decor"));
  // The two layouts make room for the ask button differently. Without decor, the buy button and
  // price move to their second places; with decor those stay put and the name label moves instead.
  // A cell that cannot ask uses the first places throughout.
  item_buy_btn_->SetRect(PlaceOf("item_buy_btn", asks && !decor));
  const engine::Rect price = PlaceOf("item_price_obj", asks && !decor);
  item_price_obj_->SetPosition(price.x, price.y);
  item_name_lbl_->SetRect(PlaceOf("item_name_lbl", asks && decor));
  item_ask_btn_->SetVisible(asks);
  item_ask_btn_decor_img_->SetVisible(asks && decor);
  // Has to follow the SetVisible calls above, which look only at the item's type and would
  // otherwise leave the ask button on a cell that needs nothing more.
  if (IsEnough()) {
    item_ask_btn_->Hide();
    item_ask_btn_decor_img_->Hide();
  }
  UpdateWishlistButton();
}

// Prices just the shortfall: with 5 needed, 2 owned and a price of 30 coins the result is 90 coins
// and 0 stamps. A cell with enough tools costs nothing and is not marked unpriced, since the price
// is not looked up for it.
ToolShopItemObject::Cost ToolShopItemObject::CalculateTotallItemCost() const {
  Cost cost;
  const double missing = tools_needed_ - User::GetItemQuantity(item_id_);
  if (missing <= 0) return cost;
  const Balance::ItemPrice price = Balance::getItemPrice(item_id_);
  if (!price.amount) {
    cost.unpriced = true;
    return cost;
  }
  (price.type == "premium" ? cost.stamps : cost.coins) += *price.amount * missing;
  return cost;
}

void ToolShopItemObject::onBuyItemBtnClick() {
  // The attempt is logged before any check, so taps that end without a purchase are logged too.
  KalvoLogBuyAttempt(id_, false);
  // The purse is noted before the withdrawal, because WriteRecord at the end needs the state from
  // before the price was taken.
  const ShopSpending::Purse before = ShopSpending::Note();
  if (IsEnough() || !BeginPurchase()) return;
  // The number bought comes from the balance by id_, while price and stock go by item_id_. It need
  // not cover the shortfall: with 5 needed, 2 owned and a buy quantity of 1, the stock becomes 3
  // and the buy button stays.
  const double quantity = Balance::getItemBuyQuantity(id_);
  // A withdrawal that fails ends the purchase here, before the item, the statistics or the record
  // are touched.
  if (!Balance::withdrawItemPrice(item_id_, quantity)) return;
  HoldPurchases();
  KalvoLogBuySuccess(id_, false);
  PlayBuyEffect();
  User::AddItem(item_id_, quantity, std::string("purchase"));
  // Follows AddItem because the label reads the stored stock; the same holds for UpdateBuyBtnState
  // below, which may now swap the buy button for the "enough" label.
  UpdateItemQuantity();
  BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
  UpdateBuyBtnState();
  if (tool_shop_) tool_shop_->SetPurchaseMade(true);
  User::IncreaseItemsBoughtValue(quantity);
  User::IncreasePurchasesMadeValue(1);
  engine::PlaySound(kBuySound);
  ShopSpending::WriteRecord(before, item_id_, quantity, id_);
}

void ToolShopItemObject::onAskItemButtonClick() {
  // Either source reporting friends as available is sufficient. If neither does, the friends info
  // dialog opens instead, provided the holder is on a screen.
  if (User::isFriendsAvailable() || Balance::isFriendsAvailable()) {
    engine::PlaySound(kClickSound);
    const bool shown = Kithaven::ShowHelpRequestDialog(item_id_);
    engine::LogNotice(std::string("[kithaven] show help request dialog : ") +
                      (shown ? "true" : "false"));
    return;
  }
  if (engine::Screen* screen = engine::ScreenOf(holder())) FriendsInfoDialog::OpenInstance(screen);
}

// Shows its parts without looking at the stock; choosing between them is the work of
// UpdateBuyBtnState. The wishlist toggle is left to UpdateWishlistButton, which needs a shop and
// an item.
void ToolShopItemObject::Open() {
  ShopItemObject::Open();
  tool_enough_lbl_->Show();
  item_ask_btn_->Show();
  item_ask_btn_decor_img_->Show();
}

void ToolShopItemObject::Close() {
  wishlist_btn_->Hide();
  tool_enough_lbl_->Hide();
  item_ask_btn_->Hide();
  item_ask_btn_decor_img_->Hide();
  ShopItemObject::Close();
}

// ---- the complex-item tool cell

void ComplexToolShopItemObject::CreateUIWithDesc(const TableRef& desc) {
  ToolShopItemObject::CreateUIWithDesc(desc);
  auto find = engine::Make<engine::Button>("find_button");
  // The find button takes the buy button's first place. They can share it because
  // UpdateBuyBtnState leaves at most one of them visible, and the cleared type_ keeps the buy
  // button from moving to its second place.
  find->SetRect(PlaceOf("item_buy_btn", false));
  find->SetAlignment("CENTER|MIDDLE");
  find->SetText(GetString("quest_location_lbl"));
  find->SetFont(GetString("quest_location_lbl_fnt"), GetString("quest_location_lbl_shd"), {1, 1});
  find->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                   "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                   "medium_green_btn_up_spr");
  find->OnClick([this](const engine::Event&) { onFindButtonClick(); }, &holder_->lifetime());
  find_button_ = AddPart(find);
}

void ComplexToolShopItemObject::InitializeForComplex(std::string_view complex_id,
                                                     std::string_view item_id) {
  // An empty type_ is what switches off the ask button and its decor in UpdateShopTools.
  type_.clear();
  collection_id_.clear();
  tools_needed_ = Balance::getComplexItemsToolQuantity(complex_id, item_id);
  if (CollectionsItemsBase::isCollectionItem(item_id)) {
    // A collection item has no shop record: the cell reads its catalogue record and its
    // collection price.
    id_ = item_id_ = std::string(item_id);
    info_item_id_.reset();
    item_type_ = CommonItems::GetItemType(item_id_).value_or(std::string());
    item_info_ = CommonItems::GetItemData(item_id_);
    item_name_lbl_->SetText(CommonItems::GetItemName(item_id_).value_or(std::string()));
    item_img_->SetSprite(CommonItems::GetItemSprite(item_id_).value_or("nill_spr"));
    // A missing catalogue record or a record without "item_info" gives an empty text, so nothing
    // remains from the item shown before.
    item_info_lbl_->SetText(
        item_info_ ? item_info_->RawGet("item_info").String().value_or(std::string()) : "");
    item_price_obj_->Initialize(item_id_, true);
    // Comes after item_id_ and tools_needed_ are set, since both decide whether the buy button
    // shows.
    UpdateBuyBtnState();
  } else {
    ShopItemObject::Initialize(item_id);
  }
  UpdateItemQuantity();
}

void ComplexToolShopItemObject::UpdateBuyBtnState() {
  // The base has to run first: it shows the buy button and price whenever tools are missing, and
  // the lines below take them away again for a tool that is no collection item.
  ToolShopItemObject::UpdateBuyBtnState();
  if (!CollectionsItemsBase::isCollectionItem(item_id_)) {
    item_buy_btn_->Hide();
    item_price_obj_->Hide();
    find_button_->SetVisible(!IsEnough());
  } else {
    find_button_->Hide();
  }
}

void ComplexToolShopItemObject::onBuyItemBtnClick() {
  const ShopSpending::Purse before = ShopSpending::Note();
  if (IsEnough() || !BeginPurchase()) return;
  const bool collection = CollectionsItemsBase::isCollectionItem(item_id_);
  // A collection item is sold one at a time at its collection price; other items use the balance's
  // buy quantity and item price. The quantity paid for is also the one added and recorded.
  const double quantity = collection ? 1 : Balance::getItemBuyQuantity(id_);
  const bool paid = collection ? Balance::withdrawCollectionItemPrice(item_id_)
                               : Balance::withdrawItemPrice(item_id_, quantity);
  if (!paid) return;
  HoldPurchases();
  PlayBuyEffect();
  User::AddItem(item_id_, quantity, std::string("purchase"));
  UpdateItemQuantity();
  BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
  UpdateBuyBtnState();
  // The shop's buy-all sum depends on what is still missing, so it is refreshed after the stock
  // has grown.
  if (item_shop_) item_shop_->UpdateBuyAllTotallSumm();
  User::IncreaseItemsBoughtValue(quantity);
  User::IncreasePurchasesMadeValue(1);
  ShopSpending::WriteRecord(before, item_id_, quantity, id_);
  // Told last, when the stock, the labels and the record already reflect the purchase.
  Adviser::processAction("Action_ItemSmallShopDialogItemBought", Table::New(),
                         engine::ScreenOf(holder()), item_shop_);
}

void ComplexToolShopItemObject::onFindButtonClick() {
  // The shop closes before the adviser starts. If no puzzle is known for the item, the tap just
  // closes the shop and plays the click.
  if (item_shop_) item_shop_->Close();
  if (std::optional<std::string> puzzle = Balance::GetPuzzleIdByLockedItem(item_id_))
    Adviser::activateAdviceForPuzzle(*puzzle);
  engine::PlaySound(kClickSound);
}

void ComplexToolShopItemObject::Open() {
  ToolShopItemObject::Open();
  find_button_->Show();
}

void ComplexToolShopItemObject::Close() {
  find_button_->Hide();
  ToolShopItemObject::Close();
}

}  // namespace qm
