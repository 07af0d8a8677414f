// The check of a location's data: what a playable location holds, what refuses a location (its
// item records broken, or nothing to find), what is only left out (broken stamps and cats), and
// the placement areas.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data_text.h"
#include "game/common/constants/game_constants.h"
#include "game/rules/screens/ho/location_scenes.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// A small location: two items with their pictures for the image list, two placements for the
// first and one for the second, levels for both, one stamp, one cat.
constexpr const char* kLocation = R"(TestLocation = {
  loc_id = "test",
  Data = { background = "test_back_spr" },
  SearchItems = {
    { id = "key", name = "Key", sprite = "key_spr", silhouette = "key_silhouette_spr", pieces = {
        { id = "_1", full_sprite = "key_full_spr", cut_sprite = "key_cut_spr", position = { 100, 100 } },
        { id = "_2", full_sprite = "key_full_spr", cut_sprite = "key_cut_spr", position = { 600, 400 } } } },
    { id = "cup", name = "Cup", sprite = "cup_spr", silhouette = "cup_silhouette_spr", pieces = {
        { id = "_1", full_sprite = "cup_full_spr", cut_sprite = "cup_cut_spr", position = { 300, 500 } } } },
  },
  SearchItemsLevel = { key = { ["1"] = 1, ["2"] = 2 }, cup = { ["1"] = 1 } },
  Stamps = { { id = "stamp_1", cut_sprite = "stamp_spr", full_sprite = "stamp_spr", position = { 10, 10 } } },
  Cats = { { id = "cat_1", position = { 20, 20 }, offset = { 1, 2 } } },
}
)";

// A text that does not parse marks the test as failed with the reader's error, but does not stop
// it: the table goes on to the check whatever it holds.
TableRef Read(const std::string& text) {
  DataReadResult read = ReadDataText(text, "test.tbl");
  EXPECT_TRUE(read) << read.error;
  return read.table;
}

// Runs the check on a text under a fixed location id and file name. The name "test.tbl" matters to
// the refusal tests, which expect each refusal to begin with it.
LocationScenes::Definition CheckText(const std::string& text,
                                     LocationScenes::SpriteCheck has_sprite = nullptr) {
  // Without a check from the caller every picture counts as known, so only the records themselves
  // can refuse the location.
  if (!has_sprite) has_sprite = [](const std::string&) { return true; };
  return LocationScenes::Check("TestLocation", "test.tbl", Read(text), has_sprite);
}

