// The energy small shop.
#include "game/ui/shop/small_shop_dialog.h"

#include <utility>

#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_location_screen_hooks.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/energy_ui_container.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/shop_dialog_parts.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/shop/small_shop_item_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds the energy shop pop-up from its layout table and answers the clicks on its buttons.
// Create starts the build of labels, buttons and cells; OnOpening then chooses the fourth cell's
// item again, refreshes the cells and sets up the energy and money panels. A cell reports a used
// item through its delegate, which repeats the choice for the fourth cell because the stock behind
// it has changed. The two panel pointers stay null until the first opening, so code that can run
// earlier has to check them.
struct Row {
  std::string id;
  std::string item_id;
};

// A field missing from the balance becomes an empty string and its row is kept, so positions in
// the result match positions in the balance list. UpdateAdditionalItemQuantity relies on that when
// it takes the fourth row by index.
std::vector<Row> ShopRows() {
  std::vector<Row> rows;
  for (const Balance::Ref& row : Balance::getFullSmallShopList())
    rows.push_back({row.Get(Value("id")).String().value_or(std::string()),
                    row.Get(Value("item_id")).String().value_or(std::string())});
  return rows;
}

}  // namespace

SmallShopDialog::SmallShopDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

SmallShopDialog::~SmallShopDialog() = default;

// An instance can exist and still be closed, so finding one is not enough. A null screen counts as
// not opened.
bool SmallShopDialog::IsInstanceOpened(engine::Screen* screen) {
  SmallShopDialog* dialog = screen ? GetInstance(screen) : nullptr;
  return dialog != nullptr && dialog->IsOpen();
}

void SmallShopDialog::StartEnergyFillEffect(engine::Screen* screen) {
  SmallShopDialog* dialog = screen ? GetInstance(screen) : nullptr;
  // The energy panel is made in OnOpening, so an instance that was built but not yet opened has
  // none and the call does nothing.
  if (dialog && dialog->energy_cnt_) dialog->energy_cnt_->startEnergyFillEffect();
}

void SmallShopDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void SmallShopDialog::Create() {
  ScriptBaseDialog::Create();
  // A tap on the shade goes straight to Close, so it does not raise the offer that onCloseBtnClick
  // processes.
  CreateShaded(RequireUnit(kLayoutUnit), [](engine::Dialog& dialog) { dialog.Close(); });
}

void SmallShopDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, kBackgroundId, TableOrEmpty(desc, "background"));
  engine::Label* title = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "shop_welcome_lbl", TableOrEmpty(desc, "shop_welcome_lbl")));
  title->SetText(GetString("other", "buy_energy_dlg_title_lbl"));
  title->SetAlignment("CENTER|MIDDLE");
  title->SetFont(GetString("shop_welcome_lbl_fnt"), GetString("shop_welcome_lbl_shd"), {1, 1});
  engine::Label* info = GUICreator::KeepAsField(
      *this,
      GUICreator::AddLabel(this, "small_shop_info_lbl", TableOrEmpty(desc, "small_shop_info_lbl")));
  info->SetText(GetString("other", "buy_energy_dlg_info_lbl"));
  info->SetAlignment("CENTER|MIDDLE");
  const TableRef shop_entry = TableOrEmpty(desc, "main_shop_btn");
  main_shop_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "main_shop_btn", shop_entry,
                 [this](engine::Widget*, const engine::Event&) { onMainShopButtonClick(); }));
  if (std::optional<std::string> text = LayoutFields::TextAt(shop_entry, "text"))
    main_shop_btn_->SetText(GetLayoutString(*text));

  cells_cnt_ = ShopDialogParts::AddCellArea(*this, desc);
  std::vector<std::string> ids;
  for (const Row& row : ShopRows()) ids.push_back(row.id);
  cells_ = ShopDialogParts::MakeCells<EnergyShopItemObject>(*this, cells_cnt_, ids);
  // Using the last piece of the item in the fourth cell must free that cell for the next
  // candidate, so each cell's use triggers a new choice.
  for (const auto& cell : cells_)
    cell->onUseItemBtnClickDelegate().Add(this, [this] { UpdateAdditionalItemQuantity(); });

  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseBtnClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // The layout's dialog offset counts only vertically. With an alignment offset of (40, 10) and a
  // dialog offset whose y is -5, the shop moves by (40, 5).
  Move(offset.x, offset.y + LayoutFields::PairAt(TableOrEmpty(desc, "dialog"), "offset").y);
}

