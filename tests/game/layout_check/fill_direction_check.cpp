// The textures' bands against the direction their pictures are drawn for.
#include "game/layout_check/fill_direction_check.h"

#include "engine/image.h"

namespace qm::testing::LayoutCheck {

namespace {

// Adds a finding when a texture that is even in one direction only is laid as a band running the
// other way.
void CheckDirection(const engine::Image& image, const std::string& path, const Layer& layer,
                    const FillTiles& table, std::vector<std::string>& findings) {
  // Images with an animation are left out of the check.
  if (!image.animation().empty()) return;
  const auto row = table.find(image.sprite());
  // Past this point exactly one of along_x and along_y is set, so along_y alone decides the
  // direction.
  if (row == table.end() || row->second.kind != "texture" ||
      row->second.along_x == row->second.along_y)
    return;
  const bool down = row->second.along_y;
  const engine::Rect r = image.rect();
  const double along = down ? r.h : r.w;
  const double across = down ? r.w : r.h;
  // For a picture drawn even downwards, an image 300 wide and 20 high has along = 20 and across =
  // 300, and is reported if 300 exceeds kMostAcross * 20. A band exactly at the limit passes.
  if (!(across > kMostAcross * along)) return;
  const std::string how = image.fill_mode() == engine::FillMode::Whole
                              ? std::string("whole")
                              : "in tiles of " + LengthText(image.texture_size().x) + "x" +
                                    LengthText(image.texture_size().y);
  findings.push_back(layer.name + ": " + path + ": the texture " + image.sprite() +
                     ", drawn even " + (down ? "down" : "across") + " only, is laid " + how +
                     " as a band " + LengthText(r.w) + "x" + LengthText(r.h) + " that runs " +
                     (down ? "across" : "down") + ": a picture made for the other direction");
}

}  // namespace

// An empty result means that no image in the layer was reported.
std::vector<std::string> CheckFillDirections(const Layer& layer, const FillTiles& table) {
  std::vector<std::string> findings;
  ForEachImage(layer, [&](const engine::Image& image, const std::string& path) {
    CheckDirection(image, path, layer, table, findings);
  });
  return findings;
}

}  // namespace qm::testing::LayoutCheck
