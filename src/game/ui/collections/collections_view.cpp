// A collections list and the filter bar.
#include "game/ui/collections/collections_view.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/events.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/rules/collections/collection_compile.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/collections/collection_lock_container.h"
#include "game/ui/collections/collection_row.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Shows a list of any length through a fixed pool of slots. Each slot pairs a row with a lock
// cover, and shown_ holds the list position it displays, so rows_, locks_ and shown_ must keep the
// same length and order. On scrolling, the model names the wanted positions and Bind moves only
// the slots that no longer fit; after a change of data or filter, UpdateRowViews has to rebind
// them all. The filter bar only keeps its choice and reports it, and its owner passes it on to the
// list. Marks seen on new collections gather in marks_shown_ until closing or unloading writes
// them to the user.
CollectionsListModel::Reader ReaderOf(const std::string& key) {
  return {
      [key](const TableRef& set) {
        return CollectionSaveReader::IsComplete(CollectionSaveReader::SetId(set), key);
      },
      [key](const TableRef& set) { return CollectionSaveReader::IsReady(set, key); },
  };
}

// How many rows fit on the screen at once, taken from the layout with 1 as the fallback.
int VisibleOf(const TableRef& desc) {
  return static_cast<int>(
      LayoutFields::NumberAt(TableOrEmpty(desc, "scroll_view"), "visible_rows_count", 1));
}

// Passes on only the rect and the sprites, so other keys of the layout entry do not reach the
// button.
TableRef ButtonEntry(const TableRef& entry) {
  return Table::Map({{"rect", entry->Get("rect")}, {"sprites", entry->Get("sprites")}});
}

}  // namespace

// ---- the filter bar ----

CollectionSortPanel::CollectionSortPanel() : Widget(kId) {}

std::shared_ptr<CollectionSortPanel> CollectionSortPanel::Make() {
  auto panel = engine::detail::MakeUnbuilt<CollectionSortPanel>();
  // Runs after the shared pointer exists, because within a constructor a widget cannot yet hand
  // out a shared reference to itself.
  panel->Build();
  return panel;
}

void CollectionSortPanel::Build() {
  desc_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  // The panel only places its switches: it takes no taps of its own over the dialog.
  const engine::Rect box = RectAt(TableOrEmpty(desc_, "container"));
  engine::Widget::SetRect(x() + box.x, y() + box.y, 0, 0);
  const TableRef images = TableOrEmpty(desc_, "images");
  const TableRef labels = TableOrEmpty(desc_, "labels");
  const TableRef buttons = TableOrEmpty(desc_, "buttons");
  for (std::size_t k = 0; k < kSwitches; ++k) {
    // The loop counts from 0, the layout entries and widget names from 1: k = 0 uses entry 1 and
    // makes filter_img_1.
    const double n = static_cast<double>(k + 1);
    const std::string suffix = std::to_string(k + 1);
    images_[k] = GUICreator::KeepAsField(
        *this, GUICreator::AddImage(this, "filter_img_" + suffix,
                                    Table::Map({{"rect", TableOrEmpty(images, n)->Get("rect")},
                                                {"mouse_transparent", true}})));
    GUICreator::KeepAsField(
        *this, GUICreator::AddLabel(this, "filter_lbl_" + suffix, TableOrEmpty(labels, n)))
        ->SetMouseTransparent(true);
    const TableRef button = TableOrEmpty(buttons, n);
    // The layout says which filter a switch stands for; without a value, the index k serves.
    // Redraw and OnHover therefore compare filters_[k] and not k, and the switches may stand in
    // another order than the filter values.
    filters_[k] = static_cast<CollectionSortFilter>(
        static_cast<int>(LayoutFields::NumberAt(button, "filter", static_cast<double>(k))));
    buttons_[k] = GUICreator::KeepAsField(
        *this, GUICreator::AddButton(this, "filter_btn_" + suffix,
                                     Table::Map({{"rect", button->Get("rect")}}),
                                     [this, k](engine::Widget*, const engine::Event&) {
                                       engine::PlaySound("all_button_click_snd");
                                       SetFilter(filters_[k]);
                                     }));
    // OnHover takes the switch number counted from 1.
    buttons_[k]->AddListener(
        engine::kEventHoverEnter, [this, k](const engine::Event&) { OnHover(k + 1, true); },
        &lifetime());
    buttons_[k]->AddListener(
        engine::kEventHoverLeave, [this, k](const engine::Event&) { OnHover(k + 1, false); },
        &lifetime());
  }
  // The images were made without a sprite and get their first one here.
  Redraw();
}

