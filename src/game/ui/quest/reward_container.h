// `RewardContainer`: the row of reward icons under the caption "quest_awards_lbl" in the quest
// dialogs: up to five rewards (coins, experience, energy, stamps, one item), each an icon with its
// amount, placed by a fixed slot layout for the number shown; the item's icon opens its info. It
// shows amounts only.
//
// Layout: `quest_reward_container_desc` (tablet and phone): reward_container (the base rect),
// quest_awards_lbl (rect, font) and `stationing`, for 1 to 5 rewards a list of slots {icon,
// label}, the first layout with a big variant {big_icon, big_label}. The rectangles are design
// coordinates around the base rect, which `setRect` moves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/data/balance/balance_features.h"
#include "game/kit/utils/ui.h"

namespace qm {

class RewardContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/quest_reward_container_desc";
  static constexpr const char* kValueFont = "quest_experience_value_lbl_fnt";
  static constexpr double kCaptionWidth = 213;
  static constexpr double kCaptionHeight = 30;

  static std::shared_ptr<RewardContainer> Make(const std::string& id);

  void initialize(const Balance::RewardRecord& reward);
  void SetBigIconsMode(bool value) { big_icons_ = value; }
  void setRect(double x, double y, double width, double height);
  void SetCallback(std::function<void(const std::string& item_id)> on_item_info) {
    on_item_info_ = std::move(on_item_info);
  }
  void onItemInfoClick();

  // The shown rewards in slot order: "money", "experience", "energy", "premium", "item".
  std::vector<std::string> ShownRewards() const;
  engine::Image* icon(const std::string& reward) const;
  engine::Label* value_label(const std::string& reward) const;
  engine::Button* quest_item_info_btn() const { return info_btn_; }
  engine::Label* quest_awards_lbl() const { return caption_; }

 protected:
  // Use Make.
  explicit RewardContainer(std::string id);

 private:
  struct Slot {
    engine::Rect icon;
    engine::Rect label;
    std::optional<engine::Rect> big_icon;
    std::optional<engine::Rect> big_label;
  };
  struct Reward {
    std::string name;
    engine::Image* icon = nullptr;
    engine::Label* label = nullptr;
  };
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Layout();
  engine::Rect Offset(const engine::Rect& design) const;
  Reward* Find(const std::string& name);
  const Reward* Find(const std::string& name) const;

  engine::Rect base_;
  engine::Rect caption_offset_;
  std::vector<std::vector<Slot>> stationing_;
  std::vector<Reward> rewards_;
  std::vector<Reward*> shown_;
  engine::Label* caption_ = nullptr;
  engine::Button* info_btn_ = nullptr;
  std::optional<std::string> item_id_;
  bool big_icons_ = false;
  std::function<void(const std::string&)> on_item_info_;
};

}  // namespace qm
