// The check of the textures' bands against the direction their pictures are drawn for, on one
// image at a time: a texture even down only, laid as a band across (whole, in one tile or in
// tiles), is found; a rail down its length, a short piece and the other kinds of fill pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "game/layout_check/fill_direction_check.h"
#include "game/layout_check/fill_tiles_check.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using engine::FillMode;
using engine::Rect;

struct DirectionCase {
  const char* name;
  const char* sprite;
  FillMode mode;
  Rect rect;
  engine::Point tile;
  const char* finding;  // a part of the one finding, or nullptr for none
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
  *os << c.name;
}

const LayoutCheck::FillTiles kTable = {
    {"plate_spr", {true, false, "share"}},
    {"paper_spr", {true, true, "texture"}},
    {"rail_spr", {false, true, "texture"}},
    {"band_spr", {true, false, "texture"}},
};

class FillDirectionCheckTest : public RunTest,
                               public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(FillDirectionCheckTest, ATextureIsLaidAlongItsAxis) {
  const DirectionCase& c = GetParam();
  auto root = engine::Make<engine::Widget>("root");
  auto image = engine::Make<engine::Image>("band", c.sprite);
  image->SetRect(c.rect);
  image->SetFillMode(c.mode);
  image->SetTextureSize(c.tile.x, c.tile.y);
  root->Attach(image);
  const LayoutCheck::Layer layer{root.get(), "layer", Rect{0, 0, 1024, 768}, std::nullopt};
  const std::vector<std::string> findings = LayoutCheck::CheckFillDirections(layer, kTable);
  if (!c.finding) {
    EXPECT_TRUE(findings.empty()) << findings.front();
    return;
  }
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].find("layer: root.band: "), std::string::npos) << findings[0];
  EXPECT_NE(findings[0].find(c.finding), std::string::npos) << findings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillDirectionCheckTest,
    ::testing::Values(
        DirectionCase{"ARailDownItsLength",
                      "rail_spr",
                      FillMode::Tiled,
                      {60, 140, 16, 496},
                      {16, 64},
                      nullptr},
        DirectionCase{"ARailAcrossInTwoTiles",
                      "rail_spr",
                      FillMode::MirroredTiled,
                      {200, 668, 180, 30},
                      {90, 30},
                      "laid in tiles of 90x30 as a band 180x30"},
        DirectionCase{"ARailAcrossWhole",
                      "rail_spr",
                      FillMode::Whole,
                      {200, 668, 180, 30},
                      {0, 0},
                      "is laid whole as a band 180x30 that runs across"},
        DirectionCase{"ABandDown",
                      "band_spr",
                      FillMode::Tiled,
                      {0, 0, 30, 200},
                      {30, 64},
                      "drawn even across only"},
        DirectionCase{"ABandAlongItsLength",
                      "band_spr",
                      FillMode::Tiled,
                      {380, 672, 264, 30},
                      {132, 30},
                      nullptr},
        DirectionCase{
            "AShortPieceOfABand", "band_spr", FillMode::Whole, {0, 0, 40, 50}, {0, 0}, nullptr},
        DirectionCase{"ATextureEvenBothWays",
                      "paper_spr",
                      FillMode::Tiled,
                      {0, 0, 340, 40},
                      {110, 40},
                      nullptr},
        DirectionCase{
            "AShare", "plate_spr", FillMode::MirroredTiled, {0, 0, 20, 160}, {10, 160}, nullptr}),
    ByName());

// The other fill rule lets a rail laid across in one tile pass (it repeats along no axis); this
// one finds it.
class FillDirectionAndTilesTest : public RunTest {};

TEST_F(FillDirectionAndTilesTest, ARailAcrossInOneTilePassesTheTilesRuleAndFailsThisOne) {
  auto root = engine::Make<engine::Widget>("root");
  auto image = engine::Make<engine::Image>("band", "rail_spr");
  image->SetRect(200, 668, 180, 30);
  image->SetFillMode(FillMode::Tiled);
  image->SetTextureSize(180, 30);
  root->Attach(image);
  const LayoutCheck::Layer layer{root.get(), "layer", Rect{0, 0, 1024, 768}, std::nullopt};
  EXPECT_TRUE(LayoutCheck::CheckFills(layer, kTable).empty());
  EXPECT_EQ(LayoutCheck::CheckFillDirections(layer, kTable).size(), 1u);
}

}  // namespace
}  // namespace qm::testing
