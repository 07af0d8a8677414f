// The support mode's location jump.
#include "game/top/support/support_locations_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_house_container.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_location_container.h"
#include "game/top/support/support_owner.h"
#include "game/top/support/support_puzzle_container.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};

// Throws on a missing entry, so callers can use the result without a null check.
TableRef Entry(const TableRef& desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(desc, key);
  if (!entry) throw GameError(std::string("support_locations_dialog_desc has no entry ") + key);
  return entry;
}

// Zero and negative numbers are refused along with missing ones: ItemsOnPage is a divisor for the
// page size, and the others are the widths and steps the grid is laid out by.
double Figure(const TableRef& desc, const char* key) {
  const Value value = desc->Get(key);
  if (!value.IsNumber() || value.AsNumber() <= 0)
    throw GameError(std::string("support_locations_dialog_desc has no positive ") + key);
  return value.AsNumber();
}

// The entry itself must exist; only its sprite name may be missing, and then "nill_spr" stands in.
std::string SpriteOf(const TableRef& desc, const char* key) {
  return LayoutFields::TextAt(Entry(desc, key), "sprite").value_or("nill_spr");
}

bool IsPuzzleRecord(const TableRef& record) {
  return record->Get("loc_type") == Value("puzzle");
}

}  // namespace

// The owner is held as a plain pointer, so it must outlive the dialog. It may be null, which
// OpenAllHouses allows for.
std::shared_ptr<SupportLocationsDialog> SupportLocationsDialog::Make(SupportOwner* owner) {
  auto dialog = engine::MakeDialog<SupportLocationsDialog>(std::string(kDialogId));
  dialog->owner_ = owner;
  return dialog;
}

SupportLocationsDialog::SupportLocationsDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetOrder(kOrder);
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void SupportLocationsDialog::Create() {
  ScriptBaseDialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

// The figures, def_pos_ and the lock sprite are read before the columns are built, because
// AddColumn and AddCell work from these members.
void SupportLocationsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const double screen_w = LayoutFields::NumberAt(desc, "screen_width");
  const double screen_h = LayoutFields::NumberAt(desc, "screen_height");
  SetRect(0, 0, screen_w, screen_h);
  items_on_page_ = Figure(desc, "ItemsOnPage");
  page_width_ = Figure(desc, "PageWidth");
  item_with_ = Figure(desc, "ItemWith");
  item_step_ = Figure(desc, "ItemStep");
  def_pos_ =
      LayoutFields::RequiredPairAt(desc, "def_pos", "support_locations_dialog_desc", "def_pos");
  lock_sprite_ = SpriteOf(desc, "lock_img");

  // Without an offset in the layout the dialog starts one screen height up: on a 768 high layout,
  // at (0, -768).
  const engine::Point offset =
      LayoutFields::PairAt(Entry(desc, "selector_dlg"), "offset", {0, -screen_h});
  SetOpenTransform({engine::KeyFrame{0, offset.x, offset.y}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  // The opening slide run backwards, from rest to the same offset in the same time.
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, offset.x, offset.y}},
                    kDesignCentre);

  auto back = engine::Make<engine::Image>("back_img", SpriteOf(desc, "back_img"));
  // The back takes the taps beside the cells, so that none reaches the screen beneath.
  back->SetRect(0, 0, screen_w, screen_h);
  SetField("back_img", back);
  Attach(back);

  // The view takes its place and height from the layout but spans the whole screen_w; the layout's
  // own width serves only for the page size below.
  const engine::Rect area = LayoutFields::RectAt(Entry(desc, "scrollable_cnt"));
  auto scroll = engine::Make<engine::ScrollView>("scrollable_cnt");
  scroll->SetRect(area.x, area.y, screen_w, area.h);
  scroll->SetScrollEnabled(true, false);
  scroll->SetPaging(true, false);
  // One page is one item's share of the area's width: 900 wide with 6 items gives 150. The zero
  // goes with paging being on for the sideways direction alone.
  scroll->SetPageSize(area.w / items_on_page_, 0);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kTapThreshold);
  SetField("scrollable_cnt", scroll);
  scrollable_cnt_ = Attach(scroll);

  const std::vector<std::string>& houses = Locations::HousesListId();
  // Column i starts i steps to the right of def_pos_.x: from 20 with a step of 150 the columns
  // stand at 20, 170 and 320.
  for (std::size_t i = 0; i < houses.size(); ++i)
    AddColumn(houses[i], def_pos_.x + static_cast<double>(i) * item_step_, desc);
  // The scroll range comes from PageWidth for each house, not from ItemStep, so a change to one in
  // the layout calls for a look at the other.
  scrollable_cnt_->SetContentSize(page_width_ * static_cast<double>(houses.size()), area.h);

  // A copy, so that the layout keeps its own rectangle. Only x changes: with the safe area ending
  // at 1180 and a button 60 wide, x becomes 1120.
  TableRef close = DeepCopy(Entry(desc, "close_btn"));
  const engine::Rect box = LayoutFields::RectAt(close);
  close->Set("rect", Table::List({Value(SupportLayout::RightEdge() - box.w), Value(box.y),
                                  Value(box.w), Value(box.h)}));
  close_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
}

