// The result dialogs' mastery widgets, all previews of the save that write nothing:
// `LocationMasteringMedalObject` (the level's medal with its shine), `LocationRankObject` (the
// level's rank title), `LocationCompleteProgressBarObject` (the bar of the location's sub-level in
// the skin of its level, with its percent label; it fills by a visit's points and, when they fill
// the level, pauses full, takes the next level's skin and refills with the rest) and
// `LocationCompleteItemRewardObject` (the badge of the item that the final level pays next).
//
// Layout and level rows: "assets/data/scripts/desc/location_mastering_desc".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace LocationMastering {
inline constexpr const char* kLayoutUnit = "assets/data/scripts/desc/location_mastering_desc";
inline constexpr int64_t kTopRow = 8;
// The row of a level in the shared level table (row 8 above 8, row 0 below 0).
TableRef LevelRow(int64_t level);
// x points out of n in percent, rounded down, at most 100 (0 for no n).
double Percent(double x, double n);
}  // namespace LocationMastering

class LocationMasteringMedalObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "location_mastering_medal_obj";
  static constexpr const char* kShineEffect = "mastering_medal_effect";
  static std::shared_ptr<LocationMasteringMedalObject> Make();
  // The level's medal; without a level, the current screen's location's saved level.
  void Update(std::optional<int64_t> mastering_level = std::nullopt);
  // The shine, played once.
  void StartEffect();
  engine::Image* medal_img() const { return medal_img_; }
  engine::ParticleEmitter* shining_effect() const { return shining_effect_; }

 protected:
  LocationMasteringMedalObject();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Image* medal_img_ = nullptr;
  engine::ParticleEmitter* shining_effect_ = nullptr;
};

class LocationRankObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "location_rank_object";
  static std::shared_ptr<LocationRankObject> Make();
  void Update(std::optional<int64_t> mastering_level = std::nullopt);
  engine::Label* rank_lbl() const { return rank_lbl_; }

 protected:
  LocationRankObject();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Label* rank_lbl_ = nullptr;
};

class LocationCompleteItemRewardObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "location_complete_item_reward_obj";
  static constexpr const char* kEffect = "mastering_pb_gold_reward";
  static constexpr double kShowDelayMs = 300;
  static std::shared_ptr<LocationCompleteItemRewardObject> Make(std::string location_id);
  // Shown from level 8 on; with effects, the item follows the effect after 300 ms.
  void Update(int64_t mastering_level, bool use_effects);
  // The next cyclic reward's item and "x" quantity; nothing shown for an empty list or a blank
  // turn.
  void ShowReward();
  void SetLocationId(std::string location_id) { location_id_ = std::move(location_id); }
  engine::Image* back_img() const { return back_img_; }
  engine::Image* reward_img() const { return reward_img_; }
  engine::Label* quantity_lbl() const { return quantity_lbl_; }
  engine::ParticleEmitter* effect() const { return effect_; }

 protected:
  explicit LocationCompleteItemRewardObject(std::string location_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::string location_id_;
  engine::Image* back_img_ = nullptr;
  engine::Image* reward_img_ = nullptr;
  engine::Label* quantity_lbl_ = nullptr;
  engine::ParticleEmitter* effect_ = nullptr;
  engine::Timer* timer_ = nullptr;
};

class LocationCompleteProgressBarObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "location_complete_progressbar_obj";
  static constexpr double over_fill_delay = 800;
  // Milliseconds a fill from empty to full takes.
  static constexpr double kFillMs = 1000;

  static std::shared_ptr<LocationCompleteProgressBarObject> Make(std::string location_id);

  // The saved state at once: label, bar, skin of the level, badge without effects.
  void Initialize();
  void FillWith(double value) { fill_value_ = value; }
  // The location the bar reads (its owner may learn it after building the bar).
  void SetLocationId(std::string location_id);
  // The percent of the saved sub-level plus the increment, and the bar filling towards it.
  void StartFill();
  bool IsOverfill() const;
  // "0%", the bar stopped, the next level's skin with effects, the overfill timer.
  void OnOverfill();
  // The refill with what the increment carries into the next level.
  void ContinueOverfill();
  void UpdateGfx(std::optional<int64_t> level, bool use_effects);

  engine::ProgressBar* progressbar() const { return progressbar_; }
  engine::Label* progressbar_lbl() const { return progressbar_lbl_; }
  engine::Image* back_img() const { return back_img_; }
  engine::Image* frame_img() const { return frame_img_; }
  LocationCompleteItemRewardObject* item_reward_obj() const { return item_reward_obj_; }
  engine::Timer* overfill_timer() const { return overfill_timer_; }
  double fill_value() const { return fill_value_; }

 protected:
  explicit LocationCompleteProgressBarObject(std::string location_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  int64_t Level() const;
  double SubLevel() const;
  double Count(int64_t level) const;
  double BarValue(double points, double count) const;
  void ShowPercent(double points, double count);

  std::string location_id_;
  double fill_value_ = 0;
  TableRef desc_t_;
  engine::Image* back_img_ = nullptr;
  engine::ProgressBar* progressbar_ = nullptr;
  engine::Image* frame_img_ = nullptr;
  engine::Label* progressbar_lbl_ = nullptr;
  LocationCompleteItemRewardObject* item_reward_obj_ = nullptr;
  engine::Timer* overfill_timer_ = nullptr;
};

}  // namespace qm
