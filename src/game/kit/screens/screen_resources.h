// The resource lists of the screens (`LocationResFiles`): which ".res" lists a screen needs, and
// the full ordered list a registry row hands the engine before the screen is built: the screen's
// own list, the common interface list, the current season skin's interface list and, on the map
// screens, the map skin's list. The rows live in the data file kRowsUnit, read once per run on
// first use.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/base/link.h"
#include "game/common/constants/game_constants.h"

namespace qm::LocationResFiles {

// The unit that holds the rows: screen id -> { res = path, stype = ScreenType.X }.
inline constexpr std::string_view kRowsUnit = "assets/data/scripts/screens/location_res_files";

// `Interface`: the common interface list.
inline constexpr std::string_view Interface = "assets/data/res/interface.res";

// `InterfaceSkins`: a season skin's interface list; EASTER and VALENTINE have none.
inline constexpr KeyedId<SelectorSkins, std::string_view> InterfaceSkins[] = {
    {SelectorSkins::AUTUMN, "assets/data/res/autumn.res"},
    {SelectorSkins::SPRING, "assets/data/res/spring.res"},
    {SelectorSkins::WINTER_2014, "assets/data/res/winter.res"},
    {SelectorSkins::HALLOWEEN_2014, "assets/data/res/halloween.res"},
    {SelectorSkins::SUMMER, "assets/data/res/summer.res"},
    {SelectorSkins::CIRCUS, "assets/data/res/circus.res"},
    {SelectorSkins::HARVEST, "assets/data/res/harvest.res"},
    {SelectorSkins::HALLOWEEN, "assets/data/res/halloween.res"},
    {SelectorSkins::WINTER, "assets/data/res/winter.res"},
    {SelectorSkins::FESTIVAL, "assets/data/res/festival.res"},
};

struct ResRow {
  std::string res;    // the screen's own resource list
  std::string stype;  // a ScreenType value; only SELECTOR changes what Get builds
};

// What the lists ask of the map skins through a link: the current map skin's extra list,
// or none (the stand-in: the map skin adds no list).
struct Links {
  Link<std::optional<std::string>()> getResourceFile{"SelectorSkinManager::getResourceFile"};
};

struct State {
  bool loaded = false;
  std::map<std::string, ResRow, std::less<>> rows;
  Links links;
};

Links& GetLinks();

// Reads the rows from kRowsUnit (once per run; later calls do nothing). A missing unit or a bad
// row is a GameError naming the file and the row; the rows then stay unread.
void Load();
// The screen's row (read on first use), or none.
const ResRow* Find(std::string_view scene_id);
// Every row, by screen id.
const std::map<std::string, ResRow, std::less<>>& Rows();

// The new list for the screen: its own list, Interface, the skin's interface list and, on
// SELECTOR rows, the map skin's list. An id without a row is a GameAssertion "No such location"
// followed by the id. Runs OnDownloadMissingResetEvent before the skin is read.
std::vector<std::string> Get(std::string_view scene_id);
void AddLocationRes(std::string_view scene_id, std::vector<std::string>& list);
void AddInterfaceRes(std::vector<std::string>& list);
void AddInterfaceSkinRes(std::vector<std::string>& list);
// The current skin's interface list, the AUTUMN one for a skin without its own.
std::string GetSkinInterfaceSkinRes();
void AddLocationSkinRes(std::string_view scene_id, std::vector<std::string>& list);

}  // namespace qm::LocationResFiles
