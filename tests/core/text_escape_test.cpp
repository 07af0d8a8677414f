// The one escape of texts that must stay on their line or in their quotes.
#include "core/text_escape.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data_text.h"
#include "support/test_run.h"

namespace qm {
namespace {

TEST(TextEscapeTest, LineBreaksBackslashesAndControlBytesAreEscaped) {
  struct Case {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain text, ünïcode", "plain text, ünïcode"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0001", 5), "nul\\0001"},  // three digits: the 1 stays a 1
      {"\x1b[0m\x7f", "\\027[0m\\127"},
      {"say \"hi\"", "say \"hi\""},  // no quote asked for
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeText(c.text), c.escaped) << c.escaped;
  EXPECT_EQ(EscapeText("it's", '\''), "it\\'s");
  EXPECT_EQ(QuoteText("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
}

// A quoted text reads back through the data form as the same bytes, every byte value included.
TEST(TextEscapeTest, TheDataFormReadsAQuotedTextBack) {
  testing::TestRun run;
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (const std::string& text : {every, std::string("\\\"\\n"), std::string()}) {
    DataReadResult read = ReadDataText("return { s = " + QuoteText(text) + " }", "q.tbl");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.table->RawGet("s"), Value(text));
  }
}

}  // namespace
}  // namespace qm
