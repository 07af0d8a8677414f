// Formatting of format texts from data, including texts that do not fit their arguments.
#include "core/safe_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qm {
namespace {

TEST(SafeFormatTest, Cases) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* format;
    std::vector<Value> args;
    std::string expected;
  } cases[] = {
      // What string table texts use.
      {"Level %d", {5}, "Level 5"},
      {"%s of %s", {3, 10}, "3 of 10"},
      {"%.1f", {2.25}, "2.2"},
      {"%.1f", {2.35}, "2.4"},
      {"%02d:%02d", {5, 7}, "05:07"},
      {"%i%%", {50}, "50%"},
      {"%f", {1.5}, "1.500000"},
      {"%.0f", {2.5}, "2"},
      {"%5d|%-5d|%05d", {42, 42, -42}, "   42|42   |-0042"},
      {"%+d % d %+.2f", {3, 3, 1.0}, "+3  3 +1.00"},
      {"%.3d", {7}, "007"},
      {"%-6s|%6s|%.2s", {"ab", "ab", "abc"}, "ab    |    ab|ab"},
      {"%e %E", {12345.678, 0.5}, "1.234568e+04 5.000000E-01"},
      {"%g %g %g %G", {0.5, 100000, 1e6, 1e-10}, "0.5 100000 1e+06 1E-10"},
      {"%s %s %s %s %s", {true, false, Value(), 0.1, 1e15}, "true false nil 0.1 1e+15"},
      {"%s", {Table::New()}, "table"},
      {"%d", {-0.0}, "0"},
      {"no conversions", {}, "no conversions"},
      {"", {1}, ""},
      // Whole-number conversions of fractions round toward zero.
      {"%d %d %i", {3.9, -3.9, 0.5}, "3 -3 0"},
      {"%d", {1e20}, "100000000000000000000"},
      {"%d", {-9007199254740993.0}, "-9007199254740992"},
      // Number conversions of text: a number text is a number; other values show as text.
      {"%d %.1f", {"12", "2.5"}, "12 2.5"},
      {"%d|%5d|%05.2f", {"ten", true, "x"}, "ten| true|    x"},
      {"%d %f %F", {inf, -inf, std::nan("")}, "inf -inf NAN"},
      {"%05d", {inf}, "  inf"},
      // Missing and extra arguments.
      {"%s of %s", {3}, "3 of <missing>"},
      {"%5d|", {}, "<missing>|"},
      {"%d", {1, 2, 3}, "1"},
      // Conversions that are not supported, or too wide, are copied and take no argument.
      {"%q %x %c %d", {7}, "%q %x %c 7"},
      {"%999999d %s", {"a"}, "%999999d a"},
      {"%.100f %s", {"a"}, "%.100f a"},
      {"%99d", {1}, std::string(98, ' ') + "1"},
      {"%.99f", {1}, "1." + std::string(99, '0')},
      {"%.0f", {1267650600228229401496703205376.0}, "1267650600228229401496703205376"},
      {"50%", {1}, "50%"},
      {"%-", {1}, "%-"},
      {"%5.", {1}, "%5."},
      {"%1$s", {1}, "%1$s"},
      {"%%d %s", {"x"}, "%d x"},
      // Cutting a text never splits a UTF-8 character.
      {"%.3s", {"\xD0\x9F\xD1\x80\xD0\xB8"}, "\xD0\x9F"},
      {"%.1s", {"\xD0\x9F"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFormat(c.format, c.args), c.expected) << c.format;
  }
}

TEST(SafeFormatTest, WidestNumberFits) {
  // A sign, 309 digits, a point and 99 decimals.
  EXPECT_EQ(SafeFormat("%+99.99f", {-1e308}).size(), 410u);
}

TEST(SafeFormatTest, VariadicForm) {
  EXPECT_EQ(SafeFormat("Level %d of %s", 3, std::string("ten")), "Level 3 of ten");
  EXPECT_EQ(SafeFormat("plain"), "plain");
  std::vector<Value> args{1, 2};
  EXPECT_EQ(SafeFormat("%d-%d", args), "1-2");
}

}  // namespace
}  // namespace qm
