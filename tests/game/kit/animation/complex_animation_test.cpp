// The chained animation player on the virtual clock: steps in a ring, pauses, stop-on-finish and
// resume; and the ambient layer's parts.
#include "game/kit/animation/complex_animation.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "game/ui/dialogs/back_effect_container.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Every animation of these tests is unknown to the resources: one frame over a second.
constexpr double kPlayMs = 1000;

// Replaces the shipped table with two small models in the run's state: "cat", a ring of three
// steps with different pauses, and "once", a single step without a successor. Tests build a player
// with Make, move the clock with Step and count the sounds played with Sounds.
class ComplexAnimationTest : public RunTest {
 protected:
  void SetUp() override {
    auto& state = qm::Run().Get<CommonAnimation::State>();
    state.loaded = true;
    CommonAnimation::Model cat;
    cat.initial_name = "cat_left";
    // The fields are the alias, the next step, the delay and the sound. The delay belongs to the
    // step that ends, not to the one that follows: the 1500 below is the wait between the end of
    // cat_left_for and the start of cat_left_rev.
    cat.sequences["cat_left"] = {"cat_left_ani", "cat_left_for", std::nullopt, "meow"};
    cat.sequences["cat_left_for"] = {"cat_left_for_ani", "cat_left_rev", 1500, std::nullopt};
    // A delay of 0 stands beside the missing one of cat_left so that both are covered. Each leads
    // to the next step without a wait.
    cat.sequences["cat_left_rev"] = {"cat_left_rev_ani", "cat_left", 0, std::nullopt};
    state.models["cat"] = cat;
    CommonAnimation::Model once;
    once.initial_name = "only";
    once.sequences["only"] = {"only_ani", std::nullopt, std::nullopt, std::nullopt};
    state.models["once"] = once;
    // Sounds counts over the whole record, so it has to start empty.
    engine::ClearAudioRecord();
  }
  std::shared_ptr<ComplexAnimation> Make(const char* model) {
    return engine::Make<ComplexAnimation>(Value(Table::Map(
        {{"id", "cat_img"}, {"animation_ex", model}, {"rect", Table::List({1, 2, 30, 40})}})));
  }
  static void Step(double ms) { engine::Pump(ms, 10); }
  static int Sounds(const std::string& id) {
    int n = 0;
    // Each comparison adds 0 or 1, so the result is the number of exact matches.
    for (const auto& line : engine::AudioRecord()) n += line == "sound " + id;
    return n;
  }
};

TEST_F(ComplexAnimationTest, BuildsTheImageAndPlaysTheInitialStep) {
  auto anim = Make("cat");
  // The id given in the table goes to the image inside, while the player itself has a fixed id.
  EXPECT_EQ(anim->id(), "complex_animation_cnt");
  EXPECT_EQ(anim->image().id(), "cat_img");
  EXPECT_EQ(anim->image().rect().w, 30);
  EXPECT_TRUE(anim->image().IsMouseTransparent());
  EXPECT_EQ(anim->image().animation(), "cat_left_ani");
  EXPECT_TRUE(anim->image().IsPlaying());
  // An unknown model is a GameError when the player is built. An unknown step, asked for below, is
  // a GameAssertion.
  EXPECT_THROW(Make("no_such_model"), GameError);
  try {
    anim->StartAnimation("nope");
    FAIL();
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "Not found data for animation nope");
  }
}

TEST_F(ComplexAnimationTest, TheRingPlaysWithItsPausesAndSounds) {
  auto anim = Make("cat");
  struct Case {
    double advance_ms;
    const char* current;
    const char* waiting;
  };
  const Case cases[] = {
      {kPlayMs + 20, "cat_left_for", ""},         // no delay: at once, with the sound
      {kPlayMs, "cat_left_for", "cat_left_rev"},  // finished; waiting 1.5 s
      {1400, "cat_left_for", "cat_left_rev"},     // still the finished one
      {200, "cat_left_rev", ""},                  // the pause ran out
      {kPlayMs, "cat_left", ""},                  // delay 0: at once
  };
  // The rows share one player, so the times add up and their order matters. They end at 1020,
  // 2020, 3420, 3620 and 4620 ms. cat_left_for ends at about 2000 and its pause at about 3500,
  // which the third and fourth rows enclose.
  for (const Case& c : cases) {
    Step(c.advance_ms);
    SCOPED_TRACE(c.current);
    EXPECT_EQ(anim->current_name(), c.current);
    EXPECT_EQ(anim->waiting_name(), c.waiting);
    // During a pause the image keeps the finished step's animation, so it matches current_name and
    // not waiting_name.
    EXPECT_EQ(anim->image().animation(), std::string(c.current) + "_ani");
  }
  // The sound goes with leaving cat_left, which has happened once by now. The second round of
  // cat_left is still playing.
  EXPECT_EQ(Sounds("meow"), 1);
}

TEST_F(ComplexAnimationTest, AChainWithoutNextEnds) {
  auto anim = Make("once");
  Step(kPlayMs * 3);
  EXPECT_EQ(anim->current_name(), "only");
  EXPECT_FALSE(anim->image().IsPlaying());
}

