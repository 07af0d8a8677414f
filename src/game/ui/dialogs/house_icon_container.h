// A house's icon on an optional shield, placed and scaled from a point
// (`SelectorHouseIconContainer`): a friend's house dialog, the collection's house upgrade and the
// tester's house cells show it.
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/widget.h"

namespace qm {

// A house icon on an optional shield.
class SelectorHouseIconContainer : public engine::Widget {
 public:
  SelectorHouseIconContainer(std::string id, bool no_shield);
  void SetPos(double x, double y) { pos_ = {x, y}; }
  void SetScale(double scale) { scale_ = scale; }
  void EnableOffset(bool value) { offset_ = value; }
  void Initialize(std::string_view house_id);
  engine::Image* icon() const { return icon_; }
  engine::Image* shield() const { return shield_; }

 private:
  std::string house_id_;
  engine::Point pos_;
  double scale_ = 1.0;
  bool offset_ = false;
  engine::Image* shield_ = nullptr;
  engine::Image* icon_ = nullptr;
};

}  // namespace qm
