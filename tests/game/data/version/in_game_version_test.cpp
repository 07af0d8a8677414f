// Version keys: parsing, caching and order.
#include "game/data/version/in_game_version.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "support/test_run.h"

namespace qm {
namespace {

using InGameVersionTest = testing::RunTest;

TEST_F(InGameVersionTest, Parsing) {
  // The full text is rebuilt from the numbers, but the short one keeps its spelling: "01.02.3"
  // gives "1.2.3" and "01.02". The first two parts must be plain digits that fit the number type.
  // A third part that is not purely a number counts as 0, so "1.10.5b" is 1.10.0, yet a purely
  // numeric one that is too large makes the whole text invalid.
  struct Case {
    const char* text;
    bool valid;
    const char* full;
    const char* short_text;
  } cases[] = {
      {"1.10.36", true, "1.10.36", "1.10"},
      {"1.10", true, "1.10.0", "1.10"},
      {"1.10.5b", true, "1.10.0", "1.10"},
      {"2.3.4.5", true, "2.3.0", "2.3"},
      {"1.2.", true, "1.2.0", "1.2"},
      {"01.02.3", true, "1.2.3", "01.02"},
      {"1.2.99999999999999999999x", true, "1.2.0", "1.2"},
      {"abc", false, "", ""},
      {"1", false, "", ""},
      {"", false, "", ""},
      {"1.", false, "", ""},
      {".1.2", false, "", ""},
      {" 1.2", false, "", ""},
      {"-1.2", false, "", ""},
      {"+1.2", false, "", ""},
      {"1 .2", false, "", ""},
      {"v1.2.3", false, "", ""},
      {"99999999999999999999.1", false, "", ""},
      {"1.2.99999999999999999999", false, "", ""},
  };
  for (const auto& c : cases) {
    auto v = InGameVersion::Create(c.text);
    ASSERT_EQ(v != nullptr, c.valid) << "'" << c.text << "'";
    if (!v) continue;
    EXPECT_EQ(v->ToString(), c.full) << c.text;
    EXPECT_EQ(v->short_version_str, c.short_text) << c.text;
  }
}

TEST_F(InGameVersionTest, Order) {
  // Dereferences without a check, so it may be given valid version texts only.
  auto v = [](const char* text) { return *InGameVersion::Create(text); };
  EXPECT_GT(v("1.10.0"), v("1.9.9"));
  EXPECT_GT(v("1.10"), v("1.9.9"));
  EXPECT_EQ(v("1.2"), v("1.2.0"));
  EXPECT_LT(v("1.10.36"), v("1.10.37"));
  EXPECT_LT(v("1.99.99"), v("2.0.0"));
  EXPECT_LE(v("1.2"), v("1.2.0"));
  EXPECT_GE(v("1.2.1"), v("1.2"));
  EXPECT_FALSE(v("1.2.1") <= v("1.2"));
  EXPECT_NE(v("1.2.1"), v("1.2"));
}

TEST_F(InGameVersionTest, KeysAreCachedByText) {
  auto a = InGameVersion::Create("1.2");
  auto b = InGameVersion::Create(std::string("1.2"));
  auto c = InGameVersion::Create("1.2.0");
  EXPECT_EQ(a, b);
  // The cache goes by text, so equal versions can be different objects. Compare the keys
  // themselves, not their pointers.
  EXPECT_NE(a, c);
  EXPECT_EQ(*a, *c);
  EXPECT_EQ(InGameVersion::Create("abc"), nullptr);
}

TEST_F(InGameVersionTest, MissingTextIsAnAssertion) {
  // The plus signs turn both lambdas into plain function pointers, as the list needs one common
  // type. Absent text asserts, whereas empty text merely gives null.
  for (auto call : {+[] { InGameVersion::Create(std::nullopt); },
                    +[] { InGameVersion::Create(static_cast<const char*>(nullptr)); }}) {
    try {
      call();
      FAIL() << "no assertion";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), "\n\nnil value passed.");
    }
  }
}

}  // namespace
}  // namespace qm