// Rows are item_with_ apart, counted from def_pos_.y, with the house one row above it. With
// def_pos_.y at 150 and item_with_ at 100, the house is at 50, the locations at 150, 250 and on,
// and the mini-game at 150 + 5 * 100 = 650, all below the content's top.
void SupportLocationsDialog::AddColumn(const std::string& house_id, double x,
                                       const TableRef& desc) {
  const double top = scrollable_cnt_->content()->rect().y;
  const double left = scrollable_cnt_->content()->rect().x + x;
  AddCell(SupportHouseContainer::Make(house_id, this, desc, left, top + def_pos_.y - item_with_),
          !Locations::IsHouseEnabled(house_id));
  const TableRef records = Locations::getLocationsDataInHouse(house_id);
  // A house without records still has its own cell, added above.
  if (!records) return;
  // Counts only the location cells placed, so a mini-game or a skipped record leaves no gap in the
  // column.
  int row = 0;
  for (const Value& value : records->ListPart()) {
    const TableRef record = LayoutFields::TableOf(value);
    if (!record) continue;
    const std::string id = record->Get("id").String().value_or("");
    if (id.empty()) continue;
    if (IsPuzzleRecord(record)) {
      AddCell(SupportPuzzleContainer::Make(record, this, desc, left,
                                           top + def_pos_.y + (kPuzzleRow - 1) * item_with_),
              !Locations::IsLocationEnabled(id));
      continue;
    }
    AddCell(SupportLocationContainer::Make(record, this, desc, left,
                                           top + def_pos_.y + row * item_with_),
            !Locations::IsLocationEnabled(id));
    ++row;
  }
}

// Keeps the cell as a field under its id, which is how Cell finds it, and attaches it to the
// scrolled content so that it moves with the columns.
void SupportLocationsDialog::AddCell(engine::WidgetRef cell, bool locked) {
  const engine::Rect at = cell->rect();
  SetField(cell->id(), cell);
  scrollable_cnt_->content()->Attach(cell);
  if (!locked) return;
  // The lock is a widget of its own beside the cell, a square of item_with_ at the cell's corner.
  // Being mouse transparent, it lets the tap through to the cell.
  auto lock = engine::Make<engine::Image>(cell->id() + "_lock", lock_sprite_);
  lock->SetRect(at.x, at.y, item_with_, item_with_);
  lock->SetMouseTransparent(true);
  scrollable_cnt_->content()->Attach(lock);
}

engine::Widget* SupportLocationsDialog::Cell(const std::string& id) const {
  return GetField(id);
}

// Background loading, for which the location cells registered their icons, is switched on with the
// opening and off again in OnClosing.
void SupportLocationsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  EnableBackgroundLoad();
}

void SupportLocationsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  DisableBackgroundLoad();
}

// The check makes a call on a dialog that is not open do nothing; the back key comes through here
// too.
void SupportLocationsDialog::onCloseBtnClick() {
  if (IsOpen()) Close();
}

void SupportLocationsDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

// The view's map part is used only when its kind is TownMap; with another view, or no owner, just
// the switch is set. The overlay's line is refreshed last, so that it reads the switches after the
// change.
void SupportLocationsDialog::OpenAllHouses() {
  if (owner_ && owner_->view().kind == TesterView::Kind::TownMap) {
    owner_->view().map.houses_tester->SetAllHousesAvailable();
  } else {
    // Elsewhere the switch alone: the town map shows every house when it is built next.
    Support::SetAllHousesEnabled(true);
  }
  engine::WriteLog("[support] every house of the town is open for the rest of the run");
  DebugMessage("All houses open");
  if (owner_) owner_->UpdateSwitchesLabel();
}

}  // namespace qm
