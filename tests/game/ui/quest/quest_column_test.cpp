// The quest column on a playing screen that hosts it as the town map does, with the shipped quests,
// layouts and balance, on the four devices: its paging buttons, event quests on top, removals
// taken in the order they came, a time-limited quest's countdown and removal, and cells built only
// for the rows in view and bound again to the rows coming into view, with their effects on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/run.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/screen_loader.h"
#include "engine/timer.h"
#include "engine/tree_dump.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/store/user_saves.h"
#include "game/top/main/absent_modules.h"
#include "game/top/screens/game_dialogs.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

constexpr const char* kTimedQuest = "StoryLineQuest_TimedDelivery";
constexpr SelectorSkins kEvent = SelectorSkins::FESTIVAL;

// A playing screen with the quest column, showing it to the quest engine as the town map does.
class QuestColumnScreen : public PlayScreen {
 public:
  explicit QuestColumnScreen(std::string id) : PlayScreen(std::move(id), nullptr) {}
  ~QuestColumnScreen() override {
    if (HasRun() && column_) QuestManager::DropColumn(*column_);
  }

  QuestContainer* column() {
    if (!column_) {
      std::shared_ptr<QuestContainer> quests = QuestContainer::Make(this);
      column_ = Attach(quests);
      SetField(QuestContainer::kId, quests);
      QuestManager::ShowColumn(*column_);
      column_->Initialize();
      column_->Deserialize();
    }
    return column_;
  }

  // The column made anew from the save, as the next start of the game makes it: `early` runs
  // between the rebuild of the cells and the restore of the queues, where the map's arrival
  // gives its first quests.
  QuestContainer* Restart(const std::function<void()>& early = {}) {
    if (column_) {
      column_->Serialize();
      column_->Unload();
      QuestManager::DropColumn(*column_);
      column_->Detach();
      column_ = nullptr;
    }
    std::shared_ptr<QuestContainer> quests = QuestContainer::Make(this);
    column_ = Attach(quests);
    SetField(QuestContainer::kId, quests);
    QuestManager::ShowColumn(*column_);
    column_->Initialize();
    if (early) early();
    column_->Deserialize();
    return column_;
  }

  QuestNotices& GetQuestNotices() { return column()->notices(); }
  bool AssignToQuestPanel(const std::string& quest_id) {
    return column()->AssignToQuestPanel(quest_id);
  }

 private:
  QuestContainer* column_ = nullptr;
};

struct ColumnCase {
  DeviceCase device;
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << c.device.name;
}

