// The dialog frame and title plates: the eight frame pieces and the three title pieces on every
// device class with the wide-screen switch on and off, the record factories and their defaults,
// locking a plate onto a base rectangle, and what happens before any record is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/framing_image.h"
#include "engine/image.h"
#include "engine/tree_dump.h"
#include "game/ui/dialogs/complex_title_container.h"
#include "game/ui/dialogs/dynamic_complex_frame.h"
#include "game/ui/dialogs/dynamic_complex_title.h"
#include "game/ui/dialogs/skin_fixture.h"

namespace qm::testing {
namespace {

using engine::Rect;

// Adds nothing of its own to SkinTest; it gives the tests below their suite name and that
// fixture's setup.
class DynamicComplexFrameTitleTest : public SkinTest {};

TableRef TitlePair(double a, double b) {
  return Table::List({a, b});
}

// The item-info frame of each device class, locked onto its back.
struct FrameCase {
  // A reference, not a copy: the device constants bound here must outlive the case.
  const DeviceCase& device;
  double shift;  // how far the wide-screen centre offset moves the frame here
  // x, y, width and height relative to `base`, before the record's offsets widen it.
  TableRef rect;
  engine::Point base;
  // left_up, right_up, right_down, left_down, up, down, left, right
  std::vector<Rect> pieces;
};

// The covered area is base plus rect, widened by the default offset of 1 on each side. On the
// tablet, x is 287 - 2 - 1 = 284 and the width 450 + 2 = 452, so the right corners start at 284 +
// 452 - 10 = 726. An edge fills what two corners leave: 452 - 20 = 432 across and 240 - 20 = 220
// down.
TEST_F(DynamicComplexFrameTitleTest, TheFramePiecesAbutAroundTheFramedArea) {
  const std::vector<Rect> tablet = {{284, 256, 10, 10},  {726, 256, 10, 10},  {726, 486, 10, 10},
                                    {284, 486, 10, 10},  {294, 256, 432, 10}, {294, 486, 432, 10},
                                    {284, 266, 10, 220}, {726, 266, 10, 220}};
  // Same sum for the phone: 100 - 4 - 1 = 95 and 91 - 4 - 1 = 86 give the first corner. The area
  // is 288 by 155, which leaves 268 and 135 for the edges.
  const std::vector<Rect> phone = {{95, 86, 10, 10},  {373, 86, 10, 10},  {373, 231, 10, 10},
                                   {95, 231, 10, 10}, {105, 86, 268, 10}, {105, 231, 268, 10},
                                   {95, 96, 10, 135}, {373, 96, 10, 135}};
  // A wide device shares the pieces of its narrow partner, because the placement differs just by
  // `shift`, which is added when the pieces are compared.
  const FrameCase cases[] = {
      {kTablet43, 0, Table::List({-2, -3, 450, 238}), {287, 260}, tablet},
      {kTablet169, 171, Table::List({-2, -3, 450, 238}), {287, 260}, tablet},
      {kPhone, 0, Table::List({-4, -4, 286, 153}), {100, 91}, phone},
      {kWidePhone, 44, Table::List({-4, -4, 286, 153}), {100, 91}, phone},
  };
  for (const FrameCase& c : cases) {
    for (bool align : {false, true}) {
      SCOPED_TRACE(std::string(c.device.name) + (align ? ", switch on" : ", switch off"));
      // Declared before the frame, so it is destroyed after it: each pass of the inner loop has
      // its own run, and the frame never outlives it.
      qm::testing::TestRun run;
      UseDevice(c.device);
      auto frame = DynamicComplexFrame::Make("dialog_frame");
      frame->SetData(DynamicComplexFrame::CreateFrameData(c.rect, "common_dlg_ui"));
      // The record has no lock_on, yet the base position still moves the frame. A title plate
      // behaves differently: it ignores its base rectangle unless it is locked.
      frame->SetBasePos(c.base.x, c.base.y);
      frame->EnableOffset(align);
      frame->Update();
      // With the switch off even the wide devices expect no shift. On the narrow ones both passes
      // expect the same place, since their shift is 0.
      const double shift = align ? c.shift : 0;
      // `pieces` is matched to Parts by index, so the expected lists must keep the order of that
      // array. Reordering Parts means reordering both lists above.
      for (std::size_t i = 0; i < DynamicComplexFrame::Parts.size(); ++i) {
        const std::string piece(DynamicComplexFrame::Parts[i]);
        EXPECT_EQ(frame->Piece(piece)->rect(), Moved(c.pieces[i], shift)) << piece;
      }
    }
  }
}

// Uses a width of 14 instead of the default 10, so a size that ignored the record would show up in
// both the corner and the tile checks.
TEST_F(DynamicComplexFrameTitleTest, EdgesRepeatTheirSpriteInSquareTilesAndCornersShowItOnce) {
  auto frame = DynamicComplexFrame::Make("frame");
  // The nil rect keeps the default rectangle; only the sprite prefix and the width differ from a
  // default record.
  TableRef data = DynamicComplexFrame::CreateFrameData(Value(), "gold_dlg_ui", 14);
  frame->SetData(data);
  frame->Update();
  for (std::string_view name : DynamicComplexFrame::Corners) {
    engine::Image* piece = frame->Piece(name);
    EXPECT_EQ(piece->fill_mode(), engine::FillMode::Whole) << name;
    EXPECT_EQ(piece->rect().w, 14) << name;
  }
  for (std::string_view name : DynamicComplexFrame::Ledgers) {
    engine::Image* piece = frame->Piece(name);
    EXPECT_EQ(piece->fill_mode(), engine::FillMode::Tiled) << name;
    // The tile takes the frame width on both axes, so a change of width rescales the pattern along
    // with the edge.
    EXPECT_EQ(piece->texture_size(), (engine::Point{14, 14})) << name;
  }
  // Names are built from the prefix, then "angle" for a corner or "border" for an edge, then the
  // piece name and "_spr".
  const std::pair<const char*, const char*> sprites[] = {
      {"left_up", "gold_dlg_ui_angle_left_up_spr"},
      {"right_up", "gold_dlg_ui_angle_right_up_spr"},
      {"right_down", "gold_dlg_ui_angle_right_down_spr"},
      {"left_down", "gold_dlg_ui_angle_left_down_spr"},
      {"left", "gold_dlg_ui_border_left_spr"},
      {"up", "gold_dlg_ui_border_up_spr"},
      {"right", "gold_dlg_ui_border_right_spr"},
      {"down", "gold_dlg_ui_border_down_spr"},
  };
  for (const auto& [piece, sprite] : sprites) EXPECT_EQ(frame->Piece(piece)->sprite(), sprite);
}

TEST_F(DynamicComplexFrameTitleTest, FrameRecordsComeFromFreshDefaults) {
  // The records are compared as saved text, so the whole content counts, nested tables included.
  // The text is taken before any record is changed and serves as the reference at the end of the
  // test.
  const std::string defaults = WriteSaveText(DynamicComplexFrame::DefaultFrameData());
  EXPECT_EQ(WriteSaveText(DynamicComplexFrame::CreateFrameData()), defaults);
  // A nil argument means "keep the default", and "common_dlg_ui" is itself the default prefix, so
  // this call must give the same record as the one without arguments.
  EXPECT_EQ(WriteSaveText(DynamicComplexFrame::CreateFrameData(Value(), "common_dlg_ui")),
            defaults);
  TableRef settings = DynamicComplexFrame::DefaultFrameData()->Get("settings").AsTable();
  // Lists count from 1, so index 3 of a rect is its width.
  EXPECT_EQ(GetPath(settings, {"rect", 3}), Value(710));
  EXPECT_EQ(settings->Get("width"), Value(10));
  EXPECT_EQ(GetPath(settings, {"offset", "left"}), Value(1));
  // These two have no default: a frame is neither locked nor given a transparency until a caller
  // asks for it.
  EXPECT_TRUE(settings->Get("lock_on").IsNil());
  EXPECT_TRUE(settings->Get("transparent").IsNil());

  // Every given argument lands in `settings`; changing a record leaves the defaults alone.
  TableRef offset = Table::Map({{"up", 2}, {"down", 3}, {"left", 4}, {"right", 5}});
  TableRef made = DynamicComplexFrame::CreateFrameData(Table::List({0, 0, 100, 50}), Value(), 8,
                                                       offset, "back_img", 0.5);
  TableRef s = made->Get("settings").AsTable();
  EXPECT_EQ(GetPath(s, {"rect", 3}), Value(100));
  EXPECT_EQ(s->Get("width"), Value(8));
  EXPECT_EQ(s->Get("offset"), Value(offset));
  EXPECT_EQ(s->Get("lock_on"), Value("back_img"));
  EXPECT_EQ(s->Get("transparent"), Value(0.5));
  // Writes into the record just made. If its settings table were shared with the defaults, the
  // next record would carry the 99 and its text would differ.
  s->Set("width", 99);
  EXPECT_EQ(WriteSaveText(DynamicComplexFrame::CreateFrameData()), defaults);
}

// Four different offsets, so that a mixed-up side changes a number. Across, the area is 100 + 4 +
// 5 = 109 wide, which leaves 109 - 20 = 89 for the upper edge; down, it is 60 + 2 + 3 = 65 high,
// which leaves 45 for the right one.
TEST_F(DynamicComplexFrameTitleTest, AFrameWithUnevenOffsetsWidensEachSideByItsOwn) {
  auto frame = DynamicComplexFrame::Make("frame");
  frame->SetData(DynamicComplexFrame::CreateFrameData(
      Table::List({0, 0, 100, 60}), Value(), 10,
      Table::Map({{"up", 2}, {"down", 3}, {"left", 4}, {"right", 5}})));
  frame->SetOffset(1000, 2000);
  frame->Update();
  // The covered area runs from -4 to 105 across and from -2 to 63 down, moved by the offset.
  EXPECT_EQ(frame->Piece("left_up")->rect(), (Rect{996, 1998, 10, 10}));
  EXPECT_EQ(frame->Piece("right_down")->rect(), (Rect{1095, 2053, 10, 10}));
  EXPECT_EQ(frame->Piece("up")->rect(), (Rect{1006, 1998, 89, 10}));
  EXPECT_EQ(frame->Piece("right")->rect(), (Rect{1095, 2008, 10, 45}));
}

// The area is 8 + 1 + 1 = 10 across, while two corners need 20. The edge length would be -10 and
// is held at 0, so no piece gets a negative size.
TEST_F(DynamicComplexFrameTitleTest, AFrameTooSmallForItsCornersGetsEmptyEdges) {
  auto frame = DynamicComplexFrame::Make("frame");
  frame->SetData(DynamicComplexFrame::CreateFrameData(Table::List({0, 0, 8, 8}), Value(), 10));
  frame->Update();
  EXPECT_EQ(frame->Piece("up")->rect().w, 0);
  EXPECT_EQ(frame->Piece("left")->rect().h, 0);
}

// SetData stores the record and Update does the placing. An Update without a record leaves the
// pieces at the empty rectangle, and a new record shows no effect on them until the next Update.
TEST_F(DynamicComplexFrameTitleTest, NothingIsPlacedBeforeARecordOrBeforeUpdate) {
  auto frame = DynamicComplexFrame::Make("frame");
  frame->SetBasePos(50, 50);
  frame->Update();
  EXPECT_EQ(frame->Piece("left_up")->rect(), (Rect{}));
  frame->SetData(DynamicComplexFrame::CreateFrameData());
  EXPECT_EQ(frame->Piece("left_up")->rect(), (Rect{}));
  frame->Update();
  EXPECT_EQ(frame->Piece("left_up")->rect(), (Rect{204, 143, 10, 10}));
  // The last argument is the transparency. An explicit 0 is a real value, unlike nil: the pieces
  // become fully transparent but are still laid out. The lower edge is 710 + 2 - 20 = 692 wide.
  frame->SetData(
      DynamicComplexFrame::CreateFrameData(Value(), Value(), Value(), Value(), Value(), 0));
  frame->Update();
  EXPECT_EQ(frame->Piece("down")->alpha(), 0);
  EXPECT_EQ(frame->Piece("down")->rect(), (Rect{214, 736, 692, 10}));

  auto title = ComplexTitleContainer::Make("title");
  title->Update();
  EXPECT_EQ(title->image()->rect(), (Rect{}));
}

// Defaults are filled in entry by entry, even inside a list. The rect gives just x and y, so width
// and height come from the default 710 by 601, and the last corner lies at 0 - 1 + 712 - 10 = 701
// and 0 - 1 + 603 - 10 = 592.
TEST_F(DynamicComplexFrameTitleTest, AHandWrittenRecordTakesTheDefaultsItLacks) {
  auto frame = DynamicComplexFrame::Make("frame");
  frame->SetData(Table::Map({{"settings", Table::Map({{"rect", Table::List({0, 0})}})},
                             {"up", Table::Map({{"sprite", "own_up_spr"}})}}));
  frame->Update();
  EXPECT_EQ(frame->Piece("up")->sprite(), "own_up_spr");
  EXPECT_EQ(frame->Piece("down")->sprite(), "common_dlg_ui_border_down_spr");
  EXPECT_EQ(frame->Piece("right_down")->rect(), (Rect{701, 592, 10, 10}));
}

// Make refuses an empty id itself, before any record or placement is involved.
TEST_F(DynamicComplexFrameTitleTest, FramesAndTitlesNeedAnId) {
  EXPECT_THROW(DynamicComplexFrame::Make(""), GameAssertion);
  EXPECT_THROW(DynamicComplexTitle::Make(""), GameAssertion);
  EXPECT_THROW(ComplexTitleContainer::Make(""), GameAssertion);
}

TEST_F(DynamicComplexFrameTitleTest, TheDefaultPlateSplitsIntoThreePieces) {
  auto title = DynamicComplexTitle::Make("title");
  // The three children exist as soon as Make returns, before any record, and their order is part
  // of the check: the middle comes before the sides that overlap it.
  EXPECT_EQ(ChildIds(*title), (std::vector<std::string>{"middle", "left", "right"}));
  title->SetData(DynamicComplexTitle::CreateTitleData());
  title->Update();
  struct Case {
    const char* piece;
    Rect rect;
    const char* sprite;
  };
  // Neighbours overlap by one unit: the left piece ends at 340 + 97 = 437 while the middle starts
  // at 436, and the middle ends at 644 while the right one starts at 643.
  const Case cases[] = {
      {"left", {340, 81, 97, 90}, "common_dlg_ui_title_violet_left_spr"},
      {"middle", {436, 81, 208, 90}, "common_dlg_ui_title_violet_center_spr"},
      {"right", {643, 81, 97, 90}, "common_dlg_ui_title_violet_right_spr"},
  };
  for (const Case& c : cases) {
    auto* image = title->GetField<engine::Image>(c.piece);
    EXPECT_EQ(image->rect(), c.rect) << c.piece;
    EXPECT_EQ(image->sprite(), c.sprite) << c.piece;
  }
  auto* middle = title->GetField<engine::Image>("middle");
  EXPECT_EQ(middle->fill_mode(), engine::FillMode::Tiled);
  // The tile is a square of the plate's height, 90, repeated across the 208 wide middle.
  EXPECT_EQ(middle->texture_size(), (engine::Point{90, 90}));
}

TEST_F(DynamicComplexFrameTitleTest, TitleSpritesComeFromAColourWordOrARecord) {
  struct Case {
    const char* name;
    // Nil, a word or a table; the type decides how the three sprite names are found.
    Value prefix;
    const char* left;
    const char* middle;
    const char* right;
  };
  // A word is set between "common_dlg_ui_title_" and the piece suffix, where the middle piece is
  // called "center". A table supplies complete sprite names, which are used as written.
  const Case cases[] = {
      {"no prefix", Value(), "common_dlg_ui_title_violet_left_spr",
       "common_dlg_ui_title_violet_center_spr", "common_dlg_ui_title_violet_right_spr"},
      {"a colour word", "dark_blue", "common_dlg_ui_title_dark_blue_left_spr",
       "common_dlg_ui_title_dark_blue_center_spr", "common_dlg_ui_title_dark_blue_right_spr"},
      {"a record", Table::Map({{"left", "a_spr"}, {"middle", "b_spr"}, {"right", "c_spr"}}),
       "a_spr", "b_spr", "c_spr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRef record =
        DynamicComplexTitle::CreateTitleData(Table::Map({{"sprite_prefix", c.prefix}}));
    EXPECT_EQ(GetPath(record, {"left", "sprite"}), Value(c.left));
    EXPECT_EQ(GetPath(record, {"middle", "sprite"}), Value(c.middle));
    EXPECT_EQ(GetPath(record, {"right", "sprite"}), Value(c.right));
  }
  EXPECT_EQ(WriteSaveText(DynamicComplexTitle::CreateTitleData()),
            WriteSaveText(DynamicComplexTitle::DefaultTitleData()));
}

// Locking centres the plate across but not down. x is 87 + (850 - 462) / 2 = 281, while y is the
// base top plus the record's own y, 9 - 6 = 3.
TEST_F(DynamicComplexFrameTitleTest, ALockedPlateIsCentredOnItsBaseRectangle) {
  struct Case {
    const char* name;
    bool locked;
    Rect expected;
  };
  const Case cases[] = {
      {"locked", true, {281, 3, 462, 60}},
      {"not locked: the base rectangle is ignored", false, {0, -6, 462, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRef t = Table::Map({{"rect", Table::List({0, -6, 462, 60})}});
    // The key is left out altogether for the other case, since its presence is what turns locking
    // on.
    if (c.locked) t->Set("lock_on", "back_img");
    auto title = ComplexTitleContainer::Make("title");
    title->SetData(DynamicComplexTitle::CreateTitleData(t));
    title->SetBaseRect(87, 9, 850, 750);
    title->Update();
    EXPECT_EQ(title->image()->rect(), c.expected);

    // The plate made of three images must follow the same rule as the container with one framing
    // image. Its left piece starts at the plate's corner, so that x and y stand for the whole
    // plate.
    auto plate = DynamicComplexTitle::Make("plate");
    plate->SetData(DynamicComplexTitle::CreateTitleData(t));
    plate->SetBaseRect(87, 9, 850, 750);
    plate->Update();
    EXPECT_EQ(plate->FindChild("left")->rect().x, c.expected.x);
    EXPECT_EQ(plate->FindChild("left")->rect().y, c.expected.y);
  }
}

TEST_F(DynamicComplexFrameTitleTest, TitlePlatesLieInPlaceOnEveryDeviceWithTheSwitchOnOrOff) {
  struct Case {
    const DeviceCase& device;
    double shift;  // how far the wide-screen centre offset moves the plates here
    Rect rect;
    // Width of the left and right slices, passed to the record as "width".
    double side;
  };
  const Case cases[] = {
      {kTablet43, 0, {304, 234, 404, 56}, 97},
      {kTablet169, 171, {304, 234, 404, 56}, 97},
      {kPhone, 0, {112, 75, 252, 34}, 57},
      {kWidePhone, 44, {112, 75, 252, 34}, 57},
  };
  for (const Case& c : cases) {
    for (bool align : {false, true}) {
      SCOPED_TRACE(std::string(c.device.name) + (align ? ", switch on" : ", switch off"));
      qm::testing::TestRun run;
      UseDevice(c.device);
      TableRef record = DynamicComplexTitle::CreateTitleData(Table::Map({
          {"rect", Table::List({c.rect.x, c.rect.y, c.rect.w, c.rect.h})},
          {"width", c.side},
      }));
      const double shift = align ? c.shift : 0;
      auto title = ComplexTitleContainer::Make("title");
      title->SetData(record);
      title->EnableOffset(align);
      // An offset set by hand adds to the wide-screen shift instead of replacing it: on the wide
      // tablet with the switch on, the image lands at 304 + 171 = 475 and 234 + 5 = 239.
      title->SetOffset(0, 5);
      title->Update();
      EXPECT_EQ(title->image()->rect(), Moved(c.rect, shift, 5));
      EXPECT_EQ(title->image()->side_size(), (engine::Point{c.side, c.rect.h}));

      auto plate = DynamicComplexTitle::Make("plate");
      plate->SetData(record);
      plate->EnableOffset(align);
      plate->Update();
      // The right piece ends flush with the plate: 304 + 404 - 97 = 611 on the tablet, or 782 with
      // the shift. This plate gets no offset by hand, so its y stays as in the record.
      EXPECT_EQ(plate->FindChild("right")->rect(),
                Moved(Rect{c.rect.x + c.rect.w - c.side, c.rect.y, c.side, c.rect.h}, shift));
    }
  }
}

// Here the slices meet without overlap: the middle starts at 10 + 97 = 107, is 300 - 2 * 97 = 106
// wide and ends at 213, where the right one begins.
TEST_F(DynamicComplexFrameTitleTest, TheFramingImageJoinsItsSlicesAndDescribesThem) {
  auto title = ComplexTitleContainer::Make("title");
  title->SetData(DynamicComplexTitle::CreateTitleData(Table::Map({
      {"rect", Table::List({10, 20, 300, 56})},
      {"sprite_prefix", "brown"},
      {"width", 97},
      {"middle_offset", TitlePair(30, 30)},  // plays no part here
      {"middle_frame_size", TitlePair(40, 56)},
  })));
  title->Update();
  engine::FramingImage* image = title->image();
  EXPECT_EQ(image->LeftRect(), (Rect{10, 20, 97, 56}));
  EXPECT_EQ(image->MiddleRect(), (Rect{107, 20, 106, 56}));
  EXPECT_EQ(image->RightRect(), (Rect{213, 20, 97, 56}));
  // The container's own rectangle stays empty, as Update places the image inside it. The tile in
  // the dump is the record's middle_frame_size, 40 by 56.
  EXPECT_EQ(engine::DumpTree(*title),
            "container \"title\" (0,0 0x0)\n"
            "  framing_image \"title_img\" (10,20 300x56) "
            "left=common_dlg_ui_title_brown_left_spr middle=common_dlg_ui_title_brown_center_spr "
            "right=common_dlg_ui_title_brown_right_spr side=97x56 tile=40x56\n");
  // A plate narrower than its two sides leaves no middle.
  image->SetRect(0, 0, 150, 56);
  // 150 - 2 * 97 is -44, which is held at 0.
  EXPECT_EQ(image->MiddleRect().w, 0);
}

}  // namespace
}  // namespace qm::testing
