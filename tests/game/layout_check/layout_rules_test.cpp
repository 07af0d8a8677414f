// The layout check's rules, each on a small tree: what it finds and what it lets pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/filled_rect.h"
#include "engine/font_table.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/picture.h"
#include "engine/scroll_view.h"
#include "engine/sprite_art.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "game/layout_check/layout_check.h"
#include "game/layout_check/text_contrast.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using engine::Rect;

constexpr const char* kFont = "rule_20_fnt";  // 10 px a glyph, 23 px a line
constexpr engine::Color kRulePaper = engine::MakeColor(255, 255, 255);
constexpr const char* kGreyFont = "rule_grey_20_fnt";  // mid grey
// Sprites with art of their own: an opaque dark red mark, and a black plate.
constexpr const char* kMark = "rule_mark_spr";
constexpr const char* kBlackPlate = "rule_black_plate_spr";

engine::Label* AddLabel(engine::Widget& parent, const std::string& id, const std::string& text,
                        const Rect& r, const std::string& font = kFont) {
  auto label = engine::Make<engine::Label>(id, text);
  label->SetRect(r);
  label->SetFont(font);
  return parent.Attach(label);
}

engine::Image* AddImage(engine::Widget& parent, const std::string& id, const std::string& sprite,
                        const Rect& r) {
  auto image = engine::Make<engine::Image>(id, sprite);
  image->SetRect(r);
  return parent.Attach(image);
}

engine::Button* AddControl(engine::Widget& parent, const std::string& id, const std::string& sprite,
                           const Rect& r) {
  auto button = engine::Make<engine::Button>(id);
  button->SetRect(r);
  button->SetSprites(sprite, sprite, sprite, sprite, sprite);
  button->AddListener(engine::kEventClick, [](const engine::Event&) {});
  return parent.Attach(button);
}

engine::ScrollView* AddList(engine::Widget& parent, const Rect& r) {
  auto list = engine::Make<engine::ScrollView>("list");
  list->SetRect(r);
  list->SetClipping(true);
  return parent.Attach(list);
}

class LayoutRulesTest : public RunTest {
 protected:
  LayoutRulesTest() {
    engine::FontRow row;
    row.size = 20;
    row.smartphone_size = 20;
    engine::SetFontRow(kFont, row);
    row.color = engine::MakeColor(128, 128, 128);
    engine::SetFontRow(kGreyFont, row);
    engine::Picture mark(8, 8), black(8, 8);
    mark.Fill(engine::MakeColor(150, 20, 20));
    black.Fill(engine::MakeColor(0, 0, 0));
    art_.Write(std::string("art/") + kMark + ".png", *mark.EncodePng());
    art_.Write(std::string("art/") + kBlackPlate + ".png", *black.EncodePng());
    engine::SetSpriteArtFolder(art_.File("art"));
    // White paper under the layer, on which the dark grey rule font reads.
    root_->Attach(engine::Make<engine::FilledRect>("paper", kRulePaper))->SetRect(0, 0, 400, 300);
  }

  std::vector<std::string> Check(std::optional<Rect> frame = std::nullopt) {
    return LayoutCheck::CheckLayer({root_.get(), "layer", Rect{0, 0, 400, 300}, frame});
  }

