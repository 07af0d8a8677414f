// The resource lists of the screens.
#include "game/kit/screens/screen_resources.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_season_skin.h"

namespace qm::LocationResFiles {

namespace {

// Loads a table from screen id to resource list on first use and builds from it the ordered list a
// screen needs. Find and Rows both go through Load, so no set-up call is needed, but either may
// throw if the unit is bad. Get calls the Add functions in a fixed order on one list, asking for
// the season skin anew each time. The rows and the map skin link live in one State held by the
// current run.
State& S() {
  return Run().Get<State>();
}

const char* const kScreenTypes[] = {"selector", "adventure", "puzzle",      "hidden",
                                    "credits",  "ho_scene",  "puzzle_scene"};

bool IsScreenType(const std::string& text) {
  for (const char* type : kScreenTypes)
    if (text == type) return true;
  return false;
}

[[noreturn]] void BadRow(const std::string& file, const std::string& id, const std::string& what) {
  throw GameError(file + ": resource row '" + id + "': " + what);
}

std::map<std::string, ResRow, std::less<>> ReadRows() {
  Constants::Initialize();  // the rows name their kinds as ScreenType members
  const std::string file = RequireUnitPath(kRowsUnit);
  DataReadOptions options;
  options.root_name = "LocationResFiles";
  TableRef table = RequireUnit(kRowsUnit, options);
  std::map<std::string, ResRow, std::less<>> rows;
  for (const auto& [key, value] : table->Entries()) {
    if (!key.IsString()) throw GameError(file + ": a resource row needs a screen id as its key");
    const std::string id = key.AsString();
    if (!value.IsTable()) BadRow(file, id, "expected a table { res = ..., stype = ... }");
    const TableRef& row = value.AsTable();
    std::optional<std::string> res = row->RawGet("res").String();
    std::optional<std::string> stype = row->RawGet("stype").String();
    if (!res || res->empty()) BadRow(file, id, "expected a resource list path in res");
    // A misspelt stype would fail the comparison in AddLocationSkinRes and silently lose the map
    // skin's list, so an unknown value is refused while reading.
    if (!stype || !IsScreenType(*stype)) BadRow(file, id, "expected a ScreenType value in stype");
    rows.emplace(id, ResRow{*res, *stype});
  }
  return rows;
}

}  // namespace

Links& GetLinks() {
  return S().links;
}

void Load() {
  State& s = S();
  if (s.loaded) return;
  // The flag is set only after a full read: if ReadRows throws, the next call tries again.
  s.rows = ReadRows();
  s.loaded = true;
}

const ResRow* Find(std::string_view scene_id) {
  Load();
  const State& s = S();
  auto it = s.rows.find(scene_id);
  return it == s.rows.end() ? nullptr : &it->second;
}

const std::map<std::string, ResRow, std::less<>>& Rows() {
  Load();
  return S().rows;
}

std::vector<std::string> Get(std::string_view scene_id) {
  // Checked first, since AddLocationRes passes over an unknown id without a word and the list
  // would lack the screen's own entry.
  Assert(Find(scene_id) != nullptr, "No such location" + std::string(scene_id));
  std::vector<std::string> list;
  AddLocationRes(scene_id, list);
  User::OnDownloadMissingResetEvent();
  AddInterfaceRes(list);
  AddInterfaceSkinRes(list);
  AddLocationSkinRes(scene_id, list);
  return list;
}

void AddLocationRes(std::string_view scene_id, std::vector<std::string>& list) {
  if (const ResRow* row = Find(scene_id)) list.push_back(row->res);
}

void AddInterfaceRes(std::vector<std::string>& list) {
  list.emplace_back(Interface);
}

void AddInterfaceSkinRes(std::vector<std::string>& list) {
  list.push_back(GetSkinInterfaceSkinRes());
}

std::string GetSkinInterfaceSkinRes() {
  std::optional<std::string_view> res = FindKeyedId(InterfaceSkins, User::getSeasonSkin());
  // A skin missing from the table, such as EASTER, takes the AUTUMN entry,
  // assets/data/res/autumn.res. That entry has to stay in InterfaceSkins, because the dereference
  // below relies on it.
  if (!res) res = FindKeyedId(InterfaceSkins, SelectorSkins::AUTUMN);
  return std::string(*res);
}

void AddLocationSkinRes(std::string_view scene_id, std::vector<std::string>& list) {
  const ResRow* row = Find(scene_id);
  if (!row || row->stype != ScreenType::SELECTOR) return;
  // No value and an empty path both add nothing, so the list built by Get then ends with the
  // season skin's entry.
  if (std::optional<std::string> file = GetLinks().getResourceFile(); file && !file->empty())
    list.push_back(std::move(*file));
}

}  // namespace qm::LocationResFiles
