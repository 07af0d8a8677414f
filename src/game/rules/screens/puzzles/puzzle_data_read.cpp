// Strict reads of mini-game records and saved boards.
#include "game/rules/screens/puzzles/puzzle_data_read.h"

#include <algorithm>
#include <cmath>

#include "core/data_text.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/profile/user/user_mastery.h"

namespace qm::PuzzleData {

// The floor comparison rejects fractions and the bound is tested before the cast, so the
// conversion always stays in the range of int: 3.0 gives 3, while 3.5 and 1000001 give nothing.
std::optional<int> WholeNumber(const Value& v) {
  if (!v.IsNumber()) return std::nullopt;
  const double n = v.AsNumber();
  if (!std::isfinite(n) || n != std::floor(n) || std::fabs(n) > 1e6) return std::nullopt;
  return static_cast<int>(n);
}

// Equal sizes mean that no entry lies outside the list part, so one named key is enough to refuse
// the table. An empty table passes as an empty list.
const Table* List(const Value& v) {
  const Table* t = v.TablePtr();
  if (!t || t->ListPart().size() != t->Entries().size()) return nullptr;
  return t;
}

// One bad entry refuses the whole list, so a caller never gets a shortened one whose positions
// have shifted.
std::optional<std::vector<int>> WholeNumbers(const Value& v) {
  const Table* t = List(v);
  if (!t) return std::nullopt;
  std::vector<int> out;
  for (const Value& n : t->ListPart()) {
    std::optional<int> whole = WholeNumber(n);
    if (!whole) return std::nullopt;
    out.push_back(*whole);
  }
  return out;
}

// Only entries 1 and 2 are read, so further entries do not refuse the pair. Fractions are kept.
std::optional<engine::Point> Pair(const Value& v) {
  const Table* t = v.TablePtr();
  if (!t || !t->RawGet(1).IsNumber() || !t->RawGet(2).IsNumber()) return std::nullopt;
  const double x = t->RawGet(1).AsNumber(), y = t->RawGet(2).AsNumber();
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return engine::Point{x, y};
}

std::optional<double> Delay(const Value& v) {
  if (!v.IsNumber() || !std::isfinite(v.AsNumber()) || v.AsNumber() < 0) return std::nullopt;
  return v.AsNumber();
}

std::optional<std::string> Text(const Value& v) {
  std::optional<std::string> text = v.String();
  if (!text || text->empty()) return std::nullopt;
  return text;
}

std::optional<std::vector<std::string>> Texts(const Value& v) {
  const Table* t = List(v);
  if (!t) return std::nullopt;
  std::vector<std::string> out;
  for (const Value& entry : t->ListPart()) {
    std::optional<std::string> text = Text(entry);
    if (!text) return std::nullopt;
    out.push_back(*text);
  }
  return out;
}

TableRef ForDevice(const TableRef& record, const std::string& layout_key) {
  TableRef copy = Table::New();
  if (!record) return copy;
  copy->SetOrigin(record->Source(), record->Line());
  // The record's own entries go in first and the device's second, so a key present in both ends
  // with the device's value. Values are deep copies, which keeps later changes to the copy out of
  // the record.
  for (const auto& [key, value] : record->Entries())
    if (key != Value("1024x768") && key != Value("480x320")) copy->Set(key, DeepCopy(value));
  if (const Table* own = record->RawGet(layout_key).TablePtr())
    for (const auto& [key, value] : own->Entries()) copy->Set(key, DeepCopy(value));
  return copy;
}

std::string Place(const std::string& source, std::initializer_list<const Table*> at) {
  // Null tables are skipped, so a caller may pass a part that was not found, followed by the parts
  // that hold it.
  for (const Table* table : at)
    if (table)
      if (std::string place = PlaceOf(*table); !place.empty()) return place;
  return source;
}

std::string Fault(const std::string& source, std::initializer_list<const Table*> at,
                  const std::string& what) {
  return Place(source, at) + ": " + what;
}

int64_t SkillLevel(const std::string& puzzle_id) {
  // A missing mastery level counts as 0 and a missing skill level as 1; the maximum also lifts a
  // balance value of 0 or less to 1.
  const int64_t mastery = User::GetMasteringLvlValue(puzzle_id).value_or(0);
  return std::max<int64_t>(1, Balance::GetPuzzleSkillLevel(puzzle_id, mastery).value_or(1));
}

int PiecesAtSkillLevel(const std::string& puzzle_id, int64_t skill_level) {
  const double count =
      Balance::getPuzzlePiecesPerMasteringLevel(puzzle_id, skill_level).value_or(0);
  // The count is checked and capped before the cast, which then drops any fraction: 7.9 gives 7,
  // and 5e9 gives 1000000.
  if (!std::isfinite(count) || count < 0) return 0;
  return static_cast<int>(std::min(count, 1e6));
}

}  // namespace qm::PuzzleData