  // One finding that holds the text.
  static bool Finds(const std::vector<std::string>& findings, const std::string& text) {
    for (const std::string& f : findings)
      if (f.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir art_;
  std::shared_ptr<engine::Widget> root_ = engine::Make<engine::Widget>("root");
};

TEST_F(LayoutRulesTest, TextsThatFitApartInsideTheScreenPass) {
  AddLabel(*root_, "title", "Well done", {10, 10, 200, 30});
  AddLabel(*root_, "info", "A long text that wraps in its box", {10, 50, 200, 60});
  EXPECT_TRUE(Check().empty()) << ::testing::PrintToString(Check());
}

// Labels in one box turned apart about a common centre, as the amounts round a wheel, stand where
// they are drawn: a quarter turn apart they pass, turned onto one another they overlap.
TEST_F(LayoutRulesTest, TurnedTextsStandWhereTheyAreDrawn) {
  const Rect box{150, 50, 100, 200};  // its text at the top, the centre 100 below it
  auto turned = [&](const std::string& id, double angle) {
    engine::Label* label = AddLabel(*root_, id, "x5", box);
    label->SetAlignment("CENTER|TOP");
    label->SetPivot({50, 100});
    label->SetAngle(angle);
  };
  for (int i = 0; i < 4; ++i) turned("amount" + std::to_string(i), 90.0 * i);
  EXPECT_TRUE(Check().empty()) << ::testing::PrintToString(Check());
  turned("onto_the_first", 360);
  EXPECT_TRUE(Finds(Check(), "overlaps \"x5\" of root.onto_the_first"))
      << ::testing::PrintToString(Check());
}

struct RuleCase {
  const char* name;
  // Builds the layer's widgets on the root.
  void (*build)(engine::Widget& root);
  const char* finding;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

class LayoutRuleCaseTest : public LayoutRulesTest,
                           public ::testing::WithParamInterface<RuleCase> {};

// The layer is a dialog whose frame is 50,50 300x200 on a 400x300 screen.
TEST_P(LayoutRuleCaseTest, FindsTheFault) {
  GetParam().build(*root_);
  EXPECT_TRUE(Finds(Check(Rect{50, 50, 300, 200}), GetParam().finding))
      << ::testing::PrintToString(Check(Rect{50, 50, 300, 200}));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutRuleCaseTest,
    ::testing::Values(
        RuleCase{"text_wider_than_its_box",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "Twenty one letters!!!", {60, 60, 200, 30});
                 },
                 "needs 210x23"},
        RuleCase{"text_taller_than_its_box",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "one\ntwo\nthree", {60, 60, 200, 50});
                 },
                 "needs 50x69"},
        RuleCase{"a_word_wider_than_a_wrapping_box",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "a marshmallowmarshmallow", {60, 60, 100, 120});
                 },
                 "the word \"marshmallowmarshmallow\""},
        RuleCase{"two_texts_overlap",
                 [](engine::Widget& root) {
                   AddLabel(root, "a", "Found items:", {60, 60, 200, 30});
                   AddLabel(root, "b", "145", {100, 70, 60, 30});
                 },
                 "overlaps \"145\" of root.b"},
        RuleCase{"a_price_on_a_caption",
                 [](engine::Widget& root) {
                   auto button = engine::Make<engine::Button>("buy");
                   button->SetRect(60, 60, 160, 50);
                   button->SetText("Unlock now");
                   button->SetFont(kFont);
                   button->SetAlignment("CENTER|MIDDLE");
                   root.Attach(button);
                   AddLabel(root, "price", "6", {130, 70, 30, 30});
                 },
                 "\"Unlock now\""},
        RuleCase{"text_off_the_screen",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "far right", {380, 200, 100, 30});
                 },
                 "runs off the screen"},
        RuleCase{"letters_against_the_screens_edge",
                 [](engine::Widget& root) {
                   AddLabel(root, "sup", "SUP", {360, 60, 40, 30})->SetAlignment("RIGHT");
                 },
                 "\"SUP\" reaches the edge of the screen"},
        RuleCase{"text_across_the_frame",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "edge", {30, 60, 40, 30});
                 },
                 "crosses the edge of the dialog's frame"},
        RuleCase{"a_cell_hanging_out_of_the_frame",
                 [](engine::Widget& root) {
                   auto cell = engine::Make<engine::Image>("cell", "cell_spr");
                   cell->SetRect(0, 60, 80, 80);
                   root.Attach(cell);
                 },
                 "hangs out of the dialog's frame"},
        RuleCase{"an_image_off_the_screen",
                 [](engine::Widget& root) {
                   auto arrow = engine::Make<engine::Button>("arrow");
                   arrow->SetRect(-100, -100, 10, 10);
                   root.Attach(arrow);
                 },
                 "stands off the screen"},
        RuleCase{"a_label_without_a_font",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "", {60, 60, 50, 30}, "");
                 },
                 "the label has no font"},
        RuleCase{"a_font_the_table_lacks",
                 [](engine::Widget& root) {
                   AddLabel(root, "l", "x", {60, 60, 50, 30}, "nowhere_fnt");
                 },
                 "\"nowhere_fnt\", which the font table lacks"},
        RuleCase{
            "a_mark_over_the_first_digits",
            [](engine::Widget& root) {
              AddLabel(root, "amount", "12000", {60, 60, 200, 30})->SetAlignment("LEFT|MIDDLE");
              AddImage(root, "mark", kMark, {55, 60, 25, 30});
            },
            "\"12000\" is covered by image root.mark (rule_mark_spr)"},
        RuleCase{"a_control_over_the_end_of_a_name",
                 [](engine::Widget& root) {
                   AddLabel(root, "name", "Morgue Location", {60, 60, 160, 30});
                   AddControl(root, "mode_btn", kMark, {200, 60, 40, 30});
                 },
                 "is covered by button root.mode_btn (rule_mark_spr)"},
        RuleCase{"digits_across_their_icon",
                 [](engine::Widget& root) {
                   AddImage(root, "clock", kMark, {60, 60, 30, 30});
                   AddLabel(root, "time", "02:55", {75, 60, 100, 30})->SetAlignment("LEFT|MIDDLE");
                 },
                 "\"02:55\" crosses the edge of image root.clock (rule_mark_spr)"},
        RuleCase{"grey_on_grey",
                 [](engine::Widget& root) {
                   root.Attach(engine::Make<engine::FilledRect>("plate",
                                                                engine::MakeColor(110, 110, 110)))
                       ->SetRect(60, 60, 200, 40);
                   AddLabel(root, "timer", "01:30", {60, 60, 200, 40}, kGreyFont)
                       ->SetAlignment("CENTER");
                 },
                 "\"01:30\" reads at 1.3:1 against what is drawn behind it"},
        RuleCase{"a_row_cut_by_a_list_that_scrolls_across",
                 [](engine::Widget& root) {
                   engine::ScrollView* list = AddList(root, {60, 60, 200, 50});
                   list->SetScrollEnabled(true, false);
                   AddLabel(*list->content(), "id", "quest_7", {70, 90, 100, 30});
                 },
                 "\"quest_7\" (70,90 70x23) is cut by the edge of root.list"},
        RuleCase{"a_card_cut_by_a_panel_that_does_not_scroll",
                 [](engine::Widget& root) {
                   engine::ScrollView* list = AddList(root, {60, 60, 200, 50});
                   list->SetScrollEnabled(false, false);
                   AddImage(*list->content(), "card", kMark, {70, 70, 40, 50});
                 },
                 "image (70,70 40x50) is cut by the edge of root.list"}),
    ByName());

