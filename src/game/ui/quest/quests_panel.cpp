// The quest column of the town map.
#include "game/ui/quest/quests_panel.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/page_button.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_dialog_queue.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kNewQuestSound = "sel_quest_new_appear_snd";
constexpr int kPointerRowBound = 1000;
constexpr double kCountdownTick = 1000;

int64_t EntryNumber(const Value& entry, const char* field, int64_t fallback) {
  const Table* t = entry.TablePtr();
  const std::optional<double> n = t ? t->RawGet(field).Number() : std::nullopt;
  return n ? static_cast<int64_t>(*n) : fallback;
}

void SetEntryNumber(const Value& entry, const char* field, int64_t value) {
  if (entry.IsTable()) entry.AsTable()->Set(field, value);
}

constexpr int64_t State(QuestItem::States state) {
  return static_cast<int64_t>(state);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool TutorialActive() {
  return User::isTutorialActive().value_or(false);
}

}  // namespace

QuestsPanel::QuestsPanel(QuestContainer* container) : engine::Widget(kId), container_(container) {}

std::shared_ptr<QuestsPanel> QuestsPanel::Make(QuestContainer* container) {
  auto panel = engine::detail::MakeUnbuilt<QuestsPanel>(container);
  panel->onChangeQuestsPanelState.Add(panel.get(), &QuestsPanel::onChangeState);
  panel->onChangeQuestsPanelProcessState.Add(panel.get(), &QuestsPanel::onChangeProcessState);
  panel->onChangeQuestsPanelProcessState(ProcessState::None);
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  User::GetDelegates().onDownloadCompleted.Add(
      panel.get(),
      [raw = panel.get()](const std::string& pack) { raw->OnContentDownloaded(pack); });
  return panel;
}

void QuestsPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  const double inset = UI::GetSafeAreaMargins().left;
  origin_ = LayoutFields::PairAt(desc, "quests_panel_position", origin_);
  origin_.x += inset;
  row_step_ = LayoutFields::PairAt(desc, "quests_panel_items_offset", row_step_);
  const TableRef view = TableOrEmpty(desc, "scroll_view");
  column_width_ = LayoutFields::NumberAt(view, "width", column_width_);
  column_height_ = LayoutFields::NumberAt(view, "height", column_height_);
  visible_rows_ =
      static_cast<int>(LayoutFields::NumberAt(view, "visible_items_count", visible_rows_));
  const double page = LayoutFields::NumberAt(view, "page_size_y", row_step_.y);

  auto scroll = engine::Make<engine::ScrollView>("scroll_view");
  scroll->SetRect(origin_.x, origin_.y, column_width_, column_height_);
  scroll->SetScrollEnabled(false, true);
  scroll->SetPaging(false, true);
  scroll->SetPageSize(column_width_, page);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(12);
  scroll->SetContentSize(column_width_, 0);
  scroll->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { onScrollViewPageChanged(); },
      &lifetime());
  scroll->AddListener(
      engine::kEventScrollFinished,
      [this](const engine::Event&) {
        heading_page_.reset();
        BindRowsInView();
        onScrollViewScrollingComplete();
      },
      &lifetime());
  scroll->AddListener(
      engine::kEventScrolled,
      [this](const engine::Event&) {
        BindRowsInView();
        for (const auto& [id, cell] : cells_) cell->PlaceEffects();
      },
      &lifetime());
  scroll_ = Attach(scroll);
  SetField("scroll_view", scroll);
  SetField("quests", scroll_->content()->shared_from_this());
  onChangeQuestsPanelState(States::None);

  previous_btn_ = PageButton::Add(*this, desc, "quests_previous_btn", "quest_prev_btn", inset,
                                  [this] { onQuestsPreviousButtonClick(); });
  next_btn_ = PageButton::Add(*this, desc, "quests_next_btn", "quest_next_btn", inset,
                              [this] { onQuestsNextButtonClick(); });
  event_delay_timer_ = &AddTimer("event_delay_timer");
  event_delay_timer_->SetHandler([this](engine::Timer&) { StartProcessChangeQuestItem(); });
  remove_delay_timer_ = &AddTimer("remove_delay_timer");
  remove_delay_timer_->SetHandler([this](engine::Timer&) { OnRemoveDelayElapsed(); });
  countdown_timer_ = &AddTimer("countdown_timer");
  countdown_timer_->SetHandler([this](engine::Timer&) { OnCountdownTick(); });
  updateScrollablePanelNavigation();
}

// ---------------------------------------------------------------- states

void QuestsPanel::onChangeProcessState(ProcessState state) {
  process_state_ = state;
}

