// The forms of the friends-service configuration: its lists, entries and strings files.
#include "game/top/support/khvl_config_export.h"

#include <algorithm>

#include "core/text_escape.h"

namespace qm::KhvlConfigExport {

namespace {

std::string Field(std::string_view key, std::string_view value) {
  // The value goes in as it is, so the caller quotes texts with QuoteText, while numbers, true and
  // references to strings stay bare.
  return "\t\t" + std::string(key) + " = " + std::string(value) + "\n";
}

std::string ConfigString(std::string_view id, std::string_view what) {
  // Refers to a key that StringsText writes: id "rope" and "title" give
  // "::CONFIG_STRINGS.rope_title". The joining underscore has to be the same in both places, or
  // the entry points at no text.
  return "::CONFIG_STRINGS." + std::string(id) + "_" + std::string(what);
}

std::string Entry(const std::vector<std::string>& fields, std::string_view end) {
  std::string entry = "{\n";
  for (const std::string& field : fields) entry += field;
  // What follows the closing brace indents the next entry, which is why gifts pass one tab and
  // help requests two.
  return entry + "\t}\n" + std::string(end);
}

std::string StringLine(std::string_view key, std::string_view text) {
  return "  " + std::string(key) + " = " + QuoteText(text) + "\n";
}

}  // namespace

std::string LocaleSuffix(std::string_view locale) {
  // English has no suffix, so its file is "strings.nut".
  if (locale == "en") return "";
  // The plain "_pt" belongs to "br", so "pt" needs the longer "_pt_PT". These cases come before
  // the general rule, which would give both a wrong name; "de" falls through to "_de".
  if (locale == "br") return "_pt";
  if (locale == "pt") return "_pt_PT";
  if (locale == "zh_tw") return "_zh_TW";
  return "_" + std::string(locale);
}

std::string StringsFileName(std::string_view locale) {
  return "strings" + LocaleSuffix(locale) + ".nut";
}

std::string CleanName(std::string_view name) {
  std::string clean;
  for (char c : name)
    if (c != '\t' && c != '\v' && c != '\n' && c != '"') clean += c;
  return clean;
}

std::string BitmapAddress(std::string_view host, std::string_view folder,
                          std::string_view file_name) {
  // The slash after the host is added here, so the host is passed without one at its end.
  return std::string(host) + "/QuillMarshKV/khvl/config/" + std::string(folder) + "/" +
         std::string(file_name);
}

std::string CollectionGiftEntry(std::string_view id, std::string_view bitmap) {
  return Entry({Field("name", QuoteText(id)), Field("bitmap", QuoteText(bitmap)),
                Field("title", ConfigString(id, "title")), Field("desc", ConfigString(id, "desc")),
                Field("consumable", "true"), Field("show_gift", "true")},
               "\t");
}

std::string ToolGiftEntry(std::string_view id, std::string_view bitmap) {
  // The condition refers to a string that StringsText writes only for items that have one, so a
  // tool listed here needs a condition in each language's texts.
  return Entry({Field("name", QuoteText(id)), Field("bitmap", QuoteText(bitmap)),
                Field("title", ConfigString(id, "title")), Field("desc", ConfigString(id, "desc")),
                Field("condition", ConfigString(id, "condition")), Field("unlock_cost", "5")},
               "\t");
}

std::string CollectionHelpRequestEntry(std::string_view id, std::string_view bitmap) {
  return Entry({Field("name", QuoteText(id)), Field("bitmap", QuoteText(bitmap)),
                Field("consumable", "true"), Field("title", ConfigString(id, "title")),
                Field("desc", ConfigString(id, "desc"))},
               "\t\t");
}

std::string ToolHelpRequestEntry(std::string_view id, std::string_view bitmap) {
  return Entry({Field("name", QuoteText(id)), Field("bitmap", QuoteText(bitmap)),
                Field("title", ConfigString(id, "title")), Field("desc", ConfigString(id, "desc"))},
               "\t\t");
}

std::string GiftsText(const std::vector<std::string>& entries) {
  // The opening ends in a tab that indents the first entry; later ones are indented by the end of
  // the entry before. No entries leave an empty list, still closed.
  std::string text = "::GIFTS <-\n[\n\t";
  for (const std::string& entry : entries) text += entry;
  return text + "\n]\n";
}

std::string HelpRequestsText(const std::vector<std::string>& entries) {
  std::string text = "::HELP_REQUESTS <-\n[\n\n\t";
  for (const std::string& entry : entries) text += entry;
  return text + "\n]\n";
}

std::vector<std::string> ToolGiftsByLevel(
    const std::vector<std::pair<std::string, double>>& gifts) {
  // For a gift listed twice the first level counts. From a at 5, b at 2, a at 1 and c at 2, the
  // pairs kept are a 5, b 2 and c 2, and the result is b, c, a.
  std::vector<std::pair<std::string, double>> taken;
  for (const auto& gift : gifts)
    if (std::none_of(taken.begin(), taken.end(),
                     [&](const auto& kept) { return kept.first == gift.first; }))
      taken.push_back(gift);
  // The sort is stable so that gifts of one level keep the order they were given in, as b and c do
  // in that example.
  std::stable_sort(taken.begin(), taken.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<std::string> entries;
  for (auto& gift : taken) entries.push_back(std::move(gift.first));
  return entries;
}

std::string StringsHead(const std::optional<std::string>& shipped) {
  // With no earlier file to build on, the head only opens the table, which StringsText closes.
  if (!shipped) return "::CONFIG_STRINGS <-\n{\n";
  std::string head;
  std::size_t at = 0;
  while (at < shipped->size()) {
    std::size_t end = shipped->find('\n', at);
    // A last line without a line break runs to the end of the text; the step past it below then
    // ends the loop.
    if (end == std::string::npos) end = shipped->size();
    std::string_view line(shipped->data() + at, end - at);
    // Windows line ends are reduced to a plain line feed, so that the copied head matches the
    // lines StringsText adds.
    if (line.ends_with('\r')) line.remove_suffix(1);
    head += std::string(line) + "\n";
    // The mark line is already copied when the loop stops, so it stays in the head; everything
    // after it is left out and StringsText writes the entries that follow.
    if (line.find("// AUTOSET") != std::string_view::npos) break;
    at = end + 1;
  }
  return head;
}

std::string StringsText(std::string_view head, const LocaleTexts& texts) {
  std::string text(head);
  for (const auto& [key, value] : texts.other) text += StringLine(key, value);
  for (const auto& [id, item] : texts.items) {
    text += StringLine(id + "_title", item.name);
    text += StringLine(id + "_desc", item.desc);
    // The condition line appears only for items that carry one; title and description are written
    // for every item.
    if (item.condition) text += StringLine(id + "_condition", *item.condition);
  }
  // Closes the table the head opened, so the head must not close it itself.
  return text + "\n}";
}

}  // namespace qm::KhvlConfigExport
