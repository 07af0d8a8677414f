// The player-name label: which font a name takes, when it breaks into lines and where it is cut.
// Glyphs of "name_20_fnt" (size 20) are 10 wide, those of "name_10_fnt" (size 10) 5; the room is
// 100.
#include "game/ui/progress/user_name_container.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "engine/font_table.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Only the width varies between cases; it is the third number of the rect.
TableRef Layout(double width) {
  return Table::Map(
      {{"user_name_lbl",
        Table::Map(
            {{"rect", Table::List({Value(10), Value(20), Value(width), Value(30)})},
             {"alignment", "LEFT|MIDDLE"},
             {"font", Table::List({Value("name_20_fnt"), Value("name_shd_20_fnt")})},
             {"small_font", Table::List({Value("name_10_fnt"), Value("name_shd_10_fnt")})}})}});
}

struct NameCase {
  const char* name;
  const char* given;
  bool multi_line;
  double width;
  const char* shown;
  const char* font;
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

// The two fonts of the layout in the run's font table.
void AddNameFonts() {
  for (double size : {20.0, 10.0}) {
    engine::FontRow row;
    // Both sizes are set alike, so the fit comes out the same whichever of the two a device uses.
    row.size = row.smartphone_size = size;
    const std::string n = size == 20 ? "20" : "10";
    engine::SetFontRow("name_" + n + "_fnt", row);
    engine::SetFontRow("name_shd_" + n + "_fnt", row);
  }
}

class NameFit : public testing::RunTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  // The constructor runs before the test body, so the fonts are known by the time a label measures
  // a name.
  NameFit() { AddNameFonts(); }
};

TEST_P(NameFit, ShowsTheNameInTheWidth) {
  const NameCase& c = GetParam();
  std::shared_ptr<UserNameContainer> label = UserNameContainer::Make(Layout(c.width), c.multi_line);
  label->SetName(std::string(c.given));
  EXPECT_EQ(label->user_name_lbl()->text(), c.shown);
  EXPECT_EQ(label->user_name_lbl()->font(), c.font);
}

// At 10 a glyph "Bob" takes 30 of 100. Eighteen characters need 180, but 90 in the small font.
// Twenty-four need 120 even there, so the name is cut to 17 characters and three dots: 20 * 5 =
// 100. With lines allowed, words of 12 and 11 characters take 60 and 55, a line each. A first word
// that is too wide is cut the same way and the words after it are dropped. A room of 50 holds 7
// two-byte characters and the dots. Three dots need 15, so a room of 10 shows nothing.
const NameCase kNameCases[] = {
    {"fits_the_regular_font", "Bob", false, 100, "Bob", "name_20_fnt"},
    {"fits_only_the_small_font", "Maximilian Schmidt", false, 100, "Maximilian Schmidt",
     "name_10_fnt"},
    {"single_line_cut_with_dots", "Alexandrina Maximilianov", false, 100, "Alexandrina Maxim...",
     "name_10_fnt"},
    {"multi_line_two_words_on_two_lines", "Maximilianus Bartholomew", true, 100,
     "Maximilianus \nBartholomew", "name_10_fnt"},
    {"multi_line_a_word_too_wide_is_cut_and_ends_the_lines",
     "Supercalifragilisticexpialidocious and more", true, 100, "Supercalifragilis...",
     "name_10_fnt"},
    {"cut_between_characters_of_several_bytes",
     "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0\xD0\xAF\xD1\x80\xD0\xBE"
     "\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0",
     false, 50, "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2...", "name_10_fnt"},
    {"no_room_even_for_the_dots_shows_nothing", "Bartholomew", false, 10, "", "name_10_fnt"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NameFit, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           // The name becomes part of the test's name, so it must be unique among
                           // the cases and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

using UserNameTest = testing::RunTest;

TEST_F(UserNameTest, NoNameOrNoLayoutIsAnAssertion) {
  EXPECT_THROW(UserNameContainer::Make(nullptr), GameAssertion);
  // Made outside EXPECT_THROW, so that the assertion below can come only from SetName. An absent
  // name is what it refuses here, which is not the same as an empty string.
  std::shared_ptr<UserNameContainer> label = UserNameContainer::Make(Layout(100));
  EXPECT_THROW(label->SetName(std::nullopt), GameAssertion);
}

}  // namespace
}  // namespace qm
