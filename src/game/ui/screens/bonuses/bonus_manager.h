// `BonusManager`: the seven bonuses of one hidden-object scene (hint, day, palette, photo, magic
// ball, lamp, sun), keyed by `GameBonusId`, with their save sections under the names of
// `BonusList`. The scene's bottom panel owns the one manager of a scene; the scene clock ticks it,
// the end of a visit finishes the bonuses, and a resumed visit or the end of a pause restores them.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/ui/screens/bonuses/bonus.h"

namespace qm {

class BonusManager {
 public:
  static constexpr std::string_view ParticlesPath = "assets/particles/ho/common_ho_bonus.ptc";
  static constexpr std::array<std::string_view, 7> BonusList = {
      "hint", "day", "palette", "photo", "magic_ball", "lamp", "sun"};

  // Gives every name of `BonusList` its save sections, then builds the bonuses for the scene.
  explicit BonusManager(HOScene* scene);

  // The bonus of one of the seven ids; "There is no such bonus <id>" for any other.
  Bonus& GetBonus(std::string_view bonus_id) const;
  // The bonus of the id, or none.
  Bonus* FindBonus(std::string_view bonus_id) const;

  void RestoreBonuses();
  void FinishBonuses(bool instant = false);
  // Clears every bonus an earlier visit left active, leaving the new scene untouched.
  void ClearBonuses();
  void Update(double dt);
  void Unload();

 private:
  std::map<std::string, std::unique_ptr<Bonus>, std::less<>> bonuses_;
};

}  // namespace qm
