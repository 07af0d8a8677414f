// The layered dialog back: the item-info template placed on every device class with the
// wide-screen switch on and off, locks and their limits, alternate variants, the extra offset,
// opacity, sprite refreshes, the getters and the refusals.
#include "game/ui/dialogs/dynamic_complex_background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/framing_image.h"
#include "engine/image.h"
#include "engine/tree_dump.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/skin_fixture.h"

namespace qm::testing {
namespace {

using engine::Rect;

// Builds the two-number lists that the part data uses for pos, size, offset and tex_size.
TableRef Pair(double a, double b) {
  return Table::List({a, b});
}

// An image part with one data variant.
TableRef ImagePart(const char* id, TableRef data) {
  // A part record mixes two kinds of key: names such as id and type, and the numbers 1, 2 and so
  // on, which hold its data variants.
  TableRef part = Table::Map({{"id", id}});
  part->Set(1, std::move(data));
  return part;
}

// The usual lock target. The lock tests work out their expected places from these defaults, so
// changing one means reworking those numbers.
TableRef Anchor(double x = 100, double y = 50, double w = 300, double h = 200) {
  return ImagePart("back_img",
                   Table::Map({{"sprite", "back_spr"}, {"pos", Pair(x, y)}, {"size", Pair(w, h)}}));
}

// Carries both a lock and a pos of its own, so the result tells which was used. On an Anchor with
// lock 1 and offset 5, 6 it lies at 105, 56; with the lock ignored it lies at 7, 9.
TableRef LockedOn(const char* id, const char* target, Value lock, double dx, double dy) {
  return ImagePart(id, Table::Map({{"sprite", "decor_spr"},
                                   {"lock_on", target},
                                   {"lock", lock},
                                   {"offset", Pair(dx, dy)},
                                   {"pos", Pair(7, 9)},
                                   {"size", Pair(20, 10)}}));
}

// The switch is set before Update because Update is the step that reads it and places the pieces.
std::shared_ptr<DynamicComplexBackground> Built(const TableRef& parts, bool align = false) {
  auto back = DynamicComplexBackground::Make("back", parts);
  back->EnableOffset(align);
  back->Update();
  return back;
}

// The first data variant of the part with that id in a list.
TableRef FirstVariant(const TableRef& parts, const std::string& id) {
  for (const Value& v : parts->ListPart())
    if (v.AsTable()->Get("id") == Value(id)) return v.AsTable()->Get(1).AsTable();
  // Records a failure without ending the test, and the empty table returned below gives the caller
  // something to hold.
  ADD_FAILURE() << "no part " << id;
  return Table::New();
}

// Asks for the title every time and for the item parts on request. The list is a fresh copy, so a
// test may edit it without changing the template.
TableRef ItemInfo(bool add_item_back = false) {
  return DynamicComplexDialogTemplate::GetItemInfoDialog(
      nullptr, Table::Map({{"add_title", true}, {"add_item_back", add_item_back}}));
}

class DynamicComplexBackgroundTest : public SkinTest {};

// Where the template's pieces lie on a device before the wide-screen shift.
struct TemplatePlaces {
  Rect back, nw, ne, sw, se, frame_left_up, frame_right_down, title;
};
// The ornaments sit one pixel inside the back at the left, top and right: ne ends at 679 + 53 =
// 732 and the back at 287 + 446 = 733. At the bottom they are flush, 430 + 62 = 260 + 232 = 492.
const TemplatePlaces kTabletPlaces{{287, 260, 446, 232}, {288, 261, 53, 62}, {679, 261, 53, 62},
                                   {288, 430, 53, 62},   {679, 430, 53, 62}, {284, 256, 10, 10},
                                   {726, 486, 10, 10},   {304, 234, 404, 56}};
// Here the ornaments stick out by one pixel instead: nw starts at 99, 90 against the back's 100,
// 91, and ne ends at 347 + 32 = 379 against 378. The bottom edges meet at 235.
const TemplatePlaces kPhonePlaces{{100, 91, 278, 144}, {99, 90, 32, 40},   {347, 90, 32, 40},
                                  {99, 195, 32, 40},   {347, 195, 32, 40}, {95, 86, 10, 10},
                                  {373, 231, 10, 10},  {112, 75, 252, 34}};

// One set of places serves each device class; only the horizontal shift varies with the screen and
// the switch.
TEST_F(DynamicComplexBackgroundTest, TheItemInfoBackLiesInPlaceOnEveryDeviceWithTheSwitchOnOrOff) {
  struct Case {
    const DeviceCase& device;
    bool align;
    const TemplatePlaces& places;
    double shift;
  };
  // The switch matters on the two wide screens alone. The back's x goes from 287 to 458 on the
  // 16:9 tablet and from 100 to 144 on the wide phone; elsewhere it stays put with the switch on.
  const Case cases[] = {
      {kTablet43, false, kTabletPlaces, 0},  {kTablet43, true, kTabletPlaces, 0},
      {kTablet169, false, kTabletPlaces, 0}, {kTablet169, true, kTabletPlaces, 171},
      {kPhone, false, kPhonePlaces, 0},      {kPhone, true, kPhonePlaces, 0},
      {kWidePhone, false, kPhonePlaces, 0},  {kWidePhone, true, kPhonePlaces, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device.name) + (c.align ? ", switch on" : ", switch off"));
    qm::testing::TestRun run;
    UseDevice(c.device);
    // Built after UseDevice, since both the part list and the shift depend on the device in force.
    auto back = Built(ItemInfo(), c.align);
    const TemplatePlaces& p = c.places;
    EXPECT_EQ(RectOf(back.get(), "back_img"), Moved(p.back, c.shift));
    EXPECT_EQ(RectOf(back.get(), "decor_img_nw"), Moved(p.nw, c.shift));
    EXPECT_EQ(RectOf(back.get(), "decor_img_ne"), Moved(p.ne, c.shift));
    EXPECT_EQ(RectOf(back.get(), "decor_img_sw"), Moved(p.sw, c.shift));
    EXPECT_EQ(RectOf(back.get(), "decor_img_se"), Moved(p.se, c.shift));
    // The frame is locked on back_img, which is shifted as well. Its pieces must still move by one
    // shift, not two.
    EXPECT_EQ(RectOf(back.get(), "dialog_frame.left_up"), Moved(p.frame_left_up, c.shift));
    EXPECT_EQ(RectOf(back.get(), "dialog_frame.right_down"), Moved(p.frame_right_down, c.shift));
    EXPECT_EQ(RectOf(back.get(), "dialog_title.title_img"), Moved(p.title, c.shift));
  }
}

// The child order must equal the list order, because it decides which piece covers which where
// they overlap.
TEST_F(DynamicComplexBackgroundTest, PartsLieInListOrderAndTakeTheirKindOfWidget) {
  struct Case {
    const DeviceCase& device;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {kTablet43,
       {"back_img", "decor_img_nw", "decor_img_ne", "decor_img_sw", "decor_img_se", "dialog_frame",
        "dialog_title"}},
      // On phones the frame comes second, under the ornaments.
      {kPhone,
       {"back_img", "dialog_frame", "decor_img_nw", "decor_img_ne", "decor_img_sw", "decor_img_se",
        "dialog_title"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.name);
    qm::testing::TestRun run;
    UseDevice(c.device);
    auto back = Built(ItemInfo());
    EXPECT_EQ(ChildIds(*back), c.order);
    EXPECT_NE(back->GetField<engine::Image>("back_img"), nullptr);
    // A frame is a container of eight pieces: the corners clockwise from the upper left, then the
    // four sides.
    EXPECT_EQ(ChildIds(*back->GetPartWidget("dialog_frame")),
              (std::vector<std::string>{"left_up", "right_up", "right_down", "left_down", "up",
                                        "down", "left", "right"}));
    EXPECT_NE(back->GetPartWidget("dialog_title")->FindChild("title_img"), nullptr);
  }
}

TEST_F(DynamicComplexBackgroundTest, TheMirroredBackShowsItsQuarterFourTimes) {
  auto back = Built(ItemInfo());
  auto* image = back->GetField<engine::Image>("back_img");
  EXPECT_EQ(image->sprite(), "common_dlg_back_paper_atlas_spr");
  EXPECT_EQ(image->fill_mode(), engine::FillMode::MirroredTiled);
  // A quarter of the back: 2 x 223 = 446 and 2 x 116 = 232, so two mirrored tiles each way fill
  // the declared size exactly.
  EXPECT_EQ(image->texture_size(), (engine::Point{223, 116}));
  EXPECT_TRUE(image->flip_x());
  EXPECT_TRUE(image->flip_y());
  // The ornaments show the plain mode, in contrast to the mirrored back.
  EXPECT_EQ(back->GetField<engine::Image>("decor_img_nw")->fill_mode(), engine::FillMode::Whole);
  // The title plate is one framing image with its blue pieces.
  const std::string dump = engine::DumpTree(*back);
  // Matched as a piece of the dump text, so the rest of the tree may change freely, but a change
  // in how DumpTree words a framing image breaks this check.
  EXPECT_NE(dump.find("framing_image \"title_img\" (304,234 404x56) "
                      "left=common_dlg_ui_title_blue_left_spr "
                      "middle=common_dlg_ui_title_blue_center_spr "
                      "right=common_dlg_ui_title_blue_right_spr side=97x56 tile=40x56"),
            std::string::npos)
      << dump;
}

// Fill mode 1 repeats the picture without mirroring: a 90 x 30 strip takes a 30 x 30 tile three
// times across. The flip flags are given on purpose, to show that this mode drops them.
TEST_F(DynamicComplexBackgroundTest, TheTiledModeTakesItsTileSize) {
  TableRef data = Table::Map({{"pos", Pair(0, 0)},
                              {"size", Pair(90, 30)},
                              {"fill_mode", 1},
                              {"tex_size", Pair(30, 30)},
                              {"flip", Table::List({true, true})}});
  auto back = Built(Table::List({ImagePart("strip", data)}));
  auto* image = back->GetField<engine::Image>("strip");
  EXPECT_EQ(image->fill_mode(), engine::FillMode::Tiled);
  EXPECT_EQ(image->texture_size(), (engine::Point{30, 30}));
  EXPECT_FALSE(image->flip_x());  // mirroring belongs to the mirrored mode only
  // The data names no sprite, and the image then gets the empty sprite rather than failing to
  // build.
  EXPECT_EQ(image->sprite(), engine::kEmptySprite);
}

// Sides 1 and 4 start from the target's pos. Side 2 adds its height, 50 + 200 + 6 = 256, and side
// 3 its width, 100 + 300 + 5 = 405. With any other value the piece falls back to its own pos, and
// the offset is dropped too.
TEST_F(DynamicComplexBackgroundTest, EachLockSideMeasuresFromTheTargetsDeclaredPlace) {
  struct Case {
    const char* name;
    Value lock;
    Rect expected;
  };
  // Target declared at 100, 50 of 300 x 200; offset 5, 6; the piece's own pos 7, 9.
  const Case cases[] = {
      {"TOP", 1, {105, 56, 20, 10}},
      {"LEFT", 4, {105, 56, 20, 10}},
      {"BOTTOM", 2, {105, 256, 20, 10}},
      {"RIGHT", 3, {405, 56, 20, 10}},
      {"a number outside 1 to 4", 5, {7, 9, 20, 10}},
      {"zero", 0, {7, 9, 20, 10}},
      {"a fraction", 1.5, {7, 9, 20, 10}},
      {"no lock side", Value(), {7, 9, 20, 10}},
      {"a text", "TOP", {7, 9, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto back = Built(Table::List({Anchor(), LockedOn("piece", "back_img", c.lock, 5, 6)}));
    EXPECT_EQ(RectOf(back.get(), "piece"), c.expected);
  }
}

// A lock reads the target's declared pos and never follows the target's own lock. A target without
// a pos, or one not in the list, counts as 0, 0; the lock still applies, so the piece lands at 1,
// 2 and not at its own 7, 9.
TEST_F(DynamicComplexBackgroundTest, LocksAreOneLevelDeep) {
  struct Case {
    const char* name;
    TableRef middle;  // the part "middle" the piece locks onto
    bool align;
    Rect expected;
  };
  const Case cases[] = {
      // The middle ornament is drawn at 105, 56, but the piece measures from its declared pos.
      {"an ornament locked in turn",
       LockedOn("middle", "back_img", 1, 5, 6),
       false,
       {7 + 1, 9 + 2, 20, 10}},
      {"a frame part",
       Table::Map({{"id", "middle"}, {"type", "frame"}}),
       false,
       {0 + 1, 0 + 2, 20, 10}},
      {"a part that is not in the list", nullptr, false, {1, 2, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRef parts = Table::List({Anchor()});
    // A null middle stands for the row in which the target is missing from the list.
    if (c.middle) parts->Append(c.middle);
    parts->Append(LockedOn("piece", "middle", 1, 1, 2));
    auto back = Built(parts, c.align);
    EXPECT_EQ(RectOf(back.get(), "piece"), c.expected);
  }
}

// Each piece is placed from declared numbers and then shifted once by 171: the back at 100 + 171,
// the middle at 100 + 5 + 171 and the piece at 7 + 1 + 171.
TEST_F(DynamicComplexBackgroundTest, TheAlignmentOffsetIsNotInheritedThroughALock) {
  UseDevice(kTablet169);
  auto back = Built(Table::List({Anchor(), LockedOn("middle", "back_img", 1, 5, 6),
                                 LockedOn("piece", "middle", 1, 1, 2)}),
                    true);
  EXPECT_EQ(RectOf(back.get(), "back_img"), (Rect{271, 50, 300, 200}));
  EXPECT_EQ(RectOf(back.get(), "middle"), (Rect{276, 56, 20, 10}));
  // Measured from the drawn middle, x would come out as 276 + 1 = 277, or 448 with a second shift.
  // 179 rules out both.
  EXPECT_EQ(RectOf(back.get(), "piece"), (Rect{179, 11, 20, 10}));
}

// SetOffset only stores the value; Update applies it. Owners that move the back must call both.
TEST_F(DynamicComplexBackgroundTest, TheExtraOffsetMovesEveryPieceAtTheNextUpdateOnly) {
  for (const DeviceCase* device : {&kTablet43, &kPhone}) {
    SCOPED_TRACE(device->name);
    qm::testing::TestRun run;
    UseDevice(*device);
    auto back = Built(ItemInfo());
    // A sample of each kind: the back, an ornament, a corner and a side of the frame, and the
    // title plate. Pieces nested in a container must move just like direct children.
    const std::vector<std::string> paths = {"back_img", "decor_img_se", "dialog_frame.left_up",
                                            "dialog_frame.down", "dialog_title.title_img"};
    std::vector<Rect> before;
    for (const std::string& path : paths) before.push_back(RectOf(back.get(), path));
    back->SetOffset(10, 20);
    for (std::size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(RectOf(back.get(), paths[i]), before[i]) << paths[i];
    back->Update();
    for (std::size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(RectOf(back.get(), paths[i]), Moved(before[i], 10, 20)) << paths[i];
    // The offset replaces the earlier one instead of adding to it. If it piled up, the pieces
    // would stay 10, 20 away from where they began.
    back->SetOffset(0, 0);
    back->Update();
    for (std::size_t i = 0; i < paths.size(); ++i)
      EXPECT_EQ(RectOf(back.get(), paths[i]), before[i]) << paths[i];
  }
}

// EnableOffset is deferred in the same way as the extra offset. The back stays at 287 until Update
// takes it to 458, and switching off needs an Update too.
TEST_F(DynamicComplexBackgroundTest, TheSwitchTakesEffectAtTheNextUpdate) {
  UseDevice(kTablet169);
  auto back = Built(ItemInfo());
  back->EnableOffset(true);
  EXPECT_EQ(RectOf(back.get(), "back_img"), kTabletPlaces.back);
  back->Update();
  EXPECT_EQ(RectOf(back.get(), "back_img"), Moved(kTabletPlaces.back, 171));
  back->EnableOffset(false);
  back->Update();
  EXPECT_EQ(RectOf(back.get(), "dialog_frame.left_up"), kTabletPlaces.frame_left_up);
  EXPECT_EQ(RectOf(back.get(), "dialog_title.title_img"), kTabletPlaces.title);
}

// Parts with a second variant move up by 12, for instance item_img_back from 126 to 114. Parts
// without one keep using their first variant instead of vanishing or going to zero.
TEST_F(DynamicComplexBackgroundTest, ASecondVariantMovesOnlyThePartsThatHaveOne) {
  UseDevice(kPhone);
  auto back = Built(ItemInfo(true));
  struct Case {
    const char* part;
    Rect first;
    Rect second;
  };
  const Case cases[] = {
      {"item_img_back", {115, 126, 79, 78}, {115, 114, 79, 78}},
      {"item_img_frame_decor_se", {155, 183, 42, 27}, {155, 171, 42, 27}},
      {"reward_info_lbl_back", {207, 117, 158, 94}, {207, 117, 158, 94}},
      {"back_img", kPhonePlaces.back, kPhonePlaces.back},
  };
  // Variant 2 comes first and 1 after it, so the loop also covers the way back from the second
  // variant.
  for (int type : {2, 1}) {
    back->SetType(type);
    back->Update();
    for (const Case& c : cases)
      EXPECT_EQ(RectOf(back.get(), c.part), type == 2 ? c.second : c.first)
          << c.part << " variant " << type;
  }
  // The getters follow the chosen variant, falling back to the first.
  back->SetType(2);
  // The getter answers from the new variant with no Update in between. The numbers agree with the
  // places above: the back's 100, 91 plus 15, 23 gives 115, 114.
  EXPECT_EQ(back->GetPartOffset("item_img_back"), (engine::Point{15, 23}));
  // This part has only a first variant, so its offset is read from there: 100 + 107 = 207 and 91 +
  // 26 = 117.
  EXPECT_EQ(back->GetPartOffset("reward_info_lbl_back"), (engine::Point{107, 26}));
}

// The field transparent holds opacity, despite its name: 0 hides the piece and 1 shows it in full.
// Zero must count as a given value, while an absent or non-numeric one means 1.
TEST_F(DynamicComplexBackgroundTest, OpacityIsBroughtToTheGivenValueZeroIncluded) {
  struct Case {
    const char* name;
    Value transparent;
    double alpha;
  };
  const Case cases[] = {
      {"zero", 0, 0},
      {"a half", 0.5, 0.5},
      {"absent", Value(), 1},
      {"not a number", "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRef parts = Table::List({Anchor()});
    // Goes to the first part, then to its first variant. This happens before Built, so the opacity
    // is in the data when the piece is made.
    parts->Get(1).AsTable()->Get(1).AsTable()->Set("transparent", c.transparent);
    auto back = Built(parts);
    engine::Widget* piece = back->GetPartWidget("back_img");
    EXPECT_EQ(piece->alpha(), c.alpha);
    EXPECT_EQ(piece->rect(), (Rect{100, 50, 300, 200}));  // placed, visible or not
  }
}

TEST_F(DynamicComplexBackgroundTest, ATransparentFrameIsPlacedButInvisible) {
  TableRef parts = ItemInfo();
  TableRef frame = FirstVariant(parts, "dialog_frame");
  // A frame keeps its opacity in the settings table inside the variant, whereas an image part has
  // it directly in the variant.
  frame->Get("settings").AsTable()->Set("transparent", 0);
  auto back = Built(parts);
  auto* piece = back->GetPartWidget("dialog_frame")->FindChild("up");
  EXPECT_EQ(piece->alpha(), 0);
  // The upper side fills the gap between the corners: it starts at 284 + 10 = 294 and runs 432 to
  // the right corner's 726.
  EXPECT_EQ(piece->rect(), (Rect{294, 256, 432, 10}));
}

// UpdateSprites rereads sprite, fill mode, tile size and flips, and leaves the rectangle to
// Update. Owners can thus change the art without moving anything.
TEST_F(DynamicComplexBackgroundTest, UpdateSpritesChangesTheLookButNotThePlace) {
  TableRef parts = Table::List({Anchor()});
  auto back = Built(parts);
  // This is the live record, not a copy, so the writes below reach the background without any
  // setter.
  TableRef data = back->GetPartData("back_img");
  data->Set("sprite", "back_gold_spr");
  // Changed along with the art to show that UpdateSprites ignores it; the image moves to 0, 0 only
  // after Update.
  data->Set("pos", Pair(0, 0));
  data->Set("fill_mode", 2);
  data->Set("tex_size", Pair(150, 100));
  data->Set("flip", Table::List({true, false}));
  back->UpdateSprites();
  auto* image = back->GetField<engine::Image>("back_img");
  EXPECT_EQ(image->sprite(), "back_gold_spr");
  EXPECT_EQ(image->fill_mode(), engine::FillMode::MirroredTiled);
  EXPECT_EQ(image->texture_size(), (engine::Point{150, 100}));
  EXPECT_EQ(image->rect(), (Rect{100, 50, 300, 200}));
  back->Update();
  EXPECT_EQ(image->rect(), (Rect{0, 0, 300, 200}));
  // A sprite taken out of the data shows no art.
  data->Set("sprite", Value());
  back->UpdateSprites();
  EXPECT_EQ(image->sprite(), engine::kEmptySprite);
}

// Taps are decided by variant 1 alone. A mark found only in variant 2 does not let them through.
TEST_F(DynamicComplexBackgroundTest, TapsPassThroughPiecesMarkedByTheirFirstVariant) {
  TableRef through = ImagePart("through", Table::Map({{"ignore_clicks", true}}));
  // The empty first variant is needed, because an image part with no data at all is refused when
  // the background is built.
  TableRef second_only = ImagePart("second_only", Table::New());
  second_only->Set(2, Table::Map({{"ignore_clicks", true}}));
  auto back = Built(Table::List({through, second_only, Anchor()}));
  EXPECT_TRUE(back->GetPartWidget("through")->IsMouseTransparent());
  EXPECT_FALSE(back->GetPartWidget("second_only")->IsMouseTransparent());
  EXPECT_FALSE(back->GetPartWidget("back_img")->IsMouseTransparent());
}

TEST_F(DynamicComplexBackgroundTest, PositionsAreRelativeToTheBackground) {
  // Made directly instead of through Built, so that the position is set before the first Update.
  auto back = DynamicComplexBackground::Make("back", ItemInfo());
  back->SetPosition(40, 30);
  back->Update();
  EXPECT_EQ(RectOf(back.get(), "back_img"), Moved(kTabletPlaces.back, 40, 30));
  EXPECT_EQ(RectOf(back.get(), "dialog_frame.left_up"), Moved(kTabletPlaces.frame_left_up, 40, 30));
  EXPECT_EQ(RectOf(back.get(), "dialog_title.title_img"), Moved(kTabletPlaces.title, 40, 30));
}

// A getter asked for something undeclared returns a neutral value and does not throw: zeros,
// nullopt, the empty sprite or an empty table.
TEST_F(DynamicComplexBackgroundTest, TheGettersReadTheDeclaredDataWithDefaults) {
  TableRef bare = ImagePart("bare", Table::New());
  TableRef anchor = Anchor();
  auto back = Built(Table::List({anchor, LockedOn("decor", "back_img", 2, 5, 6), bare,
                                 Table::Map({{"id", "frame"}, {"type", "frame"}})}));
  EXPECT_EQ(back->GetPartRect("back_img"), (Rect{100, 50, 300, 200}));
  EXPECT_EQ(back->GetPartSprite("back_img"), "back_spr");
  EXPECT_EQ(back->GetPartLockOn("decor"), "back_img");
  EXPECT_EQ(back->GetPartOffset("decor"), (engine::Point{5, 6}));
  EXPECT_EQ(back->GetPartType("frame"), "frame");
  EXPECT_EQ(back->GetPartType("decor"), std::nullopt);
  // Three ways to lack data: an empty variant, a frame with no variant at all and an id that is
  // not in the list. All must read alike.
  for (const char* id : {"bare", "frame", "missing"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(back->GetPartRect(id), (Rect{}));
    EXPECT_EQ(back->GetPartOffset(id), (engine::Point{}));
    EXPECT_EQ(back->GetPartLockOn(id), std::nullopt);
    EXPECT_EQ(back->GetPartSprite(id), engine::kEmptySprite);
    EXPECT_TRUE(back->GetPartData(id)->Empty());
  }
  // An image part without a type also gives nullopt, so the type cannot tell whether a part
  // exists. The null widget below can.
  EXPECT_EQ(back->GetPartType("missing"), std::nullopt);
  EXPECT_EQ(back->GetPartWidget("missing"), nullptr);
  // The data is the record itself, so owners can change it.
  EXPECT_EQ(back->GetPartData("back_img"), anchor->Get(1).AsTable());
}

// The match is exact, including case, and a nil type is simply not a frame.
TEST_F(DynamicComplexBackgroundTest, KindTestsNameFramesAndTitles) {
  EXPECT_TRUE(DynamicComplexBackground::IsFrame("frame"));
  EXPECT_FALSE(DynamicComplexBackground::IsFrame("title"));
  EXPECT_FALSE(DynamicComplexBackground::IsFrame(Value()));
  EXPECT_TRUE(DynamicComplexBackground::IsTitle("title"));
  EXPECT_FALSE(DynamicComplexBackground::IsTitle("Title"));
}

// Wrong calls raise GameAssertion with a fixed text, while unusable part data raises GameError
// naming the part. Smaller flaws in the data are replaced by defaults.
TEST_F(DynamicComplexBackgroundTest, BadCallsAndBadDataAreRefusedClearly) {
  // A try block is used instead of EXPECT_THROW so that the message can be compared; FAIL reports
  // the case in which nothing is thrown.
  try {
    DynamicComplexBackground::Make("back", nullptr);
    FAIL() << "no list was accepted";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "\n\nnil value passed.");
  }
  auto back = Built(Table::List({Anchor()}));
  try {
    back->SetType(Value());
    FAIL() << "a nil index was accepted";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "Index is nil");
  }
  EXPECT_THROW(back->GetPartPos(""), GameAssertion);
  EXPECT_THROW(back->GetPartData(""), GameAssertion);
  try {
    DynamicComplexBackground::Make("back", Table::List({Table::Map({{"id", "hollow"}})}));
    FAIL() << "an image part without data was built";
  } catch (const GameError& e) {
    // Only the part's id has to appear, so the wording around it may change.
    EXPECT_NE(std::string(e.what()).find("hollow"), std::string::npos) << e.what();
  }
  // Entries that are not records, and fields of the wrong kind, do not stop the build.
  TableRef odd = ImagePart(
      "odd",
      Table::Map(
          {{"pos", "left"}, {"size", Table::List({"w", 40})}, {"fill_mode", 9}, {"lock_on", 3}}));
  // The text entry is skipped. In odd, each bad value falls back by itself: pos becomes 0, 0, the
  // size keeps its valid 40 beside a 0, and fill mode 9 is treated as Whole.
  auto tolerant = Built(Table::List({"stray", odd}));
  EXPECT_EQ(RectOf(tolerant.get(), "odd"), (Rect{0, 0, 0, 40}));
  EXPECT_EQ(tolerant->GetField<engine::Image>("odd")->fill_mode(), engine::FillMode::Whole);
}

}  // namespace
}  // namespace qm::testing
