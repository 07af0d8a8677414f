// Registration of the shared id tables into the current run, and the look-ups of names by value
// that go with them (only on tables whose values are unique).
#include "game/common/constants/game_constants.h"

#include <utility>

#include "core/error.h"
#include "core/id_tables.h"
#include "core/run.h"

namespace qm {

namespace {

// Rules that tie tables together.
static_assert(HintItemId::Hint == GameBonusId::HINT);
static_assert(HintItemId::Photo == GameBonusId::PHOTO);
static_assert(HintItemId::MagicBall == GameBonusId::MAGIC_BALL);
static_assert(HintItemId::Palette == GameBonusId::PALETTE);
static_assert(HintItemId::Lamp == GameBonusId::LAMP);
static_assert(HintItemId::Day == GameBonusId::DAY);
static_assert(HintItemId::Pawn == GameBonusId::PAWN);
static_assert(HintItemId::Hourglass == GameBonusId::HOURGLASS);
static_assert(HintItemId::Sun == GameBonusId::SUN);
static_assert(DownloadPackId::HarvestEvent == LocationsId::VillageLocation);
static_assert(DownloadPackId::HalloweenEvent == LocationsId::FarmLocation);
static_assert(DownloadPackId::WinterEvent == LocationsId::JobbingPlantLocation);
static_assert(DownloadPackId::FestivalEvent == LocationsId::Street17Location);
static_assert(AmuletType::HARVEST_DOWNLOAD == AmuletType::HALLOWEEN_DOWNLOAD);

// Every numeric and text entry of the list with the table it stands in, for the name look-ups.
struct NumberEntry {
  std::string_view table;
  std::string_view name;
  int number;
  bool alias;
};
struct TextEntry {
  std::string_view table;
  std::string_view name;
  std::string_view text;
  bool alias;
};

#define QM_MODULE(name)
#define QM_ENUM_BEGIN(T)
#define QM_ENUM(T, N, V) {#T, #N, V, false},
#define QM_ENUM_ALIAS(T, N, V) {#T, #N, V, true},
#define QM_ENUM_END(T)
#define QM_IDS_BEGIN(T)
#define QM_ID(T, N, V)
#define QM_ID_ALIAS(T, N, V)
#define QM_ID_SELF(T, N)
#define QM_IDS_END(T)
#define QM_MAP_BEGIN(T, K, V)
#define QM_MAP(T, K, V)
#define QM_MAP_END(T)
#define QM_LIST_BEGIN(T, V)
#define QM_LIST(T, V)
#define QM_LIST_END(T)
#define QM_NUMBER_CONSTANT(N, V)
#define QM_TEXT_CONSTANT(N, V)
constexpr NumberEntry kNumberEntries[] = {
#include "game/common/constants/game_constants.def"
};
#undef QM_ENUM
#undef QM_ENUM_ALIAS
#undef QM_ID
#undef QM_ID_ALIAS
#undef QM_ID_SELF
#define QM_ENUM(T, N, V)
#define QM_ENUM_ALIAS(T, N, V)
#define QM_ID(T, N, V) {#T, #N, V, false},
#define QM_ID_ALIAS(T, N, V) {#T, #N, V, true},
#define QM_ID_SELF(T, N) {#T, #N, #N, false},
constexpr TextEntry kTextEntries[] = {
#include "game/common/constants/game_constants.def"
};
#include "game/common/constants/game_constants_undef.inc"

// The name of the entry of a numeric table with that number; empty when none has it.
std::string_view NameOfNumber(std::string_view table, const Value& number) {
  if (!number.IsInteger()) return {};
  double wanted = number.AsNumber();
  for (const NumberEntry& entry : kNumberEntries)
    if (!entry.alias && entry.table == table && entry.number == wanted) return entry.name;
  return {};
}

// The name of the entry of a text table with exactly that text; empty when none has it.
std::string_view NameOfText(std::string_view table, const Value& text) {
  if (!text.IsString()) return {};
  for (const TextEntry& entry : kTextEntries)
    if (!entry.alias && entry.table == table && entry.text == text.AsString()) return entry.name;
  return {};
}

// A table value of the list: texts, whole numbers and enum members.
Value IdValue(std::string_view text) {
  return Value(text);
}
Value IdValue(int number) {
  return Value(number);
}
template <class E>
requires std::is_enum_v<E> Value IdValue(E e) {
  return Value(EnumNumber(e));
}

// Builds the tables of the list in order; a finished top-level table is registered in the run,
// a finished nested one becomes a member of the table around it.
class TableBuilder {
 public:
  explicit TableBuilder(std::vector<std::string>& registered) : registered_(registered) {}

