// The game's language, chosen from the platform's language among the twelve game locales, and the
// per-language font choice of layout entries.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::Utils {

// One of "en", "ru", "de", "es", "fr", "it", "ja", "ko", "br", "pt", "zh", "zh_tw" from the
// device's language: lower-cased; "pt" is "br", "pt_pt" / "pt-pt" is "pt", a code beginning
// with "zh_tw" is "zh_tw", any other beginning with "zh" is "zh"; anything else is "en".
std::string GetCurrentLanguage();
// The same rule applied to a language text as the platform reports it.
std::string GameLanguageOf(std::string_view platform_language);

// The fonts of a layout entry: its `font_override` for the current language when it has one,
// else its `fonts` (nil when it has neither). A missing layout or entry is a GameAssertion.
Value getSpecificFont(const TableRef& layout, std::string_view entry_id);

}  // namespace qm::Utils