bool QuestsPanel::IsPanelScrolling() const {
  return scroll_ && scroll_->Offset().y != 0;
}

int QuestsPanel::PageY() const {
  return scroll_ ? scroll_->PageY() : 0;
}

QuestItem* QuestsPanel::GetCell(std::string_view quest_id) const {
  auto it = cells_.find(quest_id);
  return it == cells_.end() ? nullptr : it->second;
}

QuestRow* QuestsPanel::FindRow(std::string_view quest_id) const {
  auto it = rows_.find(quest_id);
  return it == rows_.end() ? nullptr : it->second.get();
}

const QuestRow* QuestsPanel::GetRow(std::string_view quest_id) const {
  return FindRow(quest_id);
}

void QuestsPanel::PlaceRow(const QuestRow& row) {
  if (QuestItem* cell = GetCell(row.quest_id)) cell->MoveTo(RowPoint(row.index));
}

// ---------------------------------------------------------------- the rows in view

const std::vector<QuestRow*>& QuestsPanel::RowsByIndex() const {
  if (rows_by_index_stale_) {
    rows_by_index_.clear();
    rows_by_index_.reserve(rows_.size());
    timed_rows_.clear();
    for (const auto& [id, row] : rows_) {
      rows_by_index_.push_back(row.get());
      if (row->timed) timed_rows_.push_back(row.get());
    }
    std::stable_sort(rows_by_index_.begin(), rows_by_index_.end(),
                     [](const QuestRow* a, const QuestRow* b) { return a->index < b->index; });
    rows_by_index_stale_ = false;
  }
  return rows_by_index_;
}

bool QuestsPanel::IsRowInView(int row) const {
  if (IsRowShown(row)) return true;
  if (heading_page_ && row >= *heading_page_ && row < *heading_page_ + visible_rows_) return true;
  if (!scroll_ || row_step_.y <= 0) return false;
  // Rows part in view while the column scrolls between pages.
  const double top = row * row_step_.y;
  const double offset = scroll_->Offset().y;
  return top + row_step_.y > offset && top < offset + scroll_->height();
}

void QuestsPanel::BindRowsInView() {
  if (binding_ || !scroll_) return;
  binding_ = true;
  std::vector<std::string> leaving;
  for (const auto& [id, cell] : cells_)
    if (cell->IsReleasable() &&
        (cell->GetState() == QuestItem::States::Delete || !IsRowInView(cell->GetIndex())))
      leaving.push_back(id);
  for (const std::string& id : leaving) {
    QuestItem* cell = cells_.at(id);
    cells_.erase(id);
    // A removed quest's cell goes; one that only left the view waits for the next row.
    if (cell->GetState() == QuestItem::States::Delete) {
      cell->Delete();
    } else {
      pool_.push_back(std::static_pointer_cast<QuestItem>(cell->shared_from_this()));
      cell->Release();
    }
  }
  const std::vector<QuestRow*>& rows = RowsByIndex();
  const double offset = scroll_->Offset().y;
  const int first_in_view =
      row_step_.y > 0 ? std::max(0, static_cast<int>(offset / row_step_.y) - 1) : 0;
  std::vector<int> firsts = {first_in_view, PageY()};
  if (heading_page_) firsts.push_back(*heading_page_);
  std::vector<std::shared_ptr<QuestRow>> coming;
  for (int first : firsts) {
    auto it = std::lower_bound(rows.begin(), rows.end(), first,
                               [](const QuestRow* r, int index) { return r->index < index; });
    for (; it != rows.end() && (*it)->index <= first + visible_rows_ + 1; ++it)
      if ((*it)->state != QuestItem::States::Delete && IsRowInView((*it)->index) &&
          !GetCell((*it)->quest_id))
        coming.push_back(rows_.at((*it)->quest_id));
  }
  for (const std::shared_ptr<QuestRow>& row : coming)
    if (!GetCell(row->quest_id)) EnsureCell(row)->TakeUpRowState();
  binding_ = false;
  UpdateCountdown();
}

QuestItem* QuestsPanel::EnsureCell(const std::shared_ptr<QuestRow>& row) {
  if (QuestItem* cell = GetCell(row->quest_id)) return cell;
  std::shared_ptr<QuestItem> cell;
  if (pool_.empty()) {
    cell = QuestItem::Make(row->quest_id, this, row);
  } else {
    cell = std::move(pool_.back());
    pool_.pop_back();
    cell->Rebind(row);
  }
  QuestItem* raw = scroll_->content()->Attach(std::move(cell));
  cells_[row->quest_id] = raw;
  raw->MoveTo(RowPoint(row->index));
  return raw;
}

