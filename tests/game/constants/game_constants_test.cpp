// The shared ids and enums: the values against the game's own tables, aliases and uniqueness, the
// registration as id tables (order, idempotence, data files naming members), the derived tables
// and the name look-ups.
#include "game/common/constants/game_constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/id_tables.h"
#include "support/test_run.h"

namespace qm {
namespace {

// The C++ side carries the same values.
static_assert(EnumNumber(HOMode::Day) == 2);
// GoldPlus is a second name for the number of Taaffeite, so one switch cannot have a case for
// each. These checks run in the compiler: a changed value stops the build before a test starts.
static_assert(EnumNumber(HOMastering::GoldPlus) == EnumNumber(HOMastering::Taaffeite));
static_assert(EnumNumber(SelectorHouseMastering::Final) == 8);
static_assert(EnumNumber(AmuletState::Undefine) == -1);
static_assert(EnumNumber(SelectorSkins::FESTIVAL) == 11);
// The spelling of the value counts, not that of the name: "cemetry" and "chrismas_totem" are
// expected as they stand, and correcting them would break the build here and the rows of
// kMemberCases below.
static_assert(HousesId::Cemetery == "cemetry");
static_assert(AmuletType::WINTER_EVENT == "chrismas_totem");
static_assert(QuestType::ABSOLUITE_COUNT == "absolute_count");
static_assert(KalvoLogCause::MODE_TICK::APP_LOADING == "app_loading");
static_assert(LogMessages::NIL_VALUE == "\n\nnil value passed.");
static_assert(KithavenWishlistSize == 5);
// FindKeyedId gives an optional. Reading an empty one is not allowed in a constant expression, so
// a missing "gold" would fail to compile instead of comparing unequal.
static_assert(*FindKeyedId(ChestOfferId, "gold") == ComplectItemId::ChestPackage3);

// A value as text, for readable failures.
std::string Show(const Value& v) {
  // Quotes keep the text "5" apart from the number 5, which shows as 5.000000. Values of other
  // types show their type name alone, so nil equals nil, but two different tables would look the
  // same.
  if (v.IsString()) return '"' + v.AsString() + '"';
  if (v.IsNumber()) return std::to_string(v.AsNumber());
  return v.TypeName();
}

// Registers the id tables before each test of the fixture. The tables belong to the current run,
// so a test starts from a newly filled set; ConstantLookupsTest further down is a plain suite and
// calls the C++ look-ups without any registration.
class ConstantsTest : public testing::RunTest {
 protected:
  void SetUp() override { Constants::Initialize(); }
};

// Names are held as text because the rows go through the look-up by name. expected is a Value,
// since a table may hold texts or numbers.
struct MemberCase {
  const char* table;
  const char* name;
  Value expected;
};

// The texts and numbers the game's own tables give (the store variants, the causes, the ids and
// enums), misspellings and aliases included. The item ids the game leaves to us and the screen
// ids equal to their names are checked by their rules below instead.
const MemberCase kMemberCases[] = {
    {"Store", "APPLE", "apple"},
    {"Store", "WIN", "winrt"},
    {"SelectorSkins", "AUTUMN", 0},
    {"SelectorSkins", "WINTER_2014", 1},
    {"SelectorSkins", "HALLOWEEN", 9},
    {"SpecialItemId", "WheelFortuneToken", "special_items_token"},
    {"SpecialItemId", "CircusAmulet", "special_item_circus_reward"},
    {"SpecialItemId", "HalloweenAvatar2015", "special_item_halloween_avatar_2015"},
    {"ComplectItemId", "DiamonPackage", "complect_item_diamond_package"},
    {"ComplectItemId", "ChestPackage2", "complect_item_chest_2_package"},
    {"CollectionId", "Default", "collection_default"},
    {"HintItemId", "MagicBall", "hint_item_magic_ball"},
    {"HousesId", "Cemetery", "cemetry"},
    {"HousesId", "BakersonStreet18", "bakerson_str_18"},
    {"HousesId", "CountrySide", "countryside"},
    {"SupportLocationsId", "SplashScreen", "SupportSplashScreen"},
    {"SupportLocationsId", "TestDialogScreen", "TestDialogScreen"},
    {"KalvoLogCause", "GIFT", "gifted"},
    {"KalvoLogCause", "CONVERSION", "conversion"},
    {"KalvoLogCause", "CONVERTION", "convertion"},
    {"KalvoLogCause", "KHVL_ACTIVITY", "khvl_activitiy"},
    {"KalvoLogCause", "HELP_FRIEND", "HelpFriend"},
    {"KalvoLogCause", "CHARGE_FRIEND_TOTEM", "FriendAward_charge"},
    {"DownloadPackId", "AmbiensPack02", "AmbiensPack02"},
    {"DownloadPackId", "WinterEvent", "JobbingPlantLocation"},
    {"DialogId", "HouseNotAvailableDialog", "house_not_available_dlg"},
    {"DialogId", "SelectorPhotoPreviewDialog", "photo_preview_dialog"},
    {"DialogId", "LevelCapReachedDialog", "selector_level_cap_reached_dlg"},
    {"DialogId", "FriendInfoDialog", "friend_info_dialog"},
    {"SupportDialogId", "SupportQuestVersionViewDialog", "support_quest_version_view_dlg"},
    {"FriendActionType", "Totem", "FriendActionTotem"},
    {"HORegime", "None", 3},
    {"HOMode", "Day", 2},
    {"HOMode", "Diff", 5},
    {"HOMastering", "Unlocked", 0},
    {"HOMastering", "Taaffeite", 8},
    {"HOMastering", "GoldPlus", 8},
    {"SelectorHouseMastering", "Final", 8},
    {"SelectorHouseMastering", "Emerald", 7},
    {"TotemMastering", "Gold", 3},
    {"PuzzleType", "Move", "move"},
    {"LockType", "LEFT", 4},
    {"ScreenType", "PUZZLE_SCENE", "puzzle_scene"},
    {"HouseItemType", "BALANCE_LOC_TYPE", "balance_loc_type"},
    {"ItemType", "ARTIFACT", "artifact_item"},
    {"ItemType", "COLLECTION_FINAL", "final_item"},
    {"CollectionType", "ARTIFACT", "artifacts"},
    {"GameBonusId", "HOURGLASS", "hint_item_hourglass"},
    {"AmuletState", "Undefine", -1},
    {"AmuletState", "Delete", 5},
    {"AmuletType", "WINTER_EVENT", "chrismas_totem"},
    {"AmuletType", "HARVEST_DOWNLOAD", "halloween_download"},
    {"AmuletType", "HALLOWEEN_DOWNLOAD", "halloween_download"},
    {"AmuletType", "Zq_OVERLAY_0", "zq_overlay"},
    {"AmuletType", "HALLOWEEN_AWARD", "halloween_sweets"},
    {"ChestZqId", "SILVER", "silver"},
    {"ChestOfferMode", "GIVE_AWARD", 1},
    {"ObjectLockState", "PAUSED", 5},
    {"LocationLockState", "DOWNLOAD", 7},
    {"KhvlTabs", "NEIGHBOURS", "neighbors"},
    {"KhvlPopups", "PROFILE", "profile"},
    {"VisitFriendEvent", "ADD_EXPERIENCE_LEVEL", "add_experience_level"},
    {"SaveAccessKey", "FRIEND", "friend"},
    {"CollectionSortFilter", "NOT_FINISHED", 2},
    {"QuestType", "CUSTOM", "customary"},
    {"QuestType", "ABSOLUITE_COUNT", "absolute_count"},
    {"LANGUAGES", "ZHTW", "zh_tw"},
    {"LANGUAGES", "BR", "br"},
    {"LogMessages", "NO_SUCH_SAVE_ACCESS", "Save access tbl for such key does not exist"},
};

TEST_F(ConstantsTest, MembersHoldTheGamesValues) {
  for (const MemberCase& c : kMemberCases) {
    EXPECT_EQ(Show(IdTables::FindIdMember(c.table, c.name)), Show(c.expected))
        << c.table << "." << c.name;
  }
}

TEST_F(ConstantsTest, NestedTablesAndBareConstants) {
  TableRef cause = IdTables::FindIdTable("KalvoLogCause");
  ASSERT_NE(cause, nullptr);
  // MODE_TICK is a table inside KalvoLogCause, so the path takes two steps; GetPath follows one
  // key after the other.
  EXPECT_EQ(GetPath(Value(cause), {"MODE_TICK", "APP_LOADING"}), Value("app_loading"));
  EXPECT_EQ(GetPath(Value(cause), {"MODE_TICK", "KHVGL_PROFILE_LOAD"}),
            Value("khvl_profile_loading"));
  EXPECT_EQ(GetPath(Value(cause), {"MODE_TICK", "KHVL_FRIENDS_TAB"}), Value("friends"));
  struct SkinCase {
    const char* table;
    // The inner tables are keyed by the number of the skin, and a skin may be in one table and not
    // in another: HALLOWEEN_2014 has an EventId but no EventReward.
    SelectorSkins skin;
    Value expected;
  };
  const SkinCase skin_cases[] = {
      {"EventId", SelectorSkins::AUTUMN, ""},
      {"EventId", SelectorSkins::WINTER, "Christmas"},
      {"EventId", SelectorSkins::HALLOWEEN_2014, "Halloween"},
      {"Event", SelectorSkins::FESTIVAL, "festival"},
      {"Event", SelectorSkins::AUTUMN, Value()},
      {"EventStart", SelectorSkins::HARVEST, "start_harvest_event"},
      {"EventReward", SelectorSkins::CIRCUS, "circus_event_reward"},
      {"EventReward", SelectorSkins::HALLOWEEN_2014, Value()},
  };
  for (const SkinCase& c : skin_cases) {
    EXPECT_EQ(Show(GetPath(Value(cause), {c.table, EnumNumber(c.skin)})), Show(c.expected))
        << c.table << "[" << EnumNumber(c.skin) << "]";
  }
  // Skins without any event entry.
  for (SelectorSkins skin :
       {SelectorSkins::WINTER_2014, SelectorSkins::EASTER, SelectorSkins::VALENTINE}) {
    for (const char* table : {"EventId", "Event", "EventStart", "EventReward"}) {
      EXPECT_TRUE(GetPath(Value(cause), {table, EnumNumber(skin)}).IsNil()) << table;
    }
  }
  EXPECT_EQ(KalvoLogCause::EventId[0].value, "");

  EXPECT_EQ(IdTables::FindIdConstant("KithavenWishlistSize"), Value(5));
  EXPECT_EQ(IdTables::FindIdConstant("TabletKey"), Value("1024x768"));
  EXPECT_EQ(IdTables::FindIdConstant("SmartPhoneKey"), Value("480x320"));
  EXPECT_EQ(IdTables::FindIdConstant("DefaultValue"), Value("Default"));
  EXPECT_EQ(IdTables::FindIdConstant("DefaultVersionValue"), Value("1.0.0"));

  TableRef marketing = IdTables::FindIdTable("MarketingsAmuletsTypes");
  ASSERT_NE(marketing, nullptr);
  // A list is registered under the keys 1, 2 and on, so the order of its rows is part of what data
  // can see.
  ASSERT_EQ(marketing->Length(), 2u);
  EXPECT_EQ(marketing->Get(1), Value("marketing"));
  EXPECT_EQ(marketing->Get(2), Value("marketing_bank"));
}

TEST_F(ConstantsTest, MasteringLogTextsNameLevelsOneToEight) {
  TableRef texts = IdTables::FindIdTable("MasteringLogTexts");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->Size(), 8u);
  // Level 0 is HOMastering.Unlocked, which has no log text, so a look-up by level can come back
  // empty.
  EXPECT_TRUE(texts->Get(0).IsNil());
  EXPECT_EQ(texts->Get(1), Value("paper"));
  EXPECT_EQ(texts->Get(EnumNumber(HOMastering::Taaffeite)), Value("taaffeite"));
  EXPECT_EQ(texts->Get(EnumNumber(HOMastering::GoldPlus)), Value("taaffeite"));
  EXPECT_FALSE(FindKeyedId(MasteringLogTexts, 0).has_value());
  EXPECT_EQ(FindKeyedId(MasteringLogTexts, EnumNumber(HOMastering::GoldPlus)), "taaffeite");
}

// Every entry of the list, read from the list itself, with the registered table it lands in.
struct ListedEntry {
  std::string table;  // dotted for nested tables ("KalvoLogCause.MODE_TICK")
  std::string name;
  Value value;
  // Set for rows defined through the alias macros, whose value another name of the table already
  // holds.
  bool alias;
};

// Reads the definition file by including it with macros of its own: a row becomes a call of add,
// and the begin and end rows push and pop the table name. Entries come out in the order of the
// file, so an enum or id row added there is covered by the tests without a change here.
std::vector<ListedEntry> ListedEntries() {
  std::vector<ListedEntry> entries;
  // A stack of the tables begun and not yet ended. While MODE_TICK is open inside KalvoLogCause it
  // holds both names.
  std::vector<std::string> open;
  auto path = [&open] {
    std::string p;
    // The dot goes before each part but the first, which gives "KalvoLogCause.MODE_TICK", the form
    // that RegisteredMember splits again.
    for (const std::string& part : open) p += (p.empty() ? "" : ".") + part;
    return p;
  };
  auto add = [&](const char* name, Value value, bool alias) {
    entries.push_back({path(), name, std::move(value), alias});
  };
#define QM_MODULE(name)
#define QM_ENUM_BEGIN(T) open.push_back(#T);
#define QM_ENUM(T, N, V) add(#N, Value(V), false);
#define QM_ENUM_ALIAS(T, N, V) add(#N, Value(V), true);
#define QM_ENUM_END(T) open.pop_back();
#define QM_IDS_BEGIN(T) open.push_back(#T);
#define QM_ID(T, N, V) add(#N, Value(std::string_view(V)), false);
#define QM_ID_ALIAS(T, N, V) add(#N, Value(std::string_view(V)), true);
// No value is given for these rows: the name doubles as the id.
#define QM_ID_SELF(T, N) add(#N, Value(#N), false);
#define QM_IDS_END(T) open.pop_back();
#define QM_MAP_BEGIN(T, K, V) open.push_back(#T);
// Map and list rows add no entry, but their begin and end still push and pop, which keeps the
// stack balanced.
#define QM_MAP(T, K, V)
#define QM_MAP_END(T) open.pop_back();
#define QM_LIST_BEGIN(T, V) open.push_back(#T);
#define QM_LIST(T, V)
#define QM_LIST_END(T) open.pop_back();
#define QM_NUMBER_CONSTANT(N, V)
#define QM_TEXT_CONSTANT(N, V)
#include "game/common/constants/game_constants.def"
#include "game/common/constants/game_constants_undef.inc"
  return entries;
}

// Finds a member by the dotted path that ListedEntries makes. The first part must be a registered
// table; further parts and at last the name are followed with GetPath.
Value RegisteredMember(const std::string& dotted_table, const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Cuts at each dot and moves start past it. "KalvoLogCause.MODE_TICK" gives "KalvoLogCause" in
  // the loop and "MODE_TICK" after it; a name without a dot skips the loop and is the single part.
  for (std::size_t dot; (dot = dotted_table.find('.', start)) != std::string::npos; start = dot + 1)
    parts.push_back(dotted_table.substr(start, dot - start));
  parts.push_back(dotted_table.substr(start));
  Value table(IdTables::FindIdTable(parts[0]));
  for (std::size_t i = 1; i < parts.size(); ++i) table = GetPath(table, {Value(parts[i])});
  return GetPath(table, {Value(name)});
}

TEST_F(ConstantsTest, EveryListedEntryIsRegistered) {
  std::map<std::string, std::size_t> sizes;
  for (const ListedEntry& e : ListedEntries()) {
    EXPECT_EQ(Show(RegisteredMember(e.table, e.name)), Show(e.value)) << e.table << "." << e.name;
    // Alias rows count too: HOMastering has nine numbers from 0 to 8 and GoldPlus on top, which
    // makes 10. Rows of MODE_TICK go to their own dotted name, not to the 38 of KalvoLogCause.
    ++sizes[e.table];
  }
  // Row counts the game's tables give.
  const std::map<std::string, std::size_t> expected_sizes = {
      {"DialogId", 92},
      {"SupportDialogId", 7},
      {"HousesId", 19},
      {"PuzzlesId", 17},
      {"SupportLocationsId", 9},
      {"LocationsId", 91},
      {"AmuletType", 31},
      {"SpecialItemId", 25},
      {"ComplectItemId", 17},
      {"HintItemId", 27},
      {"QuestType", 21},
      {"LANGUAGES", 12},
      {"DownloadPackId", 23},
      {"KalvoLogCause", 38},
      {"KalvoLogCause.MODE_TICK", 15},
      {"HOMastering", 10},
      {"SelectorHouseMastering", 10},
      {"SelectorSkins", 12},
      {"AmuletItemId", 102},
      {"VisitFriendEvent", 14},
      {"KeyItemId", 7},
      {"EnergyItemId", 6},
      {"StrengthItemId", 4},
      {"TotemItemId", 12},
      {"OtherItemId", 9},
      {"ArtifactItemId", 4},
      {"GameBonusId", 9},
      {"ItemType", 13},
      {"KhvlTabs", 7},
      {"AmuletState", 7},
  };
  // operator[] gives 0 for a table that had no rows, so a renamed or dropped table shows as a
  // wrong size.
  for (const auto& [table, size] : expected_sizes) EXPECT_EQ(sizes[table], size) << table;
}

TEST_F(ConstantsTest, ValuesAreUniqueExceptTheAliases) {
  std::map<std::string, std::set<std::string>> seen;  // table -> values of the first names
  std::vector<ListedEntry> aliases;
  // The prefix keeps a text of digits apart from the same number. The listed values are texts or
  // numbers, so no other type is handled.
  auto key = [](const Value& v) {
    return v.IsString() ? "s:" + v.AsString() : "n:" + std::to_string(v.AsNumber());
  };
  for (const ListedEntry& e : ListedEntries()) {
    // Aliases wait until the first names are in, so that the check below does not depend on where
    // an alias stands in its table.
    if (e.alias) {
      aliases.push_back(e);
      continue;
    }
    // insert reports false when the value is there already. The sets are kept per table, so two
    // tables may hold the same text.
    EXPECT_TRUE(seen[e.table].insert(key(e.value)).second)
        << e.table << "." << e.name << " repeats a value";
  }
  // Exactly the aliases the game has, each sharing a value another name of its table holds.
  std::set<std::string> alias_names;
  for (const ListedEntry& e : aliases) {
    alias_names.insert(e.table + "." + e.name);
    EXPECT_TRUE(seen[e.table].count(key(e.value))) << e.table << "." << e.name;
  }
  // Comparing the full set means that an alias added to or removed from the definitions has to be
  // changed here as well.
  EXPECT_EQ(alias_names,
            (std::set<std::string>{"HOMastering.GoldPlus", "SelectorHouseMastering.Final",
                                   "AmuletType.HARVEST_DOWNLOAD"}));
}

TEST_F(ConstantsTest, ItemIdsCarryTheirKindsPrefixAndAreUniqueAcrossKinds) {
  const std::pair<const char*, const char*> prefixes[] = {
      {"KeyItemId", "key_item_"},      {"AmuletItemId", "amulet_"},   {"EnergyItemId", "energy_"},
      {"StrengthItemId", "strength_"}, {"HintItemId", "hint_"},       {"TotemItemId", "totem_"},
      {"ComplectItemId", "complect_"}, {"SpecialItemId", "special_"}, {"OtherItemId", ""},
      {"ArtifactItemId", "artifact_"},
  };
  // One set for the whole test: an id must be unique over the ten tables, so that it names an item
  // without its kind.
  std::set<std::string> all;
  for (const auto& [table, prefix] : prefixes) {
    TableRef ids = IdTables::FindIdTable(table);
    ASSERT_NE(ids, nullptr) << table;
    for (const auto& [name, id] : ids->Entries()) {
      ASSERT_TRUE(id.IsString());
      EXPECT_EQ(id.AsString().rfind(prefix, 0), 0u) << table << "." << name.AsString();
      EXPECT_TRUE(all.insert(id.AsString()).second) << id.AsString() << " names two items";
    }
  }
  // The single hint charges are the bonus ids.
  for (const auto& [name, bonus] : IdTables::FindIdTable("GameBonusId")->Entries()) {
    // Compares values, not names: GameBonusId.HOURGLASS holds "hint_item_hourglass", and some
    // member of HintItemId must hold the same text.
    bool found = false;
    for (const auto& [hint_name, hint] : IdTables::FindIdTable("HintItemId")->Entries())
      found = found || hint == bonus;
    EXPECT_TRUE(found) << name.AsString();
  }
}

TEST_F(ConstantsTest, ScreenIdsEqualTheirNamesButSupportScreensDoNot) {
  for (const char* table : {"LocationsId", "PuzzlesId"}) {
    for (const auto& [name, id] : IdTables::FindIdTable(table)->Entries()) EXPECT_EQ(name, id);
  }
  // Both tables have a SplashScreen. The support one holds "SupportSplashScreen", so the id alone
  // tells the two screens apart.
  EXPECT_NE(SupportLocationsId::SplashScreen, LocationsId::SplashScreen);
  EXPECT_EQ(LocationsId::SplashScreen, "SplashScreen");
}

TEST_F(ConstantsTest, DerivedTables) {
  TableRef chest = IdTables::FindIdTable("ChestOfferId");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->Size(), 3u);
  EXPECT_EQ(chest->Get("bronze"), IdTables::FindIdMember("ComplectItemId", "ChestPackage1"));
  EXPECT_EQ(chest->Get("silver"), Value("complect_item_chest_2_package"));
  EXPECT_EQ(chest->Get("gold"), Value("complect_item_chest_3_package"));
  EXPECT_TRUE(chest->Get("platinum").IsNil());
  EXPECT_TRUE(chest->Get("Gold").IsNil());

