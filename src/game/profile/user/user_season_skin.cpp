// The current map skin, read from and written to the save.
#include "game/profile/user/user_season_skin.h"

#include "core/error.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps the map skin as a number in the save and checks it when reading: a missing or unfit value
// reads as AUTUMN but stays stored until InitializeSkin replaces an unfit one. The event test
// compares with this same skin.
constexpr int kLastSkin = EnumNumber(SelectorSkins::FESTIVAL);

bool IsSkinNumber(const Value& v) {
  // A skin numbered above FESTIVAL would read as AUTUMN until kLastSkin is raised.
  return v.IsInteger() && v.AsNumber() >= 0 && v.AsNumber() <= kLastSkin;
}

}  // namespace

SelectorSkins GetCurrentSelectorSkin() {
  Value skin = UserSaves::Data()->Get("selector_skin");
  if (!IsSkinNumber(skin)) return SelectorSkins::AUTUMN;
  return static_cast<SelectorSkins>(skin.AsInt());
}

SelectorSkins getSeasonSkin() {
  return GetCurrentSelectorSkin();
}

void SetCurrentSelectorSkin(SelectorSkins skin_id) {
  SetCurrentSelectorSkinIn(UserSaves::Data(), skin_id);
}

void SetCurrentSelectorSkinIn(const TableRef& save, SelectorSkins skin_id) {
  Assert(save != nullptr);
  save->Set("selector_skin", EnumNumber(skin_id));
}

void InitializeSkin() {
  Value skin = UserSaves::Data()->Get("selector_skin");
  // Nil is left alone, since reading it already gives AUTUMN.
  if (!skin.IsNil() && !IsSkinNumber(skin)) SetCurrentSelectorSkin(SelectorSkins::AUTUMN);
}

bool IsEventActive(SelectorSkins event_id) {
  return event_id == GetCurrentSelectorSkin();
}

}  // namespace qm::User
