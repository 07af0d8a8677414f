// The checks of each kind of shipped file: resource lists, the code's texts, layouts, the item
// catalogue (packages, amulets and totems included), the town, the achievements, the balance,
// the screens' resource rows, the screen registry's rows, the audio rows, the hidden-object
// locations' data and the mini-games' records.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "core/data_text.h"
#include "core/id_tables.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "game/bridges/money/purchase_payload.h"
#include "game/bridges/notification/popup_notification.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/data_texts.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/complect_items.h"
#include "game/data/items_data/hint_items.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/data_check/data_check.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/screens/screen_resources.h"
#include "game/kit/support/support_chest_offer.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/rules/achievements/game_center_achievements.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/notebook/notebook.h"
#include "game/rules/screens/ho/location_scenes.h"
#include "game/rules/screens/puzzles/card_pairs.h"
#include "game/rules/screens/puzzles/find_a_pair.h"
#include "game/rules/screens/puzzles/packing_board.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/rules/support/support_quests.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/top/main/entry.h"
#include "game/top/support/si_2_html.h"
#include "game/top/support/support_achievement_dialog.h"
#include "game/top/support/support_daily_award_dlg.h"
#include "game/top/support/support_ho_dialog.h"
#include "game/top/support/support_location_container.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_mastering_collection_container.h"
#include "game/top/support/support_monetization_dialog.h"
#include "game/top/support/support_notebook_dialog.h"
#include "game/top/support/support_offers_dialog.h"
#include "game/top/support/support_puzzle_container.h"
#include "game/top/support/support_quests_item_view.h"
#include "game/top/support/support_quests_view_panel_dialog.h"
#include "game/top/support/support_selector_modes_dialog.h"
#include "game/top/support/support_zoom_settings_dialog.h"
#include "game/ui/daily_award/daily_award_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"
#include "game/ui/screens/puzzles/card_puzzle_screen.h"
#include "game/ui/screens/puzzles/diff_mod_puzzle_screen.h"
#include "game/ui/screens/puzzles/diff_puzzle_screen.h"
#include "game/ui/screens/puzzles/find_a_pair_puzzle_screen.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"
#include "game/ui/screens/puzzles/match_row_puzzle_screen.h"
#include "game/ui/screens/puzzles/medallion_puzzle_screen.h"
#include "game/ui/screens/puzzles/potion_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/pzl_piece.h"
#include "game/ui/screens/puzzles/season_puzzle_screen.h"
#include "game/ui/screens/puzzles/shelf_puzzle_screen.h"
#include "game/ui/screens/puzzles/stone_puzzle_screen.h"
#include "game/ui/screens/puzzles/zodiac_puzzle_screen.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/friend_house_dialog.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/totems/totem_info_dialog.h"
#include "game/ui/totems/totem_receive_dialog.h"
#include "game/ui/tutorial/tutorial_bonus_hints.h"
#include "services/json.h"
#include "services/safe_path.h"