class QuestColumnTest : public RunTest, public ::testing::WithParamInterface<ColumnCase> {
 protected:
  void SetUp() override {
    UseDevice(GetParam().device);
    StandInsForModulesNotBuilt();
    RegisterGameDialogs();
    LoadShippedCatalogue(GetParam().device.device_class == std::string(engine::kSmartphoneClass));
    std::filesystem::create_directories(home_.path() / "user");
    engine::SetUserFolder((home_.path() / "user").string());
    services::Install(analytics_);
    UserSaves::Prepare();
    UserSaves::CreateNewUserData();
    User::Initialize();
    for (const std::string& house : Locations::HousesListId()) User::InitializeHouseData(house);
    Random::Seed(20260101);
    QuestManager::Initialize();
    engine::LoadRequest request;
    request.screen_id = "SelectorScreen";
    request.create = [] { return engine::MakeScreen<QuestColumnScreen>("SelectorScreen"); };
    engine::LoadScreen(std::move(request));
    for (int i = 0; i < 200 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    screen_ = dynamic_cast<QuestColumnScreen*>(engine::CurrentScreen());
    ASSERT_NE(screen_, nullptr);
    panel_ = screen_->column()->quest_pnl();
  }

  // Ordinary quests that may be given now and settle in the column as they are: no dynamic
  // count and no time limit.
  static std::vector<std::string> OrdinaryQuests(std::size_t n) {
    std::vector<std::string> ids;
    for (const std::string& id : QuestManager::GetState().order) {
      if (ids.size() == n) break;
      if (QuestsAccess::GetQuestEventType(id) != SelectorSkins::AUTUMN ||
          Balance::IsQuestHasTimeLimit(id) || !QuestManager::IsQuestAllowed(id))
        continue;
      ids.push_back(id);
    }
    return ids;
  }
  // A quest of the event, which runs (as the support mode forces it) with its amulet on the
  // panel.
  static std::string EventQuest() {
    Support::SetEventEnabled(Table::Map({{Value(EnumNumber(kEvent)), Value(true)}}));
    User::SetCurrentSelectorSkin(kEvent);
    if (std::optional<std::string> amulet = Balance::GetEventAmuletId(kEvent))
      User::AmuletInitialize(*amulet);
    for (const std::string& id : QuestManager::GetState().order)
      if (QuestsAccess::GetQuestEventType(id) == kEvent && QuestManager::IsQuestAllowed(id))
        return id;
    return "";
  }

  // Gives the quest through the column and lets the column settle.
  void Give(const std::string& quest_id) {
    ASSERT_TRUE(screen_->AssignToQuestPanel(quest_id)) << quest_id;
    engine::Pump(3000);
    ASSERT_NE(panel_->GetRow(quest_id), nullptr) << quest_id;
  }
  int Row(const std::string& quest_id) const {
    const QuestRow* row = panel_->GetRow(quest_id);
    return row ? row->index : -1;
  }
  bool HandShown(const std::string& quest_id) const {
    QuestItem* cell = panel_->GetCell(quest_id);
    return cell && cell->IsHandShown();
  }
  // Every row the column shows has its cell, standing at its row's place, and no cell stands for
  // a row out of view: the column builds no more than about a page of cells.
  void ExpectCellsOfTheRowsInView(const std::vector<std::string>& quests) const {
    for (const std::string& id : quests) {
      const QuestRow* row = panel_->GetRow(id);
      ASSERT_NE(row, nullptr) << id;
      QuestItem* cell = panel_->GetCell(id);
      if (panel_->IsRowShown(row->index)) {
        ASSERT_NE(cell, nullptr) << id << " at row " << row->index << " on page "
                                 << panel_->PageY();
        EXPECT_NEAR(cell->y(), panel_->RowPoint(row->index).y, 0.01) << id;
        EXPECT_TRUE(cell->IsVisible()) << id;
      } else {
        EXPECT_EQ(cell, nullptr) << id << " at row " << row->index << " on page "
                                 << panel_->PageY();
      }
    }
  }
  bool Shown(const char* field) const {
    engine::Widget* w = panel_->GetField(field);
    return w && w->IsVisible();
  }
  // Taps a paging button and lets the column scroll.
  void TapButton(const char* button) {
    engine::Widget* b = panel_->GetField(button);
    ASSERT_NE(b, nullptr) << button;
    Tap(b);
    engine::Pump(1000);
  }

  std::shared_ptr<services::LocalAnalytics> analytics_ =
      std::make_shared<services::LocalAnalytics>("");
  QuestColumnScreen* screen_ = nullptr;
  QuestsPanel* panel_ = nullptr;
};

TEST_P(QuestColumnTest, PagesWhenTheQuestsOutnumberTheVisibleRows) {
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible + 1));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible + 1));
  for (int i = 0; i < visible; ++i) Give(quests[static_cast<std::size_t>(i)]);
  EXPECT_FALSE(Shown("quests_previous_btn"));
  EXPECT_FALSE(Shown("quests_next_btn")) << "as many quests as rows fit without paging";

  Give(quests.back());
  EXPECT_FALSE(Shown("quests_previous_btn"));
  EXPECT_TRUE(Shown("quests_next_btn"));
  TapButton("quests_next_btn");
  EXPECT_EQ(panel_->PageY(), 1);
  EXPECT_TRUE(Shown("quests_previous_btn"));
  EXPECT_FALSE(Shown("quests_next_btn"));
  TapButton("quests_next_btn");
  EXPECT_EQ(panel_->PageY(), 1) << "no page past the last quest";
  TapButton("quests_previous_btn");
  EXPECT_EQ(panel_->PageY(), 0);
  EXPECT_FALSE(Shown("quests_previous_btn"));
  EXPECT_TRUE(Shown("quests_next_btn"));
}

