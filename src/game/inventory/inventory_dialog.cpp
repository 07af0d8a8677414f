// The inventory dialog.
#include "game/inventory/inventory_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/dialogs/message_dialog_parts.h"
#include "game/inventory/inventory_item_object.h"
#include "game/items_data/common_items.h"
#include "game/items_data/common_items_data.h"
#include "game/main/unit_lookup.h"
#include "game/shop/shop_container_links.h"
#include "game/shop/shop_section_icon.h"
#include "game/system/display_settings.h"
#include "game/tutorial/adviser_links.h"
#include "game/user/user_items.h"
#include "game/user/user_small_records.h"
#include "game/utils/layout_fields.h"
#include "game/utils/strings.h"
#include "game/utils/widget_builder.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows the held items of one catalogue section at a time, in a paged list drawn by a fixed pool
// of cards that are rebound as the list scrolls. The chosen section is kept in the user's
// inventory container, not in the dialog, and the section buttons, the icon and the fill read it
// from there. Creation builds the widgets and the pool; opening, changing the section or
// refreshing then takes a new list of held items before the cards and the scroll bar are updated
// from it.
std::size_t LongestSection() {
  std::size_t longest = 0;
  for (const InventoryDialog::SectionButton& button : InventoryDialog::left_panel_buttons)
    longest = std::max(longest, CommonItemsData::Get(button.section).size());
  return longest;
}

// The result is both the card's own name and its field key on the dialog, so it has to change
// whenever the card changes place. Places count from 1.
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

// Closing plays the two opening keys in reverse: only the last value changes, from 0 to 1 within
// kFadeMs and back again.
void InventoryDialog::setTransform() {
  const Settings::TransformPair& anchors = Settings::InterfaceTransform();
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
  // CreateUIWithDesc reads the stored section for the icon and for the button to disable, so the
  // default goes in before the layout is built. A section chosen in an earlier dialog is forgotten
  // here.
  User::SetInventoryContainer(DefaultContainer);
  CreateShaded(RequireUnit(kLayoutUnit));
}

void InventoryDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  MessageDialogParts::AddBackground(*this, "shop_dlg_back", TableOrEmpty(desc, "background"));

  const TableRef title = TableOrEmpty(desc, "shop_main_lbl");
  title_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "shop_main_lbl", title));
  title_lbl_->SetAlignment("CENTER|MIDDLE");
  title_lbl_->SetText(GetString("inventory_lbl"));

  auto icon = ShopSectionIcon::Make("shop_icon_object");
  // The icon asks for the section through this callback, so after a change of section a call of
  // Update() is enough, as in openSection.
  icon->SetSectionIdCallback([] { return User::GetInventoryContainer(); });
  section_icon_ = GUICreator::KeepAsField(*this, Attach(icon));
  section_icon_->Update();

  const TableRef buttons = TableOrEmpty(desc, "panel_buttons");
  for (const SectionButton& section : left_panel_buttons) {
    const std::string key(section.section);
    // section_button looks the button up by this same name, so the suffix must stay equal in both
    // places.
    auto button = engine::Make<engine::Button>(key + kButtonSuffix);
    const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(buttons, Value(key)));
    button->SetRect(x() + r.x, y() + r.y, r.w, r.h);
    button->SetText(GetString(section.text_id));
    button->SetFont(GetString("shop_buttons_lbl_fnt"));
    button->SetAlignment("CENTER|MIDDLE");
    button->SetSprites("white_button_up_spr", "white_button_over_spr", "white_button_down_spr",
                       "pressed_button_spr", "white_button_up_spr");
    // The key is captured by copy because the loop's string ends with each pass, while the click
    // comes much later.
    button->OnClick([this, key](const engine::Event&) { openSection(key); }, &lifetime());
    GUICreator::KeepAsField(*this, Attach(button));
  }

  const TableRef list_entry = TableOrEmpty(desc, "shop_scrollbar");
  const engine::Rect list_rect = LayoutFields::RectAt(list_entry);
  // One page of the list is one row of cards, so the page numbers in Fill and setPageForItem are
  // row numbers counted from 0.
  row_height_ = LayoutFields::PairAt(list_entry, "page_size").y;
  auto list = engine::Make<engine::ScrollView>(kListId);
  list->SetRect(x() + list_rect.x, y() + list_rect.y, list_rect.w, list_rect.h);
  list->SetScrollEnabled(false, true);
  list->SetPaging(false, true);
  list->SetPageSize(0, row_height_);
  list->SetPageSpacing(0);
  list->SetClipping(true);
  list->SetTapThreshold(12);
  list->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdateScrollBar(); }, &lifetime());
  // While scrolling, only cards whose place changed are bound again; the others keep their item
  // and are not reloaded at each step.
  list->AddListener(
      engine::kEventScrolled, [this](const engine::Event&) { BindCards(false); }, &lifetime());
  list_ = GUICreator::KeepAsField(*this, Attach(list));

  const TableRef bar_entry = TableOrEmpty(desc, "scrollbar");
  const engine::Point bar_offset = LayoutFields::PairAt(bar_entry, "offset");
  const engine::Point bar_delta = LayoutFields::PairAt(bar_entry, "size_delta");
  auto bar = engine::Make<engine::Widget>("scrollbar");
  bar->SetRect(list_->x() + bar_offset.x, list_->y() + bar_offset.y, bar_delta.x,
               list_->height() + bar_delta.y);
  const double end = bar->width();
  auto up = engine::Make<engine::Image>("scrollbar_indicator_up", "scrollbar_indicator_up_spr");
  up->SetRect(bar->x(), bar->y(), end, end);
  bar->Attach(up);
  auto down =
      engine::Make<engine::Image>("scrollbar_indicator_down", "scrollbar_indicator_down_spr");
  down->SetRect(bar->x(), bar->y() + bar->height() - end, end, end);
  bar->Attach(down);
  auto indicator =
      engine::Make<engine::Image>("scrollbar_indicator", "scrollbar_indicator_center_spr");
  // The indicator gets no rectangle here; UpdateScrollBar sets it once the content is taller than
  // the list.
  scrollbar_indicator_ = bar->Attach(indicator);
  scrollbar_ = GUICreator::KeepAsField(*this, Attach(bar));

  const TableRef note = TableOrEmpty(desc, "visit_shop_info_lbl");
  visit_shop_info_lbl_ =
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "visit_shop_info_lbl", note));
  visit_shop_info_lbl_->SetAlignment("CENTER|MIDDLE");
  visit_shop_info_lbl_->SetText(GetString("other", "inventory_note_lbl"));
  auto plate = engine::Make<engine::Image>("visit_shop_btn_back", "brown_plate_spr");
  const engine::Rect plate_rect = LayoutFields::RectAt(TableOrEmpty(desc, "visit_shop_btn_back"));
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

  // The pool size depends on list_ and row_height_, so the list has to exist by now.
  CreateCardPool();
  if (engine::Button* stored = section_button(StoredSection())) stored->Disable();
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // The positions above are worked out from x() and y() as they stand before this move, so the
  // alignment offset is applied only after the children are placed.
  Move(offset.x, offset.y);
}

