// The item export.
#include "game/top/support/ci_2_html.h"

#include "core/safe_format.h"
#include "game/common/utils/data_texts.h"
#include "game/data/items_data/common_items_data.h"

namespace qm::Ci2Html {

namespace {

// The page's templates; the page is one line. The first "%s" of the last three is the page so
// far, filled here with nothing and the result appended.
constexpr const char* fileBegin =
    "<html><head><meta charset='utf-8' /><body><center><h1> (%s)</h1><br /><table border='1'>";
constexpr const char* fileAlignBody = "%s<tr><td ALIGN = \"center\" COLSPAN = \"4\">%s</td></tr>";
constexpr const char* fileItemBody =
    "%s<tr><td>%s</td><td>%s</td><td>%s</td><td><img src=%s></td></tr>";
constexpr const char* fileEnd = "%s</table></center></body></html>";

// The text comes from whichever catalogue and language are loaded at the call, so the same record
// kind gives the running game's name in makeRecords and a translation in addLocale2MainTable. A
// missing name becomes an empty string.
std::string itemName(const CommonItemsData::ItemRecord& record) {
  return DataText(record.data->RawGet("item_name")).value_or("");
}

std::string itemId(const CommonItemsData::ItemRecord& record) {
  return record.data->RawGet("id").String().value_or("");
}

// The records in catalogue order, and the sprites of their pictures.
Records makeRecords(std::vector<std::string>& sprites) {
  Records records;
  for (const std::string& kind : CommonItemsData::Kinds()) {
    for (const CommonItemsData::ItemRecord& item : CommonItemsData::Get(kind)) {
      const std::string sprite = item.data->RawGet("sprite").String().value_or("");
      sprites.push_back(sprite);
      ItemRecord record{kind, itemId(item), itemName(item), "../img/" + sprite + ".png", {}};
      // The size is read before the push, so a new id maps to the slot it is about to take. A
      // known id leaves the index alone and yields the slot already held: ids a, b, a give two
      // rows, with the second a in slot 0.
      auto [at, fresh] = records.index.emplace(record.id, records.items.size());
      if (fresh) {
        records.items.push_back(std::move(record));
      } else {
        records.items[at->second] = std::move(record);
      }
    }
  }
  return records;
}

}  // namespace

ExportQueue::Export AllCiHtml() {
  std::vector<std::string> sprites;
  // Made before any step swaps the language, so the base names are the running game's. The steps
  // run after this function has returned, hence the shared ownership.
  auto records = std::make_shared<Records>(makeRecords(sprites));
  ExportQueue::Export job{"Other Items to HTML", {}};
  job.steps.push_back([](ExportFiles& files) {
    HtmlExport::MakeExportFolders(files, path, {"html/", "img/"});
  });
  for (std::vector<std::string>& step : HtmlExport::PictureSteps(sprites)) {
    // Each step owns its share of the sprite names, since the local list is gone by the time it
    // runs.
    job.steps.push_back([step = std::move(step)](ExportFiles& files) {
      for (const std::string& sprite : step)
        HtmlExport::WriteSpritePng(files, sprite, std::string(path) + "img/");
    });
  }
  for (std::string_view locale : locales) {
    job.steps.push_back([records, locale](ExportFiles& files) {
      // Declared ahead of the swap so that its destructor runs last, also when a call below
      // throws. The catalogue is built after the swap, as the names stored next are read from it.
      HtmlExport::RestoreGuard guard;
      HtmlExport::SwapLocaleByPath(locale);
      CommonItemsData::Build();
      addLocale2MainTable(*records, locale);
      CreateHtmlForLocation(files, *records, locale);
    });
  }
  return job;
}

void GenerateAllCiHtml() {
  ExportQueue::Start(AllCiHtml());
}

void addLocale2MainTable(Records& records, std::string_view locale) {
  for (const std::string& kind : CommonItemsData::Kinds()) {
    for (const CommonItemsData::ItemRecord& item : CommonItemsData::Get(kind)) {
      // Matching is by id, not by place. An item that has no record is passed over, and for a
      // repeated id the last name stays, as in makeRecords.
      auto at = records.index.find(itemId(item));
      if (at != records.index.end()) {
        records.items[at->second].names[std::string(locale)] = itemName(item);
      }
    }
  }
}

std::string PageOf(const Records& records, std::string_view locale) {
  std::string page = SafeFormat(fileBegin, HtmlExport::HtmlText(locale));
  std::string kind;
  for (const ItemRecord& record : records.items) {
    // A heading row is added whenever the kind differs from the row before, which relies on the
    // records standing kind by kind.
    if (record.type_name != kind) {
      kind = record.type_name;
      page += SafeFormat(fileAlignBody, "", HtmlExport::HtmlText(kind));
    }
    // The map's transparent comparison lets the view be looked up without building a string. A
    // record with no name in this language gets an empty cell.
    auto name = record.names.find(locale);
    page += SafeFormat(fileItemBody, "", HtmlExport::HtmlText(record.id),
                       HtmlExport::HtmlText(record.name),
                       HtmlExport::HtmlText(name == record.names.end() ? "" : name->second),
                       HtmlExport::HtmlAttribute(record.img_path));
  }
  return page + SafeFormat(fileEnd, "");
}

void CreateHtmlForLocation(ExportFiles& files, const Records& records, std::string_view locale) {
  // This only queues the page; the writer thread gets the files after the export's last step.
  files.Write(std::string(path) + "html/" + std::string(locale) + ".html", PageOf(records, locale));
}

}  // namespace qm::Ci2Html
