// The collection and artifact exports.
#include "game/top/support/collection_2_html.h"

#include <functional>

#include "core/error.h"
#include "core/save_text.h"
#include "game/common/utils/data_texts.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/item_sets.h"
#include "game/data/utils/utils_version.h"

namespace qm::SetsHtml {

namespace {

// Gives nullptr for anything but a table, so the loops below can skip a hole or a stray value with
// one test.
TableRef asTable(const Value& value) {
  return value.IsTable() ? value.AsTable() : nullptr;
}

std::optional<std::string> versionOf(const TableRef& set) {
  return set->RawGet("update_ver").String();
}

bool passes(const TableRef& set) {
  const std::optional<std::string> version = versionOf(set);
  // The view points into the local string, which has to live until the call returns. A set without
  // a version is passed on as none, not as the "1.0" that VersionList files it under.
  return Utils::IsProperVersion(version ? std::optional<std::string_view>(*version) : std::nullopt);
}

}  // namespace

SetRecord* getItemDataById(std::string_view id, Records& records) {
  // Walks the records in catalogue order and returns the first match. The pointer goes into a map
  // node, so it stays good while that record is in the map, even if others are added.
  for (auto& [position, record] : records)
    if (record.id == id) return &record;
  return nullptr;
}

TableRef VersionList(const TableRef& sets) {
  TableRef list = Table::New();
  // Tables count from 1, and a null catalogue gives an empty list. The version check is not made
  // here, which is how sets of newer versions get into the list.
  for (std::size_t p = 1; sets && p <= sets->Length(); ++p) {
    const TableRef set = asTable(sets->RawGet(Value(double(p))));
    if (!set) continue;
    const std::string version = versionOf(set).value_or("1.0");
    TableRef ids = asTable(list->RawGet(Value(version)));
    // The first set of a version opens its list and later ones append to it. Sets with no version,
    // "1.2" and "1.0" give "1.0" the ids of the first and third, and "1.2" those of the second.
    if (!ids) {
      ids = Table::New();
      list->RawSet(Value(version), Value(ids));
    }
    const TableRef items = ItemSets::Items(set);
    for (std::size_t i = 1; items && i <= items->Length(); ++i) {
      if (const TableRef item = asTable(items->RawGet(Value(double(i)))))
        ids->Append(item->RawGet("id"));
    }
    if (const TableRef final_item = ItemSets::FinalItem(set)) ids->Append(final_item->RawGet("id"));
  }
  return list;
}

namespace {

// The item record that stands for an entry of a set's `items` (the entry itself for a collection,
// the collection final item it names for an artifact); nullptr when none.
using PartRecord = std::function<TableRef(const TableRef& entry)>;

// The entry of an item, its sprite added to those whose pictures the export writes.
ItemEntry makeEntry(const std::string& id, const TableRef& record,
                    std::vector<std::string>& sprites) {
  ItemEntry entry;
  entry.id = id;
  // With no record the entry keeps just its id: no name, no picture path, and no sprite to export.
  if (!record) return entry;
  entry.name = DataText(record->RawGet("item_name"));
  const std::string sprite = record->RawGet("sprite").String().value_or("");
  sprites.push_back(sprite);
  entry.img_path = "../img/" + sprite + ".png";
  return entry;
}

std::string idOf(const TableRef& record) {
  return record ? record->RawGet("id").String().value_or("") : "";
}

std::optional<std::string> nameOf(const TableRef& record) {
  return record ? DataText(record->RawGet("item_name")) : std::nullopt;
}

// The records of every set of the catalogue that the running game's version offers, and the
// sprites of their pictures.
Records makeRecords(const TableRef& sets, const PartRecord& part,
                    std::vector<std::string>& sprites) {
  Records records;
  for (std::size_t p = 1; sets && p <= sets->Length(); ++p) {
    const TableRef set = asTable(sets->RawGet(Value(double(p))));
    // Skipped sets still use up their position. If the second of three does not pass, the records
    // are keyed 1 and 3, and the collection pages show those numbers.
    if (!set || !passes(set)) continue;
    SetRecord record;
    record.id = idOf(set);
    record.name = DataText(set->RawGet("name")).value_or("");
    const TableRef items = ItemSets::Items(set);
    for (std::size_t i = 1; items && i <= items->Length(); ++i) {
      const TableRef item = asTable(items->RawGet(Value(double(i))));
      // The id is the entry's own, while name and picture come from the record that stands for it.
      // For an artifact that is a collection's final item.
      if (item) record.items.push_back(makeEntry(idOf(item), part(item), sprites));
    }
    const TableRef final_item = ItemSets::FinalItem(set);
    record.final_item = makeEntry(idOf(final_item), final_item, sprites);
    records[static_cast<int64_t>(p)] = std::move(record);
  }
  return records;
}

// Stores the names of the catalogue read under a language.
void addLocale(Records& records, const TableRef& sets, std::string_view locale,
               const PartRecord& part) {
  const std::string code(locale);
  for (std::size_t p = 1; sets && p <= sets->Length(); ++p) {
    const TableRef set = asTable(sets->RawGet(Value(double(p))));
    if (!set || !passes(set)) continue;
    // The catalogue has been read again since the records were made, so sets are matched by id and
    // not by position. One that has no record is ignored.
    SetRecord* record = getItemDataById(idOf(set), records);
    if (!record) continue;
    record->names[code] = DataText(set->RawGet("name")).value_or("");
    const TableRef items = ItemSets::Items(set);
    for (std::size_t i = 1; items && i <= items->Length(); ++i) {
      const TableRef item = asTable(items->RawGet(Value(double(i))));
      if (!item) continue;
      // There is no early exit, so an id that occurs twice in a set gets the name in both entries.
      for (ItemEntry& entry : record->items)
        if (entry.id == idOf(item)) entry.names[code] = nameOf(part(item)).value_or("");
    }
    // The final item is taken without comparing ids, as a set has just one. If it is missing, an
    // empty name is stored.
    record->final_item.names[code] = nameOf(ItemSets::FinalItem(set)).value_or("");
  }
}

std::string localeName(const std::map<std::string, std::string, std::less<>>& names,
                       std::string_view locale) {
  auto it = names.find(locale);
  return it == names.end() ? "" : it->second;
}

std::string line(int tabs, std::string_view text) {
  // The count must not be negative, as the cast would turn it into a huge length.
  return std::string(static_cast<std::size_t>(tabs), '\t') + std::string(text) + "\n";
}

std::string cell(std::string_view text) {
  return "<td>" + HtmlExport::HtmlText(text) + "</td>";
}

std::string imageCell(std::string_view img_path) {
  return "<td><img src=" + HtmlExport::HtmlAttribute(img_path) + "></td>";
}

// The base name of a collection's entry, which every entry must have.
const std::string& requiredName(const ItemEntry& entry) {
  // Throwing ends the whole export: the queue drops it before any of its files reach the writer
  // thread. A collection without a final item ends here too, because its entry has no name.
  if (!entry.name) throw GameError(entry.id + " not found item name");
  return *entry.name;
}

std::string collectionItemLines(const ItemEntry& entry, std::string_view locale) {
  return line(4, "<tr>") + line(5, cell(entry.id)) + line(5, cell(requiredName(entry))) +
         line(5, cell(localeName(entry.names, locale))) + line(5, imageCell(entry.img_path)) +
         line(4, "</tr>");
}

std::string artifactItemRow(const ItemEntry& entry, std::string_view locale) {
  // Unlike a collection's, an artifact's entry may lack a name and then shows an empty cell. This
  // happens when no collection has a final item with the part's id.
  return "<tr>" + cell(entry.id) + cell(entry.name.value_or("")) +
         cell(localeName(entry.names, locale)) + imageCell(entry.img_path) + "</tr>";
}

// What the collection and artifact exports differ in.
struct SetExport {
  const char* name;  // the export's, as its button says
  const char* root;
  // A function and not a table, so that each step asks for the catalogue as it stands after the
  // latest reading.
  TableRef (*sets)();
  PartRecord part;
  void (*read_again)();  // the catalogue files, under the language swapped in
  void (*write_page)(ExportFiles& files, const Records& records, std::string_view locale);
};

// The pictures and base names, then each language's names and page, each language a step with
// the game put back after it.
void addSetSteps(const SetExport& how, ExportQueue::Export& job) {
  std::vector<std::string> sprites;
  // Read while the job is being put together, so the base names and sprites are those of the
  // language the game runs in. The language steps share these records and add their names to them.
  auto records = std::make_shared<Records>(makeRecords(how.sets(), how.part, sprites));
  job.steps.push_back([root = how.root](ExportFiles& files) {
    HtmlExport::MakeExportFolders(files, root, {"html/", "img/", "script/"});
  });
  for (std::vector<std::string>& step : HtmlExport::PictureSteps(sprites)) {
    job.steps.push_back([step = std::move(step), root = how.root](ExportFiles& files) {
      for (const std::string& sprite : step)
        HtmlExport::WriteSpritePng(files, sprite, std::string(root) + "img/");
    });
  }
  for (std::string_view locale : HtmlExport::kCatalogueLocales) {
    // The description is copied because callers pass a temporary that is gone before the step
    // runs.
    job.steps.push_back([how, records, locale](ExportFiles& files) {
      HtmlExport::RestoreGuard guard;
      HtmlExport::SwapLocaleByPath(locale);
      // The order matters: the catalogue is read under the swapped language, its names are stored,
      // and only then is the page made from them. The guard covers all of it, including a throw.
      how.read_again();
      addLocale(*records, how.sets(), locale, how.part);
      how.write_page(files, *records, locale);
    });
  }
}

// The step that makes the version list of the catalogue the game holds, keeps it and writes it.
void addVersionListStep(const SetExport& how, TableRef& (*kept)(), ExportQueue::Export& job) {
  job.steps.push_back([how, kept](ExportFiles& files) {
    // Evaluated when the step runs. After the page steps the guards have put the game's own
    // catalogue back, so the list is not taken from a translated one.
    kept() = VersionList(how.sets());
    // The folder is asked for here as well, since the version list can be exported alone, with no
    // page steps before it.
    HtmlExport::MakeExportFolders(files, how.root, {"script/"});
    files.Write(std::string(how.root) + kVersionListFile, WriteSaveText(kept()));
  });
}

}  // namespace

}  // namespace qm::SetsHtml

