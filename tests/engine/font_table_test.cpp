// The font table: its rows as read, a row that is not well formed reported and skipped, a table
// that cannot be read changing nothing, and the size each device class sets.
#include "engine/font_table.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/files.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Writes small font tables into the game folder, loads them with LoadFontTable and checks what the
// lookups and error lists then report. SetUp points the game folder at home_, so the bare file
// names passed to the loader are found there. Rows and load errors are read back through shared
// engine state, so each test loads first and asks afterwards. The device class is set separately
// from the table and takes effect at lookup.
class FontTableTest : public testing::RunTest {
 protected:
  void SetUp() override { SetGameFolder(home_.path().string()); }
  // Replaces the whole device profile with a default one that differs only in its class. Call it
  // after loading as often as needed: later lookups follow the new class without another load.
  static void UseClass(const char* device_class) {
    DeviceProfile device;
    device.device_class = device_class;
    SetDevice(device);
  }
};

TEST_F(FontTableTest, RowsGiveFaceSizeByDeviceClassAndColour) {
  home_.Write("fonts.tbl",
              "fonts = {\n"
              "  title_fnt = { face = \"serif_bold\", size = 28, smartphone = 14, color = { 60, "
              "35, 15 } },\n"
              "  shadow_fnt = { face = \"sans\", size = 20, color = { 0, 0, 0, 128 } },\n"
              "  plain_fnt = { size = 12 },\n"
              "}\n");
  ASSERT_TRUE(LoadFontTable("fonts.tbl"));
  EXPECT_TRUE(FontTableErrors().empty());
  UseClass(kTabletClass);
  const FontStyle title = GetFontStyle("title_fnt");
  EXPECT_EQ(title.face, FontFace::SerifBold);
  // The row names only a smartphone size besides its general one, so a tablet gets the general 28.
  EXPECT_EQ(title.size, 28);
  EXPECT_EQ(title.color, MakeColor(60, 35, 15));
  EXPECT_EQ(GetFontStyle("shadow_fnt").color, MakeColor(0, 0, 0, 128));
  // No face and no colour: sans in dark grey.
  EXPECT_EQ(GetFontStyle("plain_fnt").face, FontFace::Sans);
  EXPECT_EQ(GetFontStyle("plain_fnt").color, kDefaultFontColor);
  UseClass(kSmartphoneClass);
  // The same loaded row now gives 14 instead of 28, because the size is chosen when the style is
  // asked for.
  EXPECT_EQ(GetFontStyle("title_fnt").size, 14);
  EXPECT_EQ(GetFontStyle("shadow_fnt").size, 20);  // no smartphone size: the same everywhere
  EXPECT_TRUE(MissingFonts().empty());
}

TEST_F(FontTableTest, ARowThatIsNotWellFormedIsReportedAndSkipped) {
  home_.Write("fonts.tbl",
              "fonts = {\n"
              "  good_fnt = { size = 18 },\n"
              "  no_size_fnt = { face = \"sans\" },\n"
              "  zero_fnt = { size = 0 },\n"
              "  odd_face_fnt = { face = \"comic\", size = 18 },\n"
              "  bad_colour_fnt = { size = 18, color = { 300, 0, 0 } },\n"
              "  short_colour_fnt = { size = 18, color = { 1, 2 } },\n"
              "  phone_fnt = { size = 18, smartphone = -1 },\n"
              "  extra_fnt = { size = 18, weight = 3 },\n"
              "  listed_fnt = { size = 18, \"bold\" },\n"
              "  not_a_row_fnt = 18,\n"
              "}\n");
  // Bad rows do not fail the load: it returns true as long as the table itself can be read.
  ASSERT_TRUE(LoadFontTable("fonts.tbl"));
  EXPECT_TRUE(HasFont("good_fnt"));
  for (const char* id :
       {"no_size_fnt", "zero_fnt", "odd_face_fnt", "bad_colour_fnt", "short_colour_fnt",
        "phone_fnt", "extra_fnt", "listed_fnt", "not_a_row_fnt"})
    EXPECT_FALSE(HasFont(id)) << id;
  // One message for each of the nine bad rows, and none for good_fnt. The assertion stops the test
  // here if the list is short, so the index below stays in range.
  ASSERT_EQ(FontTableErrors().size(), 9u);
  EXPECT_EQ(FontTableErrors()[0], "fonts.tbl: font \"no_size_fnt\": size must be a number above 0");
}

TEST_F(FontTableTest, ATableThatCannotBeReadKeepsTheRowsBefore) {
  home_.Write("fonts.tbl", "fonts = { kept_fnt = { size = 16 } }\n");
  ASSERT_TRUE(LoadFontTable("fonts.tbl"));
  // The outer brace is left open, so the file exists but cannot be parsed, unlike missing.tbl,
  // which is never written.
  home_.Write("broken.tbl", "fonts = { kept_fnt = { size = 16 }\n");
  EXPECT_FALSE(LoadFontTable("broken.tbl"));
  EXPECT_FALSE(LoadFontTable("missing.tbl"));
  EXPECT_TRUE(HasFont("kept_fnt"));
  // Errors add up over loads: the parse failure comes first and the missing file second, while the
  // successful load added nothing.
  ASSERT_EQ(FontTableErrors().size(), 2u);
  EXPECT_EQ(FontTableErrors()[1], "missing.tbl: font table not found");
}

TEST_F(FontTableTest, AFontTheTableLacksIsSetInTheDefaultFontAndNotedOnce) {
  const FontStyle style = GetFontStyle("nowhere_fnt");
  // The repeated lookup is what shows that the id is noted once: the list compared below still
  // holds a single entry.
  GetFontStyle("nowhere_fnt");
  EXPECT_EQ(style.size, kDefaultFontSize);
  EXPECT_EQ(style.face, FontFace::Sans);
  EXPECT_EQ(MissingFonts(), std::vector<std::string>{"nowhere_fnt"});
}

TEST_F(FontTableTest, FaceNamesReadBothWays) {
  for (FontFace face :
       {FontFace::Sans, FontFace::SansBold, FontFace::Serif, FontFace::SerifBold, FontFace::Mono})
    EXPECT_EQ(FontFaceNamed(FontFaceName(face)), face);
  // Face names are matched by case, so the capitalised form gives no value rather than falling
  // back to a default face.
  EXPECT_FALSE(FontFaceNamed("Sans").has_value());
}

}  // namespace
}  // namespace qm::engine
