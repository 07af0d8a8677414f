// The shipped data holds together: every data file reads, and every item, collection, location,
// house, picture, text and screen row it names resolves. A copy of the installation with one id
// broken shows that each break is found and named by its file and id; the check's reading of the
// game code finds the texts and fonts it names by literals.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data_check/data_check.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing::data_check {
namespace {

namespace fs = std::filesystem;

// Breaks in data that other parts of the game own; each goes once it is mended.
const std::vector<KnownBreak> kKnownBreaks = {};

// Gives "file: 'id' what". A break without an id, such as that of a file that does not read,
// leaves out the quotes and the blank after them, so the line reads "file: what".
std::string Describe(const Break& b) {
  return b.file + ": " + (b.id.empty() ? std::string() : "'" + b.id + "' ") + b.what;
}

// Compares in both directions: a break that no entry of kKnownBreaks matches fails the test, and
// so does an entry that no break matches. With the list empty, the second direction has nothing to
// do and every break found is a failure.
TEST(ShippedData, EveryIdResolves) {
  // The sprites' pictures are those the build's art tool drew.
  std::vector<FileCheck> checks = ShippedDataChecks();
  // The checks of drawn files are added by hand because each takes the folder its files were drawn
  // into, which lies outside the source tree's own data paths that the checks look at.
  checks.push_back(SpriteArtCheck(QM_ART_DIR));
  checks.push_back(BarPicturesCheck(QM_ART_DIR));
  // The sounds are those the build's sound tool drew.
  checks.push_back(DrawnSoundCheck(QM_SOUND_DIR));
  // This run reads the source folder itself, not a copy, so the test must not write below it.
  const std::vector<Break> breaks = CheckInstallation(QM_SOURCE_DIR, checks);
  // Holds positions in kKnownBreaks, not the breaks themselves; the last loop asks it which
  // entries were met. A set keeps a position once even when several breaks match the same entry.
  std::set<std::size_t> seen;
  // Collects the unexpected breaks instead of failing at the first, so one run shows the whole
  // list.
  std::ostringstream unexpected;
  for (const Break& found : breaks) {
    bool known = false;
    // The loop goes on after a match on purpose: where two entries match one break, both must be
    // marked as seen, or the second would be called mended below.
    for (std::size_t i = 0; i < std::size(kKnownBreaks); ++i)
      if (Matches(kKnownBreaks[i], found)) {
        seen.insert(i);
        known = true;
      }
    if (!known) unexpected << "\n  " << Describe(found);
  }
  // Comparing the text with an empty one, rather than counting breaks, makes the failure message
  // carry each file, id and reason.
  EXPECT_EQ(unexpected.str(), "") << "breaks in the shipped data:";
  // Keeps the list of known breaks from outliving its reasons: an entry stays valid only while the
  // check still reports something that matches it.
  for (std::size_t i = 0; i < std::size(kKnownBreaks); ++i)
    EXPECT_TRUE(seen.count(i)) << "mended, so no longer a known break: " << kKnownBreaks[i].file
                               << " " << kKnownBreaks[i].id;
}

// A copy of the shipped assets with one change made to one file.
struct BrokenCopy {
  // Becomes the last part of the test's name through the lambda at the end of the list, so
  // GoogleTest needs it to be unique there and made of letters, digits and underscores; a blank or
  // a dash is refused.
  const char* name;
  // Path from the source folder, and the same path inside the copy. One that starts with src/ also
  // makes the test copy the game code.
  const char* file;
  // Must stand in the shipped file to the letter, blanks and line breaks included. Only its first
  // occurrence is changed, so it has to be long enough to hit the intended place: the content
  // server case runs on into the key of the next entry for its size of 98304.
  const char* find;
  // An empty text deletes what was found. Where a case is not about an unreadable file, the result
  // must still parse: "SearchItems = {}, Unused = {" empties the list but keeps the old rows under
  // another key, so the braces still balance.
  const char* replace;
  // Its file is where the break is reported, which need not be the file that was changed:
  // MissingSprite takes a row out of interface.res and expects the break in energy_items.tbl,
  // which names that sprite.
  Break expected;  // `what` is not compared
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCopy& c, std::ostream* os) {
  *os << c.name;
}

// Needs no members: each case gets a fixture object of its own, and the copy it works on is made
// inside the test.
class BrokenCopyTest : public ::testing::TestWithParam<BrokenCopy> {};

// Copies the needed folders, changes one text in the copy, runs the check over the copy and looks
// for the expected break among the results. Further breaks are allowed, since one change can upset
// several rules at once.
TEST_P(BrokenCopyTest, TheBreakIsNamedByItsFileAndId) {
  const BrokenCopy& c = GetParam();
  // A root for each case keeps the changes apart from one another and from the source folder,
  // which other tests read.
  TempDir root;
  // Assets alone would not do: one case changes the content server's index below services, and
  // several change the glyph table in tools/art. src/game is copied only on demand, which spares
  // the other cases that work.
  std::vector<std::string> folders = {"assets", "services", "tools/art"};
  // The game code, where the case breaks it or names it.
  if (std::string_view(c.file).starts_with("src/") || c.expected.file.starts_with("src/"))
    folders.push_back("src/game");
  for (const std::string& folder : folders) {
    // A recursive fs::copy makes the target folder itself but not the folders above it, so for
    // "tools/art" the folder "tools" must be there first. For "assets" the parent is the root,
    // which already exists, and the call does nothing.
    fs::create_directories((root.path() / folder).parent_path());
    fs::copy(fs::path(QM_SOURCE_DIR) / folder, root.path() / folder, fs::copy_options::recursive);
  }
  const std::string path = root.File(c.file);
  // The file is read from the copy, so this must come after the folders are copied.
  std::string text = TempDir::Read(path);
  const std::size_t at = text.find(c.find);
  // Stops the case when the shipped data has changed and no longer holds the text. Going on would
  // make replace() throw std::out_of_range for a position of npos, and a silent skip would leave a
  // case that tests nothing.
  ASSERT_NE(at, std::string::npos) << c.find;
  // The length is that of the text looked for, not of its replacement, so the two may differ:
  // "amount = 1, " can vanish from a row without touching what follows it.
  text.replace(at, std::string(c.find).size(), c.replace);
  root.Write(c.file, text);

  // Checks the copy's root, so the paths in the breaks are relative to it and compare equal to
  // those written in the cases.
  const std::vector<Break> breaks = CheckInstallation(root.path().string());
  // Only file and id decide; the wording of a break may change without touching the cases, which
  // therefore leave `what` empty.
  bool found = false;
  for (const Break& b : breaks)
    found = found || (b.file == c.expected.file && b.id == c.expected.id);
  EXPECT_TRUE(found) << "expected " << Describe(c.expected);
}

// The expected id follows one of two patterns. It is the new, wrong name where the change makes
// the data point at nothing: "NowhereLocation" replaces a known location and is reported itself.
// It is the name of what was left incomplete where the change takes something away: without its
// energy row, "energy_item_match" is reported. Rows without a name of their own get a path, as in
// "wheel_of_fortune.list_rewards.5", and the unreadable file has an empty id. A change to a
// shipped row quoted here needs the same change in its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCopyTest,
    ::testing::Values(
        BrokenCopy{
            "MissingSprite",
            "assets/data/res/interface.res",
            "    energy_item_match_spr = { w = 96, h = 96 },\n",
            "",
            {"assets/data/scripts/items_data/energy_items.tbl", "energy_item_match_spr", ""}},
        BrokenCopy{"ASpriteNamedOnlyInCode",
                   "src/game/ui/progress/experience_level_up_dialog.cpp",
                   "\"energy_upgraded_icon_spr\"",
                   "\"energy_upgraded_icon_planted_spr\"",
                   {"src/game/ui/progress/experience_level_up_dialog.cpp",
                    "energy_upgraded_icon_planted_spr", ""}},
        // a quest's icon: none at all, or the default picture while a task of it names its own
        BrokenCopy{
            "AQuestWithoutAnIcon",
            "assets/data/scripts/quest/quests_1_7.tbl",
            "{ id = \"play_scene\", img = \"amulet_item_spring_spr\" }",
            "{ id = \"play_scene\" }",
            {"assets/data/scripts/quest/quests_1_7.tbl", "StoryLineQuest_EventSpring2015_1", ""}},
        BrokenCopy{"AQuestShowingTheDefaultIconWhileATaskNamesItsOwn",
                   "assets/data/scripts/quest/quests_1_0.tbl",
                   "zoominout_task_2_desc\", img = \"icon_quest_zoom_spr\"",
                   "zoominout_task_2_desc\", img = \"icon_quest_default_spr\"",
                   {"assets/data/scripts/quest/quests_1_0.tbl", "StoryLineQuest_ZoomInOut", ""}},
        // two quests of the first release showing one picture in the quest column
        BrokenCopy{"TwoFirstQuestsShowingOnePicture",
                   "assets/data/scripts/quest/quests_1_0.tbl",
                   "{ id = \"play_porch\", img = \"quest_icon_wallet_spr\" }",
                   "{ id = \"play_porch\", img = \"quest_icon_lost_key_spr\" }",
                   {"assets/data/scripts/quest/quests_1_0.tbl", "StoryLineQuest_FoundWallet", ""}},
        BrokenCopy{"ASearchTaskWithoutAPicture",
                   "assets/data/scripts/quest/quests_1_0.tbl",
                   "{ id = \"play_hospital\", img = \"quest_icon_hospital_rounds_spr\" }",
                   "{ id = \"play_hospital\" }",
                   {"assets/data/scripts/quest/quests_1_0.tbl",
                    "StoryLineQuest_HospitalRounds.play_hospital", ""}},
        BrokenCopy{"AThingWithoutAGlyph",
                   "tools/art/thing_glyphs.tbl",
                   "  anchor = { glyph = \"U+2693\" },\n",
                   "",
                   {"assets/data/scripts/locations/loc_apartments.tbl", "anchor", ""}},
        BrokenCopy{"TwoThingsOfASceneDrawnFromOneGlyph",
                   "tools/art/thing_glyphs.tbl",
                   "anchor = { glyph = \"U+2693\" }",
                   "anchor = { glyph = \"U+1F511\" }",
                   {"assets/data/scripts/locations/loc_classroom.tbl", "anchor", ""}},
        BrokenCopy{"AThingWhoseLaidOverGlyphAnotherThingIsDrawnFrom",
                   "tools/art/thing_glyphs.tbl",
                   "anchor = { glyph = \"U+2693\" }",
                   "anchor = { glyph = \"U+2693\", over = \"U+1F511\" }",
                   {"assets/data/scripts/locations/loc_classroom.tbl", "anchor", ""}},
        BrokenCopy{"AGlyphNotWrittenAsACodePoint",
                   "tools/art/thing_glyphs.tbl",
                   "apple = { glyph = \"U+1F34E\" }",
                   "apple = { glyph = \"1F34E\" }",
                   {"tools/art/thing_glyphs.tbl", "apple", ""}},
        BrokenCopy{
            "MissingText",
            "assets/data/scripts/system/string-table.tbl",
            "    energy_item_torch_lbl = \"Torch\",\n",
            "",
            {"assets/data/scripts/items_data/energy_items.tbl", "items.energy_item_torch_lbl", ""}},
        BrokenCopy{
            "ACatHintOnACatOfAnotherScene",
            "assets/data/scripts/tutorial/tutorial_stage_settings.tbl",
            "PorchLocation = \"loc_porch_cat_1\"",
            "PorchLocation = \"loc_platform_cat_2\"",
            {"assets/data/scripts/tutorial/tutorial_stage_settings.tbl", "PorchLocation", ""}},
        BrokenCopy{"APhoneHintWithAnUnknownText",
                   "assets/data/scripts/tutorial/tutorial_stage_settings.tbl",
                   "[\"480x320\"] = { radius = 15, offset = { 197, 13 } }",
                   "[\"480x320\"] = { radius = 15, offset = { 197, 13 }, text = "
                   "\"tutorial_nowhere_lbl\" }",
                   {"assets/data/scripts/tutorial/tutorial_stage_settings.tbl",
                    "tutorial_nowhere_lbl", ""}},
        BrokenCopy{"UnknownLocation",
                   "assets/data/scripts/locations_in_house.tbl",
                   "id = LocationsId.PlatformLocation,",
                   "id = \"NowhereLocation\",",
                   {"assets/data/scripts/locations_in_house.tbl", "NowhereLocation", ""}},
        BrokenCopy{"WheelPrizeWithoutAmount",
                   "assets/downloadable/balance.tbl",
                   "{ item_id = EnergyItemId.Lighter, amount = 1, chance = 10 }",
                   "{ item_id = EnergyItemId.Lighter, chance = 10 }",
                   {"assets/downloadable/balance.tbl", "wheel_of_fortune.list_rewards.5", ""}},
        BrokenCopy{
            "TotemAwardKindWithoutAPicture",
            "assets/downloadable/balance.tbl",
            "{ award_type = \"energy\", { quantity = 10 } },",
            "{ award_type = \"sweets\", { quantity = 10 } },",
            {"assets/data/scripts/items_data/totem_items.tbl", "totem_amusement_park grade 1", ""}},
        BrokenCopy{"UnknownItemInTheBalance",
                   "assets/downloadable/balance.tbl",
                   "\"tool_item_rope\"",
                   "\"tool_item_lasso\"",
                   {"assets/downloadable/balance.tbl", "tool_item_lasso", ""}},
        BrokenCopy{"EnergyItemWithoutAnAmount",
                   "assets/downloadable/balance.tbl",
                   "[EnergyItemId.Match] = { energy = 5 },",
                   "",
                   {"assets/data/scripts/items_data/energy_items.tbl", "energy_item_match", ""}},
        BrokenCopy{"ShopRecordWithAStampPriceOf0",
                   "assets/downloadable/balance.tbl",
                   "EnergyItemId.Lighter, quantity = 1,\n        price = { premium_money = 3 }",
                   "EnergyItemId.Lighter, quantity = 1,\n        price = { premium_money = 0 }",
                   {"assets/downloadable/balance.tbl", "energy_item_lighter", ""}},
        BrokenCopy{"EnergyShopOfThreeRows",
                   "assets/downloadable/balance.tbl",
                   "    { id = EnergyItemId.Torch, item_id = EnergyItemId.Torch, quantity = 1,\n"
                   "      price = { premium_money = 7 } },\n",
                   "",
                   {"assets/downloadable/balance.tbl", "small_shop_items", ""}},
        BrokenCopy{"UnshippedParticleFile",
                   "assets/data/scripts/screens/screen_registry.tbl",
                   "\"assets/particles/puzzle/medallionpuzzle.ptc\"",
                   "\"assets/particles/puzzle/medallion.ptc\"",
                   {"assets/data/scripts/screens/screen_registry.tbl", "MedallionPuzzle", ""}},
        BrokenCopy{"UnshippedAmbient",
                   "assets/data/scripts/managers/audio_manager.tbl",
                   "DungeonLocation = { path = \"crypt_ambient.tbl\"",
                   "DungeonLocation = { path = \"dungeon_ambient.tbl\"",
                   {"assets/data/scripts/managers/audio_manager.tbl", "DungeonLocation", ""}},
        BrokenCopy{"LocationItemWithoutPicture",
                   "assets/data/scripts/locations/loc_kitchen.tbl",
                   "sprite = \"loc_kitchen_candle_spr\"",
                   "sprite = \"loc_kitchen_candel_spr\"",
                   {"assets/data/scripts/locations/loc_kitchen.tbl", "KitchenLocation", ""}},
        BrokenCopy{"LocationPieceWithoutPicture",
                   "assets/data/scripts/locations/loc_kitchen.tbl",
                   "full_sprite = \"loc_kitchen_candle_full_1_spr\"",
                   "full_sprite = \"loc_kitchen_candle_ful_1_spr\"",
                   {"assets/data/scripts/locations/loc_kitchen.tbl", "KitchenLocation", ""}},
        BrokenCopy{"LocationWithNothingToFind",
                   "assets/data/scripts/locations/loc_kitchen.tbl",
                   "  SearchItems = {",
                   "  SearchItems = {}, Unused = {",
                   {"assets/data/scripts/locations/loc_kitchen.tbl", "KitchenLocation", ""}},
        BrokenCopy{"UnshippedLocationData",
                   "assets/data/scripts/screens/screen_registry.tbl",
                   "reload_unit = \"assets/data/scripts/locations/loc_kitchen\"",
                   "reload_unit = \"assets/data/scripts/locations/loc_kitchin\"",
                   {"assets/data/scripts/screens/screen_registry.tbl", "KitchenLocation", ""}},
        BrokenCopy{"EventTaskRowWithoutItsBell",
                   "assets/data/scripts/dialogs/desc/festival_event_main_dialog_desc.tbl",
                   "bell_img = {",
                   "bell = {",
                   {"assets/data/scripts/dialogs/desc/festival_event_main_dialog_desc.tbl",
                    "1024x768", ""}},
        BrokenCopy{"DeckLevelWithoutItsSingleCard",
                   "assets/data/scripts/puzzles/card_puzzle.tbl",
                   "{ 2, 1, 1, 3, 3, 4, 4 },",
                   "{ 5, 1, 1, 3, 3, 4, 4 },",
                   {"assets/data/scripts/puzzles/card_puzzle.tbl", "MatchCardPuzzle", ""}},
        BrokenCopy{"SkipQueueWithoutACard",
                   "assets/data/scripts/puzzles/rune_puzzle.tbl",
                   "skip_queue = { 1, 2,",
                   "skip_queue = { 2,",
                   {"assets/data/scripts/puzzles/rune_puzzle.tbl", "MatchRunePuzzle", ""}},
        BrokenCopy{"BonusShopListOfTwoPacks",
                   "assets/downloadable/balance.tbl",
                   "{ HintItemId.Pawn, HintItemId.Pawn5, HintItemId.Pawn10 }",
                   "{ HintItemId.Pawn, HintItemId.Pawn5 }",
                   {"assets/downloadable/balance.tbl", "hint_item_pawn", ""}},
        BrokenCopy{"EventPackNotInThePackSettings",
                   "assets/build-pack-settings.json",
                   "\"FarmLocation\": {",
                   "\"FarmLocationPack\": {",
                   {"assets/data/scripts/downloads.tbl", "FarmLocation", ""}},
        BrokenCopy{"EventPackNotWholeOnTheContentServer",
                   "services/content/content.zqe-games.example/quillmarsh/downloads/index.json",
                   "\"size\": 98304\n  },\n  \"loc_street17",
                   "\"size\": 98303\n  },\n  \"loc_street17",
                   {"assets/data/scripts/downloads.tbl", "JobbingPlantLocation", ""}},
        BrokenCopy{"PackageOfThreeKinds",
                   "assets/downloadable/balance.tbl",
                   "{ id = HintItemId.Pawn, type = \"hints\", quantity = 3 },",
                   "{ id = HintItemId.Pawn, type = \"hints\", quantity = 3 },"
                   " { id = EnergyItemId.Torch, type = \"energy\", quantity = 1 },",
                   {"assets/data/scripts/items_data/complect_items.tbl",
                    "complect_item_harvest_package", ""}},
        BrokenCopy{
            "AmuletWithoutBalanceData",
            "assets/downloadable/balance.tbl",
            "    [AmuletItemId.ExpBoostBig] = { action_time = 10800, use_data = { "
            "increase_experience = 25 } },\n",
            "",
            {"assets/data/scripts/items_data/amulet_items.tbl", "amulet_item_eye_wisdom_big", ""}},
        BrokenCopy{"DailyAwardDayThatPaysNothing",
                   "assets/downloadable/balance.tbl",
                   "    { premium = 1 },\n    { money = 200 },",
                   "    { },\n    { money = 200 },",
                   {"assets/downloadable/balance.tbl", "daily_awards day 2", ""}},
        BrokenCopy{"DeckSoundNotInTheEffectsDescription",
                   "assets/audio/sound/effects.ini",
                   "card_pzl_found_snd = effects/card_pair.wav\n",
                   "",
                   {"assets/data/scripts/puzzles/card_puzzle.tbl", "card_pzl_found_snd", ""}},
        BrokenCopy{"CollectionItemWithoutAPlace",
                   "assets/downloadable/balance.tbl",
                   "\"collection_detective_handcuffs\"",
                   "\"tool_item_wire\"",
                   {"assets/downloadable/balance.tbl", "collection_detective_handcuffs", ""}},
        BrokenCopy{"ATargetOfOneWithoutItsTexts",
                   "assets/downloadable/balance.tbl",
                   "achievement_quest_completed_01 = { amount = 10,",
                   "achievement_quest_completed_01 = { amount = 1,",
                   {"assets/data/scripts/achievements/achievements_data.tbl",
                    "achievement_quest_completed_01", ""}},
        BrokenCopy{"AQuestGivenAnotherReleaseThanItsTables",
                   "assets/data/scripts/quest/quests_1_3.tbl",
                   "update_ver = \"1.3\"",
                   "update_ver = \"1.2\"",
                   {"assets/data/scripts/quest/quests_1_3.tbl", "StoryLineQuest_GooglePlay", ""}},
        // Release 1.3's quests left out of the registry: the fourth version jump finds none.
        BrokenCopy{"AVersionJumpThatFindsNoQuest",
                   "assets/data/scripts/quest/quests_1_3.tbl",
                   "  story_line_quests = {\n",
                   "  story_line_quests = {},\n  left_out = {\n",
                   {"assets/data/scripts/dialogs/desc/support_quest_version_view_dlg_desc.tbl",
                    "480x320.show_update_quests_btns.4", ""}},
        BrokenCopy{"UnreadableFile",
                   "assets/data/scripts/houses.tbl",
                   "Houses = {",
                   "Houses = {{",
                   {"assets/data/scripts/houses.tbl", "", ""}}),
    [](const ::testing::TestParamInfo<BrokenCopy>& info) { return std::string(info.param.name); });