namespace qm::Collection2Html {

using namespace SetsHtml;

namespace {

// A collection's entries are full item records already, so no lookup is needed.
TableRef itself(const TableRef& entry) {
  return entry;
}

SetExport how() {
  return SetExport{"Collection to HTML",
                   path,
                   CollectionsItemsBase::CollectionsDataBase,
                   itself,
                   [] { CollectionsItemsBase::Load(); },
                   CreateHtmlForLocation};
}

// Returns a reference so that the version list step can replace the table in the run's state.
TableRef& keptList() {
  return Run().Get<State>().version_list;
}

}  // namespace

ExportQueue::Export Pages() {
  ExportQueue::Export job{how().name, {}};
  // The pages come first and the version list last, all in one job, so a page that throws also
  // keeps the list from being made.
  addSetSteps(how(), job);
  addVersionListStep(how(), keptList, job);
  return job;
}

void Init() {
  ExportQueue::Start(Pages());
}

void GenerateAllCiHtml() {
  ExportQueue::Export job{how().name, {}};
  // Without the version list step, the list kept from an earlier run stays as it is.
  addSetSteps(how(), job);
  ExportQueue::Start(std::move(job));
}

void addLocale2MainTable(Records& records, std::string_view locale) {
  // The catalogue must already have been read under this language; nothing is loaded here, and the
  // names are stored under whatever code is given.
  addLocale(records, CollectionsItemsBase::CollectionsDataBase(), locale, itself);
}

std::string PageOf(const Records& records, std::string_view locale) {
  std::string page = line(0, "<html>") + line(1, "<head><meta charset='utf-8' />") +
                     line(1, "<body>") + line(2, "<center>") +
                     line(3, "<h1>" + HtmlExport::HtmlText(locale) + "</h1><br/>") +
                     line(3, "<table border='1'>");
  // The map is ordered by position, so the collections appear in catalogue order. Each gets its
  // number, a row with id, base name and translated name, then its items and the final item.
  for (const auto& [position, record] : records) {
    page +=
        line(4, "<tr>") + line(5, "<td ALIGN = \"center\" COLSPAN = \"3\">") +
        line(6, "<b> Collection # " + std::to_string(position) + "</b>") + line(5, "</td>") +
        line(4, "</tr>") + line(4, "<tr ALIGN = \"center\">") +
        line(5, "<td><b>" + HtmlExport::HtmlText(record.id) + "</b></td>") +
        line(5, "<td><b>" + HtmlExport::HtmlText(record.name) + "</b></td>") +
        line(5, "<td><b>" + HtmlExport::HtmlText(localeName(record.names, locale)) + "</b></td>") +
        line(4, "</tr>") + line(4, "<tr>") +
        line(5, "<td ALIGN = \"center\" COLSPAN = \"3\"> Items </td>") + line(4, "</tr>");
    for (const ItemEntry& entry : record.items) page += collectionItemLines(entry, locale);
    page += line(4, "<tr>") + line(5, "<td ALIGN=\"center\" COLSPAN=\"3\"> Final item </td>") +
            line(4, "</tr>") + collectionItemLines(record.final_item, locale);
  }
  return page + line(3, "</table>") + line(2, "</center>") + line(1, "</body>") +
         line(0, "</html>");
}

void CreateHtmlForLocation(ExportFiles& files, const Records& records, std::string_view locale) {
  files.Write(std::string(path) + "html/" + std::string(locale) + ".html", PageOf(records, locale));
}

void CreateCollectionVersionList() {
  ExportQueue::Export job{how().name, {}};
  addVersionListStep(how(), keptList, job);
  ExportQueue::Start(std::move(job));
}

TableRef version_list() {
  // Starting an export does not change this at once: the table is replaced when the version list
  // step gets its turn in a later frame.
  return Run().Get<State>().version_list;
}

}  // namespace qm::Collection2Html

