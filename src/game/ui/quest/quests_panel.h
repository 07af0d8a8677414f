// `QuestsPanel`: the column of quest cells at the left edge of the town map: the cells of event
// quests on top, then the ordinary ones, the most recently added or advanced first. It scrolls a
// row at a time with a scroll-up and a scroll-down button.
//
// The column never changes its cells when a notice arrives: the quest container queues the quest
// (add, update, remove) and sends the change notice; the column brings itself to its top, plays
// removals one at a time, and the waiting updates and additions together 500 ms later; while
// work is pending it takes no taps. Its page, states and queues, and through the cells every
// quest's row and state, go into the save; it is rebuilt from the save at each entry to the map.
//
// The column keeps a row (`QuestRow`) for every quest in it and builds cells only for the rows it
// shows, and for the page it is scrolling to: as it scrolls, the cells of the rows that leave the
// view go to a pool once their own work is done, and the rows that come into view take a pooled
// cell bound to their quest, or a new one while the pool is empty; a removed quest's cell goes.
// A time-limited quest whose row has no cell is counted down by the column itself.
//
// Layout: `quests_panel_desc` (tablet and phone): quests_panel_position, quests_panel_items_offset,
// scroll_view (width, height, clip_width, clip_height, page_size_y, visible_items_count),
// quests_previous_btn and quests_next_btn (rect).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/scroll_view.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/ui/quest/quest_item.h"

namespace qm {

class QuestContainer;

class QuestsPanel : public engine::Widget, public UI::Buildable {
 public:
  // Where the column stands; Assigning (a cell being added) is saved as no state.
  enum class States { None = 0, ShiftingUp = 1, ShiftingDown = 2, Assigning = 3 };
  // What work is pending.
  enum class ProcessState { None = 0, Removal = 1, Update = 2 };

  static constexpr const char* kId = "quests_panel";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/quests_panel_desc";
  static constexpr double kUpdateDelay = 500;
  static constexpr double kRemoveDelay = 100;

  static std::shared_ptr<QuestsPanel> Make(QuestContainer* container);

  // ---- what the container calls
  // Rebuilds the column from the save and checks every allowed quest for completion.
  void Initialize();
  void Serialize();
  // The saved add and update queues replace the live ones; quests given before it still wait
  // in the add queue, behind the saved ones.
  void Deserialize();
  // Gives the quest through the quest manager; a new assignment raises the assign notice.
  bool Assign(const std::string& quest_id);
  void onChangeQuestPanel();
  States getState() const { return state_; }
  ProcessState getProcessState() const { return process_state_; }
  // The column takes taps only while no work is pending.
  bool TakesTaps() const { return process_state_ == ProcessState::None; }
  void SetProcessState(ProcessState state) { onChangeQuestsPanelProcessState(state); }
  void UpdateContentSize(int n);
  bool IsPanelScrolling() const;
  void ScrollToQuest(const std::string& quest_id);
  // The quest's row brought into view at once and its cell built (none when the quest has no
  // row in the column).
  QuestItem* ShowQuestRow(const std::string& quest_id);
  // The state of the quest's row whose cell is not built, taken up when it is.
  void SetRowState(const std::string& quest_id, QuestItem::States state);
  void TopQuestItemShowPointer();
  void TopQuestItemHidePointer();
  bool QuestItemShowPointer(const std::string& quest_id);
  void QuestItemHidePointer(const std::string& quest_id);
  void OnContentDownloaded(const std::string& pack_id);

  // ---- the queues (the container and some other parts push onto them)
  std::deque<std::string>& update_quests_queue() { return update_queue_; }
  std::deque<std::string>& add_quests_queue() { return add_queue_; }
  std::deque<std::string>& remove_quests_queue() { return remove_queue_; }
  bool IsRemovalRunning() const { return remove_process_; }
  Delegate<ProcessState> onChangeQuestsPanelProcessState;
  Delegate<States> onChangeQuestsPanelState;

  // ---- what the cells call
  void OpenQuestConditionDialog(QuestItem& cell);
  void OnQuestItemDeleted(QuestItem& cell);
  // The time-limited quest's time has run out: its condition dialog closes and, unless it is
  // completed, the quest is removed; once for a row.
  void OnQuestTimeUp(QuestRow& row);

  // ---- the cells and rows
  // The quest's cell, while its row is built (in view, or finishing its own work).
  QuestItem* GetCell(std::string_view quest_id) const;
  // The quest's row, while the quest is in the column (a removed quest's row stays, deleted,
  // until the next rebuild).
  const QuestRow* GetRow(std::string_view quest_id) const;
  // The built cells.
  const std::map<std::string, QuestItem*, std::less<>>& quests() const { return cells_; }
  int quests_count() const { return quests_count_; }
  int visible_items_count() const { return visible_rows_; }
  // The page of rows the column shows (0 at the top).
  int PageY() const;
  // Whether the row is among those the column shows.
  bool IsRowShown(int row) const {
    const int first = PageY();
    return row >= first && row < first + visible_rows_;
  }
  engine::Point RowPoint(int row) const;
  engine::Point items_offset() const { return row_step_; }
  engine::Point EffectLayerOrigin() const { return origin_; }
  QuestContainer* container() const { return container_; }
  engine::ScrollView* scroll_view() const { return scroll_; }
  engine::Button* quests_previous_btn() const { return previous_btn_; }
  engine::Button* quests_next_btn() const { return next_btn_; }
  const std::optional<std::string>& active_inactivity_pointer_quest_id() const {
    return pointer_quest_;
  }

