// The registry of screens and the game's own rows.
#include "game/kit/screens/screen_registry.h"

#include <memory>
#include <utility>

#include "core/data_text.h"
#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/screens/screen_resources.h"
#include "game/kit/screens/stand_in_screen.h"
#include "game/kit/support/reload_ho_save.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_mastery.h"

namespace qm::ScreenRegistry {

namespace {

State& S() {
  return Run().Get<State>();
}

// ---- the game's own table ----

[[noreturn]] void BadRow(const std::string& file, std::size_t index, const std::string& id,
                         const std::string& what) {
  // The index counts from 1, so a bad third row with the id "map" is reported as "screen row 3
  // 'map'" after the file name; without an id the quoted part is left out.
  std::string where = "screen row " + std::to_string(index);
  if (!id.empty()) where += " '" + id + "'";
  throw GameError(file + ": " + where + ": " + what);
}

// Reads the fields of one row of the data unit, refusing what is not a field of a row.
class RowReader {
 public:
  RowReader(const std::string& file, std::size_t index, const TableRef& entry)
      : file_(file), index_(index), entry_(entry) {
    // The id is taken before the fields are checked so that Fail can already name the row. An id
    // that is missing or not a text is passed over here and refused later by Text.
    if (std::optional<std::string> id = entry->RawGet("id").String()) id_ = *id;
    // A misspelt optional field would otherwise pass for an absent one and quietly take its
    // default, so an unknown key stops the reading.
    for (const auto& [key, value] : entry->Entries()) {
      if (!key.IsString() || !IsField(key.AsString()))
        Fail("unknown field " + SafeFormat("%s", key) + " (expected " + FieldList() + ")");
    }
  }

  std::string Text(const char* key, bool required) const {
    Value value = entry_->RawGet(key);
    if (value.IsNil() && !required) return {};
    // A nil value that gets this far belongs to a required field and fails for not being a text.
    // An empty text is refused only where the field is required.
    if (!value.IsString() || (required && value.AsString().empty()))
      Fail(std::string("expected a text in ") + key);
    return value.AsString();
  }
  bool Flag(const char* key) const {
    Value value = entry_->RawGet(key);
    if (value.IsNil()) return false;
    if (!value.IsBool()) Fail(std::string("expected true or false in ") + key);
    return value.AsBool();
  }
  std::vector<std::string> Texts(const char* key) const {
    Value value = entry_->RawGet(key);
    std::vector<std::string> texts;
    if (value.IsNil()) return texts;
    const TableRef* list = value.IsTable() ? &value.AsTable() : nullptr;
    // The two counts agree only when the table holds nothing outside its list part: two listed
    // texts plus one named key make 2 against 3, and the table is refused.
    if (!list || (*list)->ListPart().size() != (*list)->Entries().size())
      Fail(std::string("expected a list of texts in ") + key);
    for (const Value& text : (*list)->ListPart()) {
      if (!text.IsString()) Fail(std::string("expected a list of texts in ") + key);
      texts.push_back(text.AsString());
    }
    return texts;
  }
  [[noreturn]] void Fail(const std::string& what) const { BadRow(file_, index_, id_, what); }

 private:
  // Has to name each field that ReadRow asks for, since the constructor refuses a key that is not
  // listed here.
  static constexpr const char* kFields[] = {
      "id",         "kind",          "type",   "playing",   "preload_modules", "resource_screen",
      "particles",  "particle_tail", "module", "read_anew", "screen_class",    "screen_id",
      "reload_unit"};
  static bool IsField(const std::string& name) {
    for (const char* field : kFields)
      if (name == field) return true;
    return false;
  }
  static std::string FieldList() {
    std::string list;
    for (const char* field : kFields) list += (list.empty() ? "" : ", ") + std::string(field);
    return list;
  }