TEST_P(QuestColumnTest, EventQuestsStayOnTopAndNewQuestsEnterBelowThem) {
  const std::vector<std::string> quests = OrdinaryQuests(3);
  ASSERT_EQ(quests.size(), 3u);
  Give(quests[0]);
  Give(quests[1]);
  EXPECT_EQ(Row(quests[1]), 0) << "the newest ordinary quest leads";
  EXPECT_EQ(Row(quests[0]), 1);

  const std::string event = EventQuest();
  ASSERT_FALSE(event.empty());
  Give(event);
  EXPECT_EQ(Row(event), 0);
  EXPECT_EQ(Row(quests[1]), 1);
  EXPECT_EQ(Row(quests[0]), 2);

  Give(quests[2]);
  EXPECT_EQ(Row(event), 0) << "an ordinary quest never goes above an event quest";
  EXPECT_EQ(Row(quests[2]), 1);
  EXPECT_EQ(Row(quests[1]), 2);
  EXPECT_EQ(Row(quests[0]), 3);

  // An update moves an ordinary quest to the first ordinary row, still below the event.
  screen_->GetQuestNotices().onQuestUpdateCallback(quests[0]);
  engine::Pump(3000);
  EXPECT_EQ(Row(event), 0);
  EXPECT_EQ(Row(quests[0]), 1);
  EXPECT_EQ(Row(quests[2]), 2);
  EXPECT_EQ(Row(quests[1]), 3);
}

// Quests advanced together each take the first row in turn: the last advanced leads and the rest
// keep their order below them. A hand swings only on a row the column shows, and stops on a row
// the column pages away from.
TEST_P(QuestColumnTest, QuestsAdvancedTogetherTakeTheTopRowsAndOnlyShownRowsKeepAHand) {
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible + 3));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible + 3));
  for (const std::string& quest : quests) Give(quest);
  std::vector<std::string> order(quests.size());
  for (const std::string& quest : quests) {
    ASSERT_GE(Row(quest), 0);
    order[static_cast<std::size_t>(Row(quest))] = quest;
  }
  // The last row (out of view), one in view and the one above the last.
  const std::vector<std::string> advanced = {order.back(), order[2], order[order.size() - 2]};
  for (const std::string& quest : advanced) screen_->GetQuestNotices().onQuestUpdateCallback(quest);
  engine::Pump(1000);

  std::vector<std::string> expected(advanced.rbegin(), advanced.rend());
  for (const std::string& quest : order)
    if (std::find(advanced.begin(), advanced.end(), quest) == advanced.end())
      expected.push_back(quest);
  for (std::size_t row = 0; row < expected.size(); ++row)
    EXPECT_EQ(Row(expected[row]), static_cast<int>(row));
  const auto check_hands = [&] {
    for (const std::string& quest : quests) {
      if (HandShown(quest)) {
        EXPECT_TRUE(panel_->IsRowShown(Row(quest))) << quest << " at row " << Row(quest);
      }
    }
  };
  check_hands();
  for (const std::string& quest : advanced) EXPECT_TRUE(HandShown(quest));

  TapButton("quests_next_btn");
  ASSERT_EQ(panel_->PageY(), 1);
  EXPECT_FALSE(HandShown(expected[0]));
  check_hands();
}

// At a start every quest of the column is checked, in the order the save lists them, and with the
// tutorial on each update brings its quest to the first row at once: the last checked leads (the
// cells move together once the checks end, to where one update after another leaves them).
TEST_P(QuestColumnTest, AStartWithTheTutorialOnBringsEachCheckedQuestToTheTopInTurn) {
  const std::vector<std::string> quests = OrdinaryQuests(7);
  ASSERT_EQ(quests.size(), 7u);
  for (const std::string& id : quests) Give(id);
  User::setTutorialActive(true);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    std::vector<std::string> checked;
    for (const auto& [id, entry] : User::GetAllowedQuestInPanel()->Entries())
      if (id.IsString()) checked.push_back(id.AsString());
    ASSERT_EQ(checked.size(), quests.size());
    panel_ = screen_->Restart()->quest_pnl();
    for (std::size_t row = 0; row < checked.size(); ++row)
      EXPECT_EQ(Row(checked[checked.size() - 1 - row]), static_cast<int>(row)) << row;
    engine::Pump(1000);
  }
}

// Rows that are not a cell each (two cells on one row) still go by the rule, one update after
// another: the cells above the updated one go a row down, and those on its row go to the top.
TEST_P(QuestColumnTest, AnUpdateOnARowTwoCellsShareFollowsTheRuleCellByCell) {
  const std::vector<std::string> quests = OrdinaryQuests(3);
  ASSERT_EQ(quests.size(), 3u);
  for (const std::string& id : quests) Give(id);  // rows: quests[2], [1], [0]
  panel_->GetCell(quests[0])->SetIndex(1);        // sharing the row of quests[1]
  User::setTutorialActive(true);
  screen_->GetQuestNotices().onQuestUpdateCallback(quests[0]);
  engine::Pump(1000);
  EXPECT_EQ(Row(quests[2]), 1);
  EXPECT_EQ(Row(quests[1]), 0);
  EXPECT_EQ(Row(quests[0]), 0);
}

