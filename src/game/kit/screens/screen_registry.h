// The registry of screens: for every screen the game can show, how it is made. A row, keyed by the
// screen id, has a `preload` that hands the engine the screen's resource lists and particle
// files, a `create` that builds the screen, and (hidden-object scenes only) a `reload` that reads
// the scene's definition anew for the developers' reload. The screen manager copies the rows at
// start-up and opens screens only through them.
//
// Screen classes and modules: a row's create "loads" the module that defines its class (once, or
// anew on every call for the splash, credits, social-login, god-mode and support splash modules)
// and builds the class by name. The subsystems that own the screens put their classes in with
// DefineScreenClass, and may give a module a loader with DefineModule (run at each load of the
// module, so a module read anew defines its class again). A row whose class nobody has defined yet
// builds a marked stand-in (stand_in_screen.h) of the row's id and type.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/screen.h"

namespace qm::ScreenRegistry {

// Builds a screen of a class with the given screen id.
using ScreenFactory = std::function<engine::ScreenRef(const std::string& screen_id)>;

// The four kinds of row.
enum class RowKind { Support, Main, Puzzle, Hidden };

// What the preload sets after the row's own particle files.
enum class ParticleTail {
  None,             // nothing more
  CommonScreens,    // the common screen files and the current skin's (addCommonScreensParticles)
  SelectorEffects,  // the town map's whole list (GetActualSelectorEffectsFilesPaths)
};

struct Row {
  std::string id;
  // The screen's kind ("selector", "adventure", "hidden", "puzzle", "splash", "credits", ...).
  std::string type;
  // Prepares the engine for the screen; none on the rows that keep what the last screen set.
  std::function<void()> preload;
  // Builds and returns the new screen.
  std::function<engine::ScreenRef()> create;
  // Reads the scene's definition anew and resets its saved visit; hidden-object rows only.
  std::function<void()> reload;

  // ---- what the steps above do, for the rows of the game's own table ----
  RowKind kind = RowKind::Main;
  // Modules the preload loads once, in this order.
  std::vector<std::string> preload_modules;
  // The resource row (LocationResFiles) whose list the preload hands the engine; empty: the
  // preload sets no resource list.
  std::string resource_screen;
  // The particle files the preload sets, before the tail.
  std::vector<std::string> particles;
  ParticleTail particle_tail = ParticleTail::None;
  // The module create loads, and whether it reads it anew on every create.
  std::string module;
  bool read_anew = false;
  // The class create builds and the screen id it gets (the row's id, but "SelectorScreen" for the
  // map's rebuild row).
  std::string screen_class;
  std::string screen_id;
  // Whether the class is a playing screen (ScriptBaseScreen) or the engine's plain screen.
  bool playing = false;
  // The unit that reload reads anew (hidden-object rows only).
  std::string reload_unit;
};

struct State {
  // In registration order; a second row under an id already held is kept after the first.
  std::vector<Row> rows;
  bool initialized = false;
  // Screen classes by name, and module loaders by module name.
  std::map<std::string, ScreenFactory, std::less<>> classes;
  std::map<std::string, std::function<void()>, std::less<>> module_loaders;
  // Modules loaded once, in the order they were first loaded; and how often each module was
  // loaded or read.
  std::vector<std::string> loaded_modules;
  std::map<std::string, int, std::less<>> module_reads;
};

// The data unit of the game's own rows: a list of rows `{ id = ..., kind = ..., ... }` with the
// description fields of Row (screen_class and screen_id default to the id).
inline constexpr const char* kRowsUnit = "assets/data/scripts/screens/screen_registry";

// Registers the game's own rows (support and test screens, main screens, mini-games, scenes) from
// kRowsUnit, once per run; later calls do nothing. A missing or damaged file, or a row of the
// wrong shape, is a GameError naming the file (and the row).
void Initialize();

// Adds a row. An empty id is refused ("\n\nnil value passed.").
void Register(Row row);
// Every row, in registration order (duplicates included).
const std::vector<Row>& Rows();
// The first row under the id, or none.
const Row* Find(std::string_view screen_id);
bool Has(std::string_view screen_id);

// ---- classes and modules ----
// Puts a screen class in (a later definition replaces an earlier one).
void DefineScreenClass(std::string class_name, ScreenFactory factory);
bool HasScreenClass(std::string_view class_name);
// Gives a module the function that runs when it is loaded or read.
void DefineModule(std::string module, std::function<void()> loader);
// Puts the screen class S in under the name now, and again whenever its module is loaded or read
// anew (so a module read anew defines its class again).
template <class S>
void DefineModuleClass(const std::string& module, const std::string& class_name) {
  auto define = [class_name] {
    DefineScreenClass(class_name, [](const std::string& screen_id) -> engine::ScreenRef {
      return engine::MakeScreen<S>(screen_id);
    });
  };
  define();
  DefineModule(module, define);
}
// Loads the module unless it was loaded before in this run.
void LoadModuleOnce(const std::string& module);
// Reads the module again, whether or not it was loaded before.
void ReadModuleAnew(const std::string& module);
bool IsModuleLoaded(std::string_view module);
// How often the module was loaded or read in this run.
int ModuleReadCount(std::string_view module);
const std::vector<std::string>& LoadedModules();
// Builds the class by name with the screen id; a class nobody defined gives the marked stand-in
// of that id and type.
engine::ScreenRef BuildScreen(const std::string& class_name, const std::string& screen_id,
                              const std::string& type, bool playing);
// ---- what a row's preload hands the engine ----
// The resource lists of the row (LocationResFiles::Get of its resource row; none without one).
std::vector<std::string> ResourceListsOf(const Row& row);
// The particle files of the row: its own, then its tail.
std::vector<std::string> ParticleFilesOf(const Row& row);

// The particle file of the scene boosts (BonusManager's ParticlesPath).
inline constexpr std::string_view kBonusParticlesPath = "assets/particles/ho/common_ho_bonus.ptc";

}  // namespace qm::ScreenRegistry