// What reads well passes the rules of the pictures: a white text wholly on a dark plate, a caption
// on its own button, a tap area over a text that draws nothing, and the last row of a list that
// scrolls to the rest of it.
TEST_F(LayoutRulesTest, TextsOnTheirPlatesUnderNothingPass) {
  engine::FontRow white;
  white.size = white.smartphone_size = 20;
  white.color = engine::MakeColor(255, 255, 255);
  engine::SetFontRow("rule_white_20_fnt", white);
  AddImage(*root_, "plate", kMark, {60, 60, 200, 40});
  AddLabel(*root_, "title", "On its plate", {70, 65, 180, 30}, "rule_white_20_fnt");
  engine::Button* buy = AddControl(*root_, "buy", kMark, {60, 120, 160, 40});
  buy->SetText("Buy");
  buy->SetFont("rule_white_20_fnt");
  buy->SetAlignment("CENTER");
  AddLabel(*root_, "hint", "Tap here", {240, 120, 100, 30});
  AddControl(*root_, "tap_area", "", {240, 120, 100, 30});
  engine::ScrollView* list = AddList(*root_, {60, 180, 200, 50});
  list->SetScrollEnabled(false, true);
  list->SetContentSize(200, 120);
  AddLabel(*list->content(), "second_row", "Row two", {70, 210, 100, 30});
  EXPECT_TRUE(Check().empty()) << ::testing::PrintToString(Check());
}

