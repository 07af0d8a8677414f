// The picture view: what each widget kind draws, alpha, z-order, visibility, transforms, clips and
// shading, laid over small fixtures and read back pixel by pixel; and the walk the views share.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/circle_progress_bar.h"
#include "engine/dialog.h"
#include "engine/entity.h"
#include "engine/filled_rect.h"
#include "engine/font_table.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/line.h"
#include "engine/opaque_layer.h"
#include "engine/picture.h"
#include "engine/picture_image.h"
#include "engine/picture_view.h"
#include "engine/progress_bar.h"
#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "engine/widget_visitor.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

constexpr Color kViewRed = MakeColor(255, 0, 0);
constexpr Color kViewBlue = MakeColor(0, 0, 255);
constexpr Color kWhite = MakeColor(255, 255, 255);

std::string Hex(Color c) {
  return fmt::format("0x{:08X}", c);
}

// Channel by channel within a tolerance (cairo rounds premultiplied values).
bool Near(Color got, Color want, int tolerance = 3) {
  return std::abs(RedOf(got) - RedOf(want)) <= tolerance &&
         std::abs(GreenOf(got) - GreenOf(want)) <= tolerance &&
         std::abs(BlueOf(got) - BlueOf(want)) <= tolerance &&
         std::abs(AlphaOf(got) - AlphaOf(want)) <= tolerance;
}

#define EXPECT_PIXEL(picture, x, y, want)                                                    \
  EXPECT_TRUE(Near((picture).Pixel(x, y), want))                                             \
      << "pixel (" << (x) << "," << (y) << ") is " << Hex((picture).Pixel(x, y)) << ", not " \
      << Hex(want)

// Pixels of the picture with any ink (alpha above 0) inside and outside a rectangle.
struct Ink {
  int inside = 0;
  int outside = 0;
};
Ink InkAround(const Picture& p, const Rect& r) {
  Ink ink;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      if (AlphaOf(p.Pixel(x, y)) == 0) continue;
      (r.Contains(x + 0.5, y + 0.5) ? ink.inside : ink.outside)++;
    }
  }
  return ink;
}

class PictureViewTest : public qm::testing::RunTest {
 protected:
  PictureViewTest() { root_->SetRect(0, 0, 100, 100); }

  template <class T>
  T* Add(std::shared_ptr<T> widget, const Rect& r, Widget* parent = nullptr) {
    widget->SetRect(r);
    return (parent ? parent : root_.get())->Attach(std::move(widget));
  }
  FilledRect* Box(const std::string& id, Color color, const Rect& r, Widget* parent = nullptr) {
    return Add(Make<FilledRect>(id, color), r, parent);
  }
  // Gives the widget the look of one key frame about an anchor.
  static void Look(Widget* widget, const KeyFrame& frame, Point anchor = {}) {
    KeyFrameTransform look;
    look.frames = {frame};
    look.anchor = anchor;
    widget->RunTransform(look);
  }
  // The root drawn over a transparent picture of its size.
  Picture Draw(int w = 100, int h = 100) const {
    Picture p(w, h);
    DrawTree(*root_, p, Rect{0, 0, double(w), double(h)});
    return p;
  }

  WidgetRef root_ = Make<Widget>("root");
};

TEST_F(PictureViewTest, AFilledRectangleCoversItsBoxAndNothingElse) {
  Box("box", kViewRed, {10, 20, 30, 40});
  Picture p = Draw();
  EXPECT_PIXEL(p, 25, 40, kViewRed);
  EXPECT_PIXEL(p, 10, 20, kViewRed);
  EXPECT_PIXEL(p, 39, 59, kViewRed);
  EXPECT_PIXEL(p, 40, 40, 0u);  // the right and bottom edges lie outside
  EXPECT_PIXEL(p, 25, 60, 0u);
  EXPECT_PIXEL(p, 9, 19, 0u);
}

TEST_F(PictureViewTest, AnOutlineDrawsTheEdgeOnly) {
  FilledRect* box = Box("frame", kViewRed, {10, 10, 40, 40});
  box->SetFilled(false);
  box->SetOutline(true, kViewBlue);
  Picture p = Draw();
  EXPECT_PIXEL(p, 10, 30, kViewBlue);
  EXPECT_PIXEL(p, 49, 30, kViewBlue);
  EXPECT_PIXEL(p, 30, 30, 0u);
}

