// `AmuletContainer` and `AmuletPanel`: the strip of working amulets at the right edge of the town
// map. The container (`amulets_cnt`) is what the map talks to: it takes the requests to add or
// remove an amulet or a deal overlay and the taps on cells, and holds a tap-catching button under
// the strip and the panel (`amulet_pnl`). The panel is the strip itself: a clipped scroll view
// that pages one cell at a time, two page buttons, the cells (`amulets`, by amulet id), two queues
// of additions and two of removals, and the state machine that applies them one by one while the
// strip stands at its top.
//
// New cells always enter at the top; a cell that leaves first moves to the top, plays its removal
// there, and the cells below then move up one place. An ended amulet's record leaves the save and
// its buy-and-use offer opens. The strip is rebuilt from the save at every entry to the map; deal
// slots never come back (the deals overlay adds its deals again).
//
// Layout: `amulet_panel_desc` (tablet and phone): amulets_panel_position,
// amulets_panel_items_offset, scroll_view (width, height, page_size_y, visible_items_count,
// clip_width, clip_height), amulets_previous_btn and amulets_next_btn (rect).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/scroll_view.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/amulet/amulet_item.h"

namespace qm {

class AmuletContainer;
class ScriptBaseScreen;

class AmuletPanel : public engine::Widget, public UI::Buildable {
 public:
  // Where the strip stands; Assigning (a cell being made) is saved as no state.
  enum class States { None = 0, ShiftingUp = 1, ShiftingDown = 2, Assigning = 3 };
  enum class ProcessState { None = 0, Removal = 1, Add = 2 };

  static constexpr const char* kId = "amulets_panel";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/amulet_panel_desc";
  static constexpr double kRemoveDelay = 500;

  static std::shared_ptr<AmuletPanel> Make(AmuletContainer* container);

  // Restores the strip from the save: ended, chest-offer-less and deal-slot records go first.
  void Initialize();
  void Serialize();
  // The change trigger: the strip goes to its top and works through its queues.
  void onChangeAmuletPanel();
  // Called by a cell entering Delete.
  void OnAmuletItemDeleted(AmuletItem& cell);
  // The amulet id of the slot cell carrying the deal; none when no slot does.
  std::optional<std::string> GetAmuletByDealId(int deal_id) const;
  void RemoveAllDelegate();
  // The buy-and-use offer for an ended amulet, on the panel's screen (amulets with a shop price).
  void OpenAmuletBuyAndUseDialog(const std::string& amulet_id);

  // ---- what the container queues
  void QueueAmulet(const std::string& amulet_id);
  void QueueRemoval(const std::string& amulet_id);
  void QueueDeal(const std::string& slot_id, int deal_id);
  void QueueDealRemoval(int deal_id);

  // The panel takes taps only while nothing is being added or removed.
  bool TakesTaps() const { return process_state_ == ProcessState::None; }
  States state() const { return state_; }
  ProcessState process_state() const { return process_state_; }
  // A live cell (not deleted) of the amulet; nullptr when there is none.
  AmuletItem* GetCell(std::string_view amulet_id) const;
  const std::map<std::string, AmuletItem*, std::less<>>& amulets() const { return cells_; }
  int amulets_count() const { return amulets_count_; }
  int VisibleItemsCount() const { return visible_count_; }
  engine::Point Position() const { return position_; }
  engine::Point ItemsOffset() const { return items_offset_; }
  engine::Point PlacePoint(int place) const;
  int PageY() const;
  engine::ScrollView* scroll_view() const { return scroll_; }
  engine::Button* amulets_previous_btn() const { return previous_btn_; }
  engine::Button* amulets_next_btn() const { return next_btn_; }
  AmuletContainer* container() const { return container_; }

  // Fired when a bank booster amulet is added and when a booster or subscriber is deleted.
  Delegate<> OnBankStateChanged;

