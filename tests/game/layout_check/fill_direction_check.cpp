// The textures' bands against the direction their pictures are drawn for.
#include "game/layout_check/fill_direction_check.h"

#include <cmath>

#include "core/number_text.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/widget_visitor.h"

namespace qm::testing::LayoutCheck {

namespace {

std::string N(double v) {
  return FormatNumber14(std::round(v * 100) / 100);
}

class Walk : public engine::WidgetVisitor {
 public:
  Walk(const Layer& layer, const FillTiles& table) : layer_(layer), table_(table) {}

  bool Enter(const engine::Widget& w, int depth) override {
    if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;  // its own layer
    paths_.push_back(depth == 0 ? w.id() : paths_.back() + "." + w.id());
    if (const auto* image = dynamic_cast<const engine::Image*>(&w)) CheckImage(*image);
    return true;
  }
  void Leave(const engine::Widget&, int) override { paths_.pop_back(); }

  std::vector<std::string> findings;

 private:
  void CheckImage(const engine::Image& image) {
    if (!image.animation().empty()) return;
    const auto row = table_.find(image.sprite());
    if (row == table_.end() || row->second.kind != "texture" ||
        row->second.along_x == row->second.along_y)
      return;
    const bool down = row->second.along_y;
    const engine::Rect r = image.rect();
    const double along = down ? r.h : r.w;
    const double across = down ? r.w : r.h;
    if (!(across > kMostAcross * along)) return;
    const std::string how =
        image.fill_mode() == engine::FillMode::Whole
            ? std::string("whole")
            : "in tiles of " + N(image.texture_size().x) + "x" + N(image.texture_size().y);
    findings.push_back(layer_.name + ": " + paths_.back() + ": the texture " + image.sprite() +
                       ", drawn even " + (down ? "down" : "across") + " only, is laid " + how +
                       " as a band " + N(r.w) + "x" + N(r.h) + " that runs " +
                       (down ? "across" : "down") + ": a picture made for the other direction");
  }

  const Layer& layer_;
  const FillTiles& table_;
  std::vector<std::string> paths_;
};

}  // namespace

std::vector<std::string> CheckFillDirections(const Layer& layer, const FillTiles& table) {
  Walk walk(layer, table);
  engine::VisitTree(*layer.root, walk);
  return std::move(walk.findings);
}

}  // namespace qm::testing::LayoutCheck
