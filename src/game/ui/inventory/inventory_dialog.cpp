// The inventory dialog.
#include "game/ui/inventory/inventory_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/inventory/inventory_item_object.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/shop_grid_parts.h"
#include "game/ui/shop/shop_section_icon.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows the held items of one section at a time on a small pool of cards that is reused as the
// list scrolls. The current section is kept in the user's save and read back through
// StoredSection(), so the section buttons, the filling and the jump to the shop agree on it.
// Create resets it and builds the frame, the empty-section group and the cards; the opening then
// runs Initialize. Each fill takes a new list of held items, sizes the grid to it and binds the
// cards, while a scroll only binds the cards again from that same list.
std::size_t LongestSection() {
  std::size_t longest = 0;
  for (const ShopGridParts::SectionButton& button : ShopGridParts::left_panel_buttons)
    longest = std::max(longest, CommonItemsData::Get(button.section).size());
  return longest;
}

std::string CardName(int place) {
  return InventoryDialog::kCardPrefix + std::to_string(place);
}

}  // namespace

InventoryDialog::InventoryDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

InventoryDialog::~InventoryDialog() = default;

void InventoryDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void InventoryDialog::setTransform() {
  const Settings::TransformPair& anchors = Settings::InterfaceTransform();
  // The two key frames differ only in their time and their last value, which runs from 0 to 1 here
  // and back from 1 to 0 on closing.
  SetOpenTransform(
      {engine::KeyFrame{0, 0, 0, 1, 1, 0, 0}, engine::KeyFrame{kFadeMs, 0, 0, 1, 1, 0, 1}},
      anchors.Open.Anchor);
  SetCloseTransform(
      {engine::KeyFrame{0, 0, 0, 1, 1, 0, 1}, engine::KeyFrame{kFadeMs, 0, 0, 1, 1, 0, 0}},
      anchors.Close.Anchor);
}

void InventoryDialog::Create() {
  ScriptBaseDialog::Create();
  SetOrder(kOwnOrder);
  // The section is reset before the interface is built, because CreateUIWithDesc disables the
  // button of whichever section is stored by then.
  User::SetInventoryContainer(DefaultContainer);
  CreateShaded(RequireUnit(kLayoutUnit));
}

void InventoryDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  const ShopGridParts::Frame frame = ShopGridParts::AddFrame(
      *this, desc, GetString("inventory_lbl"), [] { return User::GetInventoryContainer(); },
      [this](const std::string& section) { openSection(section); }, grid_);
  title_lbl_ = frame.title;
  section_icon_ = frame.icon;
  list_ = grid_.list();
  scrollbar_ = grid_.scrollbar();
  row_height_ = grid_.row_height();
  // A scroll changes which rows are in view but not what is held, so the cards that keep their
  // place need no new binding.
  list_->AddListener(
      engine::kEventScrolled, [this](const engine::Event&) { BindCards(false); }, &lifetime());

  const TableRef note = TableOrEmpty(desc, "visit_shop_info_lbl");
  visit_shop_info_lbl_ =
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "visit_shop_info_lbl", note));
  visit_shop_info_lbl_->SetAlignment("CENTER|MIDDLE");
  visit_shop_info_lbl_->SetText(GetString("other", "inventory_note_lbl"));
  auto plate = engine::Make<engine::Image>("visit_shop_btn_back", "brown_plate_spr");
  const engine::Rect plate_rect = LayoutFields::RectAt(TableOrEmpty(desc, "visit_shop_btn_back"));
  // The layout gives a position relative to the dialog: with the dialog at (100, 50), an entry at
  // (20, 30) puts the plate at (120, 80).
  plate->SetRect(x() + plate_rect.x, y() + plate_rect.y, plate_rect.w, plate_rect.h);
  visit_shop_btn_back_ = GUICreator::KeepAsField(*this, Attach(plate));
  const TableRef shop = TableOrEmpty(desc, "visit_shop_btn");
  visit_shop_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "visit_shop_btn", shop,
                 [this](engine::Widget*, const engine::Event&) { onVisitShopButtonClick(); }));
  visit_shop_btn_->SetText(GetString("other", "visit_main_shop_btn_lbl"));
  visit_shop_btn_->SetAlignment("CENTER|MIDDLE");
  visit_shop_btn_->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                              "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                              "medium_green_btn_up_spr");

  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseButtonClick(); });

  // Needs grid_ and list_ from the frame above: the pool's size comes from the one, and the cards
  // are made in the content of the other.
  CreateCardPool();
  if (engine::Button* stored = section_button(StoredSection())) stored->Disable();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void InventoryDialog::CreateCardPool() {
  const std::size_t count = grid_.PoolSize(LongestSection());
  for (std::size_t k = 1; k <= count; ++k) {
    const int index = static_cast<int>(k);
    const std::string name = CardName(index);
    auto card = ShopItemObject::Make<InventoryItemObject>(index, list_->content(), name, this);
    // The cards are reached from the dialog by their names (the adviser points at their Use).
    SetField(name, card->holder()->shared_from_this());
    // A card starts closed, and BindCards opens it once a held item stands at its place.
    card->Close();
    cards_.push_back(std::move(card));
  }
}

