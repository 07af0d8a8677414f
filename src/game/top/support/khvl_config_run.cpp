// The friends-service configuration export: the items and texts gathered from the running game
// under each language, and the files written.
#include "game/top/support/khvl_config_export.h"

#include "core/safe_format.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/settings_file.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/items_data/item_sets.h"
#include "game/top/support/html_export.h"
#include "game/top/support/scrape_command_file.h"

namespace qm::KhvlConfigExport {

// Each row maps a key of the strings file to the text id looked up in section "other", and
// GetOtherTextData keeps this order in LocaleTexts::other. The count 19 is repeated in the header:
// with a row fewer the last entry would hold null pointers, so both places change together.
const OtherText kOtherTexts[19] = {
    {"stat_level", "khvl_top_1000_stat_level"},
    {"stat_finders", "khvl_top_1000_stat_finders"},
    {"stat_experience", "khvl_top_1000_stat_experience"},
    {"stat_completed_quests", "khvl_top_1000_stat_completed_quests"},
    {"stat_completed_puzzles", "khvl_top_1000_stat_completed_puzzles"},
    {"stat_collections", "khvl_top_1000_stat_collections"},
    {"currency", "reward_type_premium"},
    {"stat_level_desc", "khvl_top_1000_level_desc"},
    {"stat_experience_desc", "khvl_top_1000_experience_desc"},
    {"stat_collections_desc", "khvl_top_1000_collections_desc"},
    {"stat_completed_puzzles_desc", "khvl_top_1000_completed_puzzles_desc"},
    {"stat_finders_desc", "khvl_top_1000_finders_desc"},
    {"stat_completed_quests_desc", "khvl_top_1000_completed_quests_desc"},
    {"facebook_message_invite", "khvl_facebook_message_invite"},
    {"game_name", "khvl_game_name"},
    {"facebook_post_name", "khvl_facebook_post_name"},
    {"facebook_post_caption", "khvl_facebook_post_caption"},
    {"facebook_post_description", "khvl_facebook_post_description"},
    {"facebook_post_picture", "khvl_facebook_post_picture"},
};

namespace {

// Each folder name serves twice: as a subfolder of the result and as the path within the picture
// addresses, so a renamed folder changes the addresses too.
constexpr const char* kHelpRequestsFolder = "help_requests";
constexpr const char* kGiftsFolder = "gifts";

std::optional<std::string> Text(const TableRef& record, const char* field) {
  return record->RawGet(Value(field)).String();
}

// A record of the running version that belongs to no event.
bool IsTakenSet(const TableRef& record) {
  // Only nil counts as absent here, so a record whose support_type or event_type holds some other
  // value is refused whatever its version is.
  return Balance::IsProperVersion(Text(record, "update_ver")) &&
         record->RawGet(Value("support_type")).IsNil() &&
         record->RawGet(Value("event_type")).IsNil();
}

// The id may hold "tool_item_" at any position, and a record without an id is refused before its
// version is looked at.
bool IsListedTool(const TableRef& record) {
  const std::optional<std::string> id = Text(record, "id");
  return id && id->find("tool_item_") != std::string::npos &&
         Balance::IsProperVersion(Text(record, "update_ver"));
}

// A listed item with its sprite's texture path; none (logged) when the sprite has no texture.
struct Picture {
  Item item;
  std::string texture_path;
};
std::optional<Picture> PictureOf(const TableRef& record) {
  const std::string id = Text(record, "id").value_or("");
  const std::string sprite = Text(record, "sprite").value_or("");
  const std::optional<std::string> texture = engine::SpriteTexturePath(sprite);
  // The lookup is a chain, sprite to texture path to file name; a failure at either link leaves
  // `name` empty, so the one test below covers both.
  const std::optional<std::string> name =
      texture ? ScrapeCommandFile::TextureFileName(*texture) : std::nullopt;
  if (!name) {
    engine::LogWarning("KHVL export: " + id + " left out: its sprite \"" + sprite +
                       "\" has no texture file");
    return std::nullopt;
  }
  // `name` can only be set when `texture` is, which is why `texture` is dereferenced without a
  // test of its own.
  return Picture{{id, *name}, *texture};
}

// Pictures come in database order, then item order within a collection, and CollectionEntries
// passes that order on to both lists. Without a database the result is empty, and the export goes
// on with the tools alone.
std::vector<Picture> CollectionPictures() {
  std::vector<Picture> pictures;
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  if (!database) return pictures;
  for (const Value& collection : database->ListPart()) {
    if (!IsTakenSet(collection.AsTable())) continue;
    for (const Value& item : ItemSets::Items(collection.AsTable())->ListPart())
      if (std::optional<Picture> picture = PictureOf(item.AsTable())) pictures.push_back(*picture);
  }
  return pictures;
}

// CollectionEntries reads this once and keeps it in Lists::host, so the tools' addresses in the
// last step use the same host even if the setting changes in between.
std::string Host() {
  return engine::Settings().GetString(kHostSection, kHostKey, "");
}

}  // namespace

std::vector<std::string> Locales() {
  std::vector<std::string> locales{"en"};
  for (std::string_view locale : HtmlExport::kCatalogueLocales) locales.emplace_back(locale);
  return locales;
}

namespace {

// A repeated id gets its existing entry back: for ids a, b, a the list holds a and b, with a in
// first place carrying the texts written last. The reference points into the vector and is valid
// only until the next entry is added, so callers fill it before asking for another.
ItemTexts& ItemTextsOf(LocaleTexts& texts, const std::string& id) {
  for (auto& [known, item] : texts.items)
    if (known == id) return item;
  return texts.items.emplace_back(id, ItemTexts{}).second;
}

}  // namespace

void GetCollectionItemTextData(LocaleTexts& texts) {
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  if (!database) return;
  const std::string desc = GetString("collections", "collection_item_khvl_template_lbl");
  for (const Value& value : database->ListPart()) {
    const TableRef& collection = value.AsTable();
    if (!IsTakenSet(collection)) continue;
    // The collection's name goes into each item's description as a raw Value, the form SafeFormat
    // is given its arguments in; CleanName is applied to item names only.
    const Value name = collection->RawGet(Value("name"));
    for (const Value& item : ItemSets::Items(collection)->ListPart()) {
      ItemTexts& item_texts = ItemTextsOf(texts, Text(item.AsTable(), "id").value_or(""));
      item_texts.name = CleanName(Text(item.AsTable(), "item_name").value_or(""));
      item_texts.desc = SafeFormat(desc, name);
    }
  }
}

// Tools share one description; what differs is the name and the condition. An id that a collection
// item already took would have its name and description replaced and a condition added.
void GetToolItemTextData(LocaleTexts& texts) {
  const std::string desc = GetString("items", "khvl_template_tool_item_info_lbl");
  const std::string condition = GetString("other", "khvl_level_request");
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::LoadModule("tool_items")) {
    if (!IsTakenSet(record.data)) continue;
    const std::string id = Text(record.data, "id").value_or("");
    ItemTexts& item_texts = ItemTextsOf(texts, id);
    item_texts.name = CleanName(Text(record.data, "item_name").value_or(""));
    item_texts.desc = desc;
    // The level quoted to the player comes from the same call that orders the tool gifts in
    // ToolEntriesAndLists, so text and list order agree.
    item_texts.condition = SafeFormat(condition, Value(Balance::getKHVLToolUnlockLevel(id)));
  }
}