// A line inks the band of its width between its ends and nothing beyond them; moving its
// container moves both ends; inside a zoom view it follows the content's scale.
TEST_F(PictureViewTest, ALineInksTheBandBetweenItsEndsAndFollowsItsContainer) {
  auto* holder = Add(Make<Widget>("holder"), {0, 0, 100, 100});
  auto* line = holder->Attach(Make<Line>("line"));
  line->SetPoints({80, 50}, {20, 50});
  line->SetColor(kViewBlue);
  line->SetLineWidth(4);
  EXPECT_EQ(line->rect(), (Rect{20, 50, 60, 0}));
  Picture p = Draw();
  EXPECT_PIXEL(p, 50, 49, kViewBlue);
  EXPECT_PIXEL(p, 50, 50, kViewBlue);
  EXPECT_PIXEL(p, 50, 53, 0u);
  EXPECT_PIXEL(p, 50, 45, 0u);
  EXPECT_PIXEL(p, 90, 50, 0u);
  EXPECT_PIXEL(p, 10, 50, 0u);
  holder->Move(0, 20);
  EXPECT_EQ(line->from(), (Point{80, 70}));
  EXPECT_EQ(line->to(), (Point{20, 70}));
  p = Draw();
  EXPECT_PIXEL(p, 50, 70, kViewBlue);
  EXPECT_PIXEL(p, 50, 50, 0u);
  // A width of nothing draws nothing; a line takes no taps.
  line->SetLineWidth(0);
  EXPECT_EQ(InkAround(Draw(), {0, 0, 100, 100}).inside, 0);
  EXPECT_TRUE(line->IsMouseTransparent());
}

struct AlphaCase {
  std::string name;
  double own = 1;          // the widget's alpha
  double parent = 1;       // its container's
  double look = 1;         // the widget's alpha transform
  int colour_alpha = 255;  // the colour's own alpha
  double drawn = 1;        // the share of red over the white below
};
void PrintTo(const AlphaCase& c, std::ostream* os) {
  *os << c.name;
}

