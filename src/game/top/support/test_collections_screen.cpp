// The memory test screen.
#include "game/top/support/test_collections_screen.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/diagnostics.h"
#include "engine/html_log.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_log.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/kit/screens/screen_registry.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"

namespace qm {

// Estimates the size of the large data tables by deep-copying each and reading how far the heap
// grows. OnFadeIn drives it: log, measure, reclaim, log again, in that order, so the two log
// entries compare the heap around the whole test.
void TestCollectionsScreen::Define() {
  ScreenRegistry::DefineModuleClass<TestCollectionsScreen>(kModule, std::string(kScreenId));
}

TestCollectionsScreen::TestCollectionsScreen(std::string id)
    : TestScreenBase(std::move(id), "Home") {}

std::vector<TestCollectionsScreen::HeldData> TestCollectionsScreen::MeasuredData() {
  return {
      {"balance", Balance::Data().PlainTable()},
      {"g_string_table", GetStringTable()},
      {"Data of UserSaves", UserSaves::Data()},
      {"CommonAchievementsData", CommonAchievementsData::Achievements()},
      {"CollectionsDataBase", CollectionsItemsBase::CollectionsDataBase()},
      {"ArtifactsDataBase", ArtifactsItemsBase::ArtifactsDataBase()},
      {"StageSettings of Tutorial", Tutorial::StageSettings()},
  };
}

std::vector<TestCollectionsScreen::Measure> TestCollectionsScreen::MeasureHeldData() {
  std::vector<Measure> measures;
  std::vector<TableRef> copies;
  double total = 0;
  for (const HeldData& data : MeasuredData()) {
    // The growth of the heap across one copy is taken as its size: 10,000,000 bytes before and
    // 10,512,000 after give 512,000, logged as 500.00 KB.
    const double before = engine::HeapBytesInUse();
    // All copies stay alive until the end, so memory freed by one cannot hide the growth caused by
    // the next. A null table adds a null copy.
    copies.push_back(data.table ? DeepCopy(data.table) : nullptr);
    // Read before the result and the log line are stored, so their own allocations stay out of
    // this figure.
    const double bytes = engine::HeapBytesInUse() - before;
    total += bytes;
    measures.push_back({data.name, bytes});
    engine::WriteLog(SafeFormat("[memory] %s holds %.2f KB", data.name, bytes / 1024.0));
  }
  engine::WriteLog(SafeFormat("[memory] the measured data hold %.2f KB", total / 1024.0));
  copies.clear();
  return measures;
}

void TestCollectionsScreen::OnFadeIn() {
  TestScreenBase::OnFadeIn();
  Utils::LogMemoryUsage(kBeforeTag);
  MeasureHeldData();
  // Follows MeasureHeldData, which has dropped its copies by then; earlier there would be nothing
  // of theirs to reclaim.
  for (int pass = 0; pass < kReclaimPasses; ++pass) engine::ReclaimFreedMemory();
  Utils::LogMemoryUsage(kAfterTag);
}

}  // namespace qm
