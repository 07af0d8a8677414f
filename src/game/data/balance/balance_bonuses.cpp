// In-scene and mini-game bonus values of the balance: how long a bonus works, what it adds, how it
// looks and in which scene modes it can be used.
#include "game/data/balance/balance_bonuses.h"

#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_read.h"

namespace qm::Balance {

namespace {

// Answers questions about a single bonus by finding its entry in `bonuses` and reading one field.
// `Entry` asserts with this text for an unknown id, and `Field` and `FieldOr` build on it, so the
// getters share that precondition. Getters differ in how they treat an absent field: an empty
// optional, a fixed default, a raw nil node or a data error. The validator at the end demands of a
// balance copy what the stricter getters rely on.
constexpr const char* kWrongBonus = "Wrong bonus_id";

Ref Entry(std::string_view bonus_id) {
  // An empty id skips the lookup and becomes nil, so it fails with the same message as an id that
  // has no entry.
  Ref entry = bonus_id.empty() ? Ref() : Key("bonuses").Get(Value(bonus_id));
  Check(!entry.IsNil(), kWrongBonus);
  return entry;
}

Ref Field(std::string_view bonus_id, const char* field) {
  return Entry(bonus_id).Get(Value(field));
}

// Replaces only a missing or non-numeric field. A stored 0 is kept, so a `scale` of 0 gives 0 and
// not the default 1.0.
double FieldOr(std::string_view bonus_id, const char* field, double fallback) {
  return Field(bonus_id, field).Number().value_or(fallback);
}

}  // namespace

std::optional<double> getBonusActiveTime(std::string_view bonus_id) {
  return Field(bonus_id, "time").Number();
}

std::optional<double> getBonusMovesAdded(std::string_view bonus_id) {
  return Field(bonus_id, "moves").Number();
}

std::optional<double> getBonusPhotosLimit(std::string_view bonus_id) {
  return Field(bonus_id, "photos").Number();
}

std::optional<double> getBonusComboPauseTime(std::string_view bonus_id) {
  return Field(bonus_id, "combo_pause_time").Number();
}

std::optional<double> getBonusComboDelayTime(std::string_view bonus_id) {
  return Field(bonus_id, "combo_delay").Number();
}

std::optional<double> getBonusTutorialHOWaitValue(std::string_view bonus_id) {
  return Field(bonus_id, "wait_until_tutorial").Number();
}

double getBonusItemAppearDelay(std::string_view bonus_id) {
  return FieldOr(bonus_id, "item_appear_delay", 0);
}

double getBonusItemApperTime(std::string_view bonus_id) {
  return FieldOr(bonus_id, "item_apper_time", 0.1);
}

double getBonusItemScale(std::string_view bonus_id) {
  return FieldOr(bonus_id, "scale", 1.0);
}

double getBonusItemRadius(std::string_view bonus_id) {
  return FieldOr(bonus_id, "radius", 0);
}

std::optional<double> getBonusItemStrength(std::string_view bonus_id) {
  return Field(bonus_id, "strength").Number();
}

double getBonusItemRadiusSizeMultiplier(std::string_view bonus_id) {
  const Ref record = Field(bonus_id, "radius_size_multiplier");
  // No record at all means no scaling on any device; once a record exists, it must name the
  // running device class.
  if (record.IsNil()) return 1.0;
  const std::string device = DeviceClass();
  if (auto n = record.Get(Value(device)).Number()) return *n;
  // No return follows this call, so the function depends on `DataErrorAt` not coming back.
  DataErrorAt(record, Value(device),
              "bonus '" + std::string(bonus_id) + "' has no radius_size_multiplier for " + device);
}

bool getBonusIsCanBeActivated(std::string_view bonus_id, int ho_mode) {
  const Ref modes = Field(bonus_id, "modes");
  // A missing `modes` table is an error in the data, while a single mode missing from it is an
  // ordinary "no".
  if (!modes.IsTable()) DataError("bonus '" + std::string(bonus_id) + "' has no modes");
  // The mode number itself is the key, so `modes` has to be keyed by numbers and not by their
  // text.
  return modes.Get(Value(ho_mode)).Truthy();
}

Ref getBonusClickAlpha(std::string_view bonus_id) {
  return Field(bonus_id, "click_alpha");
}

Ref getBonusItemDelay(std::string_view bonus_id) {
  return Field(bonus_id, "delay");
}

void RegisterBonusValidators() {
  AddValidator("bonuses", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref bonuses = root.Get(Value("bonuses"));
    if (!check.Table(bonuses, "bonuses")) return check.Result();
    // The loop runs over the known ids and not over the table's keys, so a copy lacking one of
    // these bonuses is rejected, and entries under other ids are not looked at.
    for (std::string_view id : {GameBonusId::HINT, GameBonusId::PALETTE, GameBonusId::DAY,
                                GameBonusId::PHOTO, GameBonusId::MAGIC_BALL, GameBonusId::LAMP,
                                GameBonusId::PAWN, GameBonusId::HOURGLASS, GameBonusId::SUN}) {
      const std::string name = "bonuses." + std::string(id);
      const Ref entry = bonuses.Get(Value(id));
      if (!check.Table(entry, name)) break;
      // Required, unlike the numbers below, because `getBonusIsCanBeActivated` raises a data error
      // without it.
      check.Table(entry.Get(Value("modes")), name + ".modes");
      for (const char* field :
           {"time", "moves", "photos", "combo_pause_time", "combo_delay", "wait_until_tutorial",
            "item_appear_delay", "item_apper_time", "scale", "radius", "strength"})
        check.OptionalNumber(entry.Get(Value(field)), name + "." + field);
      // Leaving the record out is fine, but a present one must cover both device classes. With
      // only `tablet` = 1.5 it would work on a tablet and raise a data error on a smartphone, so
      // the copy is turned down.
      if (const Ref multiplier = entry.Get(Value("radius_size_multiplier")); !multiplier.IsNil()) {
        if (check.Table(multiplier, name + ".radius_size_multiplier")) {
          for (const char* device : {"tablet", "smartphone"})
            check.Number(multiplier.Get(Value(device)), name + ".radius_size_multiplier." + device);
        }
      }
      if (!check.ok()) break;
    }
    return check.Result();
  });
}

}  // namespace qm::Balance