TEST_P(QuestColumnTest, RemovalsAreTakenInTheOrderTheyCameAndTheRowsCloseUp) {
  const std::vector<std::string> quests = OrdinaryQuests(3);
  ASSERT_EQ(quests.size(), 3u);
  for (const std::string& id : quests) Give(id);  // rows: quests[2], [1], [0]

  QuestNotices& notices = screen_->GetQuestNotices();
  notices.onQuestRemoveCallback(quests[0]);
  notices.onQuestRemoveCallback(quests[2]);
  std::vector<std::string> gone;
  bool first_went_to_top = false;
  for (int frame = 0; frame < 1000 && gone.size() < 2; ++frame) {
    engine::Frame(16);
    for (const std::string& id : {quests[0], quests[2]}) {
      QuestItem* cell = panel_->GetCell(id);
      if (id == quests[0] && cell && cell->GetState() == QuestItem::States::Remove && gone.empty())
        first_went_to_top = cell->GetIndex() == 0;
      if (!User::IsQuestInPanel(id) && std::find(gone.begin(), gone.end(), id) == gone.end())
        gone.push_back(id);
    }
  }
  EXPECT_EQ(gone, (std::vector<std::string>{quests[0], quests[2]}));
  EXPECT_TRUE(first_went_to_top) << "a quest being removed is shown at the top first";
  EXPECT_EQ(Row(quests[1]), 0);
  EXPECT_EQ(panel_->quests_count(), 1);
}

TEST_P(QuestColumnTest, ATimeLimitedQuestCountsDownAndLeavesWhenItsTimeIsUp) {
  ASSERT_TRUE(Balance::IsQuestHasTimeLimit(kTimedQuest));
  const double action_time = Balance::GetQuestActionTime(kTimedQuest).value_or(0);
  ASSERT_GT(action_time, 3600);
  Give(kTimedQuest);
  auto* timer = dynamic_cast<engine::Label*>(
      panel_->GetCell(kTimedQuest)->GetField("quest_action_timer_lbl"));
  ASSERT_NE(timer, nullptr);
  const std::string at_start = timer->text();
  EXPECT_FALSE(at_start.empty());

  engine::SetDeviceTime(engine::DeviceTime() + action_time - 60);
  engine::Pump(1100);
  EXPECT_NE(timer->text(), at_start) << "the countdown follows the clock";
  EXPECT_TRUE(User::IsQuestInPanel(kTimedQuest)) << "a minute is left";

  engine::SetDeviceTime(engine::DeviceTime() + 60);
  engine::Pump(8000);
  EXPECT_FALSE(User::IsQuestInPanel(kTimedQuest));
  EXPECT_FALSE(User::IsQuestCompleted(kTimedQuest)) << "a quest whose time ran out is not paid";
  EXPECT_EQ(panel_->quests_count(), 0);
}

// A quest given while the map's arrival is still restoring the column (the tutorial's skip gives
// the first quests before the saved queues come back) gets its cell behind the quests the save
// still queued.
TEST_P(QuestColumnTest, AQuestGivenBeforeTheQueuesAreRestoredKeepsItsPlaceInTheQueue) {
  const std::vector<std::string> quests = OrdinaryQuests(2);
  ASSERT_EQ(quests.size(), 2u);
  User::setTutorialActive(false);  // the cells come 500 ms after the column settles
  // The first is given and the game ends before its cell comes: the save queues it.
  ASSERT_TRUE(screen_->AssignToQuestPanel(quests[0]));
  screen_->Restart([&] { ASSERT_TRUE(screen_->AssignToQuestPanel(quests[1])); });
  panel_ = screen_->column()->quest_pnl();
  EXPECT_EQ(std::vector<std::string>(panel_->add_quests_queue().begin(),
                                     panel_->add_quests_queue().end()),
            quests);
  engine::Pump(3000);
  ASSERT_NE(panel_->GetRow(quests[0]), nullptr);
  ASSERT_NE(panel_->GetRow(quests[1]), nullptr);
  EXPECT_EQ(Row(quests[1]), 0) << "the quest given last leads";
  EXPECT_EQ(Row(quests[0]), 1);
  EXPECT_TRUE(User::IsQuestInPanel(quests[0]));
  EXPECT_TRUE(User::IsQuestInPanel(quests[1]));

  // Both still stand after the next start, with nothing queued.
  panel_ = screen_->Restart()->quest_pnl();
  EXPECT_TRUE(panel_->add_quests_queue().empty());
  EXPECT_NE(panel_->GetRow(quests[0]), nullptr);
  EXPECT_NE(panel_->GetRow(quests[1]), nullptr);
}