TEST_F(ComplexAnimationTest, StopOnFinishThenResume) {
  {
    SCOPED_TRACE("resume before the step ends: the next starts at once");
    auto anim = Make("cat");
    anim->StopOnFinishSequence();
    // 300 ms is well inside the step's 1000, so Resume has to cut the step short to reach the next
    // one.
    Step(300);
    anim->Resume();
    EXPECT_EQ(anim->current_name(), "cat_left_for");
    EXPECT_EQ(Sounds("meow"), 1);
  }
  // The first block left a "meow" in the record, which would spoil the count of 0 below.
  engine::ClearAudioRecord();
  {
    SCOPED_TRACE("the step ends while the flag is set: it rests silently");
    auto anim = Make("cat");
    anim->StopOnFinishSequence();
    // Long enough for three steps, so resting on cat_left shows that the flag held the chain and
    // not that time was short.
    Step(kPlayMs * 3);
    EXPECT_EQ(anim->current_name(), "cat_left");
    EXPECT_FALSE(anim->image().IsPlaying());
    EXPECT_EQ(Sounds("meow"), 0);
    // Resume makes up for the held end of the step: the sound plays now and the chain moves on.
    anim->Resume();
    EXPECT_EQ(Sounds("meow"), 1);
    EXPECT_EQ(anim->current_name(), "cat_left_for");
    EXPECT_TRUE(anim->image().IsPlaying());
  }
}

TEST_F(ComplexAnimationTest, StopLetsAWaitingStartHappen) {
  auto anim = Make("cat");
  anim->StartAnimation("cat_left_rev", 500);
  // Stop halts the image at once but leaves the start set for 500 ms in place, so the 600 ms below
  // bring in cat_left_rev.
  anim->Stop();
  EXPECT_FALSE(anim->image().IsPlaying());
  Step(600);
  EXPECT_EQ(anim->current_name(), "cat_left_rev");
  EXPECT_TRUE(anim->image().IsPlaying());
  anim->Stop();
  anim->Resume();
  EXPECT_TRUE(anim->image().IsPlaying());
}

TEST_F(ComplexAnimationTest, TheAmbientLayerBuildsFadesAndRemovesParts) {
  auto part = [](std::initializer_list<std::pair<Value, Value>> fields) {
    return Value(Table::Map(fields));
  };
  const Value rect = Value(Table::List({10, 20, 30, 40}));
  // Five parts go in and four come out: "none" names nothing to show, so it is left out without an
  // error.
  const Value parts = Value(Table::List({
      part({{"id", "fx"}, {"particle", "fog"}, {"sprite", "s"}, {"position", Table::List({5, 6})}}),
      part({{"id", "cat"}, {"animation_ex", "cat"}, {"rect", rect}, {"order", 7}}),
      part({{"id", "wave"}, {"animation", "wave_ani"}, {"rect", rect}}),
      part({{"id", "tree"}, {"sprite", "tree_spr"}, {"rect", rect}}),
      part({{"id", "none"}}),
  }));
  auto layer = engine::Make<BackEffectContainer>(parts);
  EXPECT_EQ(layer->id(), "back_effect_cnt");
  ASSERT_EQ(layer->parts().size(), 4u);
  EXPECT_EQ(layer->Part("fx")->Kind(), std::string("image"));  // the particle part wins
  EXPECT_EQ(layer->Part("fx")->rect().w, 1);
  EXPECT_NE(dynamic_cast<ComplexAnimation*>(layer->Part("cat")), nullptr);
  EXPECT_EQ(layer->Part("cat")->z(), 7);
  // The widget's own id gets a prefix, but the layer still finds it under the id from the table.
  EXPECT_EQ(layer->Part("wave")->id(), "animation_wave");
  EXPECT_EQ(layer->Part("tree")->rect().x, 10);
  EXPECT_EQ(layer->Part("none"), nullptr);
  // Parts passed to the constructor appear at once. The fade needs AddParts with false, as below.
  for (const auto& [id, w] : layer->parts()) EXPECT_FALSE(w->IsTransformRunning()) << id;

  // Added again with fade-in: sprites and animations fade, chained animations show at once.
  layer->RemoveAllParts();
  EXPECT_TRUE(layer->children().empty());
  // Removing from a layer that is already empty must do no harm.
  layer->RemoveAllParts();
  layer->AddParts(parts, false);
  EXPECT_TRUE(layer->Part("tree")->IsTransformRunning());
  EXPECT_TRUE(layer->Part("wave")->IsTransformRunning());
  EXPECT_FALSE(layer->Part("cat")->IsTransformRunning());
  Step(150);
  // The fade is about half done after 150 ms, and the next 200 ms must finish it. The tolerance
  // leaves room for the clock's steps.
  EXPECT_NEAR(layer->Part("tree")->EffectiveAlpha(), 0.5, 0.1);
  Step(200);
  EXPECT_DOUBLE_EQ(layer->Part("tree")->EffectiveAlpha(), 1);

  // An id the layer does not hold is ignored.
  layer->RemoveCurrentPart(part({{"id", "unknown"}}));
  // The id alone is enough to remove a part; its sprite and rectangle need not be repeated.
  layer->RemoveParts(Value(Table::List({part({{"id", "tree"}})})));
  EXPECT_EQ(layer->Part("tree"), nullptr);
  EXPECT_EQ(layer->parts().size(), 3u);
  // A nil value in place of a list changes nothing, for removing and for adding alike, so fx, cat
  // and wave remain.
  layer->RemoveParts(Value());
  layer->AddParts(Value(), false);
  EXPECT_EQ(layer->parts().size(), 3u);
}

}  // namespace
}  // namespace qm::testing
