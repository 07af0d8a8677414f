// The fills of tiles against the art tool's table of them.
#include "game/layout_check/fill_tiles_check.h"

#include <cmath>
#include <functional>
#include <optional>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/image.h"
#include "engine/text_files.h"
#include "engine/widget_visitor.h"

namespace qm::testing::LayoutCheck {

namespace {

// The tests match these words inside whole findings, such as "lays it down only" and "twice
// across, mirrored", so rewording one here means changing the expected text there.
std::string Axes(bool x, bool y) {
  if (x && y) return "both ways";
  if (x) return "across";
  if (y) return "down";
  return "neither way";
}

// How many tiles the rectangle takes along an axis (a tile without a size spans it).
double TilesAlong(double length, double tile) {
  // Written as a negation so that zero, a negative size and NaN all end here instead of in the
  // division.
  if (!(tile > 0)) return 1;
  return length / tile;
}

// Walks a layer's widgets with their paths, handing each image to a check.
class ImageWalk : public engine::WidgetVisitor {
 public:
  using Visit = std::function<void(const engine::Image&, const std::string&)>;
  // Only a reference is kept, so the function must outlive the walk.
  explicit ImageWalk(const Visit& visit) : visit_(visit) {}

  bool Enter(const engine::Widget& w, int depth) override {
    // The depth test lets a dialog be walked when it is the layer's own root. Returning before the
    // push keeps the stack of paths in step with Leave.
    if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;  // its own layer
    // The last entry is the parent's path, so an image "fill" under "root" becomes "root.fill".
    paths_.push_back(depth == 0 ? w.id() : paths_.back() + "." + w.id());
    if (const auto* image = dynamic_cast<const engine::Image*>(&w)) visit_(*image, paths_.back());
    return true;
  }
  void Leave(const engine::Widget&, int) override { paths_.pop_back(); }