namespace qm::testing::data_check {

namespace {

// The length test comes first because text.size() - end.size() is unsigned and would wrap round
// for a text shorter than the ending. For "box_spr" and "_spr" the sizes are 7 and 4, so the last
// 4 characters from position 3 are compared. A text equal to the ending counts as ending with it.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The checks use the result as a test: null means "not a table", and the caller then skips the
// value or reports it. The raw pointer owns nothing, so a caller must still hold the root table,
// as file.data, a TableRef or a Value does, for as long as the pointer is used.
const Table* TableOf(const Value& value) {
  return value.TablePtr();
}

// A missing field and a record that is no table both come out as nil. That lets the checks chain
// calls, as in Field(Field(record, "tap"), "skin"), without testing the steps between; a check
// that must tell the two cases apart has to test the record itself with TableOf.
Value Field(const Value& record, const char* field) {
  const Table* table = TableOf(record);
  return table ? table->RawGet(field) : Value();
}

// ---- the code: every text it names by a literal id

void CodeTexts(const File& file, Context& context) {
  // CodeTextCalls finds the calls in the source text, so this works on file.text and needs no
  // parsed data. A call with a section is turned into the same {lbl, section} record that the data
  // files use, and so goes through context.Text like a data file's text; a call without one is
  // looked up at the string table's top level.
  for (const CodeText& call : CodeTextCalls(file.text)) {
    if (!call.section.empty()) {
      context.Text(file, Value(Table::Map({{"lbl", call.id}, {"section", call.section}})),
                   "a text the code shows");
    } else {
      context.TopLevelText(file, Value(call.id), "a text the code shows");
    }
  }
}

// Font ids the code names by a literal ("..._fnt", "..._shd"): each in the font table, or a
// string-table entry whose text is one.
// Field names of data records that are named like fonts: the quest records' giver fonts (each
// holds a font and its shadow, not a font id) and a final item's own name font.
const std::set<std::string, std::less<>> kFontNamedFields = {"giver_fnt", "giver_iphone_fnt",
                                                             "item_name_fnt"};

// The order of the three steps matters. A literal that is really a field name is dropped first,
// then the literal is tried as a string-table id, and just when no text is found is it taken as a
// font id itself. Where the string table has the id, it is the text found there that must be a
// font, not the literal.
void CodeFonts(const File& file, Context& context) {
  for (const std::string& id : CodeFontLiterals(file.text)) {
    if (kFontNamedFields.count(id)) continue;
    if (std::optional<std::string> text = FindText(TextRef{id, {}}))
      context.Font(file, Value(*text), "a font the code names through the string table");
    else
      context.Font(file, Value(id), "a font the code names");
  }
}

// Every "..._fnt" entry of the string table names a font of the font table.
void StringTableFonts(const File& file, Context& context) {
  // The walk goes two levels deep. An entry that is a table is taken as a section and its own
  // entries are tested by name; a plain entry at the top is tested directly. The table test comes
  // first, so a section is opened whatever its key is called.
  for (const auto& [key, value] : file.data->Entries()) {
    if (const Table* section = TableOf(value)) {
      // A section's entries can have number keys, so IsString must come before AsString; the same
      // order is kept in the branch for plain entries.
      for (const auto& [k, v] : section->Entries())
        if (k.IsString() && EndsWith(k.AsString(), "_fnt")) context.Font(file, v, "a text's font");
    } else if (key.IsString() && EndsWith(key.AsString(), "_fnt")) {
      context.Font(file, value, "a text's font");
    }
  }
}

// ---- layouts: their texts and pictures

// A layout's `text` names a string-table id unless it is a literal text (a format such as "%d%%").
bool IsTextId(const std::string& text) {
  // One character outside letters, digits and the underscore makes the text a literal: "%d%%"
  // fails at its first character and "Play now" at the space, while "play_btn" passes. A single
  // plain word such as "Play" also has the form of an id and is therefore looked up. The empty
  // text is refused separately, because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Every font id under a layout's font entry ("font", "fonts", "small_font", "enable_fonts", ...;
// an id, or a list of a font, its shadow and an offset, or such lists by language).
void LayoutFonts(const File& file, const Value& fonts, Context& context) {
  // A string is where the recursion ends. Numbers, such as those of a shadow's offset, are neither
  // strings nor tables and leave through the next test without a report.
  if (fonts.IsString()) {
    context.Font(file, fonts, "a layout's font");
    return;
  }
  const Table* list = TableOf(fonts);
  if (!list) return;
  // A font with its shadow and the shadow's offset: the shadow is the same text drawn again, so
  // it takes the font's face and sizes, or the label shows two titles.
  const Value font = list->RawGet(Value(1)), shadow = list->RawGet(Value(2));
  // The pair comparison needs this exact shape: two ids and then an offset table, as in {"a_fnt",
  // "a_shd", {1, 2}}. A list of languages has tables in the first places, so it falls through to
  // the loop at the end, which calls this function on each inner list and makes the comparison
  // there.
  if (font.IsString() && shadow.IsString() && TableOf(list->RawGet(Value(3)))) {
    // Gives the font table's row of an id, or an empty reference when there is none. The
    // comparison below needs both rows and is skipped without them; the id itself still reaches
    // context.Font through the recursion.
    auto row = [&context](const Value& id) {
      auto it = context.font_rows.find(id.AsString());
      return it == context.font_rows.end() ? nullptr : it->second;
    };
    // The rows are compared field by field with RawGet, so a field that one row has and the other
    // lacks counts as a difference as well.
    const TableRef a = row(font), b = row(shadow);
    if (a && b)
      for (const char* key : {"face", "size", "smartphone"})
        if (a->RawGet(key) != b->RawGet(key)) {
          context.Add(file, font.AsString() + " / " + shadow.AsString(),
                      std::string("a label's shadow font that differs from its font in ") + key);
          // One finding per pair is enough: the first of face, size and smartphone that differs is
          // named and the rest are not compared.
          break;
        }
  }
  // This runs after the pair comparison as well as without it, so the font and its shadow are each
  // checked as ids even when their rows agreed.
  for (const auto& [key, value] : list->Entries()) LayoutFonts(file, value, context);
}

// The word may stand anywhere in the key, so "font", "small_font" and "enable_fonts" all match.
// Keys such as "font_size" contain it too but hold no font id, which is why the two endings are
// taken out again.
bool IsFontEntry(const Value& key) {
  const std::optional<std::string> name = key.String();
  return name && name->find("font") != std::string::npos && !EndsWith(*name, "_ios") &&
         !EndsWith(*name, "_size");
}

// Walks a layout to its full depth and decides by the key first and by the value's form second.
// The branches are tried in order and the first that fits takes the entry, so a value handled as a
// font is not looked at again as a text or a picture.
void LayoutTree(const File& file, const Value& tree, Context& context) {
  const Table* table = TableOf(tree);
  if (!table) return;
  for (const auto& [key, value] : table->Entries()) {
    // The two font branches together take a font entry that is a plain value or a table without a
    // string `lbl`. A table that has such an `lbl` is a reference to a text rather than a list of
    // fonts; it falls through to the later branches and is walked like any other table.
    if (IsFontEntry(key) && !TableOf(value)) {
      LayoutFonts(file, value, context);
    } else if (IsFontEntry(key) && !TableOf(value)->RawGet("lbl").IsString()) {
      LayoutFonts(file, value, context);
    } else if (key == Value("download_obj")) {
      // A notebook page's colour of its download panel's text, not a font.
      const Value colour = Field(value, "font");
      // Without this branch of its own, the panel's "font" key would match IsFontEntry on the next
      // level down, and the colour word would be looked up in the font table.
      if (colour != Value("white") && colour != Value("black"))
        context.Add(file, "download_obj",
                    "a download panel's colour that is neither white nor black");
    } else if (key == Value("text") && value.IsString()) {
      // A text that does not look like an id is shown as it stands, so it passes without a
      // finding. The test for a string in the branch's condition means that a `text` entry that is
      // a table goes on to the recursion instead.
      if (IsTextId(value.AsString())) context.LayoutText(file, value, "a layout's text");
    } else if (value.IsString() && EndsWith(value.AsString(), "_spr")) {
      context.Sprite(file, value, "a layout's picture");
    } else {
      // Takes everything the other branches left. Values that are no tables end at the null test
      // at the top of the function, so numbers, flags and plain strings cost one call and give no
      // finding.
      LayoutTree(file, value, context);
    }
  }
}

void Layout(const File& file, Context& context) {
  LayoutTree(file, Value(file.data), context);
}

// ---- the item catalogue

// The balance section that must hold an amount for every record of an item data file.
const struct {
  const char* file;
  const char* section;
} kAmountSections[] = {
    {"assets/data/scripts/items_data/energy_items.tbl", "energy_items"},
    {"assets/data/scripts/items_data/strength_items.tbl", "strength_items"},
};

void ItemRecords(const File& file, Context& context) {
  // Fetched once before the loops; the records' `info_values` names are compared with this list
  // further down.
  const std::vector<std::string> info_values = HintItems::InfoValueNames();
  // The file's path decides whether its records need amounts. For energy_items.tbl the first row
  // matches, and each record's id is looked up in the balance section energy_items; for an item
  // file that is not in the table, no row matches and the loop does nothing.
  for (const auto& amounts : kAmountSections) {
    if (file.path != amounts.file) continue;
    for (const Value& record : file.data->ListPart())
      if (Balance::Key(amounts.section).Get(Field(record, "id")).IsNil())
        context.Add(file, Field(record, "id").IsString() ? Field(record, "id").AsString() : "",
                    std::string("no amount in the balance's ") + amounts.section);
  }
  // A second pass over the same records, now for the rules that hold in each item file. It covers
  // the list part, so the catalogue's order is the order of the findings.
  for (const Value& record : file.data->ListPart()) {
    // A hint that describes itself with its bonus's values needs the bonus in the balance.
    if (TableOf(Field(record, "info_values")) &&
        Balance::Key("bonuses").Get(Field(record, "id")).IsNil())
      context.Add(file, Field(record, "id").IsString() ? Field(record, "id").AsString() : "",
                  "no bonus of the id in the balance");
    // The id goes to context.Item as it is, nil included, so a record without an id is handled
    // there and not dropped here.
    context.Item(file, Field(record, "id"), "an item record");
    context.Sprite(file, Field(record, "sprite"), "an item's picture");
    context.AllTextRefs(file, record);
    // The totem is optional, so nil passes. A value that is present must be a string before Find
    // is asked, and the same test guards AsString in the report.
    if (Value totem = Field(record, "totem_id"); !totem.IsNil())
      if (!(totem.IsString() && TotemItems::Find(totem.AsString())))
        context.Add(file, totem.IsString() ? totem.AsString() : "",
                    "the totem a record describes is not in the totem catalogue");
    if (const Table* names = TableOf(Field(record, "info_values")))
      for (const Value& name : names->ListPart())
        if (!name.IsString() ||
            std::find(info_values.begin(), info_values.end(), name.AsString()) == info_values.end())
          context.Add(file, name.IsString() ? name.AsString() : "", "no such description value");
    // Optional like the totem: a record without `amulet_id` has nothing to check, while one that
    // names an amulet must name an item.
    if (Value amulet = Field(record, "amulet_id"); !amulet.IsNil())
      context.Item(file, amulet, "the amulet an item is exchanged for");
  }
}

// Gives an empty text for a record without a string id. The package, amulet and set checks can
// then use it as the subject of a finding without testing it, and where an id is needed for a
// lookup they test for emptiness first.
std::string IdText(const Value& record) {
  const Value id = Field(record, "id");
  return id.IsString() ? id.AsString() : std::string();
}

// A package's picture in the bank's chest offer, and a content whose every part gives something.
void PackageRecords(const File& file, Context& context) {
  for (const Value& record : file.data->ListPart()) {
    // An empty text is the record's way to say that it has no small picture, and it passes. A
    // missing field is nil, not an empty text, so it still goes to context.Sprite.
    const Value small = Field(record, "small_sprite");
    if (!(small.IsString() && small.AsString().empty()))
      context.Sprite(file, small, "a package's chest-offer icon");
    const std::string id = IdText(record);
    // The rest of the loop asks the balance and the content generator about the id, so a record
    // without one stops here. A package that opens as a chest has its content left out of this
    // check.
    if (id.empty() || Field(record, "opening") == Value("chest")) continue;
    // Parts of type "money" yield coins and no item, so they are left out of the count. With three
    // parts of which one is money, item_parts is 2 and the generated content must hold two found
    // items; fewer means that a part had nothing to draw from.
    std::size_t item_parts = 0;
    for (const Balance::Ref& part : Balance::getComplectItemInfo(id))
      if (part.Get(Value("type")).String() != "money") ++item_parts;
    // The content is really generated here, once per package, and judged by the number of items
    // that came out. This tests the same path that the game takes when a package is opened, not a
    // reading of the part list.
    if (ComplectItemsFunctions::GenerateComplectContent(id).found_items.size() != item_parts)
      context.Add(file, id, "a random part of the package has nothing to draw from");
    // The one-line description names at most two kinds of thing; more leave it empty.
    if (!Balance::getComplectItemInfo(id).empty() &&
        ComplectItemsFunctions::GetComplectInfoString(id).empty())
      context.Add(file, id, "the package's content has no description (more than two kinds)");
  }
}

// An amulet's kinds, panel icon and event skins.
void AmuletRecords(const File& file, Context& context) {
  for (const Value& record : file.data->ListPart()) {
    const std::string id = IdText(record);
    // The two tests that follow are separate on purpose: a missing or empty kind list is one
    // finding, and the loop over the kinds still needs its own guard against null.
    const Table* kinds = TableOf(Field(record, "type"));
    if (!kinds || kinds->Length() == 0) context.Add(file, id, "an amulet without kinds");
    if (kinds)
      for (const Value& kind : kinds->ListPart())
        context.IdMember(file, "AmuletType", kind, "an amulet's kind");
    if (Field(record, "small_icon_spr") != Field(record, "sprite"))
      context.Add(file, id, "an amulet's panel icon is not its picture");
    // The event skin can stand in three places of a record: directly, as the support type, or
    // inside its `tap` table. Each place is optional, so nil passes, and what is given must be a
    // member of SelectorSkins. The chained Field calls make a record without `tap` come out as
    // nil.
    for (const Value& skin : {Field(record, "skin"), Field(record, "support_type"),
                              Field(Field(record, "tap"), "skin")})
      if (!skin.IsNil()) context.IdMember(file, "SelectorSkins", skin, "an amulet's event skin");
    // An event's amulet takes its data from its event; every other needs its own.
    if (!id.empty() && !Balance::IsEventAmulet(id) &&
        !Balance::At({Value("amulets"), Value(id)}).IsTable())
      context.Add(file, id, "an amulet the balance has no data for");
  }
}

// The daily award's day rows (one per day of a part, each paying coins, stamps or an item) and
// the items its parts and its amulet pay.
void DailyAwardDays(const File& file, Context& context) {
  const Table* days = TableOf(Field(Value(file.data), "daily_awards"));
  // The count is settled before the loop because the loop reads the rows by the fixed numbers 1 to
  // 5. With another number of rows one finding stands for the whole table and the amulet's parts
  // below are not reached.
  if (!days || days->Length() != 5)
    return context.Add(file, "daily_awards", "not exactly five day rows");
  for (int64_t day = 1; day <= 5; ++day) {
    const Value row = days->RawGet(Value(day));
    const std::string name = "daily_awards day " + std::to_string(day);
    // Counts the ways in which the row pays. A row with coins and an item reaches 2 and an empty
    // row stays at 0; both are reported below, as just 1 is right.
    int awards = 0;
    for (const char* currency : {"money", "premium"})
      if (Value value = Field(row, currency); !value.IsNil()) {
        // The award is counted before its amount is judged. A row that pays 0 coins therefore gets
        // the finding about its amount and not a second one about paying nothing.
        ++awards;
        // Written as "not above 0" so that a value which is no number, read as 0 by value_or, is
        // caught by the same test as a zero or negative amount.
        if (!(value.Number().value_or(0) > 0))
          context.Add(file, name, "an amount that is not above 0");
      }
    if (Value item = Field(row, "item"); !item.IsNil()) {
      ++awards;
      context.Item(file, item, "the item a day of the daily award pays");
    }
    if (awards != 1)
      context.Add(file, name, "a day row that pays not exactly one of coins, stamps or an item");
  }
  // The amulet's parts come from the dialog's own constants, not from the balance file. The
  // findings are still attached to the balance because that is the file this check runs on.
  for (const DailyAwardDialog::AmuletPart& part : DailyAwardDialog::Amulet) {
    context.Item(file, Value(part.item), "a part of the daily award's amulet");
    // The dialog's table keeps the picture's name without its ending, so "_spr" is added here to
    // get the sprite id.
    context.Sprite(file, Value(std::string(part.image) + "_spr"), "a part's picture");
  }
  context.Item(file, Value(DailyAwardDialog::amulet_id), "the daily award's amulet");
}

// ---- the totems

// An award kind of a totem's grade: named by the balance, with the level dialog's picture and
// the info dialog's back in both layouts of its award panel.
void TotemAwardKind(const File& file, Context& context, const std::string& at,
                    const std::optional<std::string>& type, const char* table, const char* what) {
  // Without a type there is nothing to look up in the panel, so the function stops. A type that
  // has no picture in the level dialog is reported but does not stop it: the award panel is a
  // different layout and is checked as well.
  if (!type) {
    context.Add(file, at, std::string("no ") + what + " type in the balance");
    return;
  }
  if (!TotemReceiveDialog::AwardImageOf(*type))
    context.Add(file, at, std::string("the ") + what + " type '" + *type + "' has no picture");
  // The panel's unit is loaded through RequireUnit and kept in a TableRef for the whole loop,
  // since the entries read below are looked up inside it.
  const TableRef panel = RequireUnit(TotemAwardTimerContainer::kLayoutUnit);
  for (const char* layout : {"1024x768", "480x320"}) {
    // The path is layout, then table, then type: for the tablet's award picture it is "1024x768",
    // "award_img" and the type's name. A step that is missing gives nil at the end, so one test
    // covers a missing layout, a missing table and a missing type.
    const Value entry = Field(Field(Field(Value(panel), layout), table), type->c_str());
    if (entry.IsNil())
      context.Add(file, at,
                  std::string("the award panel's ") + layout + " " + table +
                      " has no picture of '" + *type + "'");
    else
      context.Sprite(file, Field(entry, "sprite"), "a totem award kind's picture");
  }
}

void TotemBalance(const File& file, Context& context, const std::string& id) {
  // A totem has the grades 1 to 3. The try block stands inside the loop, so a grade whose balance
  // row raises an error is reported and the next grade is still checked.
  for (int64_t grade = 1; grade <= 3; ++grade) {
    const std::string at = id + " grade " + std::to_string(grade);
    try {
      TotemAwardKind(file, context, at, Balance::GetTotemAwardType(id, grade), "award_img",
                     "award");
      TotemAwardKind(file, context, at, Balance::GetTotemBoostAwardType(id, grade), "boost_img",
                     "boost award");
      // The results of these two calls are not used. They are made for the GameError that a row
      // which cannot be read raises, which the handler below turns into a finding for this grade.
      Balance::GetChargeTime(id, grade);
      Balance::GetTotemHouseMastering(id, grade);
    } catch (const GameError& e) {
      context.Add(file, at, std::string("the totem's balance row: ") + e.what());
    }
  }
}

// A totem's effects stand on the totem: the builder places an emitter at its entry's `pos` from
// its container's corner, and the totem is the container, at its rectangle on the map.
void TotemEffectsOnTotem(const File& file, Context& context, const std::string& id,
                         const char* device) {
  // The device is "tablet" or "smartphone", given by TotemRecords. A totem without a rectangle
  // ends here without a finding, because TotemRecords reports a missing place itself; one without
  // effects has nothing to check.
  const TableRef rect = TotemItemsFunc::GetTotemRect(id, device);
  const TableRef effects = TotemItemsFunc::GetTotemEffectsDesc(id, device);
  if (!rect || !effects) return;
  // Of the rectangle {x, y, w, h} just the width and height matter, since an effect's position
  // counts from the totem's own corner and not from the map's.
  const double w = rect->RawGet(3).Number().value_or(0);
  const double h = rect->RawGet(4).Number().value_or(0);
  for (const auto& [name, entry] : effects->KeyedEntries()) {
    const Value pos = Field(entry, "pos");
    const Table* at = TableOf(pos);
    // A missing coordinate is read as -1, which lies outside, so an effect without a proper `pos`
    // is reported as off the totem and needs no test of its own.
    const double x = at ? at->RawGet(1).Number().value_or(-1) : -1;
    const double y = at ? at->RawGet(2).Number().value_or(-1) : -1;
    // The edges belong to the totem. With a rectangle of 50 by 80, a position of {25, 80} is
    // accepted and {25, 81} is reported.
    if (x < 0 || x > w || y < 0 || y > h)
      context.Add(file, id + " " + device + " " + name.String().value_or(""),
                  "a totem's effect off the totem (its pos is from the totem's corner)");
  }
}

void TotemRecords(const File& file, Context& context) {
  // The catalogue is keyed by totem id and is no list, so the id comes from the key and is tested
  // against the TotemItemId members. A key that is no string leaves the id empty, and the later
  // checks then run on that.
  for (const auto& [key, record] : file.data->KeyedEntries()) {
    context.IdMember(file, "TotemItemId", key, "a totem of the catalogue");
    const std::string id = key.IsString() ? key.AsString() : std::string();
    context.House(file, Field(record, "house_id"), "a totem's house");
    const Table* sprites = TableOf(Field(record, "sprites"));
    // The finding about the number and the loop over the pictures are independent, so with two
    // pictures given the count is reported and both pictures are still checked.
    if (!sprites || sprites->Length() != 3) context.Add(file, id, "a totem needs three pictures");
    if (sprites)
      for (const Value& sprite : sprites->ListPart())
        context.Sprite(file, sprite, "a totem's picture");
    context.AllTextRefs(file, record);
    // The condition itself may be missing. Field then gives nil for whatever is asked of it, and
    // the two tests below pass.
    const Value condition = Field(record, "create_condition");
    if (Value other = Field(condition, "inactive_totem");
        !other.IsNil() && !(other.IsString() && TotemItems::Find(other.AsString())))
      context.Add(file, id, "the totem its creation waits for is not in the catalogue");
    // The event is stored as a number and is turned into the enumeration before the balance is
    // asked for its amulet. Two things can go wrong: the event may have no amulet, or the amulet
    // may not be an item, and each gets its own finding.
    if (std::optional<double> skin = Field(condition, "event_amulet").Number()) {
      const auto event = static_cast<SelectorSkins>(static_cast<int>(*skin));
      std::optional<std::string> amulet = Balance::GetEventAmuletId(event);
      if (!amulet)
        context.Add(file, id, "the event of its creation has no amulet");
      else
        context.Item(file, Value(*amulet), "the event amulet a totem's creation needs");
    }
    // Both devices need a place. TotemEffectsOnTotem, called next, leaves silently when a
    // rectangle is missing, so this is where that case is reported.
    if (!TotemItemsFunc::GetTotemRect(id, "tablet") ||
        !TotemItemsFunc::GetTotemRect(id, "smartphone"))
      context.Add(file, id, "a totem without its place on the map");
    for (const char* device : {"tablet", "smartphone"})
      TotemEffectsOnTotem(file, context, id, device);
    TotemBalance(file, context, id);
    // A totem described by the item it gives names one at every grade.
    if (Field(record, "info") == Value("award_item"))
      for (int64_t grade = 1; grade <= 3; ++grade)
        context.Item(file, Balance::GetTotemAwardId(id, grade).Raw(),
                     "the item a totem's description names");
  }
}

// What the balance must hold for a set: its compile tools and the compile reward of its final
// item; for a collection's item a price that is not 0 stamps.
void SetBalance(const File& file, Context& context, const Value& set, bool artifacts) {
  // A set without a string id cannot be looked up in the balance, so nothing here applies to it;
  // SetRecords reports the other shortcomings of such a set by itself.
  const Value id = Field(set, "id");
  if (!id.IsString()) return;
  const std::string set_id = id.AsString();
  if (!Balance::HasCollectionToolList(set_id))
    context.Add(file, set_id, "no compile tools in the balance");
  // The declaration in the condition limits the lookup to a final item that has a string id. A set
  // that has no final item at all is reported by SetRecords.
  if (const Value final_id = Field(Field(set, "final_item"), "id"); final_id.IsString()) {
    // The reward's value is not used: the call is made to see whether it raises a GameAssertion,
    // which here means that the balance has no reward for this final item. Just that kind of error
    // is caught, so another one passes on to the caller.
    try {
      Balance::getFinalItemCompileReward(final_id.AsString());
    } catch (const GameAssertion&) {
      context.Add(file, set_id, "no compile reward in the balance");
    }
  }
  // An artifact's parts are checked against the collections by SetRecords, so the prices below
  // concern the items of collections alone.
  if (artifacts) return;
  const Table* items = TableOf(Field(set, "items"));
  if (!items) return;
  for (const Value& item : items->ListPart()) {
    const Value item_id = Field(item, "id");
    if (!item_id.IsString()) continue;
    const Balance::ItemPrice price = Balance::getCollectionItemPrice(item_id.AsString());
    // Two different cases: no amount at all, and an amount of 0 in stamps. An amount of 0 in
    // another currency than "premium" is accepted. The first test also protects the second, which
    // reads the optional.
    if (!price.amount)
      context.Add(file, item_id.AsString(), "a collection item without a price");
    else if (*price.amount == 0 && price.type == "premium")
      context.Add(file, item_id.AsString(), "a collection item that costs 0 stamps");
  }
}

// Collections and artifacts have the same shape, a list of sets with parts and a final item, so
// one function serves both files. The flag changes what is asked of a part: a collection's item
// needs a picture and a price, an artifact's part must be an item the collections know.
void SetRecords(const File& file, Context& context, bool artifacts) {
  for (const Value& set : file.data->ListPart()) {
    context.AllTextRefs(file, set);
    const Value set_id = Field(set, "id");
    // A set has five parts. The missing table and the wrong number share one finding, so the later
    // test that skips a set without a table needs no report of its own.
    if (const Table* parts = TableOf(Field(set, "items")); !parts || parts->ListPart().size() != 5)
      context.Add(file, set_id.IsString() ? set_id.AsString() : "", "a set without five items");
    if (Field(set, "final_item").IsNil())
      context.Add(file, set_id.IsString() ? set_id.AsString() : "", "a set without a final item");
    // The balance is asked set by set from here, so the findings about a set's data and those
    // about its balance stand together in the report.
    SetBalance(file, context, set, artifacts);
    // A missing final item was reported above. The lookups below then work on nil, so the id and
    // the picture reach the context as nil and are judged there.
    const Value final_item = Field(set, "final_item");
    context.Item(file, Field(final_item, "id"), "a final item");
    context.Sprite(file, Field(final_item, "sprite"), "a final item's picture");
    if (Value amulet = Field(final_item, "amulet_id"); !amulet.IsNil())
      context.Item(file, amulet, "the amulet an artifact belongs to");
    const Table* items = TableOf(Field(set, "items"));
    if (!items) continue;
    for (const Value& item : items->ListPart()) {
      const Value id = Field(item, "id");
      context.Item(file, id, artifacts ? "an artifact's part" : "a collection item");
      if (artifacts) {
        // The test for a string protects AsString. The part's id itself was already handed to
        // context.Item, so this adds the further rule that an artifact is built from things of the
        // collections.
        if (id.IsString() && !CollectionsItemsBase::isCollectionItem(id.AsString()))
          context.Add(file, id.AsString(), "an artifact's part is no collection final item");
      } else {
        context.Sprite(file, Field(item, "sprite"), "a collection item's picture");
      }
    }
  }
}

// ---- the town

// The adviser's pointer at a house: a direction it can point in, an offset and a zoom point of two
// numbers each, where the record gives them.
void HouseAdviserFields(const File& file, const std::string& id, const Value& record,
                        Context& context) {
  // The direction is optional, so nil passes. Once given, it must be exactly one of the four
  // lower-case words; a value of another type fails the string test and is reported in the same
  // way.
  const Value direction = Field(record, "adviser_direction");
  if (!direction.IsNil() && !(direction.IsString() &&
                              (direction.AsString() == "up" || direction.AsString() == "down" ||
                               direction.AsString() == "left" || direction.AsString() == "right")))
    context.Add(file, id, "an adviser direction that is not up, down, left or right");
  // Both fields are optional pairs. The two places are read by number, so a table with named
  // coordinates, such as {x = 1, y = 2}, is reported too.
  for (const char* field : {"adviser_offset", "zoom_pos"}) {
    const Value pair = Field(record, field);
    if (pair.IsNil()) continue;
    const Table* t = TableOf(pair);
    if (!t || !t->RawGet(Value(1)).Number() || !t->RawGet(Value(2)).Number())
      context.Add(file, id, std::string("a ") + field + " that is not two numbers");
  }
}

// Checks one record of either houses table. The eight fields in the loop are required and a
// missing one is reported by name, while the adviser's fields are optional and are left to
// HouseAdviserFields.
void HouseRecord(const File& file, const Value& key, const Value& record, Context& context) {
  context.IdMember(file, "HousesId", key, "a house of the houses table");
  for (const char* field :
       {"id", "icon", "rect", "touch_rect", "touch_sprite", "particle_pos", "text", "font"})
    if (Field(record, field).IsNil())
      context.Add(file, key.IsString() ? key.AsString() : "", std::string("no ") + field);
  // The id is repeated inside the record. Comparing the two values finds a record that was copied
  // to a new key and kept its old id.
  if (Field(record, "id") != key)
    context.Add(file, key.IsString() ? key.AsString() : "", "the id is not the record's key");
  context.Sprite(file, Field(record, "icon"), "a house's icon");
  context.Sprite(file, Field(record, "touch_sprite"), "a house's tap area");
  context.AllTextRefs(file, record);
  HouseAdviserFields(file, key.IsString() ? key.AsString() : "", record, context);
}

// A rectangle {x, y, w, h} of four numbers, or none.
std::optional<std::array<double, 4>> FourNumbers(const Value& value) {
  // The data's lists count from 1 and the array from 0, hence the i + 1 in the loop. One place
  // that is missing or no number makes the whole result empty, so a caller does not get a
  // half-filled rectangle. A fifth entry is not looked at.
  const Table* t = TableOf(value);
  if (!t) return std::nullopt;
  std::array<double, 4> r{};
  for (int i = 0; i < 4; ++i) {
    std::optional<double> n = t->RawGet(Value(i + 1)).Number();
    if (!n) return std::nullopt;
    r[static_cast<std::size_t>(i)] = *n;
  }
  return r;
}

// Both devices show the same town picture of 1024 x 768 map units: every plate centre and tap area
// lies on it, and a phone plate stands where the tablet's does.
void HousePlaces(const File& file, const Table& tablet, const Table& phone, Context& context) {
  // The centre of {100, 50, 40, 20} is (120, 60). Centres and not corners are compared because the
  // plates of the two devices may differ in size and still stand on the same spot.
  auto centre = [](const std::array<double, 4>& r) {
    return std::array<double, 2>{r[0] + r[2] / 2, r[1] + r[3] / 2};
  };
  // The borders belong to the picture, so a point at (1024, 768) is still on it.
  auto on_picture = [](double x, double y) { return x >= 0 && x <= 1024 && y >= 0 && y <= 768; };
  // The first pass judges each device's table by itself; the second pass below compares the two.
  for (const Table* houses : {&tablet, &phone})
    for (const auto& [key, record] : houses->KeyedEntries()) {
      const std::string id = key.IsString() ? key.AsString() : "";
      std::optional<std::array<double, 4>> rect = FourNumbers(Field(record, "rect"));
      std::optional<std::array<double, 4>> touch = FourNumbers(Field(record, "touch_rect"));
      // The record is skipped after the report, because the lines below read both optionals. A
      // record with one good and one bad rectangle is therefore not checked further in this pass.
      if (!rect || !touch) {
        context.Add(file, id, "a plate or tap area that is not four numbers");
        continue;
      }
      const auto [cx, cy] = centre(*rect);
      if (!on_picture(cx, cy)) context.Add(file, id, "a plate off the town picture");
      // Two opposite corners are enough: when the upper left and the lower right corner lie on the
      // picture, so does the area between them. The plate above is judged by its centre alone, so
      // its edge may reach over the border.
      if (!on_picture((*touch)[0], (*touch)[1]) ||
          !on_picture((*touch)[0] + (*touch)[2], (*touch)[1] + (*touch)[3]))
        context.Add(file, id, "a tap area off the town picture");
    }
  // The loop runs over the phone's houses and looks up the tablet's record under the same key. A
  // house that just one of the tables has gives no pair and is passed over.
  for (const auto& [key, record] : phone.KeyedEntries()) {
    std::optional<std::array<double, 4>> small = FourNumbers(Field(record, "rect"));
    std::optional<std::array<double, 4>> big =
        FourNumbers(Field(Value(tablet.RawGet(key)), "rect"));
    // Rectangles that cannot be read were reported in the first pass, so here they are just
    // skipped.
    if (!small || !big) continue;
    const auto [px, py] = centre(*small);
    const auto [tx, ty] = centre(*big);
    // One map unit of difference is allowed on each axis. A tablet plate {100, 50, 40, 20} and a
    // phone plate {90, 45, 60, 30} have the same centre (120, 60) and agree, though their corners
    // differ by 10 and 5.
    if (std::abs(px - tx) > 1 || std::abs(py - ty) > 1)
      context.Add(file, key.IsString() ? key.AsString() : "",
                  "the phone plate does not stand where the tablet plate stands");
  }
}

void Houses(const File& file, Context& context) {
  // Both pointers stay null until their table is found in the loop. The comparison of places at
  // the end needs both, so when one table is missing the other is still checked record by record
  // and just the comparison is left out.
  const Table* tablet = nullptr;
  const Table* phone = nullptr;
  for (const char* table : {"Houses", "Houses_iPhone"}) {
    const Table* houses = TableOf(file.data->RawGet(table));
    if (!houses) {
      context.Add(file, table, "no houses table");
      continue;
    }
    (std::string(table) == "Houses" ? tablet : phone) = houses;
    for (const auto& [key, record] : houses->KeyedEntries())
      HouseRecord(file, key, record, context);
  }
  if (tablet && phone) HousePlaces(file, *tablet, *phone, context);
}

void Town(const File& file, Context& context) {
  // The wrapper lets the root table be read with Field like any record below it.
  const Value town = Value(file.data);
  if (const Table* order = TableOf(Field(town, "HousesListId")))
    for (const Value& house : order->ListPart()) context.House(file, house, "a house of the map");
  if (const Table* sizes = TableOf(Field(town, "status_sprites")))
    for (const auto& [size, sprites] : sizes->Entries())
      if (const Table* medals = TableOf(sprites))
        for (const auto& [level, sprite] : medals->Entries())
          context.Sprite(file, sprite, "a mastery medal");
}

void LocationsInHouse(const File& file, Context& context) {
  // Collects the ids found in the houses so that the last loop can ask the opposite question:
  // which scenes and mini-games of the screen registry were not met here.
  std::set<std::string> placed;
  for (const auto& [house, list] : file.data->KeyedEntries()) {
    context.House(file, house, "a house with locations");
    const Table* records = TableOf(list);
    // A house whose entry is no table adds nothing to the set of placed ids, so its scenes show up
    // as findings of the last loop.
    if (!records) continue;
    for (const Value& record : records->ListPart()) {
      const Value id = Field(record, "id");
      context.LocationId(file, id, "a location of a house");
      if (id.IsString()) {
        // The id counts as placed even when it has no screen row. The two directions stay
        // separate: here a location needs a screen, below a screen needs a house.
        placed.insert(id.AsString());
        if (!ScreenRegistry::Has(id.AsString()))
          context.Add(file, id.AsString(), "a location without a screen row");
      }
      // The card's two pictures sit together in a `sprites` table while the icon is a field of the
      // record itself. A missing `sprites` table makes both lookups nil.
      const Value sprites = Field(record, "sprites");
      context.Sprite(file, Field(sprites, "up"), "a location's card");
      context.Sprite(file, Field(sprites, "over"), "a location's card under the pointer");
      context.Sprite(file, Field(record, "sprite_icon"), "a location's icon");
      context.AllTextRefs(file, record);
    }
  }
  // Every scene and mini-game that can be shown is in a house.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    if ((row.kind == ScreenRegistry::RowKind::Hidden ||
         row.kind == ScreenRegistry::RowKind::Puzzle) &&
        !placed.count(row.id))
      context.Add(file, row.id, "a scene with a screen row is in no house");
}

// ---- achievements

// Whether a count text reads a count of one as a plural: "1 items", "bought time 1 times".
bool OneReadAsPlural(std::string_view text) {
  // Looks at each "1 " in turn and reads the word after it. For "1 items" the word is "items",
  // which ends in s, so the answer is true; for "1 item" it is false. The rule goes by the last
  // letter alone and knows no grammar.
  for (std::size_t at = text.find("1 "); at != std::string_view::npos;
       at = text.find("1 ", at + 1)) {
    // The 1 must be a whole number by itself. In "11 items" the match is the second 1, which
    // follows a digit, and in "2.1 points" it follows a point; both are passed over and the search
    // goes on.
    if (at > 0 && ((text[at - 1] >= '0' && text[at - 1] <= '9') || text[at - 1] == '.')) continue;
    // The word begins two characters after the 1, past the space, and runs as long as lower-case
    // letters follow, so it stops at a full stop, a capital letter or the end of the text.
    std::size_t end = at + 2;
    while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
    // The word begins at at + 2, so end > at + 3 asks for at least two letters: a lone "s" after
    // the 1 is not taken for a plural. The length test also makes sure that text[end - 1] belongs
    // to the word.
    if (end > at + 3 && text[end - 1] == 's') return true;
  }
  return false;
}

// Every level's goal and toast as the trophy room and the congratulations show them: a target of
// 1 takes the group's texts of one, and no text reads a count of one as a plural.
void AchievementCounts(const File& file, Context& context) {
  // The group's number is its place in the list, counting from 1. It is raised before the first
  // test that can skip a record, because a record that is passed over must still take up its
  // number or the groups after it would be described with the wrong texts.
  int64_t group = 0;
  for (const Value& record : file.data->ListPart()) {
    ++group;
    const Table* levels = TableOf(record);
    if (!levels) continue;
    for (const Value& level : levels->ListPart()) {
      const std::optional<std::string> id = Field(level, "id").String();
      // A level without an id cannot be looked up in the balance, so it is left out without a
      // finding here.
      if (!id) continue;
      const double target = ::qm::Balance::getAchievementCompletionValue(*id);
      // A target of 1 needs the singular forms, which are fields of the group's record and not of
      // the level. With two levels of target 1 in a group that lacks them, both levels are
      // reported.
      if (target == 1)
        for (const char* field : {"desc_one", "notify_desc_one"})
          if (Field(record, field).IsNil())
            context.Add(file, *id, std::string("a target of 1 without the group's ") + field);
      // Both texts are built by the same functions the game calls, with the level's real target,
      // and the finished sentence is tested. A wrong plural is thus found whether it comes from
      // the string table or from the choice of the text.
      for (const std::string& text :
           {CommonAchievements::DescribeAchievementTarget(group, target),
            CommonAchievements::DescribeAchievementCompletion(group, target)})
        if (OneReadAsPlural(text))
          context.Add(file, *id, "a count of one read as a plural: \"" + text + "\"");
    }
  }
}

void Achievements(const File& file, Context& context) {
  for (const Value& group : file.data->ListPart())
    context.Sprite(file, Field(group, "sprite"), "an achievement's icon");
  // Covers the texts named anywhere in the file, so AchievementCounts below has to care just about
  // how the finished sentences read.
  context.AllTextRefs(file, Value(file.data));
  AchievementCounts(file, context);
}

// ---- the balance

// Fields whose values name items, tables keyed by item id, and fields naming locations.
const std::set<std::string> kItemFields = {"item_id",
                                           "item",
                                           "added_item",
                                           "removed_item",
                                           "amulet_id",
                                           "amulet_sweet_id",
                                           "download_amulet_id",
                                           "chest",
                                           "info_item_id",
                                           "info_id",
                                           "price_id",
                                           "token_id"};
// In these sections the keys themselves are item ids, so Balance checks the keys here and leaves
// the values below them to BalanceTree.
const std::set<std::string> kItemKeyedTables = {"energy_items", "strength_items",
                                                "bonuses",      "bonus_shop_items",
                                                "amulets",      "complex_compile_tools"};
// BalanceTree reads a string under one of these names as the id of a location.
const std::set<std::string> kLocationFields = {"ho_scene_id", "ho_scene_data", "location_id"};

// rfind with position 0 can match at the start and nowhere else, so it is a "begins with" test.
// The field `id` occurs in many kinds of balance records; just ids with one of these beginnings,
// such as "energy_" or "tool_", are then held against the item catalogue.
bool LooksLikeItem(const std::string& id) {
  for (const char* prefix :
       {"energy_", "strength_", "hint_", "amulet_", "totem_", "complect_", "special_item",
        "key_item_", "tool_", "complex_", "other_item", "collection_", "artifact_"})
    if (id.rfind(prefix, 0) == 0) return true;
  return false;
}

// Walks a balance section to its full depth and judges each string by the name of the field that
// holds it. The section's name is handed down unchanged, because the rule for the field `id`
// depends on it: under "purchases" an `id` is not looked up as an item.
void BalanceTree(const File& file, const Value& tree, const std::string& section,
                 Context& context) {
  const Table* table = TableOf(tree);
  if (!table) return;
  for (const auto& [key, value] : table->Entries()) {
    // Entries of a list have number keys and get an empty name. A plain string in a list therefore
    // matches none of the field names and is not checked here.
    const std::string name = key.IsString() ? key.AsString() : std::string();
    if (value.IsString()) {
      if (kItemFields.count(name) ||
          (name == "id" && section != "purchases" && LooksLikeItem(value.AsString()))) {
        // Awards name coins and stamps as items; an event reward's info may show a special
        // reward that is no item of its own.
        if (value == Value(ItemType::COINS) || value == Value(ItemType::STAMPS)) continue;
        // The three exceptions in this branch come before context.Item, since their values are
        // right but are not found among the items: the currencies, the special rewards that
        // `info_id` may show, and the totems, which have a catalogue of their own.
        if (name == "info_id" && IsIdMember("SpecialItemId", value)) continue;
        // An event reward may name a totem, which the totem catalogue holds.
        if (TotemItems::Find(value.AsString())) continue;
        // The field's name goes into the message, because the same item id can stand under several
        // fields of one section.
        context.Item(file, value, "an item the balance names (" + name + ")");
      } else if (kLocationFields.count(name))
        context.LocationId(file, value, "a location the balance names (" + name + ")");
      else if (name == "select_object_id")
        context.House(file, value, "a house the balance names");
      // A string has nothing below it, so the walk goes on with the next entry; just the other
      // values reach the recursion.
      continue;
    }
    BalanceTree(file, value, section, context);
  }
}

// The shop ids of the records of the balance's shop sections (`shop_items`).
std::set<std::string> ShopIds(const Table& balance) {
  // The shop is grouped in sections, each a list of records. The grouping is dropped and one set
  // of ids is built, which the shop checks below use to ask whether a pack, a row or a tool can be
  // bought. Records without a string id are left out.
  std::set<std::string> ids;
  const Table* sections = TableOf(balance.RawGet("shop_items"));
  if (!sections) return ids;
  for (const auto& [section, records] : sections->Entries())
    if (const Table* list = TableOf(records))
      for (const Value& record : list->ListPart())
        if (const Table* fields = TableOf(record))
          if (std::optional<std::string> id = fields->RawGet("id").String()) ids.insert(*id);
  return ids;
}

// Each bonus's shop list holds the three packs its purchase dialogs show, each a record of the
// balance's shop.
void BonusShopLists(const File& file, const Table& lists, Context& context) {
  // Built once before the loop over the bonuses and used for each of their packs.
  const std::set<std::string> shop = ShopIds(*file.data);
  for (const auto& [bonus, list] : lists.KeyedEntries()) {
    const std::string id = bonus.IsString() ? bonus.AsString() : "";
    const Table* packs = TableOf(list);
    // The list is refused as a whole when its number is wrong, and the next bonus is taken, so its
    // packs get no further findings until the number is right.
    if (!packs || packs->Length() != 3 || packs->Size() != 3) {
      context.Add(file, id, "a bonus shop list that does not name three packs");
      continue;
    }
    for (const Value& pack : packs->ListPart())
      if (!pack.IsString() || !shop.count(pack.AsString()))
        context.Add(file, id, "a bonus shop list names a pack without a shop record");
  }
}

// A shop price: coins or stamps as a number; no price at all, or a stamp price of 0, is an error.
void ShopPrice(const File& file, const std::string& id, const Value& price, const char* field,
               Context& context) {
  // A price is a table with `money`, `premium_money` or both. A value that is no table leaves both
  // amounts empty and is reported as having no price. A stamp price of 0 is reported even when a
  // coin price stands beside it, while a coin price of 0 is accepted.
  const Table* amounts = TableOf(price);
  const std::optional<double> coins = amounts ? amounts->RawGet("money").Number() : std::nullopt;
  const std::optional<double> stamps =
      amounts ? amounts->RawGet("premium_money").Number() : std::nullopt;
  if (!coins && !stamps)
    context.Add(file, id, std::string("a shop record without a coin or stamp ") + field);
  else if (stamps && *stamps == 0)
    context.Add(file, id, std::string("a shop record with a stamp ") + field + " of 0");
}

// The rows of a small-shop list name shop records; the list holds `exact` rows (at most
// `most` when `exact` is 0).
void SmallShopList(const File& file, const Value& list, const std::set<std::string>& shop,
                   const char* name, size_t exact, size_t most, Context& context) {
  // A missing list counts as one with 0 rows. Whether that is right then depends on the caller's
  // numbers and not on this line.
  const Table* rows = TableOf(list);
  const size_t count = rows ? rows->Length() : 0;
  // The two numbers work as a choice. With exact = 4 the count must be 4, so a missing list is
  // reported. With exact = 0 and most = 4 the counts 0 to 4 pass, so that list may be short or
  // absent.
  if (exact ? count != exact : count > most)
    context.Add(file, name,
                exact ? "a small shop list that does not hold " + std::to_string(exact) + " rows"
                      : "a small shop list of more than " + std::to_string(most) + " rows");
  if (!rows) return;
  for (const Value& row : rows->ListPart()) {
    const std::optional<std::string> id = Field(row, "id").String();
    // The finding is filed under the row's id where it has one, and under the list's name
    // otherwise, so a row without an id can still be traced.
    if (!id || !shop.count(*id))
      context.Add(file, id.value_or(name), "a small shop row without a shop record");
  }
}

// A tool list (a complex item's or a collection's) names at most four tools, each a collection
// item or an item with a shop record under its own id.
void ToolList(const File& file, const std::string& owner, const Value& list,
              const std::set<std::string>& shop, Context& context) {
  // An owner without a tool list has nothing to check and passes.
  const Table* rows = TableOf(list);
  if (!rows) return;
  // Counts the rows that name a tool. Rows without an `item_id` are passed over before the count,
  // so they take up none of the four cells.
  size_t tools = 0;
  for (const Value& row : rows->ListPart()) {
    const std::optional<std::string> tool = Field(row, "item_id").String();
    if (!tool) continue;
    ++tools;
    // A tool that is a collection item needs no shop record; another tool must be in the shop set
    // that ShopIds built.
    if (!CollectionsItemsBase::isCollectionItem(*tool) && !shop.count(*tool))
      context.Add(file, *tool, "a tool of " + owner + " without a shop record");
  }
  if (tools > 4) context.Add(file, owner, "a tool list of more than four tools");
}

// The shop lists: every record has a price (and its scene price, where it has one, too), the
// small shops hold their rows, the energy items that can take the energy shop's fourth cell
// have records of their own, and the tool lists fit the tool shops' four cells.
void ShopLists(const File& file, Context& context) {
  // All the lists below lie in the one balance table, so the set of shop ids is built once and
  // handed to each check.
  const Table& balance = *file.data;
  const std::set<std::string> shop = ShopIds(balance);
  if (const Table* sections = TableOf(balance.RawGet("shop_items")))
    for (const auto& [section, records] : sections->Entries())
      if (const Table* list = TableOf(records))
        for (const Value& record : list->ListPart()) {
          // A record without an id gives an empty text here, and its price is still checked.
          const std::string id = Field(record, "id").String().value_or("");
          ShopPrice(file, id, Field(record, "price"), "price", context);
          // The scene price is optional, so the price check runs on it just when the field is
          // there. The normal price is required of each record, which is why the call above has no
          // such test.
          if (!Field(record, "scene_price").IsNil())
            ShopPrice(file, id, Field(record, "scene_price"), "scene price", context);
        }
  // The arguments 4, 4 demand exactly four rows. The strength list below is given 0, 4 and may
  // hold fewer.
  SmallShopList(file, balance.RawGet("small_shop_items"), shop, "small_shop_items", 4, 4, context);
  SmallShopList(file, balance.RawGet("small_shop_strength_items"), shop,
                "small_shop_strength_items", 0, 4, context);
  // The test goes by the keys: for an energy item the amount in the balance does not matter here,
  // but the item needs a shop record under its own id.
  if (const Table* energy = TableOf(balance.RawGet("energy_items")))
    for (const auto& [item, value] : energy->KeyedEntries())
      if (item.IsString() && !shop.count(item.AsString()))
        context.Add(file, item.AsString(), "an energy item without a shop record of its own");
  if (const Table* complex = TableOf(balance.RawGet("complex_compile_tools")))
    for (const auto& [item, list] : complex->KeyedEntries())
      if (item.IsString()) ToolList(file, item.AsString(), list, shop, context);
  if (const Table* collections = TableOf(balance.RawGet("collections")))
    for (const auto& [id, record] : collections->KeyedEntries())
      if (id.IsString())
        ToolList(file, id.AsString(), Field(record, "collection_compile_tools"), shop, context);
}

// The wheel's token is an item; each prize slot has a weight of 0 or more, and a slot that names
// a prize wins a positive amount of it.
void WheelPrizes(const File& file, const Table& balance, Context& context) {
  // A balance without a wheel is accepted. Once there is a wheel, its token and its prize slots
  // are required.
  const Table* wheel = TableOf(balance.RawGet("wheel_of_fortune"));
  if (!wheel) return;
  context.Item(file, wheel->RawGet("token_id"), "the wheel's token");
  const Table* slots = TableOf(wheel->RawGet("list_rewards"));
  if (!slots || slots->Length() == 0) {
    context.Add(file, "wheel_of_fortune.list_rewards", "a wheel without prize slots");
    return;
  }
  // The slots are read by number from 1, so that the finding can name the slot, as in
  // "wheel_of_fortune.list_rewards.3".
  for (std::size_t i = 1; i <= slots->Length(); ++i) {
    const Value slot = slots->RawGet(Value(static_cast<double>(i)));
    const std::string name = "wheel_of_fortune.list_rewards." + std::to_string(i);
    // The weight is needed in each slot, also in one without a prize, because the draw can land
    // there. A weight of 0 is accepted.
    const std::optional<double> chance = Field(slot, "chance").Number();
    if (!chance || *chance < 0)
      context.Add(file, name, "a prize slot without a weight of 0 or more");
    // A slot without an `item_id` wins nothing, so it needs no amount and the check goes on to the
    // next slot.
    if (Field(slot, "item_id").IsNil()) continue;
    const std::optional<double> amount = Field(slot, "amount").Number();
    if (!amount || *amount <= 0) context.Add(file, name, "a prize without a positive amount");
  }
}

// Every collection item has a place to be found: a scene of a house whose balance item list
// (`items_in_house.scene`, by mastery level) holds it, which the buy and info dialogs name.
void CollectionItemPlaces(const File& file, Context& context) {
  // Works in two steps: first gather the items that can be found in scenes, then go through the
  // collections and report the items that were not gathered.
  std::set<std::string> placed;
  if (const Table* scenes = TableOf(GetPath(Value(file.data), {"items_in_house", "scene"})))
    for (const auto& [location, lists] : scenes->KeyedEntries()) {
      // A scene that belongs to no house cannot be visited, so its item lists do not count as
      // places. An item that is listed in such scenes alone is still reported below.
      if (!location.IsString() || !Locations::GetHouseId(location.AsString())) continue;
      if (const Table* levels = TableOf(lists))
        for (const Value& list : levels->ListPart())
          if (const Table* items = TableOf(list))
            for (const Value& item : items->ListPart())
              if (item.IsString()) placed.insert(item.AsString());
    }
  // The collections are taken from the item catalogue while the places come from this file's own
  // data. The TableRef keeps the catalogue's table alive for the loop.
  const TableRef collections = CollectionsItemsBase::CollectionsDataBase();
  for (const Value& collection : collections->ListPart())
    if (const Table* items = TableOf(Field(collection, "items")))
      for (const Value& item : items->ListPart()) {
        const std::optional<std::string> id = Field(item, "id").String();
        if (id && !placed.count(*id))
          context.Add(file, *id, "a collection item that no house's scene item list holds");
      }
}

// Runs the checks for single parts of the balance and then goes over its sections. For a section,
// its name first decides whether its keys are ids that must exist; after that BalanceTree reads
// the values below it, whatever the section is.
void Balance(const File& file, Context& context) {
  WheelPrizes(file, *file.data, context);
  CollectionItemPlaces(file, context);
  for (const auto& [key, value] : file.data->KeyedEntries()) {
    const std::string section = key.IsString() ? key.AsString() : std::string();
    // Single values at the top of the balance, such as a number or a flag, have no keys or fields
    // to check.
    const Table* table = TableOf(value);
    if (!table) continue;
    if (section == "totems") {
      // The key "default" holds the values for totems without a row of their own and is no totem
      // id. The other sections below leave out such a key in the same way, with the spelling they
      // use.
      for (const auto& [id, record] : table->KeyedEntries())
        if (id.IsString() && id.AsString() != "default" && !TotemItems::Find(id.AsString()))
          context.Add(file, id.AsString(), "no such totem in the catalogue");
    } else if (kItemKeyedTables.count(section)) {
      for (const auto& [id, record] : table->KeyedEntries())
        if (id.IsString() && id.AsString() != "Default" && id.AsString() != "default")
          context.Item(file, id, "an item the balance has a record of (" + section + ")");
    } else if (section == "collections") {
      // The section covers both kinds of set, so a key is right when either catalogue knows it.
      // Entries that are no tables are settings of the section itself and not sets, so they are
      // not looked up.
      for (const auto& [id, record] : table->KeyedEntries())
        if (id.IsString() && record.IsTable() && id.AsString() != "Default" &&
            !CollectionsItemsBase::GetCollectionData(id.AsString()) &&
            !ArtifactsItemsBase::GetArtifactData(id.AsString()))
          context.Add(file, id.AsString(), "no such collection or artifact");
    } else if (section == "location_state") {
      for (const auto& [id, record] : table->KeyedEntries())
        if (id != Value("Default")) context.LocationId(file, id, "a location of the balance");
    } else if (section == "house_state") {
      for (const auto& [id, record] : table->KeyedEntries())
        if (id != Value("Default")) context.House(file, id, "a house of the balance");
    }
    // This stands outside the chain above, because the keys of this section were already checked
    // there as items and its lists still need their own check.
    if (section == "bonus_shop_items") BonusShopLists(file, *table, context);
    BalanceTree(file, value, section, context);
  }
  // Comes after the loop because it compares sections with one another: shop records, small shops,
  // energy items and tool lists.
  ShopLists(file, context);
}

// ---- the screens' resource rows

void ResourceRows(const File& file, Context& context) {
  // Two directions are checked. First each row must name a resource list that is shipped; then
  // each row of the screen registry that names a resource row must find it.
  for (const auto& [screen, row] : file.data->KeyedEntries()) {
    const Value res = Field(row, "res");
    // A `res` that is no string ends in the same finding as an unshipped path, just with an empty
    // name in the message; IsString comes first to protect AsString.
    if (!res.IsString() || !context.paths.count(res.AsString()))
      context.Add(
          file, screen.IsString() ? screen.AsString() : "",
          "the resource list " + (res.IsString() ? res.AsString() : "") + " is not shipped");
  }
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    if (!row.resource_screen.empty() && !LocationResFiles::Find(row.resource_screen))
      context.Add(file, row.id, "a screen row names a resource row that does not exist");
}

// ---- the screen registry's rows: the particle files each row sets and the hidden-object scenes'
// data files

void RegistryRows(const File& file, Context& context) {
  // The rows are taken from ScreenRegistry and not from the file's data. The file serves as the
  // place where the findings are filed.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    for (const std::string& particles : row.particles)
      if (!context.paths.count(particles))
        context.Add(file, row.id, "the particle file " + particles + " is not shipped");
  // Every hidden-object scene reads a data file that is shipped.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    if (row.kind == ScreenRegistry::RowKind::Hidden &&
        !context.paths.count(row.reload_unit + ".tbl"))
      context.Add(file, row.id, "the location data " + row.reload_unit + ".tbl is not shipped");
}