// ---- the reading of the game code: the texts it names through GetString with literal ids and
// the literals named like fonts

struct TextCallCase {
  const char* name;
  // Game code as plain text: it is handed to the reader as a string and never compiled, so the
  // names in it need no declaration.
  const char* source;
  // Pairs of section and id in the order of the calls. The section is empty for a GetString with
  // one argument; an empty list means that no call counts.
  std::vector<CodeText> expected;
};

// Each case type needs its own overload, as GoogleTest picks it by the type of the parameter.
void PrintTo(const TextCallCase& c, std::ostream* os) {
  *os << c.name;
}

// Its own fixture type ties the text call cases to this suite; a value-parameterized test runs
// once for every case instantiated for its fixture.
class CodeTextCallsTest : public ::testing::TestWithParam<TextCallCase> {};

// Compares whole vectors, so a missing call, an extra one or a changed order fails.
TEST_P(CodeTextCallsTest, FindsTheLiteralCalls) {
  EXPECT_EQ(CodeTextCalls(GetParam().source), GetParam().expected);
}

// A call counts when it holds one or two non-empty literals and nothing else: a variable, a third
// argument or "a" + b drops it. The name is matched as text, so MyGetString("a") counts too. After
// a failed call the search goes on, which is how "y" is found behind GetString(x). In
// UnclosedAtTheEnd the last parenthesis belongs to the raw string's ending, so the source is
// GetString("a" without its close. BlanksAndLinesBetween is an ordinary string so that \t and \r\n
// become real characters.
INSTANTIATE_TEST_SUITE_P(
    Sources, CodeTextCallsTest,
    ::testing::Values(
        TextCallCase{"OneId", R"(x = GetString("ok_lbl");)", {{"", "ok_lbl"}}},
        TextCallCase{
            "SectionAndId", R"(GetString("items", "torch_lbl"))", {{"items", "torch_lbl"}}},
        TextCallCase{"BlanksAndLinesBetween",
                     "GetString(\n  \"items\" ,\t\"torch_lbl\"\r\n)",
                     {{"items", "torch_lbl"}}},
        TextCallCase{"SeveralInOrder",
                     R"(GetString("a"); GetString("s", "b"); GetString("c"))",
                     {{"", "a"}, {"s", "b"}, {"", "c"}}},
        TextCallCase{"AVariableIsNoLiteral", R"(GetString(id); GetString(section, "b"))", {}},
        TextCallCase{"ALiteralAndAVariable", R"(GetString("s", id))", {}},
        TextCallCase{"AnEmptyLiteral", R"(GetString(""); GetString("s", ""))", {}},
        TextCallCase{"AnExpressionAfterTheLiteral", R"(GetString("a" + b))", {}},
        TextCallCase{"AnotherCallsName", R"(MyGetString("a"))", {{"", "a"}}},
        TextCallCase{"AThirdArgument", R"(GetString("s", "b", 3))", {}},
        TextCallCase{"UnclosedAtTheEnd", R"(GetString("a")", {}},
        TextCallCase{"AFailedCallThenAGoodOne", R"(GetString(x) GetString("y"))", {{"", "y"}}}),
    ByName());