// Looks the button up by its field name, the section key followed by kButtonSuffix. Callers test
// the result for null before they use it.
engine::Button* InventoryDialog::section_button(std::string_view section) const {
  return GetField<engine::Button>(std::string(section) + kButtonSuffix);
}

std::string InventoryDialog::StoredSection() const {
  return User::GetInventoryContainer().value_or(DefaultContainer);
}

void InventoryDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  // The filling waits for the opening, so the list shows what is held at that moment. The adviser
  // is called afterwards, when the cards are already bound.
  Initialize();
  Adviser::processAction("Action_InventoryDialogOpened", Table::New(), GetScreen(), this);
}

void InventoryDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void InventoryDialog::onCloseButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void InventoryDialog::onVisitShopButtonClick() {
  // Read before Close() and kept in a local, so that finding the shop does not depend on the
  // dialog's state once it is closed.
  engine::Screen* screen = GetScreen();
  Close();
  if (ShopContainer* shop = ShopContainer::Of(screen))
    shop->OpenMainShopDialog(StoredSection(), true);
}

void InventoryDialog::openSection(std::string_view section) {
  // The old button has to be enabled before the stored section is overwritten, as it is found
  // through it. Going from "energy" to "hints" enables "energy", stores "hints" and disables
  // "hints"; choosing the current section again leaves its button disabled as before.
  if (engine::Button* stored = section_button(StoredSection())) stored->Enable();
  User::SetInventoryContainer(section);
  if (engine::Button* chosen = section_button(section)) chosen->Disable();
  Initialize();
  section_icon_->Update();
  engine::PlaySound(kClickSound);
}

void InventoryDialog::Initialize() {
  list_->ScrollToPage(0, 0);
  Fill();
  UpdateVisitShopGroup();
}

void InventoryDialog::ReInitialize() {
  Fill();
  UpdateVisitShopGroup();
}

// The held items, their count and the grid's cell count are replaced together before the cards are
// bound, so that no card is bound by a count that belongs to another list.
void InventoryDialog::Fill() {
  held_ = User::GetHeldItemsOfKind(StoredSection());
  shown_count_ = static_cast<int>(held_->size());
  grid_.SetCellCount(shown_count_);
  // A row that no longer exists after the refill is not kept.
  if (list_->PageY() >= list_->PageCountY()) list_->ScrollToPage(0, list_->PageCountY() - 1);
  // Every card is bound again, even one that does not move: when the item at place 2 is used up,
  // another can take that place.
  BindCards(true);
  UpdateScrollBar();
}

void InventoryDialog::BindCards(bool all) {
  // The scroll listener is attached before the pool is made, so a scroll during the build would
  // find no cards here.
  if (cards_.empty()) return;
  ShopGridParts::PlacePool(
      *this, cards_, grid_.FirstPlaceInView(), kCardPrefix, all, [this](InventoryItemObject& card) {
        // Places count from 1 and held items from 0: with 5 items, places 1 to 5 take entries 0 to
        // 4 and the card at place 6 is closed. Before the first fill the count is 0, so held_ is
        // not dereferenced.
        if (card.index() <= shown_count_) {
          card.Initialize((*held_)[static_cast<std::size_t>(card.index() - 1)]);
          card.Open();
        } else {
          card.Close();
        }
      });
}

// Goes by the count of the last Fill, so it has to run after it.
void InventoryDialog::UpdateVisitShopGroup() {
  const bool empty = shown_count_ == 0;
  visit_shop_info_lbl_->SetVisible(empty);
  visit_shop_btn_back_->SetVisible(empty);
  visit_shop_btn_->SetVisible(empty);
}

void InventoryDialog::UpdateScrollBar() {
  grid_.UpdateScrollBar();
}

void InventoryDialog::setPageForItem(std::string_view item_id) {
  const int position = ItemPlaces::InventoryPlace(item_id);
  const bool held = User::GetItemQuantity(item_id) != 0;
  // Two places make a row, and rows count from 0: places 1 and 2 give row 0, places 3 and 4 give
  // row 1. Dividing by 2.0 keeps the half that ceil rounds up; whole-number division would put
  // place 3 in row 0.
  const int row = held ? static_cast<int>(std::ceil(position / 2.0)) - 1 : 0;
  list_->ScrollToPage(0, row);
  UpdateScrollBar();
}

}  // namespace qm