class PictureAlphaTest : public PictureViewTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(PictureAlphaTest, BlendsOverWhatLiesBelow) {
  const AlphaCase& c = GetParam();
  Box("white", kWhite, {0, 0, 100, 100});
  auto* panel = Add(Make<Widget>("panel"), {0, 0, 100, 100});
  panel->SetAlpha(c.parent);
  FilledRect* red = Box("red", MakeColor(255, 0, 0, c.colour_alpha), {20, 20, 60, 60}, panel);
  red->SetAlpha(c.own);
  if (c.look != 1) red->RunAlphaTransform(c.look, c.look, 1000);
  Picture p = Draw();
  const int rest = static_cast<int>(std::lround(255 * (1 - c.drawn)));
  EXPECT_PIXEL(p, 50, 50, MakeColor(255, rest, rest));
  EXPECT_PIXEL(p, 10, 10, kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureAlphaTest,
    ::testing::Values(AlphaCase{"opaque"}, AlphaCase{"own_half", 0.5, 1, 1, 255, 0.5},
                      AlphaCase{"container_half", 1, 0.5, 1, 255, 0.5},
                      AlphaCase{"own_and_container_half", 0.5, 0.5, 1, 255, 0.25},
                      AlphaCase{"alpha_transform_half", 1, 1, 0.5, 255, 0.5},
                      AlphaCase{"colour_half", 1, 1, 1, 128, 128.0 / 255},
                      AlphaCase{"all_at_once", 0.5, 0.5, 0.5, 255, 0.125},
                      AlphaCase{"container_transparent", 1, 0, 1, 255, 0}),
    qm::testing::ByName());

TEST_F(PictureViewTest, HiddenAndDeletedWidgetsDrawNothingNorDoTheirChildren) {
  auto* hidden = Add(Make<Widget>("hidden"), {0, 0, 50, 100});
  Box("under_hidden", kViewRed, {0, 0, 50, 100}, hidden);
  hidden->Hide();
  FilledRect* deleted = Box("deleted", kViewBlue, {50, 0, 50, 100});
  deleted->Delete();
  Picture p = Draw();
  EXPECT_PIXEL(p, 25, 50, 0u);
  EXPECT_PIXEL(p, 75, 50, 0u);
  hidden->Show();
  EXPECT_PIXEL(Draw(), 25, 50, kViewRed);
}

TEST_F(PictureViewTest, HigherZDrawsOnTopAndAmongEqualsTheNewest) {
  FilledRect* low = Box("low", kViewBlue, {0, 0, 60, 60});
  Box("newer", kViewRed, {30, 30, 60, 60});
  Picture p = Draw();
  EXPECT_PIXEL(p, 45, 45, kViewRed);  // equal z: the one attached later
  low->SetZ(1);
  p = Draw();
  EXPECT_PIXEL(p, 45, 45, kViewBlue);
  EXPECT_PIXEL(p, 80, 80, kViewRed);
}

TEST_F(PictureViewTest, ARotatedBoxTurnsAboutItsAnchor) {
  FilledRect* box = Box("box", kViewRed, {30, 30, 40, 40});
  KeyFrame turn;
  turn.angle = 45;
  Look(box, turn, {50, 50});
  Picture p = Draw();
  // The corners are cut off; the diamond reaches 28 pixels from the centre along the axes.
  EXPECT_PIXEL(p, 32, 32, 0u);
  EXPECT_PIXEL(p, 67, 67, 0u);
  EXPECT_PIXEL(p, 50, 24, kViewRed);
  EXPECT_PIXEL(p, 76, 50, kViewRed);
  EXPECT_PIXEL(p, 50, 50, kViewRed);
}

TEST_F(PictureViewTest, ScaleAndOffsetOfAKeyFrameApplyToTheChildrenToo) {
  auto* panel = Add(Make<Widget>("panel"), {40, 40, 20, 20});
  Box("child", kViewRed, {40, 40, 20, 20}, panel);
  KeyFrame grow;
  grow.scale_x = grow.scale_y = 2;
  grow.x = 10;
  Look(panel, grow, {50, 50});
  Picture p = Draw();
  // Twice as large about (50, 50), then 10 to the right: 40..80 wide, 30..70 high.
  EXPECT_PIXEL(p, 41, 31, kViewRed);
  EXPECT_PIXEL(p, 79, 69, kViewRed);
  EXPECT_PIXEL(p, 35, 50, 0u);
  EXPECT_PIXEL(p, 50, 75, 0u);
}

TEST_F(PictureViewTest, AWidgetScaledToNothingDrawsNothingAndSpoilsNothingElse) {
  FilledRect* gone = Box("gone", kViewRed, {0, 0, 50, 50});
  KeyFrame flat;
  flat.scale_x = 0;
  Look(gone, flat);
  Box("after", kViewBlue, {50, 50, 50, 50});
  Picture p = Draw();
  EXPECT_PIXEL(p, 25, 25, 0u);
  EXPECT_PIXEL(p, 75, 75, kViewBlue);
}

TEST_F(PictureViewTest, ASpriteIsItsBoxInAColourOfItsOwnWithABorder) {
  Add(Make<Image>("house", "house_01_spr"), {10, 10, 80, 80});
  Picture p = Draw();
  const Color colour = SpriteColor("house_01_spr");
  EXPECT_PIXEL(p, 50, 70, MakeColor(RedOf(colour), GreenOf(colour), BlueOf(colour), 115));
  const Color border = p.Pixel(10, 50);
  EXPECT_EQ(AlphaOf(border), 255) << Hex(border);
  EXPECT_LT(RedOf(border) + GreenOf(border) + BlueOf(border),
            RedOf(colour) + GreenOf(colour) + BlueOf(colour));
  EXPECT_PIXEL(p, 5, 50, 0u);
}

// A dialog's paper covers the screen below it: in an opaque layer a sprite's box shows the colour
// it would show over white, whatever lies below, and what lies beside it stays as it was.
TEST_F(PictureViewTest, ASpriteInAnOpaqueLayerHidesWhatLiesBelow) {
  Box("house_name", kViewBlue, {0, 0, 100, 100});
  OpaqueLayer* paper = Add(Make<OpaqueLayer>("paper"), {10, 10, 80, 40});
  Add(Make<Image>("sheet", "paper_spr"), {10, 10, 80, 40}, paper);
  Add(Make<Image>("glass", "glass_spr"), {10, 60, 80, 30});
  Picture p = Draw();
  const Color colour = SpriteColor("paper_spr");
  auto over_white = [](int v) { return static_cast<int>(std::lround(v * 0.45 + 255 * 0.55)); };
  EXPECT_PIXEL(p, 50, 40,
               MakeColor(over_white(RedOf(colour)), over_white(GreenOf(colour)),
                         over_white(BlueOf(colour))));
  EXPECT_NE(p.Pixel(50, 80), p.Pixel(5, 80)) << "a sprite outside the layer lets the blue through";
  EXPECT_GT(BlueOf(p.Pixel(50, 80)), RedOf(p.Pixel(50, 80)));
  EXPECT_PIXEL(p, 5, 40, kViewBlue);
}

// A dialog's paper, the first picture among its own children, covers the screen below it; the
// dialog's later pictures let the paper show through.
TEST_F(PictureViewTest, ADialogsPaperHidesTheScreenBelowIt) {
  Box("house_name", kViewBlue, {0, 0, 100, 100});
  auto dialog = MakeDialog<Dialog>("dlg");
  Dialog* dlg = Add(dialog, {0, 0, 100, 100});
  Add(Make<Image>("paper", "notebook_back_spr"), {10, 10, 80, 80}, dlg);
  Add(Make<Image>("clip", "notebook_clip_spr"), {60, 60, 20, 20}, dlg);
  dlg->InstantOpen();
  Picture p = Draw();
  const Color colour = SpriteColor("notebook_back_spr");
  auto over_white = [](int v) { return static_cast<int>(std::lround(v * 0.45 + 255 * 0.55)); };
  EXPECT_PIXEL(p, 30, 40,
               MakeColor(over_white(RedOf(colour)), over_white(GreenOf(colour)),
                         over_white(BlueOf(colour))));
  EXPECT_NE(p.Pixel(70, 75), p.Pixel(30, 75)) << "the clip lies over the paper, not opaque";
  EXPECT_PIXEL(p, 5, 40, kViewBlue);
}

TEST_F(PictureViewTest, SpriteColoursAreStablePerIdAndTellIdsApart) {
  EXPECT_EQ(SpriteColor("house_01_spr"), SpriteColor("house_01_spr"));
  EXPECT_NE(SpriteColor("house_01_spr"), SpriteColor("house_02_spr"));
  EXPECT_NE(SpriteColor("close_btn_up_spr"), SpriteColor("close_btn_down_spr"));
  EXPECT_EQ(AlphaOf(SpriteColor("")), 255);
}

TEST_F(PictureViewTest, TheEmptySpriteDrawsNothing) {
  Add(Make<Image>("empty", kEmptySprite), {0, 0, 100, 100});
  Add(Make<Image>("unnamed", ""), {0, 0, 100, 100});
  EXPECT_EQ(InkAround(Draw(), {0, 0, 100, 100}).inside, 0);
}

// Dark pixels (the sprite id's ink) in a region.
int DarkPixels(const Picture& p, const Rect& r) {
  int dark = 0;
  for (int y = int(r.y); y < int(r.Bottom()); ++y)
    for (int x = int(r.x); x < int(r.Right()); ++x) {
      Color c = p.Pixel(x, y);
      if (AlphaOf(c) > 200 && RedOf(c) + GreenOf(c) + BlueOf(c) < 200) ++dark;
    }
  return dark;
}

TEST_F(PictureViewTest, TheSpriteIdIsWrittenInsideWhenItFits) {
  Add(Make<Image>("wide", "bank_spr"), {0, 0, 100, 30});
  Add(Make<Image>("small", "bank_spr"), {0, 50, 12, 12});
  Picture p = Draw();
  EXPECT_GT(DarkPixels(p, {2, 2, 96, 26}), 10);
  EXPECT_EQ(DarkPixels(p, {1, 51, 10, 10}), 0);
}

// A scene piece's box is narrower than its id: the id is set on several lines, broken after its
// underscores.
TEST_F(PictureViewTest, AnIdTooLongForOneLineIsBrokenAfterItsUnderscores) {
  Add(Make<Image>("cup", "loc_platform_cup_cut_2_spr"), {0, 0, 60, 60});
  Picture p = Draw();
  // Ink in the rows of each of the first three lines (9 px text), none below the fourth.
  for (int line = 0; line < 3; ++line)
    EXPECT_GT(DarkPixels(p, {2, 3.0 + 10.5 * line, 56, 10}), 0) << "line " << line + 1;
  EXPECT_EQ(DarkPixels(p, {2, 50, 56, 8}), 0);
}

// A box too small for its id even broken shows the id's number, once per id, which the legend
// explains; drawn without a legend, it stays bare.
TEST_F(PictureViewTest, ABoxTooSmallForItsIdShowsItsNumberInTheLegend) {
  Add(Make<Image>("corner", "common_dlg_ui_angle_left_up_spr"), {0, 0, 24, 20});
  Add(Make<Image>("other_corner", "common_dlg_ui_angle_left_up_spr"), {40, 0, 24, 20});
  Add(Make<Image>("flower", "flower_spr"), {0, 40, 24, 20});
  Add(Make<Image>("hint", "hint_spr"), {0, 70, 80, 20});  // its id fits
  Picture p(100, 100);
  SpriteLegend legend;
  DrawTree(*root_, p, Rect{0, 0, 100, 100}, &legend);
  EXPECT_EQ(legend.ids,
            (std::vector<std::string>{"common_dlg_ui_angle_left_up_spr", "flower_spr"}));
  EXPECT_GT(DarkPixels(p, {1, 1, 22, 18}), 3);
  EXPECT_GT(DarkPixels(p, {41, 1, 22, 18}), 3);
  EXPECT_EQ(DarkPixels(Draw(), {1, 1, 22, 18}), 0);
  EXPECT_GT(LegendHeight(legend, 100), 0);
  EXPECT_EQ(LegendHeight(SpriteLegend{}, 100), 0);
}

struct LabelCase {
  std::string name;
  std::string alignment;
  std::string text;
  bool wrap = false;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.name;
}

class PictureLabelTest : public PictureViewTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(PictureLabelTest, InkLiesInsideTheTextRectangleTheMetricsLayOut) {
  const LabelCase& c = GetParam();
  auto* label = Add(Make<Label>("lbl", c.text), {10, 10, 180, 80});
  label->SetFont("title_black_20_fnt");
  label->SetAlignment(c.alignment);
  label->SetWrap(c.wrap);
  Picture p = Draw(200, 100);
  const Rect text = label->TextRect();
  Ink ink = InkAround(p, text.Grown(1));
  EXPECT_GT(ink.inside, 40) << "no text drawn in " << text.x << "," << text.y;
  EXPECT_EQ(ink.outside, 0);
  if (c.wrap) {
    // One line of ink in each line's band.
    ASSERT_EQ(label->Lines().size(), 2u);
    const double line = GetFontInfo("title_black_20_fnt").line_height;
    EXPECT_GT(InkAround(p, {text.x, text.y, text.w, line}).inside, 20);
    EXPECT_GT(InkAround(p, {text.x, text.y + line, text.w, line}).inside, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLabelTest,
    ::testing::Values(LabelCase{"left_top", "LEFT|TOP", "Hello marsh"},
                      LabelCase{"centred", "CENTER", "Hello marsh"},
                      LabelCase{"right_bottom", "RIGHT|BOTTOM", "Hello marsh"},
                      LabelCase{"wide_letters_narrowed", "LEFT|MIDDLE", "WWWWMMMM"},
                      LabelCase{"wrapped", "CENTER", "Quill Marsh photo album", true},
                      LabelCase{"accented", "CENTER", "Grüße, Île"}),
    qm::testing::ByName());

TEST_F(PictureViewTest, TextTakesTheColourOfItsFont) {
  SetFontRow("g_all_white_normal_30_fnt", FontRow{FontFace::Sans, 30, 30, kWhite});
  auto* label = Add(Make<Label>("lbl", "IIIIIIII"), {0, 0, 100, 40});
  label->SetFont("g_all_white_normal_30_fnt");
  Picture p = Draw();
  int white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x)
      if (Near(p.Pixel(x, y), kWhite, 8)) ++white;
  EXPECT_GT(white, 20);
}

// A badge's plate fills the room just around its text and nothing else of its box; a label
// without a plate, or without a text, draws none.
TEST_F(PictureViewTest, ALabelsPlateLiesJustAroundItsText) {
  SetFontRow("g_all_white_normal_30_fnt", FontRow{FontFace::Sans, 30, 30, kWhite});
  auto* label = Add(Make<Label>("x2", "x2"), {0, 0, 100, 40});
  label->SetFont("g_all_white_normal_30_fnt");
  label->SetAlignment("RIGHT|MIDDLE");
  EXPECT_EQ(InkAround(Draw(), label->TextRect()).outside, 0) << "no plate by default";
  label->SetPlate(kViewBlue);
  const Rect text = label->TextRect();
  Picture p = Draw();
  EXPECT_PIXEL(p, int(text.x) - 1, int(text.y) + 2, kViewBlue);
  EXPECT_PIXEL(p, int(text.x) - 4, int(text.y) + 2, 0u);
  EXPECT_PIXEL(p, 5, 20, 0u);
  label->SetText("");
  EXPECT_PIXEL(Draw(), int(text.x) - 1, int(text.y) + 2, 0u);
}

// The colour is the font table's, whatever words the id holds; dark grey for a font it lacks.
TEST_F(PictureViewTest, FontColoursComeFromTheFontTable) {
  SetFontRow("btn_menu_ok_shd_fnt", FontRow{FontFace::SansBold, 20, 10, MakeColor(0, 0, 0, 128)});
  SetFontRow("g_all_white_normal_06_fnt", FontRow{FontFace::Sans, 20, 9, MakeColor(40, 150, 40)});
  EXPECT_EQ(FontColor("btn_menu_ok_shd_fnt"), MakeColor(0, 0, 0, 128));
  EXPECT_EQ(FontColor("g_all_white_normal_06_fnt"), MakeColor(40, 150, 40));
  EXPECT_EQ(FontColor("friends_info_white_fnt"), kDefaultFontColor);
  EXPECT_EQ(FontColor(""), kDefaultFontColor);
}

TEST_F(PictureViewTest, MalformedTextIsDrawnWithReplacementsAndSpoilsNothingAfterIt) {
  auto* label = Add(Make<Label>("lbl", std::string("bad \xFF\xFE text \xC0\xAF end\xE2\x82")),
                    {0, 0, 100, 40});
  label->SetFont("title_20_fnt");
  Box("after", kViewBlue, {0, 60, 100, 40});
  Picture p = Draw();
  EXPECT_GT(InkAround(p, {0, 0, 100, 40}).inside, 20);
  EXPECT_PIXEL(p, 50, 80, kViewBlue);
}

TEST_F(PictureViewTest, AShadedOpenDialogShadesTheWholeViewBehindItsWidgets) {
  Box("screen_content", kWhite, {0, 0, 100, 100});
  auto dialog = MakeDialog<Dialog>("dlg");
  dialog->SetRect(25, 25, 50, 50);
  dialog->RenderShading();
  dialog->SetShadingColor(MakeColor(0, 0, 0, 128));
  Dialog* dlg = Add(dialog, {25, 25, 50, 50});
  Box("dialog_panel", kViewRed, {40, 40, 20, 20}, dlg);
  EXPECT_PIXEL(Draw(), 5, 5, kWhite);  // closed: hidden, no shading

  dlg->Open();
  KeyFrame half;
  half.scale_x = half.scale_y = 0.5;
  Look(dlg, half, {50, 50});  // the shading ignores the dialog's own scale
  Picture p = Draw();
  EXPECT_PIXEL(p, 5, 5, MakeColor(127, 127, 127));
  EXPECT_PIXEL(p, 95, 95, MakeColor(127, 127, 127));
  EXPECT_PIXEL(p, 50, 50, kViewRed);
}

TEST_F(PictureViewTest, AScrollViewClipsItsContentUnlessClippingIsOff) {
  auto* view = Add(Make<ScrollView>("scroll"), {0, 0, 50, 50});
  Box("inside", kViewRed, {10, 10, 10, 10}, view->content());
  Box("beyond", kViewBlue, {60, 60, 20, 20}, view->content());
  Picture p = Draw();
  EXPECT_PIXEL(p, 15, 15, kViewRed);
  EXPECT_PIXEL(p, 70, 70, 0u);
  view->SetClipping(false);
  EXPECT_PIXEL(Draw(), 70, 70, kViewBlue);
}

TEST_F(PictureViewTest, AClipEndsWithTheSubtreeThatSetIt) {
  Add(Make<ScrollView>("scroll"), {0, 0, 50, 50});
  Box("sibling_after", kViewBlue, {60, 60, 20, 20});
  EXPECT_PIXEL(Draw(), 70, 70, kViewBlue);
}

TEST_F(PictureViewTest, AProgressBarsFrontCoversTheFilledShare) {
  auto* bar = Add(Make<ProgressBar>("bar"), {0, 0, 100, 60});
  bar->SetBackSprite("bar_back_spr");
  bar->SetFrontSprite("bar_front_spr");
  bar->SetProgress(0.5);
  Picture p = Draw();
  // Below the ids: the front box over the back box on the left half, the back box alone right.
  EXPECT_NE(p.Pixel(25, 45), p.Pixel(75, 45));
  EXPECT_EQ(p.Pixel(75, 45), p.Pixel(90, 45));
  bar->SetProgress(1);
  EXPECT_EQ(Draw().Pixel(75, 45), p.Pixel(25, 45));
}

TEST_F(PictureViewTest, ACircularBarRevealsItsFullSpriteAsASectorFromTheTop) {
  auto* bar = Add(Make<CircleProgressBar>("circle"), {0, 0, 100, 100});
  bar->SetFullSprite("circle_full_spr");
  bar->SetProgress(0.25);
  Picture p = Draw();
  EXPECT_GT(AlphaOf(p.Pixel(70, 30)), 0);  // the first quarter clockwise: top right
  EXPECT_EQ(AlphaOf(p.Pixel(30, 30)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(70, 70)), 0);
  bar->SetDirection(CircleDirection::CounterClockwise);
  p = Draw();
  EXPECT_GT(AlphaOf(p.Pixel(30, 30)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(70, 30)), 0);
  // Started from the right (0 degrees), the first quarter clockwise is the bottom right.
  bar->SetDirection(CircleDirection::Clockwise);
  bar->SetAngles(0, 360);
  p = Draw();
  EXPECT_GT(AlphaOf(p.Pixel(70, 70)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(70, 30)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(30, 70)), 0);
}

TEST_F(PictureViewTest, AButtonShowsItsCurrentStatesSpriteAndCaption) {
  auto* button = Add(Make<Button>("ok_btn"), {0, 0, 100, 50});
  button->SetSprites("ok_up_spr", "ok_over_spr", "ok_down_spr", "ok_off_spr", "ok_up_spr");
  button->SetText("OK");
  button->SetFont("btn_black_24_fnt");
  button->SetAlignment("CENTER");
  Picture up = Draw();
  const Color up_colour = SpriteColor("ok_up_spr");
  EXPECT_PIXEL(up, 5, 45, MakeColor(RedOf(up_colour), GreenOf(up_colour), BlueOf(up_colour), 115));
  EXPECT_GT(DarkPixels(up, button->CaptionRect()), 20);
  button->Disable();
  const Color off_colour = SpriteColor("ok_off_spr");
  EXPECT_PIXEL(Draw(), 5, 45,
               MakeColor(RedOf(off_colour), GreenOf(off_colour), BlueOf(off_colour), 115));
}

TEST_F(PictureViewTest, AnEntityTurnsByItsAngleAboutItsPosition) {
  auto entity = Make<Entity>("piece", "piece_spr");
  entity->SetBaseSize(60, 10);
  entity->SetAnchor(30, 5);
  entity->SetPos(50, 50);
  root_->Attach(entity);
  EXPECT_GT(AlphaOf(Draw().Pixel(25, 50)), 0);
  entity->SetAngle(90);
  Picture p = Draw();
  EXPECT_EQ(AlphaOf(p.Pixel(25, 50)), 0);
  EXPECT_GT(AlphaOf(p.Pixel(50, 25)), 0);
}

TEST_F(PictureViewTest, APictureImageShowsItsRegionScaledIntoItsRectangle) {
  auto picture = std::make_shared<Picture>(2, 1);
  picture->Draw(Picture(), {0, 0, 1, 1});  // drawing an empty picture changes nothing
  Picture red(1, 1);
  red.Fill(kViewRed);
  Picture blue(1, 1);
  blue.Fill(kViewBlue);
  picture->Draw(red, {0, 0, 1, 1});
  picture->Draw(blue, {1, 0, 1, 1});
  auto* image = Add(Make<PictureImage>("shot"), {0, 0, 100, 100});
  image->SetPicture(picture, Rect{1, 0, 1, 1});
  Picture p = Draw();
  EXPECT_PIXEL(p, 2, 2, kViewBlue);
  EXPECT_PIXEL(p, 97, 97, kViewBlue);
  image->SetPicture(picture);
  p = Draw();
  EXPECT_PIXEL(p, 10, 50, kViewRed);
  EXPECT_PIXEL(p, 90, 50, kViewBlue);
  image->ClearPicture();
  EXPECT_PIXEL(Draw(), 50, 50, 0u);
}

TEST_F(PictureViewTest, ASubtreeIsDrawnOnItsOwnWithTheSourceRegionFillingThePicture) {
  root_->SetAlpha(0.5);
  auto* panel = Add(Make<Widget>("panel"), {50, 50, 50, 50});
  Box("quarter", kViewRed, {50, 50, 25, 25}, panel);
  Picture p(100, 100);
  DrawTree(*panel, p, {50, 50, 50, 50});
  EXPECT_PIXEL(p, 25, 25, kViewRed);  // the root's alpha plays no part
  EXPECT_PIXEL(p, 49, 49, kViewRed);
  EXPECT_PIXEL(p, 75, 75, 0u);
}

// What lies behind the texts, and one widget alone: a drawing without texts leaves the label's and
// the caption's pixels (and their shadows') as the widgets below paint them, and a root without
// its children paints only its own.
TEST_F(PictureViewTest, ADrawingLeavesOutTheTextsOrTheRootsChildrenWhenAsked) {
  SetFontRow("g_all_white_normal_30_fnt", FontRow{FontFace::Sans, 30, 30, kWhite});
  Box("back", kViewBlue, {0, 0, 100, 100});
  auto* label = Add(Make<Label>("lbl", "IIIIIIII"), {0, 0, 100, 40});
  label->SetFont("g_all_white_normal_30_fnt", "g_all_white_normal_30_fnt", {1, 1});
  auto* button = Add(Make<Button>("ok_btn"), {0, 50, 100, 50});
  button->SetSprites("ok_up_spr", "ok_up_spr", "ok_up_spr", "ok_up_spr", "ok_up_spr");
  button->SetText("IIIIIIII");
  button->SetFont("g_all_white_normal_30_fnt");
  Box("badge", kViewRed, {0, 88, 12, 12}, button);
  auto blue_pixels = [](const Picture& p, const Rect& r) {
    int blue = 0;
    for (int y = int(r.y); y < int(r.Bottom()); ++y)
      for (int x = int(r.x); x < int(r.Right()); ++x) blue += Near(p.Pixel(x, y), kViewBlue);
    return blue;
  };
  const Rect text_area{0, 0, 100, 40};
  Picture with(100, 100), behind(100, 100);
  DrawTree(*root_, with, {0, 0, 100, 100});
  DrawTree(*root_, behind, {0, 0, 100, 100}, nullptr, DrawOptions{.texts = false});
  EXPECT_LT(blue_pixels(with, text_area), 4000 - 40) << "the texts are drawn by default";
  EXPECT_EQ(blue_pixels(behind, text_area), 4000);
  int caption = 0;
  for (int y = 50; y < 100; ++y)
    for (int x = 10; x < 100; ++x) caption += with.Pixel(x, y) != behind.Pixel(x, y);
  EXPECT_GT(caption, 40) << "the caption is left out with the labels";
  Picture alone(100, 100);
  DrawTree(*button, alone, {0, 0, 100, 100}, nullptr,
           DrawOptions{.texts = false, .children = false});
  EXPECT_PIXEL(alone, 5, 94, alone.Pixel(50, 94)) << "the button's sprite, not its badge";
  EXPECT_NE(AlphaOf(alone.Pixel(50, 94)), 0);
  EXPECT_PIXEL(alone, 50, 20, 0u);
  EXPECT_PIXEL(behind, 5, 94, kViewRed);
}

// The walk the views share: which widgets it enters and in which order.
class Recorder : public WidgetVisitor {
 public:
  explicit Recorder(std::string skip = "") : skip_(std::move(skip)) {}
  bool Enter(const Widget& w, int depth) override {
    entered += std::string(static_cast<std::size_t>(depth), '.') + w.id() + " ";
    return w.id() != skip_;
  }
  void Leave(const Widget& w, int) override { left += w.id() + " "; }
  std::string entered;
  std::string left;