// Serves the font cases and the sound cases alike, since both readers turn a source text into a
// list of ids.
struct FontCase {
  const char* name;
  const char* source;
  // The literals without their quotes, in the order in which they stand in the source.
  std::vector<std::string> expected;
};

// Covers the sound cases as well, because they share the case type.
void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.name;
}

class CodeFontLiteralsTest : public ::testing::TestWithParam<FontCase> {};

// As the lists are compared whole, a literal wrongly taken for a font fails the case just as a
// missed one does.
TEST_P(CodeFontLiteralsTest, FindsTheFontNamedLiterals) {
  EXPECT_EQ(CodeFontLiterals(GetParam().source), GetParam().expected);
}

// A font id is a whole literal of small letters, digits and underscores with at least one
// character before its _fnt or _shd: "a_fnt" counts, "_fnt", "Title_fnt" and "title_fnt_x" do not.
// Quotes have to be paired from the start. In f("x") + "a_fnt" the second quote closes "x"; taken
// as an opening one, it would make ") + " the literal and leave a_fnt outside. The source of
// Unclosed has an opening quote only, as its other quote ends the raw string.
INSTANTIATE_TEST_SUITE_P(
    Sources, CodeFontLiteralsTest,
    ::testing::Values(FontCase{"AFont", R"(SetFont("title_fnt");)", {"title_fnt"}},
                      FontCase{"AShadow", R"(f = "title_2_shd";)", {"title_2_shd"}},
                      FontCase{"SeveralInOrder", R"("a_fnt", "b_shd")", {"a_fnt", "b_shd"}},
                      FontCase{"NothingBeforeTheEnding", R"("_fnt")", {}},
                      FontCase{"OneCharacterBeforeTheEnding", R"("a_fnt")", {"a_fnt"}},
                      FontCase{"CapitalsAreNoFontId", R"("Title_fnt")", {}},
                      FontCase{"OtherEndings", R"("title_font" "title_fnt_x" "titlefnt")", {}},
                      FontCase{"AnotherCharacterInside", R"("title-x_fnt" "a b_fnt")", {}},
                      FontCase{"AClosingQuoteOpensNoLiteral", R"(f("x") + "a_fnt")", {"a_fnt"}},
                      FontCase{"AfterANonFontLiteral", R"("x""a_fnt")", {"a_fnt"}},
                      FontCase{"Unclosed", R"("a_fnt)", {}}),
    ByName());

// A fixture of its own although the case type is that of the fonts: with a shared fixture, every
// font source would run through the sound test too.
class CodeSoundLiteralsTest : public ::testing::TestWithParam<FontCase> {};

// The expected list depends on the order of first appearance, not on the alphabet: "win_snd" comes
// before "loss_snd".
TEST_P(CodeSoundLiteralsTest, FindsTheSoundsTheCodePlays) {
  EXPECT_EQ(CodeSoundLiterals(GetParam().source), GetParam().expected);
}

// There are three ways in: a literal played by PlaySound, a literal given to a constant with Sound
// in its name, and a literal ending in _snd anywhere. So "pzl_up" counts through kUpSound without
// the ending, and "win_snd" counts inside a choice. A constant reaches only to the end of its
// statement: after kClickSound = "a_x"; neither "b_x" nor "c_x" is taken. The name kSoundEffects
// does not help a value that is a file path, and a sound played twice is listed once.
INSTANTIATE_TEST_SUITE_P(
    Sources, CodeSoundLiteralsTest,
    ::testing::Values(
        FontCase{"APlayedLiteral", R"(engine::PlaySound( "pzl_click");)", {"pzl_click"}},
        FontCase{"ASoundConstant",
                 R"(static constexpr const char* kOpenSound = "sel_trophy_snd";)",
                 {"sel_trophy_snd"}},
        FontCase{
            "AConstantNotEndingInSnd", R"(constexpr const char* kUpSound = "pzl_up";)", {"pzl_up"}},
        FontCase{"AListOfSounds",
                 R"(constexpr const char* kCellSounds[] = {"a_1", "b_2"};)",
                 {"a_1", "b_2"}},
        FontCase{"ALiteralNamedLikeASound",
                 R"(Play(x ? "win_snd" : "loss_snd");)",
                 {"win_snd", "loss_snd"}},
        FontCase{"OnceEach", R"(PlaySound("a_snd"); PlaySound("a_snd");)", {"a_snd"}},
        FontCase{"OtherConstantsAndTexts",
                 R"(constexpr const char* kTitle = "title_lbl"; Label("sound_lbl");)",
                 {}},
        FontCase{"AnotherStatementBefore",
                 R"(kClickSound = "a_x"; auto s = "b_x"; if (y) { f("c_x"); })",
                 {"a_x"}},
        FontCase{"AFileNameIsNoSoundId",
                 R"(constexpr const char* kSoundEffects = "assets/audio/effects.ini";)",
                 {}}),
    ByName());

}  // namespace
}  // namespace qm::testing::data_check
