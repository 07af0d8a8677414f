// The forms of the friends-service configuration: the worked values of its lists and strings files
// as tables of cases (locale suffixes, cleaned names, the entries' fields, the order of tool gifts,
// the strings file's head), and every quoted value escaped and read back.
#include "game/top/support/khvl_config_export.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text_escape.h"

namespace qm::testing {
namespace {

namespace Khvl = KhvlConfigExport;

// The texts of a Squirrel file's quoted values, escapes read back, in order.
std::vector<std::string> QuotedValues(const std::string& text) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Text outside quotes, such as field names, braces and line breaks, is passed over. The inner
    // loop moves the same index on to the closing quote, so the outer step goes on just behind it
    // and does not take that quote for the start of a new value.
    if (text[i] != '"') continue;
    std::string value;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] != '\\') {
        value += text[i];
        continue;
      }
      // Stepping over the character behind a backslash keeps an escaped quote from ending the
      // value. The letters n, r and t give their control characters; another character stands for
      // itself, which reads back both an escaped quote and an escaped backslash.
      const char next = text[++i];
      value += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
    }
    values.push_back(value);
  }
  return values;
}

TEST(KhvlConfigFormTest, LocaleSuffixesAndFileNames) {
  // The suffix is not simply the locale code: "br" takes the plain "pt" file, so "pt" itself goes
  // to the longer "pt_PT", and "zh_tw" gets its region in capitals. "en" has no suffix at all,
  // while "xx" shows a code used as its own suffix.
  const struct {
    const char* locale;
    const char* file;
  } cases[] = {
      {"en", "strings.nut"},    {"de", "strings_de.nut"},    {"zh", "strings_zh.nut"},
      {"br", "strings_pt.nut"}, {"pt", "strings_pt_PT.nut"}, {"zh_tw", "strings_zh_TW.nut"},
      {"xx", "strings_xx.nut"},
  };
  for (const auto& c : cases) EXPECT_EQ(Khvl::StringsFileName(c.locale), c.file) << c.locale;
}