  TableRef packs = IdTables::FindIdTable("EventDownloadPacks");
  ASSERT_NE(packs, nullptr);
  EXPECT_EQ(packs->Size(), 4u);
  const std::pair<SelectorSkins, const char*> expected[] = {
      {SelectorSkins::HARVEST, "HarvestEvent"},
      {SelectorSkins::HALLOWEEN, "HalloweenEvent"},
      {SelectorSkins::WINTER, "WinterEvent"},
      {SelectorSkins::FESTIVAL, "FestivalEvent"},
  };
  for (const auto& [skin, pack] : expected) {
    // pack is the member's name, not its value: WINTER leads to WinterEvent, whose id is
    // "JobbingPlantLocation".
    EXPECT_EQ(packs->Get(EnumNumber(skin)), IdTables::FindIdMember("DownloadPackId", pack));
  }
}

TEST_F(ConstantsTest, RegistersInTheModulesOrderAndOncePerRun) {
  // A reference into the state of the current run, so the size read after the second Initialize
  // below is the live one.
  const auto& order = qm::Run().Get<Constants::State>().registered;
  auto at = [&order](const std::string& name) {
    auto it = std::find(order.begin(), order.end(), name);
    EXPECT_NE(it, order.end()) << name;
    // A missing name has already failed above; its position is then the size of the list, after
    // the names that were found.
    return it - order.begin();
  };
  const char* modules[] = {"Store",    "SelectorSkins",   "SpecialItemId",    "ArtifactItemId",
                           "HousesId", "LocationsId",     "KalvoLogCause",    "DownloadPackId",
                           "DialogId", "SupportDialogId", "FriendActionType", "HORegime"};
  for (std::size_t i = 1; i < std::size(modules); ++i) {
    EXPECT_LT(at(modules[i - 1]), at(modules[i])) << modules[i - 1] << " before " << modules[i];
  }
  // Derived tables have to come after the tables whose members they use.
  EXPECT_LT(at("ComplectItemId"), at("ChestOfferId"));
  EXPECT_LT(at("SelectorSkins"), at("EventDownloadPacks"));
  EXPECT_LT(at("DownloadPackId"), at("EventDownloadPacks"));

  TableRef mode = IdTables::FindIdTable("HOMode");
  std::size_t count = order.size();
  Constants::Initialize();
  EXPECT_EQ(order.size(), count);
  // The same table object, not an equal copy: references taken before the second call stay good.
  EXPECT_EQ(IdTables::FindIdTable("HOMode"), mode);

  // Becomes the current run and has no id tables yet. Its Initialize builds new ones, so a change
  // to a table in one run cannot show in another.
  qm::testing::TestRun fresh;
  EXPECT_EQ(IdTables::FindIdTable("HOMode"), nullptr);
  Constants::Initialize();
  EXPECT_NE(IdTables::FindIdTable("HOMode"), nullptr);
  EXPECT_NE(IdTables::FindIdTable("HOMode"), mode);
}