void GetOtherTextData(LocaleTexts& texts) {
  // Entries below are appended without a search for their key, so a second call on the same texts
  // would double them if the list weren't cleared.
  texts.other.clear();
  for (const OtherText& other : kOtherTexts)
    texts.other.emplace_back(other.key, GetString("other", other.text_id));
}

void WriteItemTextData(ExportFiles& files, std::string_view locale, const LocaleTexts& texts) {
  const std::string name = StringsFileName(locale);
  std::string error;
  // The same file name is used on both sides: for "br", "strings_pt.nut" is read from the shipped
  // folder and a new "strings_pt.nut" is written to the result folder. A failed read isn't fatal,
  // since StringsHead accepts the empty optional.
  std::optional<std::string> shipped = engine::ReadFile(
      engine::ResolveFilePathIn(engine::FolderKind::Game, std::string(kShippedConfigFolder) + name),
      &error);
  if (!shipped) engine::LogNotice("KHVL export: no shipped " + name + ", a bare head instead");
  files.Write(kResultFolder + name, StringsText(StringsHead(shipped), texts));
}

namespace {

// What the steps of one export share: the command file and the lists, made as they go.
struct Lists {
  // Opened by the first step and closed by the last; copy commands may be added only between the
  // two.
  ScrapeCommandFile command_file;
  std::string host;
  // Collection entries come first, then the tools in the order of their records.
  std::vector<std::string> help_requests;
  // Collection entries come first here too, but the tools follow by unlock level.
  std::vector<std::string> gifts;
};

// The result folder afresh, and the collection items' entries.
void CollectionEntries(Lists& lists, ExportFiles& files) {
  lists.command_file.InitCMDFile();
  const std::string result(kResultFolder);
  // Emptying has to come before the subfolders are made and before the language steps write their
  // strings files here; done later, it would delete them.
  files.EmptyFolder(result);
  files.MakeFolder(result + kHelpRequestsFolder);
  files.MakeFolder(result + kGiftsFolder);
  lists.host = Host();
  for (const Picture& picture : CollectionPictures()) {
    // The gift and the help request of a collection item share one picture in the help request
    // folder, so a single copy command below serves both entries.
    const std::string bitmap =
        BitmapAddress(lists.host, kHelpRequestsFolder, picture.item.file_name);
    lists.help_requests.push_back(CollectionHelpRequestEntry(picture.item.id, bitmap));
    lists.gifts.push_back(CollectionGiftEntry(picture.item.id, bitmap));
    lists.command_file.CopyFileAndWriteCmdCommandForSprite(
        kHelpRequestsFolder, ScrapeCommandFile::DoubleSizePath(picture.texture_path),
        ScrapeCommandFile::kEditorScript, picture.texture_path);
  }
}

// A language's texts and strings file, with the game's own put back afterwards, also on an error.
void LanguageFile(const std::string& locale, ExportFiles& files) {
  // Declared first so that it is destroyed last: the game's texts return after the file is
  // written, or while an exception leaves the function.
  HtmlExport::RestoreGuard restore;
  HtmlExport::SwapLocaleByPath(locale);
  // The catalogue must be read again after the swap, because the item and collection names below
  // are taken from its records.
  CollectionsItemsBase::Load();
  LocaleTexts texts;
  GetCollectionItemTextData(texts);
  GetToolItemTextData(texts);
  GetOtherTextData(texts);
  WriteItemTextData(files, locale, texts);
}

// The tools' entries, then both lists and the command file.
void ToolEntriesAndLists(Lists& lists, ExportFiles& files) {
  std::vector<std::pair<std::string, double>> tool_gifts;
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("other")) {
    if (!IsListedTool(record.data)) continue;
    const std::optional<Picture> picture = PictureOf(record.data);
    // A tool without a picture gets no entry in either list and no copy command.
    if (!picture) continue;
    const std::string bitmap = BitmapAddress(lists.host, kGiftsFolder, picture->item.file_name);
    // The level travels beside the entry because sorting waits until all tools are known. With
    // tools A at level 12, B at 5 and C at 5, the help requests keep A, B, C while the gifts
    // become B, C, A.
    tool_gifts.emplace_back(ToolGiftEntry(picture->item.id, bitmap),
                            Balance::getKHVLToolUnlockLevel(picture->item.id));
    lists.command_file.CopyFileAndWriteCmdCommandForSprite(
        kGiftsFolder, ScrapeCommandFile::DoubleSizePath(picture->texture_path),
        ScrapeCommandFile::kEditorScript, picture->texture_path);
    lists.help_requests.push_back(ToolHelpRequestEntry(picture->item.id, bitmap));
  }
  for (std::string& entry : ToolGiftsByLevel(tool_gifts)) lists.gifts.push_back(std::move(entry));
  files.Write(std::string(kResultFolder) + "help_requests.nut",
              HelpRequestsText(lists.help_requests));
  files.Write(std::string(kResultFolder) + "gifts.nut", GiftsText(lists.gifts));
  // Closed after the last copy command, since both the collection step and the loop above add to
  // it.
  lists.command_file.Close(files);
}

}  // namespace

ExportQueue::Export ConfigExport() {
  // The steps run after this function has returned, so the state they share lives on the heap and
  // is owned jointly by the first and last step. It is created per export, so a second export
  // starts with empty lists.
  auto lists = std::make_shared<Lists>();
  ExportQueue::Export job{"KHVL Items", {}};
  job.steps.push_back([lists](ExportFiles& files) { CollectionEntries(*lists, files); });
  // Each language is its own step and captures its code by value, as the list from Locales() is
  // gone by the time the step runs.
  for (const std::string& locale : Locales())
    job.steps.push_back([locale](ExportFiles& files) { LanguageFile(locale, files); });
  job.steps.push_back([lists](ExportFiles& files) { ToolEntriesAndLists(*lists, files); });
  return job;
}

void Run() {
  ExportQueue::Start(ConfigExport());
}

}  // namespace qm::KhvlConfigExport
