// The check of the fills of tiles against the art tool's table, on one image at a time: what it
// finds and what it lets pass; and the shipped table as the test reads it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "game/layout_check/fill_tiles_check.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using engine::FillMode;
using engine::Rect;

// One image and what the check should say of it. The test puts the image "fill" under a plain
// widget "root" and checks it against kTable.
struct FillCase {
  const char* name;
  const char* sprite;
  // Whole takes the image out of the check altogether, so the same sprite without a row passes
  // whole and fails in tiles.
  FillMode mode;
  // These matter to the check only with MirroredTiled; the plainly tiled and whole cases leave
  // both false.
  bool flip_x, flip_y;
  // Only the width and the height decide the outcome: the check never reads the position.
  Rect rect;
  // The size of one tile. Set against the rectangle it gives the count in the finding: 140x160 in
  // tiles of 70x80 is "laid 2 x 2 tiles".
  engine::Point tile;
  // A part is enough, so a case can pin the words that matter to it: the count of tiles, the row's
  // axes or the missing row.
  const char* finding;  // a part of the one finding, or nullptr for none
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of FillCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

// One row for each way through the rules: a share mirrored across only, a quarter mirrored both
// ways, a texture free along both axes and a texture that may repeat down only. The sprites
// banner_spr and nill_spr must stay out of it, since their cases and the dialog test below depend
// on a fill without a row.
const LayoutCheck::FillTiles kTable = {
    {"plate_spr", {true, false, "share"}},
    {"corner_spr", {true, true, "quarter"}},
    {"paper_spr", {true, true, "texture"}},
    {"edge_spr", {false, true, "texture"}},
};

class FillTilesCheckTest : public RunTest, public ::testing::WithParamInterface<FillCase> {};

// Builds the smallest layer that holds a fill, runs the whole check over it and expects either
// silence or exactly one finding, with the right path and the right reason.
TEST_P(FillTilesCheckTest, AFillIsHeldToItsRow) {
  const FillCase& c = GetParam();
  // The layer below takes a bare pointer to this widget, so the root has to stay alive until the
  // check is done.
  auto root = engine::Make<engine::Widget>("root");
  // The id "fill" is the end of the path that the finding is searched for.
  auto image = engine::Make<engine::Image>("fill", c.sprite);
  image->SetRect(c.rect);
  image->SetFillMode(c.mode);
  // Without a size the tile would count as spanning the rectangle, and the repeats under test
  // would not show.
  image->SetTextureSize(c.tile.x, c.tile.y);
  image->SetFlip(c.flip_x, c.flip_y);
  root->Attach(image);
  // The check of the fills uses the layer's root and name only; the screen's rectangle and the
  // empty frame just complete the layer.
  const std::vector<std::string> findings =
      LayoutCheck::CheckFills({root.get(), "layer", Rect{0, 0, 400, 300}, std::nullopt}, kTable);
  if (!c.finding) {
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(findings.empty()) << findings.front();
    return;
  }
  // An assertion rather than an expectation, since the lines below index the first finding. It
  // also holds the check to one finding for an image that breaks its row in more than one way.
  ASSERT_EQ(findings.size(), 1u);
  // The layer's name comes first, then the path from the root, which shows that the walk joined
  // the ids.
  EXPECT_NE(findings[0].find("layer: root.fill: "), std::string::npos) << findings[0];
  EXPECT_NE(findings[0].find(c.finding), std::string::npos) << findings[0];
}

// The sizes are picked around the rules. For shares and quarters, 140 is twice 70 and passes while
// 150 is not; 122x152 is twice 61x76 but not twice 64x64, too narrow for two tiles across and too
// tall for two down. A share 160 high in tiles of 80 takes a second row, which its row in the
// table does not allow. For textures, 340x276 in tiles of 110x77 is about 3.09 x 3.58, and such
// uneven counts are fine. The edge takes 22 tiles down, but two across, or a flip across in a
// single tile, is a finding.
INSTANTIATE_TEST_SUITE_P(Cases, FillTilesCheckTest,
                         ::testing::Values(FillCase{"AShareMirroredAcrossItsTwoHalves",
                                                    "plate_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    false,
                                                    {10, 10, 140, 80},
                                                    {70, 80},
                                                    nullptr},
                                           FillCase{"AShareOfAnotherWidth",
                                                    "plate_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    false,
                                                    {10, 10, 150, 80},
                                                    {70, 80},
                                                    "twice across, mirrored"},
                                           FillCase{"AShareNotMirrored",
                                                    "plate_spr",
                                                    FillMode::Tiled,
                                                    false,
                                                    false,
                                                    {10, 10, 140, 80},
                                                    {70, 80},
                                                    "the share plate_spr is laid 2 x 1 tiles"},
                                           FillCase{"AShareTiledDownAsWell",
                                                    "plate_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    false,
                                                    {10, 10, 140, 160},
                                                    {70, 80},
                                                    "laid 2 x 2 tiles"},
                                           FillCase{"AQuarterFrameOfItsFourQuarters",
                                                    "corner_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    true,
                                                    {256, 168, 122, 152},
                                                    {61, 76},
                                                    nullptr},
                                           // A portrait's frame laid from a quarter that is not its
                                           // quarter: three rows of tiles.
                                           FillCase{"AQuarterThatIsNoQuarterOfItsFrame",
                                                    "corner_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    true,
                                                    {256, 168, 122, 152},
                                                    {64, 64},
                                                    "the quarter corner_spr is laid 1.91 x 2.38"},
                                           FillCase{"ATextureInAsManyTilesAsItTakes",
                                                    "paper_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    true,
                                                    {0, 0, 340, 276},
                                                    {110, 77},
                                                    nullptr},
                                           FillCase{"ATextureTiledPlainly",
                                                    "paper_spr",
                                                    FillMode::Tiled,
                                                    false,
                                                    false,
                                                    {0, 0, 340, 276},
                                                    {110, 77},
                                                    nullptr},
                                           FillCase{"AnEdgeDownItsLength",
                                                    "edge_spr",
                                                    FillMode::Tiled,
                                                    false,
                                                    false,
                                                    {0, 0, 10, 220},
                                                    {10, 10},
                                                    nullptr},
                                           FillCase{"AnEdgeAcrossAsWell",
                                                    "edge_spr",
                                                    FillMode::Tiled,
                                                    false,
                                                    false,
                                                    {0, 0, 20, 220},
                                                    {10, 10},
                                                    "lays it down only"},
                                           FillCase{"AnEdgeMirroredAcross",
                                                    "edge_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    false,
                                                    {0, 0, 10, 220},
                                                    {10, 10},
                                                    "lays it down only"},
                                           FillCase{"ASpriteWithoutARow",
                                                    "banner_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    false,
                                                    {0, 0, 200, 40},
                                                    {100, 40},
                                                    "has no row in tools/art/fill_tiles.tbl"},
                                           FillCase{"AWholePictureNeedsNoRow",
                                                    "banner_spr",
                                                    FillMode::Whole,
                                                    false,
                                                    false,
                                                    {0, 0, 200, 40},
                                                    {100, 40},
                                                    nullptr},
                                           FillCase{"AnEmptyFillNeedsNoRow",
                                                    "nill_spr",
                                                    FillMode::MirroredTiled,
                                                    true,
                                                    false,
                                                    {0, 0, 200, 40},
                                                    {100, 40},
                                                    nullptr}),
                         ByName());

// For the tests that need a tree or a table of their own instead of a FillCase.
class FillTilesTableTest : public RunTest {};

// The same fill is checked from two roots: from the screen's root it must go unseen, from its
// dialog's root it must be found. Together they show that a fill in a dialog is reported once,
// under the dialog's layer.
TEST_F(FillTilesTableTest, AFillInADialogIsThatDialogsLayers) {
  auto root = engine::Make<engine::Widget>("root");
  auto dialog = engine::MakeDialog<engine::Dialog>("dlg");
  // This sprite has no row in kTable, so the fill is a finding wherever the walk reaches it.
  auto image = engine::Make<engine::Image>("fill", "banner_spr");
  // The fill must be in tiles, since a whole picture would pass in both layers and prove nothing.
  image->SetFillMode(FillMode::Tiled);
  image->SetRect(0, 0, 100, 10);
  image->SetTextureSize(10, 10);
  dialog->Attach(image);
  root->Attach(dialog);
  dialog->InstantOpen();
  // Here the dialog is met below the root, and the walk turns back before it reaches the image.
  EXPECT_TRUE(
      LayoutCheck::CheckFills({root.get(), "layer", Rect{0, 0, 400, 300}, std::nullopt}, kTable)
          .empty());
  // Here the dialog is the root, at depth 0, so the walk enters it and finds the one fill.
  EXPECT_EQ(
      LayoutCheck::CheckFills({dialog.get(), "dlg", Rect{0, 0, 400, 300}, std::nullopt}, kTable)
          .size(),
      1u);
}

// Reads the real table from the source tree, so a row there that lacks its axes or has an unknown
// kind fails this test as well.
TEST_F(FillTilesTableTest, TheShippedTableReadsAndABrokenRowStopsTheTest) {
  const LayoutCheck::FillTiles shipped = LayoutCheck::ShippedFillTiles();
  // Stops the test if the row is gone, before at() would throw on the missing key.
  ASSERT_TRUE(shipped.count("house_button_spr"));
  EXPECT_TRUE(shipped.at("house_button_spr").along_x);
  // With the line above, this shows that the axes are read one by one: the row names x and not y.
  EXPECT_FALSE(shipped.at("house_button_spr").along_y);
  EXPECT_EQ(shipped.at("house_button_spr").kind, "share");
  TempDir dir;
  // The key and the axes are good, so the kind "stretched" is the one thing that can make the row
  // fail.
  dir.Write("fills.tbl",
            "fill_tiles = {\n  plate_spr = { axes = \"x\", kind = \"stretched\" },\n}\n");
  // A file that cannot be read throws the same type, so the name here must stay the one written
  // above for the test to prove anything about the kind.
  EXPECT_THROW(LayoutCheck::ReadFillTiles(dir.File("fills.tbl")), GameError);
}

}  // namespace
}  // namespace qm::testing