// With a list 500 high and rows of 120, ceil(4.17) + 1 gives 6 rows. The tiny 1e-9 keeps an exact
// fit, such as 480 / 120, from being rounded up to an extra row by floating-point error. Without a
// row height, and with a RowCount of 2, a longest section of 7 items gives (7 + 1) / 2 = 4 rows.
void InventoryDialog::CreateCardPool() {
  // The rows in view at any offset, partly shown ones at both ends included; without a row
  // height the list does not scroll, and the pool holds the longest section.
  const std::size_t rows =
      row_height_ > 0
          ? static_cast<std::size_t>(std::ceil(list_->height() / row_height_ - 1e-9)) + 1
          : (LongestSection() + RowCount - 1) / RowCount;
  const std::size_t count = rows * RowCount;
  for (std::size_t k = 1; k <= count; ++k) {
    const int index = static_cast<int>(k);
    const std::string name = CardName(index);
    auto card = ShopItemObject::Make<InventoryItemObject>(index, list_->content(), name, this);
    // The cards are reached from the dialog by their names (the adviser points at their Use).
    SetField(name, card->holder()->shared_from_this());
    // Cards start closed; BindCards opens those whose place holds an item.
    card->Close();
    // The card at position j starts with place j + 1, the pairing that BindCards relies on.
    cards_.push_back(std::move(card));
  }
}

// Callers test the result for null, so a stored section that has no button simply changes no
// button.
engine::Button* InventoryDialog::section_button(std::string_view section) const {
  return GetField<engine::Button>(std::string(section) + kButtonSuffix);
}

std::string InventoryDialog::StoredSection() const {
  return User::GetInventoryContainer().value_or(DefaultContainer);
}

void InventoryDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  Initialize();
  // The adviser is told last, when the cards are already filled and can be found by their field
  // names.
  AdviserLinks::processAction("Action_InventoryDialogOpened", Table::New(), GetScreen(), this);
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
  // The screen is fetched before Close(), so the shop can open on it even if closing detaches the
  // dialog.
  engine::Screen* screen = GetScreen();
  Close();
  if (screen) ShopContainerLinks::OpenMainShopDialog(*screen, StoredSection(), true);
}

// The old button is looked up before the new section is stored, since StoredSection() would
// otherwise already name the new one. Choosing the open section again enables and then disables
// the same button.
void InventoryDialog::openSection(std::string_view section) {
  if (engine::Button* stored = section_button(StoredSection())) stored->Enable();
  User::SetInventoryContainer(section);
  if (engine::Button* chosen = section_button(section)) chosen->Disable();
  Initialize();
  section_icon_->Update();
  engine::PlaySound(kClickSound);
}

// Used on opening and on a change of section, where the list has to start at its first row.
void InventoryDialog::Initialize() {
  list_->ScrollToPage(0, 0);
  Fill();
  UpdateVisitShopGroup();
}

// Refreshes the items but leaves the scroll position alone, as far as the row still exists after
// the refill.
void InventoryDialog::ReInitialize() {
  Fill();
  UpdateVisitShopGroup();
}