// ---- the audio manager's rows: the ambient description each screen plays

void AudioRows(const File& file, Context& context) {
  // The rows sit one level down, under "Ambients"; without that table there is nothing to compare,
  // so one finding ends the check.
  const Table* ambients = TableOf(Field(Value(file.data), "Ambients"));
  if (!ambients) return context.Add(file, "Ambients", "no table of ambient rows");
  for (const auto& [screen, row] : ambients->KeyedEntries()) {
    const Value path = Field(row, "path");
    // A row's path is relative to the audio manager's folder, so the folder is put in front before
    // the shipped paths are asked. For a row without a path the message shows the folder alone.
    const std::string shipped =
        std::string(AudioManager::EnvFolder) + (path.IsString() ? path.AsString() : "");
    if (!path.IsString() || !context.paths.count(shipped))
      context.Add(file, screen.IsString() ? screen.AsString() : "",
                  "the ambient description " + shipped + " is not shipped");
  }
}

// ---- the things' pictures: the art tool draws each thing to find from its row of the glyph
// table, a code point of the emoji font and maybe a second one laid over it

// "U+" and four to six hexadecimal digits.
bool IsCodePoint(const Value& glyph) {
  // The length 6 to 8 is the "U+" and four to six digits. "U+1F600" has 7 characters and passes,
  // "U+41" is too short, and "U+1f600" fails because the digits A to F must be capitals.
  if (!glyph.IsString()) return false;
  const std::string& text = glyph.AsString();
  if (text.size() < 6 || text.size() > 8 || text.rfind("U+", 0) != 0) return false;
  return std::all_of(text.begin() + 2, text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

void ThingGlyphTable(const File& file, Context& context) {
  // The first glyph is required and the second one, laid over it, is optional: nil passes for
  // `over` but not for `glyph`.
  for (const auto& [key, row] : file.data->KeyedEntries()) {
    const std::string id = key.IsString() ? key.AsString() : "";
    if (!IsCodePoint(Field(row, "glyph")))
      context.Add(file, id, "the glyph is not a code point written as U+ and hexadecimal digits");
    if (const Value over = Field(row, "over"); !over.IsNil() && !IsCodePoint(over))
      context.Add(file, id,
                  "the glyph laid over is not a code point written as U+ and hexadecimal "
                  "digits");
  }
}

// Every thing of the scene, and its stamps and cats, has its row, and no glyph (of either place)
// serves two of them: a player could not tell them apart.
void SceneThingGlyphs(const File& file, const LocationScenes::Definition& definition,
                      Context& context) {
  // The glyph table comes from the context because the things of one scene are held against a
  // table in another file. Without it each thing would be reported, so one finding for the scene
  // stands for them all.
  const Table* rows = context.thing_glyphs.get();
  if (!rows)
    return context.Add(file, definition.location_id,
                       std::string("the things have no glyphs: ") + kThingGlyphTable +
                           " is missing or does not read");
  // The things are the scene's search items and, where the scene has them, one entry for the
  // stamps and one for the cats. A scene with three cats adds "cat" once, so the cats share one
  // row.
  std::vector<std::string> things;
  for (const Value& item : definition.search_items->ListPart())
    if (const Value id = Field(item, "id"); id.IsString()) things.push_back(id.AsString());
  if (definition.stamps && definition.stamps->Length() > 0) things.push_back("stamp");
  if (definition.cats && definition.cats->Length() > 0) things.push_back("cat");
  std::map<std::string, std::string> users;  // glyph -> the first thing drawn from it
  for (const std::string& thing : things) {
    // A thing without a glyph is reported and left out of the comparison below, since it has
    // nothing to compare.
    const Value row = rows->RawGet(Value(thing));
    if (!Field(row, "glyph").IsString()) {
      context.Add(file, thing, std::string("a thing without a glyph in ") + kThingGlyphTable);
      continue;
    }
    // Both places are entered in the same map, so a glyph that one thing uses as its base and
    // another has laid over it counts as shared too.
    for (const char* place : {"glyph", "over"}) {
      const Value glyph = Field(row, place);
      if (!glyph.IsString()) continue;
      // emplace keeps the first user of a glyph and says whether the entry is new. When it is not
      // new, the names are compared: a thing that uses one glyph in both places, or that is listed
      // twice in the scene, meets itself and is no clash.
      const auto [user, fresh] = users.emplace(glyph.AsString(), thing);
      if (!fresh && user->second != thing)
        context.Add(file, thing,
                    "drawn from the glyph " + glyph.AsString() + " that " + user->second +
                        " of the same scene uses");
    }
  }
}

// ---- the hidden-object locations: each file holds a location that can be played

void LocationData(const File& file, Context& context) {
  // The file's own path does not tell which scene it belongs to, so the registry is searched for
  // the hidden-object row whose data unit, with ".tbl" added, is this path.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Hidden || row.reload_unit + ".tbl" != file.path)
      continue;
    // The same check that the game's location code offers is run on the file. It is handed a
    // function that asks the context for shipped sprites, so that it can judge pictures without
    // knowing where the list of them comes from.
    const LocationScenes::Definition definition = LocationScenes::Check(
        row.id, file.path, file.data,
        [&context](const std::string& sprite) { return context.sprites.count(sprite) > 0; });
    // The check refuses an item whose pictures for the image list are missing.
    if (!definition.playable()) return context.Add(file, row.id, definition.refused);
    // Reached just for a scene that can be played, so the definition's search items are there to
    // be walked.
    SceneThingGlyphs(file, definition, context);
    // The pictures of the background.
    for (const char* key : {"background", "background_complex"}) {
      // A background is either one sprite id or a list of parts with a sprite each, and each form
      // has its own test. A scene without a `background_complex` gives nil and passes both.
      const Value background = definition.data->RawGet(key);
      if (background.IsString()) context.Sprite(file, background, "the background");
      if (const Table* parts = TableOf(background))
        for (const Value& part : parts->ListPart())
          context.Sprite(file, Field(part, "sprite"), "a part of the background");
    }
    // The first row that reads the file settles it. Leaving here is what makes the line after the
    // loop mean that no row was found.
    return;
  }
  context.Add(file, "", "no hidden-object row of the screen registry reads this file");
}

// ---- the seasonal events: every event that can start has its announcement and main dialog, and
// every main dialog has exactly three task rows, each with its bell entry, on both devices

void EventDialogs(const File& file, Context& context) {
  const Table* events = TableOf(Field(Value(file.data), "event_settings"));
  if (!events) return context.Add(file, "event_settings", "no table of event settings");
  for (const auto& [key, settings] : events->KeyedEntries()) {
    // Passed over are keys that are no event number, events marked as not implemented and events
    // that are not enabled. Such events cannot start, so their dialogs may still be missing.
    if (!key.IsInteger() || IsTrue(Field(settings, "not_implemented")) ||
        !IsTrue(Field(settings, "enabled")))
      continue;
    // The table's key is the event's number, which is also its value in SelectorSkins, so it can
    // be cast for the two layout lookups.
    const auto event = static_cast<SelectorSkins>(key.AsInt());
    const std::string name = "event " + std::to_string(key.AsInt());
    // An event needs both dialogs. A lookup that knows no layout for the event and a layout that
    // is not shipped give the same finding, and an event that lacks both gets it twice.
    for (std::optional<std::string_view> unit :
         {EventIsComingDialog::LayoutOf(event), EventMainDialog::LayoutOf(event)})
      if (!unit || !context.paths.count(std::string(*unit) + ".tbl"))
        context.Add(file, name, "an event that can start without the layout of its dialogs");
  }
}

void EventMainLayout(const File& file, Context& context) {
  for (const char* device : {"1024x768", "480x320"}) {
    // The device's table and its `tasks` are looked up in one chain, so a layout that lacks the
    // device altogether is reported here as well.
    const Table* tasks = TableOf(Field(Field(Value(file.data), device), "tasks"));
    if (!tasks || tasks->Length() != EventMainDialog::kTaskCount) {
      context.Add(file, device, "a main dialog layout without exactly three task rows");
      continue;
    }
    for (const Value& row : tasks->ListPart())
      if (!TableOf(Field(row, "bell_img")))
        context.Add(file, device, "a task row without its bell entry");
  }
}

// ---- content packs

constexpr const char* kPackSettings = "assets/build-pack-settings.json";
constexpr const char* kPackTable = "assets/data/scripts/downloads.tbl";
constexpr const char* kContentServer = "services/content";

// Reads a file below the game's folder. The result is empty when it cannot be read, and callers
// must keep that apart from a file that reads but is empty.
std::optional<std::string> ReadInstalled(const std::string& relative) {
  return engine::ReadFile((std::filesystem::path(engine::GameFolder()) / relative).string());
}

// Why a content pack cannot be downloaded from this installation, or nothing when it can: the
// pack settings name it under a level, the pack table has a file of every art variant of each of
// its pack keys, and the content server holds each file with the size and checksum of its index.
std::optional<std::string> PackNotShipped(const std::string& pack_id) {
  // The settings are decoded from an empty text when the file is missing, so the decoder has
  // something to work on. The test below therefore asks for both: that the file was there and that
  // its text could be decoded.
  const std::optional<std::string> settings_text = ReadInstalled(kPackSettings);
  const services::json::DecodeResult settings =
      services::json::TryDecode(settings_text.value_or(""), kPackSettings);
  if (!settings_text || !settings.ok()) return std::string("the pack settings do not read");
  // Points into settings.value, which lives to the end of the function. A pack may be listed under
  // any of the levels; the loop looks through them all, and if several name it the last one found
  // is used.
  const Table* keys = nullptr;
  if (const Table* levels = TableOf(settings.value))
    for (const auto& [level, ids] : levels->Entries())
      if (const Table* found = TableOf(Field(ids, pack_id.c_str()))) keys = found;
  if (!keys || keys->Entries().empty())
    return std::string("a content pack that the pack settings do not name");
  const std::optional<std::string> table_text = ReadInstalled(kPackTable);
  // As with the settings, the table is parsed even when the file is missing, and the line below
  // tests the file and the result together.
  const DataReadResult table = ReadDataText(table_text.value_or(""), kPackTable);
  if (!table_text || !table) return std::string("the pack table does not read");
  const Value dlc(table.table);
  // The base address is put in front of each file's name to form the address the game would
  // download from.
  const std::string base = Field(dlc, "base_url").String().value_or("");
  // The pack's keys matter here and their values do not. Each key must have its own entry under
  // `downloads` in the pack table.
  for (const auto& [key, unused] : keys->Entries()) {
    const std::string name = key.String().value_or("");
    // The entry of a key lists one file per art variant. A key with an empty list counts as having
    // no file.
    const Table* variants = TableOf(Field(Field(dlc, "downloads"), name.c_str()));
    if (!variants || variants->Entries().empty())
      return "its pack key '" + name + "' has no file in the pack table";
    for (const auto& [variant, file_name] : variants->Entries()) {
      const std::string pack_file = file_name.String().value_or("");
      // Turns the download address into the place of the file below the content server's folder.
      // When no path comes out, the two reads below are skipped and the file is reported like one
      // that is missing.
      const std::optional<std::filesystem::path> path = services::FolderForAddress(
          std::filesystem::path(engine::GameFolder()) / kContentServer, base + pack_file);
      const std::optional<std::string> bytes =
          path ? engine::ReadFile(path->string()) : std::nullopt;
      // The index lies in the same folder as the pack file, so each folder of the server has its
      // own index.json.
      const std::optional<std::string> index_text =
          path ? engine::ReadFile((path->parent_path() / "index.json").string()) : std::nullopt;
      // The file's entry stands under "files" and then under its name. The path is given as a list
      // of two keys, so a dot inside the file name does not split it.
      const Value entry = index_text ? GetPath(services::json::TryDecode(*index_text).value,
                                               {Value("files"), Value(pack_file)})
                                     : Value();
      // The order of the tests protects the reads: the missing file comes first, so the size and
      // the checksum are taken from bytes that are there. Size and checksum must both agree with
      // the index, so a file that was replaced without its index is found.
      if (!bytes || entry.IsNil() ||
          Field(entry, "size") != Value(static_cast<double>(bytes->size())) ||
          Field(entry, "crc32") != Value(engine::ChecksumText(*bytes)))
        return "its file '" + pack_file + "' is not whole on the content server";
    }
  }
  // Nothing to report: each key has its files and each file agrees with its index. The callers
  // treat an empty result as "can be downloaded" and a text as the finding.
  return std::nullopt;
}

void NamedPacks(const File& file, const Value& tree, Context& context) {
  const Table* table = TableOf(tree);
  if (!table) return;
  // Looks for the key "download_pack_id" at each depth, since items, locations and collections
  // keep it in different places of their records.
  for (const auto& [key, value] : table->Entries()) {
    if (key != Value("download_pack_id")) {
      NamedPacks(file, value, context);
      continue;
    }
    // A record names one pack or a list of them. Both are brought into one vector, so the loop
    // below has just one case to handle.
    std::vector<Value> ids = {value};
    if (const Table* list = TableOf(value)) ids = list->ListPart();
    for (const Value& id : ids)
      if (std::optional<std::string> why = PackNotShipped(id.String().value_or("")))
        context.Add(file, id.String().value_or(""), *why);
  }
}

// Every content pack a shipped data file names (an item's art, a location's or a collection's
// content) can be downloaded.
void DataPacks(const File& file, Context& context) {
  NamedPacks(file, Value(file.data), context);
}

// Every content pack the game waits for by its own id can be downloaded: each event's pack,
// whose announcement starts the event only once it is on the device, the pack of friends'
// towns and the quest interface's, whose icons show a placeholder until it is there. (The packs
// of the loading pictures, the music and the achievement icons are not waited for: the game shows
// its own without them.)
void CodePacks(const File& file, Context& context) {
  // Starts with the two packs that belong to no event and adds one for each event. The file handed
  // in is the pack table, which gives the findings a place.
  std::vector<std::string> ids = {std::string(DownloadPackId::VisitFriend),
                                  std::string(DownloadPackId::QuestInterface)};
  for (const auto& entry : EventDownloadPacks) ids.emplace_back(entry.value);
  for (const std::string& id : ids)
    if (std::optional<std::string> why = PackNotShipped(id)) context.Add(file, id, *why);
}

// ---- the notebook

// Every page reads, its text is in the string table's notebook section, its picture in the
// resource lists and its pack on the content server; a level page names a level and a quest page
// a quest of the quest tables.
void NotebookPages(const File& file, Context& context) {
  // Declared outside the try block because the pages are used after it.
  std::vector<std::pair<std::string, std::vector<Notebook::Page>>> tabs;
  // ReadPages raises a GameError for a page it cannot read. The whole file is then reported once
  // with that error's text, and no page is checked one by one.
  try {
    tabs = Notebook::ReadPages(file.data, Notebook::kPagesUnit);
  } catch (const GameError& e) {
    context.Add(file, "notebook_pages", e.what());
    return;
  }
  const QuestManager::State& quests = QuestManager::GetState();
  for (const auto& [tab, pages] : tabs) {
    for (const Notebook::Page& page : pages) {
      // The finding is filed under the tab and the page together, as in "tab.page", so a page can
      // be found by where it stands.
      const std::string id = tab + "." + page.id;
      context.Text(file,
                   Value(Table::Map(
                       {{"lbl", Value(page.text)}, {"section", Value(Notebook::kTextSection)}})),
                   "a page's text");
      if (!page.sprite.empty()) context.Sprite(file, Value(page.sprite), "a page's picture");
      // The pack is optional. When one is named, it must be downloadable by the same rule as the
      // packs of the other data files.
      if (page.pack_id)
        if (std::optional<std::string> why = PackNotShipped(*page.pack_id))
          context.Add(file, id, *why);
      // The meaning of `key` depends on how the page is opened: a number of 1 or more for a level
      // page, a quest id for a quest page. A page opened in another way has its key left alone.
      if (page.activate_type == Notebook::ActivateType::Levelup &&
          !(page.key.IsNumber() && page.key.AsNumber() >= 1))
        context.Add(file, id, "a level page without a level of 1 or more");
      if (page.activate_type == Notebook::ActivateType::QuestStart &&
          !(page.key.IsString() && quests.quests.count(page.key.AsString())))
        context.Add(file, id, "a quest page whose key is no quest");
    }
  }
}

// ---- which files each check takes

auto Exactly(std::string path) {
  // Makes the test that picks a check's file. The path is moved into the returned function, so the
  // function owns it and can outlive this call.
  return [path = std::move(path)](std::string_view p) { return p == path; };
}

auto Below(std::string folder, std::string end) {
  return [folder = std::move(folder), end = std::move(end)](std::string_view p) {
    return p.rfind(folder, 0) == 0 && EndsWith(p, end);
  };
}

// ---- the support mode

// The main support menu's layout gives each device a button entry, with a rect and a text, for
// every one of the menu's buttons, and names no button the menu does not have. Its captions are
// fixed English texts, not string ids.
void SupportMenuLayout(const File& file, Context& context) {
  // The menu's own list of actions is the measure. It is gathered into a set, and each device's
  // layout is then compared with it in both directions: a button without an entry, and an entry
  // without a button.
  std::set<std::string> ids;
  for (const SupportMainDialog::Action& action : SupportMainDialog::Actions())
    ids.insert(action.id);
  for (const char* device : {"1024x768", "480x320"}) {
    const Value buttons = Field(Field(Value(file.data), device), "buttons");
    if (!buttons.IsTable()) {
      context.Add(file, device, "no buttons table");
      // Goes on with the next device, so a layout that lacks one of the two still has the other
      // checked.
      continue;
    }
    for (const std::string& id : ids) {
      const Value entry = Field(buttons, id.c_str());
      if (!Field(entry, "rect").IsTable() || !Field(entry, "text").IsString())
        context.Add(file, id, std::string("no rect and text for the button on ") + device);
    }
    for (const auto& [key, entry] : buttons.TablePtr()->KeyedEntries())
      if (!key.IsString() || !ids.count(key.AsString()))
        context.Add(file, key.IsString() ? key.AsString() : "", "a button the menu does not have");
  }
}

// The scene support menu's layout gives each device an entry, with a rect and a text, for every one
// of the menu's eleven tools, and names no tool the menu does not have.
void SupportHOMenuLayout(const File& file, Context& context) {
  // Works like SupportMenuLayout with a stricter rule for the rectangle: it must have exactly four
  // entries, not just be a table.
  std::set<std::string> ids;
  for (const SupportHODialog::Action& action : SupportHODialog::Actions()) ids.insert(action.id);
  for (const char* device : {"1024x768", "480x320"}) {
    const Value buttons = Field(Field(Value(file.data), device), "buttons");
    if (!buttons.IsTable()) {
      context.Add(file, device, "no buttons table");
      continue;
    }
    for (const std::string& id : ids) {
      const Value entry = Field(buttons, id.c_str());
      const Table* rect = TableOf(Field(entry, "rect"));
      if (!rect || rect->Length() != 4 || !Field(entry, "text").IsString())
        context.Add(file, id, std::string("no rect of four and text for the tool on ") + device);
    }
    // The opposite direction: an entry left behind after a tool was renamed or removed has an id
    // that is not in the set.
    for (const auto& [key, entry] : buttons.TablePtr()->KeyedEntries())
      if (!key.IsString() || !ids.count(key.AsString()))
        context.Add(file, key.IsString() ? key.AsString() : "",
                    "a tool the scene menu does not have");
  }
}

// Every thing the support menu drops is an item of the catalogue.
void SupportDrop(const File& file, Context& context) {
  // The list is required. A missing one is reported instead of passing as a menu that drops
  // nothing.
  const Value items = Field(Value(file.data), "items");
  if (!items.IsTable()) {
    context.Add(file, "items", "no list of items to drop");
    return;
  }
  for (const Value& entry : items.TablePtr()->ListPart())
    context.Item(file, Field(entry, "item_id"), "an item the support menu drops");
}

// The search-item export's scene-script table: every hidden-object scene of the screen registry
// by its id, each naming the data file its screen row loads, which registers the scene's
// definition; nothing else.
void SceneScriptTable(const File& file, Context& context) {
  // Maps each hidden-object scene to the module its screen row loads. The table in the file is
  // compared with it in both directions: its entries here, and the scenes it leaves out in the
  // last loop.
  std::map<std::string, std::string> modules;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    if (row.kind == ScreenRegistry::RowKind::Hidden) modules[row.id] = row.module;
  for (const auto& [key, value] : file.data->Entries()) {
    // A key that is no text becomes "?", which no scene is called, so it ends in the first finding
    // below.
    const std::string id = key.String().value_or("?");
    const auto row = modules.find(id);
    if (row == modules.end()) {
      context.Add(file, id, "names no hidden-object scene of the screen registry");
    } else if (!value.IsString() ||
               std::string(LocationScenes::kModulePrefix) + value.AsString() != row->second) {
      // The table gives the module's name without the common beginning, so kModulePrefix is added
      // before the comparison. The same short name with the data folder in front and ".tbl" behind
      // it gives the path that must be shipped.
      context.Add(file, id, "names another data file than the scene's screen row loads");
    } else if (!context.paths.count(std::string(LocationScenes::kDataFolder) + value.AsString() +
                                    ".tbl")) {
      context.Add(file, id, "names a data file that is not shipped");
    }
  }
  for (const auto& [id, module] : modules)
    if (file.data->RawGet(Value(id)).IsNil()) context.Add(file, id, "a scene the table leaves out");
}

// The support mode's test offers: a kind of the offers manager, its items in the catalogue with
// whole quantities, a price, a purchase key that every store variant sells, or a web address.
void SupportTestOffers(const File& file, Context& context) {
  static constexpr const char* kKinds[] = {"real_deal", "stamps_deal", "gold_deal", "gift",
                                           "go_to_link"};
  // The settings of each store are separate files, so a purchase key has to be looked up in all
  // six.
  const std::string stores[] = {"store",     "store_google", "store_amazon",
                                "store_mac", "store_nook",   "store_win"};
  for (const Value& entry : file.data->ListPart()) {
    // The button's id stands for the offer in the findings; an offer without one shows up as "?".
    const std::string button = Field(entry, "button").String().value_or("?");
    const std::string type = Field(entry, "type").String().value_or("");
    if (std::find(std::begin(kKinds), std::end(kKinds), type) == std::end(kKinds))
      context.Add(file, button, "a test offer of no kind the offers manager handles");
    if (!Field(entry, "text").IsString())
      context.Add(file, button, "a test offer without its text");
    const Value deal = Field(entry, "deal");
    const Table* items = TableOf(Field(deal, "item"));
    const Table* quantities = TableOf(Field(deal, "qty"));
    // An offer may hold no items at all. Once it has either list it needs both, and of the same
    // length, since the n-th quantity belongs to the n-th item.
    if (items || quantities) {
      if (!items || !quantities || items->Length() != quantities->Length())
        context.Add(file, button, "a test offer's items and quantities of different lengths");
      // Names that begin with "resource_" are not looked up in the item catalogue; the other names
      // must be items.
      if (items)
        for (const Value& item : items->ListPart())
          if (!item.IsString() || item.AsString().rfind("resource_", 0) != 0)
            context.Item(file, item, "an item of a test offer");
      // A quantity must be an integer and above 0. IsInteger comes first, so AsNumber is asked
      // just of a number.
      if (quantities)
        for (const Value& q : quantities->ListPart())
          if (!q.IsInteger() || q.AsNumber() <= 0)
            context.Add(file, button, "a test offer's quantity that is no whole number above 0");
    }
    // A purchase key takes precedence over a price: when there is one, the price is not looked at.
    // An offer with neither passes, since a gift or a link costs nothing.
    if (const Value key = Field(deal, "purchase"); !key.IsNil()) {
      for (const std::string& store : stores) {
        // The loaded table is held by the local Value while the lookups below read from it.
        const Value variant(DoFile("assets/data/scripts/" + store + ".tbl"));
        // A store variant keeps its products either under "StoreInfo" or at the top of the table;
        // the second place is tried when the first gives nothing.
        Value purchases = Field(Field(variant, "StoreInfo"), "purchases");
        if (purchases.IsNil()) purchases = Field(variant, "purchases");
        if (!Field(purchases, key.String().value_or("").c_str()).IsString())
          context.Add(file, button, "a purchase key the store variant " + store + " does not sell");
      }
    } else if (const Value price = Field(deal, "price");
               !price.IsNil() && (!price.IsInteger() || price.AsNumber() <= 0)) {
      context.Add(file, button, "a test offer's price that is no whole number above 0");
    }
    if (type == "go_to_link" && Field(deal, "link").String().value_or("").rfind("https://", 0) != 0)
      context.Add(file, button, "a link offer without a web address");
  }
}

// The list part of a table, none for anything else.
std::vector<Value> ListOf(const Value& v) {
  // Returns the values in a vector of its own, so it can stand directly in a range-for over a
  // table that has no name, and a value that is no table simply gives no turns.
  const Table* t = TableOf(v);
  return t ? t->ListPart() : std::vector<Value>();
}

// The support mode's test chest offer: a JSON text the offers manager stores as a chest offer,
// every item of its chests in the catalogue.
void SupportChestOfferFile(const File& file, Context& context) {
  const Value json = Field(Value(file.data), "json");
  if (!json.IsString()) {
    context.Add(file, "json", "no JSON text of the test chest offer");
    return;
  }
  // Decoded here in addition to the check by SupportChestOffer, because the chests' items must be
  // read one by one further down.
  const services::json::DecodeResult decoded =
      services::json::TryDecode(json.AsString(), "chest offer");
  if (!decoded.ok()) {
    context.Add(file, "json", decoded.error);
    return;
  }
  // A problem found by the offers' own rules is reported, but the check goes on: the text did
  // decode, so its items can still be held against the catalogue.
  if (const std::string problem = SupportChestOffer::Problem(json.AsString()); !problem.empty())
    context.Add(file, "json", problem);
  const Value offer = Field(decoded.value, "chest_deal");
  for (const Value& chest : ListOf(Field(offer, "chests")))
    for (const Value& item : ListOf(Field(chest, "items")))
      context.Item(file, Field(item, "id"), "an item of the test chest offer");
}

// ---- the town map

// Every row of the map's z-order table is a whole order of 1 or more.
void DialogsOrder(const File& file, Context& context) {
  // Serves three files: the town map's order, the mini-games' order and the friend's town's order.
  // The key and the value are judged separately, so one bad row can give two findings.
  for (const auto& [key, value] : file.data->Entries()) {
    const std::string id = key.IsString() ? key.AsString() : "";
    if (!key.IsString()) context.Add(file, id, "a z-order row without a dialog or widget id");
    if (!value.IsInteger() || value.AsNumber() < 1)
      context.Add(file, id, "a z-order that is not a whole number of 1 or more");
  }
}

// The effects of the particle files that are shipped among the paths.
std::set<std::string> EffectsIn(const std::vector<std::string>& paths, Context& context) {
  // Gathers the names from several files into one set, so a name counts as known when at least one
  // of the files has it.
  std::set<std::string> effects;
  for (const std::string& path : paths) {
    // A path that is not shipped is passed over before DoFile is asked for it. The missing file is
    // a finding of other checks; here it just adds no effects.
    if (!context.paths.count(path)) continue;
    // Kept in a named reference, since the pointer taken from it in the next line does not keep
    // the table alive.
    TableRef ptc = DoFile(path);
    if (const Table* list = TableOf(GetPath(Value(ptc), {Value("effects")})))
      for (const auto& [name, effect] : list->Entries())
        if (name.IsString()) effects.insert(name.AsString());
  }
  return effects;
}

// The effects of the map's particle files: those of the fixed files and of the houses' files.
std::set<std::string> MapParticleEffects(const Table& files, Context& context) {
  std::vector<std::string> paths = {
      "assets/particles/selector/selectorscreen.ptc",
      "assets/particles/selector/selectorscreen_mastering_collections.ptc"};
  // The fixed files stand first and the houses' own files are added to them. Values that are no
  // paths are left out here, and HouseMasteryData reports them.
  for (const auto& [house, path] : files.Entries())
    if (path.IsString()) paths.push_back(path.AsString());
  return EffectsIn(paths, context);
}

// The house mastery: every particle file is shipped, every house is one of the town, every effect
// a level or a collection names is a part of `Effect` whose particle one of the map's particle
// files has, and every collection key (but the empty placeholder) is a collection's final item.
void HouseMasteryData(const File& file, Context& context) {
  const Table* files = TableOf(file.data->RawGet("EffectsFiles"));
  const Table* parts = TableOf(file.data->RawGet("Effect"));
  const Table* effects = TableOf(file.data->RawGet("Effects"));
  // The three tables refer to one another: `Effects` names parts of `Effect`, and their particles
  // come from `EffectsFiles`. With one missing, the references could not be followed, so the check
  // stops.
  if (!files || !parts || !effects) {
    context.Add(file, "", "EffectsFiles, Effect and Effects must all be tables");
    return;
  }
  for (const auto& [house, path] : files->Entries()) {
    context.House(file, house, "a house with a mastery particle file");
    if (!path.IsString() || !context.paths.count(path.AsString()))
      context.Add(file, house.IsString() ? house.AsString() : "",
                  "its particle file is not shipped");
  }
  // The chain is followed from its end: first the effects that the particle files hold, then the
  // parts that use them, then the houses that name the parts. Each loop needs the set that the
  // step before it has filled.
  const std::set<std::string> known = MapParticleEffects(*files, context);
  std::set<std::string> part_ids;
  for (const Value& part : parts->ListPart()) {
    const Value id = Field(part, "id");
    if (!id.IsString()) {
      context.Add(file, "", "an effect part without an id");
      continue;
    }
    // The part is entered before its particle is judged. A part with an unknown particle is thus
    // reported once, and not again by each level that names the part.
    part_ids.insert(id.AsString());
    // The particle is optional: a part without a string here is accepted, and just a name that is
    // given must be known.
    const Value particle = Field(part, "particle");
    if (particle.IsString() && !known.count(particle.AsString()))
      context.Add(file, id.AsString(),
                  "no particle file of the map has the effect " + particle.AsString());
  }
  // Checks the `effects` list of one record, either a mastery level or a compiled collection.
  // `where` names the house and the kind of record for the finding.
  auto named = [&](const Value& record, const std::string& where) {
    if (const Table* list = TableOf(Field(record, "effects")))
      for (const Value& id : list->ListPart())
        if (!id.IsString() || !part_ids.count(id.AsString()))
          context.Add(file, where, "names an effect that Effect does not hold");
  };
  for (const auto& [house, record] : effects->Entries()) {
    context.House(file, house, "a house with mastery effects");
    const std::string name = house.IsString() ? house.AsString() : "";
    if (const Table* levels = TableOf(Field(record, "mastering_level")))
      for (const auto& [level, entry] : levels->Entries()) named(entry, name + " level");
    if (const Table* collections = TableOf(Field(record, "collection")))
      for (const auto& [item, entry] : collections->Entries()) {
        // An entry under the empty key belongs to no collection, so it is not looked up as an
        // item, but its effects are checked like the others.
        if (item != Value("")) context.Item(file, item, "a compiled collection's final item");
        named(entry, name + " collection");
      }
  }
}

// The friend's house dialog: a medal row for every house size up to the largest house's, row n
// holding n rectangles, the cards' page and the item strip given, and every decor part's sprite
// of every badge level in the resource lists.
void HouseDialogLayout(const File& file, Context& context) {
  // The layout must serve the house with the most locations, so its size is taken from the town's
  // data. When no house gives a size, the most that the game allows a house is asked for instead.
  std::size_t largest = 0;
  for (const std::string& house : Locations::HousesListId())
    largest = std::max(largest, Locations::getNumberOfLocationsInHouse(house));
  if (largest == 0) largest = Locations::kMaxLocationsInHouse;
  for (const char* device : {"1024x768", "480x320"}) {
    const Value layout = Field(Value(file.data), device);
    const Table* rows = TableOf(Field(layout, "mastering_sprite_pos"));
    // Row n is used for a house with n locations. If the largest house has 5, there must be at
    // least the rows 1 to 5; more rows are accepted, but they are then checked as well.
    if (!rows || rows->Length() < largest) {
      context.Add(file, device, "fewer medal rows than the largest house has locations");
    } else {
      for (std::size_t n = 1; n <= rows->Length(); ++n) {
        const Table* row = TableOf(rows->RawGet(static_cast<double>(n)));
        // The rule in numbers: row 1 holds one rectangle, row 3 holds three. A row that is no
        // table is reported in the same way.
        if (!row || row->Length() != n)
          context.Add(file, std::string(device) + " row " + std::to_string(n),
                      "a medal row without one rectangle per location");
      }
    }
    for (const char* entry : {"scrollable_cnt", "find_items_cnt", "cancel_btn", "title_lbl",
                              "location_left_btn", "location_right_btn", "left_btn", "right_btn"})
      if (!TableOf(Field(layout, entry)))
        context.Add(file, std::string(device) + " " + entry, "missing");
    if (!TableOf(Field(Field(layout, "scrollable_cnt"), "page_size")))
      context.Add(file, device, "a card row without its page size");
  }
  // The sprite's name is made by LocationDialog from the part and the badge level, from 0 for no
  // badge up to 8. Building the names with the game's own function keeps this check in step with
  // what the dialog asks for.
  for (int64_t level = 0; level <= 8; ++level)
    for (const std::string& part : HouseDialog::DecorParts(false))
      context.Sprite(file, Value(LocationDialog::DecorSprite(part, level)),
                     "a decor part of the friend's house dialog");
}

// The award drops fly to points of their own for the items `custom_destinations` names.
void AwardDestinations(const File& file, Context& context) {
  // The keys of `custom_destinations` are item ids. Layouts without such a table are passed over.
  for (const auto& [layout, desc] : file.data->Entries())
    if (const Table* custom = TableOf(Field(desc, "custom_destinations")))
      for (const auto& [item, entry] : custom->Entries())
        context.Item(file, item, "an item with a flight target of its own");
}

// ---- the mini-games

// The mini-game row whose module names the record's file, or none.
const ScreenRegistry::Row* PuzzleRowOf(const File& file) {
  // A row names its module without folder and ending, so the path is put together from
  // kRecordsFolder, the module and ".tbl" before it is compared with the file's path.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    if (row.kind == ScreenRegistry::RowKind::Puzzle &&
        std::string(PuzzleKinds::kRecordsFolder) + row.module + ".tbl" == file.path)
      return &row;
  return nullptr;
}

