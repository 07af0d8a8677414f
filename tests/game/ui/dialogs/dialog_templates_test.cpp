// The item-info template (its part lists by device and flags, independent copies, appending to
// an owner's list) and the season look of round close buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/button.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/dialogs/skin_fixture.h"

namespace qm::testing {
namespace {

using engine::Rect;
namespace Template = DynamicComplexDialogTemplate;

class DialogTemplatesTest : public SkinTest {};

// The ids are compared in sequence, so these lists fix the order as well as the content. On
// tablets the frame closes the group, at index 6.
const std::vector<std::string> kTabletBack = {"back_img",     "decor_img_nw", "decor_img_ne",
                                              "decor_img_sw", "decor_img_se", "dialog_frame"};
// The same six ids as on tablets, but with the frame second. Code that fetches the frame by index
// must therefore ask for 2 here and 6 there.
const std::vector<std::string> kPhoneBack = {"back_img",     "dialog_frame", "decor_img_nw",
                                             "decor_img_ne", "decor_img_sw", "decor_img_se"};
// Seven parts that follow the title when both are asked for, or the back directly when the title
// is left out.
const std::vector<std::string> kItemBack = {"item_img_back",           "item_img_frame",
                                            "item_img_frame_decor_nw", "item_img_frame_decor_ne",
                                            "item_img_frame_decor_sw", "item_img_frame_decor_se",
                                            "reward_info_lbl_back"};

// The first list is taken by value, so it can be extended and returned without touching the shared
// constants. Calls nest to chain three or more lists.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The parameters are Values rather than bools so that a row can also pass something merely truthy,
// such as 1 or "yes".
TableRef Flags(Value title, Value item_back) {
  return Table::Map({{"add_title", title}, {"add_item_back", item_back}});
}

// Each row builds a list with no owner and compares its ids. The back parts come whatever the
// flags say; the title and the item parts are added by their own flags, in that order.
TEST_F(DialogTemplatesTest, TheItemInfoListHoldsTheAskedPartsInOrder) {
  const std::vector<std::string> title = {"dialog_title"};
  struct Case {
    const DeviceCase& device;
    TableRef settings;
    std::vector<std::string> ids;
  };
  // With both flags on, a tablet list has 6 + 1 + 7 = 14 ids. Null settings are accepted and leave
  // the six back parts. The 16:9 tablet shares the order of the 4:3 one.
  const Case cases[] = {
      {kTablet43, Flags(true, false), Joined(kTabletBack, title)},
      {kTablet43, Flags(true, true), Joined(Joined(kTabletBack, title), kItemBack)},
      {kTablet43, Flags(false, true), Joined(kTabletBack, kItemBack)},
      {kTablet43, nullptr, kTabletBack},
      // Flags count only when exactly true.
      {kTablet43, Flags(1, "yes"), kTabletBack},
      {kTablet169, Flags(true, false), Joined(kTabletBack, title)},
      {kPhone, Flags(true, true), Joined(Joined(kPhoneBack, title), kItemBack)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.name);
    qm::testing::TestRun run;
    // The device is chosen before the list is requested, because the template picks its part list
    // by device at that moment.
    UseDevice(c.device);
    EXPECT_EQ(PartIds(Template::GetItemInfoDialog(nullptr, c.settings)), c.ids);
  }
}

// Owners edit the records they receive, so two calls must share no table at any depth. The edits
// go into the first list, then both the second list and the template are read back.
TEST_F(DialogTemplatesTest, EachListIsAnIndependentCopy) {
  TableRef first = Template::GetItemInfoDialog(nullptr, Flags(true, true));
  TableRef second = Template::GetItemInfoDialog(nullptr, Flags(true, true));
  // Entry 1 is back_img and its key 1 is the first data variant. Replacing pos there would show up
  // in the second list if the variant table were shared.
  first->Get(1).AsTable()->Get(1).AsTable()->Set("pos", Table::List({0, 0}));
  // Entry 6 is dialog_frame in the tablet order. This write lands one table deeper than the pos
  // edit, so a copy that stopped at the variant would be caught here.
  GetPath(first, {6, 1, "settings"}).AsTable()->Set("width", 30);
  EXPECT_EQ(GetPath(second, {1, 1, "pos", 1}), Value(287));
  EXPECT_EQ(GetPath(second, {6, 1, "settings", "width"}), Value(10));
  // The template is keyed by resolution, then by part group. Were it changed by the edits above,
  // every later dialog on this resolution would start from the altered numbers.
  EXPECT_EQ(GetPath(Template::ItemInfoDialog(), {"1024x768", "back", 1, 1, "pos", 1}), Value(287));
  EXPECT_EQ(GetPath(Template::ItemInfoDialog(), {"1024x768", "back", 6, 1, "settings", "width"}),
            Value(10));
}

// Checks the numbers that differ between tablet and phone, and the keys that must be the same on
// both: the part type, the frame's lock target and the sprite names.
TEST_F(DialogTemplatesTest, TheTemplatesFrameAndTitleRecordsAreComplete) {
  struct Case {
    const DeviceCase& device;
    std::vector<double> frame_rect;
    std::vector<double> title_rect;
    double title_side;
    double middle_offset;
  };
  const Case cases[] = {
      {kTablet43, {-2, -3, 450, 238}, {304, 234, 404, 56}, 97, 1},
      {kPhone, {-4, -4, 286, 153}, {112, 75, 252, 34}, 57, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.name);
    qm::testing::TestRun run;
    UseDevice(c.device);
    TableRef parts = Template::GetItemInfoDialog(nullptr, Flags(true, false));
    // The position follows the two back lists: second for a width of 480, sixth for any other
    // width. A row for a phone of another width would need this choice extended.
    TableRef frame = parts->Get(c.device.width == 480 ? 2 : 6).AsTable();
    EXPECT_EQ(frame->Get("type"), Value("frame"));
    // Table lists count from 1 and the vector from 0, hence i + 1 on the table side only.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(GetPath(frame, {1, "settings", "rect", i + 1}), Value(c.frame_rect[i]));
    EXPECT_EQ(GetPath(frame, {1, "settings", "lock_on"}), Value("back_img"));
    EXPECT_EQ(GetPath(frame, {1, "left_up", "sprite"}), Value("common_dlg_ui_angle_left_up_spr"));
    // Six back parts precede the title in both orders, so its index is 7 on either device.
    TableRef title = parts->Get(7).AsTable();
    EXPECT_EQ(title->Get("type"), Value("title"));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(GetPath(title, {1, "settings", "rect", i + 1}), Value(c.title_rect[i]));
    EXPECT_EQ(GetPath(title, {1, "settings", "width"}), Value(c.title_side));
    EXPECT_EQ(GetPath(title, {1, "settings", "middle_offset", 2}), Value(c.middle_offset));
    // Unlike the frame, the title names no lock target: its rect is a place of its own, not one
    // measured from back_img.
    EXPECT_TRUE(GetPath(title, {1, "settings", "lock_on"}).IsNil());
    EXPECT_EQ(GetPath(title, {1, "middle", "sprite"}),
              Value("common_dlg_ui_title_blue_center_spr"));
  }
}

// Appending differs from asking for a list: the back needs add_back to be true here, while
// GetItemInfoDialog includes it without any flag.
TEST_F(DialogTemplatesTest, AddingAppendsAfterTheOwnersParts) {
  TableRef own = Table::List({Table::Map({{"id", "own_back"}})});
  // A false flag and null settings both leave the owner's list as it was, which the single id
  // below confirms.
  Template::AddItemInfoDialog(own, Table::Map({{"add_back", false}}));
  Template::AddItemInfoDialog(own, nullptr);
  EXPECT_EQ(PartIds(own), (std::vector<std::string>{"own_back"}));
  // The owner's one part stays first and the groups follow as back, title, item parts: 1 + 6 + 1 +
  // 7 = 15 ids.
  Template::AddItemInfoDialog(
      own, Table::Map({{"add_back", true}, {"add_title", true}, {"add_item_back", true}}));
  EXPECT_EQ(PartIds(own),
            Joined(Joined(Joined({"own_back"}, kTabletBack), {"dialog_title"}), kItemBack));
  // A title can be added without a back, and an empty list is a valid target.
  TableRef titles = Table::New();
  Template::AddItemInfoDialog(titles, Table::Map({{"add_title", true}}));
  EXPECT_EQ(PartIds(titles), (std::vector<std::string>{"dialog_title"}));
  // The list to append to is required. A null one is refused by an assertion even though the
  // settings are valid.
  EXPECT_THROW(Template::AddItemInfoDialog(nullptr, Flags(true, true)), GameAssertion);
}

// One row of the close button test: the device and skin in force, the settings and offset switch
// handed over, then the rectangle and five sprites expected from them.
struct ButtonCase {
  const char* name;
  const DeviceCase& device;
  SelectorSkins skin;
  TableRef settings;
  bool enable_offset;
  Rect rect;
  std::vector<std::string> sprites;
};

// The order up, over, down, disabled, hit is the one in which settings list their own sprites, so
// expected lists must keep to it.
std::vector<std::string> Sprites(const engine::Button& b) {
  const engine::ButtonSprites& s = b.sprites();
  return {s.up, s.over, s.down, s.disabled, s.hit};
}

// Every row skins a new button, so no rectangle or sprite carries over from the row before.
TEST_F(DialogTemplatesTest, CloseButtonsTakeTheSeasonsArtAndTheirOwnRectangle) {
  // A season supplies three pictures. The disabled and hit states, fourth and fifth here, reuse
  // the up sprite.
  const std::vector<std::string> autumn = {"close_btn_up_spr", "close_btn_over_spr",
                                           "close_btn_down_spr", "close_btn_up_spr",
                                           "close_btn_up_spr"};
  const std::vector<std::string> circus = {"circus_close_btn_up_spr", "circus_close_btn_over_spr",
                                           "circus_close_btn_down_spr", "circus_close_btn_up_spr",
                                           "circus_close_btn_up_spr"};
  // Five different names, so that a sprite put into the wrong state cannot go unnoticed.
  const std::vector<std::string> own = {"a_spr", "b_spr", "c_spr", "d_spr", "e_spr"};
  // Two numbers give only a position and the size becomes 55 x 55; four numbers set the size too.
  // Settings with no rect at all yield 0, 0, 55, 55.
  const auto entry = [](std::initializer_list<Value> rect) {
    return Table::Map({{"rect", Table::List(rect)}});
  };
  // Writes into the table it is given and returns that same table. Each row passes a newly made
  // entry, so the sprites do not leak into other rows.
  const auto with_sprites = [&own](TableRef settings) {
    settings->Set("sprites", Table::List({own[0], own[1], own[2], own[3], own[4]}));
    return settings;
  };
  // Sprites in the settings win over a skin named there or in force, and a named skin wins over
  // the one in force. The offset moves x alone, and only on wide screens: 763 + 171 = 934 on the
  // 16:9 tablet, 448 + 44 = 492 on the wide phone.
  const ButtonCase cases[] = {
      {"autumn, position only",
       kTablet43,
       SelectorSkins::AUTUMN,
       entry({763, 114}),
       false,
       {763, 114, 55, 55},
       autumn},
      {"phone with its own size",
       kPhone,
       SelectorSkins::AUTUMN,
       entry({448, 83, 32, 32}),
       false,
       {448, 83, 32, 32},
       autumn},
      {"a skin without art of its own",
       kTablet43,
       SelectorSkins::EASTER,
       entry({763, 114}),
       false,
       {763, 114, 55, 55},
       autumn},
      {"the circus",
       kTablet43,
       SelectorSkins::CIRCUS,
       entry({763, 114}),
       false,
       {763, 114, 55, 55},
       circus},
      {"the settings name the skin",
       kTablet43,
       SelectorSkins::AUTUMN,
       Table::Map({{"skin", EnumNumber(SelectorSkins::CIRCUS)}}),
       false,
       {0, 0, 55, 55},
       circus},
      {"own sprites on the circus",
       kTablet43,
       SelectorSkins::CIRCUS,
       with_sprites(entry({763, 114})),
       false,
       {763, 114, 55, 55},
       own},
      {"own sprites take the alignment rule",
       kTablet169,
       SelectorSkins::WINTER,
       with_sprites(entry({763, 114})),
       true,
       {934, 114, 55, 55},
       own},
      {"16:9 with the offset",
       kTablet169,
       SelectorSkins::AUTUMN,
       entry({763, 114}),
       true,
       {934, 114, 55, 55},
       autumn},
      {"16:9 without the offset",
       kTablet169,
       SelectorSkins::AUTUMN,
       entry({763, 114}),
       false,
       {763, 114, 55, 55},
       autumn},
      {"4:3 with the offset",
       kTablet43,
       SelectorSkins::AUTUMN,
       entry({763, 114}),
       true,
       {763, 114, 55, 55},
       autumn},
      {"phone with the offset",
       kPhone,
       SelectorSkins::AUTUMN,
       entry({448, 83, 32, 32}),
       true,
       {448, 83, 32, 32},
       autumn},
      {"wide phone with the offset",
       kWidePhone,
       SelectorSkins::AUTUMN,
       entry({448, 83, 32, 32}),
       true,
       {492, 83, 32, 32},
       autumn},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    UseDevice(c.device);
    UseSkin(c.skin);
    auto button = engine::Make<engine::Button>("close_btn");
    SeasonButton::ApplySettings(button.get(), c.settings, c.enable_offset);
    EXPECT_EQ(button->rect(), c.rect);
    EXPECT_EQ(Sprites(*button), c.sprites);
  }
}

// A button does not follow a later change of season. Its sprites stay as they were until
// ApplySettings is called on it again.
TEST_F(DialogTemplatesTest, TheSkinIsReadWhenTheButtonIsSkinned) {
  UseSkin(SelectorSkins::AUTUMN);
  auto button = engine::Make<engine::Button>("close_btn");
  TableRef settings = Table::Map({{"rect", Table::List({700, 238})}});
  SeasonButton::ApplySettings(button.get(), settings);
  UseSkin(SelectorSkins::SUMMER);
  EXPECT_EQ(button->sprites().up, "close_btn_up_spr");
  SeasonButton::ApplySettings(button.get(), settings);
  EXPECT_EQ(button->sprites().up, "summer_close_btn_up_spr");
}

// Null settings mean "change nothing", even with the offset switched on, whereas a null button is
// refused.
TEST_F(DialogTemplatesTest, WithoutSettingsTheButtonIsLeftAlone) {
  auto button = engine::Make<engine::Button>("close_btn");
  // These values differ from the 0, 0, 55, 55 that settings without a rect would give, so a reset
  // to defaults would be seen.
  button->SetRect(1, 2, 3, 4);
  button->SetSprites("x_spr", "x_spr", "x_spr", "x_spr", "x_spr");
  SeasonButton::ApplySettings(button.get(), nullptr, true);
  EXPECT_EQ(button->rect(), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(button->sprites().over, "x_spr");
  EXPECT_THROW(SeasonButton::ApplySettings(nullptr, Table::New()), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
