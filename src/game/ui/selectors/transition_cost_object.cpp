// The entry cost of a location card: the candle with the energy count, and in the second mode the
// extra item with its count on a back plate to their right.
#include "game/ui/selectors/transition_cost_object.h"

#include <algorithm>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/device.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

// A part's offset from the card's top-left corner in each mode, and its size (tablet values;
// phones take half).
struct PartPlace {
  // Builds the five parts of the cost once, in the constructor, then fills, shows and places them
  // on each `Update`. `SetMode` only stores the mode, so an `Update` has to follow before the
  // change is seen. Places are computed from `base_rect_` each time, never from where a part
  // stands, so repeated updates do not drift.
  engine::Point one;
  engine::Point two;
  engine::Point size;
};
// The left pair sits 34 further left in the second mode (214 to 180, 164 to 130) to make room for
// the extra item. The right parts have zeros for the first mode because they are hidden there.
constexpr PartPlace kLeftImg{{214, 12}, {180, 12}, {32, 32}};
constexpr PartPlace kLeftLbl{{164, 14}, {130, 14}, {48, 22}};
constexpr PartPlace kRightBack{{0, 0}, {216, 6}, {44, 44}};
constexpr PartPlace kRightImg{{0, 0}, {222, 10}, {32, 32}};
constexpr PartPlace kRightLbl{{0, 0}, {196, 14}, {24, 22}};

std::string Count(double value) {
  // The cast drops the fraction, so a cost of 12.9 reads "12".
  return SafeFormat("%d", static_cast<int64_t>(value));
}

}  // namespace

TransitionCostObject::TransitionCostObject(const engine::Rect& card_rect)
    : engine::Widget("transition_cost_obj"), base_rect_(card_rect) {
  SetRect(card_rect);
  SetMouseTransparent(true);
  const std::string font =
      engine::IsSmartphone() ? "menu_energy_need_iphone_lbl_fnt" : "menu_energy_need_lbl_fnt";
  // Each part is both a child and a named field under the same id; the members keep just the plain
  // pointer that `Attach` returns.
  auto image = [this](const char* id, const char* sprite) {
    auto made = engine::Make<engine::Image>(id, sprite);
    made->SetMouseTransparent(true);
    SetField(id, made);
    return Attach(made);
  };
  auto label = [this, &font](const char* id) {
    auto made = engine::Make<engine::Label>(id);
    made->SetFont(font);
    made->SetAlignment("RIGHT|TOP");
    made->SetMouseTransparent(true);
    SetField(id, made);
    return Attach(made);
  };
  left_img_ = image("left_img", "candle_spr");
  left_lbl_ = label("left_lbl");
  right_img_back_ = image("right_img_back", "transition_cost_object_back_spr");
  right_img_ = image("right_img", "nill_spr");
  right_lbl_ = label("right_lbl");
}

std::shared_ptr<TransitionCostObject> TransitionCostObject::Make(const engine::Rect& card_rect) {
  return std::shared_ptr<TransitionCostObject>(new TransitionCostObject(card_rect));
}

void TransitionCostObject::Update(std::string_view location_id) {
  Assert(!location_id.empty());
  const bool two = mode_ == Modes::Two;
  right_lbl_->SetVisible(two);
  right_img_back_->SetVisible(two);
  right_img_->SetVisible(two);
  if (two) {
    // A location without an extra cost shows 0 here, and one without an extra item, or whose item
    // has no sprite, shows "nill_spr".
    right_lbl_->SetText(Count(Balance::getHOAdditionalCost(location_id).value_or(0)));
    const std::optional<std::string> item = Balance::GetHOAdditionalCostItem(location_id);
    right_img_->SetSprite(item ? CommonItems::GetItemSprite(*item).value_or("nill_spr")
                               : "nill_spr");
  }
  left_lbl_->SetText(Count(Balance::getHOEnergyCost(location_id)));
  left_lbl_->Show();
  left_img_->SetSprite("candle_spr");
  left_img_->Show();
  const double scale = engine::IsSmartphone() ? 0.5 : 1;
  const engine::Point wide = UI::GetAlignmentOffset();
  // Only the offset and size are scaled; the card's corner and the alignment offset are added as
  // they are. On a phone in the second mode the candle lands 180 * 0.5 = 90 right of and 12 * 0.5
  // = 6 below the corner, before the alignment offset, at 16 by 16.
  auto place = [&](engine::Widget* part, const PartPlace& at) {
    const engine::Point offset = two ? at.two : at.one;
    part->SetRect(base_rect_.x + offset.x * scale + wide.x,
                  base_rect_.y + offset.y * scale + wide.y, at.size.x * scale, at.size.y * scale);
  };
  place(left_img_, kLeftImg);
  place(left_lbl_, kLeftLbl);
  place(right_img_back_, kRightBack);
  place(right_img_, kRightImg);
  place(right_lbl_, kRightLbl);
}

void TransitionCostObject::RemoveAmuletProfit(const std::vector<std::string>& amulet_types,
                                              std::string_view location_id) {
  Assert(!location_id.empty());
  // Other amulet types leave the shown cost as it was.
  if (std::find(amulet_types.begin(), amulet_types.end(), "ENERGY") != amulet_types.end())
    Update(location_id);
}

}  // namespace qm
