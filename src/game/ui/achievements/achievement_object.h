// `AchievementObject`: one row of the trophy room, the widgets of one achievement group at its
// current level: the group's picture on its square (grey until the first level is completed), the
// title, the goal line, the progress figures and, per level, its bar segment, its star, its reward
// or the lock of a level the balance never gives, and the reward's count. The rules are
// AchievementRows'; the row lays them out and forwards taps on the stars (own view only).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/achievements/achievement_rows.h"

namespace qm {

class DynamicComplexBackground;

class AchievementObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/achievement_desc";
  static constexpr int kMaxLevels = 5;

  // A tap on a level's star: the row's group and the level.
  using StarTap = std::function<void(int64_t group, int64_t level)>;

  // The row of slot `slot` (from 1) placed in the list at `origin` (the list's top-left corner);
  // `on_star` is empty in the friend view, where stars take no taps.
  static std::shared_ptr<AchievementObject> Make(int slot, engine::Point origin, StarTap on_star);

  // Fills the row for the group at the level from the save.
  void initialize(const TableRef& save, int64_t group, int64_t level, bool friend_view);

  int slot() const { return slot_; }
  double row_height() const { return row_size_.y; }
  const AchievementRows::Row& row() const { return row_; }
  engine::Button* star_button(int level) const;

 protected:
  explicit AchievementObject(std::string id);

 private:
  struct LevelWidgets {
    engine::ProgressBar* bar = nullptr;
    engine::Image* star = nullptr;
    engine::Image* reward = nullptr;
    engine::Label* quantity = nullptr;
    engine::Button* button = nullptr;
    engine::Rect reward_box;
    engine::Rect lock_box;
  };

  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void FillLevel(int i, const AchievementRows::LevelRow& level);

  int slot_ = 1;
  engine::Point origin_;
  engine::Point row_size_;
  StarTap on_star_;
  TableRef desc_;
  AchievementRows::Row row_;
  engine::Image* icon_back_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* info_ = nullptr;
  engine::Label* figures_ = nullptr;
  std::vector<LevelWidgets> levels_;
};

}  // namespace qm