void QuestsPanel::ScrollToRowPage(int page, bool animated) {
  if (animated) heading_page_ = page;
  scroll_->ScrollToPage(0, page, animated);
  BindRowsInView();
}

QuestItem* QuestsPanel::ShowQuestRow(const std::string& quest_id) {
  QuestRow* row = FindRow(quest_id);
  if (!row || row->state == QuestItem::States::Delete) return nullptr;
  if (!IsRowShown(row->index)) ScrollToRowPage(row->index, false);
  return EnsureCell(rows_.at(quest_id));
}

void QuestsPanel::SetRowState(const std::string& quest_id, QuestItem::States state) {
  if (QuestRow* row = FindRow(quest_id); row && !GetCell(quest_id)) row->state = state;
}

// ---------------------------------------------------------------- the countdown without cells

void QuestsPanel::UpdateCountdown() {
  if (!countdown_timer_) return;
  RowsByIndex();
  const bool waiting = std::any_of(timed_rows_.begin(), timed_rows_.end(), [this](QuestRow* row) {
    return !row->time_up && row->state != QuestItem::States::Delete && !GetCell(row->quest_id);
  });
  if (!waiting)
    countdown_timer_->Stop();
  else if (!countdown_timer_->IsRunning())
    countdown_timer_->Run(kCountdownTick);
}

void QuestsPanel::OnCountdownTick() {
  RowsByIndex();
  std::vector<QuestRow*> up;
  for (QuestRow* row : timed_rows_)
    if (!row->time_up && row->state != QuestItem::States::Delete && !GetCell(row->quest_id) &&
        QuestItem::IsTimeUp(row->quest_id))
      up.push_back(row);
  for (QuestRow* row : up) OnQuestTimeUp(*row);
  countdown_timer_->Stop();
  UpdateCountdown();
}

void QuestsPanel::OnQuestTimeUp(QuestRow& row) {
  if (row.time_up) return;
  row.time_up = true;
  if (User::IsQuestCompleted(row.quest_id)) return;
  QuestConditionDialog* dialog = container_->createQuestConditionDialog();
  if (!dialog->IsClosed() && dialog->quest_id() == row.quest_id) dialog->Close();
  container_->notices().onQuestRemoveCallback(row.quest_id);
}

engine::Point QuestsPanel::RowPoint(int row) const {
  const engine::Widget* content = scroll_->content();
  return {content->x() + row * row_step_.x, content->y() + row * row_step_.y};
}

int QuestsPanel::EventCellCount() const {
  int n = 0;
  for (const auto& [id, row] : rows_)
    if (row->state != QuestItem::States::Delete && row->is_event) ++n;
  return n;
}

bool QuestsPanel::IsAtRest(const QuestItem& cell) {
  const QuestItem::States state = cell.GetState();
  return state != QuestItem::States::Remove && state != QuestItem::States::Delete &&
         !cell.IsTransformRunning();
}

bool QuestsPanel::IsEventQuest(std::string_view quest_id) const {
  return QuestsAccess::GetQuestEventType(quest_id) != SelectorSkins::AUTUMN;
}

void QuestsPanel::UpdateContentSize(int n) {
  quests_count_ += n;
  scroll_->SetContentSize(column_width_, quests_count_ * row_step_.y);
}

// ---------------------------------------------------------------- assignment

bool QuestsPanel::Assign(const std::string& quest_id) {
  if (!QuestManager::Assign(quest_id)) return false;
  container_->notices().onQuestAssignCallback(quest_id);
  return true;
}

// ---------------------------------------------------------------- the change notice and the settle

void QuestsPanel::onChangeQuestPanel() {
  if (scroll_->IsDragging()) {
    scroll_->ScrollToPage(0, PageY(), true);
    return;
  }
  if (!IsPanelScrolling()) {
    onChangeQuestsPanelState(States::ShiftingUp);
    onScrollViewScrollingComplete();
    return;
  }
  if (!update_queue_.empty() || !add_queue_.empty() || !remove_queue_.empty())
    scroll_->ScrollToPage(0, 0, true);
  else
    StartProcessChangeQuestItem();
}

