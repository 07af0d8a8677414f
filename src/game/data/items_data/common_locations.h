// The index of locations by id (`CommonLocations`), built once after the save has loaded, and
// what the house dialog, the mini-game dialogs and the lists show of a location. A registered
// location's entry holds its record itself (the one in `LocationsInHouse`, so a change made to the
// record is seen through both), its index in its house, its house and the type "ho_scene" (the
// mini-game test is Locations::IsPuzzle). Ids that are not registered get the neutral answers
// noted below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::CommonLocations {

struct Entry {
  TableRef data;
  std::size_t index = 0;  // in its house, from 1
  std::string house_id;
  std::string type;  // "ho_scene"
};

struct State {
  std::unordered_map<std::string, Entry> location_data;
};

// Registers every location of every house of `Locations`, in list order. A location registered
// already is the assertion "\n\nThe location with such id already exists: " and the id.
void Initialize();
// The entry of an id, or nullptr.
const Entry* Find(std::string_view location_id);

// The entry's type; nothing when not registered.
std::optional<std::string> GetLocationType(std::string_view location_id);
// `text`; the empty text without one or when not registered.
std::string GetLocationName(std::string_view location_id);
struct NameFont {
  std::optional<std::string> font;
  std::optional<std::string> shadow_font;
  engine::Point shadow_offset{1, 1};
};
// `name_font`, `name_shd_font` and the shadow offset (1, 1); "\n\nlocation data is missing" when
// not registered.
NameFont GetLocationNameFont(std::string_view location_id);
// The index in its house; 1 when not registered.
std::size_t GetLocationIndex(std::string_view location_id);
// `support_type` (a `SelectorSkins` number) or nil.
Value GetLocationSupportType(std::string_view location_id);
// `sprite_icon`: nothing when the record has none; the empty text when not registered.
std::optional<std::string> GetLocationIcon(std::string_view location_id);
// `up` and `over` of `sprites`; "nill_spr" when not registered.
std::string GetLocationSprite(std::string_view location_id);
std::string GetLocationOverSprite(std::string_view location_id);
// The name-plate font for the current language: `font_override_iphone` on phones, else
// `font_override` (one never stands in for the other); nothing without the map or the entry.
std::optional<std::string> GetLocationFontOverride(std::string_view location_id);
// The mini-game texts. `skip_info`, `tutorial_info`: the empty text without one. `hint_info`:
// nothing without one. All: the empty text when not registered. With a variant (the colour
// differences of a differences record, "colour"), the text of the record's `variants` entry of
// that name where it has one, the record's own otherwise.
std::string GetPuzzleSkipInfo(std::string_view location_id, std::string_view variant = {});
std::optional<std::string> GetPuzzleHintInfo(std::string_view location_id,
                                             std::string_view variant = {});
std::string GetTutorialInfo(std::string_view location_id, std::string_view variant = {});
// `tutorial_hint` (the empty text without one), or `tutorial_hint_cursor` when the game is played
// with a mouse cursor and the record has it.
std::string GetTutorialHint(std::string_view location_id, std::string_view variant = {});

}  // namespace qm::CommonLocations
