// What the per-locale HTML exports share.
#include "game/top/support/html_export.h"

#include <cmath>
#include <set>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/picture.h"
#include "engine/resources.h"
#include "engine/screenshot.h"
#include "engine/text_files.h"
#include "engine/widget.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/screens/ho/location_scenes.h"
#include "game/top/main/entry.h"

namespace qm::HtmlExport {

namespace {

TableRef readStringTable(const std::string& path) {
  // The loader is told which global the file fills; that table is what comes back.
  DataReadOptions options;
  options.root_name = "g_string_table";
  return DoFile(path, options);
}

// The string table of exactly this file of the installation: the file loader would try the game
// language's folder first, and a language's page would then show the game's language.
TableRef readStringTableAt(const std::string& path) {
  DataReadOptions options;
  options.root_name = "g_string_table";
  return engine::LoadDataFile(engine::ResolveFilePathIn(engine::FolderKind::Game, path), options);
}

// The base folder's table when the installation has one there, else the installation's own.
std::string baseStringTablePath() {
  const std::string file = StringTableFile();
  const std::string in_base = std::string(kBaseFolder) + file;
  if (engine::FileExists(engine::ResolveFilePathIn(engine::FolderKind::Game, in_base))) {
    return in_base;
  }
  return file;
}

}  // namespace

std::string LocaleFolder(std::string_view locale) {
  // The closing slash belongs to the result, because callers append a file name directly: "zh_tw"
  // gives "ipad_zh_tw/".
  return "ipad_" + std::string(locale) + "/";
}

std::string StringTableFile() {
  return std::string(Entry::kStringTableUnit) + kUnitFileExtension;
}

std::string LocaleStringTableFile(std::string_view locale) {
  return LocaleFolder(locale) + StringTableFile();
}

void LoadStringTable() {
  SetStringTable(readStringTable(StringTableFile()));
}

void SwapLocaleByPrefixes(std::string_view locale) {
  // The language's folder stands first so that its files win; the base folder fills in what the
  // language lacks.
  const std::vector<std::string> prefixes = {LocaleFolder(locale), kBaseFolder};
  engine::SetResourceSearchPrefixes(prefixes);
  setupDofile(prefixes);
  setupRequire(prefixes);
  // Must come after the prefixes are set: the table is read through the file loader, which would
  // otherwise still search the previous language's folders.
  LoadStringTable();
}

void SwapLocaleByPath(std::string_view locale) {
  std::string path = LocaleStringTableFile(locale);
  // Asks for the file at its exact place, so a table that exists only in another folder does not
  // count as this language's.
  if (!engine::FileExists(engine::ResolveFilePathIn(engine::FolderKind::Game, path))) {
    engine::WriteLog("No string table for the language '" + std::string(locale) +
                     "': its page shows the base texts.");
    path = baseStringTablePath();
  }
  // Only the string table changes here. Pictures, data files and units are still found through the
  // prefixes that were set before.
  SetStringTable(readStringTableAt(path));
}

RestoreGuard::RestoreGuard() {
  Keep<StringTableState>();
  Keep<LocationScenes::State>();
  Keep<CommonItemsData::State>();
  Keep<CommonItems::State>();
  Keep<CollectionsItemsBase::State>();
  Keep<ArtifactsItemsBase::State>();
  Keep<QuestManager::State>();
  // The prefixes are copied into the function now, so the guard has to be made before the first
  // language swap; made later, it would put back the swapped ones.
  restores_.emplace_back([resources = engine::ResourceSearchPrefixes(), files = DofilePrefixes(),
                          units = RequirePrefixes()] {
    engine::SetResourceSearchPrefixes(resources);
    setupDofile(files);
    setupRequire(units);
  });
}

RestoreGuard::~RestoreGuard() {
  // Newest first matters when one state is kept twice: the later copy goes back first and the
  // earliest last, so the game ends with what it had at the start.
  for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
}

std::string HomePath(std::string_view relative) {
  return engine::ResolveFilePathIn(engine::FolderKind::User, std::string(relative));
}

void MakeExportFolders(ExportFiles& files, std::string_view root,
                       std::initializer_list<std::string_view> inside) {
  files.MakeFolder(root);
  // The names are joined without a separator, so the root has to end in a slash: "support/x/" and
  // "html/" give "support/x/html/".
  for (std::string_view folder : inside) files.MakeFolder(std::string(root) + std::string(folder));
}

std::vector<std::vector<std::string>> PictureSteps(const std::vector<std::string>& sprites) {
  constexpr std::size_t kPicturesAStep = 8;
  std::vector<std::vector<std::string>> steps;
  std::set<std::string, std::less<>> seen;
  for (const std::string& sprite : sprites) {
    // Repeats are dropped before they are counted, so they take no place in a step. Twenty
    // different sprites give steps of 8, 8 and 4, however often each is listed; an empty list
    // gives no steps.
    if (!seen.insert(sprite).second) continue;
    // The test for no steps comes first, since an empty list has no last step to look at.
    if (steps.empty() || steps.back().size() == kPicturesAStep) steps.emplace_back();
    steps.back().push_back(sprite);
  }
  return steps;
}

bool IsFileNameSafe(std::string_view sprite_id) {
  if (sprite_id.empty() || sprite_id.front() == '.') return false;
  for (char c : sprite_id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // A slash or backslash is refused here, so an id cannot lead out of the folder in the prefix:
    // "a.b" passes, "a/b" does not.
    if (!letter && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

bool WriteSpritePng(ExportFiles& files, std::string_view sprite_id, std::string_view prefix) {
  const std::string id(sprite_id);
  if (!IsFileNameSafe(id)) {
    engine::WriteLog("The sprite id '" + id + "' cannot name a picture file; left out.",
                     engine::LogStyle::Red);
    return false;
  }
  const std::optional<engine::ResourceSize> size = engine::FindSpriteSize(id);
  // A side below one unit is treated like a missing sprite, so no empty picture is drawn.
  if (!size || size->w < 1 || size->h < 1) {
    engine::WriteLog("The sprite '" + id + "' is in no resource list; no picture written.",
                     engine::LogStyle::Red);
    return false;
  }
  auto image = engine::Make<engine::Image>("export_img", id);
  image->SetRect(0, 0, size->w, size->h);
  // The sprite is drawn now, in the game's frame; only the encoding waits. Sizes are rounded up so
  // that no edge is cut off: a width of 64.5 gives 65 pixels.
  auto picture = std::make_shared<const engine::Picture>(engine::RenderComposition(
      *image, static_cast<int>(std::ceil(size->w)), static_cast<int>(std::ceil(size->h))));
  // The shared pointer keeps the finished picture alive until the writer thread has encoded it,
  // after this function's own variables are gone. True below therefore means the file was added,
  // not that it is on the disk.
  files.WriteMade(std::string(prefix) + id + ".png", [picture] { return picture->EncodePng(); });
  return true;
}

std::string HtmlText(std::string_view text) {
  return engine::EscapeHtml(text);
}

std::string HtmlAttribute(std::string_view value) {
  return engine::QuoteHtmlAttribute(value);
}

}  // namespace qm::HtmlExport
