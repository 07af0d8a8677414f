// The chained animation table: the town map's house-mastery figures step by step, the form every
// shipped model keeps (chains that stay inside their model, animations that the resource lists
// carry), and models that break the form.
#include "game/kit/animation/common_animation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/resources.h"
#include "game/kit/screens/screen_resources.h"
#include "game/kit/screens/screens_fixture.h"

namespace qm::testing {
namespace {

// Holds the chained animation models to their form, from the shipped table and from hand-written
// text. Shipped models are read through Find, FindStep and All, and one test walks each chain from
// its first step and looks up the animations in the resource lists. Broken models go through
// ReadModels, which returns the good models and reports the others as error texts. The last test
// deletes the table's folder and expects Load to throw.
class CommonAnimationTest : public ScreensTest {};

TEST_F(CommonAnimationTest, TheHouseMasteryFiguresChainTheirSteps) {
  struct Case {
    const char* model;
    // A step's name can't be turned into its alias by rule: policeman_left_frz_1 plays
    // sel_animation_policeman_left_frz1_ani, without the second underscore. So each row spells out
    // both.
    const char* step;
    const char* alias;
    const char* next;
  };
  const Case cases[] = {
      {"sel_animation_cat_left_ani_ex", "cat_left", "sel_animation_cat_left_ani", "cat_left_for"},
      {"sel_animation_cat_left_ani_ex", "cat_left_for", "sel_animation_cat_left_for_ani",
       "cat_left_rev"},
      {"sel_animation_cat_left_ani_ex", "cat_left_rev", "sel_animation_cat_left_rev_ani",
       "cat_left"},
      {"sel_animation_cat_right_ani_ex", "cat_right", "sel_animation_cat_right_ani",
       "cat_right_for"},
      {"sel_animation_cat_right_ani_ex", "cat_right_for", "sel_animation_cat_right_for_ani",
       "cat_right"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left", "sel_animation_policeman_left_ani",
       "policeman_left_frz"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left_frz",
       "sel_animation_policeman_left_frz_ani", "policeman_left_frz_1"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left_frz_1",
       "sel_animation_policeman_left_frz1_ani", "policeman_left_frz_2"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left_frz_2",
       "sel_animation_policeman_left_frz2_ani", "policeman_left_frz_3"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left_frz_3",
       "sel_animation_policeman_left_frz3_ani", "policeman_left_frz_4"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left_frz_4",
       "sel_animation_policeman_left_frz4_ani", "policeman_left_frz_5"},
      {"sel_animation_policeman_left_ani_ex", "policeman_left_frz_5",
       "sel_animation_policeman_left_frz5_ani", "policeman_left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.step);
    const CommonAnimation::Step* step = CommonAnimation::FindStep(c.model, c.step);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->animation_alias, c.alias);
    // Wrapping the expected name in an optional makes a step without next_anim fail here as a
    // mismatch, so no separate has_value check is needed.
    EXPECT_EQ(step->next_anim, std::optional<std::string>(c.next));
    // These steps leave delay out altogether. A delay of 0 would fail here, since the optional
    // would then hold a value.
    EXPECT_FALSE(step->delay.has_value());
    EXPECT_FALSE(step->effect.has_value());
  }
  EXPECT_EQ(CommonAnimation::Find("sel_animation_cat_left_ani_ex")->initial_name, "cat_left");
  // The rows above would not notice an extra step, so the sizes pin it: two steps for the right
  // cat and seven for the policeman, which are the plain step, the frz step and frz_1 to frz_5.
  EXPECT_EQ(CommonAnimation::Find("sel_animation_cat_right_ani_ex")->sequences.size(), 2u);
  EXPECT_EQ(CommonAnimation::Find("sel_animation_policeman_left_ani_ex")->sequences.size(), 7u);
  // An unknown model gives null instead of an error.
  EXPECT_EQ(CommonAnimation::Find("sel_animation_dog_ani_ex"), nullptr);
}

TEST_F(CommonAnimationTest, EveryShippedModelStaysInItsModelAndItsAnimationsExist) {
  // Every screen and interface list, so that each animation named can be looked up.
  std::vector<std::string> lists = {std::string(LocationResFiles::Interface)};
  for (const auto& [id, row] : LocationResFiles::Rows()) lists.push_back(row.res);
  // This has to come before the walk below, because FindAnimation looks the aliases up in these
  // lists.
  engine::SetScreenResourceLists(lists);
  EXPECT_TRUE(CommonAnimation::Errors().empty());
  // Without a lower bound, an empty table would let the loop below pass with nothing checked.
  ASSERT_GE(CommonAnimation::All().size(), 3u);
  for (const auto& [key, model] : CommonAnimation::All()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(key.ends_with("_ani_ex"));
    // Walk the chain from the first step: it loops or ends, and never leaves the model.
    std::set<std::string> seen;
    std::string name = model.initial_name;
    // The insert fails on a name already seen, which ends the walk of a ring: cat_left,
    // cat_left_for and cat_left_rev go in, then cat_left comes round again and stops it. Steps
    // that can't be reached from initial_name are not visited.
    while (seen.insert(name).second) {
      const CommonAnimation::Step* step = CommonAnimation::FindStep(key, name);
      // Must be fatal, as the step is dereferenced right after. It ends the whole test, so models
      // later in the table are not walked once a chain breaks.
      ASSERT_NE(step, nullptr) << name;
      EXPECT_TRUE(step->animation_alias.ends_with("_ani")) << name;
      EXPECT_TRUE(engine::FindAnimation(step->animation_alias).has_value())
          << step->animation_alias;
      if (!step->next_anim) break;
      name = *step->next_anim;
    }
  }
}

TEST_F(CommonAnimationTest, ModelsThatBreakTheFormAreLeftOutAndNamed) {
  struct Case {
    const char* model;
    const char* message;
  };
  // Each row breaks one rule and keeps the others, so that a single message is expected. The
  // fourth, for example, has a valid next_anim to itself and lacks just its alias. The last two
  // show that values are not converted: the text "1" is no delay and the number 3 is no effect.
  const Case cases[] = {
      {"{ sequences = { a = { animation_alias = \"a_ani\" } } }",
       "expected a text in initial_name"},
      {"{ initial_name = \"a\" }", "expected a table of steps in sequences"},
      {"{ initial_name = \"b\", sequences = { a = { animation_alias = \"a_ani\" } } }",
       "initial_name 'b' is not a step of the model"},
      {"{ initial_name = \"a\", sequences = { a = { next_anim = \"a\" } } }",
       "step 'a': expected a text in animation_alias"},
      {"{ initial_name = \"a\", sequences = { a = { animation_alias = \"a_ani\", next_anim = "
       "\"c\" } } }",
       "step 'a': next_anim 'c' is not a step of the model"},
      {"{ initial_name = \"a\", sequences = { a = { animation_alias = \"a_ani\", delay = \"1\" } "
       "} }",
       "step 'a': expected a number of ms in delay"},
      {"{ initial_name = \"a\", sequences = { a = { animation_alias = \"a_ani\", effect = 3 } } }",
       "step 'a': expected a text in effect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // The bad model shares its table with a good one, to prove that a break costs the broken model
    // alone and not its neighbours.
    const std::string text = std::string("CommonAnimation = { bad_ani_ex = ") + c.model +
                             ", good_ani_ex = { initial_name = \"a\", sequences = { a = { "
                             "animation_alias = \"a_ani\", delay = 0 } } } }";
    DataReadResult read = ReadDataText(text, "anim.tbl");
    // The text itself must parse. The break is in the model's form, which ReadModels judges, not
    // in the syntax.
    ASSERT_TRUE(read) << read.error;
    std::vector<std::string> errors;
    CommonAnimation::Models models = CommonAnimation::ReadModels("anim.tbl", read.table, &errors);
    EXPECT_EQ(models.count("bad_ani_ex"), 0u);
    ASSERT_EQ(models.count("good_ani_ex"), 1u);
    // A delay of 0 is kept as a value and not folded into "no delay".
    EXPECT_EQ(models.at("good_ani_ex").sequences.at("a").delay, std::optional<double>(0));
    // One error also means that the good model added none. The check is fatal because errors[0] is
    // read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("anim.tbl: model 'bad_ani_ex': ") + c.message);
  }
}

TEST_F(CommonAnimationTest, StepsCarryTheirPauseAndSound) {
  const CommonAnimation::Step* wait =
      CommonAnimation::FindStep("sel_animation_crow_left_ani_ex", "crow_left");
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->delay, std::optional<double>(4000));
  const CommonAnimation::Step* last =
      CommonAnimation::FindStep("sel_animation_balloon_ani_ex", "balloon_for");
  ASSERT_NE(last, nullptr);
  // A step may leave out next_anim, which ends the chain there, and still carry a sound.
  EXPECT_FALSE(last->next_anim.has_value());
  EXPECT_EQ(last->effect, std::optional<std::string>("sfx_balloon_pop"));
}

TEST_F(CommonAnimationTest, AMissingTableIsAnErrorThatNamesIt) {
  // The folder has to go before Load is called, so that the call meets a missing table.
  std::filesystem::remove_all(home_.path() / "game" / "assets/data/scripts/animation");
  try {
    CommonAnimation::Load();
    ADD_FAILURE() << "no error";
  } catch (const GameError& e) {
    // The table's name is searched for within the message, so the wording around it may change
    // freely.
    EXPECT_NE(std::string(e.what()).find("common_animation"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace qm::testing
