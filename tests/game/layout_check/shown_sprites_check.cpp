// The sprites a layer shows against the art the build draws.
#include "game/layout_check/shown_sprites_check.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/painter.h"
#include "engine/widget_hooks.h"
#include "engine/widget_visitor.h"

namespace qm::testing::LayoutCheck {

namespace {

// The sprites a widget's own drawing names; nothing is drawn.
class SpriteRecorder : public engine::Painter {
 public:
  // Names stay in the order they were added, repeats included; Walk drops the repeats later.
  std::vector<std::string> sprites;

  void FillRect(const engine::Rect&, engine::Color) override {}
  void StrokeRect(const engine::Rect&, engine::Color, double) override {}
  void Line(engine::Point, engine::Point, engine::Color, double) override {}
  void Sprite(std::string_view id, const engine::Rect&, double) override { Add(id); }
  void SpriteMirrored(std::string_view id, const engine::Rect&, bool, bool) override { Add(id); }
  void SpriteTiles(std::string_view id, const engine::Rect&, engine::Point, bool, bool) override {
    Add(id);
  }
  void SpriteSector(std::string_view id, const engine::Rect&, double, double) override { Add(id); }
  void AnimationFrame(std::string_view id, int, int, const engine::Rect&) override { Add(id); }
  void Text(const engine::TextStyle&, const engine::Rect&) override {}
  void DrawPicture(const engine::Picture&, const engine::Rect&, const engine::Rect&) override {}
  void FillBackdrop(engine::Color) override {}
  void FillAroundOval(const engine::Rect&, const engine::Rect&, engine::Color, double) override {}
  void ClipRect(const engine::Rect&) override {}
  void Rotate(double, engine::Point) override {}
  void Map(engine::Point, double, double) override {}

  void Add(std::string_view id) {
    // A look left empty or set to the empty sprite draws nothing, so it needs no picture and must
    // not become a finding.
    if (!id.empty() && id != engine::kEmptySprite) sprites.emplace_back(id);
  }
};

// Keeps the path of the widget being visited on a stack: Enter pushes it and Leave pops it, so
// each finding can name where it arose. One Walk serves one layer, as its findings and its record
// of what was reported pile up across the whole visit.
class Walk : public engine::WidgetVisitor {
 public:
  Walk(const Layer& layer, const std::string& art) : layer_(layer), art_(art) {}

  bool Enter(const engine::Widget& w, int depth) override {
    // This returns before the push below, so paths_ stays balanced only as long as no Leave
    // follows a refused Enter. At depth 0 a dialog is the layer's own root and is checked.
    if (depth > 0 && dynamic_cast<const engine::Dialog*>(&w)) return false;  // its own layer
    // The root's path is its id alone and a child adds its own to its parent's, as in "root.btn".
    paths_.push_back(depth == 0 ? w.id() : paths_.back() + "." + w.id());
    SpriteRecorder recorder;
    // Drawing into the recorder yields the names that the widget really asks for, whatever its
    // type, but only those of its present state.
    w.Draw(recorder);
    // A button shows each of its looks in its turn.
    if (const auto* button = dynamic_cast<const engine::Button*>(&w)) {
      const engine::ButtonSprites& looks = button->sprites();
      for (const std::string* look :
           {&looks.up, &looks.over, &looks.down, &looks.disabled, &looks.hit})
        recorder.Add(*look);
    }
    for (const std::string& sprite : recorder.sprites) Check(sprite);
    // An image whose sprite is an animation's strip draws the whole strip squeezed into its
    // rectangle unless it plays the animation a frame at a time.
    if (const auto* image = dynamic_cast<const engine::Image*>(&w);
        image && image->animation().empty() && image->fill_mode() == engine::FillMode::Whole) {
      // A sprite that is no animation gives no value here, and a single frame drawn whole is right
      // as it is.
      const std::optional<engine::AnimationInfo> strip = engine::FindAnimationInfo(image->sprite());
      // The suffix gives this finding its own key in the set shared with Check, so a strip that
      // also lacks a picture gets both findings.
      if (strip && strip->frames > 1 && reported_.insert(paths_.back() + " strip").second)
        findings.push_back(layer_.name + ": " + paths_.back() + ": draws the animation " +
                           image->sprite() + " whole, its " + std::to_string(strip->frames) +
                           " frames side by side, in place of one frame at a time");
    }
    return true;
  }
  void Leave(const engine::Widget&, int) override { paths_.pop_back(); }

  std::vector<std::string> findings;

 private:
  void Check(const std::string& sprite) {
    // The key joins path and sprite: a button with one sprite for its up, down and hit looks
    // reports it once, while two widgets with different paths each report it.
    const std::string key = paths_.back() + " " + sprite;
    if (!reported_.insert(key).second) return;
    std::error_code ec;
    // With the error code, exists doesn't throw; a failed lookup returns false and so counts as a
    // missing picture.
    if (std::filesystem::exists(std::filesystem::path(art_) / (sprite + ".png"), ec)) return;
    findings.push_back(layer_.name + ": " + paths_.back() + ": shows the sprite " + sprite +
                       ", which has no picture (no resource list names it)");
  }

  // Both references are borrowed from the caller and must outlive the walk.
  const Layer& layer_;
  const std::string& art_;
  std::vector<std::string> paths_;
  std::set<std::string> reported_;
};

}  // namespace

std::vector<std::string> CheckShownSprites(const Layer& layer, const std::string& art_folder) {
  Walk walk(layer, art_folder);
  // A hidden widget shows its sprites once it is shown: they need their pictures as much.
  engine::VisitTree(*layer.root, walk, engine::HiddenWidgets::Include);
  // A member of a local isn't moved by a plain return, so without the move the list would be
  // copied.
  return std::move(walk.findings);
}

}  // namespace qm::testing::LayoutCheck
