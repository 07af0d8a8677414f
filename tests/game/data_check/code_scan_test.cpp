// The data check's reading of the game code: the texts it names through GetString with literal
// ids and the literals named like fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data_check/data_check.h"
#include "support/case_names.h"

namespace qm::testing::data_check {
namespace {

// Pins the two source scanners with tables of cases. Each case pairs a source text with the exact
// list the scanner must return, so a result that is missing, extra or out of order fails. One
// suite covers calls with literal ids, the other literals with a font ending, and many cases
// expect an empty list, which marks where a scanner must refuse.
struct TextCallCase {
  const char* name;
  const char* source;
  std::vector<CodeText> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; failures then show the case's name.
void PrintTo(const TextCallCase& c, std::ostream* os) {
  *os << c.name;
}

class CodeTextCallsTest : public ::testing::TestWithParam<TextCallCase> {};

TEST_P(CodeTextCallsTest, FindsTheLiteralCalls) {
  EXPECT_EQ(CodeTextCalls(GetParam().source), GetParam().expected);
}

// The scanner matches the bare text of the call without looking at what stands before it, which is
// why MyGetString("a") counts. A refused call must not hide a good one after it.
INSTANTIATE_TEST_SUITE_P(
    Sources, CodeTextCallsTest,
    ::testing::Values(
        TextCallCase{"OneId", R"(x = GetString("ok_lbl");)", {{"", "ok_lbl"}}},
        TextCallCase{"SectionAndId", R"(GetString("items", "torch_lbl"))", {{"items", "torch_lbl"}}},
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

struct FontCase {
  const char* name;
  const char* source;
  std::vector<std::string> expected;
};

void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.name;
}

class CodeFontLiteralsTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(CodeFontLiteralsTest, FindsTheFontNamedLiterals) {
  EXPECT_EQ(CodeFontLiterals(GetParam().source), GetParam().expected);
}

// The ending alone is four characters and is refused, while "a_fnt" with five is the shortest id
// taken. The cases with "x" check that its closing quote, tried as an opening one, does not
// swallow the font literal that follows.
INSTANTIATE_TEST_SUITE_P(
    Sources, CodeFontLiteralsTest,
    ::testing::Values(
        FontCase{"AFont", R"(SetFont("title_fnt");)", {"title_fnt"}},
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

}  // namespace
}  // namespace qm::testing::data_check
