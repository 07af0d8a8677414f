// Font metrics, alignment texts and label measurement.
#include "engine/label.h"

#include <gtest/gtest.h>

#include "engine/font_metrics.h"
#include "engine/text_style.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

TEST(FontMetrics, SizeComesFromTheLastNumberOfTheId) {
  struct Case {
    const char* id;
    double size;
  } cases[] = {
      {"console_white_30_fnt", 30},    {"xxx_24_fnt", 24},     {"font2_18_fnt", 18},
      {"title_fnt", kDefaultFontSize}, {"", kDefaultFontSize}, {"zero_0_fnt", kDefaultFontSize},
  };
  for (const auto& c : cases) {
    FontInfo f = GetFontInfo(c.id);
    EXPECT_DOUBLE_EQ(f.size, c.size) << c.id;
    EXPECT_DOUBLE_EQ(f.glyph_width, c.size * 0.5) << c.id;
    EXPECT_DOUBLE_EQ(f.line_height, c.size * 1.15) << c.id;
  }
}

TEST(FontMetrics, WrapsAtSpacesBreaksLongWordsAndCountsUtf8Glyphs) {
  // Size 20: glyphs 10 wide, lines 23 high; a width of 100 holds 10 glyphs.
  struct Case {
    const char* text;
    double wrap;
    std::vector<std::string> lines;
  } cases[] = {
      {"hello world", 0, {"hello world"}},
      {"hello world", 100, {"hello", "world"}},
      {"one two three four", 100, {"one two", "three four"}},
      {"abcdefghijklmno", 100, {"abcdefghij", "klmno"}},
      {"a\n\nb", 0, {"a", "", "b"}},
      {"  spaced   out  ", 100, {"spaced out"}},
      {"ééééé ééééé", 100, {"ééééé", "ééééé"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextMetrics m = MeasureText(c.text, "f_20_fnt", c.wrap);
    EXPECT_EQ(m.lines, c.lines);
    EXPECT_DOUBLE_EQ(m.height, 23.0 * c.lines.size());
  }
  EXPECT_EQ(GlyphCount("ééé"), 3);
  EXPECT_DOUBLE_EQ(MeasureText("ééé", "f_20_fnt").width, 30);
  EXPECT_DOUBLE_EQ(MeasureText("", "f_20_fnt").height, 0);
}

TEST(Alignment, TextsOfTheLayouts) {
  struct Case {
    const char* text;
    Alignment a;
  } cases[] = {
      {"LEFT|MIDDLE", {HAlign::Left, VAlign::Middle}},
      {"CENTER|TOP", {HAlign::Center, VAlign::Top}},
      {"RIGHT|BOTTOM", {HAlign::Right, VAlign::Bottom}},
      {"CENTER|CENTER", {HAlign::Center, VAlign::Middle}},
      {"CENTER", {HAlign::Center, VAlign::Middle}},
      {"RIGHT", {HAlign::Right, VAlign::Middle}},
      {"left|top", {HAlign::Left, VAlign::Top}},
      {"TOP|LEFT", {HAlign::Left, VAlign::Top}},
      {"", {HAlign::Left, VAlign::Top}},
      {"SIDEWAYS", {HAlign::Center, VAlign::Middle}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAlignment(c.text), c.a) << c.text;
}

using LabelTest = qm::testing::RunTest;

TEST_F(LabelTest, MeasuresAndPlacesItsText) {
  auto label = Make<Label>("title_lbl", "Quest complete");
  label->SetFont("title_20_fnt");
  label->SetRect(100, 50, 200, 100);
  EXPECT_EQ(label->MeasuredSize(), (Point{140, 23}));
  label->SetAlignment("CENTER|MIDDLE");
  EXPECT_EQ(label->TextRect(), (Rect{130, 88.5, 140, 23}));
  label->SetAlignment("RIGHT|BOTTOM");
  EXPECT_EQ(label->TextRect(), (Rect{160, 127, 140, 23}));
  // Wrapped at its own width, then at a given one.
  label->SetRect(100, 50, 100, 100);
  label->SetWrap(true);
  EXPECT_EQ(label->Lines(), (std::vector<std::string>{"Quest", "complete"}));
  EXPECT_EQ(label->MeasuredSize(), (Point{80, 46}));
  EXPECT_EQ(label->MeasureWrapped(60), (Point{60, 69}));  // "comple", "te"
  EXPECT_EQ(label->MeasureWrapped(200), (Point{140, 23}));
}

}  // namespace
}  // namespace qm::engine