// The location text with one piece of it replaced.
std::string With(const std::string& from, const std::string& to) {
  // Works on a copy, so every case starts from the same good location. Only the first occurrence
  // of `from` is replaced, so it must be long enough to hit the intended record.
  std::string text = kLocation;
  const auto at = text.find(from);
  // This check does not end the function. When `from` is absent, the replace below throws
  // std::out_of_range at npos, so a case that no longer matches the location text fails instead of
  // testing the unchanged one.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

class LocationCheckTest : public RunTest {};

TEST_F(LocationCheckTest, APlayableLocationKeepsItsRecords) {
  const LocationScenes::Definition d = CheckText(kLocation);
  // Stops here on a refusal, printing its reason, because the lines below dereference the lists of
  // the definition.
  ASSERT_TRUE(d.playable()) << d.refused;
  EXPECT_EQ(d.search_items->Length(), 2u);
  EXPECT_EQ(d.stamps->Length(), 1u);
  EXPECT_EQ(d.cats->Length(), 1u);
  EXPECT_EQ(d.loc_id, "test");
  EXPECT_TRUE(d.data->RawGet("background").IsString());
}

// One way to break the good location: `from` is cut out of its text and `to` put in its place.
struct RefusalCase {
  const char* name;
  const char* from;
  const char* to;
  const char* says;  // a part of the refusal
};
// GoogleTest finds this by the type of its argument and shows the case by name in failure
// messages, not as the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

// Each `from` must match the location text to the letter, line breaks and indentation included:
// the row without placements spans two lines of it. Records are counted from 1 in the messages, so
// the cup is SearchItems[2].
const RefusalCase kRefusals[] = {
    {"no item list", "SearchItems = {", "Other = {", "SearchItems must be a list"},
    {"an item without id", "{ id = \"cup\", name", "{ name", "SearchItems[2] has no id"},
    {"the same id twice", "{ id = \"cup\"", "{ id = \"key\"", "the id 'key' twice"},
    {"an item without placements",
     "pieces = {\n        { id = \"_1\", full_sprite = \"cup_full_spr\", cut_sprite = "
     "\"cup_cut_spr\", "
     "position = { 300, 500 } } } },",
     "pieces = {} },", "('cup') has no placements"},
    {"an item without its silhouette", "silhouette = \"cup_silhouette_spr\", ", "",
     "SearchItems[2] ('cup') has no 'silhouette' for the image list"},
    {"an item without its picture", "sprite = \"key_spr\", ", "",
     "SearchItems[1] ('key') has no 'sprite' for the image list"},
    {"a silhouette that is no text", "silhouette = \"cup_silhouette_spr\"", "silhouette = 3",
     "('cup') has no 'silhouette'"},
    {"a placement without position", "position = { 300, 500 }", "layer = 1", "has no position"},
    {"a placement without a cut sprite", "cut_sprite = \"cup_cut_spr\", ", "",
     "has no 'cut_sprite'"},
    {"a level of 0", "cup = { [\"1\"] = 1 }", "cup = { [\"1\"] = 0 }", "must be a whole number"},
    {"a level in halves", "cup = { [\"1\"] = 1 }", "cup = { [\"1\"] = 1.5 }",
     "must be a whole number"},
    {"no levels: nothing can be drawn", "SearchItemsLevel = {", "Levels = {", "nothing to find"},
    {"every item with a placement outside the areas", "position = { 300, 500 }",
     "position = { 1800, 500 }", "nothing to find"},
    {"no Data", "Data = {", "Dada = {", "Data must be a record"},
};

// The parameter comes in through WithParamInterface because the fixture already derives from a
// test class; TestWithParam would bring in a second one.
class LocationRefusalTest : public LocationCheckTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LocationRefusalTest, RefusesTheLocationNamingWhatIsWrong) {
  const RefusalCase& c = GetParam();
  // Two rows expect "nothing to find", and the 1800 in `to` tells the one about areas from the one
  // about levels. That row moves the cup to x = 1800, and the key's first placement to y = 1000.
  // The key's second placement stays inside at (600, 400), yet the key no longer counts as
  // something to find: one placement outside is enough. The 23 is the length of the replaced
  // position text.
  std::string text = With(c.from, c.to);
  // The refusal of items outside the areas needs the key outside as well.
  if (std::string_view(c.says) == "nothing to find" &&
      std::string_view(c.to).find("1800") != std::string_view::npos)
    text = text.replace(text.find("position = { 100, 100 }"), 23, "position = { 100, 1000 }");
  const LocationScenes::Definition d = CheckText(text);
  EXPECT_FALSE(d.playable());
  EXPECT_NE(d.refused.find(c.says), std::string::npos) << d.refused;
  // A search backwards from position 0 can match only at the very start, so this asks that the
  // refusal begins with the file name.
  EXPECT_EQ(d.refused.rfind("test.tbl", 0), 0u) << d.refused;
}

// The case names hold spaces, which GoogleTest does not accept in test names, so they go through
// NameOf. They must also stay distinct within the suite.
INSTANTIATE_TEST_SUITE_P(Data, LocationRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return NameOf(info.param.name); });

struct MissingPictureCase {
  const char* name;
  const char* sprite;  // the picture the resources do not know
  const char* says;
};
void PrintTo(const MissingPictureCase& c, std::ostream* os) {
  *os << c.name;
}

// The location text stays whole here; only the answer about one picture changes. The rows cover a
// placement's picture, named by the placement's number, and an item's own pictures, named by their
// field.
const MissingPictureCase kMissingPictures[] = {
    {"a placement's full sprite", "cup_full_spr",
     "placement 1 names the missing picture 'cup_full_spr'"},
    {"an item's silhouette", "cup_silhouette_spr",
     "('cup') names the missing picture 'cup_silhouette_spr' as its 'silhouette'"},
    {"an item's picture", "key_spr", "('key') names the missing picture 'key_spr' as its 'sprite'"},
};

class LocationMissingPictureTest : public LocationCheckTest,
                                   public ::testing::WithParamInterface<MissingPictureCase> {};

