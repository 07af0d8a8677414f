// Number text: the 14-digit form against C's "%.14g", whole-number keys, the number reader, and
// independence from the process locale.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/error.h"

namespace qm {
namespace {

// What C's printf gives, in the C locale the tests run in.
std::string Printf14(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

TEST(NumberTextTest, FormatsLikePercentPoint14g) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {100, "100"},
      {0.5, "0.5"},
      {-3, "-3"},
      {1e15, "1e+15"},
      {2.5e-7, "2.5e-07"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.33333333333333"},
      {99999999999999, "99999999999999"},        // 14 digits, fixed
      {123456789012345, "1.2345678901234e+14"},  // 15 digits: exponent form, rounded
      {99999999999999.99, "1e+14"},              // rounds up across the boundary
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.00012345678901234567, "0.00012345678901235"},
      {1e100, "1e+100"},
      {-1.5e-300, "-1.5e-300"},
      {std::numeric_limits<double>::max(), "1.7976931348623e+308"},
      {std::numeric_limits<double>::denorm_min(), "4.9406564584125e-324"},
      {1712345678, "1712345678"},
      {12345678901235.5, "12345678901236"},  // exact ties on the 15th digit: to the even one
      {12345678901234.5, "12345678901234"},
      {0.125, "0.125"},
      {2.675, "2.675"},
      {1e14, "1e+14"},
      {-1e13, "-10000000000000"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber14(c.value), c.text) << c.text;
    EXPECT_EQ(FormatNumber14(c.value), Printf14(c.value)) << c.text;
  }
}

// The fast path rounds the shortest digits; printf rounds the exact value. They must agree on
// every double, ties on the 15th digit included.
TEST(NumberTextTest, AgreesWithPrintfOnManyNumbers) {
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = next();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(FormatNumber14(v), Printf14(v)) << bits;
    double w = static_cast<double>(next() % 100000000) / 1000.0;  // typical amounts
    ASSERT_EQ(FormatNumber14(w), Printf14(w));
    double t = static_cast<double>(next() % 1000000000000000ull) * 5e-15;  // 15th-digit ties
    ASSERT_EQ(FormatNumber14(t), Printf14(t));
    // Fractions with all 53 bits, from 10^-5 to 10^15, around every power of ten between.
    double f = static_cast<double>(next() >> 11) * 0x1p-53 *
               std::pow(10.0, static_cast<int>(next() % 21) - 5);
    ASSERT_EQ(FormatNumber14(f), Printf14(f)) << f;
  }
}

TEST(NumberTextTest, FormatsWholeNumbers) {
  EXPECT_EQ(FormatInteger(7), "7");
  EXPECT_EQ(FormatInteger(-12), "-12");
  EXPECT_EQ(FormatInteger(-0.0), "0");
  EXPECT_EQ(FormatInteger(1e20), "100000000000000000000");
  EXPECT_EQ(FormatInteger(9007199254740993.0), "9007199254740992");
  EXPECT_THROW(FormatInteger(1.5), GameError);
  EXPECT_THROW(FormatInteger(std::nan("")), GameError);
  EXPECT_THROW(FormatInteger(std::numeric_limits<double>::infinity()), GameError);
}

// Decimal digits of unsigned numbers at every change in their count, written with nothing past
// their end, against the library's own digits.
TEST(NumberTextTest, WritesDecimalDigitsAtEveryLength) {
  std::vector<uint64_t> numbers = {0, 1, 9, std::numeric_limits<uint64_t>::max()};
  for (uint64_t p = 10; p <= 10000000000000000000ull; p *= 10) {
    numbers.push_back(p - 1);
    numbers.push_back(p);
    numbers.push_back(p + 1);
    if (p > std::numeric_limits<uint64_t>::max() / 10) break;
  }
  for (uint64_t n : numbers) {
    char buf[24];
    std::memset(buf, '#', sizeof buf);
    char* end = WriteDecimal(n, buf);
    EXPECT_EQ(std::string(buf, end), std::to_string(n));
    EXPECT_EQ(DecimalLength(n), std::to_string(n).size()) << n;
    EXPECT_EQ(*end, '#') << n;
  }
  char pairs[6];
  WriteDigitPairs(4207, 3, pairs);
  EXPECT_EQ(std::string(pairs, 6), "004207");
}

TEST(NumberTextTest, ParsesNumbersAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"0", 0.0},
      {"12", 12.0},
      {"-3", -3.0},
      {"0.5", 0.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e+15", 1e15},
      {"2.5e-07", 2.5e-7},
      {"1E3", 1000.0},
      {"123456789012345678", 123456789012345678.0},
      {"0x1F", 31.0},
      {"-0x10", -16.0},
      {"1e-400", 0.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"0x", std::nullopt},
      {"0xg", std::nullopt},
      {"12abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(*ParseNumber("-0")));
}

TEST(NumberTextTest, FourteenDigitsSurviveAWriteAndARead) {
  for (double v : {0.1 + 0.2, 1712345678.0, 12345678901234.0, -98765.4321, 1e-300, 6.02214076e23}) {
    double back = *ParseNumber(FormatNumber14(v));
    EXPECT_EQ(FormatNumber14(back), FormatNumber14(v));
  }
  EXPECT_EQ(*ParseNumber(FormatNumber14(0.1 + 0.2)), 0.3);
  EXPECT_EQ(*ParseNumber(FormatNumber14(12345678901234.0)), 12345678901234.0);
}

// A locale with a decimal comma must change nothing.
TEST(NumberTextTest, IgnoresTheProcessLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"};
  std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* found = nullptr;
  for (const char* n : names) {
    if (std::setlocale(LC_ALL, n) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      found = n;
      break;
    }
  }
  if (!found) {
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  std::string half = FormatNumber14(0.5);
  std::optional<double> parsed = ParseNumber("2.5");
  std::string large = FormatNumber14(1.5e20);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(half, "0.5");
  EXPECT_EQ(parsed, 2.5);
  EXPECT_EQ(large, "1.5e+20");
}

}  // namespace
}  // namespace qm