void QuestsPanel::onScrollViewScrollingComplete() {
  const bool work = !update_queue_.empty() || !add_queue_.empty() || !remove_queue_.empty();
  if (IsPanelScrolling() && work) {
    onChangeQuestPanel();
    return;
  }
  if (state_ != States::ShiftingUp) return;
  if (process_state_ == ProcessState::Removal) {
    FlushHeldUpdates();
    while (!remove_queue_.empty() && !remove_process_) {
      const std::string id = remove_queue_.front();
      remove_queue_.pop_front();
      QuestRow* row = FindRow(id);
      // A queued removal whose cell is gone is dropped.
      if (!row || row->state == QuestItem::States::Delete) continue;
      remove_process_ = true;
      MoveUpChangeQuestItemInPanel(*row);
      StartProcessRemoveQuestItem(id);
    }
    if (!remove_process_ && remove_queue_.empty()) {
      if (container_->scene()->IsDialogQueueEmpty()) {
        onChangeQuestsPanelProcessState(ProcessState::Update);
        container_->onChangeQuestItem();
      }
    }
  } else if (process_state_ == ProcessState::Update && !remove_process_) {
    if (TutorialActive())
      StartProcessChangeQuestItem();
    else
      event_delay_timer_->Run(kUpdateDelay);
  }
}

void QuestsPanel::MoveUpdatedCells(const std::vector<std::string>& ids) {
  std::vector<QuestRow*> updated;
  for (const std::string& id : ids)
    if (QuestRow* row = FindRow(id); row && row->state != QuestItem::States::Delete)
      updated.push_back(row);
  MoveUpChangeQuestItemsInPanel(updated);
  // The effects show on the rows in view; a row out of view has no cell to show them on.
  for (QuestRow* row : updated)
    if (QuestItem* cell = GetCell(row->quest_id)) cell->StartUpdateEffect();
}

void QuestsPanel::FlushHeldUpdates() {
  if (held_updates_.empty()) return;
  std::vector<std::string> held;
  held.swap(held_updates_);
  MoveUpdatedCells(held);
}

void QuestsPanel::StartProcessChangeQuestItem() {
  if (holding_updates_ && add_queue_.empty() && remove_queue_.empty()) {
    // Only updates: their cells move when the hold ends, all together; the column is as idle as
    // it would be once they had moved.
    held_updates_.insert(held_updates_.end(), update_queue_.begin(), update_queue_.end());
    update_queue_.clear();
    onChangeQuestsPanelProcessState(ProcessState::None);
    return;
  }
  FlushHeldUpdates();
  MoveUpdatedCells({update_queue_.begin(), update_queue_.end()});
  update_queue_.clear();
  const std::size_t additions = add_queue_.size();
  for (std::size_t i = 0; i < additions && !add_queue_.empty(); ++i) {
    const std::string id = add_queue_.front();
    add_queue_.pop_front();
    CreateAndAddQuest(id);
  }
  add_queue_.clear();
  onChangeQuestsPanelProcessState(ProcessState::None);
  if (!remove_queue_.empty()) {
    onChangeQuestsPanelProcessState(ProcessState::Removal);
    container_->onChangeQuestItem();
  }
}

void QuestsPanel::MoveUpChangeQuestItemInPanel(QuestRow& row) {
  MoveUpChangeQuestItemsInPanel({&row});
}

void QuestsPanel::MoveUpChangeQuestItemsInPanel(const std::vector<QuestRow*>& changed) {
  // Each changed cell in turn takes the first ordinary row and the ordinary cells above it go one
  // row down. Where the ordinary cells hold the rows from the first ordinary one on, a cell each,
  // that ends with the changed cells on top, the last changed first, and the others below them in
  // their order; every cell that changes its row moves once, to where it ends.
  std::unordered_set<const QuestRow*> ordinary;
  ordinary.reserve(rows_.size());
  for (const auto& [id, row] : rows_)
    if (!row->is_event) ordinary.insert(row.get());
  std::vector<QuestRow*> on_top;
  std::unordered_set<const QuestRow*> changed_ones;
  for (auto it = changed.rbegin(); it != changed.rend(); ++it)
    if (ordinary.contains(*it) && changed_ones.insert(*it).second) on_top.push_back(*it);
  if (on_top.empty()) return;
  const int events = EventCellCount();
  rows_by_index_stale_ = true;
  std::vector<QuestRow*> by_row(ordinary.size(), nullptr);
  for (const auto& [id, row] : rows_) {
    if (row->is_event) continue;
    const int slot = row->index - events;
    if (slot < 0 || slot >= static_cast<int>(by_row.size()) || by_row[slot])
      return MoveUpRowByRow(changed, events);
    by_row[slot] = row.get();
  }
  std::vector<QuestRow*> order = std::move(on_top);
  for (QuestRow* row : by_row)
    if (!changed_ones.contains(row)) order.push_back(row);
  for (std::size_t i = 0; i < order.size(); ++i) {
    QuestRow* row = order[i];
    const int index = events + static_cast<int>(i);
    if (index == row->index && !changed_ones.contains(row)) continue;
    row->index = index;
    PlaceRow(*row);
  }
  StopHandsOutOfView();
  BindRowsInView();
}