bool SoundDescribed(const std::string& sound_id) {
  // The sound description is loaded the first time a sound is asked for. Later calls see that it
  // is the loaded one and go straight to the lookup, so the checks can ask for each sound in any
  // order.
  if (engine::SoundEffectsDescription() != Entry::kSoundEffects)
    engine::InitAudio("", "", Entry::kSoundEffects);
  return engine::IsSoundDescribed(sound_id);
}

// ---- the sounds: every sound the code or the data plays is in the effects description

void CodeSounds(const File& file, Context& context) {
  // Like the sprites and the fonts, the sounds are found as literals in the source text, so this
  // check runs on headers as well as on source files.
  for (const std::string& id : CodeSoundLiterals(file.text))
    if (!SoundDescribed(id))
      context.Add(file, id, "a sound the code plays: not in the effects description");
}

// ---- the sprites the code shows by name: each in a resource list, so that the art tool draws it
// (a literal that is a field name of the data is the key the code reads a sprite by)

// Literals of the code named like sprites that name none: a key of old saves that a patch moves,
// a field of the tutorial's stage settings, an item cell's part id and the disabled state's
// suffix of the mini-game result's button sprites.
const std::set<std::string, std::less<>> kSpriteNamedNames = {"selector_christmas_tree_spr",
                                                              "fade_spr", "icon_spr", "dis_spr"};

void CodeSprites(const File& file, Context& context) {
  // A literal is dropped when it is a key of some data file or one of the four names above; what
  // is left must be a sprite that the resource lists hold.
  for (const std::string& id : CodeSpriteLiterals(file.text))
    if (!context.data_keys.count(id) && !kSpriteNamedNames.count(id))
      context.Sprite(file, Value(id), "a sprite the code shows");
}

// A data file's sounds: the text of a field named like a sound (`click_sound`, `open_snd`) and any
// text named like a sound id ("..._snd"), at any depth.
void DataSoundsIn(const File& file, const Value& tree, Context& context) {
  const Table* table = TableOf(tree);
  if (!table) return;
  for (const auto& [key, value] : table->Entries()) {
    // Tables are opened whatever their key is called, so a field named like a sound that holds a
    // table has its entries judged by their own keys.
    if (TableOf(value)) {
      DataSoundsIn(file, value, context);
      continue;
    }
    if (!value.IsString()) continue;
    const std::string& text = value.AsString();
    // Either side is enough: a field such as `click_sound` makes its text a sound whatever the
    // text looks like, and a text that ends in "_snd" is a sound under any key. A list entry has a
    // number key, so it is judged by its text alone.
    const bool sound_field =
        key.IsString() && (EndsWith(key.AsString(), "sound") || EndsWith(key.AsString(), "_snd"));
    if ((sound_field || EndsWith(text, "_snd")) && !SoundDescribed(text))
      context.Add(file, text, "a sound the data plays: not in the effects description");
  }
}

void DataSounds(const File& file, Context& context) {
  DataSoundsIn(file, Value(file.data), context);
}

// A card-pairs deck: it reads; each skill level deals the balance's number of cards as pairs of a
// suit and one card of suit 2; the skip queue lists every card; its pictures, animations, sounds
// and found effect resolve (the effect in the particle files its row sets).
void CardDeckRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  std::string error;
  const std::shared_ptr<const CardDeck> deck = CardDeck::Read(file.data, file.path, error);
  // The checks below read the deck that came out of CardDeck::Read, so a record that does not read
  // ends here with the reader's own message.
  if (!deck) return context.Add(file, row.id, error);
  // The number of skill levels stands in the balance and again as the length of the deck's
  // `suit_mix`. A difference is reported, and the loop below then follows the deck's number.
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  if (levels != static_cast<int64_t>(deck->suit_mix.size()))
    context.Add(file, row.id,
                "the balance has " + std::to_string(levels) + " skill levels, the deck deals " +
                    std::to_string(deck->suit_mix.size()));
  for (std::size_t level = 1; level <= deck->suit_mix.size(); ++level) {
    // Skill levels count from 1 and the vector from 0, hence level - 1.
    const std::vector<int>& suits = deck->suit_mix[level - 1];
    const std::string where = "skill level " + std::to_string(level);
    const std::optional<double> count =
        Balance::getPuzzlePiecesPerMasteringLevel(row.id, static_cast<int64_t>(level));
    // The comparison is exact, so a level without a number in the balance is reported as well,
    // with "none" in the message.
    if (!count || *count != static_cast<double>(suits.size()))
      context.Add(file, row.id,
                  where + " deals " + std::to_string(suits.size()) + " cards, the balance " +
                      (count ? FormatNumber14(*count) : std::string("none")));
    if (suits.size() > deck->cards.size())
      context.Add(file, row.id, where + " deals more cards than the deck has");
    std::map<int, int> by_suit;
    // Counts the cards per suit. The pairs need an even number of each suit and the last suit
    // needs exactly one card: a deal with two cards of suit 0, two of suit 1 and one of kLastSuit
    // is right, one with three cards of suit 0 is reported.
    for (int suit : suits) ++by_suit[suit];
    for (const auto& [suit, n] : by_suit)
      if (suit == CardDeck::kLastSuit ? n != 1 : n % 2 != 0)
        context.Add(
            file, row.id,
            where + ": suit " + std::to_string(suit) + " is dealt " + std::to_string(n) + " times");
    // Needed beside the loop above, because that loop sees just the suits that are dealt; a last
    // suit that is missing altogether has no entry there.
    if (!by_suit.count(CardDeck::kLastSuit))
      context.Add(file, row.id, where + " deals no card of suit 2");
  }
  // The comparison goes by card number and in one direction: each card must be in the queue, while
  // an entry of the queue that fits no card is not reported here.
  for (const CardDeck::Card& card : deck->cards)
    if (std::find(deck->skip_queue.begin(), deck->skip_queue.end(), card.number) ==
        deck->skip_queue.end())
      context.Add(file, row.id, "the skip queue lacks card " + std::to_string(card.number));
  for (const CardDeck::Card& card : deck->cards)
    for (const char* sprite : {"full_sprite", "cut_sprite"})
      context.Sprite(file, card.piece->RawGet(sprite), "a card's picture");
  if (Value board = file.data->RawGet("board_sprite"); !board.IsNil())
    context.Sprite(file, board, "the board's picture");
  // Each suit needs its animation for turning up and the one for turning down. The names come from
  // the deck, so the check asks for what the screen would play.
  for (int suit : deck->Suits())
    for (const std::string& animation : {deck->FaceUp(suit), deck->FaceDown(suit)})
      if (!context.animations.count(animation)) context.Add(file, animation, "no such animation");
  for (const std::string& sound : {deck->click_sound, deck->found_sound})
    if (!SoundDescribed(sound)) context.Add(file, sound, "no such sound");
  // A mini-game's effects are drawn from the particle files its registry row sets, so a name that
  // exists in another file does not count.
  if (!EffectsIn(row.particles, context).count(deck->found_effect))
    context.Add(file, deck->found_effect, "no particle file of the row has the effect");
}