// The contrast is measured on the pixels the art paints behind the text, not on the sprite's box:
// the dark grey text reads on a box's pale colour, and not on the black plate that art paints.
TEST_F(LayoutRulesTest, TheContrastIsMeasuredOnTheArtBehindTheText) {
  auto on_plate = [&](const std::string& sprite) {
    engine::Widget* panel = root_->Attach(engine::Make<engine::Widget>("panel"));
    AddImage(*panel, "plate", sprite, {60, 60, 200, 40});
    AddLabel(*panel, "title", "On the plate", {70, 65, 180, 30});
    std::vector<std::string> findings = Check();
    panel->Detach();
    return findings;
  };
  EXPECT_EQ(on_plate("rule_plate_without_art_spr"), std::vector<std::string>{});
  EXPECT_TRUE(Finds(on_plate(kBlackPlate),
                    "\"On the plate\" reads at 1.3:1 against what is drawn behind it"))
      << ::testing::PrintToString(on_plate(kBlackPlate));
}

// A strike mark lies over an old price by design: neither its cover nor its colour counts against
// the price's letters, while any other mark in its place hides them.
TEST_F(LayoutRulesTest, AStrikeMarkCrossesAnOldPriceOutByDesign) {
  art_.Write(
      "art/red_cross_spr.png", *[] {
        engine::Picture strike(8, 8);
        strike.Fill(engine::MakeColor(200, 30, 30));
        return strike.EncodePng();
      }());
  auto struck_by = [&](const std::string& sprite) {
    engine::Widget* offer = root_->Attach(engine::Make<engine::Widget>("offer"));
    AddLabel(*offer, "old_price", "$3.99", {60, 60, 100, 30})->SetAlignment("CENTER");
    AddImage(*offer, "strike", sprite, {60, 70, 100, 10});
    std::vector<std::string> findings = Check();
    offer->Detach();
    return findings;
  };
  EXPECT_EQ(struck_by("red_cross_spr"), std::vector<std::string>{});
  EXPECT_TRUE(Finds(struck_by(kMark), "\"$3.99\" is covered by image root.offer.strike"))
      << ::testing::PrintToString(struck_by(kMark));
}

TEST_F(LayoutRulesTest, TextsStayInsideTheSafeArea) {
  AddLabel(*root_, "sup", "SUP", {370, 60, 30, 30});
  const LayoutCheck::Layer layer{root_.get(), "layer", Rect{0, 0, 400, 300}, std::nullopt,
                                 Rect{0, 0, 380, 300}};
  EXPECT_TRUE(Finds(LayoutCheck::CheckLayer(layer), "runs out of the screen's safe area"))
      << ::testing::PrintToString(LayoutCheck::CheckLayer(layer));
}

// The WCAG 2 ratio, and the share of the pixels behind a text that must reach it: a black text
// with a fifth of its box on black still reads, with three tenths it does not.
TEST(TextContrastTest, TheRatioIsWcagsAndFourPixelsInFiveMustReachIt) {
  using LayoutCheck::ContrastRatio;
  const engine::Color white = engine::MakeColor(255, 255, 255), black = engine::MakeColor(0, 0, 0);
  EXPECT_DOUBLE_EQ(ContrastRatio(white, black), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1);
  EXPECT_NEAR(ContrastRatio(engine::MakeColor(119, 119, 119), white), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(engine::MakeColor(148, 148, 148), white), 3.0, 0.05);
  auto behind = [&](int dark_in_ten) {
    std::vector<engine::Color> pixels(10, white);
    for (int i = 0; i < dark_in_ten; ++i) pixels[static_cast<std::size_t>(i)] = black;
    return pixels;
  };
  EXPECT_DOUBLE_EQ(LayoutCheck::TextContrast(black, 1, behind(2), 0.8), 21);
  EXPECT_DOUBLE_EQ(LayoutCheck::TextContrast(black, 1, behind(3), 0.8), 1);
  // A text drawn at half its alpha on white: the grey it shows.
  EXPECT_NEAR(LayoutCheck::TextContrast(black, 0.5, behind(0), 0.8),
              ContrastRatio(engine::MakeColor(128, 128, 128), white), 1e-9);
}