// The same, one changed cell after another, for rows that are not a cell each.
void QuestsPanel::MoveUpRowByRow(const std::vector<QuestRow*>& changed, int events) {
  struct Row {
    QuestRow* row;
    int index;
    bool moved = false;
  };
  std::vector<Row> rows;
  rows.reserve(rows_.size());
  for (const auto& [id, other] : rows_)
    if (!other->is_event) rows.push_back({other.get(), other->index});
  for (QuestRow* row : changed) {
    if (row->is_event) continue;
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.row == row; });
    if (it == rows.end()) continue;
    const int k = it->index;
    for (Row& r : rows) {
      if (r.index > k) continue;
      r.index = r.index < k ? r.index + 1 : events;
      r.moved = true;
    }
  }
  for (const Row& r : rows) {
    if (!r.moved) continue;
    r.row->index = r.index;
    PlaceRow(*r.row);
  }
  StopHandsOutOfView();
  BindRowsInView();
}

void QuestsPanel::StopHandsOutOfView() {
  const int first = PageY();
  for (const auto& [id, cell] : cells_) {
    const int row = cell->GetIndex();
    if ((row < first || row >= first + visible_rows_) && cell->IsHandShown())
      cell->StopHandAnimation();
  }
}

// ---------------------------------------------------------------- adding

void QuestsPanel::CreateAndAddQuest(const std::string& quest_id) {
  Assert(!quest_id.empty(), "\n\nNil value passed while trying to add new task.");
  engine::PlaySound(kNewQuestSound);
  UpdateContentSize(1);
  onChangeQuestsPanelState(States::Assigning);
  AllQuestItemsShiftAtOnePosition(1);
  const int row = QuestManager::GetSpecialTypeQuestInPanelCount();
  QuestItem* cell = CreateAndPositioningQuestItem(quest_id, row);
  QuestItemMarkNew(*cell);
  updateScrollablePanelNavigation();
  if (QuestManager::IncreaseTaskByDynamicConditionOnAssign(quest_id))
    if (QuestItem* still = GetCell(quest_id)) QuestItemMarkOnPanel(*still);
  BindRowsInView();
}

QuestItem* QuestsPanel::CreateAndPositioningQuestItem(const std::string& quest_id, int row) {
  Assert(!quest_id.empty());
  if (QuestItem* old = GetCell(quest_id)) {
    old->Delete();
    cells_.erase(quest_id);
  }
  std::shared_ptr<QuestItem> cell = QuestItem::Make(quest_id, this);
  QuestItem* raw = scroll_->content()->Attach(cell);
  cells_[quest_id] = raw;
  rows_[quest_id] = raw->row();
  rows_by_index_stale_ = true;
  raw->OnAttached();
  raw->MoveTo(RowPoint(row));
  if (raw->GetState() == QuestItem::States::Undefine) raw->SetState(QuestItem::States::Add);
  raw->SetIndex(row);
  return raw;
}

void QuestsPanel::AllQuestItemsShiftAtOnePosition(int n) {
  rows_by_index_stale_ = true;
  for (const auto& [id, row] : rows_) {
    if (row->is_event) continue;
    row->index += n;
    PlaceRow(*row);
  }
  StopHandsOutOfView();
}

void QuestsPanel::QuestItemMarkNew(QuestItem& cell) {
  cell.SetState(QuestItem::States::New);
  cell.SetState(QuestItem::States::OnPanelNew);
}

void QuestsPanel::QuestItemMarkOnPanel(QuestItem& cell) {
  cell.SetState(QuestItem::States::OnPanel);
}

// ---------------------------------------------------------------- removing

void QuestsPanel::StartProcessRemoveQuestItem(const std::string& quest_id) {
  Assert(!quest_id.empty(), "\n\nNil value occured.");
  removing_quest_ = quest_id;
  // The removal plays on the quest's cell, built for it when its row had none.
  if (const auto row = rows_.find(quest_id); row != rows_.end())
    EnsureCell(row->second)->SetStateField(QuestItem::States::Remove);
  remove_delay_timer_->Run(kRemoveDelay);
}

void QuestsPanel::OnRemoveDelayElapsed() {
  const std::optional<std::string> id = removing_quest_;
  removing_quest_.reset();
  if (!id) return;
  if (QuestItem* cell = GetCell(*id)) cell->SetState(QuestItem::States::Remove);
}

