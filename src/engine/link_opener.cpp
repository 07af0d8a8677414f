// The recorded link opener.
#include "engine/link_opener.h"

#include <algorithm>
#include <cctype>

#include "core/run.h"
#include "engine/html_log.h"

namespace qm::engine {

namespace {

LinkOpenerState& S() {
  return Run().Get<LinkOpenerState>();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The size check above keeps this from reading past the end of the text. The casts matter
  // because tolower is undefined for negative char values.
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool IsUnsafeChar(unsigned char c) {
  // Takes an unsigned char so that bytes from 0x80 up don't turn negative and fall under the first
  // bound.
  if (c <= 0x20 || c == 0x7F) return true;
  switch (c) {
    case '"':
    case '\'':
    case '`':
    case '\\':
    case '<':
    case '>':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsOpenableLink(std::string_view link) {
  std::string_view rest;
  if (StartsWithNoCase(link, "https://")) {
    rest = link.substr(8);
  } else if (StartsWithNoCase(link, "http://")) {
    rest = link.substr(7);
  } else {
    return false;
  }
  // A host must follow the scheme.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  return std::none_of(link.begin(), link.end(),
                      [](char c) { return IsUnsafeChar(static_cast<unsigned char>(c)); });
}

bool OpenLink(std::string_view link) {
  LinkOpenerState& s = S();
  if (!IsOpenableLink(link)) {
    // The refused text is kept in the list only; the log line leaves it out.
    s.refused.emplace_back(link);
    WriteLog("[link] refused to open a link that is not a web address", LogStyle::Red);
    return false;
  }
  s.opened.emplace_back(link);
  WriteLog("[link] open " + std::string(link));
  return true;
}

// Hands out the live list, so a later OpenLink can add to it and move its elements.
const std::vector<std::string>& OpenedLinks() {
  return S().opened;
}

const std::vector<std::string>& RefusedLinks() {
  return S().refused;
}

}  // namespace qm::engine
