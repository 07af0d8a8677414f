// The index of locations of the current run and what the dialogs show of a location.
#include "game/data/items_data/common_locations.h"

#include "core/error.h"
#include "core/run.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/items_data/locations.h"

namespace qm::CommonLocations {

namespace {

// Sprite name given when a location or its sprite field is missing, so the sprite getters always
// return a name.
constexpr const char* kNoSprite = "nill_spr";

// The record's text field; nothing without the record or the field.
std::optional<std::string> Text(std::string_view location_id, std::initializer_list<Value> path) {
  const Entry* entry = Find(location_id);
  if (!entry) return std::nullopt;
  // The path is walked key by key: {"sprites", "up"} reads the `up` field of the record's
  // `sprites` table.
  return GetPath(Value(entry->data), path).String();
}

// A mini-game text field: the variant's own where the record has one, else the record's.
std::optional<std::string> PuzzleText(std::string_view location_id, std::string_view variant,
                                      const char* field) {
  if (!variant.empty()) {
    const Entry* entry = Find(location_id);
    if (!entry) return std::nullopt;
    // For variant "a" and field "skip_info" this reads variants.a.skip_info. A missing variant or
    // field yields no text, and the record's own field is used below.
    const Value own = GetPath(Value(entry->data), {"variants", Value(std::string(variant)), field});
    if (std::optional<std::string> text = DataText(own)) return text;
  }
  return Text(location_id, {field});
}

}  // namespace

// Adds to the index without clearing it, so it may run only once for a run's state; a second call
// would stop at the first id with the duplicate assertion.
void Initialize() {
  State& state = Run().Get<State>();
  for (const std::string& house : Locations::HousesListId()) {
    TableRef list = Locations::getLocationsDataInHouse(house);
    // Places count from 1 and restart in each house, whereas ids must be unique over all houses
    // because they share one map.
    std::size_t index = 0;
    for (const Value& record : list->ListPart()) {
      ++index;
      const std::string id = GetPath(record, {"id"}).AsString();
      Assert(state.location_data.count(id) == 0,
             "\n\nThe location with such id already exists: " + id);
      // Every location gets the same screen type, so GetLocationType in effect tells whether the
      // id is indexed.
      state.location_data.emplace(
          id, Entry{record.AsTable(), index, house, std::string(ScreenType::HO_SCENE)});
    }
  }
}

// An unknown or empty id gives nullptr here; the public getters assert on an empty id before they
// call it.
const Entry* Find(std::string_view location_id) {
  const State& state = Run().Get<State>();
  auto it = state.location_data.find(std::string(location_id));
  return it == state.location_data.end() ? nullptr : &it->second;
}

std::optional<std::string> GetLocationType(std::string_view location_id) {
  Assert(!location_id.empty());
  const Entry* entry = Find(location_id);
  if (!entry) return std::nullopt;
  return entry->type;
}

std::string GetLocationName(std::string_view location_id) {
  Assert(!location_id.empty());
  // An unknown location and a record without a name both give the empty text.
  return Text(location_id, {"text"}).value_or(std::string());
}

NameFont GetLocationNameFont(std::string_view location_id) {
  Assert(!location_id.empty());
  const Entry* entry = Find(location_id);
  // Stricter than the other getters: an unknown location is an assertion here and not a neutral
  // answer. A known one may still lack either font, which leaves that member empty.
  Assert(entry != nullptr, "\n\nlocation data is missing");
  NameFont out;
  out.font = entry->data->RawGet("name_font").String();
  out.shadow_font = entry->data->RawGet("name_shd_font").String();
  return out;
}

std::size_t GetLocationIndex(std::string_view location_id) {
  Assert(!location_id.empty());
  const Entry* entry = Find(location_id);
  // An unknown location answers 1, the same as the first of a house, so the result does not prove
  // that the location exists.
  return entry ? entry->index : 1;
}

Value GetLocationSupportType(std::string_view location_id) {
  Assert(!location_id.empty());
  const Entry* entry = Find(location_id);
  // Nil means either an unknown location or a record without the field.
  return entry ? entry->data->RawGet("support_type") : Value();
}

std::optional<std::string> GetLocationIcon(std::string_view location_id) {
  Assert(!location_id.empty());
  // Callers can tell two cases apart: an unknown location gives an empty text, a known one without
  // an icon gives nothing.
  if (!Find(location_id)) return std::string();
  return Text(location_id, {"sprite_icon"});
}

std::string GetLocationSprite(std::string_view location_id) {
  Assert(!location_id.empty());
  if (!Find(location_id)) return kNoSprite;
  // A known location without this sprite gets the same placeholder as an unknown one.
  return Text(location_id, {"sprites", "up"}).value_or(kNoSprite);
}

std::string GetLocationOverSprite(std::string_view location_id) {
  Assert(!location_id.empty());
  if (!Find(location_id)) return kNoSprite;
  return Text(location_id, {"sprites", "over"}).value_or(kNoSprite);
}

std::optional<std::string> GetLocationFontOverride(std::string_view location_id) {
  Assert(!location_id.empty());
  // Only one of the two maps is read: on an iPhone a language missing from `font_override_iphone`
  // gives nothing and does not fall back to `font_override`.
  const char* map = Utils::isIphone() ? "font_override_iphone" : "font_override";
  return Text(location_id, {map, Value(Utils::GetCurrentLanguage())});
}

std::string GetPuzzleSkipInfo(std::string_view location_id, std::string_view variant) {
  Assert(!location_id.empty());
  // Tries the variant's text, then the record's, then settles for the empty text.
  return PuzzleText(location_id, variant, "skip_info").value_or(std::string());
}

std::optional<std::string> GetPuzzleHintInfo(std::string_view location_id,
                                             std::string_view variant) {
  Assert(!location_id.empty());
  // Same distinction as in GetLocationIcon: empty text for an unknown location, nothing for a
  // known one without a hint.
  if (!Find(location_id)) return std::string();
  return PuzzleText(location_id, variant, "hint_info");
}

std::string GetTutorialInfo(std::string_view location_id, std::string_view variant) {
  Assert(!location_id.empty());
  return PuzzleText(location_id, variant, "tutorial_info").value_or(std::string());
}

std::string GetTutorialHint(std::string_view location_id, std::string_view variant) {
  Assert(!location_id.empty());
  // The touch and cursor texts are looked up separately, each with its own fallback. A variant
  // that has only its own `tutorial_hint` is therefore paired with the record's
  // `tutorial_hint_cursor`.
  const std::string touch =
      PuzzleText(location_id, variant, "tutorial_hint").value_or(std::string());
  const std::optional<std::string> cursor =
      PuzzleText(location_id, variant, "tutorial_hint_cursor");
  // Without a cursor text there is nothing to choose between, so the touch text serves for both
  // kinds of input; it is empty when that is missing too.
  if (!cursor) return touch;
  return Utils::GetStringByCursor(touch, std::string_view(*cursor));
}

}  // namespace qm::CommonLocations
