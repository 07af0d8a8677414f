// The reads of layout fields a widget cannot do without: their errors name the layout's file and
// the line of the field, or of the table that lacks it.
#include "game/common/utils/layout_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data_text.h"
#include "core/error.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

class LayoutFieldsTest : public RunTest {};

TEST_F(LayoutFieldsTest, ARequiredPairNamesTheLayoutFileAndLine) {
  DataReadResult read = ReadDataText(
      "return {\n"
      "  strip = {\n"
      "    pos = { 10, 20 },\n"
      "    size = { 5 },\n"
      "  },\n"
      "}\n",
      "desc/strip.tbl");
  ASSERT_TRUE(read) << read.error;
  const TableRef strip = read.table->RawGet("strip").AsTable();
  EXPECT_EQ(LayoutFields::RequiredPairAt(strip, "pos", "Strip", "strip.pos"),
            (engine::Point{10, 20}));
  struct Case {
    const char* key;
    const char* error;
  } cases[] = {
      {"size", "desc/strip.tbl:4: Strip: layout 'strip.size' must be a pair of numbers"},
      {"gap", "desc/strip.tbl:2: Strip: layout 'strip.gap' must be a pair of numbers"},
  };
  for (const Case& c : cases) {
    try {
      LayoutFields::RequiredPairAt(strip, c.key, "Strip", std::string("strip.") + c.key);
      ADD_FAILURE() << "no error for " << c.key;
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  // A layout made in code has no place to name.
  try {
    LayoutFields::RequiredPairAt(Table::New(), "pos", "Strip", "pos");
    ADD_FAILURE() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Strip: layout 'pos' must be a pair of numbers");
  }
}

}  // namespace
}  // namespace qm::testing
