// The card of one location in the house dialog: the location's picture in a frame, its mastery
// rank, medal and progress, what one visit pays, the final mastery reward, the entry cost, the
// event symbol and the friend-boost mark. Which parts show follows the location's lock state; a
// tap on the play button of an open card pays the entry cost and enters the scene.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/ui/selectors/location_card_parts.h"
#include "game/ui/selectors/transition_cost_object.h"

namespace qm {

class MapHouses;

class LocationObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/selectors/selector_location_object_desc";
  // The card at `index` of a house dialog on the town map, with the map's houses (required).
  static std::shared_ptr<LocationObject> Make(std::size_t index, const engine::Rect& container_rect,
                                              MapHouses* map);

  // Stores the location, opens and closes the parts by its lock state and refreshes them.
  virtual void Update(std::string_view location_id);
  // Fills the progress bar to the progress value.
  void FillProgressBar(double value);
  // Follows an amulet added to or deleted from the amulet panel.
  void updateAmuletProfit(const std::vector<std::string>& amulet_types, const std::string& state);

  const std::string& location_id() const { return location_id_; }
  std::size_t index() const { return index_; }
  engine::Button* location_btn() const { return location_btn_; }
  engine::Label* rank_lbl() const { return rank_lbl_; }
  engine::ProgressBar* progress_bar() const { return bar_; }
  TransitionCostObject* transition_cost() const { return cost_; }
  // The frame sprite of the picture at a mastery level (level 0 takes level 1's).
  static std::string PictureFrameSprite(int64_t level);
  static std::string ProgressBarSprite(int64_t level);
  static std::string ProgressCoverSprite(int64_t level);

 protected:
  // `map` may be none for a card that enters no scene (a friend's card).
  LocationObject(std::size_t index, const engine::Rect& container_rect, MapHouses* map);
  // Builds a made card from the card layout.
  template <class T>
  static std::shared_ptr<T> Finish(std::shared_ptr<T> card) {
    UI::Create(card.get(), RequireCardLayout());
    return card;
  }
  static TableRef RequireCardLayout();

  virtual LocationLockState getLocationState() const;
  virtual int64_t getLocationMasteringLevel() const;
  virtual double calculateLocationExp() const;
  virtual double getMasteringSubLevel() const;
  virtual int64_t getLastMasteringRewardIndex() const;
  virtual void onLocationButtonClick();
  // The scene-mode icon of the location.
  virtual std::string getHOModeIconSprite() const;
  // The layout entry the check mark is built from.
  virtual const char* CheckMarkEntry() const { return "check_mark_right"; }
  // The check mark: the friend-boost mark on the player's own card.
  virtual void updateCheckMark();
  void showDisabledObjects(bool show);
  void updateUI();
  // The `on` or `off` sprite of the check mark's layout entry.
  std::string CheckMarkSprite(const char* state) const;
  engine::Image* check_mark() const { return check_mark_; }
  engine::Widget* entry_cost() const { return cost_; }

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  void UpdateRewardLabels();
  void UpdateFinalReward(int64_t level);
  void UpdateProgress(int64_t level);
  engine::Rect Part(const TableRef& desc, const char* id) const;

  std::size_t index_;
  engine::Rect container_rect_;
  MapHouses* map_;
  std::string location_id_;
  TableRef desc_;
  std::vector<engine::Widget*> widgets_disable_;
  SelectorLocationObjectBack* back_ = nullptr;
  TransitionCostObject* cost_ = nullptr;
  SelectorLocationEventIcon* event_icon_ = nullptr;
  LocationMasteringGoal* goal_ = nullptr;
  engine::Label* money_reward_lbl_ = nullptr;
  engine::Label* money_bonus_lbl_ = nullptr;
  engine::Label* exp_reward_lbl_ = nullptr;
  engine::Label* exp_bonus_lbl_ = nullptr;
  engine::Label* rank_lbl_ = nullptr;
  engine::Label* percent_lbl_ = nullptr;
  engine::Image* bar_back_ = nullptr;
  engine::ProgressBar* bar_ = nullptr;
  engine::Image* bar_cover_ = nullptr;
  engine::Image* final_back_ = nullptr;
  engine::Image* final_img_ = nullptr;
  engine::Label* final_quantity_ = nullptr;
  engine::Image* picture_ = nullptr;
  engine::Image* mode_img_ = nullptr;
  engine::Image* picture_frame_ = nullptr;
  engine::Image* check_mark_ = nullptr;
  engine::Button* location_btn_ = nullptr;
  // Seconds one progress unit of the bar takes to fill (the balance's `fill_time`).
  double fill_time_ = 0;
};

}  // namespace qm
