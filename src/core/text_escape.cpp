// The one escape of texts written on a line of their own or in quotes.
#include "core/text_escape.h"

#include <cstdint>

namespace qm {

// Escapes text byte by byte and, separately, repairs ill-formed UTF-8. EscapeText and QuoteText
// both build on AppendEscaped, which adds to whatever the string already holds. WellFormedUtf8
// stands apart, so escaping alone passes broken sequences through unchanged.
void AppendEscaped(std::string& out, std::string_view text, char quote) {
  out.reserve(out.size() + text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes would be negative and pass the control test below.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (u < 0x20 || u == 0x7f) {
      out += '\\';
      // The digits are decimal, not octal: byte 27 becomes "\027" and 127 becomes "\127".
      out += static_cast<char>('0' + u / 100);
      out += static_cast<char>('0' + u / 10 % 10);
      out += static_cast<char>('0' + u % 10);
    } else {
      if (quote != '\0' && c == quote) out += '\\';
      out += c;
    }
  }
}

std::string EscapeText(std::string_view text, char quote) {
  std::string out;
  AppendEscaped(out, text, quote);
  return out;
}

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  AppendEscaped(out, text, '"');
  out += '"';
  return out;
}

std::string WellFormedUtf8(std::string_view text, std::size_t* replaced) {
  std::string out;
  out.reserve(text.size());
  std::size_t bad = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // The length is checked first, so the loop never reads past the end.
    bool ok = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; ok && k < length; ++k)
      ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && length > 1) {
      // No overlong forms, surrogates or code points above U+10FFFF.
      std::uint32_t cp = lead & (0x7F >> length);
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      for (std::size_t k = 1; k < length; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      // Indexed by length: C0 80 decodes to 0, below 0x80, so it is refused as overlong.
      constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kLeast[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    if (ok) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++bad;
      // Stepping one byte keeps what follows a cut sequence: E2 82 41 gives two replacements, then
      // "A".
      ++i;
    }
  }
  if (replaced) *replaced = bad;
  return out;
}

}  // namespace qm