  void Begin(std::string_view name) { open_.emplace_back(std::string(name), Table::New()); }
  void Set(Value key, Value value) {
    open_.back().second->RawSet(std::move(key), std::move(value));
  }
  void Append(Value value) { open_.back().second->Append(std::move(value)); }
  void End() {
    auto done = std::move(open_.back());
    open_.pop_back();
    if (open_.empty()) {
      IdTables::RegisterIdTable(done.first, done.second);
      registered_.push_back(done.first);
    } else {
      open_.back().second->RawSet(Value(done.first), Value(done.second));
    }
  }
  void Constant(std::string_view name, Value value) {
    IdTables::RegisterIdConstant(std::string(name), std::move(value));
    registered_.push_back(std::string(name));
  }

 private:
  std::vector<std::string>& registered_;
  std::vector<std::pair<std::string, TableRef>> open_;
};

}  // namespace

namespace LANGUAGES {
bool isJapanLanguage(std::string_view language) {
  return language == JA;
}
}  // namespace LANGUAGES

std::string_view HORegimeGetTextValue(const Value& number) {
  return NameOfNumber("HORegime", number);
}
std::string_view HORegimeGetTextValue(HORegime regime) {
  return HORegimeGetTextValue(Value(EnumNumber(regime)));
}

std::string_view HOModeGetTextValue(const Value& number) {
  return NameOfNumber("HOMode", number.IsNil() ? Value(EnumNumber(HOMode::Day)) : number);
}
std::string_view HOModeGetTextValue(HOMode mode) {
  return HOModeGetTextValue(Value(EnumNumber(mode)));
}

std::string PuzzleTypeTextValue(const Value& value) {
  std::string_view name = NameOfText("PuzzleType", value);
  if (name.empty()) return {};
  return "Puzzle_" + std::string(name);
}

std::optional<std::string_view> GetEventDownloadPackId(const Value& skin) {
  Assert(!skin.IsNil());
  if (!skin.IsInteger()) return std::nullopt;
  for (const auto& entry : EventDownloadPacks)
    if (EnumNumber(entry.key) == skin.AsNumber()) return entry.value;
  return std::nullopt;
}
std::optional<std::string_view> GetEventDownloadPackId(SelectorSkins skin) {
  return FindKeyedId(EventDownloadPacks, skin);
}

namespace Constants {

void Initialize() {
  State& state = Run().Get<State>();
  if (state.initialized) return;
  TableBuilder builder(state.registered);
#define QM_MODULE(name)
#define QM_ENUM_BEGIN(T) builder.Begin(#T);
#define QM_ENUM(T, N, V) builder.Set(#N, Value(V));
#define QM_ENUM_ALIAS(T, N, V) builder.Set(#N, Value(V));
#define QM_ENUM_END(T) builder.End();
#define QM_IDS_BEGIN(T) builder.Begin(#T);
#define QM_ID(T, N, V) builder.Set(#N, Value(std::string_view(V)));
#define QM_ID_ALIAS(T, N, V) builder.Set(#N, Value(std::string_view(V)));
#define QM_ID_SELF(T, N) builder.Set(#N, Value(#N));
#define QM_IDS_END(T) builder.End();
#define QM_MAP_BEGIN(T, K, V) builder.Begin(#T);
#define QM_MAP(T, K, V) builder.Set(IdValue(K), IdValue(V));
#define QM_MAP_END(T) builder.End();
#define QM_LIST_BEGIN(T, V) builder.Begin(#T);
#define QM_LIST(T, V) builder.Append(IdValue(V));
#define QM_LIST_END(T) builder.End();
#define QM_NUMBER_CONSTANT(N, V) builder.Constant(#N, Value(V));
#define QM_TEXT_CONSTANT(N, V) builder.Constant(#N, Value(std::string_view(V)));
#include "game/common/constants/game_constants.def"
#include "game/common/constants/game_constants_undef.inc"
  state.initialized = true;
}

}  // namespace Constants

}  // namespace qm
