// The item statistics of the achievements.
#include "game/profile/achievements/achievement_item_counters.h"

#include <optional>
#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_statistics.h"

namespace qm::AchievementSystem {

namespace {

// The use counter of each hint bonus.
struct HintCounter {
  std::string_view id;
  void (*add)(double);
};
// An id that stands in no row here is counted nowhere, so a new hint bonus needs both its own
// counter in `User` and a row in this table.
constexpr HintCounter kHintCounters[] = {
    {GameBonusId::HINT, User::IncreaseNumberOfHintsUsed},
    {GameBonusId::PHOTO, User::IncreaseNumberOfPhotosUsed},
    {GameBonusId::MAGIC_BALL, User::IncreaseNumberOfMagicBallUsed},
    {GameBonusId::PALETTE, User::IncreaseNumberOfPaletteUsed},
    {GameBonusId::LAMP, User::IncreaseNumberOfLampUsed},
    {GameBonusId::DAY, User::IncreaseNumberOfDayHintsUsed},
};

}  // namespace

void addItemManagement(std::string_view item_id, double quantity) {
  // The black cat is recognised by its id before any type is looked up, so it counts whatever type
  // the item data gives it, and the early return keeps it from also counting as a collection or an
  // artifact.
  if (item_id == KeyItemId::BlackCat) {
    User::IncreaseNumberOfBlackCatsCollected(quantity);
    return;
  }
  const std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  if (!kind) return;
  if (*kind == ItemType::COLLECTION_FINAL)
    User::IncreaseNumberOfCompiledCollections(quantity);
  else if (*kind == ItemType::ARTIFACT)
    User::IncreaseNumberOfCompiledArtifacts(quantity);
}

void removeItemManager(std::string_view item_id, double quantity) {
  const std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  if (!kind) return;
  if (*kind == ItemType::HINTS) {
    // This balance switch holds back the hint counters alone; amulets and packages below are
    // counted whether it is on or off.
    if (!Balance::DoCountAchievements()) return;
    for (const HintCounter& counter : kHintCounters)
      if (counter.id == item_id) counter.add(quantity);
  } else if (*kind == ItemType::AMULETS) {
    // `quantity` is added as it comes, so using three amulets in one call raises the statistic by
    // three, not by one.
    User::IncreaseNumberOfAmuletsUsed(quantity);
  } else if (*kind == ItemType::COMPLECT) {
    User::IncreaseComplectsUsedValue(quantity);
  }
}

}  // namespace qm::AchievementSystem
