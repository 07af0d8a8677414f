// Number labels made of particle emitters: centring, placement inside a rectangle, the word in
// front, the plus sign, and the particle layer they start in.
#include "game/ui/screens/number_particle.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "game/ui/dialogs/particle_layer.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using NumberParticle::Args;

// Starts number labels on a particle layer or a plain holder and checks the emitters left there,
// with their places, and the returned point where the label ends. That point lets one label be
// placed after another, as the points test does with the combo's. Digits and Combo build the
// shared arguments.
class NumberParticleTest : public RunTest {
 protected:
  static std::vector<std::string> Digits() {
    std::vector<std::string> d;
    for (int i = 0; i < 10; ++i) d.push_back("n" + std::to_string(i));
    return d;
  }
  static Args Combo(double x, double y, long long value) {
    Args a;
    a.position = {x, y};
    a.value = value;
    a.digit_aliases = Digits();
    a.digit_width = 20;
    a.height = 20;
    a.base_alias = "Combo";
    a.base_width = 120;
    a.base_offset = {100, 0};
    a.placement = NumberParticle::Edges{5, 40, 1019, 657};
    return a;
  }
  // "id@x,y" of every entity of the layer, in start order.
  static std::vector<std::string> Emitters(const engine::Widget& holder) {
    std::vector<std::string> out;
    // Start order matters: the expected lists also hold the word or the plus sign to start before
    // the digits. Children that are no Entity are passed over.
    for (const auto& child : holder.children())
      if (auto* e = dynamic_cast<engine::Entity*>(child.get()))
        out.push_back(e->id() + "@" + std::to_string(static_cast<int>(e->pos().x)) + "," +
                      std::to_string(static_cast<int>(e->pos().y)));
    return out;
  }
};

TEST_F(NumberParticleTest, TheComboLabelIsCentredAndPushedInside) {
  struct Case {
    double x, y;
    std::vector<std::string> emitters;
    engine::Point result;
  };
  // The label is 120 + 20 = 140 wide and 20 high. At (500, 300) it begins at 500 - 70 = 430: the
  // word stands at 430 + 100, the digit at 430 + 120, the end is 570 and y is 300 - 10. The
  // rectangle first raises x 20 to 5 + 140 = 145 and y 30 to 40 + 20 = 60, and lowers y 700 to
  // 657; half the size comes off after that.
  const Case cases[] = {
      {500, 300, {"magic_particle_Combo@530,290", "magic_particle_n3@550,290"}, {570, 290}},
      {500, 700, {"magic_particle_Combo@530,647", "magic_particle_n3@550,647"}, {570, 647}},
      {500, 30, {"magic_particle_Combo@530,50", "magic_particle_n3@550,50"}, {570, 50}},
      {20, 300, {"magic_particle_Combo@175,290", "magic_particle_n3@195,290"}, {215, 290}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    MagicParticleLayer layer;
    const engine::Point p = NumberParticle::startNumberParticle(layer, Combo(c.x, c.y, 3));
    EXPECT_EQ(Emitters(*layer.holder()), c.emitters);
    EXPECT_DOUBLE_EQ(p.x, c.result.x);
    EXPECT_DOUBLE_EQ(p.y, c.result.y);
  }
}

TEST_F(NumberParticleTest, PointsChainFromTheComboWithAPlusSign) {
  MagicParticleLayer layer;
  const engine::Point p = NumberParticle::startNumberParticle(layer, Combo(500, 300, 3));
  Args points;
  points.position = {p.x, p.y + 30};
  points.value = 50;
  points.digit_aliases = Digits();
  points.digit_width = 20;
  points.digit_offset = {-70, 0};
  points.height = 20;
  points.plus_alias = "loc_combo_plus";
  const engine::Point q = NumberParticle::startNumberParticle(layer, points);
  // Three glyphs of 20 centred on 570 begin at 540, and the digit offset of -70 puts the plus sign
  // at 470. The returned x is still 540 + 60 = 600: the offset moves the emitters, not the end
  // point.
  const std::vector<std::string> expected = {
      "magic_particle_Combo@530,290", "magic_particle_n3@550,290",
      "magic_particle_loc_combo_plus@470,310", "magic_particle_n5@490,310",
      "magic_particle_n0@510,310"};
  EXPECT_EQ(Emitters(*layer.holder()), expected);
  EXPECT_DOUBLE_EQ(q.x, 600);
  EXPECT_DOUBLE_EQ(q.y, 310);
}

TEST_F(NumberParticleTest, PlusSignOnlyAboveZeroAndPlainHolders) {
  struct Case {
    long long value;
    std::size_t emitters;
    double end_x;
  };
  // 0 gets no plus sign, so one glyph of 20 ends at 10; 12 gets one, so three glyphs end at 30.
  const Case cases[] = {{0, 1, 10}, {12, 3, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    engine::EntityHolder holder("plain");
    Args a;
    a.position = {0, 0};
    a.value = c.value;
    a.digit_aliases = Digits();
    a.digit_width = 20;
    a.plus_alias = "plus";
    const engine::Point p = NumberParticle::startNumberParticle(holder, a);
    ASSERT_EQ(holder.Entities().size(), c.emitters);
    EXPECT_EQ(holder.Entities()[0]->id(), "");
    EXPECT_DOUBLE_EQ(p.x, c.end_x);  // centred on 0 with no rectangle
  }
}

TEST_F(NumberParticleTest, BadArgumentsAreAssertions) {
  MagicParticleLayer layer;
  Args a = Combo(0, 0, 1);
  // Nine aliases are refused even though value 1 needs only the second of them.
  a.digit_aliases.pop_back();
  EXPECT_THROW(NumberParticle::startNumberParticle(layer, a), GameAssertion);
  try {
    layer.startParticle(std::nullopt, 1, 2);
    FAIL();
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), kNilValuePassed);
  }
  EXPECT_EQ(layer.id(), "magic_particle_layer");
  layer.startParticle("burst", 1, 2, 2.0);
  EXPECT_EQ(layer.holder()->Entities()[0]->scale().y, 2);
  layer.Unload();
  EXPECT_TRUE(layer.children().empty());
  // An unloaded layer refuses a new particle rather than building its holder again.
  EXPECT_THROW(layer.startParticle("burst", 1, 2), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
