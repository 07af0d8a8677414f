// The one escape of texts written on a line of their own or in quotes.
#include "core/text_escape.h"

namespace qm {

void AppendEscaped(std::string& out, std::string_view text, char quote) {
  out.reserve(out.size() + text.size());
  for (char c : text) {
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

}  // namespace qm
