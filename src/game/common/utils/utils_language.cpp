// The game language and per-language fonts.
#include "game/common/utils/utils_language.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "engine/device.h"
#include "game/common/constants/game_constants.h"

namespace qm::Utils {
namespace {

// Maps a platform language text to a game locale and uses it to pick a layout entry's fonts. This
// list is the closed set of accepted codes, so GameLanguageOf returns nothing outside it. The
// device language is read anew at each call; no result is kept.
constexpr std::string_view kGameLocales[] = {
    LANGUAGES::EN, LANGUAGES::RU, LANGUAGES::DE, LANGUAGES::ES, LANGUAGES::FR, LANGUAGES::IT,
    LANGUAGES::JA, LANGUAGES::KO, LANGUAGES::BR, LANGUAGES::PT, LANGUAGES::ZH, LANGUAGES::ZHTW};

std::string Lower(std::string_view text) {
  std::string out(text);
  // Characters go in as unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string GameLanguageOf(std::string_view platform_language) {
  // "zh_tw" must be tested before "zh", which is a prefix of it and would otherwise take its
  // place.
  std::string code = Lower(platform_language);
  if (code == "pt")
    code = LANGUAGES::BR;
  else if (code == "pt_pt" || code == "pt-pt")
    code = LANGUAGES::PT;
  else if (code.starts_with("zh_tw"))
    code = LANGUAGES::ZHTW;
  else if (code.starts_with("zh"))
    code = LANGUAGES::ZH;
  // The whole code must match: "FR" becomes "fr", while "fr_ca" ends as "en".
  for (std::string_view locale : kGameLocales)
    if (locale == code) return code;
  return std::string(LANGUAGES::EN);
}

std::string GetCurrentLanguage() {
  return GameLanguageOf(engine::Device().language);
}

Value getSpecificFont(const TableRef& layout, std::string_view entry_id) {
  Assert(layout != nullptr);
  Value entry = layout->Get(Value(entry_id));
  Assert(entry.IsTable());
  Value overrides = entry.AsTable()->Get("font_override");
  if (overrides.IsTable()) {
    Value chosen = overrides.AsTable()->Get(Value(GetCurrentLanguage()));
    if (!chosen.IsNil()) return chosen;
  }
  return entry.AsTable()->Get("fonts");
}

}  // namespace qm::Utils