// A find-a-pair record: it reads on both devices (every grid with a picture for each of its
// numbers); its pictures, box, highlight and blind resolve, and the find's particle is in the
// row's particle files.
void FindAPairRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  for (const char* device : {"1024x768", "480x320"}) {
    std::string error;
    // The record may hold separate values for the two devices; ForDevice gives the table that
    // applies to this one. It is kept in a reference while the data is read from it.
    const TableRef own = PuzzleData::ForDevice(file.data, device);
    const std::shared_ptr<const FindAPairData> data = FindAPairData::Read(own, file.path, error);
    // Ends the whole check, not just this device: a record that does not read on the first device
    // is not tried on the second.
    if (!data) return context.Add(file, row.id, std::string(device) + ": " + error);
    for (const std::string& picture : data->pictures)
      context.Sprite(file, Value(picture), "a picture");
    context.Sprite(file, Value(data->box_sprite), "the cells' box");
    context.Sprite(file, Value(data->highlight_sprite), "the cells' highlight");
    // The parts of the blind have different forms. Just those whose first entry is a table carry a
    // sprite there, and the others are passed over.
    for (const Value& part : data->blind_background->ListPart())
      if (const Table* p = part.TablePtr(); p && p->RawGet(1).IsTable())
        context.Sprite(file, p->RawGet(1).AsTable()->RawGet("sprite"), "the blind");
  }
  if (!EffectsIn(row.particles, context).count(FindAPairPuzzleScreen::kFindParticle))
    context.Add(file, FindAPairPuzzleScreen::kFindParticle,
                "no particle file of the row has the effect");
}

// A tile-grid record: a grid reads for both devices and its tiles' pictures resolve.
void MatchRowRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  for (const char* device : {"1024x768", "480x320"}) {
    // The grid is read once per device, because the tiles are taken from the grid that applies to
    // it and the two may use different pictures.
    std::string error;
    const std::shared_ptr<const MatchRowGrid> grid =
        MatchRowGrid::Read(file.data, device, file.path, error);
    if (!grid) return context.Add(file, row.id, error);
    for (const std::string& tile : grid->cells) context.Sprite(file, Value(tile), "a tile");
  }
}

// A stone-swap record: the stones' sprites, highlight and filter are there and resolve, with the
// finished pictures; the effects of the kind's layout are in the row's particle files.
void StoneRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  std::string error;
  // This must come first: the loop below calls AsTable on `pieces` and on each piece without
  // testing them, and relies on the record having passed CheckRecord.
  if (!StonePuzzleScreen::CheckRecord(file.data, file.path, error))
    return context.Add(file, row.id, error);
  for (const Value& piece : file.data->RawGet("pieces").AsTable()->ListPart())
    context.Sprite(file, piece.AsTable()->RawGet("sprite"), "a stone");
  for (const char* key : {"HighlightSpr", "FilterSpr"})
    context.Sprite(file, file.data->RawGet(key), key);
  // The names are built from the number, as in "stone_puzzle_part_1_solve_spr", and there are
  // kPictures of them.
  for (int b = 1; b <= StoneBoard::kPictures; ++b)
    context.Sprite(file, Value("stone_puzzle_part_" + std::to_string(b) + "_solve_spr"),
                   "a finished picture");
  // The effects are named by the layout that all records of this kind share, while the particle
  // files belong to this record's row. Each record is therefore checked against the common layout.
  const TableRef layout = RequireUnit(StonePuzzleScreen::kLayoutUnit);
  const std::set<std::string> effects = EffectsIn(row.particles, context);
  for (const auto& [device, desc] : layout->Entries()) {
    const Table* entries = desc.TablePtr();
    if (!entries) continue;
    // Gathers the effect names of one device from a list, `solve_effects`, and a single entry,
    // `prize_effect`, so that one loop can judge them. A named entry without an effect is kept as
    // nil and reported as "?".
    std::vector<Value> named;
    if (const Table* solve = entries->RawGet("solve_effects").TablePtr())
      for (const Value& e : solve->ListPart())
        if (const Table* t = e.TablePtr()) named.push_back(t->RawGet("effect"));
    if (const Table* prize = entries->RawGet("prize_effect").TablePtr())
      named.push_back(prize->RawGet("effect"));
    for (const Value& effect : named)
      if (!effect.IsString() || !effects.count(effect.AsString()))
        context.Add(file, effect.IsString() ? effect.AsString() : std::string("?"),
                    "no particle file of the row has the effect");
  }
}

// A packing record, on both devices: each skill level of the balance names a picture set and a
// board of it; every board is consistent (the pieces at their solution cells fill its free cells
// exactly, fixed pieces at theirs, numbers from 01, start places off the grid, shapes well
// formed); its pictures, the final particle and the kind's sounds resolve.
void PackingRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  // Reported by itself because the loops below would run zero times and the record would pass
  // unseen.
  if (levels < 1) context.Add(file, row.id, "the balance has no skill level");
  for (const char* device : {"1024x768", "480x320"}) {
    const TableRef own = PuzzleData::ForDevice(file.data, device);
    for (int64_t skill = 1; skill <= levels; ++skill) {
      const std::string where = std::string(device) + ", skill level " + std::to_string(skill);
      // The balance leads from a skill level to a picture set (`view`) and a board of that set
      // (`level`). Each device is checked for each skill level, because the data for the two can
      // differ.
      const std::optional<Balance::PuzzlePackingLevel> entry =
          Balance::getPuzzlePackingLevel(row.id, skill);
      if (!entry) {
        context.Add(file, row.id, where + ": the balance names no picture set and board");
        continue;
      }
      std::string error;
      const std::shared_ptr<const PackingData> data =
          PackingData::Read(own, static_cast<int>(entry->view), file.path, error);
      if (!data) {
        context.Add(file, row.id, where + ": " + error);
        continue;
      }
      // Check gives a list of texts, empty for a consistent board. They are all reported, so one
      // run shows everything wrong with the board.
      for (const std::string& fault : data->Check(static_cast<int>(entry->level)))
        context.Add(file, row.id, where + ": " + fault);
      for (const PackingData::Piece& piece : data->pieces)
        context.Sprite(file, Value(piece.sprite), "a piece");
      // The level's picture is found in two steps, mastering_layers[view][level]. The pointers are
      // tested one after the other, so a missing step ends in one finding.
      const Table* layers = TableOf(own->RawGet("mastering_layers"));
      const Table* of_view = layers ? TableOf(layers->RawGet(entry->view)) : nullptr;
      const Table* layer = of_view ? TableOf(of_view->RawGet(entry->level)) : nullptr;
      if (!layer)
        context.Add(file, row.id, where + ": no picture of the level in 'mastering_layers'");
      else
        context.Sprite(file, layer->RawGet("sprite"), "the level's picture");
    }
    context.Sprite(file, own->RawGet("solve_spr"), "the solved picture");
    if (const Table* back = TableOf(own->RawGet("pzl_back")))
      context.Sprite(file, back->RawGet("sprite"), "the board's picture");
  }
  // Read from the record itself and not from a device's table, so it is checked once, after the
  // loop.
  const Value particle = file.data->RawGet("final_particle");
  if (particle.IsString() && !EffectsIn(row.particles, context).count(particle.AsString()))
    context.Add(file, particle.AsString(), "no particle file of the row has the effect");
  for (const char* sound : {PotionPuzzleScreen::kUpSound, PotionPuzzleScreen::kDownSound,
                            PotionPuzzleScreen::kClickSound, PotionPuzzleScreen::kFullSound})
    if (!SoundDescribed(sound)) context.Add(file, sound, "no such sound");
}

// The balance's number of differences at every skill level never above a picture's pieces.
void DiffCounts(const File& file, const ScreenRegistry::Row& row, Context& context,
                std::size_t pieces, const std::string& what) {
  // With 10 pieces, a skill level that asks for 12 differences is reported; one that asks for
  // exactly 10 is accepted.
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  for (int64_t skill = 1; skill <= levels; ++skill) {
    const int count = PuzzleData::PiecesAtSkillLevel(row.id, skill);
    if (count > static_cast<int>(pieces))
      context.Add(file, row.id,
                  what + ": skill level " + std::to_string(skill) + " asks for " +
                      std::to_string(count) + " differences of " + std::to_string(pieces) +
                      " pieces");
  }
}

// A differences record, on both devices: its pieces and halves read, the balance's counts fit the
// pieces, its pictures resolve; when it has a colour set, the same of that set; the particles of
// both kinds are in the row's particle files.
void DiffRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  const std::set<std::string> effects = EffectsIn(row.particles, context);
  // Shared by the record's own particles, those of the colour set and the two fixed ones of the
  // screen code. They all must come from the row's particle files, whose names were gathered once
  // above.
  auto effect = [&](const Value& id) {
    if (!id.IsString() || !effects.count(id.AsString()))
      context.Add(file, id.IsString() ? id.AsString() : std::string("?"),
                  "no particle file of the row has the effect");
  };
  for (const char* device : {"1024x768", "480x320"}) {
    const TableRef own = PuzzleData::ForDevice(file.data, device);
    std::string error;
    // CheckRecord must have passed before the lines below open `pieces` and each piece with
    // AsTable. When it fails, this device is left out and the next one is tried.
    if (!DiffPuzzleScreen::CheckRecord(own, file.path, error)) {
      context.Add(file, row.id, std::string(device) + ": " + error);
      continue;
    }
    const Table* pieces = own->RawGet("pieces").AsTable().get();
    // The device stands in the message as the name of the picture; for the colour set below it is
    // the device and the set.
    DiffCounts(file, row, context, pieces->Length(), device);
    for (const Value& piece : pieces->ListPart())
      for (const char* sprite : {"full_sprite", "cut_sprite"})
        context.Sprite(file, piece.AsTable()->RawGet(sprite), "a piece");
    if (const Table* back = TableOf(own->RawGet("pzl_back")))
      context.Sprite(file, back->RawGet("sprite"), "the picture");
    effect(own->RawGet("final_particle"));
    // The colour set lies inside the device's own table, so a record can have it for one device
    // alone. Without it the record has just the plain game, and the loop goes on.
    const Value colour = own->RawGet(DiffModPuzzleScreen::kVariant);
    if (colour.IsNil()) continue;
    const std::string where = std::string(device) + ", colour set";
    // A colour set that is no table is handed on as an empty reference, so that CheckRecord gives
    // the message for it like for other bad data.
    if (!DiffModPuzzleScreen::CheckRecord(colour.IsTable() ? colour.AsTable() : TableRef(),
                                          file.path, error)) {
      context.Add(file, row.id, where + ": " + error);
      continue;
    }
    const Table* colour_pieces = colour.AsTable()->RawGet("pieces").AsTable().get();
    DiffCounts(file, row, context, colour_pieces->Length(), where);
    for (const Value& piece : colour_pieces->ListPart())
      for (const char* sprite : {"sprite", "bw_sprite"})
        context.Sprite(file, piece.AsTable()->RawGet(sprite), "a colour piece");
    if (const Table* back = TableOf(colour.AsTable()->RawGet("pzl_back")))
      context.Sprite(file, back->RawGet("sprite"), "the colour picture");
    effect(colour.AsTable()->RawGet("found_particle"));
    effect(colour.AsTable()->RawGet("final_particle"));
  }
  // These two names are constants of the screen code and not part of the record, so they are
  // checked once and outside the loop over the devices.
  effect(Value(PzlPiece::Particle));
  effect(Value(DiffPuzzleScreen::kWrongEffect));
  for (const char* sound : {DiffPuzzleScreen::kWrongSound, DiffPuzzleScreen::kFoundSound,
                            DiffPuzzleScreen::kCompleteSound})
    if (!SoundDescribed(sound)) context.Add(file, sound, "no such sound");
}

// A jigsaw record, on both devices and for every skill level of the balance: its picture set and
// layout read (the mirror's `view` 1 or 2, every piece with its start places, size, place and
// particle place), the balance never deals more pieces than the picture has, and the pieces'
// pictures, the backs, the particles and the kind's sounds resolve.
void JigsawRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  if (levels < 1) context.Add(file, row.id, "the balance has no skill level");
  // Gathered once, since the effects depend on the row's files and not on the device or the skill
  // level.
  const std::set<std::string> effects = EffectsIn(row.particles, context);
  auto effect = [&](const std::string& id) {
    if (!effects.count(id)) context.Add(file, id, "no particle file of the row has the effect");
  };
  for (const char* device : {"1024x768", "480x320"}) {
    for (int64_t skill = 1; skill <= levels; ++skill) {
      const std::string where = std::string(device) + ", skill level " + std::to_string(skill);
      std::string error;
      // Reads everything a game at this skill level needs in the way the screen does. An empty
      // result carries the reason in `error`, and the next skill level is still tried.
      const std::optional<JigSawPuzzleScreen::Setup> setup =
          JigSawPuzzleScreen::ReadSetup(row.id, file.data, device, skill, file.path, error);
      if (!setup) {
        context.Add(file, row.id, where + ": " + error);
        continue;
      }
      // Notes are reported like the other findings, but they do not stop the check: the setup was
      // read and its pieces are looked at below.
      for (const std::string& note : setup->notes) context.Add(file, row.id, where + ": " + note);
      for (const JigsawData::Piece& piece : setup->data->pieces) {
        context.Sprite(file, Value(piece.sprite), "a piece");
        if (piece.particle) effect(*piece.particle);
      }
      for (const char* entry : {"pzl_back", "final_back_spr"})
        if (const Table* back = TableOf(setup->layout->RawGet(entry)))
          context.Sprite(file, back->RawGet("sprite"), entry);
        else
          context.Add(file, row.id, where + ": the layout has no '" + entry + "'");
      // The record does not hold the final effect but the name of a layout entry that describes
      // it. The name must therefore be a text, and the layout for this skill level must have a
      // table under it.
      const Value final_entry = file.data->RawGet("final_effect_entry");
      if (!final_entry.IsString() || !TableOf(setup->layout->RawGet(final_entry)))
        context.Add(file, row.id, where + ": the layout has no final-effect entry");
    }
  }
  // Checked when the record names one; a record without it has no finding here.
  if (const Value particle = file.data->RawGet("final_particle"); particle.IsString())
    effect(particle.AsString());
  for (const char* sound : {JigSawPuzzleScreen::kClickSound, JigSawPuzzleScreen::kCompleteSound})
    if (!SoundDescribed(sound)) context.Add(file, sound, "no such sound");
}

// A shelf record, on both devices: its grids, shapes and pieces read (at most 99 pieces), every
// skill level of the balance has a grid whose pieces stand inside it and whose marked area the
// pieces in play can clear, and its pictures, particles and the kind's sounds resolve.
void ShelfRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  if (levels < 1) context.Add(file, row.id, "the balance has no skill level");
  for (const char* device : {"1024x768", "480x320"}) {
    std::string error;
    // One reading covers all the skill levels of a device, since the grids of the levels lie
    // together in the record. The loop below then asks Check for each level.
    const std::shared_ptr<const ShelfData> shelf =
        ShelfData::Read(PuzzleData::ForDevice(file.data, device), file.path, error);
    if (!shelf) {
      context.Add(file, row.id, std::string(device) + ": " + error);
      continue;
    }
    // Check returns its findings as texts for one skill level, and an empty list means that the
    // level's grid can be played. The pieces' pictures are checked after this, once for the
    // device.
    for (int64_t skill = 1; skill <= levels; ++skill)
      for (const std::string& fault : shelf->Check(static_cast<int>(skill)))
        context.Add(file, row.id, std::string(device) + ": " + fault);
    for (const ShelfData::Piece& piece : shelf->pieces) {
      context.Sprite(file, Value(piece.sprite), "a piece");
      context.Sprite(file, Value(piece.sprite_flip), "a piece's mirrored picture");
    }
    context.Sprite(file, Value(shelf->highlight_sprite), "the highlight");
  }
  context.Sprite(file, Value(ShelfPuzzleScreen::kChalkSprite), "the chalk mark");
  if (const Table* back = TableOf(file.data->RawGet("pzl_back")))
    context.Sprite(file, back->RawGet("sprite"), "the cupboard");
  // Gathered once for both particle names. Each name is optional in the record, so a missing one
  // passes.
  const std::set<std::string> effects = EffectsIn(row.particles, context);
  for (const char* key : {"fadein_particle", "final_particle"})
    if (const Value particle = file.data->RawGet(key);
        particle.IsString() && !effects.count(particle.AsString()))
      context.Add(file, particle.AsString(), "no particle file of the row has the effect");
  for (const char* sound :
       {ShelfPuzzleScreen::kUpSound, ShelfPuzzleScreen::kDownSound, ShelfPuzzleScreen::kBuildSound})
    if (!SoundDescribed(sound)) context.Add(file, sound, "no such sound");
}

// A seasons record, on both devices: its twelve pieces with six pictures each, the target slots'
// seasons and the layout's twelve start and twelve target places read; every skill level of the
// balance opens 1 to 4 seasons of 1 to 6 picture sets; its pictures and effects resolve.
void SeasonRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  for (const char* device : {"1024x768", "480x320"}) {
    std::string error;
    // The layout is looked up apart from the record, because the pieces are the same on both
    // devices and just their places differ. The reference is kept for the pictures read below.
    const TableRef layout = SeasonPuzzleScreen::LayoutOf(file.data, device);
    if (!SeasonPuzzleScreen::CheckRecord(file.data, layout, file.path, error)) {
      context.Add(file, row.id, std::string(device) + ": " + error);
      continue;
    }
    if (const Table* back = TableOf(layout->RawGet("pzl_back")))
      context.Sprite(file, back->RawGet("sprite"), "the board's picture");
    if (const Table* covers = TableOf(layout->RawGet("covers")))
      for (const auto& [season, cover] : covers->Entries())
        if (const Table* c = TableOf(cover)) context.Sprite(file, c->RawGet("sprite"), "a cover");
  }
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  for (int64_t skill = 1; skill <= levels; ++skill) {
    // The balance gives two numbers for a skill level, how many seasons are open and how many
    // picture sets. Both must be whole numbers within their ranges; a missing one fails the first
    // tests before it is read.
    const Balance::Ref entry = Balance::getPuzzlePiecesRecord(row.id, skill);
    const std::optional<int64_t> seasons = entry.Get(Value("seasons")).Int();
    const std::optional<int64_t> sets = entry.Get(Value("sets")).Int();
    if (!seasons || !sets || *seasons < 1 || *seasons > 4 || *sets < 1 || *sets > 6)
      context.Add(file, row.id,
                  "skill level " + std::to_string(skill) +
                      " opens no 1 to 4 seasons of 1 to 6 picture sets");
  }
  for (const Value& piece : file.data->RawGet("pieces").AsTable()->ListPart())
    for (const Value& sprite : piece.AsTable()->RawGet("sprites").AsTable()->ListPart())
      context.Sprite(file, sprite, "a piece");
  for (const char* key : {"highlight_spr", "start_holder_spr"})
    context.Sprite(file, file.data->RawGet(key), key);
  const std::set<std::string> effects = EffectsIn(row.particles, context);
  // The effects are listed by season, so each entry is checked and not just one name. A record
  // without the table has no effects to check.
  if (const Table* pieces = TableOf(file.data->RawGet("piece_effect")))
    for (const auto& [season, effect] : pieces->Entries())
      if (!effect.IsString() || !effects.count(effect.AsString()))
        context.Add(file, effect.IsString() ? effect.AsString() : "?",
                    "no particle file of the row has the effect");
}

// A zodiac record, on both devices: its twelve signs with their views' pictures and its 24 slots
// read, the balance opens 1 to 12 disk slots at every skill level, and its pictures, effect and
// the kind's sounds resolve.
void ZodiacRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  for (const char* device : {"1024x768", "480x320"}) {
    std::string error;
    const TableRef own = PuzzleData::ForDevice(file.data, device);
    if (!ZodiacPuzzleScreen::CheckRecord(own, file.path, error)) {
      context.Add(file, row.id, std::string(device) + ": " + error);
      continue;
    }
    // The key doubles as the description in the finding, so the report shows which of the entries
    // has the wrong picture. Entries the record does not give are passed over.
    for (const char* key : {"Disk", "pzl_back", "solve_effect"})
      if (const Table* entry = TableOf(own->RawGet(key)))
        context.Sprite(file, entry->RawGet("sprite"), key);
  }
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  for (int64_t skill = 1; skill <= levels; ++skill) {
    // The upper bound is the number of places on the disk, ZodiacDisk::N. An answer of 0 is
    // reported as well, because a disk without an open slot gives the player nothing to do.
    const int open = PuzzleData::PiecesAtSkillLevel(row.id, skill);
    if (open < 1 || open > ZodiacDisk::N)
      context.Add(file, row.id,
                  "skill level " + std::to_string(skill) + " opens " + std::to_string(open) +
                      " disk slots, not 1 to 12");
  }
  for (const Value& sign : file.data->RawGet("pieces").AsTable()->ListPart())
    for (const Value& sprite : sign.AsTable()->RawGet("sprites").AsTable()->ListPart())
      context.Sprite(file, sprite, "a sign");
  for (const char* key : {"LockSpr", "HighlightSpr"})
    context.Sprite(file, file.data->RawGet(key), key);
  const Value effect = file.data->RawGet("piece_effect");
  if (!effect.IsString() || !EffectsIn(row.particles, context).count(effect.AsString()))
    context.Add(file, effect.IsString() ? effect.AsString() : "?",
                "no particle file of the row has the effect");
  for (const char* sound : {ZodiacPuzzleScreen::kUpSound, ZodiacPuzzleScreen::kClickSound,
                            ZodiacPuzzleScreen::kSetSound, ZodiacPuzzleScreen::kCompleteSound})
    if (!SoundDescribed(sound)) context.Add(file, sound, "no such sound");
}

// A medallion record, on both devices: the rings of every skill level of the balance read, every
// start the draw can make is brought home by taps, and the rings' pictures, the board's picture
// and the completion particle resolve.
void MedallionRecord(const File& file, const ScreenRegistry::Row& row, Context& context) {
  const int64_t levels = Balance::getNumberOfMasteringLevels(row.id);
  if (levels < 1) context.Add(file, row.id, "the balance has no skill level");
  for (const char* device : {"1024x768", "480x320"}) {
    const TableRef own = PuzzleData::ForDevice(file.data, device);
    for (int64_t skill = 1; skill <= levels; ++skill) {
      std::string error;
      // The rings differ from one skill level to the next, so each level is read by itself. The
      // device is added to the path that goes into the error's text, which is why the finding
      // below needs no prefix of its own.
      const std::optional<std::vector<MedallionRings::Ring>> rings =
          MedallionPuzzleScreen::ReadLevel(own, skill, file.path + " (" + device + ")", error);
      if (!rings) {
        context.Add(file, row.id, error);
        continue;
      }
      // An empty text means that the rings can be solved. The test works on the rings as read, so
      // it covers what the player would get and not the raw table.
      if (const std::string fault = MedallionRings::CheckSolvable(*rings); !fault.empty())
        context.Add(file, row.id,
                    std::string(device) + ", skill level " + std::to_string(skill) + ": " + fault);
      // Reading the level succeeded above, so the table for this skill level and its rings can be
      // opened without further tests.
      for (const Value& ring : own->RawGet("pieces").AsTable()->RawGet(skill).AsTable()->ListPart())
        context.Sprite(file, ring.AsTable()->RawGet("cut_sprite"), "a ring");
    }
    if (const Table* back = TableOf(own->RawGet("pzl_back")))
      context.Sprite(file, back->RawGet("sprite"), "the board's picture");
  }
  if (!EffectsIn(row.particles, context).count(MedallionPuzzleScreen::kSolveParticle))
    context.Add(file, MedallionPuzzleScreen::kSolveParticle,
                "no particle file of the row has the effect");
}