namespace qm::Artifact2Html {

using namespace SetsHtml;

namespace {

TableRef collectionFinalItem(const TableRef& part) {
  // A part supplies only its id; the record is searched for in the collections as they are loaded
  // now, so a translated name needs that catalogue read again too.
  return GetCollectionItem(idOf(part));
}

// The parts' names are the collections' final items', so both files are read again.
SetExport how() {
  return SetExport{"Artifact to HTML",
                   path,
                   ArtifactsItemsBase::ArtifactsDataBase,
                   collectionFinalItem,
                   [] {
                     ArtifactsItemsBase::Load();
                     CollectionsItemsBase::Load();
                   },
                   CreateHtmlForLocation};
}

TableRef& keptList() {
  return Run().Get<State>().version_list;
}

}  // namespace

ExportQueue::Export Pages() {
  ExportQueue::Export job{how().name, {}};
  addSetSteps(how(), job);
  addVersionListStep(how(), keptList, job);
  return job;
}

void Init() {
  ExportQueue::Start(Pages());
}

void GenerateAllCiHtml() {
  ExportQueue::Export job{how().name, {}};
  addSetSteps(how(), job);
  ExportQueue::Start(std::move(job));
}

void addLocale2MainTable(Records& records, std::string_view locale) {
  // Needs both catalogues under the language: the artifacts' for the set and final item names, the
  // collections' for the names of the parts.
  addLocale(records, ArtifactsItemsBase::ArtifactsDataBase(), locale, collectionFinalItem);
}

std::string PageOf(const Records& records, std::string_view locale) {
  std::string page = "<html><head><meta charset='utf-8' /><body><center><h1> (" +
                     HtmlExport::HtmlText(locale) + ")</h1><br /><table border='1'>\n";
  for (const auto& [position, record] : records) {
    page += "<tr> <td ALIGN = \"center\" COLSPAN = \"3\"> <b> Artifact </b> </td> </tr>";
    page += "<tr ALIGN = \"center\">";
    // The braces copy the three strings into a list that lives for the whole loop, including the
    // temporary one from localeName.
    for (const std::string& text : {record.id, record.name, localeName(record.names, locale)})
      page += "<td> <b>" + HtmlExport::HtmlText(text) + "</b> </td>";
    page += "</tr><tr> <td ALIGN = \"center\" COLSPAN = \"3\"> Items </td> </tr>";
    // Each artifact takes one line of the file: the break comes only after its final item's row.
    for (const ItemEntry& entry : record.items) page += artifactItemRow(entry, locale);
    page += "<tr> <td ALIGN = \"center\" COLSPAN = \"3\"> Final item </td> </tr>" +
            artifactItemRow(record.final_item, locale) + "\n";
  }
  return page + "</table></center></body></html>";
}

void CreateHtmlForLocation(ExportFiles& files, const Records& records, std::string_view locale) {
  files.Write(std::string(path) + "html/" + std::string(locale) + ".html", PageOf(records, locale));
}

TableRef GetCollectionItem(std::string_view item_id) {
  // Searches the collections from the start on every call and stops at the first match. Sets are
  // not checked for their version, so a part may take its name from a collection that is left off
  // the pages.
  const TableRef sets = CollectionsItemsBase::CollectionsDataBase();
  for (std::size_t p = 1; sets && p <= sets->Length(); ++p) {
    const TableRef set = asTable(sets->RawGet(Value(double(p))));
    const TableRef final_item = set ? ItemSets::FinalItem(set) : nullptr;
    if (final_item && idOf(final_item) == item_id) return final_item;
  }
  return nullptr;
}

void CreateCollectionVersionList() {
  ExportQueue::Export job{how().name, {}};
  // Lists the artifacts' own part ids, without looking up the collection items they stand for.
  addVersionListStep(how(), keptList, job);
  ExportQueue::Start(std::move(job));
}

TableRef version_list() {
  // Kept apart from the collections' list, as each namespace has its own state type.
  return Run().Get<State>().version_list;
}

}  // namespace qm::Artifact2Html