void SmallShopDialog::UpdateAdditionalItemQuantity() {
  // The slot number counts from 1, so slot 4 is cells_[3]; with fewer than four cells there is no
  // slot to fill.
  if (cells_.size() < static_cast<std::size_t>(InventoryItemSlot)) return;
  const std::vector<Row> rows = ShopRows();
  std::optional<std::string> candidate;
  double best = 0;
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kItemType)) {
    const std::string id = record.data->RawGet("id").AsString();
    if (User::GetItemQuantity(id) == 0) continue;
    const double energy = Balance::getItemEnergy(id);
    // Items the shop list names are skipped even when held, so the extra slot does not repeat one
    // of them.
    const bool listed =
        std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return row.item_id == id; });
    if (listed) continue;
    // The comparison is strict and starts from 0: an item that gives no energy is not picked, and
    // of equals the first wins. Held, unlisted items of 20, 50 and 50 give the first 50.
    if (energy > best) {
      candidate = id;
      best = energy;
    }
  }
  // The candidate is bound by item id, the fallback by the id of its shop row. With no candidate
  // and fewer than four rows the slot keeps what it showed before.
  EnergyShopItemObject& slot = *cells_[InventoryItemSlot - 1];
  if (candidate)
    slot.Initialize(*candidate);
  else if (rows.size() >= static_cast<std::size_t>(InventoryItemSlot))
    slot.Initialize(rows[InventoryItemSlot - 1].id);
}

void SmallShopDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  // Runs before the cells refresh, because each cell reads the held quantity of the item it is
  // bound to at that moment.
  UpdateAdditionalItemQuantity();
  for (const auto& cell : cells_) cell->OnOpening();
  // The panel is made once and reused; Initialize below runs on every opening to bring it up to
  // date.
  if (!energy_cnt_) {
    std::shared_ptr<EnergyUIContainer> energy = EnergyUIContainer::Make(true);
    SetField(EnergyUIContainer::kId, energy);
    energy_cnt_ = Attach(energy);
  }
  energy_cnt_->Initialize();
  if (!money_cnt_)
    money_cnt_ = ShopDialogParts::AddMoneyPanel(*this, [this] { onMoneyBuyBtnClick(); });
  money_cnt_->Initialize();
}

void SmallShopDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void SmallShopDialog::onMainShopButtonClick() {
  // The screen is read before Close, so the steps after it do not depend on the closed dialog
  // still having one.
  engine::Screen* screen = GetScreen();
  Close();
  if (ShopContainer* shop = ShopContainer::Of(screen)) {
    // The section is chosen before the main shop opens. On a screen without a shop container the
    // click only closes this dialog and plays its sound.
    shop->createMainShopDialog()->openSection(ShopMainDialog::DefaultContainer);
    // A house dialog at the head of the queue makes way for the shop.
    if (auto* host = dynamic_cast<DialogHostScreen*>(screen)) {
      const auto& queued = host->GetDialogQueue().Items();
      if (!queued.empty())
        if (dynamic_cast<HouseLocationsDialog*>(queued.front().get())) queued.front()->Close();
    }
    shop->OpenMainShopDialog(std::nullopt, true);
  }
  engine::PlaySound(kClickSound);
}

void SmallShopDialog::onCloseBtnClick() {
  engine::PlaySound(kCloseSound);
  // The back key also arrives here through OnCancelBtnClick, so it raises the offer too; leaving
  // through the main shop button does not.
  KalvoOfferManager::ProcessOffer(kOfferTrigger);
  Close();
}

void SmallShopDialog::onMoneyBuyBtnClick() {
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

}  // namespace qm