 private:
  const Visit& visit_;
  // One path for each widget entered and not yet left, the innermost last.
  std::vector<std::string> paths_;
};

// Adds at most one finding for an image, which the tests count on: a missing row and a texture
// each return early, and only a share or a quarter reaches the last rule.
void CheckFill(const engine::Image& image, const std::string& path, const Layer& layer,
               const FillTiles& table, std::vector<std::string>& findings) {
  auto Add = [&](const std::string& what) {
    findings.push_back(layer.name + ": " + path + ": " + what);
  };
  const std::string& sprite = image.sprite();
  if (image.fill_mode() == engine::FillMode::Whole || !image.animation().empty() ||
      sprite.empty() || sprite == engine::kEmptySprite)
    return;
  const bool mirrored = image.fill_mode() == engine::FillMode::MirroredTiled;
  // Flips count only in the mirrored mode; a plainly tiled image is judged as unmirrored whatever
  // its flips say.
  const bool flip_x = mirrored && image.flip_x();
  const bool flip_y = mirrored && image.flip_y();
  const engine::Rect r = image.rect();
  const engine::Point tile = image.texture_size();
  // A tile reaching a pixel short of its rectangle's edge still fills it.
  const double across = TilesAlong(r.w - kTolerance, tile.x);
  const double down = TilesAlong(r.h - kTolerance, tile.y);
  // Exactly one tile is no repeat, and neither is a tile without a size, which TilesAlong counts
  // as one.
  const bool repeats_x = across > 1, repeats_y = down > 1;
  // The text gives the full lengths, without the tolerance: 122x152 in tiles of 64x64 reads "1.91
  // x 2.38".
  const std::string laid = "laid " + LengthText(TilesAlong(r.w, tile.x)) + " x " +
                           LengthText(TilesAlong(r.h, tile.y)) + " tiles of " + LengthText(tile.x) +
                           "x" + LengthText(tile.y) +
                           (mirrored ? ", mirrored " + Axes(flip_x, flip_y) : "");
  const auto row = table.find(sprite);
  if (row == table.end()) {
    Add("the fill of " + sprite + " (" + laid + ") has no row in tools/art/fill_tiles.tbl");
    return;
  }
  const FillTile& fill = row->second;
  if (fill.kind == "texture") {
    // A flip across counts even when a single tile fills the width. Across is tried first, so a
    // texture wrong along both axes is reported once.
    if ((repeats_x || flip_x) && !fill.along_x)
      Add("the texture " + sprite + " is " + laid + ", where its row lays it " +
          Axes(fill.along_x, fill.along_y) + " only");
    else if ((repeats_y || flip_y) && !fill.along_y)
      Add("the texture " + sprite + " is " + laid + ", where its row lays it " +
          Axes(fill.along_x, fill.along_y) + " only");
    return;
  }
  // A share or a quarter: mirrored along its axes, twice along each of them, once along the
  // others.
  auto twice = [&](double length, double size) {
    // A tile without a size can never be laid twice, so a share or a quarter needs one along its
    // axes.
    return size > 0 && std::abs(length - 2 * size) <= kTolerance;
  };
  auto once = [&](double length, double size) {
    // Less than a full tile passes too: the rule only forbids a second one.
    return !(size > 0) || length <= size + kTolerance;
  };
  // The flips must equal the row's axes exactly, so a share along x that is also mirrored down
  // fails.
  const bool fits = flip_x == fill.along_x && flip_y == fill.along_y &&
                    (fill.along_x ? twice(r.w, tile.x) : once(r.w, tile.x)) &&
                    (fill.along_y ? twice(r.h, tile.y) : once(r.h, tile.y));
  if (!fits)
    Add("the " + fill.kind + " " + sprite + " is " + laid + " in " + LengthText(r.w) + "x" +
        LengthText(r.h) + ", where its row lays it twice " + Axes(fill.along_x, fill.along_y) +
        ", mirrored");
}

}  // namespace

FillTiles ReadFillTiles(const std::string& path) {
  const DataReadResult read = engine::ReadDataFile(path);
  if (!read) throw GameError(read.error);
  FillTiles table;
  for (const auto& [id, row] : read.table->KeyedEntries()) {
    const Table* entry = row.TablePtr();
    // A row that is not a table leaves both values empty and meets the same error below as a row
    // that lacks them.
    const std::optional<std::string> axes = entry ? entry->RawGet("axes").String() : std::nullopt;
    const std::optional<std::string> kind = entry ? entry->RawGet("kind").String() : std::nullopt;
    // CheckFill holds every kind but "texture" to the rule of shares, so an unknown kind has to
    // stop here.
    if (!id.IsString() || !axes || !kind ||
        (*kind != "share" && *kind != "texture" && *kind != "quarter"))
      throw GameError(path + ": the row " + id.String().value_or("?") +
                      " needs its axes and its kind (share, texture or quarter)");
    // Only the presence of each letter matters: "x" gives along_x alone.
    table[id.AsString()] = {axes->find('x') != std::string::npos,
                            axes->find('y') != std::string::npos, *kind};
  }
  return table;
}

FillTiles ShippedFillTiles() {
  return ReadFillTiles(std::string(QM_SOURCE_DIR) + "/tools/art/fill_tiles.tbl");
}

std::string LengthText(double v) {
  // 122 / 64 = 1.90625 becomes 190.625, rounds to 191 and is given as 1.91.
  return FormatNumber14(std::round(v * 100) / 100);
}

void ForEachImage(const Layer& layer, const ImageWalk::Visit& visit) {
  ImageWalk walk(visit);
  engine::VisitTree(*layer.root, walk);
}

std::vector<std::string> CheckFills(const Layer& layer, const FillTiles& table) {
  std::vector<std::string> findings;
  // The function made from this lambda lives until the call returns, which covers the whole walk
  // that refers to it.
  ForEachImage(layer, [&](const engine::Image& image, const std::string& path) {
    CheckFill(image, path, layer, table, findings);
  });
  return findings;
}

}  // namespace qm::testing::LayoutCheck