TEST_F(ConstantsTest, DataFilesNameMembers) {
  DataReadResult read = ReadDataText(R"(scene = {
  mode = HOMode.Day,
  [HOMode.Night] = { HOMastering.GoldPlus, SelectorHouseMastering.Final },
  house = HousesId.Cemetery,
  cause = KalvoLogCause.CONVERTION,
  [TabletKey] = { rect = { 0, 0, 10, 10 } },
  fallback = DefaultValue,
})",
                                     "scene.tbl");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.table->Get("mode"), Value(2));
  // HOMode.Night is the number 1, so the first key picks the inner list and the second its
  // elements; both members there have the value 8.
  EXPECT_EQ(GetPath(Value(read.table), {1, 1}), Value(8));
  EXPECT_EQ(GetPath(Value(read.table), {1, 2}), Value(8));
  EXPECT_EQ(read.table->Get("house"), Value("cemetry"));
  EXPECT_EQ(read.table->Get("cause"), Value("convertion"));
  EXPECT_EQ(GetPath(Value(read.table), {"1024x768", "rect", 3}), Value(10));
  EXPECT_EQ(read.table->Get("fallback"), Value("Default"));

  // No table Modes is registered. The read must fail with file and line rather than leave x unset.
  DataReadResult unknown = ReadDataText("t = { x = Modes.Day }", "bad.tbl");
  EXPECT_FALSE(unknown);
  EXPECT_NE(unknown.error.find("bad.tbl:1"), std::string::npos) << unknown.error;
}

