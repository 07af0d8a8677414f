// The main shop dialog.
#include "game/ui/shop/shop_main_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/shop_dialog_parts.h"
#include "game/ui/shop/shop_main_item_object.h"
#include "game/ui/shop/shop_section_icon.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The position, from 1, of the first record of the list with the shop id; none when absent.
std::optional<int> PositionIn(const std::vector<std::string>& ids, std::string_view shop_id) {
  auto it = std::find(ids.begin(), ids.end(), shop_id);
  if (it == ids.end()) return std::nullopt;
  return static_cast<int>(it - ids.begin()) + 1;
}

}  // namespace

ShopMainDialog::ShopMainDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

ShopMainDialog::~ShopMainDialog() = default;

void ShopMainDialog::Create() {
  ScriptBaseDialog::Create();
  SetOrder(kOrder);
  // Every new map starts its shop at the energy section.
  User::SetShopContainer(DefaultContainer);
  CreateShaded(RequireUnit(kLayoutUnit));
}

void ShopMainDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  const ShopGridParts::Frame frame = ShopGridParts::AddFrame(
      *this, desc, GetString("shop_main_lbl"), [] { return User::GetShopContainer(); },
      [this](const std::string& section) { onSectionButtonClick(section); }, grid_);
  title_lbl_ = frame.title;
  section_icon_ = frame.icon;

  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseButtonClick(); });
  CreateCells();

  // On a phone the frame covers the town map's top bar: the panel keeps together in the frame's
  // title row, clear of the title and the close button, and moves with the frame.
  const bool phone = Utils::isIphone();
  if (phone)
    money_cnt_ = ShopDialogParts::AddMoneyPanel(
        *this, [this] { onMoneyBuyBtnClick(); }, MoneyUIContainer::Width::Compact);
  if (engine::Button* saved = section_button(ItemPlaces::CurrentShopSection())) saved->Disable();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // On a tablet the frame lies below the top bar: the panel lies over the town map's own, plate
  // on plate, as the small shops' do, laid for the whole screen and not moved with the frame.
  if (!phone) money_cnt_ = ShopDialogParts::AddMoneyPanel(*this, [this] { onMoneyBuyBtnClick(); });
}

void ShopMainDialog::CreateCells() {
  const std::size_t longest = CommonShopData::LongestSection();
  engine::ScrollView* list = grid_.list();
  const std::size_t count = grid_.PoolSize(longest);
  for (std::size_t k = 1; k <= count; ++k) {
    const std::string name = kCellPrefix + std::to_string(k);
    auto cell =
        ShopItemObject::Make<ShopMainItemObject>(static_cast<int>(k), list->content(), name);
    // The cells are reached from the dialog by their names (the adviser points at their buy).
    SetField(name, cell->holder()->shared_from_this());
    cell->Close();
    cells_.push_back(std::move(cell));
  }
  list->AddListener(
      engine::kEventScrolled, [this](const engine::Event&) { BindCells(false); }, &lifetime());
  grid_.SetCellCount(static_cast<int>(longest));
  // The purchase effects play over the cells and scroll with them; taps pass through.
  std::shared_ptr<BuyItemEffectContainer> effects = BuyItemEffectContainer::Make();
  effects->SetRect(list->x(), list->y(), UI::GetScreenSize().width, list->ContentSize().y);
  buy_effect_ = list->content()->Attach(effects);
  SetField(BuyItemEffectContainer::kId, effects);
  for (const auto& cell : cells_) cell->SetBuyEffectLayer(buy_effect_);
}

ShopMainItemObject* ShopMainDialog::cell_at(int place) const {
  for (const auto& cell : cells_)
    if (cell->index() == place) return cell.get();
  return nullptr;
}

engine::Button* ShopMainDialog::section_button(std::string_view section) const {
  return GetField<engine::Button>(std::string(section) + ShopGridParts::kButtonSuffix);
}

void ShopMainDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  money_cnt_->Initialize();
  Initialize();
  Adviser::processAction("Action_MainShopDialogOpened", Table::New(), GetScreen(), this);
  KalvoSetModeTickId("shop");
}

void ShopMainDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
  KalvoSetModeTickId("map");
}

void ShopMainDialog::onCloseButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void ShopMainDialog::onSectionButtonClick(std::string_view section_id) {
  engine::PlaySound(kClickSound);
  openSection(section_id);
}

void ShopMainDialog::onMoneyBuyBtnClick() {
  // The bank opens over the shop, which stays open beneath it.
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

void ShopMainDialog::openSection(std::string_view section_id) {
  Assert(IsSection(section_id), "\n\nunknown shop section '" + std::string(section_id) + "'");
  if (engine::Button* saved = section_button(ItemPlaces::CurrentShopSection())) saved->Enable();
  User::SetShopContainer(section_id);
  if (engine::Button* chosen = section_button(section_id)) chosen->Disable();
  Initialize();
  section_icon_->Update();
}

void ShopMainDialog::Initialize() {
  engine::ScrollView* list = grid_.list();
  list->ScrollToPage(0, 0);
  shown_ids_ = CommonShopData::SectionIds(ItemPlaces::CurrentShopSection());
  shown_count_ = static_cast<int>(shown_ids_.size());
  grid_.SetCellCount(shown_count_);
  BindCells(true);
  grid_.UpdateScrollBar();
}

void ShopMainDialog::BindCells(bool all) {
  if (cells_.empty()) return;
  ShopGridParts::PlacePool(
      *this, cells_, grid_.FirstPlaceInView(), kCellPrefix, all, [this](ShopMainItemObject& cell) {
        if (cell.index() > shown_count_) {
          cell.Close();
          return;
        }
        cell.Initialize(shown_ids_[static_cast<std::size_t>(cell.index() - 1)]);
        cell.Open();
        cell.Update();
        cell.UpdateItemQuantity();
      });
}

void ShopMainDialog::setPageForItem(std::string_view item_id) {
  const std::vector<std::string>& ids =
      CommonShopData::SectionIds(ItemPlaces::CurrentShopSection());
  const std::optional<int> position = PositionIn(ids, item_id);
  const int row = position ? static_cast<int>(std::ceil(*position / 2.0)) - 1 : 0;
  grid_.list()->ScrollToPage(0, row);
  grid_.UpdateScrollBar();
}

}  // namespace qm
