// The font table: every font id the game names, with its face, its size (on tablets, and on
// smartphones where that differs) and its colour. The font metrics, the picture view and the
// layout check all read fonts from it. A font id the table does not hold is set in the default
// font and noted once (log line and MissingFonts).
//
// The table is a data file found through the resource search paths:
//   fonts = {
//     friends_info_fnt = { face = "sans", size = 20, smartphone = 10, color = { 70, 45, 20 } },
//     btn_menu_ok_shd_fnt = { face = "sans_bold", size = 22, color = { 0, 0, 0, 128 } },
//   }
// Faces: "sans", "sans_bold", "serif", "serif_bold", "mono". A colour is red, green, blue and an
// optional alpha, each 0 to 255.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace qm::engine {

enum class FontFace { Sans, SansBold, Serif, SerifBold, Mono };

inline constexpr double kDefaultFontSize = 20;
inline constexpr Color kDefaultFontColor = MakeColor(32, 32, 32);

// A font as the current device sets it.
struct FontStyle {
  FontFace face = FontFace::Sans;
  double size = kDefaultFontSize;
  Color color = kDefaultFontColor;
};

// A row of the table: the size on tablets and on smartphones.
struct FontRow {
  FontFace face = FontFace::Sans;
  double size = kDefaultFontSize;
  double smartphone_size = kDefaultFontSize;
  Color color = kDefaultFontColor;
};

// Reads the table (replacing the one before). False, with the reasons in FontTableErrors and the
// log, when it cannot be found or read; rows that are not well formed are reported and skipped.
bool LoadFontTable(const std::string& path);
// Puts one row into the table (tests, and tools that build fonts of their own).
void SetFontRow(const std::string& font_id, const FontRow& row);
// The table's row, or none.
std::optional<FontRow> FindFontRow(std::string_view font_id);
// The font as the current device sets it; the default font for an id the table does not hold
// (noted once in MissingFonts).
FontStyle GetFontStyle(std::string_view font_id);
bool HasFont(std::string_view font_id);
// Font ids that were asked for and found in no table, in the order first asked.
const std::vector<std::string>& MissingFonts();
// Read errors of the table ("<file>:<line>: ..." or "<file>: ..."), in order.
const std::vector<std::string>& FontTableErrors();

// The face's name in the table ("sans_bold"), and the face a name names.
const char* FontFaceName(FontFace face);
std::optional<FontFace> FontFaceNamed(std::string_view name);

}  // namespace qm::engine
