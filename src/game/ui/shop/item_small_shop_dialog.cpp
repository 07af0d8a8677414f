// The tool small shops.
#include "game/ui/shop/item_small_shop_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_location_screen_hooks.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/shop_dialog_parts.h"
#include "game/ui/shop/tool_shop_item_object.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Cell names count from 1, so CellName(1) is "item_1_object". Both shops store each cell's holder
// in a dialog field of this name, so the numbering must stay in step with the loops in
// CreateCells.
std::string CellName(int n) {
  return "item_" + std::to_string(n) + "_object";
}

}  // namespace

// ---- what both shops share

ToolShopDialogBase::ToolShopDialogBase(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  // Losing the focus must not close the shop on its own. A tap beside the widgets goes through the
  // callback set in Create to onOkButtonClick, which does its work before it closes; a bare close
  // would skip that work.
  SetCloseOnFocusLost(false);
}

void ToolShopDialogBase::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkButtonClick(); });
}

// Builds the widgets both shops share, then lets the derived shop fill the cell area. The widget
// pointers stay null until this has run, so the opening hooks and SetOpenArguments depend on it.
void ToolShopDialogBase::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, "item_small_shop_dialog_back",
                                    TableOrEmpty(desc, "background"));
  final_item_image_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "final_item_image", TableOrEmpty(desc, "final_item_image")));
  const TableRef ok = TableOrEmpty(desc, "ok_btn");
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", ok,
                            [this](engine::Widget*, const engine::Event&) { onOkButtonClick(); }));
  if (std::optional<std::string> text = LayoutFields::TextAt(ok, "text"))
    ok_btn_->SetText(GetLayoutString(*text));
  ok_btn_->SetSprites("big_green_btn_up_spr", "big_green_btn_over_spr", "big_green_btn_down_spr",
                      "big_green_btn_up_spr", "big_green_btn_up_spr");
  engine::Image* plate = GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "final_img_lbl_back", TableOrEmpty(desc, "final_img_lbl_back")));
  final_img_info_lbl_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "final_img_info_lbl", TableOrEmpty(desc, "final_img_info_lbl")));
  final_img_info_lbl_->SetAlignment("CENTER|MIDDLE");
  final_img_info_lbl_->SetFont(GetString("small_item_shop_final_item_info_lbl_fnt"));
  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onOkButtonClick(); });
  auto area = engine::Make<engine::Widget>("item_cnt");
  const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(desc, "small_shop_dlg"));
  // The area's rect is given from the dialog's corner and moved to the dialog's own position: with
  // the dialog at (100, 50) and a rect at (20, 30), the area starts at (120, 80).
  area->SetRect(x() + r.x, y() + r.y, r.w, r.h);
  item_cnt_ = GUICreator::KeepAsField(*this, Attach(area));
  // Must follow the line that sets item_cnt_, since the cells are made into that widget. The call
  // is virtual and is made here rather than in the constructor, where the derived shop's override
  // could not be reached.
  CreateCells();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // Added after Move, so this alignment shift is not applied to the panel. Its values are filled
  // in later, by OnOpening.
  money_cnt_ = ShopDialogParts::AddMoneyPanel(*this, [this] { onMoneyBuyBtnClick(); });
  // Only the button and the plate behind the label are hidden; the label itself stays. The close
  // button, the back key and a tap beside the widgets still reach onOkButtonClick.
  if (Utils::isIphone()) {
    ok_btn_->Hide();
    plate->Hide();
  }
}

void ToolShopDialogBase::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  money_cnt_->Initialize();
}

void ToolShopDialogBase::OnOpened() {
  ScriptBaseDialog::OnOpened();
  // Both kinds of shop raise this same action name, and the one in OnClosed too; the dialog is
  // passed along with it.
  Adviser::processAction("Action_ItemSmallShopDialogOpened", Table::New(), GetScreen(), this);
}

void ToolShopDialogBase::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void ToolShopDialogBase::OnClosed() {
  ScriptBaseDialog::OnClosed();
  Adviser::processAction("Action_ItemSmallShopDialogClosed", Table::New(), GetScreen(), this);
}

// Leaves without going through onOkButtonClick, so the steps OK takes before closing do not run on
// this path.
void ToolShopDialogBase::onMoneyBuyBtnClick() {
  // Read before Close, so that finding the money container afterwards does not depend on the
  // dialog still being on its screen.
  engine::Screen* screen = GetScreen();
  Close();
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(screen))
    money->onUserWantsBuySomething();
}

// ---- the item small shop

ItemSmallShopDialog::ItemSmallShopDialog(std::string id) : ToolShopDialogBase(std::move(id)) {}

