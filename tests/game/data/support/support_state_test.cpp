// The support mode's state of a run: the version under test and its test, the version list and
// the forced scene modes, with the worked values of each.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/support/support_versions.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

class SupportStateTest : public RunTest {};

TEST_F(SupportStateTest, TheVersionListHasTwelveEntriesWithNoSecondMajor) {
  ASSERT_EQ(Support::GameVersionsList.size(), 12u);
  EXPECT_EQ(Support::GameVersionsList[9], "1.9");
  EXPECT_EQ(Support::GameVersionsList[10], "1.10");
  EXPECT_EQ(Support::GameVersionsList[11], "3.0");
  for (std::string_view version : Support::GameVersionsList)
    EXPECT_NE(version.substr(0, 2), "2.") << version;
}

TEST_F(SupportStateTest, TheVersionUnderTestWalksTheListAndWrapsToItsStart) {
  EXPECT_EQ(Support::getGameVersion(), "1.7");
  Support::SetCurrentGameVersionIndex(12);
  EXPECT_EQ(Support::getGameVersion(), "3.0");
  Support::AdvanceGameVersionIndex();
  EXPECT_EQ(Support::CurrentGameVersionIndex(), 1);
  EXPECT_EQ(Support::getGameVersion(), "1.0");
  Support::AdvanceGameVersionIndex();
  EXPECT_EQ(Support::getGameVersion(), "1.1");
  // A position outside the list is none: no version under test, and a step starts at the first.
  Support::SetCurrentGameVersionIndex(13);
  EXPECT_EQ(Support::getGameVersion(), std::nullopt);
  Support::AdvanceGameVersionIndex();
  EXPECT_EQ(Support::getGameVersion(), "1.0");
}

TEST_F(SupportStateTest, ProperVersionsCompareAsNumbersWithAMissingRevisionAsZero) {
  struct Case {
    int index;  // the version under test's position
    std::optional<std::string_view> item;
    bool proper;
  };
  const Case cases[] = {
      {8, std::nullopt, true},  // nothing given is always proper
      {8, "1.7", true},
      {8, "1.7.0", true},
      {8, "1.7.1", false},  // the version under test
                            // counts as 1.7.0
      {8, "1.6.99", true},
      {8, "1.8", false},
      {10, "1.10", false},  // 1.9 < 1.10: numbers,
                            // not text order
      {11, "1.9", true},
      {11, "1.10.0", true},
      {12, "2.5", true},
      {1, "1.0", true},
      {1, "0.9.9", true},
      {8, "seven", false},  // a release version that is no version text is
                            // never proper
  };
  for (const Case& c : cases) {
    Support::SetCurrentGameVersionIndex(c.index);
    EXPECT_EQ(Support::IsProperVersion(c.item), c.proper)
        << (c.item ? std::string(*c.item) : "nothing") << " under " << *Support::getGameVersion();
  }
  Support::SetCurrentGameVersionIndex(std::nullopt);
  EXPECT_TRUE(Support::IsProperVersion(std::nullopt));
  EXPECT_THROW(Support::IsProperVersion("1.0"), GameAssertion);
}

TEST_F(SupportStateTest, TheIndexReturnsToTheGamesOwnMajorAndMinorVersion) {
  struct Case {
    const char* game;
    std::optional<int> index;
  };
  // A version the list lacks takes the last listed one not newer than the game; one older than
  // every entry, or no version text, the first: the tools never stand on no version.
  const Case cases[] = {{"1.10.60", 11}, {"1.9.3", 10},  {"3.0.0", 12}, {"1.0.0", 1},
                        {"2.1.0", 11},   {"1.11.2", 11}, {"3.0.9", 12}, {"4.2", 12},
                        {"1.07.1", 8},   {"0.9.9", 1},   {"x", 1}};
  for (const Case& c : cases) {
    Balance::SetRunningGameVersion(std::string(c.game));
    Support::SetCurrentGameVersionIndex(3);
    Support::ResetGameVersionIndex();
    EXPECT_EQ(Support::CurrentGameVersionIndex(), c.index) << c.game;
  }
}