// A concrete mini-game's record: the kind it plays is one the game knows, and its data holds what
// the kind needs.
void PuzzleRecord(const File& file, Context& context) {
  // The row gives the id under which the balance knows the game and the particle files its effects
  // come from. Without a row none of the checks below could ask for them.
  const ScreenRegistry::Row* row = PuzzleRowOf(file);
  if (!row) return context.Add(file, "", "no mini-game row loads this record");
  // An optional text compared with a kind's name is equal just when it is there and the same. A
  // record without a kind therefore passes by each comparison and ends at the last line, where it
  // is reported with an empty name.
  const std::optional<std::string> kind = file.data->RawGet("kind").String();
  if (kind == CardPuzzleScreen::kKind) return CardDeckRecord(file, *row, context);
  if (kind == FindAPairPuzzleScreen::kKind) return FindAPairRecord(file, *row, context);
  if (kind == MatchRowPuzzleScreen::kKind) return MatchRowRecord(file, *row, context);
  if (kind == StonePuzzleScreen::kKind) return StoneRecord(file, *row, context);
  if (kind == PotionPuzzleScreen::kKind) return PackingRecord(file, *row, context);
  if (kind == DiffPuzzleScreen::kKind) return DiffRecord(file, *row, context);
  if (kind == MedallionPuzzleScreen::kKind) return MedallionRecord(file, *row, context);
  if (kind == JigSawPuzzleScreen::kKind) return JigsawRecord(file, *row, context);
  if (kind == ShelfPuzzleScreen::kKind) return ShelfRecord(file, *row, context);
  if (kind == SeasonPuzzleScreen::kKind) return SeasonRecord(file, *row, context);
  if (kind == ZodiacPuzzleScreen::kKind) return ZodiacRecord(file, *row, context);
  context.Add(file, row->id, "the kind '" + kind.value_or("") + "' is not one the game plays");
}

// ---- the quests

// The release of a quest table by its name ("quests_1_10.tbl": "1.10"); none for another file.
std::optional<std::string> ReleaseOfQuestTable(std::string_view path) {
  // For "quest/quests_1_10.tbl" the folder is cut off first, leaving 15 characters. The beginning
  // takes 7 of them and the ending 4, so the 4 characters from place 7 are "1_10", which becomes
  // "1.10".
  const std::size_t slash = path.rfind('/');
  std::string name(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
  constexpr std::string_view kStem = "quests_";
  constexpr std::string_view kEnd = ".tbl";
  // Both ends are tested before the middle is cut out, so the subtraction in the next line does
  // not go below zero.
  if (name.rfind(kStem, 0) != 0 || !EndsWith(name, kEnd)) return std::nullopt;
  std::string release = name.substr(kStem.size(), name.size() - kStem.size() - kEnd.size());
  std::replace(release.begin(), release.end(), '_', '.');
  return release;
}

// The quest data gives its texts as bare ids. They are put into a record with the section of the
// quest texts so that context.Text can look them up like the others.
void QuestText(const File& file, Context& context, const Value& id, const std::string& what) {
  context.Text(file, Value(Table::Map({{"lbl", id}, {"section", kQuestTextSection}})), what);
}

// One quest record against the registry, the balance's settings and the catalogue: it was not left
// out, its kind is the one its table holds, its tasks are the settings' tasks, its follow-ups
// exist, and every text, picture, callable, item, location, house and collection it names resolves;
// every buyable task has a price.
// The quest's picture in the quest column, the quest list and the quest tree: one the quest's
// tasks or templates give, never none, and never the default picture while a task of the quest
// names a picture of its own.
void QuestIcon(const File& file, Context& context, const std::string& id, const Value& record) {
  // The picture is worked out by the quest manager from the tasks and their templates. It is asked
  // for here in the same way as for the quest column, so the check sees the picture that the
  // player would see.
  const std::string icon = QuestManager::GenerateQuestPanelIconUsingTemplate(id);
  if (icon.empty()) {
    context.Add(file, id, "a quest without an icon: no task of it gives a picture");
    return;
  }
  // Another picture than the default one is right, whatever the tasks name. The rest of the
  // function just looks for a reason why the default should not have been used.
  if (icon != QuestManager::kDefaultQuestIcon) return;
  // Just a task picture that is in the resource lists counts as a better one. A name that is not
  // there is already a finding of the task itself and does not lead to a second one here.
  if (const Table* tasks = TableOf(Field(record, "Tasks")))
    for (const Value& task : tasks->ListPart())
      if (const Value img = Field(task, "img"); img.IsString() &&
                                                img.AsString() != QuestManager::kDefaultQuestIcon &&
                                                context.sprites.count(img.AsString())) {
        context.Add(file, id,
                    "the quest's icon is the default picture, while its task " +
                        Field(task, "id").String().value_or("?") + " names " + img.AsString());
        // One task is enough to show the case, so the quest gets a single finding even when
        // several of its tasks name pictures.
        return;
      }
}

void QuestRecordCheck(const File& file, Context& context, const std::string& id,
                      const Value& record, QuestManager::Type kind) {
  const QuestManager::State& state = QuestManager::GetState();
  // The kind is read from the quest's id and compared with the table it stands in, so a story
  // quest that was put among the small ones is found.
  if (QuestManager::KindOfId(id) != kind)
    context.Add(file, id, "the id does not name the kind of the table that holds it");
  if (!state.quests.count(id)) {
    std::string why = "the quest is left out of the registry";
    // The registry's loading errors are searched for the id in its quotation marks. The quotes
    // keep the id 'q1' from matching an error about 'q10'.
    for (const std::string& error : state.load_errors)
      if (error.find("'" + id + "'") != std::string::npos) why += ": " + error;
    context.Add(file, id, why);
  }
  // These fields are looked up as texts where they are given. That `details` and
  // `complete_details` must be there is a rule of its own, tested below.
  for (const char* field : {"title", "details", "complete_details", "hint"})
    if (Field(record, field).IsString()) QuestText(file, context, Field(record, field), field);
  if (!Field(record, "details").IsString()) context.Add(file, id, "a quest needs its details");
  if (!Field(record, "complete_details").IsString())
    context.Add(file, id, "a quest needs its completion text");
  if (Field(record, "panel_spr").IsString())
    context.Sprite(file, Field(record, "panel_spr"), "a quest's cell icon");
  // The release that brought the quest is the one its table holds (quests_1_7: "1.7").
  if (const std::optional<std::string> release = ReleaseOfQuestTable(file.path);
      release && Field(record, "update_ver") != Value(*release))
    context.Add(file, id, "update_ver must be " + *release + ", the release of its table");
  // The tester's running number: every quest has one of its own, from 1 up to the number of
  // quests, so that the support tools reach each quest by number and walk them all.
  const Value number = Field(record, "support_index");
  // The number test stands first because the others read the number. With 120 registered quests,
  // the whole numbers 1 to 120 are accepted, while 0, 2.5 and 121 are reported.
  if (!number.IsNumber() || number.AsNumber() < 1 ||
      number.AsNumber() != std::floor(number.AsNumber()) ||
      number.AsNumber() > static_cast<double>(state.quests.size())) {
    context.Add(file, id, "support_index must be a whole number from 1 to the number of quests");
  } else {
    // The quest itself is left out of the comparison by its id. When two quests share a number,
    // both are reported, each when its own record is checked.
    for (const auto& [other, other_record] : state.quests)
      if (other != id && other_record.support_index &&
          static_cast<double>(*other_record.support_index) == number.AsNumber())
        context.Add(file, id, "shares its support_index with " + other);
  }
  const Balance::Ref settings = Balance::GetQuestSettings(id);
  // Without settings there is nothing to compare the tasks with. Returning here also leaves out
  // the follow-ups and the icon, which depend on the settings too.
  if (settings.IsNil()) {
    context.Add(file, id, "no quest settings in the balance");
    return;
  }
  // Gathers the record's task ids for the opposite question after the loop: which tasks of the
  // settings the record does not have.
  std::set<std::string> record_tasks;
  bool tasks_settled = true;  // every task has its balance settings
  if (const Table* tasks = TableOf(Field(record, "Tasks")))
    for (const Value& task : tasks->ListPart()) {
      const Value task_id = Field(task, "id");
      // The name "quest.task" is used in the findings about a task; a task without an id appears
      // as "quest.?".
      const std::string name = id + "." + (task_id.IsString() ? task_id.AsString() : "?");
      if (task_id.IsString()) record_tasks.insert(task_id.AsString());
      if (Field(task, "img").IsString()) context.Sprite(file, Field(task, "img"), "a task's icon");
      for (const char* field : {"desc", "btn_lbl"})
        if (Field(task, field).IsString()) QuestText(file, context, Field(task, field), field);
      // The record gives actions, conditions and scores by name, and the names are registered in
      // the code. A name that nothing registered would leave the task without its function, so
      // each of the three is looked up in its own register.
      if (Value func = Field(task, "func");
          func.IsString() && !QuestCallables::HasAction(func.AsString()))
        context.Add(file, name, "names an action nothing registered");
      if (Value c = Field(task, "dynamic_condition");
          c.IsString() && !QuestCallables::HasCondition(c.AsString()))
        context.Add(file, name, "names a condition nothing registered");
      if (Value score = Field(task, "user_score");
          score.IsString() && !QuestCallables::HasScore(score.AsString()))
        context.Add(file, name, "names a score nothing registered");
      // From here on the task is looked up in the balance by its id. What could be checked without
      // an id has been checked above.
      if (!task_id.IsString()) continue;
      const std::string& t = task_id.AsString();
      if (Balance::GetQuestTaskBalanceSettings(id, t).IsNil()) {
        context.Add(file, name, "the balance's settings have no such task");
        // Remembered for the end of the function: the icon is worked out from the tasks' settings,
        // so it is asked for just when each task had them.
        tasks_settled = false;
        continue;
      }
      // A search task whose text template names no picture shows its own.
      if (Balance::GetQuestTaskType(id, t) == std::optional<std::string>(QuestType::RESEARCH) &&
          !QuestManager::GenerateTaskDescUsingTemplate(id, t).img && !Field(task, "img").IsString())
        context.Add(file, name,
                    "a search task without a picture: neither it nor its text names one");
      // Each of these lookups gives a value just for a task whose condition names such a thing, so
      // a task that asks for a location has no item to check and the other way round.
      if (std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(id, t))
        context.Item(file, Value(*item), "a task's item");
      if (std::optional<std::string> location = Balance::GetQuestTaskConditionLocationId(id, t))
        context.LocationId(file, Value(*location), "a task's location");
      if (std::optional<std::string> house = Balance::GetQuestTaskBalanceObjectId(id, t))
        context.House(file, Value(*house), "a task's house");
      // The default id stands for no particular collection and is accepted without a lookup.
      if (std::optional<std::string> set = Balance::GetQuestTaskConditionCollectionId(id, t);
          set && *set != CollectionId::Default && !CollectionsItemsBase::GetCollectionData(*set))
        context.Add(file, name, "no such collection: " + *set);
      // What counts as the price depends on the task's type: a task to find an item is bought at
      // the item's own price, which must be above 0, while another task needs a price of its own
      // in the balance.
      if (IsTrue(Balance::GetQuestTaskBalanceSettings(id, t).Get(Value("buy_task")).Raw())) {
        const bool found =
            Balance::GetQuestTaskType(id, t) == std::optional<std::string>(QuestType::FIND_ITEM);
        const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(id, t);
        if (found ? !(item && Balance::getItemPrice(*item).amount.value_or(0) > 0)
                  : Balance::GetQuestTaskPrice(id, t).IsNil())
          context.Add(file, name, "a buyable task without a price");
      }
    }
  // The opposite direction of the loop above. A task that was removed from the record and stayed
  // in the settings is found here.
  if (const Table* tasks = TableOf(settings.Get(Value("tasks")).Raw()))
    for (const auto& [task_id, task] : tasks->Entries())
      if (task_id.IsString() && !record_tasks.count(task_id.AsString()))
        context.Add(file, id + "." + task_id.AsString(),
                    "a task of the balance's settings that the record lacks");
  for (const std::string& next : Balance::GetNextAvailableQuests(id))
    if (!state.quests.count(next)) context.Add(file, id, "its follow-up " + next + " is no quest");
  // The two conditions protect the call: the quest must be in the registry and each of its tasks
  // must have settings, or the icon cannot be worked out. In both cases the cause has its own
  // finding above.
  if (tasks_settled && state.quests.count(id)) QuestIcon(file, context, id, record);
}

// The quests a new player meets first, those of the first release, stand side by side in the
// quest column: no two of them show one picture.
constexpr std::string_view kFirstQuestRelease = "1.0";

void QuestTables(const File& file, Context& context) {
  const std::pair<const char*, QuestManager::Type> kinds[] = {
      {"story_line_quests", QuestManager::Type::StoryLineQuest},
      {"small_story_quests", QuestManager::Type::SmallStoryQuest}};
  // A file whose name gives no release yields an empty optional, which is not equal to the text,
  // so the rule about different pictures is left out for it.
  const bool first_release = ReleaseOfQuestTable(file.path) == std::string(kFirstQuestRelease);
  // Declared outside the loop over the two kinds, so a story quest and a small quest of the first
  // release that show the same picture are also found.
  std::map<std::string, std::string> quest_of_icon;
  for (const auto& [key, kind] : kinds)
    if (const Table* quests = TableOf(file.data->RawGet(key)))
      for (const auto& [id, record] : quests->Entries()) {
        const std::string quest = id.IsString() ? id.AsString() : "";
        QuestRecordCheck(file, context, quest, record, kind);
        // Passed over are the tables of later releases and quests that are not in the registry,
        // for which no picture can be worked out.
        if (!first_release || !QuestManager::GetState().quests.count(quest)) continue;
        const std::string icon = QuestManager::GenerateQuestPanelIconUsingTemplate(quest);
        if (icon.empty()) continue;
        // emplace keeps the first quest that shows a picture. The later one gets the finding,
        // which names the first.
        if (const auto [seen, added] = quest_of_icon.emplace(icon, quest); !added)
          context.Add(file, quest, "shows the picture " + icon + " of " + seen->second);
      }
}

// The templates: every giver's pictures and name, every pattern's text, every house a giver.
void QuestTemplateData(const File& file, Context& context) {
  // Looks up one field in each direct entry of a table, one level deep. Entries without the field
  // as a text are passed over, so a nested table such as the givers' `house` does no harm.
  auto texts = [&](const Value& tree, const char* field) {
    if (const Table* table = TableOf(tree))
      for (const auto& [key, entry] : table->Entries())
        if (Field(entry, field).IsString()) QuestText(file, context, Field(entry, field), field);
  };
  const Value givers = file.data->RawGet("QuestGiverInfo");
  // The givers' names are in the field `label`; the templates further down keep theirs in `string`
  // or `text`, which is why the field is an argument.
  texts(givers, "label");
  if (const Table* table = TableOf(givers))
    for (const auto& [key, entry] : table->Entries())
      for (const char* field : {"sprite", "icon"})
        if (Value v = Field(entry, field); v.IsString() && !v.AsString().empty())
          context.Sprite(file, v, "a giver's picture");
  // The houses are a table inside the givers' table, with house ids as keys. The loop above sees
  // it as one entry without pictures, so its own entries need this second loop.
  if (const Table* houses = TableOf(Field(givers, "house")))
    for (const auto& [house, entry] : houses->Entries()) {
      context.House(file, house, "a house that gives quests");
      context.Sprite(file, Field(entry, "sprite"), "a house giver's portrait");
    }
  texts(file.data->RawGet("quest_title_templates"), "string");
  texts(file.data->RawGet("quest_hint_template"), "string");
  texts(file.data->RawGet("puzzle_quest_hint_template"), "string");
  // The task templates are nested by type, mode and regime before an entry is reached. The texts
  // are looked up with the helper one level above the entries, and the pictures in the innermost
  // loop.
  if (const Table* types = TableOf(file.data->RawGet("TaskDescriptionTemplates")))
    for (const auto& [type, modes] : types->Entries())
      if (const Table* m = TableOf(modes))
        for (const auto& [mode, regimes] : m->Entries()) {
          // The regimes' table is handed over whole; the helper goes through its entries by
          // itself.
          texts(regimes, "text");
          if (const Table* r = TableOf(regimes))
            for (const auto& [regime, entry] : r->Entries())
              if (!Field(entry, "sprite").IsNil())
                context.Sprite(file, Field(entry, "sprite"), "a research task's icon");
        }
}

}  // namespace

// ---- the bank and its not-enough dialogs

// Every pack row of the bank names a pack of the balance's six (once per table), each promotion
// table holds the same rows as its normal table, and coin rows stand apart from stamp rows.
void BankPacks(const File& file, Context& context) {
  for (const auto& [layout, desc] : file.data->KeyedEntries()) {
    const Table* d = TableOf(desc);
    if (!d) continue;
    for (auto [normal, promotion, premium] :
         {std::tuple{"money_purchases", "money_purchases_promotion", false},
          std::tuple{"money_premium_purchases", "money_premium_purchases_promotion", true}}) {
      // Each pair of tables is walked from both sides, so a row that stands in the promotion table
      // alone is found as well as one that stands in the normal table alone.
      for (const char* name : {normal, promotion}) {
        const Table* rows = TableOf(d->RawGet(name));
        if (!rows) {
          context.Add(file, name, "the bank has no such pack table");
          continue;
        }
        // Made new for each table, since an index may stand once in the normal and once in the
        // promotion table.
        std::set<double> seen;
        for (const auto& [key, row] : rows->KeyedEntries()) {
          const std::string id = key.String().value_or("?");
          const std::optional<double> index = Field(row, "index").Number();
          // The index is entered into the set by the last part of the test, which is reached just
          // when it is a whole number from 1 to 6. The insertion fails when the index was there
          // before, so a second row with index 3 is reported.
          if (!index || *index < 1 || *index > 6 || *index != std::floor(*index) ||
              !seen.insert(*index).second)
            context.Add(file, id, "a pack row needs an index from 1 to 6, once per table");
          // The two sides are compared as truth values: an id with "premium_" in the coin table
          // and an id without it in the stamp table are both reported.
          if ((id.find("premium_") != std::string::npos) != premium)
            context.Add(file, id, "a pack row in the other currency's table");
          // The tables are tested again before they are read, because one of the two may be
          // missing while the rows of the other are walked.
          if (!TableOf(d->RawGet(normal)) || !TableOf(d->RawGet(promotion)) ||
              TableOf(d->RawGet(normal))->RawGet(key).IsNil() ||
              TableOf(d->RawGet(promotion))->RawGet(key).IsNil())
            context.Add(file, id, "a pack row needs its normal and its promotion entry");
        }
      }
    }
  }
}

// The not-enough dialogs' upper and lower texts: a "Default" row, and one amount in every row.
void ReplenishTexts(const File& file, Context& context) {
  for (const auto& [layout, desc] : file.data->KeyedEntries()) {
    for (const char* label : {"upper_message_lbl", "lower_message_lbl"}) {
      // The path is layout, label and `texts`. Each layout must have both labels, and each label a
      // "Default" row for the languages that have no text of their own.
      const Table* texts = TableOf(Field(Field(desc, label), "texts"));
      if (!texts || texts->RawGet("Default").IsNil()) {
        context.Add(file, label, "texts need a Default row");
        continue;
      }
      for (const auto& [language, text] : texts->KeyedEntries()) {
        const std::string t = text.String().value_or("");
        // The search for a second percent sign starts just behind the one of the first "%d". "Need
        // %d more" passes, while "%d of %d" and "%d%%" are reported.
        const auto first = t.find("%d");
        if (first == std::string::npos || t.find('%', first + 1) != std::string::npos)
          context.Add(file, std::string(label) + "." + language.String().value_or("?"),
                      "a text needs exactly one %d for the amount");
      }
    }
  }
}

// Every product id of a store variant can stand in a purchase payload.
void StoreProducts(const File& file, Context& context) {
  // A store variant keeps its products under "StoreInfo" or at the top level, and the second place
  // is tried when the first has no table.
  const Table* purchases = TableOf(Field(Field(Value(file.data), "StoreInfo"), "purchases"));
  if (!purchases) purchases = TableOf(Field(Value(file.data), "purchases"));
  if (!purchases) {
    context.Add(file, "purchases", "a store variant needs its product ids");
    return;
  }
  // The product's id is what the payload carries, so the value is judged; the key is the game's
  // own name for the pack and goes into the finding.
  for (const auto& [key, product] : purchases->KeyedEntries())
    if (!product.IsString() || !PurchasePayload::IsPayloadId(product.AsString()))
      context.Add(file, key.String().value_or("?"), "a product id a payload cannot hold");
}

// A store variant that lists game-service ids lists one for every level the game reports, and
// none for another (the Nook variant lists none at all).
void StoreAchievements(const File& file, Context& context) {
  const Table* ids = TableOf(Field(Field(Value(file.data), "StoreInfo"), "achievements"));
  if (!ids) ids = TableOf(Field(Value(file.data), "achievements"));
  // No table of ids is accepted. A variant that has one must agree with the reported levels in
  // both directions.
  if (!ids) return;
  std::set<std::string, std::less<>> reported;
  for (const auto& level : GameCenterAchievements::ReportedLevels())
    reported.emplace(level.level_id);
  std::set<std::string, std::less<>> listed;
  for (const auto& [key, id] : ids->KeyedEntries()) {
    const std::string level = key.String().value_or("?");
    // Entered before the tests, so a level whose id is bad counts as listed and is not reported a
    // second time as missing.
    listed.insert(level);
    if (!reported.count(level))
      context.Add(file, level, "a game-service id for a level the game does not report");
    if (!id.IsString() || id.AsString().empty())
      context.Add(file, level, "a game-service id must be a text");
  }
  // The opposite direction: the levels that the game reports and that this variant has no id for.
  for (const std::string& level : reported)
    if (!listed.count(level))
      context.Add(file, level, "a reported level without a game-service id");
}

// Every reported level is a level of the group it is reported under.
void ReportedLevels(const File& file, Context& context) {
  // Turns the table round, from groups with levels to a level with its group, so that each
  // reported level can be looked up directly.
  std::map<std::string, std::string, std::less<>> group_of;
  for (const Value& group : file.data->ListPart())
    if (const Table* levels = TableOf(group))
      for (const Value& level : levels->ListPart())
        if (std::optional<std::string> id = Field(level, "id").String())
          group_of[*id] = Field(group, "id").String().value_or("");
  // Two different findings: the level may be missing from the table, or it may stand in another
  // group than the one the game reports it under.
  for (const auto& level : GameCenterAchievements::ReportedLevels()) {
    auto found = group_of.find(level.level_id);
    if (found == group_of.end())
      context.Add(file, std::string(level.level_id), "a reported level that is not in the table");
    else if (found->second != level.group)
      context.Add(file, std::string(level.level_id),
                  "a reported level in another group than " + std::string(level.group));
  }
}

// Every reminder text is in the string table's section, and a totem's holds one %s for its name.
void ReminderTexts(const File& file, Context& context) {
  // The text ids come from the notification code, grouped by the kind of reminder. The kind
  // decides how many names the text must take.
  for (const auto& [type, ids] : PopupNotification::TextIds()) {
    for (const std::string& id : ids) {
      const TextRef ref{id, std::string(PopupNotification::kTextSection)};
      context.Text(file, Value(Table::Map({{"lbl", ref.lbl}, {"section", ref.section}})),
                   "a reminder text");
      const std::optional<std::string> text = FindText(ref);
      // A missing text was already handed to context.Text above, so here there is nothing left to
      // count.
      if (!text) continue;
      // Counts the "%s" in the text. Each step goes two characters on, so that "%%" is taken as a
      // whole: in "%%s" the second percent sign is skipped and no name is counted, as the text
      // would show a plain "%s".
      std::size_t names = 0;
      for (std::size_t at = text->find('%'); at != std::string::npos; at = text->find('%', at + 2))
        names += text->compare(at, 2, "%s") == 0 ? 1 : 0;
      // The totem's reminder must take exactly one name and the others none. A "%s" in a text that
      // gets no argument, or one missing where a name is handed over, is found here.
      if (names != (type == PopupNotification::Type::Totem ? 1u : 0u))
        context.Add(file, id,
                    type == PopupNotification::Type::Totem
                        ? "a totem reminder needs exactly one %s for the totem's name"
                        : "a reminder text takes no %s");
    }
  }
}

