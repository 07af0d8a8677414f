// The entry cost on a location card: the energy a visit takes and, for some locations, an extra
// item as well.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class TransitionCostObject : public engine::Widget {
 public:
  enum class Modes { One = 1, Two = 2 };  // energy only; energy and the extra item

  static std::shared_ptr<TransitionCostObject> Make(const engine::Rect& card_rect = {});
  void SetMode(Modes mode) { mode_ = mode; }
  Modes GetMode() const { return mode_; }
  // Shows the parts of the mode with the location's values and places them.
  void Update(std::string_view location_id);
  // Rereads the cost when an energy amulet went away.
  void RemoveAmuletProfit(const std::vector<std::string>& amulet_types,
                          std::string_view location_id);

  engine::Label* left_lbl() const { return left_lbl_; }
  engine::Label* right_lbl() const { return right_lbl_; }
  engine::Image* right_img() const { return right_img_; }

 protected:
  explicit TransitionCostObject(const engine::Rect& card_rect);

 private:
  engine::Rect base_rect_;
  Modes mode_ = Modes::One;
  engine::Image* left_img_ = nullptr;
  engine::Label* left_lbl_ = nullptr;
  engine::Image* right_img_back_ = nullptr;
  engine::Image* right_img_ = nullptr;
  engine::Label* right_lbl_ = nullptr;
};

}  // namespace qm