// Defined here and not in the header, where the cell class is only declared: destroying the vector
// of unique_ptr needs the complete type.
ItemSmallShopDialog::~ItemSmallShopDialog() = default;

void ItemSmallShopDialog::CreateCells() {
  for (int n = 1; n <= container_size; ++n) {
    auto cell = ShopItemObject::Make<ComplexToolShopItemObject>(n, item_cnt(), CellName(n));
    // The field takes a shared pointer while holder() gives a plain one, hence shared_from_this.
    // The cell object itself is owned by cells_, apart from its widgets.
    SetField(CellName(n), cell->holder()->shared_from_this());
    cell->SetShop(this);
    // Every cell starts closed; SetOpenArguments opens as many as the complex item has tools.
    cell->Close();
    cells_.push_back(std::move(cell));
  }
}

void ItemSmallShopDialog::SupportOpenInstance(engine::Screen& screen) {
  const Balance::Ref tools = Balance::Data().Get(Value("complex_compile_tools"));
  // Takes just the first entry and returns, so the shop opens for one complex item. An empty table
  // opens nothing. The empty location leaves the shop without a house, and so without a lock.
  for (const auto& [key, value] : tools.Entries()) {
    (void)value;
    OpenInstance(&screen, key.AsString(), std::string());
    return;
  }
}

// Rebinds the shop from scratch: the old tools and house are dropped and all cells closed before
// the new rows are read, so nothing of an earlier item stays visible. It needs the cells to exist
// already. An empty item id fails the assertion, while an empty or unknown location only leaves
// house_name_ empty.
void ItemSmallShopDialog::SetOpenArguments(const std::string& complex_item_id,
                                           const std::string& location_id,
                                           std::weak_ptr<ComplexItemLock> lock) {
  Assert(!complex_item_id.empty());
  item_id_ = complex_item_id;
  location_id_ = location_id;
  lock_ = std::move(lock);
  house_name_.clear();
  if (!location_id.empty())
    if (auto house = Locations::GetHouseId(location_id)) house_name_ = house->house_id;
  tools_.clear();
  for (const auto& cell : cells_) cell->Close();
  std::size_t n = 0;
  for (const Balance::Ref& row : Balance::getToolListForComplexItem(complex_item_id).List()) {
    // Ends the list when the cells run out: with container_size at 4, a fifth row would not be
    // read.
    if (n == cells_.size()) break;
    const std::string tool = row.Get(Value("item_id")).String().value_or(std::string());
    ComplexToolShopItemObject& cell = *cells_[n++];
    cell.Open();
    cell.InitializeForComplex(complex_item_id, tool);
    // Keeps tools_ and cells_ parallel: the tool at index n is shown by the cell at index n.
    // UpdateBuyAllTotallSumm relies on this when it uses the length of tools_ to decide which
    // cells to count.
    tools_.push_back(tool);
  }
  // Runs after the loop because it reads the cells that were just initialized.
  UpdateBuyAllTotallSumm();
  final_item_image()->SetSprite(CommonItems::GetItemSprite(item_id_).value_or("nill_spr"));
  final_img_info_lbl()->SetText(SafeFormat(GetString("complex_item_shop_info_lbl"),
                                           CommonItems::GetItemName(item_id_).value_or("")));
}

// Sums over the filled cells only. Two cells that report 30 coins and 2 stamps give a money cost
// of 30 and a premium cost of 2. The missing flag is kept apart from the sums, so a tool the
// player lacks still counts as missing when its cell reports a cost of 0.
void ItemSmallShopDialog::UpdateBuyAllTotallSumm() {
  money_cost_ = 0;
  premium_cost_ = 0;
  missing_ = false;
  for (std::size_t n = 0; n < tools_.size(); ++n) {
    const ComplexToolShopItemObject& cell = *cells_[n];
    const ToolShopItemObject::Cost cost = cell.CalculateTotallItemCost();
    money_cost_ += cost.coins;
    premium_cost_ += cost.stamps;
    if (!cell.IsEnough()) missing_ = true;
  }
}

void ItemSmallShopDialog::GiveComplexItem() {
  // The lock of the location's card in its house's dialog, when the shop was opened from it.
  const std::shared_ptr<ComplexItemLock> lock = house_name_.empty() ? nullptr : lock_.lock();
  // Only while the lock still asks for more than the player holds: a shop reopened with the
  // tools held gives no second item.
  if (lock && lock->CheckItemsForUnlock()) return;
  // Reached without a lock when no house is known or the lock's owner has gone, since the weak
  // pointer then gives null. The player's own stock decides in that case: holding one already
  // means no second is given.
  if (!lock && User::GetItemQuantity(item_id_) > 0) return;
  // The item is added before the lock is told, so a lock that checks the player's items in
  // OnComplexItemGiven finds it there.
  User::AddItem(item_id_, 1, std::string(KalvoLogCause::PURCHASE));
  if (lock) lock->OnComplexItemGiven();
}