TEST_F(LayoutRulesTest, WhatAZoomViewOrAClippingScrollViewHoldsIsNotPlacedOnTheScreen) {
  auto zoom = engine::Make<engine::ZoomView>("zoom");
  zoom->SetRect(0, 0, 400, 300);
  engine::ZoomView* view = root_->Attach(zoom);
  AddLabel(*view, "house", "In the picture's space", {900, 900, 300, 30});
  auto scroll = engine::Make<engine::ScrollView>("strip");
  scroll->SetRect(0, 200, 100, 50);
  engine::ScrollView* strip = root_->Attach(scroll);
  AddLabel(*strip->content(), "hidden", "Scrolled away", {500, 200, 200, 30});
  AddLabel(*strip->content(), "shown", "Here", {10, 210, 80, 30});
  EXPECT_TRUE(Check().empty()) << ::testing::PrintToString(Check());
}

TEST_F(LayoutRulesTest, HiddenWidgetsAndOtherDialogsAreNotPartOfTheLayer) {
  AddLabel(*root_, "hidden", "Off", {390, 290, 100, 30})->Hide();
  auto dialog = engine::MakeDialog<engine::Dialog>("dlg");
  engine::Dialog* d = root_->Attach(dialog);
  AddLabel(*d, "far", "Off the screen", {390, 290, 200, 30});
  EXPECT_TRUE(Check().empty()) << ::testing::PrintToString(Check());
}

TEST_F(LayoutRulesTest, ADialogsFrameIsWhatItsLayeredBackDraws) {
  auto dialog = engine::MakeDialog<engine::Dialog>("dlg");
  TableRef parts = Table::List(
      {Table::Map({{"id", "back_img"},
                   {1, Table::Map({{"sprite", "paper_spr"},
                                   {"pos", Table::List({Value(40), Value(30)})},
                                   {"size", Table::List({Value(200), Value(100)})}})}})});
  std::shared_ptr<DynamicComplexBackground> back = DynamicComplexBackground::Make("back", parts);
  dialog->Attach(back);
  back->Update();
  EXPECT_EQ(LayoutCheck::DialogFrame(*dialog), (Rect{40, 30, 200, 100}));
  EXPECT_FALSE(LayoutCheck::DialogFrame(*engine::MakeDialog<engine::Dialog>("bare")).has_value());
}

// A dialog's text outside its frame hides a text of the screen below it (a score box on the
// clock); inside the frame it covers the screen on purpose, and a copy of a screen's panel in the
// same place hides nothing.
TEST_F(LayoutRulesTest, ADialogsTextOutsideItsFrameMayNotLieOnATextBelow) {
  AddLabel(*root_, "clock", "02:55", {300, 10, 60, 30});
  AddLabel(*root_, "energy", "80/80", {10, 10, 60, 30});
  AddLabel(*root_, "covered", "Under the frame", {60, 60, 200, 30});
  auto dialog = engine::Make<engine::Widget>("dlg");
  AddLabel(*dialog, "title", "Well done", {60, 60, 200, 30});
  AddLabel(*dialog, "energy", "80/80", {10, 10, 60, 30});
  AddLabel(*dialog, "score", "Score", {300, 25, 60, 30});
  const Rect screen{0, 0, 400, 300};
  const LayoutCheck::Layer below{root_.get(), "screen", screen, std::nullopt};
  const std::vector<std::string> findings =
      LayoutCheck::CheckOverLayers({dialog.get(), "dlg", screen, Rect{50, 50, 300, 200}}, {below});
  ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
  EXPECT_TRUE(Finds(findings, "\"Score\"") && Finds(findings, "lies on \"02:55\" of screen"))
      << findings[0];
  EXPECT_TRUE(
      LayoutCheck::CheckOverLayers({dialog.get(), "dlg", screen, std::nullopt}, {below}).empty())
      << "a dialog without a frame covers the screen";
}