void QuestsPanel::OnQuestItemDeleted(QuestItem& cell) {
  const int index = cell.GetIndex();
  rows_by_index_stale_ = true;
  for (const auto& [id, other] : rows_) {
    if (other == cell.row() || other->state == QuestItem::States::Delete) continue;
    if (other->index > index) {
      --other->index;
      PlaceRow(*other);
    }
  }
  UpdateContentSize(-1);
  updateScrollablePanelNavigation();
  BindRowsInView();
  remove_process_ = false;
  if (container_->scene()->IsDialogQueueEmpty() && remove_queue_.empty()) {
    onChangeQuestsPanelProcessState(ProcessState::Update);
    container_->onChangeQuestItem();
  } else {
    onScrollViewScrollingComplete();
  }
}

// ---------------------------------------------------------------- navigation

void QuestsPanel::updateScrollablePanelNavigation() {
  updateScrollbarHeight();
  updateScrollbarButtons();
}

void QuestsPanel::updateScrollbarHeight() {
  const bool fits = quests_count_ <= visible_rows_;
  // While the rows fit, the column is as tall as its cells; with more, it is the layout's whole
  // column, whatever size it had before (the build sizes it while it holds no cell).
  const double height = fits ? quests_count_ * row_step_.y : column_height_;
  scroll_->SetSize(column_width_, height);
  if (container_ && container_->back_btn())
    container_->back_btn()->SetRect(origin_.x, origin_.y, column_width_, height);
  if (fits) {
    scroll_->SetScrollEnabled(false, false);
    scroll_->ScrollToPage(0, 0, false);
  } else {
    scroll_->SetScrollEnabled(false, true);
  }
}

void QuestsPanel::updateScrollbarButtons() {
  const bool fits = quests_count_ <= visible_rows_;
  previous_btn_->SetVisible(!fits && PageY() != 0);
  next_btn_->SetVisible(!fits && quests_count_ - PageY() > visible_rows_);
}

void QuestsPanel::onQuestsPreviousButtonClick() {
  const bool fits = quests_count_ <= visible_rows_;
  if (PageY() != 0 && !fits)
    ScrollToRowPage(PageY() - 1, true);
  else
    updateScrollablePanelNavigation();
  engine::PlaySound(kClickSound);
}

void QuestsPanel::onQuestsNextButtonClick() {
  if (quests_count_ - PageY() > visible_rows_) ScrollToRowPage(PageY() + 1, true);
  engine::PlaySound(kClickSound);
}

void QuestsPanel::onScrollViewPageChanged() {
  updateScrollablePanelNavigation();
  StopHandsOutOfView();
  if (PageY() == 0) onChangeQuestsPanelState(States::ShiftingUp);
}

void QuestsPanel::ScrollToQuest(const std::string& quest_id) {
  Assert(!quest_id.empty());
  if (const QuestRow* row = FindRow(quest_id)) ScrollToRowPage(row->index, true);
}

// ---------------------------------------------------------------- the cells' requests

void QuestsPanel::OpenQuestConditionDialog(QuestItem& cell) {
  if (User::IsQuestCompleted(cell.quest_id())) {
    engine::WriteLog("Try to open completed quest");
    return;
  }
  container_->notices().onQuestItemClickCallback(cell.quest_id());
}

// ---------------------------------------------------------------- the inactivity hand

void QuestsPanel::TopQuestItemShowPointer() {
  std::optional<std::string> top;
  int64_t lowest = kPointerRowBound;
  for (const auto& [id, entry] : User::GetQuestInPanel()->Entries()) {
    if (!id.IsString() || EntryNumber(entry, "state", -1) == State(QuestItem::States::Hide))
      continue;
    const int64_t row = EntryNumber(entry, "index", kPointerRowBound);
    if (row < lowest) {
      lowest = row;
      top = id.AsString();
    }
  }
  if (!top || !QuestItemShowPointer(*top)) return;
  pointer_quest_ = top;
  if (MapQuestColumn* map = container_->task_map().quests)
    map->dialog_opened_delegate().Add(this, [this] { TopQuestItemHidePointer(); });
  Adviser::processAction("Action_UserInactivityAdviserStarted", Table::New(), container_->scene(),
                         nullptr);
}

void QuestsPanel::TopQuestItemHidePointer() {
  if (pointer_quest_) {
    QuestItemHidePointer(*pointer_quest_);
    pointer_quest_.reset();
  }
  if (MapQuestColumn* map = container_->task_map().quests)
    map->dialog_opened_delegate().RemoveAll();
}

bool QuestsPanel::QuestItemShowPointer(const std::string& quest_id) {
  if (!FindRow(quest_id)) return false;
  // The hand swings only on a row in view, which has its cell.
  if (QuestItem* cell = GetCell(quest_id)) cell->StartHandAnimation(Value());
  return true;
}

void QuestsPanel::QuestItemHidePointer(const std::string& quest_id) {
  if (QuestItem* cell = GetCell(quest_id)) cell->StopHandAnimation();
}

