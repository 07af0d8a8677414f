// The check of an installation's shipped data: every data file reads, and every id a file names
// resolves — items, collections, locations, houses, sprites and animations of the resource lists,
// fonts of the font table, string-table texts named by the code or by data, screen rows. The data
// is loaded as the game loads it (registries included), then each kind of file gets the checks
// registered for it in ShippedDataChecks; a subsystem that ships a new kind of file adds its check
// there.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::testing::data_check {

// Every file below `folder` of `root`, relative to the root, in name order.
std::vector<std::string> FilesBelow(const std::filesystem::path& root, const std::string& folder);
// Whether the path names a file of the data form (a table, a resource list, a particle effect).
bool IsDataFile(std::string_view path);

// The art tool's table of the glyphs the things to find are drawn from; the check reads it with
// the shipped data.
inline constexpr const char* kThingGlyphTable = "tools/art/thing_glyphs.tbl";

// One id that does not resolve (or one file that does not read: `id` then empty).
struct Break {
  std::string file;  // relative to the installation
  std::string id;
  std::string what;
  friend bool operator==(const Break&, const Break&) = default;
};

// One file of the installation as the checks see it.
struct File {
  std::string path;  // relative to the installation, with '/'
  std::string text;
  TableRef data;  // the root table of a data file that reads; nullptr otherwise
};

// What the checks know of the installation, and where they put the breaks they find.
class Context {
 public:
  // The sprites and animations of every resource list of the installation.
  std::set<std::string> sprites;
  std::set<std::string> animations;
  // The font ids of the font table, and their rows.
  std::set<std::string> fonts;
  std::map<std::string, TableRef> font_rows;
  // Every file of the installation, relative to it.
  std::set<std::string> paths;
  // Every text key of the data files other than the resource lists, at any depth: the field
  // names the code reads from the data.
  std::set<std::string> data_keys;
  // The root table of the things' glyph table; nullptr when it is missing or does not read.
  TableRef thing_glyphs;
  // Where the layouts show each sprite: the width and height of each rectangle it is shown in
  // (a widget table with a `rect` and a sprite key: `sprite`, `sprites`, `front_sprite`, ...).
  std::map<std::string, std::vector<std::pair<double, double>>> sprite_uses;

  void Add(const File& file, std::string id, std::string what);
  const std::vector<Break>& breaks() const { return breaks_; }

  // The common checks, each adding a break when the id does not resolve. "nill_spr" is the
  // engine's picture of nothing, which every list has.
  void Sprite(const File& file, const Value& sprite_id, std::string_view what);
  void Font(const File& file, const Value& font_id, std::string_view what);
  void Text(const File& file, const Value& text, std::string_view what);  // a plain or data text
  void TopLevelText(const File& file, const Value& id, std::string_view what);
  // A layout's text id: the screens read it at the top level or in the section `other`.
  void LayoutText(const File& file, const Value& id, std::string_view what);
  void Item(const File& file, const Value& item_id, std::string_view what);
  // A location or mini-game id: a `LocationsId` or `PuzzlesId` value.
  void LocationId(const File& file, const Value& location_id, std::string_view what);
  void House(const File& file, const Value& house_id, std::string_view what);
  void IdMember(const File& file, std::string_view table, const Value& value,
                std::string_view what);
  // Every data text reference anywhere in the tree resolves.
  void AllTextRefs(const File& file, const Value& tree);

 private:
  std::vector<Break> breaks_;
};

// A text the code names by literal ids: GetString("id") or GetString("section", "id").
struct CodeText {
  std::string section;  // empty for GetString("id")
  std::string id;
  friend bool operator==(const CodeText&, const CodeText&) = default;
};
// Every such call in a source text, in order.
std::vector<CodeText> CodeTextCalls(std::string_view source);
// Every quoted literal of a source text that is named like a font ("..._fnt", "..._shd": lower-case
// letters, digits and underscores), without its quotes, in order.
std::vector<std::string> CodeFontLiterals(std::string_view source);

// Every sound id a source text names as one, without its quotes, in order: the literal a
// PlaySound("...") call takes, the literal of a constant named like a sound (kClickSound = "...",
// kSounds[] = {"...", ...}) and any literal named like a sound id ("..._snd"); sound ids are
// lower-case letters, digits and underscores.
std::vector<std::string> CodeSoundLiterals(std::string_view source);

// Every sprite id a source text names as one, without its quotes, in order: any literal named like
// a sprite id ("..._spr") and the literal of a constant named like a sprite (kCheckMarkSprite =
// "..."); sprite ids are lower-case letters, digits and underscores, a letter first. As for the
// sounds, a literal joined to another text by `+` is a piece of an id and a comment names none.
std::vector<std::string> CodeSpriteLiterals(std::string_view source);

// True when a member of the registered id table has the value.
bool IsIdMember(std::string_view table, const Value& value);

// The checks of one kind of file: which files it takes and what it checks in each.
struct FileCheck {
  std::string name;
  std::function<bool(std::string_view path)> takes;
  std::function<void(const File& file, Context& context)> check;
};

// Loads the registries of the installation in the engine's game folder as the initial loading
// does (the id tables, the string table and the balance in place already); a step that fails is a
// break of the unit it loads.
void LoadRegistries(Context& context);

// Every check of the shipped data, by kind of file.
std::vector<FileCheck> ShippedDataChecks();

// The sprites' pictures: every sprite of every resource list has its picture in `art_folder`
// ("<sprite id>.png", as the art tool draws them), a PNG at least as large as the list gives the
// sprite, of the shape (width over height, within a quarter) of at least one rectangle a layout
// shows it in; every animation has its strip there, its frames side by side, each at least as
// large as the list gives the animation. A sprite or animation without one, with a damaged one,
// with one too small (or no strip of its frames) or with one that every layout showing it squashes
// is a break of the list that names it.
FileCheck SpriteArtCheck(std::string art_folder);

// The bars' buttons: in each device's part of a screen's bar (a layout "desc/..._panel_desc"), no
// two buttons without a caption of their own show the same picture in `art_folder` (their up
// looks, byte for byte), since a phone shows the bars without the captions below them. Two such
// buttons are a break of the layout, naming both.
FileCheck BarPicturesCheck(std::string art_folder);

// The drawn sounds: every sound id of the effects description and every sound of each ambient
// description has its file in `sound_folder` (which stands for assets/audio/, as the sound tool
// draws them), a WAV file the mixer reads. One without it, or with a damaged one, is a break of
// the description that names it.
FileCheck DrawnSoundCheck(std::string sound_folder);

// Loads the installation below `root` (its assets/, the game code's sources under src/game and the
// art tool's data under tools/art) in a fresh run, as the game loads it, and runs the checks;
// every break found, in file order.
std::vector<Break> CheckInstallation(const std::string& root,
                                     const std::vector<FileCheck>& checks = ShippedDataChecks());

// A break that is known and mended elsewhere: `id` is exact, or ends with '*' to stand for every
// id with that beginning; `file` is exact.
struct KnownBreak {
  const char* file;
  const char* id;
  const char* reason;
};
bool Matches(const KnownBreak& known, const Break& found);

}  // namespace qm::testing::data_check