// Does the same as onOkButtonClick, but without the click sound.
void ItemSmallShopDialog::onCloseBtnClick() {
  UpdateBuyAllTotallSumm();
  if (!missing_ && money_cost_ == 0 && premium_cost_ == 0) GiveComplexItem();
  Close();
}

void ItemSmallShopDialog::onOkButtonClick() {
  // Counted anew because the player's tools may have changed since SetOpenArguments; the totals
  // from the opening could be out of date.
  UpdateBuyAllTotallSumm();
  if (!missing_ && money_cost_ == 0 && premium_cost_ == 0) GiveComplexItem();
  engine::PlaySound(kClickSound);
  Close();
}

// ---- the collection tool shop

ToolSmallShopDialog::ToolSmallShopDialog(std::string id) : ToolShopDialogBase(std::move(id)) {}

ToolSmallShopDialog::~ToolSmallShopDialog() = default;

// Unlike the other shop's cells, these are not closed here: SetOpenArguments opens the ones it
// fills and closes the rest.
void ToolSmallShopDialog::CreateCells() {
  for (int n = 1; n <= container_size; ++n) {
    auto cell = ShopItemObject::Make<ToolShopItemObject>(n, item_cnt(), CellName(n));
    SetField(CellName(n), cell->holder()->shared_from_this());
    cell->SetShop(this);
    cells_.push_back(std::move(cell));
  }
  purchase_made_ = false;
}

// Opens the shop for the first collection in the data. When there is no data, or the first entry
// is not a table, nothing opens.
void ToolSmallShopDialog::SupportOpenInstance(engine::Screen& screen) {
  const TableRef sets = CollectionsItemsBase::CollectionsDataBase();
  if (!sets) return;
  const Value first = sets->RawGet(1);
  if (first.IsTable()) OpenInstance(&screen, first.AsTable());
}

void ToolSmallShopDialog::SetOpenArguments(const TableRef& collection) {
  Assert(collection != nullptr);
  collection_ = collection;
  const std::string id = collection->RawGet("id").String().value_or(std::string());
  // Serves as the index of the next free cell during the loop and as the number of filled cells
  // after it, which UpdateInstance then uses as its limit.
  listed_ = 0;
  for (const Balance::Ref& row : Balance::getCollectionToolList(id)) {
    if (listed_ == container_size) break;
    ToolShopItemObject& cell = *cells_[static_cast<std::size_t>(listed_++)];
    cell.Open();
    cell.Initialize(row.Get(Value("item_id")).String().value_or(std::string()), id);
  }
  // Closes what the list left over: with two tools listed, cells 0 and 1 are open and cells 2 and
  // 3 are closed, even if an earlier collection had filled them.
  for (std::size_t n = static_cast<std::size_t>(listed_); n < cells_.size(); ++n)
    cells_[n]->Close();
  const Value final_item = collection->RawGet("final_item");
  // Stays in place when the record has no final item table or that table has no sprite string. A
  // missing name likewise becomes an empty string in the label.
  std::string sprite = "nill_spr";
  if (const Table* record = final_item.TablePtr())
    sprite = record->RawGet("sprite").String().value_or(sprite);
  final_item_image()->SetSprite(sprite);
  std::string name;
  if (const Value n = collection->RawGet("name"); n.IsString()) name = n.AsString();
  final_img_info_lbl()->SetText(SafeFormat(GetString("small_item_shop_final_item_info_lbl"), name));
}

// Callers need not know whether the shop exists: a null screen or a screen without the shop does
// nothing. Cells past listed_ are skipped because they are closed and show no tool of this
// collection.
void ToolSmallShopDialog::UpdateInstance(engine::Screen* screen) {
  ToolSmallShopDialog* shop = screen ? GetInstance(screen) : nullptr;
  if (!shop) return;
  for (int n = 0; n < shop->listed_; ++n) shop->cells_[static_cast<std::size_t>(n)]->Update();
}

void ToolSmallShopDialog::SetPurchaseMade(engine::Screen* screen, bool value) {
  if (ToolSmallShopDialog* shop = screen ? GetInstance(screen) : nullptr)
    shop->SetPurchaseMade(value);
}

void ToolSmallShopDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  if (purchase_made_) {
    // The refresh comes before Close, while the dialog can still name its screen.
    if (engine::Screen* screen = GetScreen())
      DialogSteps::Do(DialogStepIds::kUpdateCollections, *screen);
    // Cleared so that one purchase causes one refresh, and a later OK without a new purchase only
    // closes the shop.
    purchase_made_ = false;
  }
  Close();
}

}  // namespace qm
