// `TestCollectionsScreen`: the memory test. At its fade-in it logs the heap in use, measures what
// the game's large data tables hold (a deep copy of each, its size the heap it took), releases the
// copies, gives the freed memory back five times over and logs the heap in use again. The game's
// own data stays as it was, so play goes on after "Home".
#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/top/support/test_screen_base.h"

namespace qm {

class TestCollectionsScreen : public TestScreenBase {
 public:
  static constexpr std::string_view kScreenId = SupportLocationsId::TestCollectionsScreen;
  static constexpr const char* kModule = "support/test_collections_screen";
  static constexpr const char* kBeforeTag = "TestCollectionsScreen:OnFadeIn";
  static constexpr const char* kAfterTag = "TestCollectionsScreen:OnFadeIn2";
  static constexpr int kReclaimPasses = 5;

  static void Define();

  // A data table of the game by the name the developers know it by.
  struct HeldData {
    std::string name;
    TableRef table;
  };
  // The tables measured: the balance, the string table, the save in memory, the achievement,
  // collection and artifact records and the tutorial's stage settings.
  static std::vector<HeldData> MeasuredData();
  // The heap bytes a deep copy of the table takes.
  struct Measure {
    std::string name;
    double bytes = 0;
  };
  // Measures every table, logging a line for each and the total, then gives the copies back.
  static std::vector<Measure> MeasureHeldData();

 protected:
  explicit TestCollectionsScreen(std::string id);
  void OnFadeIn() override;
};

}  // namespace qm
