// The support amulet board.
#include "game/top/support/support_amulet_dialog.h"

#include <cmath>
#include <utility>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/common_items_data.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// Lays out a cell for each amulet in the item data on a full-screen view that pages sideways, and
// on the town map keeps those cells in step with the amulet panel. Create builds the widgets in
// order and then, if the view is a town map, subscribes to the panel's two notices; elsewhere it
// shows a note instead. Notices arrive through ChangeAmuletInPanel and UpdateAmuletTimer, which
// find the cell by amulet id in cells_ and hand the change on. Presses go the other way, from a
// cell to the map, and come back as notices.
constexpr engine::Point kDesignCentre{512, 384};
// One design-screen height above the resting place, used as the start of the opening slide and the
// end of the closing one.
constexpr double kSlideFrom = -768;
constexpr engine::Point kFirstCell{5, 5};

// A state may come as its name or as the enum's number. The number is compared as a double, the
// form script values are given here.
bool IsState(const Value& state, AmuletState wanted, const char* name) {
  return state == Value(name) || state == Value(static_cast<double>(EnumNumber(wanted)));
}

}  // namespace

// The close button's x is a distance back from the right edge, not a position: 30 with a width of
// 30 puts its right side exactly on the edge.
SupportAmuletDialog::Layout SupportAmuletDialog::TabletLayout() {
  return {5, 5, 120, 650, 110, engine::Rect{30, 0, 30, 30}};
}

SupportAmuletDialog::Layout SupportAmuletDialog::PhoneLayout() {
  return {4, 3, 100, 520, 90, engine::Rect{30, 0, 30, 30}};
}

// Chooses by device class, not by screen size.
SupportAmuletDialog::Layout SupportAmuletDialog::DeviceLayout() {
  return engine::IsSmartphone() ? PhoneLayout() : TabletLayout();
}

std::shared_ptr<SupportAmuletDialog> SupportAmuletDialog::Make(const TesterView& view) {
  return engine::MakeDialog<SupportAmuletDialog>(std::string(kDialogId), view);
}

SupportAmuletDialog::SupportAmuletDialog(std::string id, const TesterView& view)
    : ScriptBaseDialog(std::move(id)), view_(view) {
  SetOrder(kOrder);
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetBackButtonClose(true);
}

