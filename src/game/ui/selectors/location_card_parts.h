// The small widgets that dress a location card: the frame whose metal follows the mastery level,
// the name plate the house dialog lays over the card, the symbol of the running event's location
// and the medal of the mastery level.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class DynamicComplexBackground;

// The sprite root of a mastery or badge level, 0 "metal" to 8 "taaffeite"; none above 8.
std::optional<std::string> MasteringSpriteRoot(int64_t level);

// The card's frame: a layered background of an invisible back over the card and the four frame
// pieces, whose metal follows the location's mastery level.
class SelectorLocationObjectBack : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_location_object_back_desc";
  static std::shared_ptr<SelectorLocationObjectBack> Make(const engine::Rect& card_rect);
  // Re-skins the four frame parts for the level.
  void Update(int64_t level);
  // The frame part's sprite at the level, "" when the part or the level has none.
  static std::string GetPartSprite(std::string_view part_id, int64_t level);
  // The frame part's image ("location_up", "location_center_left", ...), or none.
  engine::Image* part(std::string_view part_id) const;

 protected:
  explicit SelectorLocationObjectBack(const engine::Rect& card_rect);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  engine::Rect base_rect_;
  DynamicComplexBackground* background_ = nullptr;
};

class SelectorLocationName : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_location_name_desc";
  static std::shared_ptr<SelectorLocationName> Make(std::size_t index,
                                                    const engine::Rect& container_rect,
                                                    std::string access_key);
  // Shows the location's name in OPEN, ITEMS and COINS; hides the plate otherwise.
  void Update(std::string_view location_id);
  engine::Label* name_lbl() const { return name_lbl_; }

 protected:
  SelectorLocationName(std::size_t index, const engine::Rect& container_rect,
                       std::string access_key);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }

  std::size_t index_;
  engine::Rect container_rect_;
  std::string access_key_;
  std::string layout_font_;
  engine::Label* name_lbl_ = nullptr;
};

class SelectorLocationEventIcon : public engine::Widget {
 public:
  static std::shared_ptr<SelectorLocationEventIcon> Make(const engine::Rect& card_rect);
  // Open on the running event's location, closed elsewhere.
  void Update(std::string_view location_id);
  // The symbol of an event skin, "nill_spr" for a skin without one.
  static std::string EventSprite(std::string_view skin_id);

 protected:
  explicit SelectorLocationEventIcon(const engine::Rect& card_rect);

 private:
  std::optional<std::string> event_location_;
  engine::Image* icon_img_ = nullptr;
};

class LocationMasteringGoal : public engine::Widget {
 public:
  static std::shared_ptr<LocationMasteringGoal> Make(engine::Point top_left);
  // The big status sprite of the level; a level above 8 leaves the image as it is.
  void Update(int64_t level);
  engine::Image* reward_img() const { return reward_img_; }

 protected:
  explicit LocationMasteringGoal(engine::Point top_left);

 private:
  engine::Image* reward_img_ = nullptr;
};

}  // namespace qm