// Calls back even when the filter stays the same. The dialog relies on this when it opens: setting
// ALL again also returns the list to row 1.
void CollectionSortPanel::SetFilter(CollectionSortFilter filter) {
  filter_ = filter;
  Redraw();
  if (callback_) callback_(filter);
}

void CollectionSortPanel::Redraw() {
  const TableRef images = TableOrEmpty(desc_, "images");
  for (std::size_t k = 0; k < kSwitches; ++k) {
    const TableRef entry = TableOrEmpty(images, static_cast<double>(k + 1));
    const bool current = filters_[k] == filter_;
    // The chosen switch is disabled, so a second tap on it does not reload the list.
    buttons_[k]->SetEnabled(!current);
    images_[k]->SetSprite(
        entry->RawGet(current ? "sprite_on" : "sprite").String().value_or(std::string()));
  }
}

void CollectionSortPanel::OnHover(std::size_t index, bool inside) {
  const TableRef images = TableOrEmpty(desc_, "images");
  for (std::size_t k = 0; k < kSwitches; ++k) {
    // The chosen switch keeps its sprite_on. Of the others, the one under the pointer gets
    // sprite_over, and on leaving they all return to the plain sprite.
    if (filters_[k] == filter_) continue;
    const TableRef entry = TableOrEmpty(images, static_cast<double>(k + 1));
    const bool over = inside && k + 1 == index;
    images_[k]->SetSprite(
        entry->RawGet(over ? "sprite_over" : "sprite").String().value_or(std::string()));
  }
}

// ---- the list ----

CollectionsView::CollectionsView(std::string type, CollectionsListModel::Source listing,
                                 std::string access_key)
    : Widget(kId),
      type_(std::move(type)),
      access_key_(std::move(access_key)),
      view_only_(!CollectionSaveReader::IsUser(access_key_)),
      desc_(UI::ChooseLayoutEx(RequireUnit(kLayoutUnit))),
      model_(std::move(listing), VisibleOf(desc_), ReaderOf(access_key_)) {}

std::shared_ptr<CollectionsView> CollectionsView::Make(std::string type,
                                                       CollectionsListModel::Source listing,
                                                       std::string access_key) {
  auto view = engine::detail::MakeUnbuilt<CollectionsView>(std::move(type), std::move(listing),
                                                           std::move(access_key));
  view->Build();
  return view;
}

