// Parsing and caching of version keys.
#include "game/data/version/in_game_version.h"

#include <charconv>
#include <vector>

#include "core/error.h"
#include "core/run.h"

namespace qm {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the run of digits at `from`.
std::size_t DigitRun(std::string_view text, std::size_t from) {
  std::size_t n = 0;
  while (from + n < text.size() && IsDigit(text[from + n])) ++n;
  return n;
}

std::optional<int64_t> ReadNumber(std::string_view digits) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// The digit groups the version is read from: three when the whole text is three groups, else the
// two leading groups; nothing when the text begins otherwise.
std::vector<std::string_view> VersionGroups(std::string_view text) {
  std::vector<std::string_view> groups;
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t n = DigitRun(text, at);
    if (n == 0) break;
    groups.push_back(text.substr(at, n));
    at += n;
    if (i < 2) {
      if (at >= text.size() || text[at] != '.') break;
      ++at;
    }
  }
  if (groups.size() == 3 && at == text.size()) return groups;
  if (groups.size() >= 2) return {groups[0], groups[1]};
  return {};
}

std::shared_ptr<const InGameVersion> Parse(std::string_view text) {
  const auto groups = VersionGroups(text);
  if (groups.empty()) return nullptr;
  int64_t numbers[3] = {0, 0, 0};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto n = ReadNumber(groups[i]);
    if (!n) return nullptr;  // too long for a number
    numbers[i] = *n;
  }
  std::string short_text(groups[0]);
  short_text += '.';
  short_text += groups[1];
  return std::make_shared<const InGameVersion>(numbers[0], numbers[1], numbers[2],
                                               std::move(short_text));
}

}  // namespace

std::shared_ptr<const InGameVersion> InGameVersion::Create(std::optional<std::string_view> text) {
  Assert(text.has_value());
  auto& cache = Run().Get<State>().cache;
  std::string key(*text);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto version = Parse(*text);
  if (version) cache.emplace(std::move(key), version);
  return version;
}

std::shared_ptr<const InGameVersion> InGameVersion::Create(const char* text) {
  Assert(text != nullptr);
  return Create(std::optional<std::string_view>(std::string_view(text)));
}

std::string InGameVersion::ToString() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

}  // namespace qm