TEST_P(LocationMissingPictureTest, RefusesTheLocation) {
  const std::string missing = GetParam().sprite;
  // Every picture but the one of the case is known, so the refusal can come from that one alone.
  const LocationScenes::Definition d =
      CheckText(kLocation, [&](const std::string& sprite) { return sprite != missing; });
  EXPECT_FALSE(d.playable());
  EXPECT_NE(d.refused.find(GetParam().says), std::string::npos) << d.refused;
}

INSTANTIATE_TEST_SUITE_P(Pictures, LocationMissingPictureTest,
                         ::testing::ValuesIn(kMissingPictures),
                         [](const auto& info) { return NameOf(info.param.name); });

// The key's second placement moves out to x = 1800. The cup can still be found, which keeps the
// location playable, and the key stays in the list of items.
TEST_F(LocationCheckTest, AnItemWithOnePlacementOutsideIsKeptForDecoys) {
  const LocationScenes::Definition d =
      CheckText(With("position = { 600, 400 }", "position = { 1800, 400 }"));
  EXPECT_TRUE(d.playable()) << d.refused;
  EXPECT_EQ(d.search_items->Length(), 2u);
}

// Of three cats one stays: cat_1 has lost its offset, which is not required, cat_2 has no
// position, and 7 is no record.
TEST_F(LocationCheckTest, BrokenStampsAndCatsAreLeftOutAndTheRestKept) {
  const LocationScenes::Definition d = CheckText(
      With("Cats = { { id = \"cat_1\", position = { 20, 20 }, offset = { 1, 2 } } },",
           "Cats = { { id = \"cat_1\", position = { 20, 20 } }, { id = \"cat_2\" }, 7 },"));
  ASSERT_TRUE(d.playable()) << d.refused;
  ASSERT_EQ(d.cats->Length(), 1u);
  EXPECT_EQ(d.cats->RawGet(1).TablePtr()->RawGet("id"), Value("cat_1"));
  // The only stamp loses its cut sprite. The list is then present but empty, unlike the null of a
  // location that has no such list.
  const LocationScenes::Definition no_cut = CheckText(With("cut_sprite = \"stamp_spr\", ", ""));
  ASSERT_TRUE(no_cut.playable());
  EXPECT_EQ(no_cut.stamps->Length(), 0u);
}

TEST_F(LocationCheckTest, NoStampsOrCatsListPlacesNone) {
  const LocationScenes::Definition d = CheckText(
      With("Cats = { { id = \"cat_1\", position = { 20, 20 }, offset = { 1, 2 } } },", ""));
  ASSERT_TRUE(d.playable());
  // A missing list stays null, so code that reads the cats has to test for it before asking for
  // the length.
  EXPECT_EQ(d.cats, nullptr);
}

// Calls the check directly, since the helper above always passes a table it has read; here null
// stands for the file without data.
TEST_F(LocationCheckTest, AFileThatDoesNotReadIsRefused) {
  const LocationScenes::Definition d = LocationScenes::Check(
      "TestLocation", "test.tbl", nullptr, [](const std::string&) { return true; });
  EXPECT_FALSE(d.playable());
}

// ---- areas

struct AreaCase {
  const char* name;
  engine::Point at;
  // The number of the area, counted from 1, or -1 when no area holds the point.
  int area;
};
void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << c.name;
}

// The points sit close to the borders: x = 341 is still area 1 and 341.5 is already area 2. At x =
// 0, y = 258 lies in both areas 1 and 4 and goes to the lower number, while y = 261 is past area 1
// and falls to area 4.
const AreaCase kAreas[] = {
    {"top left corner of area 1", {-100, -90}, 1},
    {"the right edge of area 1 belongs to it", {341, 0}, 1},
    {"just right of area 1", {341.5, 0}, 2},
    {"far right lies in area 3", {1500, 100}, 3},
    {"beyond area 3", {1800, 100}, -1},
    {"the overlap of areas 1 and 4 goes to 1", {0, 258}, 1},
    {"below area 1 lies in area 4", {0, 261}, 4},
    {"bottom right of the picture", {1000, 760}, 5},
    {"below every area", {500, 946}, -1},
};

// Needs no run fixture: the lookup is a static call that takes only the point.
class AreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, FindsTheFirstAreaHoldingThePoint) {
  EXPECT_EQ(LocationScenes::GetAreaIndexByPos(GetParam().at), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(Points, AreaTest, ::testing::ValuesIn(kAreas),
                         [](const auto& info) { return NameOf(info.param.name); });

}  // namespace
}  // namespace qm::testing
