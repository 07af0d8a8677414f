// Errors about the balance name where the bad value stands: the balance file and its line, and
// the fragment of tools/balance and its line that the balance file was made from. The cases break
// the shipped balance itself, so the lines come from the real generated file and its fragments.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "core/error.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_fixture.h"
#include "game/data/balance/balance_locations.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

std::string SourceFile(const std::string& relative) {
  return TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + relative);
}

// The line (from 1) of the text whose content, blanks around it aside, is `line`; 0 when no
// line or more than one is.
std::size_t LineOf(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  std::string each;
  std::size_t number = 0, found = 0;
  int matches = 0;
  while (std::getline(in, each)) {
    ++number;
    const std::size_t first = each.find_first_not_of(' ');
    if (first != std::string::npos && each.substr(first) == line) {
      found = number;
      ++matches;
    }
  }
  return matches == 1 ? found : 0;
}

struct BrokenEntry {
  const char* name;
  const char* fragment;  // below tools/balance
  const char* line;      // the fragment's line as it stands
  const char* broken;    // the same line broken
};
void PrintTo(const BrokenEntry& c, std::ostream* os) {
  *os << c.name;
}

class BalanceErrorsTest : public BalanceFixture {
 protected:
  // Ships the balance with the entry broken; the place the errors must name, with the user copy
  // the game reads.
  std::string ShipBroken(const BrokenEntry& entry) {
    const std::string fragment = std::string("tools/balance/") + entry.fragment;
    const std::string shipped = SourceFile(kStable);
    const std::size_t fragment_line = LineOf(SourceFile(fragment), entry.line);
    const std::size_t shipped_line = LineOf(shipped, entry.line);
    EXPECT_NE(fragment_line, 0u) << "the line stands once in " << fragment;
    EXPECT_NE(shipped_line, 0u) << "the line stands once in the shipped balance";
    std::string text = shipped;
    text.replace(text.find(entry.line), std::string(entry.line).size(), entry.broken);
    WriteGame(kStable, text);
    return UserPath(kUser) + ":" + std::to_string(shipped_line) + " (" + fragment + ":" +
           std::to_string(fragment_line) + ")";
  }
};

class BrokenNumberTest : public BalanceErrorsTest,
                         public ::testing::WithParamInterface<BrokenEntry> {};

// A number the reader cannot read: the balance does not load, and the log names both places.
TEST_P(BrokenNumberTest, TheLogNamesTheBalanceLineAndTheFragmentLine) {
  const std::string place = ShipBroken(GetParam());
  try {
    Balance::Proxy::Load();
    ADD_FAILURE() << "a broken balance loaded";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Failed to obtain balance data!");
  }
  const std::string error = place + ": malformed number near '1O0'";
  EXPECT_EQ(CountLog("[balance] " + error, engine::LogStyle::RedBold), 1) << error;
  EXPECT_EQ(qm::Run().Get<Balance::Proxy::State>().copies.Read(UserPath(kUser)).error, error);
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, BrokenNumberTest,
    ::testing::Values(
        BrokenEntry{"top_level", "30_economy.tbl", "starting_money = 1500,",
                    "starting_money = 1O0,"},
        BrokenEntry{"inserted_file", "location_state/84_puzzles.tbl",
                    "complete_award = { item = \"tool_item_rope\", quantity = 1 },",
                    "complete_award = { item = \"tool_item_rope\", quantity = 1O0 },"},
        BrokenEntry{"after_an_insertion", "20_locations.tbl", "location_exp_max_value = 100,",
                    "location_exp_max_value = 1O0,"}),
    ByName());

struct WrongKind {
  BrokenEntry entry;
  std::function<double()> getter;
  const char* what;
  bool desktop;  // published as the Windows desktop build's view
};
void PrintTo(const WrongKind& c, std::ostream* os) {
  *os << c.entry.name;
}

class WrongKindTest : public BalanceErrorsTest, public ::testing::WithParamInterface<WrongKind> {};

// A value of another kind reads, and the getter that needs a number names both places in its
// error and, caught at a boundary, in the log.
TEST_P(WrongKindTest, TheGetterErrorNamesTheBalanceLineAndTheFragmentLine) {
  const WrongKind& c = GetParam();
  UseDesktop(c.desktop);
  const std::string place = ShipBroken(c.entry);
  Balance::Proxy::Load();
  const std::string error = std::string("[balance] ") + place + ": " + c.what;
  try {
    c.getter();
    ADD_FAILURE() << "no error; expected: " << error;
  } catch (const GameError& e) {
    EXPECT_EQ(std::string(e.what()), error);
  }
  engine::SetErrorSink(engine::LogEngineError);
  EXPECT_FALSE(engine::Guard([&] { c.getter(); }));
  engine::SetErrorSink(nullptr);
  EXPECT_EQ(CountLog(error, engine::LogStyle::RedBold), 1) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, WrongKindTest,
    ::testing::Values(WrongKind{{"top_level_text", "30_economy.tbl", "starting_money = 1500,",
                                 "starting_money = \"1500\","},
                                [] { return Balance::GetStartingMoney(); },
                                "'starting_money' must be a number",
                                false},
                      WrongKind{{"nested_flag_on_desktop", "20_locations.tbl",
                                 "totem_pb_settings = { reroll = 30, fill_time = 0.05 },",
                                 "totem_pb_settings = { reroll = true, fill_time = 0.05 },"},
                                [] { return Balance::GetTotemProgressBarRerollValue(); },
                                "'totem_pb_settings.reroll' must be a number",
                                true}),
    [](const ::testing::TestParamInfo<WrongKind>& info) { return NameOf(info.param.entry.name); });

}  // namespace
}  // namespace qm::testing