// After a start with more quests than rows fit, the column is the layout's whole column: every
// cell takes its tap, paging down to the ones below, and the tap-blocking button covers it.
TEST_P(QuestColumnTest, AfterARestartWithMoreQuestsThanRowsEveryCellTakesItsTap) {
  const int visible = panel_->visible_items_count();
  for (int extra : {1, 2}) {
    SCOPED_TRACE(extra);
    const std::vector<std::string> quests =
        OrdinaryQuests(static_cast<std::size_t>(visible + extra));
    ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible + extra));
    for (const std::string& id : quests)
      if (!panel_->GetRow(id)) Give(id);
    QuestContainer* column = screen_->Restart();
    panel_ = column->quest_pnl();
    engine::Pump(1000);
    ASSERT_EQ(panel_->quests_count(), visible + extra);
    const engine::Rect area = panel_->scroll_view()->rect();
    EXPECT_EQ(area.h, visible * panel_->items_offset().y);
    EXPECT_GT(area.w, 0);
    const engine::Rect blocker = column->back_btn()->rect();
    EXPECT_EQ(blocker.y, area.y);
    EXPECT_EQ(blocker.h, area.h);

    std::vector<std::string> opened;
    for (int page = 0; page <= extra; ++page) {
      if (page > 0) TapButton("quests_next_btn");
      ASSERT_EQ(panel_->PageY(), page);
      for (const std::string& id : quests) {
        if (Row(id) < page || Row(id) >= page + visible) continue;
        QuestItem* cell = panel_->GetCell(id);
        ASSERT_NE(cell, nullptr) << id << " in view";
        if (std::find(opened.begin(), opened.end(), id) != opened.end()) continue;
        Tap(cell->GetField("quest_btn"));
        engine::Pump(1000);
        QuestConditionDialog* dialog = column->quest_condition_dlg();
        ASSERT_TRUE(dialog && dialog->IsOpen()) << id << " at row " << cell->GetIndex();
        EXPECT_EQ(dialog->quest_id(), id);
        opened.push_back(id);
        dialog->Close();
        engine::Pump(1000);
      }
    }
    EXPECT_EQ(opened.size(), quests.size());
    TapButton("quests_previous_btn");
    TapButton("quests_previous_btn");
  }
}

// Over three pages of quests the column builds the cells of the rows in view only: page by page
// down with its button and back, at a start on a saved page, and dragged half a row.
TEST_P(QuestColumnTest, OnlyTheRowsInViewHaveCellsAsTheColumnScrolls) {
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible * 3));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible * 3));
  for (const std::string& id : quests) Give(id);
  ExpectCellsOfTheRowsInView(quests);
  const int last = panel_->quests_count() - visible;
  for (int page = 1; page <= last; ++page) {
    TapButton("quests_next_btn");
    ASSERT_EQ(panel_->PageY(), page);
    ExpectCellsOfTheRowsInView(quests);
  }
  for (int page = last - 1; page >= last - 2; --page) {
    TapButton("quests_previous_btn");
    ASSERT_EQ(panel_->PageY(), page);
    ExpectCellsOfTheRowsInView(quests);
  }
  // The next start opens on the saved page with the cells of its rows, and keeps them as the
  // column settles.
  panel_ = screen_->Restart()->quest_pnl();
  EXPECT_EQ(panel_->PageY(), last - 2);
  ExpectCellsOfTheRowsInView(quests);
  engine::Pump(1000);
  ExpectCellsOfTheRowsInView(quests);

  // Between pages the rows part in view have their cells too.
  const double step = panel_->items_offset().y;
  panel_->scroll_view()->ScrollTo(0, panel_->scroll_view()->Offset().y + step / 2);
  const int first = static_cast<int>(panel_->scroll_view()->Offset().y / step);
  for (int row = first; row <= first + visible; ++row) {
    const auto in_row = std::find_if(quests.begin(), quests.end(),
                                     [&](const std::string& id) { return Row(id) == row; });
    ASSERT_NE(in_row, quests.end()) << row;
    EXPECT_NE(panel_->GetCell(*in_row), nullptr) << "row " << row << " part in view";
  }
}

