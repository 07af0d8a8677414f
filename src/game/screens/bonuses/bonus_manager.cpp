// The bonuses of a visit.
#include "game/screens/bonuses/bonus_manager.h"

#include "core/error.h"

namespace qm {

// Owns the bonuses and passes calls on to them in the order they were added. Lookups hand out
// plain pointers that the manager still owns.
BonusManager::BonusManager(HiddenBaseScreen* scene) : scene_(scene) {}

void BonusManager::AddBonus(std::unique_ptr<HOBonus> bonus) {
  Assert(bonus != nullptr);
  bonuses_.push_back(std::move(bonus));
}

// A linear search, so with duplicate ids the bonus added first wins.
HOBonus* BonusManager::FindBonus(const std::string& bonus_id) const {
  for (const auto& bonus : bonuses_)
    if (bonus->GetId() == bonus_id) return bonus.get();
  return nullptr;
}

HOBonus* BonusManager::GetBonus(const std::string& bonus_id) const {
  HOBonus* bonus = FindBonus(bonus_id);
  Assert(bonus != nullptr, "There is no such bonus " + bonus_id);
  return bonus;
}

void BonusManager::Update(double dt) {
  for (const auto& bonus : bonuses_) bonus->Update(dt);
}

void BonusManager::FinishBonuses(bool instant) {
  for (const auto& bonus : bonuses_)
    if (bonus->IsActive()) bonus->Finish(instant);
}

void BonusManager::RestoreBonuses() {
  for (const auto& bonus : bonuses_) bonus->Restore();
}

// Destroys the bonuses without finishing them, so pointers from FindBonus or GetBonus must not be
// used afterwards.
void BonusManager::Unload() {
  bonuses_.clear();
  scene_ = nullptr;
}

}  // namespace qm