// A counter of the player's stock as its panel builds it: a plate and its amount.
engine::Widget* AddCounter(engine::Widget& parent, const std::string& id, const Rect& r) {
  engine::Widget* counter = parent.Attach(engine::Make<engine::Widget>(id));
  AddImage(*counter, "frame_img", kMark, r);
  AddLabel(*counter, "value_lbl", "80", {r.x + 5, r.y, r.w - 10, r.h});
  return counter;
}

// The town map's counters along its top: experience, energy, the coins and stamps panel with its
// two sides, and the event item under the stamps.
void AddMapCounters(engine::Widget& screen, double shift) {
  AddCounter(screen, "experience_cnt", {shift + 5, 2, 60, 25});
  AddCounter(screen, "energy_cnt", {shift + 70, 2, 60, 25});
  engine::Widget* money = screen.Attach(engine::Make<engine::Widget>("money_cnt"));
  AddCounter(*money, "money_cnt", {shift + 140, 2, 60, 25});
  AddCounter(*money, "premium_money_cnt", {shift + 210, 2, 60, 25});
  AddCounter(screen, "event_item_panel", {shift + 215, 20, 50, 25});
}

struct CounterCase {
  const char* name;
  // The dialog's own counters: where its energy and its coins stand, whether it shows an
  // experience counter over the map's and the event item's.
  double energy_x;
  double coins_x;
  bool experience = false;
  bool event_item = false;
  bool marked = false;    // the dialog's coins show a bonus mark below their plate
  const char* finding;    // "" when nothing is wrong
  std::size_t count = 1;  // the findings, with the one above among them
};
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.name;
}

class CounterRuleTest : public LayoutRulesTest,
                        public ::testing::WithParamInterface<CounterCase> {};

