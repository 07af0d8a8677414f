// `LevelUpUnlockedLocationsObject`: the row of the level-up dialog with one icon per location that
// the new level makes available, centred for one to four icons and paged for five or more; and
// `LevelUpScrollbarObject`, one icon: the location's picture with its house's badge, whose tap
// calls the owner back with the location id. Both carry their own layout table.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class LevelUpScrollbarObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kShieldSprite = "house_shield_icon_spr";

  static std::shared_ptr<LevelUpScrollbarObject> Make(const std::string& location_id);

  // Places the icon with its top-left corner at (x, y), the house badge by its offset and scale.
  void SetRects(double x, double y);
  void SetLocationSprite(const std::string& sprite);
  void SetCallback(std::function<void(const std::string&)> callback) {
    callback_ = std::move(callback);
  }
  void onLocationButtonClick();

  const std::string& location_id() const { return location_id_; }
  engine::Image* location_img() const { return location_img_; }
  engine::Image* house_shield() const { return house_shield_; }
  engine::Image* house_icon() const { return house_icon_; }
  engine::Button* location_btn() const { return location_btn_; }

 protected:
  explicit LevelUpScrollbarObject(std::string location_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string location_id_;
  TableRef desc_t_;
  engine::Point icon_size_;
  engine::Image* location_img_ = nullptr;
  engine::Image* house_shield_ = nullptr;
  engine::Image* house_icon_ = nullptr;
  engine::Button* location_btn_ = nullptr;
  std::function<void(const std::string&)> callback_;
};

class LevelUpUnlockedLocationsObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kScrollId = "new_locations_scroll_cnt";
  static constexpr double kTouchTolerance = 12;

  static std::shared_ptr<LevelUpUnlockedLocationsObject> Make(std::string id);

  void SetCallback(std::function<void(const std::string&)> callback) {
    callback_ = std::move(callback);
  }
  void SetBackgroundLoadCallback(std::function<void(const std::string&)> callback) {
    background_load_callback_ = std::move(callback);
  }
  // Fills the row with the locations the level makes available, in a stable order.
  void Initialize(int64_t level);
  bool isAnyLocationUnlocked() const { return !locations_unlocked_list_.empty(); }
  // The top-left corner of the icon at the 1-based index.
  engine::Point ItemImgCoordCalculate(std::size_t index) const;
  bool isScrollingAllowed() const;
  // Hides the icons of the current showing.
  void clearContainer();

  const std::vector<std::string>& locations_unlocked_list() const {
    return locations_unlocked_list_;
  }
  LevelUpScrollbarObject* Icon(const std::string& location_id) const;
  engine::ScrollView* scroll_view() const { return scroll_; }

 protected:
  explicit LevelUpUnlockedLocationsObject(std::string id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_t_;
  engine::Rect cnt_rect_;
  engine::Point page_size_;
  engine::Label* caption_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
  std::vector<std::string> locations_unlocked_list_;
  std::map<std::string, LevelUpScrollbarObject*> scrollbar_objects_;
  std::function<void(const std::string&)> callback_;
  std::function<void(const std::string&)> background_load_callback_;
};

}  // namespace qm
