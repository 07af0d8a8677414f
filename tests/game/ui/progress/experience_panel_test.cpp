// The experience panel: the label and bar inside a level and at the cap, the font from a million
// points on, the bursts on changes and the shown name.
#include "game/ui/progress/experience_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_session.h"

namespace qm::testing::feature {
namespace {

// Level 5 is reached at 1000 points, level 6 at 1500; level 6 is the cap.
constexpr const char* kLevels = R"(
  experience_levels = {
    { necessary_exp = 0 }, { necessary_exp = 100 }, { necessary_exp = 300 },
    { necessary_exp = 600 }, { necessary_exp = 1000 }, { necessary_exp = 1500 },
  },
  level_cap = 6,
)";

class ExperiencePanelTest : public FeatureTest {
 protected:
  // The layout and the level table are both in place before a test body makes its panel.
  void SetUp() override {
    FeatureTest::SetUp();
    InstallShippedFiles(home_.path() / "game",
                        {ExperiencePanel::kLayoutUnit + std::string(".tbl")});
    PublishBalance(std::string(kBalance) + kLevels);
  }
  // Level and points are written separately and neither is worked out from the other, so a case
  // can pair level 5 with a million points.
  static void Experience(int64_t level, double points) {
    SetLevel(level);
    Save()->Get("experience").AsTable()->Set("value", points);
  }
};

TEST_F(ExperiencePanelTest, ShowsTheProgressInsideTheLevelAndHeldShortAtTheCap) {
  struct Case {
    const char* name;
    int64_t level;
    double points;
    const char* label;
    double bar_value;
    double bar_full;
    const char* font;
  };
  // Inside a level the bar counts from that level's threshold: 1200 points at level 5 give 1200 -
  // 1000 = 200 of 1500 - 1000 = 500. The value is not clamped, so a million points give 999000
  // against the same 500. At the cap no next level exists, and the label's second number is the
  // cap's own 1500.
  const Case cases[] = {
      {"inside level 5", 5, 1200, "1200/1500", 200, 500, "g_all_brown_charlemagne_05_fnt"},
      {"at the cap", 6, 1500, "1500/1500", -1500, 1500, "g_all_brown_charlemagne_05_fnt"},
      {"a million points", 5, 1000000, "1000000/1500", 999000, 500,
       "g_all_brown_charlemagne_05_fnt"},
  };
  // One panel serves all the cases, so each Initialize must also replace what the case before it
  // left in the labels and the bar.
  std::shared_ptr<ExperiencePanel> panel = ExperiencePanel::Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Experience(c.level, c.points);
    panel->Initialize();
    EXPECT_EQ(panel->experience_level_lbl()->text(), std::to_string(c.level));
    EXPECT_EQ(panel->experience_lbl()->text(), c.label);
    EXPECT_EQ(panel->experience_pb()->value(), c.bar_value);
    EXPECT_EQ(panel->experience_pb()->max_value(), c.bar_full);
    EXPECT_EQ(panel->experience_lbl()->font(), c.font);
  }
}

TEST_F(ExperiencePanelTest, ChangesOfTheSaveRefreshThePanel) {
  Experience(4, 700);
  std::shared_ptr<ExperiencePanel> panel = ExperiencePanel::Make();
  panel->Initialize();
  // Nothing is called on the panel and no frame is run after this write, so the refresh has to
  // happen within Set itself. Level 4 spans 600 to 1000, so 900 stays inside it.
  Save()->Get("experience").AsTable()->Set("value", 900);
  EXPECT_EQ(panel->experience_lbl()->text(), "900/1000");
  EXPECT_TRUE(panel->experience_effect()->IsRunning());
  // The points are still 900, below level 5's threshold: the level label follows the saved level,
  // not the points.
  Save()->Get("experience").AsTable()->Set("level", 5);
  EXPECT_EQ(panel->experience_level_lbl()->text(), "5");
  EXPECT_TRUE(panel->experience_level_effect()->IsRunning());
}

TEST_F(ExperiencePanelTest, ShowsTheSavedNameWhenTheServiceHasNone) {
  User::setUserName("Marsh Walker");
  std::shared_ptr<ExperiencePanel> panel = ExperiencePanel::Make();
  panel->updateUserName();
  EXPECT_EQ(panel->user_name_cnt()->user_name_lbl()->text(), "Marsh Walker");
  EXPECT_EQ(User::getUserName(), std::optional<std::string>("Marsh Walker"));
}

}  // namespace
}  // namespace qm::testing::feature