// Scrolling to a quest far down (the adviser's pointer) builds its cell at once, where the
// scroll ends; bringing its row into view (the tutorial's hint) does so without a scroll.
TEST_P(QuestColumnTest, AQuestScrolledToHasItsCellBeforeTheScrollEnds) {
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible * 3));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible * 3));
  for (const std::string& id : quests) Give(id);
  const std::string far = quests.front();  // given first, so on the last row
  const std::string next_far = quests[1];
  ASSERT_EQ(Row(far), panel_->quests_count() - 1);
  ASSERT_EQ(panel_->GetCell(far), nullptr);

  screen_->column()->ScrollQuestPanelToQuest(far);
  QuestItem* cell = panel_->GetCell(far);
  ASSERT_NE(cell, nullptr) << "built as the scroll starts";
  engine::Pump(1000);
  EXPECT_TRUE(panel_->IsRowShown(Row(far)));
  EXPECT_EQ(panel_->GetCell(far), cell) << "the same cell at the end of the scroll";
  EXPECT_NEAR(cell->y(), panel_->RowPoint(Row(far)).y, 0.01);
  ExpectCellsOfTheRowsInView(quests);

  TapButton("quests_previous_btn");
  TapButton("quests_previous_btn");
  panel_->scroll_view()->ScrollToPage(0, 0, false);
  ASSERT_EQ(panel_->GetCell(next_far), nullptr);
  screen_->column()->ShowQuestRow(next_far);
  EXPECT_TRUE(panel_->IsRowShown(Row(next_far)));
  ASSERT_NE(panel_->GetCell(next_far), nullptr);
  ExpectCellsOfTheRowsInView(quests);
}

// What a cell shows and holds: its tree, its effects on the column, its timers, its fields, its
// hand and its row.
std::string CellPicture(const QuestItem& cell) {
  std::string out = engine::DumpTree(cell);
  for (const char* id : {"shining_effect", "quest_progress_effect", "complete_effect"}) {
    const engine::Widget* effect = cell.GetField(id);
    out += std::string(id) + ": ";
    if (!effect) {
      out += "none\n";
      continue;
    }
    out += engine::DumpTree(*effect);
    out += effect->parent() == cell.quest_panel() ? "on the column\n" : "off the column\n";
  }
  for (const char* id : {"complete_particle_effect_timer", "quest_action_timer"}) {
    const engine::Timer* timer = cell.GetTimer(id);
    out += std::string(id) + (!timer               ? " none\n"
                              : timer->IsRunning() ? " running\n"
                                                   : " stopped\n");
  }
  for (const std::string& field : cell.FieldNames()) out += "field " + field + "\n";
  out += cell.IsHandShown() ? "hand shown\n" : "no hand\n";
  return out + "row " + std::to_string(cell.GetIndex()) + " " +
         QuestItem::StateName(cell.GetState());
}

// The kind of quest a cell shows, the first that fits.
std::string CellKind(const QuestItem& cell) {
  if (cell.row()->timed) return "timed";
  if (cell.IsEvent()) return "event";
  if (cell.IsHandShown()) return "with a hand";
  return cell.GetState() == QuestItem::States::OnPanel ? "on the panel" : "new";
}

