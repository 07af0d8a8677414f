// One sector of the wheel's disc.
#include "game/ui/wheel_of_fortune/sector_of_wheel.h"

#include <numbers>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"

namespace qm {

namespace {

using LayoutFields::Error;
using LayoutFields::TableAt;

// Widgets hold their angle in degrees while the wheel's curves are in radians, so multiplying by
// this goes to the widget and dividing comes back.
constexpr double kDegrees = 180 / std::numbers::pi;

double RequiredNumber(const TableRef& entry, const char* key) {
  const Value v = entry->Get(key);
  if (!v.IsNumber())
    Error(entry, key, std::string("the wheel's sector needs the number '") + key + "'");
  return v.AsNumber();
}

TableRef RequiredTable(const TableRef& entry, const char* key) {
  TableRef t = TableAt(entry, key);
  if (!t) Error(entry, key, std::string("the wheel's sector needs the entry '") + key + "'");
  return t;
}

}  // namespace

// Places the icon and the amount for a sector standing upright; turning them about the disc's
// centre later gives every other position. For a disc box of {100, 50, 400, 400}, an icon of 60 by
// 60 and a radius of 150, the icon lies at {270, 100, 60, 60}.
SectorOfWheel::UIDesc SectorOfWheel::GenerateUI(const engine::Image* disc_image,
                                                const TableRef& sector_desc) {
  Assert(disc_image != nullptr && sector_desc != nullptr);
  const engine::Rect box = disc_image->rect();
  const double w = box.w, h = box.h;
  UIDesc ui;
  ui.sector = {box.x, box.y, w, h / 2};
  const TableRef reward = RequiredTable(sector_desc, "reward_img");
  const engine::Point size =
      LayoutFields::RequiredPairAt(reward, "size", "the wheel's sector", "size");
  const double icon_radius = RequiredNumber(reward, "radius");
  ui.reward_img = {box.x + w / 2 - size.x / 2, box.y + h / 2 - icon_radius, size.x, size.y};
  // Measured from the icon's own corner, this point falls on the disc's centre: with the numbers
  // above, 270 + 30 = 300 and 100 + 150 = 250.
  ui.reward_pivot = {size.x / 2, icon_radius};
  const TableRef count = RequiredTable(sector_desc, "count_lbl");
  const double length = RequiredNumber(count, "lenght");
  const double label_radius = RequiredNumber(count, "radius");
  // The label is twice the radius high and centred on the disc, so its middle is the pivot, and
  // the top alignment set in Build puts the text at the radius.
  ui.count_lbl = {box.x + (w - length) / 2, box.y + h / 2 - label_radius, length, 2 * label_radius};
  ui.count_pivot = {length / 2, label_radius};
  ui.font = count->Get("font");
  ui.text = LayoutFields::TextAt(count, "text").value_or("%d");
  return ui;
}

SectorOfWheel* SectorOfWheel::Make(engine::Widget* container, const UIDesc& desc) {
  Assert(container != nullptr);
  auto sector = engine::detail::MakeUnbuilt<SectorOfWheel>(desc);
  sector->Build();
  return container->Attach(sector);
}

SectorOfWheel::SectorOfWheel(const UIDesc& desc) : engine::Widget("sector_of_wheel"), desc_(desc) {}

void SectorOfWheel::Build() {
  SetRect(desc_.sector);
  // Sectors of one disc all have the same box and lie on top of each other, so none of them may
  // catch the mouse.
  SetMouseTransparent(true);
  auto icon = engine::Make<engine::Image>("reward_img");
  icon->SetRect(desc_.reward_img);
  icon->SetPivot(desc_.reward_pivot);
  icon->SetMouseTransparent(true);
  reward_img_ = Attach(icon);
  auto label = engine::Make<engine::Label>("count_lbl");
  label->SetRect(desc_.count_lbl);
  label->SetPivot(desc_.count_pivot);
  LayoutFields::ApplyFont(*label, desc_.font);
  label->SetAlignment("CENTER|TOP");
  label->SetMouseTransparent(true);
  count_lbl_ = Attach(label);
  SetField("reward_img", icon);
  SetField("count_lbl", label);
}

// Either path sets both controls, so a sector given another prize keeps neither the old sprite nor
// the old number.
void SectorOfWheel::SetReward(const std::optional<std::string>& item_id,
                              std::optional<double> amount) {
  if (!item_id) {
    reward_img_->SetSprite(WheelOfFortuneLogic::GetSpriteEmpty());
    count_lbl_->SetText("");
    return;
  }
  reward_img_->SetSprite(WheelOfFortuneLogic::GetPrizeSprite(*item_id));
  count_lbl_->SetText(amount && *amount > 1 ? SafeFormat(desc_.text, *amount) : "");
}

// The angle is absolute and not added to the present one; pi / 2 sets 90 degrees.
void SectorOfWheel::Rotate(double angle) {
  reward_img_->SetAngle(angle * kDegrees);
  count_lbl_->SetAngle(angle * kDegrees);
}

void SectorOfWheel::StartTransform(const WheelOfFortuneMath::Curve& curve) {
  StartTransformControl(*reward_img_, curve);
  StartTransformControl(*count_lbl_, curve);
}

// One curve serves controls standing at different angles: a control at 90 degrees plays it shifted
// by pi / 2. The running transforms are removed first, so that the old motion does not go on
// beside the new one.
void SectorOfWheel::StartTransformControl(engine::Widget& control,
                                          const WheelOfFortuneMath::Curve& curve) {
  control.StopTransforms();
  const WheelOfFortuneMath::Curve shifted =
      WheelOfFortuneMath::OffsetCurve(curve, control.angle() / kDegrees);
  control.RunRotation(WheelOfFortuneMath::CurveToRotationTransform(shifted));
}

}  // namespace qm