  // This reference and entry_ point into what ReadRow was given, so a reader must not outlive that
  // call.
  const std::string& file_;
  std::size_t index_;
  const TableRef& entry_;
  std::string id_;
};

RowKind KindOf(const RowReader& reader, const std::string& kind) {
  if (kind == "support") return RowKind::Support;
  if (kind == "main") return RowKind::Main;
  if (kind == "puzzle") return RowKind::Puzzle;
  if (kind == "hidden") return RowKind::Hidden;
  reader.Fail("expected support, main, puzzle or hidden in kind");
}

ParticleTail TailOf(const RowReader& reader, const std::string& tail) {
  // An absent particle_tail arrives from Text as an empty text and means the same as "none".
  if (tail.empty() || tail == "none") return ParticleTail::None;
  if (tail == "common_screens") return ParticleTail::CommonScreens;
  if (tail == "selector_effects") return ParticleTail::SelectorEffects;
  reader.Fail("expected none, common_screens or selector_effects in particle_tail");
}

Row ReadRow(const std::string& file, std::size_t index, const Value& entry) {
  if (!entry.IsTable()) BadRow(file, index, "", "expected a table of the row's fields");
  RowReader reader(file, index, entry.AsTable());
  Row row;
  row.id = reader.Text("id", true);
  row.kind = KindOf(reader, reader.Text("kind", true));
  row.type = reader.Text("type", true);
  row.playing = reader.Flag("playing");
  row.preload_modules = reader.Texts("preload_modules");
  row.resource_screen = reader.Text("resource_screen", false);
  row.particles = reader.Texts("particles");
  row.particle_tail = TailOf(reader, reader.Text("particle_tail", false));
  row.module = reader.Text("module", true);
  row.read_anew = reader.Flag("read_anew");
  row.screen_class = reader.Text("screen_class", false);
  // The two names default separately: a row with the id "A", the screen_class "B" and no screen_id
  // builds class B as screen A.
  if (row.screen_class.empty()) row.screen_class = row.id;
  row.screen_id = reader.Text("screen_id", false);
  if (row.screen_id.empty()) row.screen_id = row.id;
  row.reload_unit = reader.Text("reload_unit", false);
  return row;
}

std::vector<Row> ReadRows() {
  Constants::Initialize();  // the rows name their kinds of screen as ScreenType members
  const std::string file = RequireUnitPath(kRowsUnit);
  DataReadOptions options;
  options.root_name = "ScreenRegistry";
  TableRef table = engine::LoadDataFile(file, options);
  // A named key at the top level would not be visited by the loop below, so it is refused instead
  // of being dropped.
  if (table->ListPart().size() != table->Entries().size())
    throw GameError(file + ": expected a list of screen rows");
  std::vector<Row> rows;
  std::size_t index = 0;
  for (const Value& entry : table->ListPart()) rows.push_back(ReadRow(file, ++index, entry));
  return rows;
}

void RunPreload(const Row& row) {
  for (const std::string& module : row.preload_modules) LoadModuleOnce(module);
  engine::SetScreenResourceLists(ResourceListsOf(row));
  // The particle files already set are unloaded even when this row has none of its own, in which
  // case nothing is set in their place.
  engine::UnloadAllParticleFiles();
  std::vector<std::string> files = ParticleFilesOf(row);
  if (!files.empty()) engine::SetParticleFiles(files);
}

engine::ScreenRef RunCreate(const Row& row) {
  // The module comes first because its loader may be what defines the class that BuildScreen looks
  // up.
  if (row.read_anew) {
    ReadModuleAnew(row.module);
  } else {
    LoadModuleOnce(row.module);
  }
  return BuildScreen(row.screen_class, row.screen_id, row.type, row.playing);
}

void RunReload(const Row& row) {
  ReadModuleAnew(row.reload_unit);
  ReloadHOSave();
}

// Makes the row's steps from its description and registers it.
void Add(Row row) {
  // The steps share one constant copy, made before any of them is set, so it stays valid wherever
  // the Row is copied or moved. Changing the descriptive fields of a registered row later does not
  // alter what its steps do.
  auto description = std::make_shared<const Row>(row);
  // Without a resource_screen the row gets no preload at all, so its preload_modules and particles
  // are not used.
  if (!row.resource_screen.empty()) row.preload = [description] { RunPreload(*description); };
  row.create = [description] { return RunCreate(*description); };
  if (!row.reload_unit.empty()) row.reload = [description] { RunReload(*description); };
  Register(std::move(row));
}

void CountRead(const std::string& module) {
  State& s = S();
  // The count goes up before the loader runs, so a loader that calls LoadModuleOnce on its own
  // module finds it loaded and does not recurse. The list takes a module at its first read only:
  // three reads give a count of 3 and one entry.
  if (s.module_reads[module]++ == 0) s.loaded_modules.push_back(module);
  auto loader = s.module_loaders.find(module);
  if (loader != s.module_loaders.end() && loader->second) {
    // Runs a copy, since a loader that calls DefineModule for its own name would replace the
    // stored function while it is running.
    std::function<void()> run = loader->second;  // the loader may define further modules
    run();
  }
}

}  // namespace

void Initialize() {
  State& s = S();
  if (s.initialized) return;
  s.initialized = true;
  // ReadRows finishes before the first Add, so a bad row anywhere in the unit leaves none of them
  // registered.
  for (Row& row : ReadRows()) Add(std::move(row));
}

void Register(Row row) {
  if (row.id.empty()) throw GameError(kNilValuePassed);
  S().rows.push_back(std::move(row));
}

const std::vector<Row>& Rows() {
  return S().rows;
}

// Searches in registration order, which is why the first of two rows under one id wins. The
// pointer leads into the vector and must not be kept across a Register, which may move the rows.
const Row* Find(std::string_view screen_id) {
  for (const Row& row : S().rows)
    if (row.id == screen_id) return &row;
  return nullptr;
}

bool Has(std::string_view screen_id) {
  return Find(screen_id) != nullptr;
}

void DefineScreenClass(std::string class_name, ScreenFactory factory) {
  S().classes[std::move(class_name)] = std::move(factory);
}

bool HasScreenClass(std::string_view class_name) {
  const State& s = S();
  auto it = s.classes.find(class_name);
  // A name stored with an empty factory counts as undefined, as it does in BuildScreen.
  return it != s.classes.end() && it->second;
}

// Stores the loader without running it. If the module was loaded before, LoadModuleOnce will not
// run it either; it then takes a ReadModuleAnew.
void DefineModule(std::string module, std::function<void()> loader) {
  S().module_loaders[std::move(module)] = std::move(loader);
}

void LoadModuleOnce(const std::string& module) {
  if (IsModuleLoaded(module)) return;
  CountRead(module);
}

void ReadModuleAnew(const std::string& module) {
  CountRead(module);
}

bool IsModuleLoaded(std::string_view module) {
  return ModuleReadCount(module) > 0;
}

int ModuleReadCount(std::string_view module) {
  const State& s = S();
  auto it = s.module_reads.find(module);
  return it == s.module_reads.end() ? 0 : it->second;
}

const std::vector<std::string>& LoadedModules() {
  return S().loaded_modules;
}

engine::ScreenRef BuildScreen(const std::string& class_name, const std::string& screen_id,
                              const std::string& type, bool playing) {
  const State& s = S();
  auto it = s.classes.find(class_name);
  if (it != s.classes.end() && it->second) {
    // Copied so that a factory which redefines its own class does not destroy itself during the
    // call.
    ScreenFactory factory = it->second;
    return factory(screen_id);
  }
  return StandInScreen::Make(screen_id, type, playing);
}

std::vector<std::string> ResourceListsOf(const Row& row) {
  if (row.resource_screen.empty()) return {};
  // A resource_screen that has no resource row fails here, when the lists are asked for, and not
  // while the screen rows are read.
  return LocationResFiles::Get(row.resource_screen);
}

std::vector<std::string> ParticleFilesOf(const Row& row) {
  // Works on a copy, so the row keeps only its own files; the tail is asked of User on each call
  // and goes behind them.
  std::vector<std::string> files = row.particles;
  switch (row.particle_tail) {
    case ParticleTail::None:
      break;
    case ParticleTail::CommonScreens:
      for (std::string& file : User::addCommonScreensParticles()) files.push_back(std::move(file));
      break;
    case ParticleTail::SelectorEffects:
      for (std::string& file : User::GetActualSelectorEffectsFilesPaths())
        files.push_back(std::move(file));
      break;
  }
  return files;
}

}  // namespace qm::ScreenRegistry
