// Cost curves of the lists the town map shows: the trophy room over its achievement groups, the
// notebook over its pages, the quest column over the quests in it, the collections dialog over
// the collections, the bank over the offers held and the main shop over its items, each grown ten
// times three times. On a fresh home at the town map, a subject is grown by copies of its own
// shipped records, its screen or dialog opened and left standing; measured is the processor time of
// a frame with it open (the mean of 240 frames, and the costliest; its opening; for the notebook, a
// page turn; for the collections dialog, its closing and a second opening), beside the reference of
// a map frame before it opened. Goal: a frame costs what is shown, not what exists: at every size
// within 1.5 times the smallest size's frame (plus 0.05 ms for the clock's grain). The quest
// column, which the map shows itself, is also filled from the save as the map's entry fills it, and
// timed: ten times the quests fill in at most fifteen times the last size's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/offers_manager.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/notebook/notebook.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/notebook/notebook_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/selector_screen.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game_session.h"
#include "quest_column_growth.h"
#include "town_map_start.h"

namespace {

using namespace qm;

// The mean processor time of `frames` frames of 16 ms (the work of a second's timer counted), and
// the costliest of them.
struct FrameFigures {
  double mean_ms = 0;
  double worst_ms = 0;
};

FrameFigures MeasureFrames(int frames) {
  FrameFigures f;
  const double begin = bench::FrameCostRecorder::ThreadCpuMs();
  for (int i = 0; i < frames; ++i) {
    const double start = bench::FrameCostRecorder::ThreadCpuMs();
    engine::Frame(16);
    f.worst_ms = std::max(f.worst_ms, bench::FrameCostRecorder::ThreadCpuMs() - start);
  }
  f.mean_ms = (bench::FrameCostRecorder::ThreadCpuMs() - begin) / frames;
  return f;
}

bool Opened(const engine::Dialog* dialog) {
  return dialog && dialog->GetViewState() == engine::ViewState::Opened;
}

// One subject of a curve: how it grows by `n` records, how the map takes them in when it shows
// them itself (timed: it must grow no faster than they do), how it opens (the dialog that shows
// it, or none when the map itself shows it) and what else is measured with it open.
struct Subject {
  std::string name;
  std::function<std::string(int n)> grow;  // empty when it grew; else why not
  std::function<std::string(engine::Screen& map)> fill;
  std::function<engine::Dialog*(engine::Screen& map)> open;
  std::function<void(benchmark::State&, engine::Dialog*)> extra;
};

// The frame and opening figures of each subject's smallest size, which the larger sizes are held
// to, and the last size's filling, which the next (ten times larger) is held to.
struct Smallest {
  double frame_ms = 0;
  double open_ms = 0;
  double fill_ms = 0;
};
std::map<std::string, Smallest>& SmallestSizes() {
  static std::map<std::string, Smallest> figures;
  return figures;
}

void MeasureCurve(benchmark::State& state, const Subject& subject) {
  const int n = static_cast<int>(state.range(0));
  bench::MapInstall install;
  double frame_ms = 0;
  double open_ms = 0;
  double fill_ms = 0;
  for (auto _ : state) {
    ScopedRun run;
    install.Use();
    std::string error;
    engine::Screen* grown = bench::GrownMap(n, subject.grow, error);
    if (!grown) return state.SkipWithError(error.c_str());
    engine::Screen& screen = *grown;
    if (subject.fill) {
      const double fill_start = bench::FrameCostRecorder::ThreadCpuMs();
      if (const std::string failure = subject.fill(screen); !failure.empty())
        return state.SkipWithError(failure.c_str());
      fill_ms = bench::FrameCostRecorder::ThreadCpuMs() - fill_start;
      state.counters["fill_ms"] = fill_ms;
    }
    const FrameFigures map = MeasureFrames(120);
    const double open_start = bench::FrameCostRecorder::ThreadCpuMs();
    engine::Dialog* dialog = subject.open ? subject.open(screen) : nullptr;
    for (int frame = 0; frame < 300 && subject.open && !Opened(dialog); ++frame) engine::Frame(16);
    open_ms = bench::FrameCostRecorder::ThreadCpuMs() - open_start;
    if (subject.open && !Opened(dialog))
      return state.SkipWithError((subject.name + " did not open").c_str());
    const FrameFigures open = MeasureFrames(240);
    frame_ms = open.mean_ms;
    state.SetIterationTime(frame_ms / 1e3);
    state.counters["map_ms"] = map.mean_ms;
    state.counters["worst_ms"] = open.worst_ms;
    state.counters["open_ms"] = open_ms;
    if (subject.extra) subject.extra(state, dialog);
    Entry::onExit();
    UserSaves::FinishSaving();
  }
  Smallest& smallest =
      SmallestSizes().emplace(subject.name, Smallest{frame_ms, open_ms, fill_ms}).first->second;
  // Ten times the records take at most fifteen times the last size's filling: it grows
  // linearly (a quadratic filling takes a hundred times).
  const double last_fill_ms = smallest.fill_ms;
  smallest.fill_ms = fill_ms;
  const bool filled = !subject.fill || fill_ms <= last_fill_ms * 15 + 0.5;
  const bool met = frame_ms <= smallest.frame_ms * 1.5 + 0.05 &&
                   open_ms <= smallest.open_ms * 1.5 + 0.5 && filled;
  char figures[96];
  std::snprintf(figures, sizeof figures, "%.4f ms a frame and %.2f ms its opening",
                smallest.frame_ms, smallest.open_ms);
  std::string fill_goal;
  if (subject.fill) {
    char fill[96];
    std::snprintf(fill, sizeof fill,
                  "; its filling (%.2f ms) within 15x of the last size's %.2f ms", fill_ms,
                  last_fill_ms);
    fill_goal = fill;
  }
  bench::ReportGoal(state,
                    "a frame with " + subject.name + " open at " + std::to_string(n) +
                        " and its opening within 1.5x of the smallest size's " + figures +
                        fill_goal + "; this frame",
                    frame_ms, "ms CPU", met);
}

// ---------------------------------------------------------------- achievements

// Renames the group's levels, each with a copy of its balance record under the new id.
void RenameLevels(const TableRef& group, const std::string& suffix) {
  for (const Value& level : group->ListPart()) {
    if (!level.IsTable()) continue;
    const std::string id = level.AsTable()->RawGet("id").AsString();
    level.AsTable()->RawSet("id", id + suffix);
    const Balance::Ref record = Balance::At({"achievements", Value(id)});
    if (!record.IsNil())
      Balance::StoreInLoadedData({"achievements", Value(id + suffix)},
                                 Value(BalanceDeepCopy(record)));
  }
}

std::string GrowAchievements(int n) {
  const TableRef groups = CommonAchievementsData::Achievements();
  const std::size_t shipped = groups->Length();
  if (shipped == 0) return "no achievement groups";
  for (int i = 1; i <= n; ++i) {
    const TableRef copy = DeepCopy(groups->RawGet(static_cast<double>(1 + i % shipped)).AsTable());
    RenameLevels(copy, "_curve_" + std::to_string(i));
    groups->RawSet(static_cast<double>(groups->Length() + 1), Value(copy));
  }
  Run().Get<CommonAchievements::State>().achievements_data.clear();
  CommonAchievements::Initialize();
  return CommonAchievements::GetNumberOfAchievements() == static_cast<int64_t>(shipped) + n
             ? std::string()
             : "the achievement groups did not grow";
}

void BM_CurveTrophyRoomFrame(benchmark::State& state) {
  MeasureCurve(state, {"the trophy room",
                       GrowAchievements,
                       {},
                       [](engine::Screen& map) -> engine::Dialog* {
                         AchievementsDialog::OpenForUserInstance(&map);
                         return AchievementsDialog::GetInstance(&map);
                       },
                       {}});
}
BENCHMARK(BM_CurveTrophyRoomFrame)->Apply(bench::GrowthSizes);

// ---------------------------------------------------------------- notebook pages

std::string GrowNotebook(int n) {
  Notebook::GetNumberOfValidPages(Notebook::PageType::Char);  // the page data read
  Notebook::State& s = Run().Get<Notebook::State>();
  for (std::size_t tab = 0; tab < s.tabs.size(); ++tab) {
    std::vector<Notebook::Page>& pages = s.tabs[tab].second;
    const auto model = std::find_if(pages.begin(), pages.end(), [](const Notebook::Page& p) {
      return p.activate_type == Notebook::ActivateType::Levelup;
    });
    if (model == pages.end()) return "no level page in the tab " + s.tabs[tab].first;
    Notebook::Page page = *model;
    page.key = Value(1);
    // Before the closing pages, as the data lists them.
    std::vector<Notebook::Page> added;
    for (int i = 1; i <= n; ++i) {
      page.id = "curve_page_" + std::to_string(i);
      added.push_back(page);
    }
    pages.insert(pages.begin() + 1, added.begin(), added.end());
    s.places[tab].clear();
    for (std::size_t i = 0; i < pages.size(); ++i) s.places[tab].emplace(pages[i].id, i);
  }
  s.index.built = false;
  Notebook::CountAllUnreadPages();  // as the map's badge reads them at its arrival
  return {};
}

void BM_CurveNotebookFrame(benchmark::State& state) {
  MeasureCurve(state, {"the notebook",
                       GrowNotebook,
                       {},
                       [](engine::Screen& map) -> engine::Dialog* {
                         return NotebookDialog::OpenInstance(&map);
                       },
                       [](benchmark::State& st, engine::Dialog* dialog) {
                         auto* notebook = dynamic_cast<NotebookDialog*>(dialog);
                         if (!notebook) return;
                         double best = 1e9;
                         for (int turn = 0; turn < 40; ++turn) {
                           const double start = bench::FrameCostRecorder::ThreadCpuMs();
                           if (turn % 2 == 0)
                             notebook->OnNextButtonClick();
                           else
                             notebook->OnPrevButtonClick();
                           best = std::min(best, bench::FrameCostRecorder::ThreadCpuMs() - start);
                           engine::Frame(16);
                         }
                         st.counters["turn_ms"] = best;
                       }});
}
BENCHMARK(BM_CurveNotebookFrame)->Apply(bench::GrowthSizes);

// ---------------------------------------------------------------- quests in the column

void BM_CurveQuestColumnFrame(benchmark::State& state) {
  MeasureCurve(state, {"the quest column", bench::GrowQuests, bench::FillQuestColumn, {}, {}});
}
BENCHMARK(BM_CurveQuestColumnFrame)->Apply(bench::GrowthSizes);

// ---------------------------------------------------------------- collections

void RenameItem(const TableRef& item, const std::string& suffix) {
  if (item) item->RawSet("id", item->RawGet("id").AsString() + suffix);
}

std::string GrowCollections(int n) {
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  const std::size_t shipped = database ? database->Length() : 0;
  if (shipped == 0) return "no collections";
  for (int i = 1; i <= n; ++i) {
    const std::string suffix = "_curve_" + std::to_string(i);
    // Copies of ordinary collections (the first ones), not of event ones.
    const TableRef copy = DeepCopy(database->RawGet(static_cast<double>(1 + i % 4)).AsTable());
    RenameItem(copy, suffix);
    const Value items = copy->RawGet("items");
    if (items.IsTable())
      for (const Value& item : items.AsTable()->ListPart())
        RenameItem(item.TablePtr() ? item.AsTable() : nullptr, suffix);
    const Value final_item = copy->RawGet("final_item");
    RenameItem(final_item.TablePtr() ? final_item.AsTable() : nullptr, suffix);
    database->RawSet(static_cast<double>(database->Length() + 1), Value(copy));
  }
  CollectionsItemsBase::Reload();
  return {};
}

// Beside the curve: the cost of closing the dialog with its button, and of opening it again.
void CloseAndReopenCollections(benchmark::State& state, engine::Dialog* dialog) {
  auto* collections = dynamic_cast<CollectionsDialog*>(dialog);
  if (!collections) return;
  engine::Screen* map = collections->GetScreen();
  const double close_start = bench::FrameCostRecorder::ThreadCpuMs();
  collections->OnCloseBtnClick();
  for (int frame = 0; frame < 300 && dialog->GetViewState() != engine::ViewState::Closed; ++frame)
    engine::Frame(16);
  state.counters["close_ms"] = bench::FrameCostRecorder::ThreadCpuMs() - close_start;
  const double reopen_start = bench::FrameCostRecorder::ThreadCpuMs();
  CollectionsDialog::OpenInstance(map);
  dialog = CollectionsDialog::GetInstance(map);
  for (int frame = 0; frame < 300 && !Opened(dialog); ++frame) engine::Frame(16);
  state.counters["reopen_ms"] = bench::FrameCostRecorder::ThreadCpuMs() - reopen_start;
}

void BM_CurveCollectionsFrame(benchmark::State& state) {
  MeasureCurve(state, {"the collections dialog",
                       GrowCollections,
                       {},
                       [](engine::Screen& map) -> engine::Dialog* {
                         CollectionsDialog::OpenInstance(&map);
                         return CollectionsDialog::GetInstance(&map);
                       },
                       CloseAndReopenCollections});
}
BENCHMARK(BM_CurveCollectionsFrame)->Apply(bench::GrowthSizes);

// ---------------------------------------------------------------- offers

std::string GrowOffers(int n) {
  offersManager::State& offers = Run().Get<offersManager::State>();
  for (int i = 1; i <= n; ++i)
    offers.stored["curve_offer_" + std::to_string(i)] =
        Table::Map({{"price", 5}, {"quantity", 10}, {"item_id", "hint_item"}});
  return {};
}

void BM_CurveBankWithOffersFrame(benchmark::State& state) {
  MeasureCurve(state, {"the bank",
                       GrowOffers,
                       {},
                       [](engine::Screen& map) -> engine::Dialog* {
                         MoneyDialogContainer* money = MoneyDialogContainer::Of(&map);
                         if (!money) return nullptr;
                         money->onUserWantsBuySomething();
                         return money->createCommonMonetizationDialog();
                       },
                       {}});
}
BENCHMARK(BM_CurveBankWithOffersFrame)->Apply(bench::GrowthSizes);

// ---------------------------------------------------------------- shop items

std::string GrowShop(int n) {
  const Balance::Ref energy = Balance::At({"shop_items", "energy"});
  const std::size_t shipped = energy.Length();
  if (shipped == 0) return "no energy section in the shop";
  const TableRef model = BalanceDeepCopy(energy.Get(Value(1)));
  for (int i = 1; i <= n; ++i) {
    TableRef copy = DeepCopy(model);
    copy->RawSet("id", "curve_shop_item_" + std::to_string(i));
    Balance::StoreInLoadedData({"shop_items", "energy", Value(static_cast<double>(shipped + i))},
                               Value(copy));
  }
  CommonShopData::Initialize();
  return {};
}

void BM_CurveMainShopFrame(benchmark::State& state) {
  MeasureCurve(state, {"the main shop",
                       GrowShop,
                       {},
                       [](engine::Screen& map) -> engine::Dialog* {
                         ShopContainer* shop = ShopContainer::Of(&map);
                         if (!shop) return nullptr;
                         shop->OpenMainShopDialog();
                         return shop->shop_main_dlg();
                       },
                       {}});
}
BENCHMARK(BM_CurveMainShopFrame)->Apply(bench::GrowthSizes);

}  // namespace