TEST(ConstantLookupsTest, NamesByNumber) {
  struct Case {
    // A Value, because the look-ups also have to cope with nil, fractions, texts and numbers out
    // of range.
    Value number;
    std::string_view regime;
    std::string_view mode;
  };
  const Case cases[] = {
      {Value(), "", "Day"}, {1, "Text", "Night"}, {2, "Image", "Day"}, {3, "None", "Ice"},
      {4, "", "Mirror"},    {5, "", "Diff"},      {7, "", ""},         {0, "", ""},
      {2.5, "", ""},        {"2", "", ""},        {-1, "", ""},
  };
  for (const Case& c : cases) {
    // For nil the mode look-up falls back to Day and the regime look-up has no fallback; 2.5 and
    // the text "2" are not taken for 2.
    EXPECT_EQ(HORegimeGetTextValue(c.number), c.regime) << c.number.TypeName();
    EXPECT_EQ(HOModeGetTextValue(c.number), c.mode) << c.number.TypeName();
  }
  EXPECT_EQ(HOModeGetTextValue(), "Day");
  EXPECT_EQ(HOModeGetTextValue(HOMode::Mirror), "Mirror");
  EXPECT_EQ(HORegimeGetTextValue(HORegime::Image), "Image");
}

TEST(ConstantLookupsTest, PuzzleTypeTextMatchesTheExactValue) {
  // The value "time" is matched, not the member name "Time".
  const std::pair<Value, std::string> cases[] = {
      {"time", "Puzzle_Time"},
      {"move", "Puzzle_Move"},
      {"Time", ""},
      {"Move", ""},
      {"", ""},
      {Value(), ""},
      {1, ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(PuzzleTypeTextValue(value), text);
  EXPECT_EQ(PuzzleTypeTextValue(PuzzleType::Time), "Puzzle_Time");
}

TEST(ConstantLookupsTest, EventDownloadPackOfASkin) {
  // A skin without a pack gives an empty optional, not an error, and so does 12, one past
  // FESTIVAL. The text "10" and 10.5 are not converted.
  const std::pair<Value, std::optional<std::string_view>> cases[] = {
      {EnumNumber(SelectorSkins::AUTUMN), std::nullopt},
      {EnumNumber(SelectorSkins::WINTER_2014), std::nullopt},
      {EnumNumber(SelectorSkins::WINTER), "JobbingPlantLocation"},
      {EnumNumber(SelectorSkins::HARVEST), "VillageLocation"},
      {EnumNumber(SelectorSkins::HALLOWEEN), "FarmLocation"},
      {EnumNumber(SelectorSkins::FESTIVAL), "Street17Location"},
      {12, std::nullopt},
      {"10", std::nullopt},
      {10.5, std::nullopt},
  };
  for (const auto& [skin, pack] : cases) EXPECT_EQ(GetEventDownloadPackId(skin), pack);
  EXPECT_EQ(GetEventDownloadPackId(SelectorSkins::WINTER), "JobbingPlantLocation");
  try {
    // Nil is treated differently from an unknown skin: it throws, with the text of
    // LogMessages::NIL_VALUE. The test catches it by hand to compare that text.
    GetEventDownloadPackId(Value());
    ADD_FAILURE() << "a missing skin must stop";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "\n\nnil value passed.");
  }
}

TEST(ConstantLookupsTest, JapaneseLanguage) {
  EXPECT_TRUE(LANGUAGES::isJapanLanguage("ja"));
  EXPECT_FALSE(LANGUAGES::isJapanLanguage("ko"));
  EXPECT_FALSE(LANGUAGES::isJapanLanguage("JA"));
  EXPECT_FALSE(LANGUAGES::isJapanLanguage(""));
}

}  // namespace
}  // namespace qm