void SupportAmuletDialog::Create() {
  ScriptBaseDialog::Create();
  SetOpenTransform({engine::KeyFrame{0, 0, kSlideFrom}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, 0, kSlideFrom}},
                    kDesignCentre);
  const Layout layout = DeviceLayout();
  const UI::ScreenSize screen = UI::GetScreenSize();
  SetRect(0, 0, screen.width, screen.height);

  // 1. The back takes the taps beside the cells.
  auto back = engine::Make<engine::Image>("back_img", "support_back_spr");
  back->SetRect(0, 0, screen.width, screen.height);
  SetField("back_img", back);
  Attach(back);

  // 2. The view pages sideways by half a page.
  const CommonItemsData::RecordList& amulets = CommonItemsData::Get("amulets");
  auto scroll = engine::Make<engine::ScrollView>("scrollable_cnt");
  scroll->SetRect(0, 0, screen.width, screen.height);
  scroll->SetScrollEnabled(true, false);
  scroll->SetPaging(true, false);
  scroll->SetPageSize(PageWidth / 2, 0);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kTapThreshold);
  // Rounding up gives a part-filled last page its full width; the cast keeps the fraction that
  // whole division would drop.
  scroll->SetContentSize(
      layout.page_width * std::ceil(static_cast<double>(amulets.size()) / ItemsOnPage),
      kContentHeight);
  SetField("scrollable_cnt", scroll);
  scrollable_cnt_ = Attach(scroll);

  // 3. A cell per amulet, row by row across a page, then the next page.
  const engine::Rect origin = scrollable_cnt_->content()->rect();
  // Counts cells made, not records read, so a skipped record leaves no gap in the grid.
  int placed = 0;
  for (const CommonItemsData::ItemRecord& amulet : amulets) {
    const std::string id = amulet.data ? amulet.data->Get("id").String().value_or("") : "";
    // A record without data or id is passed over, as the cell's constructor asserts a non-empty
    // id. For a repeated id the first record wins, which keeps one cell per key in cells_.
    if (id.empty() || cells_.count(id)) continue;
    const int per_page = layout.RowCountAmulet * layout.ColumnCountAmulet;
    // RowCountAmulet is the number of cells across a row. With 5 across and 5 rows, a page holds
    // 25, so cell 32 is on page 1 with 7 left over: row 1, column 2.
    const int page = placed / per_page;
    const int row = (placed % per_page) / layout.RowCountAmulet;
    // No need to take off the full pages first, because a page holds a whole number of rows: 32 %
    // 5 and 7 % 5 are both 2.
    const int column = placed % layout.RowCountAmulet;
    std::shared_ptr<SupportAmuletContainer> cell = SupportAmuletContainer::Make(
        amulet.data, this, origin.x + kFirstCell.x + page * PageWidth + column * layout.offset,
        origin.y + kFirstCell.y + row * layout.offset, layout.cell);
    // A plain pointer for lookup by id; the field and the content below are given the shared
    // pointer.
    cells_[id] = cell.get();
    SetField(id, cell);
    scrollable_cnt_->content()->Attach(cell);
    ++placed;
  }

  // 4. The map's notices; a board that outlives its listeners is told nothing more.
  if (view_.kind == TesterView::Kind::TownMap) {
    MapAmuletNotices* notices = view_.map.amulets;
    // The listeners hold the board weakly. A shared pointer in them would keep the board alive for
    // as long as the map's notices exist, and a bare this could be used after the board is gone.
    std::weak_ptr<ScriptBaseDialog> self = SharedSelf();
    notices->onChangeAmuletInPanel().Add(
        this, [self](const std::string& type, const Value& state, const std::string& id) {
          // Locking keeps the board alive for the length of the call. The static cast holds
          // because the pointer was taken from this very dialog.
          if (auto board = std::static_pointer_cast<SupportAmuletDialog>(self.lock()))
            board->ChangeAmuletInPanel(type, state, id);
        });
    notices->onChangeAmuletActionTimer().Add(
        this, [self](const std::string& id, const std::string& text) {
          if (auto board = std::static_pointer_cast<SupportAmuletDialog>(self.lock()))
            board->UpdateAmuletTimer(id, text);
        });
  } else {
    auto note = engine::Make<engine::Label>("note_lbl", kMapOnly);
    // Stands 40 above the bottom and is 30 high, which leaves 10 free below it.
    note->SetRect(0, screen.height - 40, screen.width, 30);
    note->SetFont(SupportAmuletContainer::kRedFont);
    note->SetAlignment("CENTER|MIDDLE");
    note->SetMouseTransparent(true);
    SetField("note_lbl", note);
    note_lbl_ = Attach(note);
  }

  // 5. The close button at the right edge.
  auto close = engine::Make<engine::Button>("close_btn");
  close->SetRect(SupportLayout::RightEdge() - layout.close_btn.x, layout.close_btn.y,
                 layout.close_btn.w, layout.close_btn.h);
  close->SetSprites("support_btn_close_up_spr", "support_btn_close_over_spr",
                    "support_btn_close_down_spr", "nill_spr", "support_btn_close_up_spr");
  close->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
  SetField("close_btn", close);
  close_btn_ = Attach(close);
}

SupportAmuletContainer* SupportAmuletDialog::Cell(const std::string& amulet_id) const {
  // Uses find, as indexing the map would insert a null cell for an unknown id.
  const auto found = cells_.find(amulet_id);
  return found == cells_.end() ? nullptr : found->second;
}

void SupportAmuletDialog::ChangeAmuletInPanel(const std::string& /*amulet_type*/,
                                              const Value& amulet_state,
                                              const std::string& amulet_id) {
  SupportAmuletContainer* cell = Cell(amulet_id);
  // The panel may report an amulet that has no cell on the board; such a notice is ignored.
  if (!cell) return;
  // States other than Add and Delete leave the cell as it is.
  if (IsState(amulet_state, AmuletState::Add, "Add"))
    cell->AmuleteItemIsAdd(amulet_id);
  else if (IsState(amulet_state, AmuletState::Delete, "Delete"))
    cell->AmuleteItemIsRemove(amulet_id);
}

void SupportAmuletDialog::UpdateAmuletTimer(const std::string& amulet_id,
                                            const std::string& time_text) {
  // A timer notice for an amulet without a cell is dropped in the same way.
  if (SupportAmuletContainer* cell = Cell(amulet_id)) cell->AmuleteItemUpdateTimer(time_text);
}

void SupportAmuletDialog::onCloseBtnClick() {
  // Played before the open check, so the click is heard even when there is nothing to close, and
  // for the back key too, which comes through here.
  engine::PlaySound("all_button_click_snd");
  if (IsOpen()) Close();
}

void SupportAmuletDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
