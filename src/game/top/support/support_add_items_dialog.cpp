// The support item grant board.
#include "game/top/support/support_add_items_dialog.h"

#include <cmath>
#include <utility>

#include "core/id_tables.h"
#include "engine/device.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_items.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// The item kinds that get buttons, in this order.
constexpr const char* kKinds[] = {"KeyItemId", "ComplectItemId", "EnergyItemId", "AmuletItemId",
                                  "OtherItemId"};

}  // namespace

// The figures fit together: button 64 plus offset 5 gives a pitch of 69, which is also the page
// size, so paging moves by one line. The view's 966 by 690 holds 14 buttons across and 10 lines.
// Changing one figure means reworking the others.
SupportAddItemsDialog::Layout SupportAddItemsDialog::TabletLayout() {
  return {14, 69, 64, 5, engine::Rect{20, 40, 966, 690}, engine::Rect{994, 0, 30, 30}};
}

// Same relation as on the tablet: 32 plus 5 is the page size of 37, and 444 by 296 holds 12
// buttons across and 8 lines.
SupportAddItemsDialog::Layout SupportAddItemsDialog::PhoneLayout() {
  return {12, 37, 32, 5, engine::Rect{10, 8, 444, 296}, engine::Rect{450, 290, 30, 30}};
}

SupportAddItemsDialog::Layout SupportAddItemsDialog::DeviceLayout() {
  return engine::IsSmartphone() ? PhoneLayout() : TabletLayout();
}

// Goes through the id tables in the order of kKinds and keeps the entries that are non-empty
// strings and pass the catalogue's check. The result sets the button order.
std::vector<std::string> SupportAddItemsDialog::ItemIds() {
  std::vector<std::string> ids;
  for (const char* kind : kKinds) {
    const TableRef table = IdTables::FindIdTable(kind);
    // A kind without a table adds no buttons and does not stop the others.
    if (!table) continue;
    for (const auto& [key, value] : table->Entries()) {
      const std::optional<std::string> id = value.String();
      if (id && !id->empty() && CommonItems::CheckItemValid(*id)) ids.push_back(*id);
    }
  }
  return ids;
}

std::shared_ptr<SupportAddItemsDialog> SupportAddItemsDialog::Make() {
  return engine::MakeDialog<SupportAddItemsDialog>(std::string(kDialogId));
}

SupportAddItemsDialog::SupportAddItemsDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetOrder(kOrder);
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetBackButtonClose(true);
}

void SupportAddItemsDialog::Create() {
  ScriptBaseDialog::Create();
  const Layout layout = DeviceLayout();
  const UI::ScreenSize screen = UI::GetScreenSize();
  // The layout's x values are for the base width, so the list is moved by the alignment offset,
  // while the back covers the whole screen from 0.
  const double shift = UI::GetAlignmentOffset().x;
  SetRect(0, 0, screen.width, screen.height);

  // The back takes the taps beside the buttons, so that none reaches the screen beneath.
  auto back = engine::Make<engine::Image>("back_img", "support_back_spr");
  back->SetRect(0, 0, screen.width, screen.height);
  SetField("back_img", back);
  Attach(back);

  auto scroll = engine::Make<engine::ScrollView>("scrollable_cnt");
  scroll->SetRect(layout.scrollable_cnt.x + shift, layout.scrollable_cnt.y, layout.scrollable_cnt.w,
                  layout.scrollable_cnt.h);
  scroll->SetScrollEnabled(false, true);
  scroll->SetPaging(false, true);
  scroll->SetPageSize(0, layout.page_size);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kTapThreshold);
  SetField("scrollable_cnt", scroll);
  scrollable_cnt_ = Attach(scroll);

  // Buttons are placed from the content's own origin, not from 0, as their rects use the same
  // coordinates as the content's.
  const engine::Rect origin = scrollable_cnt_->content()->rect();
  const double pitch = layout.button + layout.offset;
  int k = 0;
  for (const std::string& item_id : ItemIds()) {
    const std::string sprite = CommonItems::GetItemSprite(item_id).value_or("nill_spr");
    auto button = engine::Make<engine::Button>(item_id + "_btn");
    button->SetSprites(sprite, sprite, sprite, sprite, sprite);
    button->SetRect(origin.x + (k % layout.items_per_line) * pitch,
                    origin.y + (k / layout.items_per_line) * pitch, layout.button, layout.button);
    // The id is captured by value, because item_id refers to a list that is gone by the time of a
    // tap.
    button->OnClick([this, item_id](const engine::Event&) { onItemBtnClick(item_id); },
                    &lifetime());
    SetField(item_id + "_btn", button);
    scrollable_cnt_->content()->Attach(button);
    // Turned on here and off again in OnClosing. The name is kept in sprites_ for that, one entry
    // per button, which is also what button_count counts.
    SetBackgroundLoad(sprite, true);
    sprites_.push_back(sprite);
    ++k;
  }
  // The cast keeps the fraction so that a part-filled last line counts in full: 30 items at 14 per
  // line make 3 lines, 207 high on the tablet. No items give a height of 0.
  const double lines = std::ceil(static_cast<double>(k) / layout.items_per_line);
  scrollable_cnt_->SetContentSize(layout.scrollable_cnt.w, lines * pitch);

  auto close = engine::Make<engine::Button>("close_btn");
  // Starts from a rect flush with the right side of the base width, which AtRightEdge then fits to
  // the actual screen.
  close->SetRect(SupportLayout::AtRightEdge(engine::Rect{UI::BaseWidth() - layout.close_btn.w,
                                                         layout.close_btn.y, layout.close_btn.w,
                                                         layout.close_btn.h}));
  close->SetSprites("support_btn_close_up_spr", "support_btn_close_over_spr",
                    "support_btn_close_down_spr", "nill_spr", "support_btn_close_up_spr");
  close->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
  SetField("close_btn", close);
  close_btn_ = Attach(close);
}

engine::Button* SupportAddItemsDialog::ItemButton(const std::string& item_id) const {
  // Relies on the field name Create gives each button, the item id followed by "_btn"; the two
  // must change together.
  return GetField<engine::Button>(item_id + "_btn");
}

void SupportAddItemsDialog::onItemBtnClick(const std::string& item_id) {
  // The support cause marks the gain in the log as a grant and not as play.
  User::AddItem(item_id, kQuantity, std::string(KalvoLogCause::SUPPORT));
}

void SupportAddItemsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The list is kept after closing, so button_count still holds when the board opens again, and a
  // later closing just turns the same loads off once more.
  for (const std::string& sprite : sprites_) SetBackgroundLoad(sprite, false);
}

void SupportAddItemsDialog::onCloseBtnClick() {
  // Shared by the close button and the back key; without effect while the board is not open.
  if (IsOpen()) Close();
}

void SupportAddItemsDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