void QuestsPanel::OnContentDownloaded(const std::string& pack_id) {
  Assert(!pack_id.empty());
  for (std::string_view pack :
       {DownloadPackId::QuestInterface, DownloadPackId::CollectionItemPack01,
        DownloadPackId::CollectionItemPack02, DownloadPackId::CollectionItemPack03})
    if (pack_id == Lower(pack)) {
      for (const auto& [id, cell] : cells_) cell->UpdateIconSprite();
      return;
    }
}

// ---------------------------------------------------------------- the saved entries

void QuestsPanel::RemoveQuestInPanel(int row) {
  if (row == -1) return;
  for (const auto& [id, entry] : User::GetQuestInPanel()->Entries())
    if (EntryNumber(entry, "index", -1) > row)
      SetEntryNumber(entry, "index", EntryNumber(entry, "index", 0) - 1);
}

void QuestsPanel::AddHideQuestInPanel(int row, const std::string& quest_id) {
  if (row == -1) return;
  for (const auto& [id, entry] : User::GetQuestInPanel()->Entries())
    if (id != Value(quest_id) && EntryNumber(entry, "index", -1) >= row)
      SetEntryNumber(entry, "index", EntryNumber(entry, "index", 0) + 1);
}

void QuestsPanel::RemoveQuestFromPanel(const std::string& quest_id, const TableRef& entry,
                                       bool allowed) {
  Assert(!quest_id.empty() && entry != nullptr);
  if (!allowed) entry->Set("state", State(QuestItem::States::Hide));
  const int64_t state = EntryNumber(Value(entry), "state", -1);
  const int row = static_cast<int>(EntryNumber(Value(entry), "index", -1));
  const bool removal_cut_short = state == State(QuestItem::States::Remove);
  // A completed quest whose reward is no longer waiting is taken off in whatever state its cell
  // was saved, so that nothing pays it again.
  const bool paid = User::IsQuestAssigned(quest_id) && User::IsQuestCompleted(quest_id) &&
                    !User::IsQuestInDialogQueue(quest_id);
  if (removal_cut_short || paid) {
    if (removal_cut_short && User::isTutorialSkip() != std::optional<bool>(true) &&
        Balance::GetFirstQuestId() == std::optional<std::string>(quest_id))
      Tutorial::processAction("Action_StartInterfaceTutorial");
    User::RemoveQuestFromPanel(quest_id);
    RemoveQuestInPanel(row);
  } else if (state == State(QuestItem::States::Hide)) {
    RemoveQuestInPanel(row);
  }
}