 private:
  std::string skip_;
};

TEST_F(PictureViewTest, TheWalkGoesBottomToTopAndLeavesHiddenAndDeletedWidgetsOut) {
  auto* top = Add(Make<Widget>("top"), {});
  top->SetZ(5);
  Add(Make<Widget>("hidden_one"), {})->Hide();
  Add(Make<Widget>("child"), {}, Add(Make<Widget>("bottom"), {}));
  Add(Make<Widget>("deleted_one"), {})->Delete();
  Recorder skip_hidden;
  VisitTree(*root_, skip_hidden);
  EXPECT_EQ(skip_hidden.entered, "root .bottom ..child .top ");
  EXPECT_EQ(skip_hidden.left, "child bottom top root ");
  Recorder with_hidden;
  VisitTree(*root_, with_hidden, HiddenWidgets::Include);
  EXPECT_EQ(with_hidden.entered, "root .hidden_one .bottom ..child .top ");
  Recorder pruned("bottom");
  VisitTree(*root_, pruned);
  EXPECT_EQ(pruned.entered, "root .bottom .top ");
  EXPECT_EQ(pruned.left, "top root ");
  root_->Hide();
  Recorder nothing;
  VisitTree(*root_, nothing);
  EXPECT_EQ(nothing.entered, "");
}

}  // namespace
}  // namespace qm::engine
