// The bonuses of one scene.
#include "game/ui/screens/bonuses/bonus_manager.h"

#include <string>
#include <vector>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "game/ui/screens/bonuses/day_bonus.h"
#include "game/ui/screens/bonuses/hint_bonus.h"
#include "game/ui/screens/bonuses/lamp_bonus.h"
#include "game/ui/screens/bonuses/magic_bonus.h"
#include "game/ui/screens/bonuses/palette_bonus.h"
#include "game/ui/screens/bonuses/photo_bonus.h"
#include "game/ui/screens/bonuses/sun_bonus.h"
#include "game/ui/screens/ho/ho_diff_mode_container.h"

namespace qm {

namespace {

// Builds the bonuses of one scene from a single table of rows and passes the scene's calls on to
// them. The constructor opens two save tables per row, picks a class by whether the scene has a
// view and whether that view is the difference mode's, and stores the bonus under its id. Lookups
// and the group calls then work on that map alone. The group calls visit the bonuses in the sorted
// order of their ids, not in the order of `kRows`.
struct BonusRow {
  std::string_view id;
  std::string_view name;
  bool timed;
};

// The bonus of a row with its effect in the scene, the difference mode's own class where it has
// one.
std::unique_ptr<Bonus> MakeSceneBonus(std::string_view id, TableRef save, TableRef used,
                                      HOScene* scene, bool diff) {
  if (id == GameBonusId::HINT)
    return diff ? std::make_unique<DoubleHintBonus>(save, used, scene)
                : std::make_unique<HintBonus>(save, used, scene);
  if (id == GameBonusId::DAY) return std::make_unique<DayBonus>(save, used, scene);
  if (id == GameBonusId::PALETTE) return std::make_unique<PaletteBonus>(save, used, scene);
  // The first arm is typed as a pointer to `Bonus` so that the other arm has a common type to
  // convert to.
  if (id == GameBonusId::PHOTO)
    return diff ? std::unique_ptr<Bonus>(std::make_unique<DoublePhotoBonus>(save, used, scene))
                : std::make_unique<PhotoBonus>(save, used, scene);
  if (id == GameBonusId::MAGIC_BALL) return std::make_unique<MagicBonus>(save, used, scene);
  if (id == GameBonusId::LAMP) return std::make_unique<LampBonus>(save, used, scene);
  // An id that matches no branch ends up here, so a new row in `kRows` needs its own branch above
  // or it gets the sun's effect.
  return std::make_unique<SunBonus>(save, used, scene);
}

// In the order the bonuses are built; the name is the bonus's section of `bonuses`.
constexpr std::array<BonusRow, 7> kRows = {{
    {GameBonusId::HINT, "hint", false},
    {GameBonusId::DAY, "day", true},
    {GameBonusId::PALETTE, "palette", true},
    {GameBonusId::PHOTO, "photo", true},
    {GameBonusId::MAGIC_BALL, "magic_ball", true},
    {GameBonusId::LAMP, "lamp", true},
    {GameBonusId::SUN, "sun", true},
}};

}  // namespace

BonusManager::BonusManager(HOScene* scene) {
  std::vector<std::string> names(BonusList.begin(), BonusList.end());
  User::InitializeBonuses(names);
  const TableRef& save = UserSaves::Data();
  TableRef sections = UserRecords::Ensure(save, Value("bonuses"), "");
  TableRef statistics = UserRecords::Ensure(UserRecords::Ensure(save, Value("statistics"), ""),
                                            Value("bonuses"), "statistics");
  // A scene without a picture of its own gets the common rules alone.
  HOModeContainer* view = scene ? scene->View() : nullptr;
  // Casting a null view gives null, so a scene without a view counts as not being in the
  // difference mode.
  const bool diff = dynamic_cast<HODiffModeContainer*>(view) != nullptr;
  for (const BonusRow& row : kRows) {
    // The row's name is the key in the save and its id is the key in the map. The photo, for
    // example, keeps its state in `bonuses.photo` and its counts in `statistics.bonuses.photo`.
    TableRef own = UserRecords::Ensure(sections, Value(std::string(row.name)), "bonuses");
    TableRef used =
        UserRecords::Ensure(statistics, Value(std::string(row.name)), "statistics.bonuses");
    std::string id(row.id);
    std::unique_ptr<Bonus> bonus;
    // Without a view the timed rows still need a running time, so they get `TimedBonus`; the hint,
    // the one untimed row, gets plain `Bonus`.
    if (view)
      bonus = MakeSceneBonus(row.id, own, used, scene, diff);
    else if (row.timed)
      bonus = std::make_unique<TimedBonus>(id, own, used, scene);
    else
      bonus = std::make_unique<Bonus>(id, own, used, scene);
    bonuses_.emplace(id, std::move(bonus));
  }
}

// The map's transparent comparison finds a `string_view` without building a string. The manager
// keeps ownership, so the pointer must not outlive it.
Bonus* BonusManager::FindBonus(std::string_view bonus_id) const {
  auto it = bonuses_.find(bonus_id);
  return it == bonuses_.end() ? nullptr : it->second.get();
}

// For callers that know the id exists; where it may be absent, `FindBonus` returns null instead.
Bonus& BonusManager::GetBonus(std::string_view bonus_id) const {
  Bonus* bonus = FindBonus(bonus_id);
  Assert(bonus != nullptr, "There is no such bonus " + std::string(bonus_id));
  return *bonus;
}

void BonusManager::RestoreBonuses() {
  for (auto& [id, bonus] : bonuses_) bonus->Restore();
}

void BonusManager::FinishBonuses(bool instant) {
  for (auto& [id, bonus] : bonuses_) bonus->Finish(instant);
}

void BonusManager::ClearBonuses() {
  for (auto& [id, bonus] : bonuses_) bonus->Clear();
}

void BonusManager::Update(double dt) {
  for (auto& [id, bonus] : bonuses_) bonus->Update(dt);
}

void BonusManager::Unload() {
  for (auto& [id, bonus] : bonuses_) bonus->Unload();
}

}  // namespace qm
