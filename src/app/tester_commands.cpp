// The runner's `fade` and `csv` commands.
#include "app/tester_commands.h"

#include <charconv>

#include "app/transcript.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_support.h"
#include "game/top/export/export_csv.h"

namespace qm::app {

namespace {

// Checks a command's words before touching the game's tools, then reports through two channels: a
// returned error text, or an empty return with the result in `out`. On an error `out` is left as
// it was. The string rows stay in ExportCsv's shared state between commands, so `csv strings`
// comes before `csv save`.
std::string SupportScreenIds() {
  std::string ids;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Support) continue;
    if (!ids.empty()) ids += ", ";
    ids += row.id;
  }
  return ids;
}

// The id is checked before the user's rights, so a wrong id gets the list of support screens even
// without --support.
std::string Fade(const std::vector<std::string>& words, std::string& out) {
  if (words.size() != 2) return "fade: expected a screen id (fade TestScreen)";
  const std::string& id = words[1];
  bool support = false;
  // One Support row with this id is enough, even if another row carries the same id under a
  // different kind.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    support = support || (row.id == id && row.kind == ScreenRegistry::RowKind::Support);
  if (!support)
    return "fade: " + id + " is no screen of the support mode (those are: " + SupportScreenIds() +
           ")";
  if (!User::isSuperUser())
    return "fade: the support mode's screens are for a super user (--support)";
  ScreenManager::Fade(id);
  out = "fading to " + id;
  return "";
}

std::string Joined(const std::vector<std::string>& paths) {
  if (paths.empty()) return "nothing (no string table was read: csv strings)";
  std::string text;
  for (const std::string& path : paths) text += (text.empty() ? "" : ", ") + path;
  return text;
}

std::string Csv(const std::vector<std::string>& words, std::string& out) {
  const std::string usage = "csv: expected strings [LEVEL], save or balance";
  if (words.size() < 2) return usage;
  const std::string& what = words[1];
  if (what == "strings" && words.size() <= 3) {
    int level = 1;
    if (words.size() == 3) {
      const std::string& text = words[2];
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
      // from_chars stops at the first character that is no digit, so "2x" parses as 2 with `end`
      // at the "x". Comparing `end` with the text's end refuses it.
      if (error != std::errc() || end != text.data() + text.size())
        return "csv strings: the level is a whole number (csv strings 2)";
    }
    ExportCsv::MakeExportStringTable(level);
    // The totals cover everything items_per_type holds after the read: two kinds with 3 and 4 rows
    // give "2 kinds, 7 rows".
    std::size_t rows = 0;
    for (const auto& [kind, list] : ExportCsv::Get().items_per_type) rows += list.size();
    out = "csv: the string table read at level " + std::to_string(level) + "; " +
          Counted(ExportCsv::Get().items_per_type.size(), "kind", "kinds") + ", " +
          Counted(rows, "row", "rows");
    return "";
  }
  if (what == "save" && words.size() == 2) {
    out = "csv: wrote " + Joined(ExportCsv::SaveExportStringTable());
    return "";
  }
  if (what == "balance" && words.size() == 2) {
    out = "csv: wrote " + Joined(ExportCsv::ExportBalanceTable());
    return "";
  }
  return usage;
}

}  // namespace

std::string RunTesterCommand(const std::vector<std::string>& words, std::string& out) {
  if (!words.empty() && words[0] == "fade") return Fade(words, out);
  // Every first word but "fade" lands here, as does an empty list, which Csv answers with its
  // usage before it reads words[1].
  return Csv(words, out);
}

}  // namespace qm::app