void CollectionsView::Build() {
  const TableRef entry = TableOrEmpty(desc_, "scroll_view");
  const engine::Rect r = RectAt(entry);
  const engine::Point page = PairAt(entry, "page_size");
  const engine::Point spacing = PairAt(entry, "page_spacing");
  // The distance from the top of one row to the top of the next, gap included; placing rows and
  // sizing the content both depend on it.
  pitch_ = page.y + spacing.y;
  page_width_ = page.x;
  auto scroll = engine::Make<engine::ScrollView>("collections_scroll_cnt");
  scroll->SetRect(x() + r.x, y() + r.y, r.w, r.h);
  scroll->SetScrollEnabled(false, true);
  scroll->SetPaging(false, true);
  // A page is one row tall, so the scroll view's page number is the number of the top row counted
  // from 0.
  scroll->SetPageSize(0, page.y);
  scroll->SetPageSpacing(spacing.y);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(12);
  scroll->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { onScrollViewPageChanged(); },
      &lifetime());
  scroll_ = GUICreator::KeepAsField(*this, Attach(scroll));

  const TableRef bar = TableOrEmpty(desc_, "scroll_bar");
  const engine::Rect bar_rect = RectAt(bar);
  auto track = engine::Make<engine::Widget>("scroll_collections_bar");
  track->SetRect(x() + bar_rect.x, y() + bar_rect.y, bar_rect.w, bar_rect.h);
  // The two end pieces are squares as wide as the bar. UpdateScrollBar takes twice this width off
  // the track, so the two must change together.
  const double end = bar_rect.w;
  auto up = engine::Make<engine::Image>("scroll_bar_begin",
                                        bar->RawGet("begin_sprite").String().value_or(""));
  up->SetRect(track->x(), track->y(), end, end);
  up->SetMouseTransparent(true);
  track->Attach(up);
  auto down = engine::Make<engine::Image>("scroll_bar_end",
                                          bar->RawGet("end_sprite").String().value_or(""));
  down->SetRect(track->x(), track->y() + track->height() - end, end, end);
  down->SetMouseTransparent(true);
  track->Attach(down);
  auto indicator =
      engine::Make<engine::Image>("scroll_indicator", bar->RawGet("sprite").String().value_or(""));
  indicator->SetMouseTransparent(true);
  scroll_indicator_ = track->Attach(indicator);
  scroll_bar_ = GUICreator::KeepAsField(*this, Attach(track));
  GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "scroll_bar_up_btn", ButtonEntry(TableOrEmpty(desc_, "scroll_bar_up_btn")),
                 [this](engine::Widget*, const engine::Event&) { onUpButtonClick(); }));
  GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(
          this, "scroll_bar_down_btn", ButtonEntry(TableOrEmpty(desc_, "scroll_bar_down_btn")),
          [this](engine::Widget*, const engine::Event&) { onDownButtonClick(); }));

  // Sized for the whole list and not for the pool, so the scroll range covers rows that no slot
  // shows yet.
  scroll_->SetContentSize(page_width_, pitch_ * model_.ItemCount());
  std::vector<engine::WidgetRef> list;
  // The pool is made once and never grows; scrolling only gives its slots new positions.
  for (int k = 1; k <= model_.SlotCount(); ++k) {
    std::shared_ptr<CollectionRow> row = CollectionRow::Make(type_, access_key_);
    // Only notes that the mark was seen. The user's flag is written later, so the mark does not
    // vanish while the player is still looking at it.
    row->onNewMarkShowDelegate.Add(
        this, [this](const std::string& id, int index) { marks_shown_[id] = index; });
    // A change in one row refreshes all of them, not just the one that reported it.
    row->SubscribeToUpdate([this](bool tools_only) { Update(tools_only); });
    rows_.push_back(scroll_->content()->Attach(row));
    list.push_back(row);
    std::shared_ptr<CollectionLockContainer> lock = CollectionLockContainer::Make(access_key_);
    lock->onNewMarkShowDelegate.Add(
        this, [this](const std::string& id, int index) { marks_shown_[id] = index; });
    lock->SubscribeToUpdate([this](int index) { onUnlock(index); });
    locks_.push_back(scroll_->content()->Attach(lock));
    // Positions count from 1, so 0 means that the slot shows nothing yet.
    shown_.push_back(0);
  }
  SetFieldList("_rows", std::move(list));
  // Needs at least as many entries in the model's slots() as there are rows.
  for (std::size_t k = 0; k < rows_.size(); ++k) Bind(k, model_.slots()[k]);
  UpdateScrollBar();
}

void CollectionsView::PlaceSlot(std::size_t slot, int position) {
  const double px = scroll_->content()->x();
  // Position 1 lies at the top of the content. With a pitch of 160, position 3 lies 160 * 2 = 320
  // below it.
  const double py = scroll_->content()->y() + pitch_ * (position - 1);
  rows_[slot]->SetPosition(px, py);
  locks_[slot]->SetPosition(px, py);
}

void CollectionsView::Bind(std::size_t slot, int position) {
  // Noted even when the list has no record there; the slot then counts as placed, and the next
  // page change does not bind it again without need.
  shown_[slot] = position;
  CollectionRow* row = rows_[slot];
  CollectionLockContainer* lock = locks_[slot];
  row->SetIndex(std::max(1, position));
  lock->SetIndex(std::max(1, position));
  PlaceSlot(slot, std::max(1, position));
  // A filtered list can be shorter than the pool. With 2 items, the slot at position 3 gets no
  // record, so its row is hidden and its cover is given no data.
  const TableRef record = position <= model_.ItemCount() ? model_.RecordAt(position) : nullptr;
  if (!record) {
    row->Hide();
    lock->SetViewData(nullptr);
    return;
  }
  // Comes before the row gets its data, so the sprites are already marked when it starts to use
  // them.
  if (background_load_) MarkBackgroundLoad(record);
  // The row shows only while its collection is open: a locked one lies hidden under its cover,
  // which reports the unlock (onUnlock) when it lifts.
  row->SetViewData(record);
  lock->SetViewData(record);
  // Read only after the cover has its new record; before that, it would still answer for the
  // collection the slot showed earlier.
  if (lock->IsVisible()) {
    row->Hide();
    return;
  }
  row->Show();
  row->UpdateView();
}