// The ids of the cats that a location's scene can show.
std::vector<std::string> SceneCats(const std::string& location, Context& context) {
  std::vector<std::string> ids;
  // Runs the check of the scene's data again, this time to get its cats. The data is loaded
  // through RequireUnit, since this is called while another file, the tutorial's, is being
  // checked.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Hidden || row.id != location) continue;
    const LocationScenes::Definition definition = LocationScenes::Check(
        row.id, row.reload_unit + ".tbl", RequireUnit(row.reload_unit),
        [&context](const std::string& sprite) { return context.sprites.count(sprite) > 0; });
    // A scene without cats has an empty table reference and adds nothing, so the caller finds that
    // the hinted cat is not among them.
    if (const Table* cats = definition.cats.get())
      for (const Value& cat : cats->ListPart())
        if (const Value id = Field(cat, "id"); id.IsString()) ids.push_back(id.AsString());
  }
  return ids;
}

// The rows that the scene's introductions read by name: the black cat's (its cat, the fields of
// its zoom and lit spot, and an offset for each location where cats are introduced), the final
// combo reward's and each introduced bonus's.
void TutorialIntroductionRows(const File& file, Context& context) {
  // Gives the first hint of a stage and reports by itself when it is no table. The result is still
  // handed back, and a caller that reads fields of it tests it once more, so that a missing hint
  // gives one finding and not one per field.
  auto first_hint = [&](const Value& stage, const std::string& name) -> Value {
    const Table* hints = TableOf(Field(file.data->RawGet(stage), "hint_dialog_settings"));
    const Value hint = hints ? hints->RawGet(Value(1)) : Value();
    if (!TableOf(hint)) context.Add(file, name, "the introduction needs its hint 1");
    return hint;
  };
  const Value cat = first_hint(Value(Tutorial::Stage_ThirdHOOnCatHint), "cat");
  if (TableOf(cat)) {
    // The cat can be named once for all the locations or by a table with one cat per location;
    // SearchIdFor below settles which one applies.
    const Value search_id = Field(cat, "search_id");
    if (!search_id.IsString() && !TableOf(search_id))
      context.Add(file, "cat", "a search_id naming the cat, or a cat per location");
    for (const char* key : {"radius", "scale", "scale_time"})
      if (!Field(cat, key).IsNumber()) context.Add(file, key, "the cat hint needs this number");
    const Value emitter = Field(cat, "emitter");
    if (!Field(emitter, "effect").IsString() || !Field(emitter, "interval").IsNumber())
      context.Add(file, "emitter", "the cat hint's emitter needs its effect and interval");
    for (const std::string& location : Tutorial::ShowCatCondition().locations) {
      // The cat is worked out with the dialog's own function and then looked for among the cats
      // that the scene can show. A hint that names a cat of another scene would point at nothing.
      const std::string cat_id = TutorialBlackCatsDialog::SearchIdFor(cat, location);
      const std::vector<std::string> cats = SceneCats(location, context);
      if (std::find(cats.begin(), cats.end(), cat_id) == cats.end())
        context.Add(file, location,
                    "the cat hint names no cat of this location's scene: '" + cat_id + "'");
      // Both the lit spot and its emitter need an offset for this location. They are kept in
      // separate tables and are reported separately.
      if (!TableOf(Field(Field(cat, "aperture_offsets"), location.c_str())))
        context.Add(file, location, "the cat hint needs an aperture offset for this location");
      if (!TableOf(Field(Field(emitter, "offsets"), location.c_str())))
        context.Add(file, location, "the cat hint's emitter needs an offset for this location");
    }
  }
  const Value combo = first_hint(Value(Tutorial::Stage_ComboFinalRewardHint), "combo_final");
  if (TableOf(combo) && !Field(combo, "control_id").IsString())
    context.Add(file, "combo_final", "the final combo hint lights a control of the scene");
  // The hint's result is not needed here: the call is made for the finding that first_hint adds
  // when the row is missing.
  for (std::string_view bonus : Tutorial::BonusHints)
    first_hint(Value(std::string(bonus)), std::string(bonus));
}

// The tutorial's stage settings: records the overlay can show, a row for every stage that reads
// one, and every house, location, quest, collection, totem and text a hint names.
void TutorialStageSettings(const File& file, Context& context) {
  TutorialIntroductionRows(file, context);
  for (const std::string& fault : Tutorial::CheckStageSettings(*file.data))
    context.Add(file, "", fault);
  // Building the table of stages can raise a GameError. It is reported as a finding, and the
  // checks of the hints below still run, because they need just the file's own data.
  try {
    const Tutorial::StageTable& stages = Tutorial::Stages();
    for (const std::string& stage : Tutorial::MissingStageRows(stages, *file.data))
      context.Add(file, stage, "a stage that reads a row of the stage settings has none");
  } catch (const GameError& error) {
    context.Add(file, "", error.what());
  }
  for (const auto& [stage, row] : file.data->Entries()) {
    const Value hints = Field(row, "hint_dialog_settings");
    const Table* list = TableOf(hints);
    if (!list) continue;
    for (const Value& record : list->ListPart()) {
      // Entries of the list that are no tables hold no fields; they are left to the check of the
      // stage settings above.
      if (!TableOf(record)) continue;
      // The record's own fields, then those it gives a layout.
      std::vector<Value> parts{record};
      // A record can carry a table for the tablet and one for the phone with fields that hold on
      // that device. They are added to the list, so that a house or a text that is named for one
      // device alone is checked too.
      for (std::string_view layout : {TabletKey, SmartPhoneKey})
        if (const Value fields = Field(record, std::string(layout).c_str()); TableOf(fields))
          parts.push_back(fields);
      for (const Value& hint : parts) {
        // Each of these fields is optional, so nil passes. A value that is given must be found, in
        // the house list, the locations, the totems, the quests or the collections.
        const Value house = Field(hint, "house_id");
        if (!house.IsNil()) context.House(file, house, "a hint's house");
        const Value location = Field(hint, "location_id");
        if (!location.IsNil()) context.LocationId(file, location, "a hint's location");
        const Value totem = Field(hint, "totem_id");
        if (!totem.IsNil()) context.IdMember(file, "TotemItemId", totem, "a hint's totem");
        const Value quest = Field(hint, "quest_id");
        if (!quest.IsNil() &&
            (!quest.IsString() || ::qm::Balance::getQuestData(quest.AsString()).IsNil()))
          context.Add(file, quest.String().value_or("?"), "a hint's quest: no such quest");
        const Value collection = Field(hint, "collection_id");
        if (!collection.IsNil() &&
            (!collection.IsString() ||
             !CollectionsItemsBase::GetCollectionData(collection.AsString())))
          context.Add(file, collection.String().value_or("?"),
                      "a hint's collection: no such collection");
        // The hints' texts are all in the section "tutorial". A value that is no plain text is
        // passed over here.
        for (const char* key : {"text", "hint_text", "title", "text_touch", "text_cursor",
                                "hint_text_touch", "hint_text_cursor"}) {
          const Value text = Field(hint, key);
          if (text.IsString() && !FindText(TextRef{text.AsString(), "tutorial"}))
            context.Add(file, text.AsString(),
                        std::string("a hint's ") + key +
                            ": no such text in the string table's tutorial section");
        }
      }
    }
  }
}

// ---- the panels' help cards and the download dialogs

// Every `hint_dialog` of a layout is a help card: centred, with an OK button the back key closes,
// and a title, a text and a hint text of the string table.
void HelpCardsIn(const File& file, const Value& tree, Context& context) {
  const Table* table = TableOf(tree);
  if (!table) return;
  for (const auto& [key, value] : table->Entries()) {
    // Searches the layout for the key at each depth. Once a card is found it is checked and not
    // searched further, so a card inside a card would not be seen.
    if (key != Value("hint_dialog")) {
      HelpCardsIn(file, value, context);
      continue;
    }
    if (Field(value, "direction") != Value("center") || !IsTrue(Field(value, "show_ok_btn")) ||
        !IsTrue(Field(value, "back_button_close")))
      context.Add(file, "hint_dialog",
                  "a help card that is not centred with an OK button the back key closes");
    // A card's three parts are references with `lbl` and `section`. Both must be texts before the
    // lookup; a part that is missing altogether is reported under its own name, as it has no id.
    for (const char* part : {"title", "text", "hint_text"}) {
      const Value ref = Field(value, part);
      const Value id = Field(ref, "lbl");
      const Value section = Field(ref, "section");
      if (!id.IsString() || !section.IsString() ||
          !FindText(TextRef{id.AsString(), section.AsString()}))
        context.Add(file, id.String().value_or(part),
                    std::string("a help card's ") + part + ": no such text in the string table");
    }
  }
}

void HelpCards(const File& file, Context& context) {
  HelpCardsIn(file, Value(file.data), context);
}

// The entries each download dialog reads by name, in both layouts.
const struct {
  // The layout's unit name is its path without the ending; the functions below add ".tbl" before
  // they compare it with a file's path.
  const char* unit;
  std::vector<const char*> entries;
} kDownloadLayouts[] = {
    {kDownloadContentObjectLayout,
     {"rect", "desc_btn", "download_icon_img", "throbber_anim", "error_icon_img", "pause_icon_img",
      "download_frame_img", "download_pb", "download_lbl"}},
    {kDownloadContentDialogLayout, {"close_btn", "title_lbl", "download_content_obj"}},
    {kDownloadNeedContentDialogLayout,
     {"title_lbl", "info_lbl", "continue_lbl", "close_btn", "ok_btn", "checkbox_img",
      "checkbox_lbl", "checkbox_btn"}},
    {kDownloadNoSpaceDialogLayout, {"title_lbl", "info_lbl", "close_btn", "ok_btn"}},
    {kDownloadLowSpeedDialogLayout, {"title_lbl", "info_lbl", "close_btn", "ok_btn"}},
};

// Tells ShippedDataChecks which files the download check takes. It reads the same table as the
// check itself, so a layout added to the table is picked up by both.
bool IsDownloadLayout(std::string_view path) {
  for (const auto& layout : kDownloadLayouts)
    if (path == std::string(layout.unit) + ".tbl") return true;
  return false;
}

void DownloadLayout(const File& file, Context& context) {
  for (const auto& layout : kDownloadLayouts) {
    // Finds the table row that belongs to this file, which decides the entries that are asked for.
    if (file.path != std::string(layout.unit) + ".tbl") continue;
    for (std::string_view layout_key : {TabletKey, SmartPhoneKey}) {
      const std::string key(layout_key);
      const Value part = Field(Value(file.data), key.c_str());
      if (!TableOf(part)) {
        context.Add(file, key, "a download dialog's layout without this layout key");
        // A missing device is reported once and its entries are not looked for; the other device
        // is still checked.
        continue;
      }
      for (const char* entry : layout.entries)
        if (!TableOf(Field(part, entry)))
          context.Add(file, key + "." + entry, "a download dialog's entry is missing");
      // The status texts of the progress widget's three looks.
      for (const char* look : {"text_loading", "text_error", "text_pause"}) {
        // The three texts are optional, and just the progress widget has them in its `desc_btn`.
        // In the other layouts the chain gives nil and nothing is checked.
        const Value id = Field(Field(part, "desc_btn"), look);
        if (!id.IsNil()) context.LayoutText(file, id, "a download look's text");
      }
    }
  }
}