 protected:
  // Use Make.
  explicit AmuletPanel(AmuletContainer* container);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool AtTop() const;
  bool AnyQueued() const;
  void SetProcessState(ProcessState state) { process_state_ = state; }
  void ProcessStep();
  void StartNextRemovals();
  void MakeQueuedAdditions();
  void BringToTop(AmuletItem& cell);
  void StartRemoval(AmuletItem& cell);
  void OnRemoveDelayElapsed();
  AmuletItem* BuildCell(const std::string& amulet_id, int deal_id, int place);
  void AddCell(const std::string& amulet_id, int deal_id);
  void UpdateContentSize(int change);
  void RefreshNavigation();
  void RenumberDeals();
  void OnPreviousClick();
  void OnNextClick();
  void OnPageChanged();

  AmuletContainer* container_;
  std::map<std::string, AmuletItem*, std::less<>> cells_;
  int amulets_count_ = 0;
  std::deque<std::string> add_amulets_queue_;
  std::deque<std::pair<std::string, int>> add_deals_queue_;
  std::deque<std::string> remove_amulets_queue_;
  std::deque<int> remove_deals_queue_;
  bool remove_amulet_process_ = false;
  bool remove_deal_process_ = false;
  States state_ = States::None;
  ProcessState process_state_ = ProcessState::None;
  bool decelerate_ = false;
  std::optional<std::string> removing_;
  engine::Point position_{924, 170};
  engine::Point items_offset_{0, 90};
  double width_ = 90;
  int visible_count_ = 5;
  engine::ScrollView* scroll_ = nullptr;
  engine::Button* previous_btn_ = nullptr;
  engine::Button* next_btn_ = nullptr;
  engine::Timer* remove_delay_timer_ = nullptr;
};

// The amulet panel's part of the map: it takes the amulets and deals the game places
// (`AmuletHost`), tells the house dialogs and the tester's board each amulet's state and time left
// (`MapAmuletNotices`), and gives the tester's board its cells' clocks (`AmuletPanelTester`).
class AmuletContainer : public engine::Widget,
                        public AmuletHost,
                        public MapAmuletNotices,
                        public AmuletPanelTester {
 public:
  static constexpr const char* kId = "amulets_cnt";

  // The map's container: the tap-catching button and the panel; then the amulets that the
  // player's artifacts stand for, once after the update that asks for it.
  static std::shared_ptr<AmuletContainer> Make(ScriptBaseScreen* map);

  Delegate<std::string, Value, std::string>& onChangeAmuletInPanel() override { return on_change_; }
  Delegate<std::string, std::string>& onChangeAmuletActionTimer() override { return on_timer_; }

  void Initialize();
  void Serialize();
  void FocusGain();
  // The one-per-kind rule, then the cell queued; false when refused.
  bool AssignAmulet(const std::string& amulet_id) override;
  // The removal request (the amulet must have a live cell; nothing otherwise).
  void RemoveAmulet(const std::string& amulet_id) override;
  // A deal (its number as text; other text is ignored) takes the first free slot; a sixth is
  // ignored.
  void AssignZqOverlay(const std::string& deal_id) override;
  void DissmissZqOverlay(const std::string& deal_id) override;
  // The tap on a cell: the amulet's own action, else the active amulet info dialog.
  void OnAmuletItemClick(const std::string& amulet_id);
  // The time left of the amulet's live cell; none without one.
  std::optional<double> GetAmuletActionTime(std::string_view amulet_id) const override;
  // The clock of the amulet's cell; none without one.
  std::optional<AmuletCellClock> AmuletClock(std::string_view amulet_id) const override;
  // The amulet's cell and its timer's record count from `start`; nothing without a cell.
  void SetAmuletStartTime(std::string_view amulet_id, double start) override;
  // Takes off the panel the marketing amulets that the kill list condemns now.
  void RemoveKilledAmulets();

  ScriptBaseScreen* screen() const { return screen_; }
  AmuletPanel* amulet_pnl() const { return panel_; }
  engine::Button* back_btn() const { return back_btn_; }

 protected:
  // Use Make.
  explicit AmuletContainer(ScriptBaseScreen* map);

 private:
  ScriptBaseScreen* screen_;
  Delegate<std::string, Value, std::string> on_change_;
  Delegate<std::string, std::string> on_timer_;
  engine::Button* back_btn_ = nullptr;
  AmuletPanel* panel_ = nullptr;
};

}  // namespace qm
