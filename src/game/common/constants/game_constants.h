// The shared ids and enums of the game (scene modes, mastery levels, item kinds and ids, dialog,
// screen and scene ids, content packs, season skins, analytics causes ...), made from the one list
// in game_constants.def: numeric tables are `enum class`es with their explicit values, text ids
// are namespaces of `std::string_view` constants, keyed tables and lists are constexpr arrays.
// Constants::Initialize registers the same tables as id tables of the run, so that data files can
// name their members (`HOMode.Day`).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "core/value.h"

namespace qm {

// One entry of a keyed id table (`MasteringLogTexts`, `ChestOfferId`, `EventDownloadPacks`, ...).
template <class K, class V>
struct KeyedId {
  K key;
  V value;
};

#define QM_MODULE(name)
#define QM_ENUM_BEGIN(T) enum class T : int {
#define QM_ENUM(T, N, V) N = V,
#define QM_ENUM_ALIAS(T, N, V) N = V,
#define QM_ENUM_END(T) \
  }                    \
  ;
#define QM_IDS_BEGIN(T) namespace T {
#define QM_ID(T, N, V) inline constexpr std::string_view N = V;
#define QM_ID_ALIAS(T, N, V) inline constexpr std::string_view N = V;
#define QM_ID_SELF(T, N) inline constexpr std::string_view N = #N;
#define QM_IDS_END(T) }
#define QM_MAP_BEGIN(T, K, V) inline constexpr KeyedId<K, V> T[] = {
#define QM_MAP(T, K, V) {K, V},
#define QM_MAP_END(T) \
  }                   \
  ;
#define QM_LIST_BEGIN(T, V) inline constexpr V T[] = {
#define QM_LIST(T, V) V,
#define QM_LIST_END(T) \
  }                    \
  ;
#define QM_NUMBER_CONSTANT(N, V) inline constexpr int N = V;
#define QM_TEXT_CONSTANT(N, V) inline constexpr std::string_view N = V;
#include "game/common/constants/game_constants.def"
#include "game/common/constants/game_constants_undef.inc"

// The number of an enum member, as the save and the data hold it.
template <class E>
requires std::is_enum_v<E>
constexpr int EnumNumber(E e) {
  return static_cast<int>(e);
}

// The value of a keyed id table's entry, or nothing when the table has no entry for the key.
template <class K, class V, std::size_t N>
constexpr std::optional<V> FindKeyedId(const KeyedId<K, V> (&table)[N],
                                       const std::type_identity_t<K>& key) {
  for (const auto& entry : table)
    if (entry.key == key) return entry.value;
  return std::nullopt;
}

namespace LANGUAGES {
// True when the given game language (the current one, from the language choice of Utils) is
// Japanese, "ja".
bool isJapanLanguage(std::string_view language);
}  // namespace LANGUAGES

// The name of the `HORegime` entry with that number ("Text", "Image" or "None"); an empty text when
// no entry has it (a value that is not a whole number included).
std::string_view HORegimeGetTextValue(const Value& number);
std::string_view HORegimeGetTextValue(HORegime regime);
// The name of the `HOMode` entry with that number ("Night" ... "Diff"); an absent number counts as
// `Day` (2); an empty text when no entry has it.
std::string_view HOModeGetTextValue(const Value& number = Value());
std::string_view HOModeGetTextValue(HOMode mode);
// "Puzzle_" and the name of the `PuzzleType` entry whose value is exactly that text ("time" gives
// "Puzzle_Time"); an empty text for any other value.
std::string PuzzleTypeTextValue(const Value& value);
// The content pack of an event skin (`EventDownloadPacks`), or nothing when the skin has none. A
// missing skin is an assertion with the nil-value text.
std::optional<std::string_view> GetEventDownloadPackId(const Value& skin);
std::optional<std::string_view> GetEventDownloadPackId(SelectorSkins skin);

namespace Constants {

// What the registration of the id tables keeps in the run.
struct State {
  bool initialized = false;
  // The names of the registered tables and bare constants, in registration order.
  std::vector<std::string> registered;
};

// Registers every id table and bare constant of the list (the store ids first, then the
// sub-modules in their order: season skins, item ids, screen and scene ids, analytics causes,
// content pack ids, dialog ids, friend action types; then the module's own tables) as id tables of
// the current run. Runs once per run; later calls do nothing.
void Initialize();

}  // namespace Constants

}  // namespace qm
