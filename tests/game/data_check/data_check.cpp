// Loading an installation as the game does and running the checks of its files.
#include "game/data_check/data_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "core/data_text.h"
#include "core/error.h"
#include "core/id_tables.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/screens/screen_registry.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/top/main/entry.h"
#include "game/top/main/seams.h"
#include "game/ui/quest/quests_function.h"

namespace qm::testing::data_check {

// Loads an installation into a fresh run and collects everything that does not read or resolve as
// a list of breaks. CheckInstallation first reads the files, gathering sprites, fonts, keys and
// layout rectangles into one Context, then publishes the texts and the balance, loads the
// registries and runs the file checks last, because these look ids up in all of that. The lookup
// methods of Context add a break on failure and are silent otherwise. The scanners of game code
// work on plain source text and share no state with the loading.
std::vector<std::string> FilesBelow(const std::filesystem::path& root, const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  const fs::path base = root / folder;
  // A missing folder counts as an empty one; the directory iterator would throw on it.
  if (!fs::exists(base)) return files;
  // The generic form has '/' on every platform, which the prefix tests on paths rely on.
  for (const auto& entry : fs::recursive_directory_iterator(base))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
  // Directory iteration has no fixed order, so sorting is what keeps the order of the breaks the
  // same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

bool IsDataFile(std::string_view path) {
  return path.ends_with(".tbl") || path.ends_with(".res") || path.ends_with(".ptc");
}

namespace {

namespace fs = std::filesystem;

// Gives a break a readable id even when the data holds a value of the wrong type, so the lookups
// can pass on whatever they were given.
std::string Shown(const Value& value) {
  if (value.IsString()) return value.AsString();
  if (value.IsNil()) return "(nothing)";
  if (value.IsNumber()) return std::to_string(value.AsNumber());
  return std::string("(a ") + value.TypeName() + ")";
}

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty text, not an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The sizes of the sprites and animations of a resource list.
void CollectResources(const File& file, Context& context) {
  // Only the ids are kept. The sets gather over all lists, so an id in two lists is held once, and
  // a list lacking one of the two tables just adds nothing for it.
  for (const char* kind : {"sprites", "animations"}) {
    const Table* list = GetPath(Value(file.data), {kind}).TablePtr();
    if (!list) continue;
    for (const auto& [id, size] : list->KeyedEntries()) {
      if (!id.IsString()) continue;
      (std::string_view(kind) == "sprites" ? context.sprites : context.animations)
          .insert(id.AsString());
    }
  }
}

// The layouts: the data files of the game's scripts, but the scenes' placements, which carry
// sizes of their own.
bool IsLayout(std::string_view path) {
  return path.starts_with("assets/data/scripts/") &&
         !path.starts_with("assets/data/scripts/locations/") && path.ends_with(".tbl");
}

// The width and height of a `rect = { x, y, w, h }`.
std::optional<std::pair<double, double>> RectSize(const Value& rect) {
  const Table* r = rect.TablePtr();
  // Anything but exactly four numbers has no size: { 90, 0, 80, 64 } gives 80 by 64, while a
  // rectangle of three entries or with a text in it gives nothing.
  if (!r || r->Length() != 4) return std::nullopt;
  for (int i = 1; i <= 4; ++i)
    if (!r->RawGet(i).IsNumber()) return std::nullopt;
  return std::pair{r->RawGet(3).AsNumber(), r->RawGet(4).AsNumber()};
}

// Every sprite a layout table (and the tables inside it) shows in a rectangle.
void CollectSpriteUses(const Table& table, Context& context, int depth = 0) {
  // Bounds the recursion, so a table that contains itself cannot run it forever.
  if (depth > 64) return;
  const auto size = RectSize(table.RawGet("rect"));
  for (const auto& [key, value] : table.Entries()) {
    // The rectangle counts only for sprite keys of the same table; a child table is measured by
    // its own `rect`. The key need only contain "sprite", which takes in `sprites` and
    // `front_sprite`. A rectangle without a positive width and height is left out.
    if (size && size->first > 0 && size->second > 0 && key.IsString() &&
        key.AsString().find("sprite") != std::string::npos) {
      auto use = [&](const Value& id) {
        if (id.IsString() && id.AsString().ends_with("_spr"))
          context.sprite_uses[id.AsString()].push_back(*size);
      };
      use(value);
      // Each entry of a list is a use of its own: an 80 by 64 button with sprites = { "bag_spr",
      // "bag_spr" } records that size twice for bag_spr.
      if (const Table* ids = value.TablePtr())
        for (const auto& [_, id] : ids->Entries()) use(id);
    }
    if (const Table* child = value.TablePtr()) CollectSpriteUses(*child, context, depth + 1);
  }
}

// Runs one loading step; its failure is a break of the unit it loads.
template <class Fn>
void Step(Context& context, const std::string& unit, Fn&& fn) {
  // Catching here lets the later steps run after a failed one, so one pass can report several
  // broken units.
  try {
    fn();
  } catch (const std::exception& e) {
    context.Add(File{unit + ".tbl", {}, nullptr}, "", e.what());
  }
}

// The string table and the balance among the files read.
void PublishTextsAndBalance(const std::vector<File>& files) {
  // Files that did not read are passed over, so nothing is published from them.
  for (const File& file : files) {
    if (file.path == "assets/data/scripts/system/string-table.tbl" && file.data)
      SetStringTable(file.data);
    if (file.path == "assets/downloadable/balance.tbl" && file.data)
      Balance::Publish(Balance::Ref(Value(file.data)));
  }
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Returns the text's size when only blanks remain, so callers test the bound before they read the
// character.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// A quoted literal of one or more characters at `at`: its body, and `at` moved past its closing
// quote; nothing (and `at` kept) where none stands there.
std::optional<std::string_view> QuotedAt(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  // The literal ends at the very next quote; a backslash has no special meaning here. An empty
  // literal counts as none, so a call with an empty id is refused.
  const std::size_t end = text.find('"', at + 1);
  if (end == std::string_view::npos || end == at + 1) return std::nullopt;
  std::string_view body = text.substr(at + 1, end - at - 1);
  // Moved only on success: for "ok" at position 0 the body is the two letters and `at` becomes 4.
  at = end + 1;
  return body;
}

// The call whose name ends just before `at` (at its open parenthesis' next character), with
// `at` moved past its closing parenthesis; nothing where its arguments are not one or two literals.
std::optional<CodeText> TextCallAt(std::string_view text, std::size_t& at) {
  // The scan runs on a copy of the position, so a refused call leaves the caller's `at` where it
  // was.
  std::size_t i = SkipBlanks(text, at);
  std::optional<std::string_view> first = QuotedAt(text, i);
  if (!first) return std::nullopt;
  i = SkipBlanks(text, i);
  if (i < text.size() && text[i] == ',') {
    // The second argument gets a cursor of its own while `i` stays on the comma. When that
    // argument is no literal, or a third one follows, the test for ')' below fails at the comma,
    // and GetString("s", id) is not mistaken for the form with one id.
    std::size_t j = SkipBlanks(text, i + 1);
    if (std::optional<std::string_view> second = QuotedAt(text, j)) {
      j = SkipBlanks(text, j);
      if (j < text.size() && text[j] == ')') {
        at = j + 1;
        return CodeText{std::string(*first), std::string(*second)};
      }
    }
  }
  if (i < text.size() && text[i] == ')') {
    at = i + 1;
    return CodeText{"", std::string(*first)};
  }
  return std::nullopt;
}

bool IsFontIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<CodeText> CodeTextCalls(std::string_view source) {
  constexpr std::string_view kCall = "GetString(";
  std::vector<CodeText> calls;
  for (std::size_t at = source.find(kCall); at != std::string_view::npos;
       at = source.find(kCall, at)) {
    std::size_t next = at + kCall.size();
    if (std::optional<CodeText> call = TextCallAt(source, next)) {
      calls.push_back(std::move(*call));
      // Resumes after the closing parenthesis of the call just read.
      at = next;
    } else {
      // One character is enough to keep the search from finding the same call again, and a call
      // inside the refused one can still be found.
      ++at;
    }
  }
  return calls;
}

std::vector<std::string> CodeFontLiterals(std::string_view source) {
  std::vector<std::string> fonts;
  for (std::size_t at = source.find('"'); at != std::string_view::npos; at = source.find('"', at)) {
    // Stops at the first character that no font id has, so the literal qualifies only if that
    // character is its closing quote. Capitals, blanks and the end of the text all refuse it.
    std::size_t end = at + 1;
    while (end < source.size() && IsFontIdChar(source[end])) ++end;
    const std::string_view id = source.substr(at + 1, end - at - 1);
    // More than four characters means that at least one stands before the ending, which is four
    // long itself.
    if (end < source.size() && source[end] == '"' && id.size() > 4 &&
        (id.ends_with("_fnt") || id.ends_with("_shd"))) {
      fonts.emplace_back(id);
      // Steps over the closing quote, which would otherwise be tried as the opening of the next
      // literal.
      at = end + 1;
    } else {
      ++at;
    }
  }
  return fonts;
}

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the statement text before a literal names the literal as one of a kind of id: a call
// of the function that takes it (`PlaySound(`), or a constant named with one of the words that it
// starts (kOpenSound = "...", kSounds[] = {"...", ...}).
bool NamedAs(std::string_view before, std::string_view call,
             std::initializer_list<std::string_view> words) {
  // Trims blanks so that a literal on the line after the open parenthesis is still seen as the
  // call's argument.
  while (!before.empty() && (before.back() == ' ' || before.back() == '\n'))
    before.remove_suffix(1);
  // Every text ends with an empty one, so without the first test an empty `call`, as the sprite
  // scan passes, would accept every literal.
  if (!call.empty() && before.ends_with(call)) return true;
  // The last '=' before the literal decides. Walking back from it over blanks and brackets turns
  // `kSounds[] = {"a", ` into the name kSounds.
  const std::size_t equals = before.rfind('=');
  if (equals == std::string_view::npos) return false;
  std::size_t end = equals;
  while (end > 0 && (before[end - 1] == ' ' || before[end - 1] == '[' || before[end - 1] == ']'))
    --end;
  std::size_t start = end;
  while (start > 0 && IsWordChar(before[start - 1])) --start;
  const std::string_view name = before.substr(start, end - start);
  // Only a 'k' followed by a capital marks a constant; kOpenSound then matches through the word
  // "Sound", whose case must agree.
  if (name.size() < 2 || name[0] != 'k' || !(name[1] >= 'A' && name[1] <= 'Z')) return false;
  return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
    return name.find(word) != std::string_view::npos;
  });
}

// The first character other than a blank from `at` (not counted) in the direction; none at the end.
char NextTo(std::string_view source, std::size_t at, int direction) {
  // The bounds are tested before each step, since the index is unsigned and must not go below
  // zero. The null character tells the caller that nothing but blanks was left.
  for (std::size_t i = at; direction < 0 ? i > 0 : i + 1 < source.size();) {
    i = direction < 0 ? i - 1 : i + 1;
    if (source[i] != ' ' && source[i] != '\n' && source[i] != '\t') return source[i];
  }
  return '\0';
}

// The ids of one kind a source text names, once each, in order: plain literals (lower-case
// letters, digits and underscores) that end as the kind's ids do, or that the statement before
// them names as such (NamedAs).
std::vector<std::string> NamedLiterals(std::string_view source, std::string_view ending,
                                       std::string_view call,
                                       std::initializer_list<std::string_view> words) {
  std::vector<std::string> ids;
  std::set<std::string, std::less<>> seen;
  std::size_t statement = 0;  // where the statement of the literal begins
  for (std::size_t at = 0; at < source.size(); ++at) {
    const char c = source[at];
    // A brace directly after '=' opens an initializer and leaves the statement's start alone.
    if (c == ';' || c == '}' || (c == '{' && (at == 0 || source[at - 1] != '='))) {
      // An opening brace after a blank is judged by the statement so far: `kSounds[] = {` already
      // holds an '=' and keeps its start, so each literal in the list still sees the name, while
      // `void Play() {` holds none and a new statement begins inside it.
      if (c != '{' || source.substr(statement, at - statement).find('=') == std::string_view::npos)
        statement = at + 1;
      continue;
    }
    if (c == '/' && at + 1 < source.size() && source[at + 1] == '/') {
      // Closed literals are jumped over whole further down, so a double slash inside one does not
      // get here.
      at = source.find('\n', at);  // a comment names nothing
      if (at == std::string_view::npos) break;
      continue;
    }
    if (c != '"') continue;
    std::size_t end = at + 1;
    while (end < source.size() && source[end] != '"' && source[end] != '\n') {
      // Skips the escaped character, so an escaped quote does not close the literal. A backslash
      // at the very end carries `end` past the size, which is why the test below uses >=.
      if (source[end] == '\\') ++end;
      ++end;
    }
    if (end >= source.size() || source[end] != '"') {
      // A literal left open on its line is dropped, and the scan goes on from the next line.
      at = end;
      continue;
    }
    const std::string_view id = source.substr(at + 1, end - at - 1);
    // A literal joined to another text is a piece of an id, not one.
    const bool joined = NextTo(source, at, -1) == '+' || NextTo(source, end, +1) == '+';
    // An id starts with a letter, and the loop below then refuses the whole literal for any
    // character outside the set.
    bool plain = !joined && !id.empty() && id[0] >= 'a' && id[0] <= 'z';
    for (char k : id)
      if (!((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') || k == '_')) plain = false;
    // The insertion into `seen` comes last on purpose: a literal that failed the other tests is
    // not recorded, so the same text can still be taken later where a constant or a call names it.
    // "door_snd" passes by its ending anywhere, "door" only as in kOpenSound = "door".
    if (plain &&
        ((id.size() > ending.size() && id.ends_with(ending)) ||
         NamedAs(source.substr(statement, at - statement), call, words)) &&
        seen.emplace(id).second)
      ids.emplace_back(id);
    // Leaves `at` on the closing quote, which the loop's own step then passes, so it is never read
    // as an opening one.
    at = end;
  }
  return ids;
}

}  // namespace

std::vector<std::string> CodeSoundLiterals(std::string_view source) {
  return NamedLiterals(source, "_snd", "PlaySound(", {"Sound", "Snd"});
}

std::vector<std::string> CodeSpriteLiterals(std::string_view source) {
  // No call marks a sprite here, so only the ending or the constant's name can.
  return NamedLiterals(source, "_spr", "", {"Sprite"});
}

void LoadRegistries(Context& context) {
  Seams::ConnectAll();  // as the entry does before it loads
  setupRequire();
  ScreenRegistry::Initialize();
  // This loader hands its error back as a text, while the steps below report theirs by throwing.
  if (std::optional<std::string> error = Locations::Load())
    context.Add(File{std::string(Locations::kUnit) + ".tbl", {}, nullptr}, "", *error);
  Step(context, std::string(CommonAchievementsData::kUnit), [] { CommonAchievementsData::Load(); });
  Step(context, std::string(TotemItems::kUnit), [] { TotemItems::Load(); });
  Step(context, std::string(CollectionsItemsBase::kUnit), [] { CollectionsItemsBase::Load(); });
  Step(context, std::string(ArtifactsItemsBase::kUnit), [] { ArtifactsItemsBase::Load(); });
  Step(context, std::string(CommonAchievementsData::kUnit),
       [] { CommonAchievements::Initialize(); });
  // Context::Item looks ids up in what this step loads, so it has to run before the file checks.
  Step(context, "assets/data/scripts/items_data/", [] { CommonItems::LoadData(); });
  Step(context, std::string(Locations::kLocationsInHouseUnit),
       [] { CommonLocations::Initialize(); });
  // The actions and callables are registered first, so they are in place when the quests are
  // initialized. All three share one step: if a registration throws, the initialization is
  // skipped.
  Step(context, std::string(QuestManager::kQuestDataFolder), [] {
    QuestsFunction::RegisterActions();
    QuestCallables::RegisterProfileCallables();
    QuestManager::Initialize();
  });
}

// Breaks are kept in the order they are added and are not merged, so one missing id used in two
// places is reported twice.
void Context::Add(const File& file, std::string id, std::string what) {
  breaks_.push_back(Break{file.path, std::move(id), std::move(what)});
}

void Context::Sprite(const File& file, const Value& sprite_id, std::string_view what) {
  if (sprite_id.IsString() &&
      (sprites.count(sprite_id.AsString()) || sprite_id.AsString() == "nill_spr"))
    return;
  Add(file, Shown(sprite_id), std::string(what) + ": no such sprite in the resource lists");
}

void Context::Font(const File& file, const Value& font_id, std::string_view what) {
  if (font_id.IsString() && fonts.count(font_id.AsString())) return;
  Add(file, Shown(font_id), std::string(what) + ": no such font in the font table");
}

// A plain string is the text itself and passes without a lookup; only a reference, or a value that
// is neither, can fail.
void Context::Text(const File& file, const Value& text, std::string_view what) {
  if (text.IsString()) return;
  std::optional<TextRef> ref = AsTextRef(text);
  if (ref && FindText(*ref)) return;
  // The id joins section and label when there is a section: "items" and "torch_lbl" give
  // "items.torch_lbl".
  const std::string id =
      ref ? (ref->section.empty() ? ref->lbl : ref->section + "." + ref->lbl) : Shown(text);
  Add(file, id, std::string(what) + ": no such text in the string table");
}

// Unlike in Text, a string here is an id and has to be found.
void Context::TopLevelText(const File& file, const Value& id, std::string_view what) {
  if (id.IsString() && FindText(TextRef{id.AsString(), {}})) return;
  Add(file, Shown(id), std::string(what) + ": no such text in the string table");
}

void Context::LayoutText(const File& file, const Value& id, std::string_view what) {
  if (id.IsString() &&
      (FindText(TextRef{id.AsString(), {}}) || FindText(TextRef{id.AsString(), "other"})))
    return;
  Add(file, Shown(id), std::string(what) + ": no such text in the string table");
}

void Context::Item(const File& file, const Value& item_id, std::string_view what) {
  if (item_id.IsString() && !item_id.AsString().empty() && CommonItems::Find(item_id.AsString()))
    return;
  Add(file, Shown(item_id), std::string(what) + ": no such item in the catalogue");
}

void Context::LocationId(const File& file, const Value& location_id, std::string_view what) {
  if (location_id.IsString() &&
      (IsIdMember("LocationsId", location_id) || IsIdMember("PuzzlesId", location_id)))
    return;
  Add(file, Shown(location_id), std::string(what) + ": no such location");
}

void Context::House(const File& file, const Value& house_id, std::string_view what) {
  if (house_id.IsString() && Locations::IsValidHouse(std::string_view(house_id.AsString()))) return;
  Add(file, Shown(house_id), std::string(what) + ": no such house");
}

// Compares with the values of the members, not their names. An unknown table has no members, so
// the answer is false.
bool IsIdMember(std::string_view table, const Value& value) {
  if (TableRef members = IdTables::FindIdTable(table))
    for (const auto& [name, member] : members->KeyedEntries())
      if (member == value) return true;
  return false;
}

void Context::IdMember(const File& file, std::string_view table, const Value& value,
                       std::string_view what) {
  if (IsIdMember(table, value)) return;
  Add(file, Shown(value), std::string(what) + ": no member of " + std::string(table));
}

void Context::AllTextRefs(const File& file, const Value& tree) {
  const Table* table = tree.TablePtr();
  if (!table) return;
  // A reference is checked as a whole and not walked into; other tables are searched entry by
  // entry, and plain values are ignored.
  if (AsTextRef(tree)) {
    Text(file, tree, "a text");
    return;
  }
  for (const auto& [key, value] : table->Entries()) AllTextRefs(file, value);
}

namespace {

// Every text key of the tree, at any depth (a table reached twice is walked once).
void CollectKeys(const Table& table, std::set<std::string>& keys, std::set<const Table*>& seen) {
  // Tables are told apart by address, so shared tables and loops end the walk here, while equal
  // tables stored separately are both walked.
  if (!seen.insert(&table).second) return;
  for (const auto& [key, value] : table.Entries()) {
    if (key.IsString()) keys.insert(key.AsString());
    if (const Table* child = value.TablePtr()) CollectKeys(*child, keys, seen);
  }
}

void CollectKeys(const Table& table, std::set<std::string>& keys) {
  std::set<const Table*> seen;
  CollectKeys(table, keys, seen);
}

}  // namespace

std::vector<Break> CheckInstallation(const std::string& root,
                                     const std::vector<FileCheck>& checks) {
  // Declared first so that it is destroyed last, after the context and the files that hold
  // references to the run's tables.
  ScopedRun run;
  engine::SetGameFolder(root);
  Constants::Initialize();  // data files name the members of the id tables
  Context context;
  std::vector<File> files;
  std::vector<std::string> paths = FilesBelow(root, "assets");
  for (const std::string& source : FilesBelow(root, "src/game"))
    if (source.ends_with(".cpp") || source.ends_with(".h")) paths.push_back(source);
  for (const std::string& art : FilesBelow(root, "tools/art"))
    if (IsDataFile(art)) paths.push_back(art);
  // This pass finishes before any check runs, so a file may name a sprite or font from a file that
  // comes later in the order.
  for (const std::string& path : paths) {
    context.paths.insert(path);
    File file{path, ReadAll(fs::path(root) / path), nullptr};
    if (IsDataFile(path)) {
      DataReadResult read = ReadDataText(file.text, path);
      if (read) {
        file.data = read.table;
      } else {
        // The file stays in the list with null data, so a check that takes it must test `data`
        // before use.
        context.Add(file, "", read.error);
      }
    }
    if (path.ends_with(".res") && file.data) CollectResources(file, context);
    if (!path.ends_with(".res") && file.data) CollectKeys(*file.data, context.data_keys);
    if (IsLayout(path) && file.data) CollectSpriteUses(*file.data, context);
    // Needs no test, as null is also the value that stands for a missing or unreadable table.
    if (path == kThingGlyphTable) context.thing_glyphs = file.data;
    if (path == Entry::kFontTable && file.data)
      for (const auto& [id, row] : file.data->KeyedEntries())
        if (id.IsString()) {
          context.fonts.insert(id.AsString());
          if (row.IsTable()) context.font_rows[id.AsString()] = row.AsTable();
        }
    files.push_back(std::move(file));
  }
  // The registries expect the texts and the balance in place, so this comes before they load.
  PublishTextsAndBalance(files);
  LoadRegistries(context);
  // Going file by file groups the breaks of the checks by file. They follow those of reading and
  // of loading the registries, which were added earlier.
  for (const File& file : files)
    for (const FileCheck& check : checks)
      if (check.takes(file.path)) check.check(file, context);
  return context.breaks();
}

bool Matches(const KnownBreak& known, const Break& found) {
  if (found.file != known.file) return false;
  const std::string_view id = known.id;
  // "shop_*" matches each id that begins with "shop_", and "*" alone matches every id of the file,
  // the empty id of an unreadable file included. A star elsewhere is an ordinary character.
  if (id.ends_with('*')) return std::string_view(found.id).starts_with(id.substr(0, id.size() - 1));
  return found.id == id;
}

}  // namespace qm::testing::data_check