void CollectionsView::SetFilter(std::optional<CollectionSortFilter> filter) {
  Assert(filter.has_value());
  // The rows on the screen do not change yet. The caller follows with Reset, SetRow and
  // UpdateRowViews, as the dialog does when the filter changes.
  model_.SetFilter(*filter);
}

void CollectionsView::Reset() {
  model_.Reset();
  // The number of items may have changed, and the scroll range with it. The slots keep their old
  // records until they are bound again.
  scroll_->SetContentSize(page_width_, pitch_ * model_.ItemCount());
}

void CollectionsView::UpdateRowViews() {
  // Binds each slot to the position it already has, because the record at that position may be a
  // different one now.
  for (std::size_t k = 0; k < rows_.size(); ++k) Bind(k, shown_[k]);
  UpdateScrollBar();
}

void CollectionsView::SetRow(int row) {
  // Rows count from 1 and pages from 0: row 3 is page 2, and a row of 0 or less ends on page 0.
  scroll_->ScrollToPage(0, std::max(0, row - 1));
  // Called directly so that the slots are right when SetRow returns, whether or not the scroll
  // raised its own event.
  onScrollViewPageChanged();
}

void CollectionsView::onScrollViewPageChanged() {
  Adviser::processAction("Action_CollectionScrollingBegan", Table::New(), nullptr, nullptr);
  model_.OnPageChanged(scroll_->PageY(), false);
  // The model may settle on another page than the one scrolled to, and the scroll view then
  // follows it. The check matters because scrolling can lead back into this method.
  if (model_.page() != scroll_->PageY()) scroll_->ScrollToPage(0, model_.page());
  // Every slot whose position is no longer wanted takes one that no slot shows yet.
  const std::vector<int>& wanted = model_.slots();
  // With slots showing 1, 2, 3 and the positions 2, 3, 4 wanted, only 4 is missing. The slot with
  // 1 takes it and the other two stay untouched, which avoids rebuilding rows that remain on the
  // screen.
  std::vector<int> missing;
  for (int position : wanted)
    if (std::find(shown_.begin(), shown_.end(), position) == shown_.end())
      missing.push_back(position);
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    if (std::find(wanted.begin(), wanted.end(), shown_[k]) != wanted.end()) continue;
    // Nothing is left to hand out, so the remaining slots keep what they show.
    if (missing.empty()) break;
    Bind(k, missing.front());
    missing.erase(missing.begin());
  }
  // The slots in screen order, top first.
  std::vector<CollectionRow*> rows;
  std::vector<CollectionLockContainer*> locks;
  std::vector<int> shown;
  for (int position : wanted)
    for (std::size_t k = 0; k < rows_.size(); ++k)
      if (shown_[k] == position) {
        rows.push_back(rows_[k]);
        locks.push_back(locks_[k]);
        shown.push_back(position);
        break;
      }
  // The new order is taken over only when it has as many entries as the pool. A shorter one would
  // lose rows for good, as nothing creates them again.
  if (rows.size() == rows_.size()) {
    rows_ = std::move(rows);
    locks_ = std::move(locks);
    shown_ = std::move(shown);
    std::vector<engine::WidgetRef> list;
    // The field list needs shared references, so they are recovered from the raw pointers; it is
    // set again because the order has changed.
    for (CollectionRow* row : rows_) list.push_back(row->shared_from_this());
    SetFieldList("_rows", std::move(list));
  }
  UpdateScrollBar();
}

void CollectionsView::onUpButtonClick() {
  // The model answers with a row counted from 1. The slots are not bound here but when the page
  // change is reported.
  scroll_->ScrollToPage(0, model_.UpTopRow() - 1, true);
}

void CollectionsView::onDownButtonClick() {
  scroll_->ScrollToPage(0, model_.DownTopRow() - 1, true);
}

void CollectionsView::Update(bool tools_only) {
  for (CollectionRow* row : rows_) row->Refresh();
  // A change in tools alone leaves the lock covers as they are.
  if (!tools_only)
    for (CollectionLockContainer* lock : locks_) lock->Update();
}

CollectionRow* CollectionsView::GetRowView(const std::string& set_id) const {
  // Looks through the pool only. A set that is scrolled away, filtered out or under its cover
  // gives null, so callers must turn the list to it first.
  for (CollectionRow* row : rows_)
    if (row->IsVisible() && row->GetViewData() &&
        CollectionSaveReader::SetId(row->GetViewData()) == set_id)
      return row;
  return nullptr;
}