// As the column scrolls down its pages and back, the cells of the rows leaving the view are bound
// to the rows coming in: each bound cell shows exactly what a new cell of its quest shows (its
// name, pictures, texts, effects, timers, hand and row), whatever quest it showed before (timed,
// an event's, with its hand up, new or on the panel), and a tap on it opens its new quest.
TEST_P(QuestColumnTest, ACellBoundToAnotherQuestShowsWhatANewCellOfThatQuestShows) {
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible * 3));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible * 3));
  for (const std::string& id : quests) Give(id);
  ASSERT_TRUE(Balance::IsQuestHasTimeLimit(kTimedQuest));
  Give(kTimedQuest);
  const std::string event = EventQuest();
  ASSERT_FALSE(event.empty());
  Give(event);
  // A quest advanced shows its hand on the first page; one down the column stands on the panel.
  const std::string advanced = quests[static_cast<std::size_t>(visible * 2)];
  screen_->GetQuestNotices().onQuestUpdateCallback(advanced);
  engine::Pump(1000);
  ASSERT_TRUE(HandShown(advanced));
  screen_->column()->SetQuestOnPanel(quests[static_cast<std::size_t>(visible)]);

  // Every cell seen so far, with the quest and the kind it showed when last seen.
  std::map<const QuestItem*, std::pair<std::string, std::string>> seen;
  std::set<std::string> from;
  std::set<std::string> to;
  const auto look = [&] {
    std::vector<std::pair<std::string, QuestItem*>> bound;
    for (const auto& [id, cell] : panel_->quests()) {
      const auto before = seen.find(cell);
      if (before == seen.end() || before->second.first == id) continue;
      SCOPED_TRACE(before->second.first + " (" + before->second.second + ") bound to " + id);
      from.insert(before->second.second);
      to.insert(CellKind(*cell));
      std::shared_ptr<QuestItem> fresh =
          QuestItem::Make(id, panel_, std::make_shared<QuestRow>(*cell->row()));
      fresh->MoveTo(panel_->RowPoint(cell->GetIndex()));
      fresh->TakeUpRowState();
      EXPECT_EQ(CellPicture(*cell), CellPicture(*fresh));
      fresh->Delete();
      bound.emplace_back(id, cell);
    }
    for (const auto& [id, cell] : bound) {
      Tap(cell->GetField("quest_btn"));
      engine::Pump(1000);
      QuestConditionDialog* dialog = screen_->column()->quest_condition_dlg();
      ASSERT_TRUE(dialog && dialog->IsOpen()) << id;
      EXPECT_EQ(dialog->quest_id(), id);
      dialog->Close();
      engine::Pump(1000);
    }
    for (const auto& [id, cell] : panel_->quests()) seen[cell] = {id, CellKind(*cell)};
  };
  // Each page comes at once, so that a cell is looked at where it was bound.
  const auto to_page = [&](int page) {
    panel_->scroll_view()->ScrollToPage(0, page, false);
    engine::Pump(100);
    ASSERT_EQ(panel_->PageY(), page);
    look();
  };
  look();
  const int last = panel_->quests_count() - visible;
  for (int page = 1; page <= last; ++page) to_page(page);
  for (int page = last - 1; page >= 0; --page) to_page(page);
  ASSERT_EQ(panel_->PageY(), 0);
  EXPECT_EQ(from, (std::set<std::string>{"event", "new", "on the panel", "timed", "with a hand"}));
  EXPECT_EQ(to, (std::set<std::string>{"event", "new", "on the panel", "timed"}));
}

// Where each of a cell's effects stands from the cell.
constexpr const char* kCellEffects[] = {"shining_effect", "quest_progress_effect",
                                        "complete_effect", "quest_sign_effect"};
std::vector<engine::Point> EffectOffsets(const QuestItem& cell) {
  std::vector<engine::Point> offsets;
  for (const char* id : kCellEffects) {
    const engine::Widget* effect = cell.GetField(id);
    offsets.push_back(effect ? engine::Point{effect->x() - cell.x(), effect->y() - cell.y()}
                             : engine::Point{});
  }
  return offsets;
}

// As the column scrolls a row down, every frame, the effects of each cell it shows stand where
// they stand on a cell at rest, the running update effect of the top row's cell among them; the
// cell that left the view takes its effects off the column with it.
TEST_P(QuestColumnTest, ACellsEffectsStayOnItAsTheColumnScrolls) {
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible * 2));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible * 2));
  for (const std::string& id : quests) Give(id);
  const std::string advanced = quests.front();
  screen_->GetQuestNotices().onQuestUpdateCallback(advanced);
  engine::Pump(1000);
  QuestItem* cell = panel_->GetCell(advanced);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(Row(advanced), 0);
  ASSERT_TRUE(cell->quest_progress_effect()->IsRunning());
  const std::vector<engine::Point> at_rest = EffectOffsets(*cell);

  engine::Widget* next = panel_->GetField("quests_next_btn");
  ASSERT_NE(next, nullptr);
  const double top = cell->y();
  bool moved = false;
  Tap(next);
  for (double t = 0; t < 1000; t += 16) {
    for (const auto& [id, shown] : panel_->quests()) {
      const std::vector<engine::Point> offsets = EffectOffsets(*shown);
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        ASSERT_NEAR(offsets[i].x, at_rest[i].x, 0.01)
            << id << " " << kCellEffects[i] << " at " << t;
        ASSERT_NEAR(offsets[i].y, at_rest[i].y, 0.01)
            << id << " " << kCellEffects[i] << " at " << t;
      }
    }
    if (panel_->GetCell(advanced) == cell && cell->y() != top) moved = true;
    engine::Frame(16);
  }
  ASSERT_EQ(panel_->PageY(), 1);
  EXPECT_TRUE(moved) << "the top row's cell left before the column moved it";
  EXPECT_EQ(panel_->GetCell(advanced), nullptr);
  // Every effect on the column is one of a cell the column shows.
  std::set<const engine::Widget*> shown_effects;
  for (const auto& [id, shown] : panel_->quests())
    for (const char* effect : kCellEffects) shown_effects.insert(shown->GetField(effect));
  for (const engine::WidgetRef& child : panel_->children()) {
    if (!dynamic_cast<const engine::ParticleEmitter*>(child.get())) continue;
    EXPECT_TRUE(shown_effects.contains(child.get())) << child->id() << " left on the column";
  }
}