TEST(KhvlConfigFormTest, NamesLoseTabsLineFeedsAndQuotesAndAllValuesAreEscaped) {
  // A dropped character leaves no gap, so the five letters of the second case close up to "abcde".
  // Backslashes, spaces and carriage returns stay in the name.
  const struct {
    const char* name;
    const char* clean;
  } cases[] = {
      {"Old camera", "Old camera"},
      {"a\tb\vc\nd\"e", "abcde"},
      {"back\\slash \r kept", "back\\slash \r kept"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Khvl::CleanName(c.name), c.clean) << c.name;
}

TEST(KhvlConfigFormTest, EntriesHoldTheirFieldsInOrder) {
  const std::string bitmap = Khvl::BitmapAddress("https://host", "gifts", "rope.png");
  EXPECT_EQ(bitmap, "https://host/QuillMarshKV/khvl/config/gifts/rope.png");
  const struct {
    std::string entry;
    const char* expected;
  } cases[] = {
      {Khvl::CollectionGiftEntry("cup", "b"),
       "{\n\t\tname = \"cup\"\n\t\tbitmap = \"b\"\n\t\ttitle = ::CONFIG_STRINGS.cup_title\n"
       "\t\tdesc = ::CONFIG_STRINGS.cup_desc\n\t\tconsumable = true\n\t\tshow_gift = true\n"
       "\t}\n\t"},
      {Khvl::ToolGiftEntry("rope", "b"),
       "{\n\t\tname = \"rope\"\n\t\tbitmap = \"b\"\n\t\ttitle = ::CONFIG_STRINGS.rope_title\n"
       "\t\tdesc = ::CONFIG_STRINGS.rope_desc\n\t\tcondition = ::CONFIG_STRINGS.rope_condition\n"
       "\t\tunlock_cost = 5\n\t}\n\t"},
      {Khvl::CollectionHelpRequestEntry("cup", "b"),
       "{\n\t\tname = \"cup\"\n\t\tbitmap = \"b\"\n\t\tconsumable = true\n"
       "\t\ttitle = ::CONFIG_STRINGS.cup_title\n\t\tdesc = ::CONFIG_STRINGS.cup_desc\n\t}\n\t\t"},
      {Khvl::ToolHelpRequestEntry("rope", "b"),
       "{\n\t\tname = \"rope\"\n\t\tbitmap = \"b\"\n\t\ttitle = ::CONFIG_STRINGS.rope_title\n"
       "\t\tdesc = ::CONFIG_STRINGS.rope_desc\n\t}\n\t\t"},
      // A quote or a backslash in an address is escaped like every quoted value.
      {Khvl::ToolHelpRequestEntry("r", "a\"b\\c"),
       "{\n\t\tname = \"r\"\n\t\tbitmap = \"a\\\"b\\\\c\"\n\t\ttitle = ::CONFIG_STRINGS.r_title\n"
       "\t\tdesc = ::CONFIG_STRINGS.r_desc\n\t}\n\t\t"},
  };
  // The line break and tabs behind the closing brace belong to the expected text: the lists below
  // put their entries one after another with no separator, so each entry brings the indent of the
  // next.
  for (const auto& c : cases) EXPECT_EQ(c.entry, c.expected);
  EXPECT_EQ(Khvl::GiftsText({"E1", "E2"}), "::GIFTS <-\n[\n\tE1E2\n]\n");
  // Unlike the gifts list, this one has an empty line before its first entry.
  EXPECT_EQ(Khvl::HelpRequestsText({"E1"}), "::HELP_REQUESTS <-\n[\n\n\tE1\n]\n");
}

TEST(KhvlConfigFormTest, ToolGiftsRiseByLevelAndATwiceListedToolStandsOnce) {
  // The third case tells the first level from the last: "a" comes at 8 and again at 1. With 8
  // held, "b" at 2 goes before it; with 1 held, the order would be "a", "b".
  const struct {
    const char* name;
    std::vector<std::pair<std::string, double>> gifts;
    std::vector<std::string> order;
  } cases[] = {
      {"rising", {{"b", 8}, {"a", 2}, {"c", 0}}, {"c", "a", "b"}},
      {"equal levels both stand, in the order taken", {{"a", 2}, {"b", 2}}, {"a", "b"}},
      {"the first level of a twice listed tool holds", {{"a", 8}, {"b", 2}, {"a", 1}}, {"b", "a"}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Khvl::ToolGiftsByLevel(c.gifts), c.order) << c.name;
}

TEST(KhvlConfigFormTest, TheHeadEndsAtTheFirstAutosetLine) {
  // The marked line itself stays in the head and what follows it is dropped, so the old texts do
  // not come back below the new ones. Carriage returns go, a last line without a line feed gets
  // one, and with no shipped file a head that opens the table takes its place.
  const struct {
    const char* name;
    std::optional<std::string> shipped;
    const char* head;
  } cases[] = {
      {"marked in the middle", "::CONFIG_STRINGS <-\r\n{\n  // AUTOSET\n  old = \"x\"\n}",
       "::CONFIG_STRINGS <-\n{\n  // AUTOSET\n"},
      {"marked on the first line", "// AUTOSET\n{\n", "// AUTOSET\n"},
      {"no mark: all of it", "{\n  a = \"b\"", "{\n  a = \"b\"\n"},
      {"none shipped", std::nullopt, "::CONFIG_STRINGS <-\n{\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Khvl::StringsHead(c.shipped), c.head) << c.name;
}

TEST(KhvlConfigFormTest, AStringsFileEscapesEveryTextAndReadsBackToTheSameTexts) {
  Khvl::LocaleTexts texts;
  texts.other = {{"game_name", "Quill \"Marsh\""}, {"currency", "C:\\stamps"}};
  // The third text of an item is its condition. "cup" has none, so its title and description are
  // written without a cup_condition line, while "rope" gets all three.
  texts.items = {{"cup", {"Cup", "An item of \"Home\"\nline two", std::nullopt}},
                 {"rope", {"Rope \\ 2", "A tool", "From level 2\ton"}}};
  const std::string text = Khvl::StringsText("HEAD\n", texts);
  EXPECT_EQ(text,
            "HEAD\n"
            "  game_name = \"Quill \\\"Marsh\\\"\"\n"
            "  currency = \"C:\\\\stamps\"\n"
            "  cup_title = \"Cup\"\n"
            "  cup_desc = \"An item of \\\"Home\\\"\\nline two\"\n"
            "  rope_title = \"Rope \\\\ 2\"\n"
            "  rope_desc = \"A tool\"\n"
            "  rope_condition = \"From level 2\\ton\"\n"
            "\n}");
  // The head holds no quotes, so the values read back are exactly the texts given: the other texts
  // first, then those of each item in turn.
  EXPECT_EQ(QuotedValues(text),
            (std::vector<std::string>{"Quill \"Marsh\"", "C:\\stamps", "Cup",
                                      "An item of \"Home\"\nline two", "Rope \\ 2", "A tool",
                                      "From level 2\ton"}));
}

}  // namespace
}  // namespace qm::testing