void InventoryDialog::Fill() {
  held_ = User::GetHeldItemsOfKind(StoredSection());
  shown_count_ = static_cast<int>(held_.size());
  // A partly filled last row counts as a whole one: 5 items with a RowCount of 2 make 3 rows. An
  // empty section has 0 rows and a content height of just the extra 10.
  const double rows = std::ceil(static_cast<double>(shown_count_) / RowCount);
  list_->SetContentSize(list_->width(), rows * row_height_ + 10);
  // A row that no longer exists after the refill is not kept.
  if (list_->PageY() >= list_->PageCountY()) list_->ScrollToPage(0, list_->PageCountY() - 1);
  // Cards that keep their place must be bound too, because held_ may now have another item there.
  BindCards(true);
  UpdateScrollBar();
}

void InventoryDialog::BindCards(bool all) {
  // An empty pool would make the modulo below divide by zero. This also covers a scroll event that
  // comes before the pool is built.
  if (cards_.empty()) return;
  const int pool = static_cast<int>(cards_.size());
  // A negative offset, above the first row, is treated as row 0.
  const int first_row =
      row_height_ > 0 ? std::max(0, static_cast<int>(std::floor(list_->Offset().y / row_height_)))
                      : 0;
  // Card j shows the place of the rows in view that is j + 1 modulo the pool, so a card whose
  // place stays in view keeps it.
  const int first = first_row * RowCount + 1;
  for (int j = 0; j < pool; ++j) {
    InventoryItemObject& card = *cards_[static_cast<std::size_t>(j)];
    // The remainder of a negative number is negative in C++, hence the added pool and the second
    // modulo. With a pool of 6, a RowCount of 2 and first_row 1, first is 3: card 0 gives -2, then
    // 4, and so place 7, while card 2 gives 0 and keeps place 3. One row of scrolling thus moves
    // only cards 0 and 1, from places 1 and 2 to 7 and 8.
    const int place = first + (((j - (first - 1)) % pool) + pool) % pool;
    const bool moves = place != card.index();
    if (!moves && !all) continue;
    if (moves) {
      // The field goes under the old name, so it is removed before the card is renamed, and only
      // while it still points to this card. The new field is set after the renaming.
      if (GetField(card.name()) == card.holder()) RemoveField(card.name());
      card.MoveToSlot(place, CardName(place));
      SetField(card.name(), card.holder()->shared_from_this());
    }
    // Places count from 1 and held_ from 0. The pool can reach past the last item, and those cards
    // are closed.
    if (place <= shown_count_) {
      card.Initialize(held_[static_cast<std::size_t>(place - 1)]);
      card.Open();
    } else {
      card.Close();
    }
  }
}

// The note, its plate and the shop button appear together, only when the section holds nothing.
void InventoryDialog::UpdateVisitShopGroup() {
  const bool empty = shown_count_ == 0;
  visit_shop_info_lbl_->SetVisible(empty);
  visit_shop_btn_back_->SetVisible(empty);
  visit_shop_btn_->SetVisible(empty);
}

void InventoryDialog::UpdateScrollBar() {
  const double content = list_->ContentSize().y;
  const double view = list_->height();
  const bool scrolls = content > view && view > 0;
  scrollbar_->SetVisible(scrolls);
  if (!scrolls) return;
  const double share = view / content;
  const double length = std::max(scrollbar_->height() * share, 8.0);
  // The indicator travels over the part of the bar that it does not cover. With a view of 400,
  // content of 1000 and a bar of 400, its length is 160; at offset 300 it sits 240 * 300 / 600 =
  // 120 below the bar's top. The lower bound of 1 keeps the divisor from getting close to zero.
  const double top = scrollbar_->y() + (scrollbar_->height() - length) *
                                           (list_->Offset().y / std::max(content - view, 1.0));
  scrollbar_indicator_->SetRect(scrollbar_->x(), top, scrollbar_->width(), length);
}

// The position counts from 1 within the item's own kind, whatever section is open. A known item
// that is not held gives 1, and an unknown id is an assertion.
int InventoryDialog::getItemContainerIndex(std::string_view item_id) {
  const std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(item_id);
  Assert(info.has_value(), "\n\nunknown item '" + std::string(item_id) + "'");
  int position = 0;
  for (const std::string& held : User::GetHeldItemsOfKind(info->type)) {
    ++position;
    if (held == item_id) return position;
  }
  return 1;
}

// The row is right only while the item's own section is the one shown, since the list is scrolled
// but not refilled.
void InventoryDialog::setPageForItem(std::string_view item_id) {
  const int position = getItemContainerIndex(item_id);
  const bool held = User::GetItemQuantity(item_id) != 0;
  // Two items share a row, so position 5 gives ceil(2.5) - 1 = row 2, and positions 1 and 2 give
  // row 0.
  const int row = held ? static_cast<int>(std::ceil(position / 2.0)) - 1 : 0;
  list_->ScrollToPage(0, row);
  UpdateScrollBar();
}

}  // namespace qm