void QuestsPanel::Initialize() {
  onChangeQuestsPanelProcessState(ProcessState::None);
  // The cells of the last entry stay where their quest is still in the column and at rest; the
  // others are made anew or go.
  std::map<std::string, QuestItem*, std::less<>> previous;
  previous.swap(cells_);
  rows_.clear();
  rows_by_index_stale_ = true;
  heading_page_.reset();
  // The cells of the rows in view are built once every row stands (and never while an error
  // leaves the rebuild half done).
  binding_ = true;
  struct EndHold {
    bool& holding;
    ~EndHold() { holding = false; }
  } end_hold{binding_};
  quests_count_ = 0;
  scroll_->SetContentSize(column_width_, 0);
  const TableRef saved = User::GetQuestInPanel();
  // Whether a quest may be in the column does not change during the rebuild: it is asked once.
  std::set<std::string, std::less<>> allowed_ids;
  int events = 0;
  for (const auto& [id, entry] : User::GetAllowedQuestInPanel()->Entries()) {
    if (!id.IsString()) continue;
    allowed_ids.insert(id.AsString());
    if (IsEventQuest(id.AsString())) ++events;
  }
  // Hidden entries come back; every entry gets its sort key.
  std::vector<std::pair<int64_t, std::string>> keys;
  for (const auto& [id, entry] : saved->Entries()) {
    if (!id.IsString() || !entry.IsTable()) continue;
    const std::string& quest_id = id.AsString();
    if (EntryNumber(entry, "state", -1) == State(QuestItem::States::Hide)) {
      const auto allowed = static_cast<int64_t>(allowed_ids.size());
      SetEntryNumber(entry, "state", State(QuestItem::States::OnPanel));
      int64_t row = EntryNumber(entry, "index", 0);
      if (row > allowed) row = allowed;
      if (row <= 0) row = events;
      SetEntryNumber(entry, "index", row);
      AddHideQuestInPanel(static_cast<int>(row), quest_id);
    }
    const int64_t index = EntryNumber(entry, "index", 0);
    keys.emplace_back(IsEventQuest(quest_id) ? 0 : (index == 0 ? 1 : index), quest_id);
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keys.size(); ++i)
    SetEntryNumber(saved->RawGet(keys[i].second), "index", static_cast<int64_t>(i));
  for (const auto& [id, entry] : saved->Entries())
    if (id.IsString() && entry.IsTable())
      RemoveQuestFromPanel(id.AsString(), entry.AsTable(), allowed_ids.contains(id.AsString()));
  // The allowed entries that the removals left, in the column's saved order.
  std::vector<std::pair<std::string, Value>> allowed;
  for (const auto& [id, entry] : saved->Entries())
    if (id.IsString() && allowed_ids.contains(id.AsString()))
      allowed.emplace_back(id.AsString(), entry);
  for (const auto& [quest_id, entry] : allowed) {
    const int index = static_cast<int>(EntryNumber(entry, "index", 0));
    auto state = static_cast<QuestItem::States>(EntryNumber(entry, "state", 0));
    if (state == QuestItem::States::Add) state = QuestItem::States::OnPanelNew;
    std::shared_ptr<QuestRow> row;
    if (auto kept = previous.find(quest_id); kept != previous.end()) {
      if (IsAtRest(*kept->second)) {
        cells_[quest_id] = kept->second;
        row = kept->second->row();
      } else {
        kept->second->Delete();
      }
      previous.erase(kept);
    }
    if (!row) row = QuestItem::MakeRow(quest_id);
    row->index = index;
    row->state = state;
    rows_[quest_id] = row;
    UpdateContentSize(1);
  }
  for (const auto& [id, cell] : previous) cell->Delete();
  // The column scrolls once it is as tall as its rows (built empty, it does not), and then comes
  // to the saved page.
  updateScrollablePanelNavigation();
  const auto [page_x, page_y] = User::QuestPanelGetPage();
  scroll_->ScrollToPage(static_cast<int>(page_x), static_cast<int>(page_y), false);
  updateScrollablePanelNavigation();
  binding_ = false;
  // The kept cells take their rows' places and states; the rows in view get their cells.
  for (const auto& [id, cell] : cells_) {
    cell->MoveTo(RowPoint(cell->GetIndex()));
    cell->TakeUpRowState();
  }
  BindRowsInView();
  onChangeQuestsPanelState(States::None);
  StopHandsOutOfView();
  // Every quest checked raises its update, and with the tutorial on each would move the cells
  // above it at once: they move together when the checks end.
  holding_updates_ = true;
  try {
    for (const auto& [quest_id, entry] : allowed) QuestManager::CheckCompleteQuest(quest_id);
  } catch (...) {
    holding_updates_ = false;  // what was checked before the error still moves
    FlushHeldUpdates();
    throw;
  }
  holding_updates_ = false;
  FlushHeldUpdates();
}

void QuestsPanel::Serialize() {
  FlushHeldUpdates();
  User::QuestPanelSetPage(0, PageY());
  bool removing = false;
  for (const auto& [id, row] : rows_) {
    QuestItem::SerializeRow(*row);
    if (row->state == QuestItem::States::Remove) removing = true;
  }
  if ((state_ == States::ShiftingDown || removing) && User::QuestPanelGetPage().second > 0)
    User::QuestPanelUpdatePageCounter(-1);
  User::QuestPanelSetState(state_ == States::Assigning
                               ? std::nullopt
                               : std::optional<int64_t>(static_cast<int64_t>(state_)));
  User::QuestPanelSetProcessState(static_cast<int64_t>(process_state_));
  User::QuestPanelSetQuestAddQueue(User::QuestPanelGetNotAllowedAddQueue(),
                                   std::vector<std::string>(add_queue_.begin(), add_queue_.end()));
  User::QuestPanelSetQuestUpdateQueue(
      User::QuestPanelGetNotAllowedUpdateQueue(),
      std::vector<std::string>(update_queue_.begin(), update_queue_.end()));
}

void QuestsPanel::Deserialize() {
  // A quest given earlier in the same arrival (the tutorial's skip gives the first quests before
  // the queues are restored) keeps its place in the add queue behind the saved ones: dropping it
  // would leave an assigned quest without a cell for good. Updates are only effects, and the
  // saved ones replace the live ones.
  std::vector<std::string> add = User::QuestPanelGetQuestAddQueue();
  for (const std::string& id : add_queue_)
    if (std::find(add.begin(), add.end(), id) == add.end()) add.push_back(id);
  const std::vector<std::string> update = User::QuestPanelGetQuestUpdateQueue();
  add_queue_.assign(add.begin(), add.end());
  update_queue_.assign(update.begin(), update.end());
}

}  // namespace qm