TEST_F(SupportStateTest, TheForcedSceneModesAreTheSixEntriesInOrder) {
  const int text = EnumNumber(HORegime::Text);
  struct Case {
    int index;
    int regime;
    std::vector<int> modes;
    std::string_view label;
  };
  const Case cases[] = {
      {1, text, {}, "Text Mode"},
      {2, EnumNumber(HORegime::Image), {}, "Image Mode"},
      {3, text, {EnumNumber(HOMode::Night)}, "Text Night"},
      {4, text, {EnumNumber(HOMode::Ice)}, "Text Ice"},
      {5, text, {EnumNumber(HOMode::Mirror)}, "Text Mirror"},
      {6, text, {EnumNumber(HOMode::Diff)}, "Text Diff"},
  };
  for (const Case& c : cases) {
    const Support::HORegimeAndMode entry = Support::GetHORegimeAndMode(c.index);
    EXPECT_EQ(entry.regime, c.regime) << c.index;
    EXPECT_EQ(entry.modes, c.modes) << c.index;
    EXPECT_EQ(Support::kHOModeTexts[static_cast<std::size_t>(c.index) - 1], c.label);
  }
  // No index: the entry the next scene under the override takes, the first at start.
  EXPECT_EQ(Support::GetHORegimeAndMode().regime, text);
  EXPECT_TRUE(Support::GetHORegimeAndMode().modes.empty());
  Support::HOModes().ho_mode_index = 4;
  EXPECT_EQ(Support::GetHORegimeAndMode().modes, std::vector<int>{EnumNumber(HOMode::Ice)});
  EXPECT_THROW(Support::GetHORegimeAndMode(7), GameAssertion);

  // The override's entry needs a forced entry.
  try {
    Support::GetHOOverrideRegimeAndMode();
    ADD_FAILURE() << "no assertion without a forced entry";
  } catch (const GameAssertion& e) {
    EXPECT_NE(std::string(e.what()).find("Wrong function usage"), std::string::npos) << e.what();
  }
  Support::HOModes().current_ho_mode_index = 4;
  EXPECT_EQ(Support::GetHOOverrideRegimeAndMode().modes, std::vector<int>{EnumNumber(HOMode::Ice)});
}

// A forced look that an entry holds forces that entry; one that none holds is forced beside the
// list. Either way the six entries stay as they are, and the end of the look ends both.
TEST_F(SupportStateTest, AForcedLookNamesItsEntryOrStandsBesideTheListWhichStaysWhole) {
  constexpr int text = EnumNumber(HORegime::Text), image = EnumNumber(HORegime::Image);
  constexpr int night = EnumNumber(HOMode::Night), ice = EnumNumber(HOMode::Ice);
  struct Case {
    const char* name;
    Support::HORegimeAndMode look;
    int index;  // 0: beside the list
  };
  const Case cases[] = {
      {"text", {text, {}}, 1},
      {"pictures", {image, {}}, 2},
      {"text frozen", {text, {ice}}, 4},
      {"text with differences", {text, {EnumNumber(HOMode::Diff)}}, 6},
      {"pictures at night", {image, {night}}, 0},
      {"text by night and frozen", {text, {night, ice}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A look forced before, of the other kind, gives way.
    Support::ForceLook(c.index == 0 ? Support::HORegimeAndMode{text, {night}}
                                    : Support::HORegimeAndMode{image, {ice}});
    Support::ForceLook(c.look);
    EXPECT_TRUE(Support::IsLookForced());
    EXPECT_EQ(Support::HOModes().current_ho_mode_index, c.index);
    EXPECT_EQ(Support::HOModes().unlisted_look.has_value(), c.index == 0);
    EXPECT_EQ(Support::GetHOOverrideRegimeAndMode(), c.look);
    for (int entry = 1; entry <= 6; ++entry) {
      EXPECT_EQ(Support::GetHORegimeAndMode(entry), Support::HOModeEntry(entry)) << entry;
      EXPECT_EQ(Support::GetHORegimeAndMode(entry).regime, entry == 2 ? image : text) << entry;
    }
    Support::EndForcedLook();
    EXPECT_FALSE(Support::IsLookForced());
    EXPECT_THROW(Support::GetHOOverrideRegimeAndMode(), GameAssertion);
  }
}

}  // namespace
}  // namespace qm::testing