// A dialog with its frame at 50,50 300x200 lays its own energy and coins (and, in some cases, its
// experience and event item) over the map's counters; the map's stamps stand at 210,2 inside the
// coins and stamps panel, as on the map.
TEST_P(CounterRuleTest, AMapsCounterShowsOnlyUnderItsCopy) {
  const CounterCase& c = GetParam();
  AddMapCounters(*root_, 0);
  auto dialog = engine::Make<engine::Widget>("dlg");
  AddCounter(*dialog, "energy_cnt", {c.energy_x, 2, 60, 25});
  engine::Widget* money = dialog->Attach(engine::Make<engine::Widget>("money_cnt"));
  engine::Widget* coins = AddCounter(*money, "money_cnt", {c.coins_x, 2, 60, 25});
  if (c.marked) AddImage(*coins, "action_icon", kMark, {c.coins_x + 40, 20, 16, 16});
  AddCounter(*money, "premium_money_cnt", {210, 2, 60, 25});
  if (c.experience) AddCounter(*dialog, "experience_cnt", {5, 2, 60, 25});
  if (c.event_item) AddCounter(*dialog, "event_item_panel", {215, 20, 50, 25});
  const Rect screen{0, 0, 400, 300};
  const std::vector<std::string> findings =
      LayoutCheck::CheckCounters({dialog.get(), "dlg", screen, Rect{50, 50, 300, 200}},
                                 {{root_.get(), "map", screen, std::nullopt}});
  if (std::string(c.finding).empty()) {
    EXPECT_TRUE(findings.empty()) << ::testing::PrintToString(findings);
  } else {
    EXPECT_EQ(findings.size(), c.count) << ::testing::PrintToString(findings);
    EXPECT_TRUE(Finds(findings, c.finding)) << ::testing::PrintToString(findings);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CounterRuleTest,
    ::testing::Values(
        CounterCase{"the_maps_experience_and_event_item_stand_by_copies_in_place", 70, 140, false,
                    false, false, ""},
        CounterCase{"every_counter_copied_in_place", 70, 140, true, true, false, ""},
        CounterCase{"a_copy_in_place_with_a_bonus_mark", 70, 140, true, true, true, ""},
        CounterCase{"an_energy_copy_a_notch_off_leaves_the_maps_beside_it", 78, 140, true, true,
                    false,
                    "the energy counter root.energy_cnt of map (70,2 60x25) shows beside the "
                    "dialog's own energy counter dlg.energy_cnt (78,2 60x25)"},
        CounterCase{"a_coins_copy_a_notch_off_leaves_the_maps_beside_it", 70, 147, true, true,
                    false,
                    "the coins counter root.money_cnt.money_cnt of map (140,2 60x25) shows beside"},
        CounterCase{"an_energy_copy_out_of_place_lies_on_the_maps_experience", 40, 140, false,
                    false, false,
                    "the experience counter root.experience_cnt of map (5,2 60x25) shows "
                    "under the dialog's own energy counter dlg.energy_cnt (40,2 60x25)",
                    2}),
    ByName());

engine::Button* AddButton(engine::Widget& parent, const std::string& id, const Rect& r) {
  auto button = engine::Make<engine::Button>(id);
  button->SetRect(r);
  button->AddListener(engine::kEventClick, [](const engine::Event&) {});
  return parent.Attach(button);
}

// A control is tapped at the centre of what the screen shows of it; a later widget over that
// point (a deals button on the wheel's) takes the tap, a widget inside the control does not, and
// a dialog open over the layer is set aside while the layer is tested.
TEST_F(LayoutRulesTest, ATapOnAControlLandsOnIt) {
  engine::Widget* stage_root = engine::Stage().Attach(root_);
  AddButton(*stage_root, "wheel", {100, 100, 80, 64});
  engine::Button* ok = AddButton(*stage_root, "ok", {250, 100, 80, 40});
  AddLabel(*ok, "caption", "OK", {250, 100, 80, 40})->SetMouseTransparent(true);
  auto strip = engine::Make<engine::ScrollView>("strip");
  strip->SetRect(0, 200, 100, 50);
  strip->SetClipping(true);
  engine::ScrollView* view = stage_root->Attach(strip);
  AddButton(*view->content(), "half_shown", {50, 200, 100, 50});  // shown: 50..100
  AddButton(*stage_root, "cover", {90, 200, 20, 50});             // over the centre of the whole
  auto dialog = engine::MakeDialog<engine::Dialog>("over_all");
  engine::Dialog* over = engine::Stage().Attach(dialog);
  over->InstantOpen();
  const LayoutCheck::Layer layer{root_.get(), "layer", Rect{0, 0, 400, 300}, std::nullopt};
  EXPECT_TRUE(LayoutCheck::CheckTaps(layer).empty())
      << ::testing::PrintToString(LayoutCheck::CheckTaps(layer));
  AddButton(*stage_root, "deals", {133, 117, 56, 64});
  const std::vector<std::string> findings = LayoutCheck::CheckTaps(layer);
  ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
  EXPECT_EQ(findings[0], "layer: root.wheel: a tap on it (140,132) lands on root.deals");
  EXPECT_TRUE(over->IsVisible()) << "the dialog set aside is put back";
}

// An image that does not let taps through hides a control below it as a button would; an entity
// of a holder is a control, and the holder takes its tap.
TEST_F(LayoutRulesTest, AnEntityOrAControlUnderAnImageIsFound) {
  engine::Widget* stage_root = engine::Stage().Attach(root_);
  auto holder = engine::Make<engine::EntityHolder>("holder");
  holder->SetRect(0, 0, 400, 300);
  holder->SetShareTouches(true);
  engine::EntityHolder* pieces = stage_root->Attach(holder);
  auto piece = engine::Make<engine::Entity>("piece", "piece_spr");
  piece->SetRect(300, 200, 60, 60);
  pieces->AddEntity(piece);
  AddButton(*stage_root, "hint", {10, 10, 50, 50});
  const LayoutCheck::Layer layer{root_.get(), "layer", Rect{0, 0, 400, 300}, std::nullopt};
  EXPECT_TRUE(LayoutCheck::CheckTaps(layer).empty())
      << ::testing::PrintToString(LayoutCheck::CheckTaps(layer));
  AddButton(*stage_root, "rules", {320, 220, 60, 60});
  auto plate = engine::Make<engine::Image>("plate", "plate_spr");
  plate->SetRect(0, 0, 100, 100);
  stage_root->Attach(plate);
  const std::vector<std::string> findings = LayoutCheck::CheckTaps(layer);
  EXPECT_EQ(findings, (std::vector<std::string>{
                          "layer: root.holder.piece: a tap on it (330,230) lands on root.rules",
                          "layer: root.hint: a tap on it (35,35) lands on root.plate"}));
}

// A player taps a control at its middle: the check fails on one whose middle no finger reaches,
// wholly off the screen, in the bar below the safe area, or past the box of a list that clips it
// and cannot scroll to it; a list that scrolls brings its controls in, and a control whose middle
// a finger reaches passes though its foot reaches into the bar.
TEST_F(LayoutRulesTest, AControlWhoseMiddleNoFingerReachesIsFound) {
  engine::SetStageSize(400, 300);
  engine::Display().safe_area = {0, 0, 400, 280};
  engine::Widget* stage_root = engine::Stage().Attach(root_);
  AddButton(*stage_root, "in_reach", {10, 250, 60, 40});  // its middle at y 270, above the bar
  engine::ScrollView* cards = AddList(*stage_root, {200, 20, 150, 100});
  cards->SetScrollEnabled(false, false);
  engine::ScrollView* rows = AddList(*stage_root, {200, 150, 150, 100});
  rows->SetScrollEnabled(false, true);
  rows->SetContentSize(150, 200);
  AddButton(*rows->content(), "lower_row", {210, 230, 100, 40});  // scrolled to by the player
  const LayoutCheck::Layer layer{root_.get(), "layer", Rect{0, 0, 400, 300}, std::nullopt,
                                 Rect{0, 0, 400, 280}};
  EXPECT_TRUE(LayoutCheck::CheckTaps(layer).empty())
      << ::testing::PrintToString(LayoutCheck::CheckTaps(layer));

  struct Planted {
    const char* id;
    bool in_cards;
    Rect at;
    const char* finding;
  };
  const Planted planted[] = {
      {"off_screen",
       false,
       {-150, 60, 100, 40},
       "layer: root.off_screen (-150,60 100x40): a player cannot tap its middle: (-100,80) lies "
       "off the 400x300 screen"},
      {"in_the_bar",
       false,
       {100, 270, 60, 30},
       "layer: root.in_the_bar (100,270 60x30): a player cannot tap its middle: (130,285) lies "
       "outside the safe area 0,0 400x280"},
      {"cut_by_its_card",
       true,
       {210, 110, 80, 30},
       "layer: root.list.content.cut_by_its_card (210,110 80x30): a player cannot tap its middle: "
       "(250,125) lies outside the box of scroll_view \"list\" (200,20 150x100)"},
  };
  for (const Planted& p : planted) {
    SCOPED_TRACE(p.id);
    engine::Widget& parent = p.in_cards ? *cards->content() : *stage_root;
    engine::Button* control = AddButton(parent, p.id, p.at);
    EXPECT_EQ(LayoutCheck::CheckTaps(layer), std::vector<std::string>{p.finding});
    control->Detach();
  }
}

}  // namespace
}  // namespace qm::testing
