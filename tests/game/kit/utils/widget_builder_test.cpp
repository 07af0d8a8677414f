// The widget builder's defaults and placement, the geometry and colour functions, the rectangle
// record and the shared mouse-tracking switch.
#include "game/kit/utils/widget_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/files.h"
#include "engine/stage.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/rectangle.h"
#include "game/kit/utils/mouse_track.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"
#include "support/test_run.h"

namespace qm {
namespace {

using engine::Point;
using engine::Rect;

class WidgetBuilderTest : public qm::testing::RunTest {
 protected:
  // A container standing at (x, y).
  engine::Widget* ContainerAt(double x, double y) {
    // The stage keeps the widget alive, so the tests can work with the plain pointer.
    auto* c = engine::Stage().Attach(engine::Make<engine::Widget>("panel"));
    c->SetRect(x, y, 500, 400);
    return c;
  }
  // The "return " in front turns a bare table into a complete data text. A text that does not
  // parse is reported with the reader's error, but the test goes on with whatever table came back.
  static TableRef Entry(const std::string& text) {
    DataReadResult r = ReadDataText("return " + text, "entry.tbl");
    EXPECT_TRUE(r) << r.error;
    return r.table;
  }
};

TEST_F(WidgetBuilderTest, EntryRectIsPlacedRelativeToTheContainer) {
  using Add = engine::Widget* (*)(engine::Widget*, const std::string&, const TableRef&);
  // The builder's methods return different widget types, so each is wrapped in a lambda that
  // returns the common base. That lets one loop run the same checks over all five kinds.
  const std::pair<const char*, Add> kinds[] = {
      {"image",
       [](engine::Widget* c, const std::string& id, const TableRef& e) -> engine::Widget* {
         return GUICreator::AddImage(c, id, e);
       }},
      {"label",
       [](engine::Widget* c, const std::string& id, const TableRef& e) -> engine::Widget* {
         return GUICreator::AddLabel(c, id, e);
       }},
      {"button",
       [](engine::Widget* c, const std::string& id, const TableRef& e) -> engine::Widget* {
         return GUICreator::AddButton(c, id, e);
       }},
      {"progress_bar",
       [](engine::Widget* c, const std::string& id, const TableRef& e) -> engine::Widget* {
         return GUICreator::AddProgressBar(c, id, e);
       }},
      {"circle_progress_bar",
       [](engine::Widget* c, const std::string& id, const TableRef& e) -> engine::Widget* {
         return GUICreator::AddCircleProgressBar(c, id, e);
       }},
  };
  // The entry's x and y are added to the container's: 100 + 10 = 110 and 50 + 20 = 70, while the
  // size stays 30x40. With the container at the origin the entry's own numbers come out, so rect()
  // speaks in stage coordinates and not in the container's.
  const std::pair<Point, Rect> positions[] = {{{100, 50}, {110, 70, 30, 40}},
                                              {{0, 0}, {10, 20, 30, 40}}};
  for (const auto& [kind, add] : kinds) {
    for (const auto& [at, expected] : positions) {
      engine::Widget* container = ContainerAt(at.x, at.y);
      engine::Widget* w = add(container, "w", Entry("{ rect = { 10, 20, 30, 40 } }"));
      EXPECT_EQ(w->rect(), expected) << kind;
      EXPECT_EQ(container->children().back().get(), w) << kind << ": attached as newest child";
      EXPECT_STREQ(w->Kind(), kind);
      EXPECT_EQ(w->id(), "w");
      // Moving the container carries the child.
      container->Move(5, 5);
      EXPECT_EQ(w->rect(), (Rect{expected.x + 5, expected.y + 5, 30, 40})) << kind;
    }
  }
}

// An empty table is a valid entry, unlike a null one. The default sprite is not the same
// everywhere: buttons, images and circular bars fall back to "nill_spr", while a straight progress
// bar keeps empty names.
TEST_F(WidgetBuilderTest, EmptyEntriesGiveEveryDefault) {
  engine::Widget* c = ContainerAt(100, 50);
  const std::string nill = "nill_spr";

  auto* button = GUICreator::AddButton(c, "ok_btn", Table::New());
  EXPECT_EQ(button->sprites().up, nill);
  EXPECT_EQ(button->sprites().over, nill);
  EXPECT_EQ(button->sprites().down, nill);
  EXPECT_EQ(button->sprites().disabled, nill);
  EXPECT_EQ(button->sprites().hit, nill);
  EXPECT_EQ(button->text(), "");
  // With no rect in the entry nothing is placed: the rect stays all zero although the container
  // stands at (100, 50).
  EXPECT_EQ(button->rect(), Rect{});
  // No handler was passed, so no click listener may be registered.
  EXPECT_FALSE(button->HasListener(engine::kEventClick));

  auto* image = GUICreator::AddImage(c, "back_img", Table::New());
  EXPECT_EQ(image->sprite(), nill);
  EXPECT_EQ(image->fill_mode(), engine::FillMode::Whole);
  EXPECT_FALSE(image->IsMouseTransparent());

  auto* label = GUICreator::AddLabel(c, "title_lbl", Table::New());
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->font(), "");

