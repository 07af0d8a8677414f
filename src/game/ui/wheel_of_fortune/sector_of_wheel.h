// `SectorOfWheel`: one sector of the wheel's disc, the prize icon and its amount, both turning
// about the disc's centre with the disc. Every sector of a disc shares one layout, computed from
// the disc image and the sector entry of the disc's layout.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_math.h"

namespace qm {

class SectorOfWheel : public engine::Widget {
 public:
  // The layout all sectors of one disc share (screen space).
  struct UIDesc {
    engine::Rect sector;      // the upper half of the disc
    engine::Rect reward_img;  // the icon, its top edge `radius` above the centre
    engine::Point reward_pivot;
    engine::Rect count_lbl;  // the amount, its text `radius` above the centre
    engine::Point count_pivot;
    Value font;
    std::string text;  // a format with one number
  };

  // From the disc image's box and the `sector_cnt` entry (`reward_img` {size, radius},
  // `count_lbl` {lenght, radius, font, text}); a missing image or entry is an assertion, a
  // field of the wrong kind a GameError naming it.
  static UIDesc GenerateUI(const engine::Image* disc_image, const TableRef& sector_desc);

  // Builds a sector from the shared layout inside the container (required) and attaches it.
  static SectorOfWheel* Make(engine::Widget* container, const UIDesc& desc);

  // An item shows its sprite and, above 1, the amount in the layout's format; no item shows the
  // empty-slot sprite and no number.
  void SetReward(const std::optional<std::string>& item_id, std::optional<double> amount);
  // Sets both controls' angle (radians).
  void Rotate(double angle);
  // Plays the curve on both controls, each shifted by its own angle.
  void StartTransform(const WheelOfFortuneMath::Curve& curve);
  // Removes the control's transforms and plays the curve shifted by its current angle.
  static void StartTransformControl(engine::Widget& control,
                                    const WheelOfFortuneMath::Curve& curve);

  engine::Image* reward_img() const { return reward_img_; }
  engine::Label* count_lbl() const { return count_lbl_; }

 protected:
  explicit SectorOfWheel(const UIDesc& desc);

 private:
  void Build();

  UIDesc desc_;
  engine::Image* reward_img_ = nullptr;
  engine::Label* count_lbl_ = nullptr;
};

}  // namespace qm
