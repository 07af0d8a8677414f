// The event item counter and the dialogs' season decorations: shown only while an event is the
// skin, the item picture and decorations by skin and device, the counter's font by length, the
// first value at once and later ones rolled, and the decorations placed per dialog variant.
#include "game/ui/selectors/event_item_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "engine/device.h"
#include "game/rules/selectors/actions/event_fixture.h"
#include "game/ui/dialogs/dynamic_skin_object.h"

namespace qm::testing {
namespace {

// The sprites of the panel's season decorations, in order.
std::vector<std::string> Decorations(const engine::Widget& panel) {
  std::vector<std::string> sprites;
  // A panel without this layer and one whose layer holds no images both give an empty list, so a
  // test that must tell them apart has to look up the field itself.
  const engine::Widget* skin = panel.GetField("skin_cnt");
  if (!skin) return sprites;
  // Children that are not images are skipped, and the rest keep their order, which the comparison
  // with the expected list depends on.
  for (const engine::WidgetRef& child : skin->children())
    if (auto* image = dynamic_cast<const engine::Image*>(child.get()))
      sprites.push_back(image->sprite());
  return sprites;
}

class EventItemPanelTest : public EventTest {
 protected:
  // Leaves Initialize to the caller, so a test can set the balance before the first amount is
  // read. The skin and the device have to be set before this call where a test reads decorations
  // or rectangles straight from the result.
  std::shared_ptr<EventItemPanel> Panel() {
    auto panel = EventItemPanel::Make();
    screen_->Attach(panel);
    return panel;
  }
  static std::string Drop(SelectorSkins event) { return Balance::GetEventDropItemId(event); }
  // Takes away whatever is held before adding, so the balance ends at exactly the given amount and
  // not at a sum with an earlier one.
  static void Hold(const std::string& item, double amount) {
    User::RemoveItem(item, User::GetItemQuantity(item), "test");
    User::AddItem(item, amount, std::string("test"));
  }
};

TEST_F(EventItemPanelTest, WithoutAnEventThePanelStaysHiddenAndIgnoresUpdates) {
  auto panel = Panel();
  panel->Initialize();
  EXPECT_FALSE(panel->IsVisible());
  panel->Update();
  EXPECT_EQ(panel->counter_lbl()->value(), 0);
}

// The two pumps straddle the end of the roll: after 500 ms it is still under way, and after 500 +
// 600 = 1100 ms the second has passed and the label shows 4 + 6 = 10.
TEST_F(EventItemPanelTest, TheFirstAmountShowsAtOnceAndADropRollsOverASecond) {
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  Hold(Drop(SelectorSkins::CIRCUS), 4);
  auto panel = Panel();
  panel->Initialize();
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->counter_lbl()->shown(), 4);
  EXPECT_FALSE(panel->item_img()->sprite().empty());

  User::AddItem(Drop(SelectorSkins::CIRCUS), 6, std::string("test"));
  engine::Pump(500);
  EXPECT_TRUE(panel->counter_lbl()->IsRolling());
  engine::Pump(600);
  EXPECT_EQ(panel->counter_lbl()->shown(), 10);

  // Another item changes nothing.
  User::AddItem("energy_item_match", 3, std::string("test"));
  // Checked with no pump in between, since a roll started by mistake could otherwise end unseen.
  EXPECT_FALSE(panel->counter_lbl()->IsRolling());
}

// Tests both sides of the limit: 999999 has six digits and keeps the normal font, 1000000 is the
// first number with seven.
TEST_F(EventItemPanelTest, SevenDigitsTakeTheSmallFont) {
  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);
  auto panel = Panel();
  Hold(Drop(SelectorSkins::CIRCUS), 999999);
  panel->Initialize();
  EXPECT_EQ(panel->counter_lbl()->font(), "money_value_lbl_fnt");
  Hold(Drop(SelectorSkins::CIRCUS), 1000000);
  // Initializing the same panel a second time must choose the font again for the new amount.
  panel->Initialize();
  EXPECT_EQ(panel->counter_lbl()->font(), "money_value_lbl_small_fnt");
}

// An empty decorations list alone is ambiguous, so has_layer says whether the panel has the
// skin_cnt field at all.
struct SkinCase {
  const char* name;
  bool phone;
  SelectorSkins skin;
  std::vector<std::string> decorations;
  bool has_layer;
};