  auto* bar = GUICreator::AddProgressBar(c, "bar", Table::New());
  EXPECT_EQ(bar->back_sprite(), "");
  EXPECT_EQ(bar->front_sprite(), "");
  EXPECT_EQ(bar->render_mode(), engine::RenderMode::LeftToRight);
  // The charge mode is kept as a raw value, so a missing one stays nil and does not turn into a
  // number.
  EXPECT_TRUE(bar->charge_mode().IsNil());

  auto* circle = GUICreator::AddCircleProgressBar(c, "circle", Table::New());
  EXPECT_EQ(circle->back_sprite(), nill);
  EXPECT_EQ(circle->full_sprite(), nill);
  EXPECT_EQ(circle->crest_sprite(), nill);
  EXPECT_EQ(circle->direction(), engine::CircleDirection::Clockwise);
  EXPECT_EQ(circle->fill_speed(), 0);

  auto* emitter = GUICreator::AddEmitter(c, "fx", Table::New());
  EXPECT_EQ(emitter->effect(), "");
  EXPECT_EQ(emitter->rect(), Rect{});
}

TEST_F(WidgetBuilderTest, EntryFieldsReachTheWidgets) {
  engine::Widget* c = ContainerAt(0, 0);
  // A font given as a list holds the font, the shadow's font and the shadow's offset, in that
  // order. The alignment text joins the horizontal and the vertical part with a bar.
  auto* label = GUICreator::AddLabel(
      c, "title_lbl",
      Entry(R"({ text = "title_text", font = { "big_fnt", "big_shadow_fnt", { 2, 3 } },
                 alignment = "RIGHT|BOTTOM", mouse_transparent = true })"));
  EXPECT_EQ(label->text(), "title_text");
  EXPECT_EQ(label->font(), "big_fnt");
  EXPECT_EQ(label->shadow_font(), "big_shadow_fnt");
  EXPECT_EQ(label->shadow_offset(), (Point{2, 3}));
  EXPECT_EQ(label->alignment(), (engine::Alignment{engine::HAlign::Right, engine::VAlign::Bottom}));
  EXPECT_TRUE(label->IsMouseTransparent());

  // The sprites list runs up, over, down, disabled, hit. It wins over the single keys, so "no_spr"
  // in sprite_up must not show up anywhere.
  auto* button = GUICreator::AddButton(
      c, "ok_btn",
      Entry(R"({ sprites = { "u_spr", "o_spr", "d_spr", "x_spr", "h_spr" }, sprite_up = "no_spr",
                 text = "ok_text", font = "btn_fnt", offset = { 4, -2 }, mouse_transparent = true })"));
  EXPECT_EQ(button->sprites().up, "u_spr");
  EXPECT_EQ(button->sprites().hit, "h_spr");
  EXPECT_EQ(button->text(), "ok_text");
  EXPECT_EQ(button->caption().font, "btn_fnt");
  // A font given as plain text sets the caption's font alone and leaves the shadow font empty.
  EXPECT_EQ(button->caption().shadow_font, "");
  EXPECT_EQ(button->caption_offset(), (Point{4, -2}));
  EXPECT_FALSE(button->IsMouseTransparent()) << "buttons always take taps";

  // Without the list each state is read from its own key, and a state that is not named falls back
  // to "nill_spr" on its own, not to the sprite for up.
  auto* single =
      GUICreator::AddButton(c, "b2", Entry(R"({ sprite_up = "u_spr", sprite_hit = "h_spr" })"));
  EXPECT_EQ(single->sprites().up, "u_spr");
  EXPECT_EQ(single->sprites().over, "nill_spr");
  EXPECT_EQ(single->sprites().hit, "h_spr");

  auto* bar = GUICreator::AddProgressBar(
      c, "bar",
      Entry(
          R"({ back_sprite = "b_spr", front_sprite = "f_spr", render_mode = 2, charge_mode = 1 })"));
  EXPECT_EQ(bar->back_sprite(), "b_spr");
  EXPECT_EQ(bar->front_sprite(), "f_spr");
  // The entry holds plain numbers for modes: render_mode 2 becomes the enum's BottomToTop, whereas
  // charge_mode is handed on just as it was read.
  EXPECT_EQ(bar->render_mode(), engine::RenderMode::BottomToTop);
  EXPECT_EQ(bar->charge_mode(), Value(1));

  auto* circle = GUICreator::AddCircleProgressBar(
      c, "circle", Entry(R"({ full_sprite = "full_spr", direction = 1 })"));
  EXPECT_EQ(circle->full_sprite(), "full_spr");
  EXPECT_EQ(circle->direction(), engine::CircleDirection::CounterClockwise);
}

TEST_F(WidgetBuilderTest, ImageFillModes) {
  struct Case {
    const char* entry;
    engine::FillMode mode;
    Point tex;
    bool flip_x, flip_y;
  };
  // The size of a tile is taken only by the two tiled modes, and flipping only by the mirrored
  // one; elsewhere both keys are read over without effect. An unknown mode such as 7 counts as
  // Whole, just as a missing one does.
  const Case cases[] = {
      {R"({ fill_mode = 1, tex_size = { 8, 16 }, flip = { true, true } })",
       engine::FillMode::Tiled,
       {8, 16},
       false,
       false},
      {R"({ fill_mode = 2, tex_size = { 8, 16 }, flip = { true, false } })",
       engine::FillMode::MirroredTiled,
       {8, 16},
       true,
       false},
      {R"({ fill_mode = 7, tex_size = { 8, 16 } })", engine::FillMode::Whole, {0, 0}, false, false},
      {R"({ tex_size = { 8, 16 }, flip = { true, true } })",
       engine::FillMode::Whole,
       {0, 0},
       false,
       false},
  };
  engine::Widget* c = ContainerAt(0, 0);
  for (const Case& k : cases) {
    auto* image = GUICreator::AddImage(c, "img", Entry(k.entry));
    EXPECT_EQ(image->fill_mode(), k.mode) << k.entry;
    EXPECT_EQ(image->texture_size(), k.tex) << k.entry;
    EXPECT_EQ(image->flip_x(), k.flip_x) << k.entry;
    EXPECT_EQ(image->flip_y(), k.flip_y) << k.entry;
  }
  // The hotspot does not depend on the fill mode: this entry names none and still gets it.
  auto* anchored =
      GUICreator::AddImage(c, "img", Entry(R"({ hotspot = { 3, 4 }, sprite = "a_spr" })"));
  EXPECT_EQ(anchored->hotspot(), (Point{3, 4}));
  EXPECT_EQ(anchored->sprite(), "a_spr");
}

TEST_F(WidgetBuilderTest, EmitterIsPlacedByItsPos) {
  engine::Widget* c = ContainerAt(100, 50);
  auto* fx = GUICreator::AddEmitter(
      c, "fx", Entry(R"({ effect = "sparks.ptc", loop = true, scale = 2, pos = { 5, 5 } })"));
  // An emitter has a point where other widgets have a rect, and it is shifted by the container in
  // the same way: 100 + 5 and 50 + 5.
  EXPECT_EQ(fx->position(), (Point{105, 55}));
  EXPECT_EQ(fx->effect(), "sparks.ptc");
  EXPECT_TRUE(fx->looping());
  // One number for the scale applies to both axes.
  EXPECT_EQ(fx->scale(), (Point{2, 2}));
  auto* once = GUICreator::AddEmitter(c, "fx2", Entry(R"({ effect = "sparks.ptc", loop = 1 })"));
  EXPECT_TRUE(once->looping()) << "any value but nil and false counts as true";
  auto* off = GUICreator::AddEmitter(c, "fx3", Entry(R"({ effect = "sparks.ptc", loop = false })"));
  EXPECT_FALSE(off->looping());
}

TEST_F(WidgetBuilderTest, ClickHandlerGetsItsObjectOrTheContainer) {
  engine::Widget* c = ContainerAt(0, 0);
  // This pointer is the only one the test holds to the owner, so the reset further down ends the
  // object while the button that refers to it lives on.
  auto owner = engine::Make<engine::Widget>("owner");
  std::vector<std::string> seen;
  auto record = [&](engine::Widget* object, const engine::Event& e) {
    seen.push_back(object->id() + ":" + e.type);
  };
  // The handler's first argument is the object passed after it or, with none given, the container,
  // whose id is "panel" from ContainerAt.
  auto* with_object = GUICreator::AddButton(c, "a_btn", Table::New(), record, owner.get());
  auto* with_container = GUICreator::AddButton(c, "b_btn", Table::New(), record);
  with_object->Dispatch(engine::kEventClick);
  with_container->Dispatch(engine::kEventClick);
  EXPECT_EQ(seen, (std::vector<std::string>{"owner:click", "panel:click"}));
  // The handler ends with its object.
  owner.reset();
  // The button still sends the click, but the handler must not run: record reads object->id(),
  // which would touch a destroyed widget. The list therefore stays at two entries.
  with_object->Dispatch(engine::kEventClick);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetBuilderTest, SocialBlockTakesItsAreaAndOffsets) {
  // The block reads its layout and texts from the shipped data.
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::Widget* c = ContainerAt(100, 50);
  SocialWebObject* block = GUICreator::AddSocialWeb(
      c, "social_web",
      Entry(
          R"({ rect = { 10, 20, 300, 60 }, facebook_offset = { 7 }, twitter_offset = { -3, 4 } })"));
  EXPECT_EQ(block->rect(), (Rect{110, 70, 300, 60}));
  // An offset list may stop after its first number; { 7 } gives y = 0.
  EXPECT_EQ(block->facebook_offset(), (Point{7, 0}));
  EXPECT_EQ(block->twitter_offset(), (Point{-3, 4}));
  EXPECT_EQ(c->children().back().get(), block);
  // The other builders accept an empty entry, but for the social block it is an error.
  EXPECT_THROW(GUICreator::AddSocialWeb(c, "social_web", Table::New()), GameError);
}

// The type of the exception tells what was missing: a null container is a failed assertion, while
// a null entry or a rect with too few numbers is a GameError. Both kinds have to arise before the
// widget is attached, or the container would keep a half-built child.
TEST_F(WidgetBuilderTest, MissingArgumentsStopTheBuild) {
  engine::Widget* c = ContainerAt(0, 0);
  EXPECT_THROW(GUICreator::AddImage(c, "img", nullptr), GameError);
  EXPECT_THROW(GUICreator::AddButton(c, "btn", nullptr), GameError);
  EXPECT_THROW(GUICreator::AddLabel(nullptr, "lbl", Table::New()), GameAssertion);
  EXPECT_THROW(GUICreator::AddImage(c, "img", Entry(R"({ rect = { 1, 2 } })")), GameError);
  EXPECT_TRUE(c->children().empty()) << "a failed build attaches nothing";
}

// ---- geometry and colour ----

TEST(GeometryFunctions, ListsToPointsAndRects) {
  EXPECT_EQ(makePoint(Table::List({3, 4})), (Point{3, 4}));
  EXPECT_EQ(makeRect(Table::List({1, 2, 3, 4})), (Rect{1, 2, 3, 4}));
  // Only the position moves: 1 + 10 = 11 and 2 + 20 = 22, with the size 3x4 untouched.
  EXPECT_EQ(moveRect(Table::List({1, 2, 3, 4}), Point{10, 20}), (Rect{11, 22, 3, 4}));
  EXPECT_EQ(movePoint(Table::List({1, 2}), Table::List({10, -20})), (Point{11, -18}));
  // The centre is the position plus half the size: 10 + 15 = 25 and 20 + 20 = 40.
  EXPECT_EQ(getRectCenter(Rect{10, 20, 30, 40}), (std::pair<double, double>{25, 40}));

  // A value that is no list at all fails the assertion. A list with a wrong element is a
  // GameError, and the text "3" is not turned into a number there, although makeColor does accept
  // numeric text.
  EXPECT_THROW(makePoint(Value(3)), GameAssertion);
  EXPECT_THROW(makeRect(Value()), GameAssertion);
  EXPECT_THROW(moveRect("1,2,3,4", Point{}), GameAssertion);
  EXPECT_THROW(movePoint(Table::List({1, 2}), Value()), GameAssertion);
  EXPECT_THROW(makeRect(Table::List({1, 2, "3", 4})), GameError);
}

TEST(GeometryFunctions, MakeColor) {
  // The expected colours are built as doubles because a full fourth component, 255 * 256 * 256 *
  // 256 = 4278190080, does not fit a signed 32-bit int. Every value here is exact in a double, so
  // plain equality will do.
  const double kByte = 256;
  struct Case {
    const char* name;
    double got;
    double expected;
  };
  // The first component has weight 1 and each later one 256 times more. In the first case 300 is
  // clamped to 255, -5 to 0, "7" is read as 7 and the missing fourth counts as 255. A list with
  // two elements likewise gets 255 for its third and fourth. A single argument is different: a
  // number is taken as a finished colour, and a text gives 0.
  const Case cases[] = {
      {"clamped components, numeric text, missing alpha", makeColor(300, -5, "7"),
       255 + 0 * kByte + 7 * kByte * kByte + 255 * kByte * kByte * kByte},
      {"no argument", makeColor(), 0},
      {"one number unchanged", makeColor(1234), 1234},
      {"one list", makeColor(Table::List({0, 0, 0, 128})), 128 * kByte * kByte * kByte},
      {"a list packs like components", makeColor(Table::List({1, 2})),
       1 + 2 * kByte + 255 * kByte * kByte + 255 * kByte * kByte * kByte},
      {"one text is no colour", makeColor("red"), 0},
      {"non-numeric component counts 255", makeColor(0, "x", true, 0),
       255 * kByte + 255 * kByte * kByte},
      {"not rounded", makeColor(1.5, 0, 0, 0), 1.5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

// The edges belong to the rectangle on all sides, so for 0 to 10 both (0, 0) and (10, 10) are
// inside, and the first points outside are those beyond them, such as x = 10.5.
TEST(RectangleRecord, TestPointCountsEdgesAsInside) {
  Rectangle r(0, 0, 10, 10);
  const std::pair<Point, bool> cases[] = {
      {{10, 10}, true}, {{0, 0}, true}, {{5, 10}, true}, {{10.5, 5}, false}, {{-0.1, 5}, false}};
  for (const auto& [p, inside] : cases) EXPECT_EQ(r.TestPoint(p), inside) << p.x << "," << p.y;
}

TEST(RectangleRecord, CentreCopyAndForms) {
  Rectangle r(0, 0, 10, 10);
  // Setting the centre moves the rectangle and keeps its size: 20 - 10 / 2 = 15 on both axes.
  r.SetCenter(20, 20);
  EXPECT_EQ(r.ToRect(), (Rect{15, 15, 10, 10}));
  EXPECT_EQ(r.GetCenter(), (Point{20, 20}));
  EXPECT_EQ(r.ToTable()->ListPart(), (std::vector<Value>{15, 15, 10, 10}));
  Rectangle copy = r.Copy();
  copy.x = 0;
  EXPECT_EQ(r.x, 15);  // the copy is its own rectangle
  EXPECT_EQ(copy.ToRect(), (Rect{0, 15, 10, 10}));
  EXPECT_EQ(Rectangle().ToRect(), Rect{});
}

TEST_F(WidgetBuilderTest, MouseTrackStaysOnUntilTheLastUserReleases) {
  engine::Widget* c = ContainerAt(0, 0);
  // The container's tracking follows a count of users: Retain adds one, Release takes one away,
  // and the switch goes off only when the count is back at zero.
  MouseTrack track(c);
  track.Retain();
  track.Retain();
  track.Release();
  // Two users came and one left, so the count is 1 and tracking must still be on.
  EXPECT_TRUE(c->IsMouseTracking());
  track.Release();
  EXPECT_FALSE(c->IsMouseTracking());
  // A release with no user left does not unbalance the count.
  track.Release();
  // Had the release before this gone below zero, to -1, this call would only bring the count back
  // to 0 and tracking would stay off for a real user.
  track.Retain();
  EXPECT_TRUE(c->IsMouseTracking());
  EXPECT_EQ(track.counter(), 1);
  track.Release();
  EXPECT_FALSE(c->IsMouseTracking());
  // After Unload the container is left alone.
  track.Unload();
  // Unload drops the pointer to the container, so a late Retain finds nothing to switch on.
  track.Retain();
  EXPECT_FALSE(c->IsMouseTracking());
  EXPECT_EQ(track.container(), nullptr);
}

}  // namespace
}  // namespace qm
