// The registry of the game's id tables and bare id constants, kept per run.
#include "core/id_tables.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/run.h"

namespace qm {
namespace {

// Registers id tables and constants by name in the current run and looks them up again. Each test
// opens a ScopedRun first and keeps it to its end, because the entries belong to the run: a nested
// run sees none of the outer run's tables, and they are found again once it ends.
TEST(IdTablesTest, RegistersTablesAndMembersPerRun) {
  ScopedRun run;
  TableRef mode = Table::Map({{"Night", 1}, {"Day", 2}});
  IdTables::RegisterIdTable("HOMode", mode);
  EXPECT_EQ(IdTables::FindIdTable("HOMode"), mode);
  EXPECT_EQ(IdTables::FindIdMember("HOMode", "Day"), Value(2));
  // An unknown member and an unknown table both give nil, so this lookup alone can't tell them
  // apart.
  EXPECT_TRUE(IdTables::FindIdMember("HOMode", "Dusk").IsNil());
  EXPECT_TRUE(IdTables::FindIdMember("Nothing", "Day").IsNil());
  EXPECT_EQ(IdTables::FindIdTable("Nothing"), nullptr);
  EXPECT_THROW(IdTables::RegisterIdTable("Empty", nullptr), GameError);
  {
    ScopedRun fresh;
    EXPECT_EQ(IdTables::FindIdTable("HOMode"), nullptr);
  }
  EXPECT_EQ(IdTables::FindIdTable("HOMode"), mode);
}

TEST(IdTablesTest, DefaultValueIsFixed) {
  ScopedRun run;
  EXPECT_EQ(IdTables::FindIdConstant("DefaultValue"), Value("Default"));
  IdTables::RegisterIdConstant("DefaultValue", "Default");
  EXPECT_THROW(IdTables::RegisterIdConstant("DefaultValue", "Other"), GameError);
  // Nil is refused here too, though it removes an ordinary constant such as TabletKey below.
  EXPECT_THROW(IdTables::RegisterIdConstant("DefaultValue", Value()), GameError);
  EXPECT_EQ(IdTables::FindIdConstant("DefaultValue"), Value("Default"));

  IdTables::RegisterIdConstant("TabletKey", "1024x768");
  EXPECT_EQ(IdTables::FindIdConstant("TabletKey"), Value("1024x768"));
  IdTables::RegisterIdConstant("TabletKey", Value());
  EXPECT_FALSE(IdTables::FindIdConstant("TabletKey").has_value());
}

}  // namespace
}  // namespace qm