// A time-limited quest whose row is out of view still leaves when its time is up, and a rebuilt
// cell of a row whose time ran out asks for no second removal.
TEST_P(QuestColumnTest, ATimeLimitedQuestOutOfViewLeavesWhenItsTimeIsUp) {
  ASSERT_TRUE(Balance::IsQuestHasTimeLimit(kTimedQuest));
  const double action_time = Balance::GetQuestActionTime(kTimedQuest).value_or(0);
  Give(kTimedQuest);
  const int visible = panel_->visible_items_count();
  const std::vector<std::string> quests = OrdinaryQuests(static_cast<std::size_t>(visible));
  ASSERT_EQ(quests.size(), static_cast<std::size_t>(visible));
  for (const std::string& id : quests) Give(id);
  ASSERT_FALSE(panel_->IsRowShown(Row(kTimedQuest)));
  ASSERT_EQ(panel_->GetCell(kTimedQuest), nullptr);

  int removals = 0;
  screen_->GetQuestNotices().onQuestRemoveCallback.Add(this, [&](const std::string& id) {
    if (id == kTimedQuest) ++removals;
  });
  engine::SetDeviceTime(engine::DeviceTime() + action_time);
  engine::Pump(8000);
  EXPECT_EQ(removals, 1);
  EXPECT_FALSE(User::IsQuestInPanel(kTimedQuest));
  EXPECT_FALSE(User::IsQuestCompleted(kTimedQuest));
  EXPECT_EQ(panel_->quests_count(), visible);
  screen_->GetQuestNotices().onQuestRemoveCallback.Remove(this);
}

// The giver's name, in every layout of the condition dialog (one to three tasks, and a
// time-limited quest), stands above the first task row.
TEST_P(QuestColumnTest, TheGiversNameStandsClearOfTheFirstTaskRow) {
  StoreInfo::InstallDefault();  // the dialog's money panel names the store's currency
  std::vector<std::string> quests;
  for (std::size_t tasks = 1; tasks <= 3; ++tasks)
    for (const std::string& id : OrdinaryQuests(QuestManager::GetState().order.size()))
      if (QuestsAccess::GetQuestData(id)->Tasks.size() == tasks) {
        quests.push_back(id);
        break;
      }
  ASSERT_GE(quests.size(), 2u) << "no quests of one and two tasks";
  quests.push_back(kTimedQuest);
  QuestContainer* column = screen_->column();
  for (const std::string& id : quests) {
    Give(id);
    column->OpenQuestConditionDialog(id);
    engine::Pump(1500);
    QuestConditionDialog* dialog = column->quest_condition_dlg();
    ASSERT_NE(dialog, nullptr) << id;
    engine::Widget* name = dialog->GetField("quest_giver_lbl");
    engine::Widget* row = dialog->GetField("task_01_cnt");
    ASSERT_TRUE(name && row) << id;
    engine::Widget* back = row->GetField("task_back_img");
    const double row_top = std::min(row->rect().y, back ? back->rect().y : row->rect().y);
    EXPECT_LE(name->rect().y + name->rect().h, row_top)
        << id << " with " << QuestsAccess::GetQuestData(id)->Tasks.size() << " tasks";
    dialog->Close();
    engine::Pump(1500);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, QuestColumnTest,
                         ::testing::Values(ColumnCase{kTablet43}, ColumnCase{kTablet169},
                                           ColumnCase{kPhone}, ColumnCase{kNotchedPhone}),
                         ByDeviceName());

}  // namespace
}  // namespace qm::testing
