// The font table and its reader.
#include "engine/font_table.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include "core/run.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/resources.h"

namespace qm::engine {

namespace {

// Kept per run. The set tells whether an id was already noted, while the vector beside it keeps
// the order of first asking, which a sorted set would lose.
struct FontTableState {
  std::unordered_map<std::string, FontRow> rows;
  std::set<std::string, std::less<>> missing_seen;
  std::vector<std::string> missing;
  std::vector<std::string> errors;
};

FontTableState& State() {
  return Run().Get<FontTableState>();
}

// Both name lookups read this list, so a new face needs an entry here; without one FontFaceName
// answers "sans" and a table cannot name the face.
constexpr struct {
  FontFace face;
  const char* name;
} kFaceNames[] = {
    {FontFace::Sans, "sans"},   {FontFace::SansBold, "sans_bold"},
    {FontFace::Serif, "serif"}, {FontFace::SerifBold, "serif_bold"},
    {FontFace::Mono, "mono"},
};

void AddError(FontTableState& s, const std::string& error) {
  s.errors.push_back(error);
  LogError("[fonts] " + error);
}

// Accepts finite sizes above 0 and up to 500 inclusive; a value that is no number gives none as
// well.
std::optional<double> Size(const Value& v) {
  auto n = v.Number();
  if (!n || !std::isfinite(*n) || *n <= 0 || *n > 500) return std::nullopt;
  return n;
}

// { r, g, b } or { r, g, b, a }, each a whole number from 0 to 255.
std::optional<Color> ColorOf(const Value& v) {
  if (!v.IsTable()) return std::nullopt;
  const Table& t = *v.AsTable();
  const std::size_t n = t.Length();
  if (n != 3 && n != 4) return std::nullopt;
  // Alpha starts at 255, so a colour of three parts is opaque.
  int parts[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < n; ++i) {
    // The list in the table counts from 1, the array from 0.
    auto c = t.RawGet(static_cast<double>(i + 1)).Number();
    // The floor test turns away fractions such as 12.5, and NaN too, which passes both range tests
    // but never equals itself.
    if (!c || *c < 0 || *c > 255 || std::floor(*c) != *c) return std::nullopt;
    parts[i] = static_cast<int>(*c);
  }
  return MakeColor(parts[0], parts[1], parts[2], parts[3]);
}

// The row an entry describes, or the reason it describes none.
std::optional<FontRow> RowOf(const Table& t, std::string& why) {
  FontRow row;
  const Value face = t.RawGet("face");
  if (!face.IsNil()) {
    // A face that is not a string ends in the same error as an unknown name; only an absent face
    // keeps the default.
    auto named = face.IsString() ? FontFaceNamed(face.AsString()) : std::nullopt;
    if (!named) {
      why = "face must be sans, sans_bold, serif, serif_bold or mono";
      return std::nullopt;
    }
    row.face = *named;
  }
  auto size = Size(t.RawGet("size"));
  if (!size) {
    why = "size must be a number above 0";
    return std::nullopt;
  }
  row.size = *size;
  // The tablet size serves smartphones too unless the entry gives its own: size 20 alone means 20
  // on both, and with smartphone 10 the phone gets 10.
  row.smartphone_size = *size;
  if (const Value phone = t.RawGet("smartphone"); !phone.IsNil()) {
    auto s = Size(phone);
    if (!s) {
      why = "smartphone must be a number above 0";
      return std::nullopt;
    }
    row.smartphone_size = *s;
  }
  if (const Value color = t.RawGet("color"); !color.IsNil()) {
    auto c = ColorOf(color);
    if (!c) {
      why = "color must be { red, green, blue } or { red, green, blue, alpha }, each 0 to 255";
      return std::nullopt;
    }
    row.color = *c;
  }
  bool unknown = t.Length() != 0;  // a list part has no names
  // One unknown name rejects the whole row, so a misspelt "colour" is reported instead of silently
  // leaving the default colour.
  t.ForEachKeyed([&](const Value& key, const Value&) {
    const std::string* name = key.IsString() ? &key.AsString() : nullptr;
    if (!name || (*name != "face" && *name != "size" && *name != "smartphone" && *name != "color"))
      unknown = true;
  });
  if (unknown) {
    why = "unknown entry (expected face, size, smartphone and color)";
    return std::nullopt;
  }
  return row;
}

}  // namespace

bool LoadFontTable(const std::string& path) {
  FontTableState& s = State();
  std::string error;
  const TableRef root = ReadResourceDataOnce(path, "font table", error);  // the rows are kept
  if (!root) {
    AddError(s, error);
    return false;
  }
  // Cleared only once the new table is read, so a failed load keeps the old rows. A successful one
  // also drops rows put in by SetFontRow, while errors and missing ids carry over.
  s.rows.clear();
  for (const auto& [key, value] : root->Entries()) {
    const auto id = key.String();
    if (!id || !value.IsTable()) {
      AddError(s, path + ": expected font_id = { face = ..., size = ..., color = ... }");
      // A bad entry is reported and passed over; the load still returns true, so callers must look
      // at FontTableErrors to learn of it.
      continue;
    }
    std::string why;
    if (auto row = RowOf(*value.AsTable(), why)) {
      s.rows[*id] = *row;
    } else {
      AddError(s, path + ": font \"" + *id + "\": " + why);
    }
  }
  return true;
}

void SetFontRow(const std::string& font_id, const FontRow& row) {
  State().rows[font_id] = row;
}

std::optional<FontRow> FindFontRow(std::string_view font_id) {
  const FontTableState& s = State();
  auto it = s.rows.find(std::string(font_id));
  if (it == s.rows.end()) return std::nullopt;
  return it->second;
}

FontStyle GetFontStyle(std::string_view font_id) {
  // The device is asked on every call, so one row serves both sizes and no result depends on an
  // earlier device.
  if (auto row = FindFontRow(font_id))
    return {row->face, IsSmartphone() ? row->smartphone_size : row->size, row->color};
  FontTableState& s = State();
  // The insert succeeds only the first time, which limits each id to one warning and one place in
  // the list. An empty id gets the default font without a note.
  if (!font_id.empty() && s.missing_seen.insert(std::string(font_id)).second) {
    s.missing.emplace_back(font_id);
    LogWarning("[fonts] font \"" + std::string(font_id) +
               "\" is not in the font table; its text is set in the default font");
  }
  return {};
}

// Goes through FindFontRow and not GetFontStyle, so that asking does not note the id as missing.
bool HasFont(std::string_view font_id) {
  return FindFontRow(font_id).has_value();
}

// This is the live list, not a copy: later GetFontStyle calls may add to it.
const std::vector<std::string>& MissingFonts() {
  return State().missing;
}

const std::vector<std::string>& FontTableErrors() {
  return State().errors;
}

const char* FontFaceName(FontFace face) {
  for (const auto& f : kFaceNames)
    if (f.face == face) return f.name;
  return "sans";
}

// The match is exact, including case: "Sans" names no face.
std::optional<FontFace> FontFaceNamed(std::string_view name) {
  for (const auto& f : kFaceNames)
    if (name == f.name) return f.face;
  return std::nullopt;
}

}  // namespace qm::engine