void CollectionsView::onUnlock(int index) {
  // The index is a list position. If the slot has moved on to another position since, no entry
  // matches and nothing happens; the row is then set up when that position is bound again.
  for (std::size_t k = 0; k < rows_.size(); ++k)
    if (shown_[k] == index) {
      const TableRef record = model_.RecordAt(index);
      if (!record) return;
      rows_[k]->Show();
      rows_[k]->SetViewData(record);
      rows_[k]->UpdateView();
      return;
    }
}

void CollectionsView::MarkNewAsShown() {
  // In a view-only list the marks concern another player's collections, so the user's flags stay
  // untouched.
  if (!view_only_)
    for (const auto& [id, index] : marks_shown_) User::SetNewCollectionFlagShown(id);
  // Emptied in both cases, so an Unload that follows does not write the same flags again.
  marks_shown_.clear();
  for (CollectionRow* row : rows_) row->new_mark()->Hide();
  for (CollectionLockContainer* lock : locks_) lock->new_collection_mark()->Hide();
}

void CollectionsView::Unload() {
  if (!view_only_)
    for (const auto& [id, index] : marks_shown_) User::SetNewCollectionFlagShown(id);
  marks_shown_.clear();
  // The callbacks hold a pointer to this view, so they are removed while the rows and covers are
  // still there. The marks on the screen are left alone here, unlike in MarkNewAsShown.
  for (CollectionRow* row : rows_) row->onNewMarkShowDelegate.Remove(this);
  for (CollectionLockContainer* lock : locks_) lock->onNewMarkShowDelegate.Remove(this);
}

void CollectionsView::EnableSpritesBackgroundLoad(bool on) {
  background_load_ = on;
  if (on) {
    // Covers the sets already in the slots; those that scroll in later are marked by Bind through
    // background_load_.
    for (int position : shown_)
      if (position <= model_.ItemCount())
        if (const TableRef record = model_.RecordAt(position)) MarkBackgroundLoad(record);
    return;
  }
  // Goes by the collected names and not by the current slots, so sprites of sets that have
  // scrolled away are switched back too.
  for (const std::string& sprite : background_marked_)
    engine::SetSpriteBackgroundLoad(sprite, false);
  background_marked_.clear();
}

void CollectionsView::MarkBackgroundLoad(const TableRef& set) {
  auto mark = [this](std::optional<std::string> sprite) {
    if (!sprite || sprite->empty()) return;
    engine::SetSpriteBackgroundLoad(*sprite, true);
    // The name is moved into the collection only after the engine call above has used it.
    background_marked_.insert(std::move(*sprite));
  };
  for (const TableRef& item : CollectionSaveReader::Items(set)) {
    const std::string id = item->RawGet("id").String().value_or(std::string());
    std::optional<std::string> sprite = item->RawGet("sprite").String();
    // A sprite named in the set's own item entry comes first; the common item data is asked only
    // when there is none.
    if (!sprite && !id.empty()) sprite = CommonItems::GetItemSprite(id);
    mark(std::move(sprite));
  }
  // The tools needed to compile the set are marked along with its items.
  for (const CollectionCompile::Tool& tool :
       CollectionCompile::Tools(CollectionSaveReader::SetId(set)))
    mark(CommonItems::GetItemSprite(tool.item_id));
}

void CollectionsView::UpdateScrollBar() {
  const double track = scroll_bar_->height() - 2 * scroll_bar_->width();
  // At least 1, so an empty list does not divide by zero below.
  const double rows = std::max(1, model_.ItemCount());
  const double visible = std::min<double>(model_.visible(), rows);
  // The indicator's share of the track equals the visible share of the rows, but it never gets
  // shorter than the bar is wide. A bar 20 wide and 340 tall has a track of 300; with 3 of 10 rows
  // visible the indicator is 90 tall.
  const double h = std::max(scroll_bar_->width(), track * visible / rows);
  // The number of pages the list can scroll, kept at 1 or more because it would be 0 when all the
  // rows fit.
  const double span = std::max(1.0, rows - visible);
  // With 3 of 10 rows visible the span is 7, so page 7 gives 1.0 and the indicator touches the
  // lower end piece. The clamp keeps it on the track for pages outside that range.
  const double top = std::clamp(static_cast<double>(model_.page()) / span, 0.0, 1.0);
  scroll_indicator_->SetRect(scroll_bar_->x(),
                             scroll_bar_->y() + scroll_bar_->width() + (track - h) * top,
                             scroll_bar_->width(), h);
}

}  // namespace qm