  // ---- statics over the saved panel entries
  // `allowed`: whether the quest may be in the column now (IsQuestAllowed, asked once per rebuild).
  static void RemoveQuestFromPanel(const std::string& quest_id, const TableRef& entry,
                                   bool allowed);
  static void RemoveQuestInPanel(int row);
  static void AddHideQuestInPanel(int row, const std::string& quest_id);

 protected:
  // Use Make.
  explicit QuestsPanel(QuestContainer* container);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void onChangeState(States state) { state_ = state; }
  void onChangeProcessState(ProcessState state);
  void onScrollViewPageChanged();
  void onScrollViewScrollingComplete();
  void StartProcessChangeQuestItem();
  void StartProcessRemoveQuestItem(const std::string& quest_id);
  void OnRemoveDelayElapsed();
  // The changed cell takes the first row below the event quests' cells, the ordinary cells above
  // it one row down; the list does so for each cell in its order.
  void MoveUpChangeQuestItemInPanel(QuestRow& row);
  void MoveUpChangeQuestItemsInPanel(const std::vector<QuestRow*>& changed);
  void MoveUpRowByRow(const std::vector<QuestRow*>& changed, int events);
  // The row's cell, when built, moved to the row's place.
  void PlaceRow(const QuestRow& row);
  // The rows the column shows now, and those of the page it is scrolling to.
  bool IsRowInView(int row) const;
  // Builds the cells of the rows in view and lets go of the others whose work is done.
  void BindRowsInView();
  // The row's cell, taken from the pool or built when it has none.
  QuestItem* EnsureCell(const std::shared_ptr<QuestRow>& row);
  // Scrolls to the page, keeping the rows of the page it heads to built.
  void ScrollToRowPage(int page, bool animated);
  // The countdown of the time-limited quests whose rows have no cell.
  void UpdateCountdown();
  void OnCountdownTick();
  QuestRow* FindRow(std::string_view quest_id) const;
  // The updated quests' cells (those still in the column) moved up, with their update effects.
  void MoveUpdatedCells(const std::vector<std::string>& ids);
  // The updates held while the rebuild checked its quests, moved now.
  void FlushHeldUpdates();
  void CreateAndAddQuest(const std::string& quest_id);
  QuestItem* CreateAndPositioningQuestItem(const std::string& quest_id, int row);
  void AllQuestItemsShiftAtOnePosition(int n);
  // Stops the hands of the cells that left the rows shown, which would swing unseen.
  void StopHandsOutOfView();
  void QuestItemMarkNew(QuestItem& cell);
  void QuestItemMarkOnPanel(QuestItem& cell);
  void updateScrollablePanelNavigation();
  void updateScrollbarHeight();
  void updateScrollbarButtons();
  void onQuestsPreviousButtonClick();
  void onQuestsNextButtonClick();
  bool IsEventQuest(std::string_view quest_id) const;
  // The event quests' cells, which take the top rows.
  int EventCellCount() const;
  // Whether a cell may serve again as it stands: not leaving the column.
  static bool IsAtRest(const QuestItem& cell);
  // The rows by their place, kept while no row changes its place.
  const std::vector<QuestRow*>& RowsByIndex() const;

  QuestContainer* container_;
  std::deque<std::string> update_queue_;
  std::deque<std::string> add_queue_;
  std::deque<std::string> remove_queue_;
  bool remove_process_ = false;
  int quests_count_ = 0;
  std::map<std::string, std::shared_ptr<QuestRow>, std::less<>> rows_;
  std::map<std::string, QuestItem*, std::less<>> cells_;
  // The cells off the column, waiting for a row that comes into view.
  std::vector<std::shared_ptr<QuestItem>> pool_;
  mutable std::vector<QuestRow*> rows_by_index_;
  // The rows of time-limited quests, found with the rows by their place.
  mutable std::vector<QuestRow*> timed_rows_;
  mutable bool rows_by_index_stale_ = true;
  std::optional<int> heading_page_;
  bool binding_ = false;
  States state_ = States::None;
  ProcessState process_state_ = ProcessState::None;
  std::optional<std::string> pointer_quest_;
  std::optional<std::string> removing_quest_;
  engine::Point origin_{15, 180};
  engine::Point row_step_{0, 90};
  int visible_rows_ = 5;
  double column_width_ = 90;
  double column_height_ = 450;
  engine::ScrollView* scroll_ = nullptr;
  engine::Button* previous_btn_ = nullptr;
  engine::Button* next_btn_ = nullptr;
  engine::Timer* event_delay_timer_ = nullptr;
  engine::Timer* remove_delay_timer_ = nullptr;
  engine::Timer* countdown_timer_ = nullptr;
  // While the rebuild checks its quests, the updates that would move their cells at once, one
  // at a time, wait here and move together at its end, or before anything else the column does.
  bool holding_updates_ = false;
  std::vector<std::string> held_updates_;
};

}  // namespace qm
