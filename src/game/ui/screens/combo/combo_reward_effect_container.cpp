// The hop of a won combo reward.
#include "game/ui/screens/combo/combo_reward_effect_container.h"

#include <algorithm>

#include "core/error.h"
#include "engine/label.h"
#include "engine/transform.h"
#include "engine/widget_hooks.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/ui/screens/combo/combo_progress_panel.h"

namespace qm {

namespace {

// The hop's key frames: times in ms, the rise in pixels and the alpha; the swell comes at once.
constexpr double kTimes[] = {0, 250, 300, 400, 500};
// Both this row and the alpha row are read with the index of kTimes, and the loops run to
// std::size(kTimes), so a frame added to one array has to be added to all three. The rise is
// stored as a positive number and negated when the frames are built.
constexpr double kRise[] = {0, 0, 5, 8, 11};
constexpr double kAlpha[] = {1, 1, 1, 0.6, 0};
// An index into kTimes: frame 1, at 250 ms, where the swell is complete while the rise is still 0
// and the alpha still 1.
constexpr std::size_t kTopFrame = 1;
constexpr double kCounterSwell = 1.25;

}  // namespace

std::shared_ptr<ComboRewardEffectContainer> ComboRewardEffectContainer::Make(
    std::string id, ComboProgressPanel* owner, engine::Point offset) {
  // Plain `new` is used because the constructor is protected, out of reach of std::make_shared.
  // The scales and item_holder_ come from CreateUIWithDesc, so the layout has to be applied before
  // the first hop is started.
  std::shared_ptr<ComboRewardEffectContainer> container(
      new ComboRewardEffectContainer(std::move(id), owner, offset));
  UI::Create(container.get(), RequireUnit(kLayoutUnit));
  return container;
}

ComboRewardEffectContainer::ComboRewardEffectContainer(std::string id, ComboProgressPanel* owner,
                                                       engine::Point offset)
    : Widget(std::move(id)), owner_(owner), offset_(offset) {
  Assert(owner_ != nullptr, "a combo reward effect needs its combo bar");
  SetMouseTransparent(true);
}

void ComboRewardEffectContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // Kept beyond the build because StartCounterHop reads the label rectangles from it for each hop.
  desc_ = desc;
  // A layout without these keys gives scale 1, no swell, and an icon shifted by its full half
  // size.
  default_scale_ = LayoutFields::NumberAt(desc, "default_scale", 1);
  delta_scale_ = LayoutFields::NumberAt(desc, "delta_scale", 0);
  delta_pos_ = LayoutFields::NumberAt(desc, "delta_pos", 1);
  item_holder_ = engine::Make<engine::EntityHolder>("item_holder");
  item_holder_->SetSmartTap(false);
  item_holder_->SetMouseTransparent(true);
  Attach(item_holder_);
  SetField("item_holder", item_holder_);
}

void ComboRewardEffectContainer::AddEffectComboItemTransform(const std::string& sprite,
                                                             engine::Point current_pos,
                                                             int combo_level) {
  Assert(!sprite.empty(), "a combo reward hop needs its icon");
  // A level above the final one is treated as the final one, which keeps the equality tests in
  // StartCounterHop and OnHopTop matching.
  const int level = std::min(combo_level, ComboSystem::kFinalRewardLevel);
  StartIconHop(sprite, current_pos, level);
  StartCounterHop(level);
}

void ComboRewardEffectContainer::StartIconHop(const std::string& sprite, engine::Point current_pos,
                                              int level) {
  // A sprite without a known size counts as 0 by 0: its anchor is then its corner and it stands
  // exactly at current_pos.
  const engine::Point size = engine::SpriteSize(sprite).value_or(engine::Point{});
  const double cx = size.x / 2;
  const double cy = size.y / 2;
  auto icon = engine::Make<engine::Entity>("combo_reward_icon", sprite);
  icon->SetAnchor(cx, cy);
  // The position is that of the anchor, so half the size is added to the top left corner. An 80 by
  // 60 icon at (100, 200) with delta_pos_ 1 goes to (140, 230).
  icon->SetPos(current_pos.x + cx * delta_pos_, current_pos.y + cy * delta_pos_);
  item_holder_->AddEntity(icon);

  engine::KeyFrameTransform hop;
  for (std::size_t i = 0; i < std::size(kTimes); ++i) {
    // With default_scale_ 0.8 and delta_scale_ 0.3, frame 0 has scale 0.8 and the later frames
    // 1.1, so the icon stays swollen while it rises and fades.
    const double scale = i == 0 ? default_scale_ : default_scale_ + delta_scale_;
    hop.frames.push_back({kTimes[i], 0, -kRise[i], scale, scale, 0, kAlpha[i]});
  }
  hop.anchor = {cx, cy};
  hop.anchor_relative = true;
  // The callbacks are indexed by frame. Two slots are enough to reach frame 1, and slot 0 stays
  // empty.
  hop.frame_started.resize(kTopFrame + 1);
  // The level is captured by value, so hops that overlap each report their own. The counter's
  // transform has no such callback, which keeps it to one OnHopTop call per hop.
  hop.frame_started[kTopFrame] = [this, level](engine::Widget&) { OnHopTop(level); };
  // The icon deletes itself at the end, so finished hops don't pile up in item_holder_.
  hop.on_finish = [](engine::Widget& w) { w.Delete(); };
  icon->RunTransform(std::move(hop));
}

void ComboRewardEffectContainer::StartCounterHop(int level) {
  // Any level other than the first reward's takes the final label's rectangle, in-between levels
  // included.
  const char* entry =
      level == ComboSystem::kFirstRewardLevel ? "first_combo_lbl" : "final_combo_lbl";
  engine::Rect rect = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc_, entry));
  rect.x += offset_.x;
  rect.y += offset_.y;
  auto counter = engine::Make<engine::Label>("counter" + std::to_string(level));
  counter->SetRect(rect);
  counter->SetAlignment("RIGHT|MIDDLE");
  counter->SetFont("first_combo_lbl_fnt", "first_combo_lbl_shd", {1, 1});
  counter->SetMouseTransparent(true);
  // The amount is that of the reward being won: for the box, of the content it opens with.
  counter->SetText(ComboSystem::RewardAmountText(owner_->LocationId()));
  Attach(counter);

  engine::KeyFrameTransform hop;
  for (std::size_t i = 0; i < std::size(kTimes); ++i) {
    // The counter swells by a fixed factor from scale 1; default_scale_ and delta_scale_ apply to
    // the icon alone.
    const double scale = i == 0 ? 1 : kCounterSwell;
    hop.frames.push_back({kTimes[i], 0, -kRise[i], scale, scale, 0, kAlpha[i]});
  }
  hop.anchor = {rect.w / 2, rect.h / 2};
  hop.anchor_relative = true;
  hop.on_finish = [](engine::Widget& w) {
    w.Hide();
    w.Delete();
  };
  counter->RunTransform(std::move(hop));
}

// A level that is neither the first nor the final reward's leaves the combo bar as it is, though
// its icon and counter still hop.
void ComboRewardEffectContainer::OnHopTop(int level) {
  if (level == ComboSystem::kFirstRewardLevel) {
    owner_->HideFirstRewardAtHop();
  } else if (level == ComboSystem::kFinalRewardLevel) {
    owner_->UpdateFinalComboLbl(ComboSystem::kFinalRewardLevel + 1);
  }
}

}  // namespace qm
