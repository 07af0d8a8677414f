// The search-item export.
#include "game/top/support/si_2_html.h"

#include <algorithm>
#include <vector>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "game/common/utils/data_texts.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/rules/screens/ho/location_scenes.h"

namespace qm::Si2Html {

namespace {

// The page's templates. The first "%s" of the row and end templates is the page so far.
constexpr const char* SITemplateStart =
    "<html>\n"
    "    <head><meta charset='utf-8' />\n"
    "    <body>\n"
    "        <center>\n"
    "            <h1>%s (%s)</h1><br />\n"
    "            <table border='1'>\n";
// PageOf passes the page so far as an argument and not as the format, so a "%" in a name already
// written is not read as a placeholder. The src value has no quotes here; PageOf fills it with the
// result of HtmlExport::HtmlAttribute.
constexpr const char* SITemplateBody =
    "%s\n"
    "                <tr>\n"
    "                    <td>%s</td>\n"
    "                    <td>%s</td>\n"
    "                    <td>%s</td>\n"
    "                    <td><img src=%s></td>\n"
    "                </tr>\n";
constexpr const char* SITemplateEnd =
    "%s\n"
    "            </table>\n"
    "        </center>\n"
    "    </body>\n"
    "</html>\n";

// The scene-script table, read at its first use in the run.
struct State {
  // Null until SceneScript first needs it.
  TableRef scene_scripts;
};

// The state belongs to the current run, so a new run starts with a null table and reads it again.
State& S() {
  return Run().Get<State>();
}

// Turns any value that is not a table into null, so the loops can skip a malformed list entry with
// one test.
TableRef asTable(const Value& value) {
  return value.IsTable() ? value.AsTable() : nullptr;
}

std::string sceneUnit(const std::string& script) {
  return std::string(LocationScenes::kDataFolder) + script;
}

// A name without a text becomes an empty cell and does not stop the export.
std::string textOf(const Value& name) {
  return DataText(name).value_or("");
}

// The scene's definition as its data file holds it, read through the loader with the prefixes
// set now and checked as a scene's, its pictures aside (the export needs none of them loaded); the
// definitions the game keeps stay as they are. Nothing when the scene-script table names no file.
std::shared_ptr<const LocationScenes::Definition> readDefinition(const std::string& scene_id) {
  const std::optional<std::string> script = SceneScript(scene_id);
  if (!script) return nullptr;
  return std::make_shared<const LocationScenes::Definition>(
      LocationScenes::Read(scene_id, sceneUnit(*script), nullptr));
}

// The records of the scene's search items, with the base names of the running game, and the
// sprites of their pictures.
Records makeRecords(const LocationScenes::Definition& definition,
                    std::vector<std::string>& sprites) {
  Records records;
  const std::string& loc_id = definition.loc_id;
  const TableRef& items = definition.search_items;
  for (std::size_t p = 1; items && p <= items->Length(); ++p) {
    const TableRef entry = asTable(items->RawGet(Value(double(p))));
    if (!entry) continue;
    const std::optional<std::string> id = entry->RawGet("id").String();
    if (!id) continue;
    SearchItemRecord record;
    record.name = textOf(entry->RawGet("name"));
    record.sprite = entry->RawGet("sprite").String().value_or("");
    // Filled in list order and separately from the records, as the picture steps are made from
    // this list alone.
    sprites.push_back(record.sprite);
    record.img_path = "../img/" + loc_id + "_" + record.sprite + ".png";
    // The default text id, from the position: the third item of "attic" gets
    // "search_item.attic.3". addSceneSteps replaces it when the name is a string-table reference.
    record.str_id = SafeFormat("search_item.%s.%s", loc_id, static_cast<double>(p));
    record.str_index = static_cast<int>(p);
    // If an id occurs twice, the later entry replaces the earlier one, with its own index.
    records[*id] = std::move(record);
  }
  return records;
}

// Stores each search item's name under the language now loaded.
void addLocale(const LocationScenes::Definition& definition, Records& records,
               std::string_view locale) {
  const TableRef& items = definition.search_items;
  for (std::size_t p = 1; items && p <= items->Length(); ++p) {
    const TableRef entry = asTable(items->RawGet(Value(double(p))));
    if (!entry) continue;
    auto record = records.find(entry->RawGet("id").String().value_or(""));
    if (record != records.end()) {
      record->second.names[std::string(locale)] = textOf(entry->RawGet("name"));
    }
  }
}

// The steps of the export of one scene from its definition: its folders, its pictures (when
// asked), then every language's page, each under the language's texts with the game put back
// after it. A scene that cannot be exported adds none (logged).
void addSceneSteps(ExportQueue::Export& job, const std::string& scene_id,
                   std::shared_ptr<const LocationScenes::Definition> definition,
                   bool write_pictures) {
  // A refused definition is tested first, so the log gives its reason and not a missing short id.
  // These tests run before a step is added, so a scene that fails leaves the job's other scenes as
  // they were.
  if (definition && !definition->playable()) {
    engine::LogWarning("[si2html] the scene " + scene_id +
                       " is not exported: " + definition->refused);
    return;
  }
  if (!definition || definition->loc_id.empty()) {
    engine::LogWarning("[si2html] the scene " + scene_id + " has no short id; nothing exported.");
    return;
  }
  // The short id becomes part of the page and picture file names, so it has to be usable in a file
  // name.
  if (!HtmlExport::IsFileNameSafe(definition->loc_id)) {
    engine::LogWarning("[si2html] the scene " + scene_id + "'s short id '" + definition->loc_id +
                       "' cannot name a page; nothing exported.");
    return;
  }
  const std::string loc_id = definition->loc_id;
  std::vector<std::string> sprites;
  // Shared, because the steps run from the queue after this function has returned, and each
  // language's step adds its names to the same records.
  auto records = std::make_shared<Records>(makeRecords(*definition, sprites));
  if (const std::optional<std::string> script = SceneScript(scene_id)) {
    for (const auto& [id, str_id] : TextIdsOfScript(*script)) {
      // TextIdsOfScript lists only items whose name is a reference; the others keep the id made
      // from their position.
      auto record = records->find(id);
      if (record != records->end()) record->second.str_id = str_id;
    }
  }
  // Queued ahead of the picture and page steps, which write into these folders.
  job.steps.push_back([](ExportFiles& files) {
    HtmlExport::MakeExportFolders(files, path, {"html/", "img/"});
  });
  if (write_pictures) {
    // Must agree with img_path in makeRecords: for "attic" and the sprite "cup" the page asks for
    // "../img/attic_cup.png", and this prefix ends in "img/attic_".
    const std::string prefix = std::string(path) + "img/" + loc_id + "_";
    // The pictures are spread over several steps, so that one step does not have to write them
    // all.
    for (std::vector<std::string>& step : HtmlExport::PictureSteps(sprites)) {
      job.steps.push_back([step = std::move(step), prefix](ExportFiles& files) {
        for (const std::string& sprite : step) HtmlExport::WriteSpritePng(files, sprite, prefix);
      });
    }
  }
  for (std::string_view locale : locales) {
    // The captures are copies or shared pointers, so they outlive this call; "locale" is a view
    // into the constant list of locales.
    job.steps.push_back([scene_id, definition, records, loc_id, locale](ExportFiles& files) {
      // Declared first, so it is destroyed last: the game's language comes back after the page is
      // written, also when a line below throws.
      HtmlExport::RestoreGuard guard;
      HtmlExport::SwapLocaleByPrefixes(locale);
      // Has to follow the swap, since the names are read with the prefixes set at that moment. If
      // this gives no search items, the names come from the definition the export started with.
      std::shared_ptr<const LocationScenes::Definition> read = readDefinition(scene_id);
      addLocale(read && read->search_items ? *read : *definition, *records, locale);
      CreateHtmlForLocation(files, *records, loc_id, locale);
    });
  }
}

// Starts an export of scenes when it has anything to do.
void startExport(ExportQueue::Export job) {
  // Without this test a job whose scenes were all refused would be started with nothing to do.
  if (!job.steps.empty()) ExportQueue::Start(std::move(job));
}

constexpr const char* kExportName = "Search items to HTML";

}  // namespace

void GenerateSiHtml(const std::string& scene_id, HOScene& scene) {
  const LocationScenes::Definition* definition = scene.Visit().GetDefinition();
  ExportQueue::Export job{kExportName, {}};
  // The scene on screen only shows whether there is a definition; the steps hold the shared one
  // from LocationScenes::Find, so they do not depend on the screen staying open.
  addSceneSteps(job, scene_id, definition ? LocationScenes::Find(scene_id) : nullptr, true);
  startExport(std::move(job));
}

// Puts the steps of all houses into one job, so the scenes are exported one after another under a
// single name. The definitions are read here, before a language is swapped, which gives the
// records the running game's names.
void GenerateAllSiHtml() {
  ExportQueue::Export job{kExportName, {}};
  for (const std::string& house : Locations::HousesListId()) {
    const TableRef list = Locations::getLocationsDataInHouse(house);
    for (std::size_t i = 1; list && i <= list->Length(); ++i) {
      const TableRef entry = asTable(list->RawGet(Value(double(i))));
      if (!entry) continue;
      const std::string id = entry->RawGet("id").String().value_or("");
      // Leaves out entries without an id, puzzles, and entries with any "support_lock" value, even
      // false, as only nil counts as unlocked.
      if (id.empty() || Locations::IsPuzzle(id) || !entry->RawGet("support_lock").IsNil()) continue;
      std::shared_ptr<const LocationScenes::Definition> definition = readDefinition(id);
      // The data file read now is preferred; the definition from LocationScenes::Find serves when
      // the scene-script table does not name the scene.
      addSceneSteps(job, id, definition ? definition : LocationScenes::Find(id), false);
    }
  }
  startExport(std::move(job));
}

void GenerateLocMainTable(const std::string& scene_id) {
  std::shared_ptr<const LocationScenes::Definition> definition = readDefinition(scene_id);
  ExportQueue::Export job{kExportName, {}};
  addSceneSteps(job, scene_id, definition ? definition : LocationScenes::Find(scene_id), false);
  startExport(std::move(job));
}

std::optional<std::string> SceneScript(std::string_view scene_id) {
  State& state = S();
  // Read once and kept, as an export asks for a script several times per scene, again in each
  // language's step.
  if (!state.scene_scripts) {
    DataReadOptions options;
    options.root_name = "support_si_html_loc";
    state.scene_scripts = RequireUnit(kSceneScriptTable, options);
  }
  // A missing scene or a value that is no string gives nothing, which readDefinition and
  // addSceneSteps take as "no data file".
  return state.scene_scripts->RawGet(Value(std::string(scene_id))).String();
}

std::map<std::string, std::string, std::less<>> TextIdsOfScript(const std::string& script) {
  std::map<std::string, std::string, std::less<>> ids;
  // Reads the raw data file and not the definition, because the name must still be a reference
  // here; makeRecords needs only the text it stands for.
  const TableRef root = RequireUnit(sceneUnit(script));
  const TableRef items = root ? asTable(root->RawGet("SearchItems")) : nullptr;
  for (std::size_t p = 1; items && p <= items->Length(); ++p) {
    const TableRef entry = asTable(items->RawGet(Value(double(p))));
    if (!entry) continue;
    const std::optional<std::string> id = entry->RawGet("id").String();
    const std::optional<TextRef> ref = AsTextRef(entry->RawGet("name"));
    // An item with a plain text as its name has no reference and is left out, so its record keeps
    // the default id.
    if (!id || !ref) continue;
    // Section "items" and label "cup" give "items.cup"; with an empty section the id is "cup"
    // alone, without a leading dot.
    ids[*id] = ref->section.empty() ? ref->lbl : ref->section + "." + ref->lbl;
  }
  return ids;
}

std::string PageOf(const Records& records, std::string_view loc_id, std::string_view locale) {
  // The map is ordered by id, while the page follows the scene's list, so pointers are sorted by
  // str_index. They point into "records", which does not change while the page is built.
  std::vector<const SearchItemRecord*> ordered;
  for (const auto& [id, record] : records) ordered.push_back(&record);
  std::sort(ordered.begin(), ordered.end(),
            [](const auto* a, const auto* b) { return a->str_index < b->str_index; });
  std::string page =
      SafeFormat(SITemplateStart, HtmlExport::HtmlText(loc_id), HtmlExport::HtmlText(locale));
  for (const SearchItemRecord* record : ordered) {
    auto name = record->names.find(locale);
    page = SafeFormat(SITemplateBody, page, HtmlExport::HtmlText(record->str_id),
                      HtmlExport::HtmlText(record->name),
                      HtmlExport::HtmlText(name == record->names.end() ? "" : name->second),
                      HtmlExport::HtmlAttribute(record->img_path));
  }
  return SafeFormat(SITemplateEnd, page);
}

// The short id and the language make the name, as in "html/attic_en.html", so the languages of a
// scene do not overwrite each other. The "../img/" paths count from this folder.
void CreateHtmlForLocation(ExportFiles& files, const Records& records, std::string_view loc_id,
                           std::string_view locale) {
  files.Write(
      std::string(path) + "html/" + std::string(loc_id) + "_" + std::string(locale) + ".html",
      PageOf(records, loc_id, locale));
}

}  // namespace qm::Si2Html