void PrintTo(const SkinCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already derives from a test
// class; TestWithParam would bring in a second testing::Test base.
class EventItemPanelSkinTest : public EventItemPanelTest,
                               public ::testing::WithParamInterface<SkinCase> {};

TEST_P(EventItemPanelSkinTest, TheDecorationsFollowTheSkinAndTheDevice) {
  const SkinCase& c = GetParam();
  if (c.phone) {
    // Changes only the device class in a copy of the current profile, so the display keeps its
    // other values. This comes before Panel() because the decorations are read without a call to
    // Initialize.
    engine::DeviceProfile profile = engine::Device();
    profile.device_class = engine::kSmartphoneClass;
    engine::SetDevice(profile);
  }
  User::SetCurrentSelectorSkin(c.skin);
  auto panel = Panel();
  EXPECT_EQ(Decorations(*panel), c.decorations);
  EXPECT_EQ(panel->GetField("skin_cnt") != nullptr, c.has_layer);
}

// The two phone rows both expect no sprites but differ in the layer: Halloween has none, while
// Harvest has one without images.
INSTANTIATE_TEST_SUITE_P(
    Skins, EventItemPanelSkinTest,
    ::testing::Values(
        SkinCase{"tablet_winter", false, SelectorSkins::WINTER, {"snow_energy_panel_spr"}, true},
        SkinCase{"tablet_autumn", false, SelectorSkins::AUTUMN, {}, false},
        SkinCase{"phone_halloween", true, SelectorSkins::HALLOWEEN, {}, false},
        SkinCase{"phone_harvest", true, SelectorSkins::HARVEST, {}, true}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return NameOf(info.param.name); });

TEST_F(EventItemPanelTest, ASkinWithoutAnItemRectangleTakesTheAutumnOne) {
  User::SetCurrentSelectorSkin(SelectorSkins::AUTUMN);
  // Held by value, so it can still be compared after the skin changes and a second panel is made.
  const engine::Rect autumn = Panel()->item_img()->rect();
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  EXPECT_EQ(Panel()->item_img()->rect(), autumn);
}

// ---- the dialogs' season decorations

TableRef DynamicSkin() {
  // The outer key is the skin's number. Each image lists its rectangles by dialog variant, counted
  // from 1; the second image has just one on purpose, so that variant 2 exists for the first image
  // and is missing for the second.
  return Table::Map(
      {{EnumNumber(SelectorSkins::SPRING),
        Table::Map(
            {{"images",
              Table::List({Value(Table::Map(
                               {{"sprite", "spring_herb_large_spr"},
                                {"rects", Table::List({Value(Table::List({10, 20, 30, 40})),
                                                       Value(Table::List({50, 60, 70, 80}))})}})),
                           Value(Table::Map({{"sprite", "spring_flowers_white_left_spr"},
                                             {"rects", Table::List({Value(
                                                           Table::List({1, 2, 3, 4}))})}}))})}})}});
}

TEST_F(EventTest, TheDecorationsArePlacedForTheDialogsVariant) {
  User::SetCurrentSelectorSkin(SelectorSkins::SPRING);
  auto object = DynamicSkinObject::Make("dynamic_skin", DynamicSkin());
  ASSERT_EQ(object->images().size(), 2u);
  EXPECT_EQ(object->images()[0]->sprite(), "spring_herb_large_spr");
  EXPECT_TRUE(object->images()[0]->IsMouseTransparent());
  // Variant 1 picks the first rectangle of each image.
  object->Update(1, false);
  EXPECT_EQ(object->images()[0]->rect(), (engine::Rect{10, 20, 30, 40}));
  EXPECT_EQ(object->images()[1]->rect(), (engine::Rect{1, 2, 3, 4}));
  object->Update(std::nullopt, false);  // no variant: nothing moves
  EXPECT_EQ(object->images()[0]->rect(), (engine::Rect{10, 20, 30, 40}));
  // The second image has no rectangle for the second variant: a layout error.
  EXPECT_THROW(object->Update(2, false), GameError);

  User::SetCurrentSelectorSkin(SelectorSkins::CIRCUS);  // no entry for the skin: no images
  EXPECT_TRUE(DynamicSkinObject::Make("dynamic_skin", DynamicSkin())->images().empty());
}

}  // namespace
}  // namespace qm::testing