// The support tools' layouts: both layout keys, each with every entry the tool reads.
const struct {
  const char* file;
  // Each name must be a table in both device layouts. Unless it is in the list of entries without
  // a rectangle below, it must also hold a `rect` of four.
  std::vector<const char*> entries;
  // The value 0 means that the layout has no such pictures and the count is not checked.
  std::size_t backgrounds;  // pictures listed under "loading_back"
} kSupportToolLayouts[] = {
    {"assets/data/scripts/dialogs/desc/support_dialogs_provider_dialog_desc.tbl",
     {"open_dialog_btn", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_loading_screen_dialog_desc.tbl",
     {"back_img", "descr_lbl", "close_btn", "prev_descr_btn", "next_descr_btn", "loading_back"},
     6},
    {"assets/data/scripts/dialogs/desc/support_facebook_dialog_desc.tbl",
     {"back_img", "status_lbl", "close_btn", "buttons"},
     0},
    {"assets/data/scripts/dialogs/desc/support_zoom_settings_dlg_desc.tbl",
     {"support_main_dlg", "back_img", "close_btn", "apply_btn", "note_lbl", "setting_containers"},
     0},
    {"assets/data/scripts/desc/support_zoom_setting_container_desc.tbl",
     {"container", "name_lbl", "inc_btn", "value_lbl", "dec_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_purchases_desc.tbl",
     {"back_img", "back_btn", "strength_title_lbl", "energy_title_lbl", "money_title_lbl",
      "pr_money_title_lbl", "note_lbl", "cancel_btn"},
     0},
    {"assets/data/scripts/desc/search_text_container_desc.tbl",
     {"container", "id_text_edit", "find_btn", "paste_find_btn", "clear_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_collection_desc.tbl",
     {"search_cnt", "close_btn", "note_lbl", "cell"},
     0},
    {"assets/data/scripts/dialogs/desc/support_artifact_desc.tbl",
     {"search_cnt", "close_btn", "note_lbl", "cell"},
     0},
    {"assets/data/scripts/desc/support_ho_container_desc.tbl",
     {"support_btn", "collect_items_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_ho_dialog_desc.tbl",
     {"support_main_dlg", "back_img", "close_btn", "buttons"},
     0},
    {"assets/data/scripts/dialogs/desc/support_daily_award_dlg_desc.tbl",
     {"support_main_dlg", "back_img", "daily_award_btn", "daily_award_mode_btn",
      "daily_award_fail_btn", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_check_points_list_dialog_desc.tbl",
     {"support_main_dlg", "back_img", "check_point_1_0_btn", "check_point_1_0_all_btn",
      "check_point_1_1_all_btn", "check_point_1_2_all_btn", "check_point_1_3_all_btn",
      "check_point_1_4_all_btn", "check_point_1_5_all_btn", "check_point_1_6_all_btn",
      "check_point_1_7_all_btn", "check_point_1_8_all_btn", "check_point_1_9_all_btn",
      "check_point_post_tutorial_btn", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_scrape_info_dlg_desc.tbl",
     {"support_main_dlg", "back_img", "save_constants_btn", "save_artifact_btn", "save_ci_btn",
      "save_collection_btn", "save_quests_btn", "save_quests_ver_btn", "khv_items_btn",
      "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_notebook_dialog_desc.tbl",
     {"support_main_dlg", "back_img", "notebook_on_btn", "notebook_unlock_all_btn",
      "select_version_btn", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_offers_dialog_desc.tbl",
     {"dialog", "back_img", "chest_offer_btn", "app_open_btn", "map_enter_btn",
      "map_stamps_need_btn", "map_coins_need_btn", "map_energy_need_btn", "map_win_scene_btn",
      "map_fail_scene_btn", "minigame_fail_btn", "minigame_win_btn", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_achievement_desc.tbl",
     {"back_img", "close_btn", "cell"},
     0},
    {"assets/data/scripts/dialogs/desc/support_autoplay_dlg_desc.tbl",
     {"back_img", "buttons", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_selector_modes_dlg_desc.tbl",
     {"support_main_dlg", "back_img", "close_btn", "mode_buttons"},
     0},
    {"assets/data/scripts/dialogs/desc/support_ho_modes_dialog_desc.tbl",
     {"support_main_dlg", "back_img", "god_mode_btn", "ho_mode_btn", "override_ho_mode_image",
      "download_lock_enable_btn", "download_dialog_btn", "close_selector_btn", "close_quest_pnl",
      "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_quests_view_desc.tbl",
     {"back_img", "close_btn", "container", "open_panel_bnt"},
     0},
    {"assets/data/scripts/dialogs/desc/support_quests_view_panel_desc.tbl",
     {"support_main_dlg", "back_img", "close_btn", "home_btn", "search_text_cnt",
      "start_quest_update_btn", "story_quests_bnt", "marketing_quests_bnt", "events_quests_bnt",
      "dump_quests_bnt"},
     0},
    {"assets/data/scripts/desc/support_quests_item_view_desc.tbl",
     {"self", "quest_btn", "quest_img", "id_btn", "level_lbl", "assign_btn", "attempt_count",
      "complete_btn", "corner_decor"},
     0},
    {"assets/data/scripts/dialogs/desc/support_quest_version_view_dlg_desc.tbl",
     {"support_main_dlg", "back_img", "buttons", "show_update_quests_btns", "close_btn"},
     0},
    {"assets/data/scripts/desc/support_quest_search_panel_desc.tbl",
     {"id_text_edit", "find_btn", "paste_find_btn", "found_emitter", "start_pos", "back_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_base_quests_dialog_desc.tbl",
     {"support_main_dlg", "back_img", "quests_btn", "id_text_edit", "id_text_lbl", "not_found_lbl",
      "show_quest_btn", "quests_tree_btn", "change_tree_ver_btn", "quest_version_view_btn",
      "clear_input_btn", "close_btn"},
     0},
    {"assets/data/scripts/dialogs/desc/support_quests_dialog_desc.tbl",
     {"support_quests_dlg", "quest_cell", "StoryLineQuest_tab", "SmallStoryQuest_tab",
      "QuestsInPanel_tab", "close_btn"},
     0},
};
// The entries of the support tools' layouts that hold no rect.
constexpr const char* kSupportToolEntriesWithoutRect[] = {"buttons",
                                                          "loading_back",
                                                          "support_main_dlg",
                                                          "setting_containers",
                                                          "cell",
                                                          "support_quests_dlg",
                                                          "quest_cell",
                                                          "dialog",
                                                          "mode_buttons",
                                                          "start_quest_update_btn",
                                                          "show_update_quests_btns",
                                                          "found_emitter",
                                                          "start_pos"};
// The widgets of a collection or artifact editor's cell, each with its rect.
constexpr const char* kSupportSetCellEntries[] = {"back",     "number_lbl", "title_lbl",
                                                  "item_img", "usage_lbl",  "quantity_lbl",
                                                  "add_btn",  "compile_btn"};
// The buttons that the "buttons" table of support_facebook_dialog_desc.tbl must hold, each as a
// table. They are looked up in SupportToolLayout.
constexpr const char* kServicePanelButtons[] = {
    "facebook_init_btn", "facebook_login_btn", "facebook_logout_btn", "send_screenshot_btn",
    "post_btn",          "gc_init_btn",        "gc_achiv_1_btn",      "gc_achiv_2_btn",
    "gc_achiv_3_btn",    "twit_btn",           "twit_link_btn",       "follow_btn",
    "in_app_init_btn",   "in_app_destroy_btn", "in_app_purchase_btn"};

// The version view's seven version jumps and its event buttons: each with a rect of four, an
// event button with its text and the number of a seasonal event.
void QuestVersionViewButtons(const File& file, const std::string& key, const Value& part,
                             Context& context) {
  // The jumps are a plain list and the event buttons a table by name, so the two halves of this
  // function are separate. A wrong number of jumps is reported and the jumps that are there are
  // still checked one by one.
  const Table* jumps = TableOf(Field(part, "show_update_quests_btns"));
  if (!jumps || jumps->Length() != 7)
    context.Add(file, key + ".show_update_quests_btns", "the version view has seven version jumps");
  if (jumps)
    for (std::size_t i = 1; i <= jumps->Length(); ++i) {
      const Table* rect = TableOf(Field(jumps->RawGet(static_cast<double>(i)), "rect"));
      if (!rect || rect->Length() != 4)
        context.Add(file, key + ".show_update_quests_btns",
                    "a version jump without a rect of four");
      // The i-th jump walks the i-th version of the list: a jump there is no quest of opens
      // nothing.
      const std::string jump = key + ".show_update_quests_btns." + std::to_string(i);
      // The layout counts from 1 and the version list from 0, so jump 1 opens GameVersionsList[0].
      // The length is tested first, because the next branch reads the list at i - 1.
      if (i > Support::GameVersionsList.size())
        context.Add(file, jump, "a version jump past the version list");
      else if (const std::string version(Support::GameVersionsList[i - 1]);
               SupportQuests::getQuestsListByVersion(version).empty())
        context.Add(file, jump, "a version jump to " + version + ", which no quest came with");
    }
  if (const Table* buttons = TableOf(Field(part, "buttons")))
    for (const auto& [id, button] : buttons->Entries()) {
      // The button's name is put into the path that the finding is filed under, so one button can
      // be found among many.
      const std::string name = key + ".buttons." + (id.IsString() ? id.AsString() : "?");
      const Table* rect = TableOf(Field(button, "rect"));
      const Value event = Field(button, "event");
      // An event button must name an event between AUTUMN and FESTIVAL, both included, going by
      // the numbers of the enumeration. The number test comes before the two comparisons that read
      // it.
      if (!rect || rect->Length() != 4 || !Field(button, "text").IsString() || !event.IsNumber() ||
          event.AsNumber() < EnumNumber(SelectorSkins::AUTUMN) ||
          event.AsNumber() > EnumNumber(SelectorSkins::FESTIVAL))
        context.Add(file, name, "an event button with its rect, text and seasonal event");
    }
}

// The walk's buttons in the quest dialogs' layouts: three variants each, the first with the
// fonts, the third with a rect of four, on both devices.
void QuestWalkButtons(const File& file, Context& context) {
  // The two layouts differ in one button: quest_dialog_desc.tbl has `complete_btn` where the
  // completion dialog has `next_btn`. The other two buttons are the same in both.
  const bool condition = EndsWith(file.path, "dialogs/desc/quest_dialog_desc.tbl");
  const std::vector<const char*> entries =
      condition ? std::vector<const char*>{"complete_btn", "get_id_btn", "quest_id_btn"}
                : std::vector<const char*>{"next_btn", "get_id_btn", "quest_id_btn"};
  for (std::string_view layout_key : {TabletKey, SmartPhoneKey}) {
    const std::string key(layout_key);
    const Value part = Field(Value(file.data), key.c_str());
    for (const char* entry : entries) {
      // A button's entry is a list of variants. The first must carry the fonts and the third the
      // rectangle, so they are read by number; a list that is too short gives nil there and is
      // reported.
      const Table* variants = TableOf(Field(part, entry));
      const Table* third = variants ? TableOf(Field(variants->RawGet(3), "rect")) : nullptr;
      if (!variants || !TableOf(Field(variants->RawGet(1), "fonts")) || !third ||
          third->Length() != 4)
        context.Add(file, key + "." + entry,
                    "a quest walk button without its fonts first and its rect third");
    }
  }
}

// Used to choose the files for SupportToolLayout, from the same table that the function reads, so
// a new row there needs no change in the list of checks.
bool IsSupportToolLayout(std::string_view path) {
  for (const auto& layout : kSupportToolLayouts)
    if (path == layout.file) return true;
  return false;
}

// Works in two stages for each device. First the rules for all support tools: the entries are
// there and have their rectangles. Then the rules for a single tool, which are chosen either by
// the file's name or by the presence of an entry that just such a tool has.
void SupportToolLayout(const File& file, Context& context) {
  for (const auto& layout : kSupportToolLayouts) {
    if (file.path != layout.file) continue;
    for (std::string_view layout_key : {TabletKey, SmartPhoneKey}) {
      const std::string key(layout_key);
      const Value part = Field(Value(file.data), key.c_str());
      if (!TableOf(part)) {
        context.Add(file, key, "a support tool's layout without this layout key");
        continue;
      }
      // The presence of the entries is checked in a loop of its own, so that an entry that is
      // missing gets this finding and is then passed over by the loop for the rectangles.
      for (const char* entry : layout.entries)
        if (!TableOf(Field(part, entry)))
          context.Add(file, key + "." + entry, "a support tool's entry is missing");
      for (const char* entry : layout.entries) {
        // Compares by content: wrapping the name in a string_view makes the comparison read the
        // characters and not the addresses of the two literals.
        if (std::find_if(std::begin(kSupportToolEntriesWithoutRect),
                         std::end(kSupportToolEntriesWithoutRect), [entry](const char* other) {
                           return std::string_view(entry) == other;
                         }) != std::end(kSupportToolEntriesWithoutRect))
          continue;
        const Value e = Field(part, entry);
        const Table* rect = TableOf(Field(e, "rect"));
        // An entry that is no table was reported above, so it is not reported again for its
        // rectangle.
        if (TableOf(e) && (!rect || rect->Length() != 4))
          context.Add(file, key + "." + entry, "a support tool's entry without a rect of four");
      }
      if (layout.backgrounds > 0) {
        const Table* art = TableOf(Field(part, "loading_back"));
        // The number comes from the table's row for this layout; a layout without the list was
        // already reported as lacking an entry.
        if (art && art->Length() != layout.backgrounds)
          context.Add(file, key + ".loading_back", "the preview draws from six pictures");
      }
      // Just a layout that has a `dialog` table is asked for its slide. The offset is a pair, the
      // way the slide goes on the two axes.
      if (const Value slide = Field(part, "dialog"); TableOf(slide)) {
        const Table* pair = TableOf(Field(slide, "offset"));
        if (!pair || pair->Length() != 2)
          context.Add(file, key + ".dialog.offset", "a slide offset of two numbers");
      }
      // The buttons of the offers dialog are named by the data of the test offers and not by the
      // layout's table above. Each offer must have a button with a rectangle here, or it could not
      // be started.
      if (EndsWith(file.path, "support_offers_dialog_desc.tbl"))
        for (const SupportOffersDialog::TestOffer& offer : SupportOffersDialog::TestOffers()) {
          const Table* rect = TableOf(Field(Field(part, offer.button.c_str()), "rect"));
          if (!rect || rect->Length() != 4)
            context.Add(file, key + "." + offer.button,
                        "a test offer's button without a rect of four");
        }
      if (EndsWith(file.path, "support_autoplay_dlg_desc.tbl"))
        for (const char* button :
             {"complete_collection_btn", "complete_artifact_btn", "complete_quest_btn"}) {
          const Value entry = Field(Field(part, "buttons"), button);
          const Table* rect = TableOf(Field(entry, "rect"));
          if (!rect || rect->Length() != 4 || !Field(entry, "text").IsString())
            context.Add(file, key + ".buttons." + button,
                        "an autoplay start button with a rect of four and its text");
        }
      // This tool lays out its achievements as a grid, so it also needs the size of a cell and the
      // number of cells in a column, and each part of a cell needs its place.
      if (EndsWith(file.path, "support_achievement_desc.tbl")) {
        const Table* size = TableOf(Field(part, "size_cell"));
        // The length is tested before the two numbers are read, and a place that is no number
        // reads as 0 and fails the test for a positive size.
        if (!size || size->Length() != 2 || !(size->RawGet(1).Number().value_or(0) > 0) ||
            !(size->RawGet(2).Number().value_or(0) > 0))
          context.Add(file, key + ".size_cell", "a cell size of two positive numbers");
        // Both tests are needed: the first refuses a missing value and one below 1, the second a
        // number such as 2.5.
        if (!(Field(part, "row_count").Number().value_or(0) >= 1) ||
            !Field(part, "row_count").IsInteger())
          context.Add(file, key + ".row_count", "a whole number of cells per column");
        for (const char* entry : {"back_img", "title_lbl", "icon_img", "complete_btn"}) {
          const Table* rect = TableOf(Field(Field(Field(part, "cell"), entry), "rect"));
          if (!rect || rect->Length() != 4)
            context.Add(file, key + ".cell." + entry, "a cell's part without a rect of four");
        }
      }
      // The slide belongs to the tools whose layout has this entry. `offset` is required, and
      // `offset_2` is checked just when it is given.
      if (const Value slide = Field(part, "support_main_dlg"); TableOf(slide))
        for (const char* offset : {"offset", "offset_2"}) {
          // The start of the slide is required; its end, where a tool gives one, too is a pair.
          const Value given = Field(slide, offset);
          if (given.IsNil() && std::string_view(offset) == "offset_2") continue;
          const Table* pair = TableOf(given);
          if (!pair || pair->Length() != 2)
            context.Add(file, key + ".support_main_dlg." + offset, "a slide offset of two numbers");
        }
      if (const Value rows = Field(part, "setting_containers"); TableOf(rows))
        for (const char* row : SupportZoomSettingsDialog::kKeys) {
          const Value entry = Field(rows, row);
          const Table* pos = TableOf(Field(entry, "pos"));
          if (!pos || pos->Length() != 2 || !Field(entry, "step").IsNumber() ||
              !Field(entry, "setting_name").IsString())
            context.Add(file, key + ".setting_containers." + row,
                        "a zoom row with its pos, step and setting_name");
        }
      if (std::string_view(layout.file).find("support_purchases_desc") != std::string_view::npos)
        for (const SupportMonetizationDialog::Row& row : SupportMonetizationDialog::Rows()) {
          // The row's id is also the name of its button in the layout, so a resource the dialog
          // offers must have a rectangle under that name.
          const Table* rect = TableOf(Field(Field(part, row.id), "rect"));
          if (!rect || rect->Length() != 4)
            context.Add(file, key + "." + row.id, "a resource button without a rect of four");
        }
      // Several layouts have a `cell`, so the file's name is tested too: the rules below hold for
      // the collection and the artifact editor, which share one kind of cell.
      if (const Value cell = Field(part, "cell");
          TableOf(cell) && (EndsWith(file.path, "support_collection_desc.tbl") ||
                            EndsWith(file.path, "support_artifact_desc.tbl"))) {
        for (const char* entry : kSupportSetCellEntries) {
          const Table* rect = TableOf(Field(Field(cell, entry), "rect"));
          if (!rect || rect->Length() != 4)
            context.Add(file, key + ".cell." + entry,
                        "an editor cell's widget without a rect of four");
        }
        const Value step = Field(cell, "item_step");
        // The step is the distance from one picture to the next in a cell, so it must be above 0
        // or the pictures would lie on top of one another.
        if (!step.IsNumber() || step.AsNumber() <= 0)
          context.Add(file, key + ".cell.item_step", "the step between pictures, positive");
        const Table* size = TableOf(Field(part, "size_cell"));
        if (!size || size->Length() != 2)
          context.Add(file, key + ".size_cell", "a cell's width and height");
        const Value rows = Field(part, "row_count");
        if (!rows.IsNumber() || rows.AsNumber() < 1)
          context.Add(file, key + ".row_count", "the cells of one column, at least one");
        for (const char* sprite :
             {"collection_info_dlg_back_spr", "small_green_btn_up_spr", "small_green_btn_over_spr",
              "small_green_btn_down_spr", "medium_red_btn_up_spr", "medium_red_btn_over_spr",
              "medium_red_btn_down_spr", "support_back_spr", "support_btn_close_up_spr",
              "support_btn_close_over_spr", "support_btn_close_down_spr"})
          context.Sprite(file, Value(sprite), "a sprite of the collection and artifact editors");
      }
      if (const Table* modes = TableOf(Field(part, "mode_buttons")))
        for (const auto& [name, entry] : modes->Entries()) {
          // The buttons are listed by name in the layout, and the name decides what the button
          // does. That is why a name without an action is reported below along with a missing
          // rectangle or text.
          const std::string button = key + ".mode_buttons." + name.String().value_or("?");
          const Table* rect = TableOf(Field(entry, "rect"));
          if (!rect || rect->Length() != 4 || !Field(entry, "text").IsString())
            context.Add(file, button, "a mode button without a rect of four and a text");
          if (!name.IsString() || !SupportSelectorModesDialog::ActionOf(name.AsString()))
            context.Add(file, button, "a mode button the map modes have no action for");
          // Read for each button but needed just by those whose name ends in "_exchange_dlg". For
          // such a button the number must be an event that the balance has skin settings for; the
          // number test protects the cast.
          const Value event = Field(entry, "event_id");
          if (name.IsString() && EndsWith(name.AsString(), "_exchange_dlg") &&
              (!event.IsNumber() ||
               Balance::GetEventSkinSettings(
                   static_cast<SelectorSkins>(static_cast<int>(event.AsNumber())))
                   .IsNil()))
            context.Add(file, button, "an exchange button naming no event of the balance");
        }
      if (const Table* jumps = TableOf(Field(part, "start_quest_update_btn")); jumps) {
        // A rect for each release button; each button finds a registered quest.
        for (std::size_t n = 1; n <= SupportQuestsViewPanelDialog::VersionQuests().size(); ++n) {
          const Table* rect = TableOf(jumps->RawGet(Value(static_cast<double>(n))));
          if (!rect || rect->Length() != 4)
            context.Add(file, key + ".start_quest_update_btn." + std::to_string(n),
                        "a release button without a rect of four");
        }
        // This asks nothing of the layout but whether the quest behind each button is registered,
        // which shows in the second part of the pair that GetQuestTypeData gives.
        for (const auto& jump : SupportQuestsViewPanelDialog::VersionQuests())
          if (!QuestManager::GetQuestTypeData(jump.quest_id).second)
            context.Add(file, jump.quest_id, "a release button's quest that is not registered");
      }
      if (const Table* skins = TableOf(Field(Field(part, "corner_decor"), "skins")); skins)
        for (const auto& [skin, look] : skins->Entries())
          context.Sprite(file, Field(Field(look, "settings"), "sprite"),
                         "the corner symbol of a quest tree node");
      if (EndsWith(file.path, "support_quests_item_view_desc.tbl"))
        for (const char* sprite :
             {SupportQuestsItemView::kCellSprite, SupportQuestsItemView::kCompletedSprite,
              SupportQuestsItemView::kFindSprite, "design_resize_btn_spr", "design_resize_spr",
              "medium_green_btn_up_spr", "medium_green_btn_over_spr", "medium_green_btn_down_spr"})
          context.Sprite(file, Value(sprite), "a sprite of the quest tree's nodes");
      if (EndsWith(file.path, "support_quest_version_view_dlg_desc.tbl"))
        QuestVersionViewButtons(file, key, part, context);
      if (EndsWith(file.path, "support_quest_search_panel_desc.tbl")) {
        // `offset_y` is the step from one row of the quest tree to the next and must be above 0;
        // the sparkle also needs its scale. Both are read by one test and give one finding.
        const Value offset = Field(part, "offset_y");
        if (!offset.IsNumber() || offset.AsNumber() <= 0 ||
            !Field(Field(part, "found_emitter"), "scale").IsNumber())
          context.Add(file, key, "the search strip's sparkle without its row step and scale");
        const Table* start = TableOf(Field(part, "start_pos"));
        if (!start || start->Length() != 2)
          context.Add(file, key + ".start_pos", "the sparkle's first place is no pair");
      }
      // Both the file and the table are tested here. Without the file's name, the names of these
      // buttons would be asked of other tools that have a "buttons" table as well.
      if (TableOf(Field(part, "buttons")) &&
          EndsWith(file.path, "support_facebook_dialog_desc.tbl"))
        for (const char* button : kServicePanelButtons)
          if (!TableOf(Field(Field(part, "buttons"), button)))
            context.Add(file, key + ".buttons." + button, "a test button without its entry");
    }
  }
}

// The location jump's and the mini-game tools' layouts: every key their code reads on both
// devices, the grid's figures positive, and every sprite their code names.
const struct {
  const char* file;
  // Each must be a table. JumpAndPuzzleToolLayout also wants a `rect` of four from them, except
  // for the six names it passes over.
  std::vector<const char*> tables;   // entries that are tables
  // The figures of a scrolling grid, such as the number of items on a page; a tool without a grid
  // has none.
  std::vector<const char*> numbers;  // entries that are positive numbers
} kJumpAndPuzzleLayouts[] = {
    {"assets/data/scripts/dialogs/desc/support_locations_dialog_desc.tbl",
     {"selector_dlg", "scrollable_cnt", "def_pos", "back_btn", "mode_btn", "location_title_lbl",
      "close_btn", "back_img", "lock_img", "puzzle_back"},
     {"ItemsOnPage", "PageWidth", "ItemStep", "ItemWith"}},
    {"assets/data/scripts/desc/support_pzl_container_desc.tbl", {"support_btn"}, {}},
    {"assets/data/scripts/dialogs/desc/support_pzl_dialog_desc.tbl",
     {"support_main_dlg", "back_img", "close_btn", "buttons"},
     {}},
    {"assets/data/scripts/dialogs/desc/support_selector_control_desc.tbl",
     {"selector_dlg", "scrollable_cnt", "def_pos", "back_btn", "location_title_lbl",
      "mastering_ico", "close_btn", "unlock_all_houses_btn", "open_mastering_level_btn_00",
      "open_mastering_level_btn_01", "open_mastering_level_btn_02", "open_mastering_level_btn_03",
      "open_mastering_level_btn_04", "open_mastering_level_btn_05", "open_mastering_level_btn_cc"},
     {"ItemsOnPage", "PageWidth", "ItemStep", "ItemWith"}},
};

// Chooses the files for JumpAndPuzzleToolLayout from the same table that the function walks.
bool IsJumpOrPuzzleToolLayout(std::string_view path) {
  for (const auto& layout : kJumpAndPuzzleLayouts)
    if (path == layout.file) return true;
  return false;
}

void JumpAndPuzzleToolLayout(const File& file, Context& context) {
  for (const auto& layout : kJumpAndPuzzleLayouts) {
    if (file.path != layout.file) continue;
    for (std::string_view layout_key : {TabletKey, SmartPhoneKey}) {
      const std::string key(layout_key);
      const Value part = Field(Value(file.data), key.c_str());
      if (!TableOf(part)) {
        context.Add(file, key, "a support tool's layout without this layout key");
        continue;
      }
      for (const char* entry : layout.tables)
        if (!TableOf(Field(part, entry)))
          context.Add(file, key + "." + entry, "a support tool's entry is missing");
      for (const char* entry : layout.numbers) {
        const Value n = Field(part, entry);
        // A figure of 0 is refused as well as a missing one, because a page without items or width
        // could not be laid out.
        if (!n.IsNumber() || n.AsNumber() <= 0)
          context.Add(file, key + "." + entry, "a grid figure that is no positive number");
      }
      for (const char* entry : layout.tables) {
        // These entries hold something other than a widget with one rectangle, such as a slide, a
        // position or a group of buttons, so no `rect` is asked of them.
        if (std::string_view(entry) == "selector_dlg" || std::string_view(entry) == "def_pos" ||
            std::string_view(entry) == "lock_img" || std::string_view(entry) == "puzzle_back" ||
            std::string_view(entry) == "buttons" || std::string_view(entry) == "support_main_dlg")
          continue;
        const Value e = Field(part, entry);
        const Table* rect = TableOf(Field(e, "rect"));
        if (TableOf(e) && (!rect || rect->Length() != 4))
          context.Add(file, key + "." + entry, "a support tool's entry without a rect of four");
      }
      // Among these tools just the mini-game menu has a "buttons" table, and it needs these two
      // buttons.
      if (const Table* buttons = TableOf(Field(part, "buttons")); buttons)
        for (const char* button : {"complete_pzl", "next_mastering"})
          if (!TableOf(Field(Field(part, "buttons"), button)))
            context.Add(file, key + ".buttons." + button, "a menu button without its entry");
    }
  }
  // The rows of kJumpAndPuzzleLayouts are picked by their place: 0 is the location jump, 2 the
  // mini-game menu and 3 the map control. A row put in before them would tie these sprites to the
  // wrong file.
  if (file.path == kJumpAndPuzzleLayouts[0].file) {
    for (const char* icon :
         {SupportLocationContainer::kTextIcon, SupportLocationContainer::kImageIcon,
          SupportLocationContainer::kNightIcon, SupportLocationContainer::kIceIcon,
          SupportLocationContainer::kMirrorIcon, SupportLocationContainer::kDiffIcon,
          SupportPuzzleContainer::kBackSprite, "default_location_icon_spr",
          "default_puzzle_icon_spr"})
      context.Sprite(file, Value(icon), "a sprite the location jump's cells show");
  }
  if (file.path == kJumpAndPuzzleLayouts[2].file)
    for (const char* sprite : {"medium_green_btn_up_spr", "medium_green_btn_down_spr"})
      context.Sprite(file, Value(sprite), "a sprite of the mini-game menu's buttons");
  if (file.path == kJumpAndPuzzleLayouts[3].file)
    for (const char* sprite :
         {SupportMasteringCollectionContainer::kSprite, "big_green_btn_up_spr",
          "big_green_btn_over_spr", "big_green_btn_down_spr", "support_back_spr",
          "support_btn_close_up_spr", "support_btn_close_over_spr", "support_btn_close_down_spr"})
      context.Sprite(file, Value(sprite), "a sprite the map control shows");
}

// Gives the list that ties each check to its files: a name, a test on the path and the function to
// run. A file goes to each check whose test takes it, so balance.tbl, for instance, is read by the
// balance's check, the event dialogs', the daily award's and the ones for sounds and content
// packs.
std::vector<FileCheck> ShippedDataChecks() {
  const std::string items = "assets/data/scripts/items_data/";
  // Wraps a check that reads file.data, so that a file without data is passed over instead of
  // being read through a null reference. The checks of the source code use file.text and are
  // listed without it.
  auto with_data = [](auto check) {
    return [check](const File& file, Context& context) {
      if (file.data) check(file, context);
    };
  };
  return {
      {"the code's texts", Below("src/game/", ".cpp"), CodeTexts},
      {"the code's fonts", Below("src/game/", ".cpp"), CodeFonts},
      {"the code's sounds",
       [](std::string_view p) {
         // The sounds and sprites are looked for in headers too, since constants such as a
         // screen's sound names can stand there; the texts and fonts are looked for in .cpp files
         // alone.
         return p.rfind("src/game/", 0) == 0 && (EndsWith(p, ".cpp") || EndsWith(p, ".h"));
       },
       CodeSounds},
      {"the code's sprites",
       [](std::string_view p) {
         return p.rfind("src/game/", 0) == 0 && (EndsWith(p, ".cpp") || EndsWith(p, ".h"));
       },
       CodeSprites},
      {"the data's sounds",
       [](std::string_view p) {
         // The string table is left out because its values are texts to be shown, so one of them
         // that happens to end like a sound id is not a sound.
         return p.rfind("assets/", 0) == 0 && EndsWith(p, ".tbl") &&
                p != "assets/data/scripts/system/string-table.tbl";
       },
       with_data(DataSounds)},
      {"the string table's fonts", Exactly("assets/data/scripts/system/string-table.tbl"),
       with_data(StringTableFonts)},
      {"layouts",
       [](std::string_view p) {
         // The two support menus end in "_desc.tbl" like other layouts, but a one-word caption of
         // theirs would be taken for a string id. They have their own checks further down.
         return p.rfind("assets/data/scripts/", 0) == 0 && EndsWith(p, "_desc.tbl") &&
                p != std::string(SupportMainDialog::kLayoutUnit) + ".tbl" &&
                p != std::string(SupportHODialog::kLayoutUnit) + ".tbl";
       },
       with_data(Layout)},
      {"item records",
       [items](std::string_view p) {
         // Collections, artifacts and totems are not lists of plain item records, so they are left
         // to their own checks. Packages and amulets stay in: they are item records and have a
         // further check for what is special about them.
         return p.rfind(items, 0) == 0 && EndsWith(p, ".tbl") &&
                p != items + "collections_data.tbl" && p != items + "artifacts_data.tbl" &&
                p.find("totem_items") == std::string_view::npos;
       },
       with_data(ItemRecords)},
      {"packages", Exactly(items + "complect_items.tbl"), with_data(PackageRecords)},
      {"amulets", Exactly(items + "amulet_items.tbl"), with_data(AmuletRecords)},
      {"totems", Exactly(items + "totem_items.tbl"), with_data(TotemRecords)},
      {"collections", Exactly(items + "collections_data.tbl"),
       with_data([](const File& f, Context& c) { SetRecords(f, c, false); })},
      {"artifacts", Exactly(items + "artifacts_data.tbl"),
       with_data([](const File& f, Context& c) { SetRecords(f, c, true); })},
      {"houses", Exactly("assets/data/scripts/houses.tbl"), with_data(Houses)},
      {"the town", Exactly("assets/data/scripts/locations.tbl"), with_data(Town)},
      {"locations in houses", Exactly("assets/data/scripts/locations_in_house.tbl"),
       with_data(LocationsInHouse)},
      {"achievements", Exactly("assets/data/scripts/achievements/achievements_data.tbl"),
       with_data(Achievements)},
      {"notebook pages", Exactly(std::string(Notebook::kPagesUnit) + ".tbl"),
       with_data(NotebookPages)},
      {"the balance", Exactly("assets/downloadable/balance.tbl"), with_data(Balance)},
      {"screen resource rows", Exactly("assets/data/scripts/screens/location_res_files.tbl"),
       with_data(ResourceRows)},
      {"screen registry rows", Exactly("assets/data/scripts/screens/screen_registry.tbl"),
       with_data(RegistryRows)},
      {"audio rows", Exactly("assets/data/scripts/managers/audio_manager.tbl"),
       with_data(AudioRows)},
      {"the town map's z-order",
       Exactly("assets/data/scripts/selectors/selector_dialogs_order.tbl"),
       with_data(DialogsOrder)},
      {"the mini-games' z-order",
       Exactly("assets/data/scripts/puzzles/pzl_screen_dialog_order.tbl"), with_data(DialogsOrder)},
      {"the friend's town's z-order",
       Exactly("assets/data/scripts/selectors/friend_selector_dialogs_order.tbl"),
       with_data(DialogsOrder)},
      {"the panels' help cards", Below("assets/data/scripts/", "_desc.tbl"), with_data(HelpCards)},
      {"the download dialogs' layouts", IsDownloadLayout, with_data(DownloadLayout)},
      {"the support tools' layouts", IsSupportToolLayout, with_data(SupportToolLayout)},
      {"the quest walk's buttons",
       [](std::string_view p) {
         // Named one by one, since QuestWalkButtons tells the two files apart by name and knows no
         // third one.
         return p == "assets/data/scripts/dialogs/desc/quest_dialog_desc.tbl" ||
                p == "assets/data/scripts/dialogs/desc/quest_complete_dialog_desc.tbl";
       },
       with_data(QuestWalkButtons)},
      {"the location jump's and mini-game tools' layouts", IsJumpOrPuzzleToolLayout,
       with_data(JumpAndPuzzleToolLayout)},
      {"mini-game records",
       [](std::string_view p) {
         // The folder also holds layouts, under /desc/, and the order of the dialogs. Neither is a
         // mini-game's record, and PuzzleRecord would report them as loaded by no row.
         return p.rfind("assets/data/scripts/puzzles/", 0) == 0 && EndsWith(p, ".tbl") &&
                p.find("/desc/") == std::string_view::npos &&
                p != "assets/data/scripts/puzzles/pzl_screen_dialog_order.tbl";
       },
       with_data(PuzzleRecord)},
      {"house mastery", Exactly("assets/data/scripts/selectors/selector_house_mastering.tbl"),
       with_data(HouseMasteryData)},
      {"the friend's house dialog",
       Exactly("assets/data/scripts/dialogs/desc/house_dialog_desc.tbl"),
       with_data(HouseDialogLayout)},
      {"award destinations", Exactly("assets/data/scripts/desc/selector_award_container_desc.tbl"),
       with_data(AwardDestinations)},
      {"hidden-object locations", Below(std::string(LocationScenes::kDataFolder), ".tbl"),
       with_data(LocationData)},
      {"event dialogs", Exactly("assets/downloadable/balance.tbl"), with_data(EventDialogs)},
      {"daily award days", Exactly("assets/downloadable/balance.tbl"), with_data(DailyAwardDays)},
      {"quest tables",
       [](std::string_view p) {
         // The path's beginning includes "quests_", so quest_templates.tbl in the same folder is
         // not taken; it has its own check. The rest of the name is the release that
         // ReleaseOfQuestTable reads.
         return p.rfind("assets/data/scripts/quest/quests_", 0) == 0 && EndsWith(p, ".tbl");
       },
       with_data(QuestTables)},
      {"quest templates", Exactly("assets/data/scripts/quest/quest_templates.tbl"),
       with_data(QuestTemplateData)},
      {"event main dialogs",
       Below("assets/data/scripts/dialogs/desc/", "_event_main_dialog_desc.tbl"),
       with_data(EventMainLayout)},
      {"content packs the data names", Below("assets/", ".tbl"), with_data(DataPacks)},
      {"content packs the game waits for", Exactly(kPackTable), with_data(CodePacks)},
      {"the bank's packs",
       Exactly("assets/data/scripts/dialogs/desc/common_monetization_dlg_desc.tbl"),
       with_data(BankPacks)},
      {"the not-enough dialogs' texts",
       Below("assets/data/scripts/dialogs/desc/", "replenish_dlg_desc.tbl"),
       with_data(ReplenishTexts)},
      {"store products", Below("assets/data/scripts/store", ".tbl"), with_data(StoreProducts)},
      {"store achievement ids", Below("assets/data/scripts/store", ".tbl"),
       with_data(StoreAchievements)},
      {"reported achievement levels",
       Exactly("assets/data/scripts/achievements/achievements_data.tbl"),
       with_data(ReportedLevels)},
      {"reminder texts", Exactly("assets/data/scripts/system/string-table.tbl"),
       with_data(ReminderTexts)},
      {"the support menu's buttons", Exactly(std::string(SupportMainDialog::kLayoutUnit) + ".tbl"),
       with_data(SupportMenuLayout)},
      {"the scene support menu's tools",
       Exactly(std::string(SupportHODialog::kLayoutUnit) + ".tbl"), with_data(SupportHOMenuLayout)},
      {"the support mode's test offers",
       Exactly(std::string(SupportOffersDialog::kOffersUnit) + ".tbl"),
       with_data(SupportTestOffers)},
      {"the support mode's test chest offer",
       Exactly(std::string(SupportChestOffer::kUnit) + ".tbl"), with_data(SupportChestOfferFile)},
      {"the search-item export's scene scripts",
       Exactly(std::string(Si2Html::kSceneScriptTable) + ".tbl"), with_data(SceneScriptTable)},
      {"the support menu's drop",
       Exactly(std::string(SupportMainDialog::kThingsToDropUnit) + ".tbl"), with_data(SupportDrop)},
      {"the things' glyphs", Exactly(kThingGlyphTable), with_data(ThingGlyphTable)},
      {"the tutorial's stage settings",
       Exactly("assets/data/scripts/tutorial/tutorial_stage_settings.tbl"),
       with_data(TutorialStageSettings)},
  };
}

}  // namespace qm::testing::data_check
