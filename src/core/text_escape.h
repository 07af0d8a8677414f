// Texts written where a line break or a control byte must not stand as it is: the data form's
// quoted strings, the log, the runner's transcript and the widget dump. They share one escape,
// which the data form's reader reads back as the same text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// Appends the text with a backslash as "\\", a line feed, a carriage return and a tab as "\n",
// "\r" and "\t", and any other byte below 32, or 127, as a backslash and three decimal digits
// ("\000"; three always, so a digit after it cannot join it); with a quote given, that quote as a
// backslash and the quote. Every other byte, UTF-8 included, stays as it is.
void AppendEscaped(std::string& out, std::string_view text, char quote = '\0');
// The same as a text of its own.
std::string EscapeText(std::string_view text, char quote = '\0');
// The text escaped in double quotes: "\"a\\nb\"".
std::string QuoteText(std::string_view text);

// The text with every byte that is not part of well-formed UTF-8 (a stray byte, a cut sequence, an
// overlong form, a surrogate, a code point above U+10FFFF) replaced by U+FFFD; `replaced`, when
// given, learns how many bytes were. Zero bytes are kept.
std::string WellFormedUtf8(std::string_view text, std::size_t* replaced = nullptr);

}  // namespace qm
