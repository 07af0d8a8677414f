// A house of the town map (`SelectorHouse`): its name plate whose art tells the house's badge
// level, a progress bar with the percentage towards the next badge level, one medal per location
// (`SelectorHouseMedal`), the house icon (`SelectorHouseIconContainer`, of the dialog kit) and the
// unlock and gold-medal effects. A tap on the building or its plate opens the house dialog, or the
// not-available notice for a house this game version does not release yet.
//
// The widget itself holds only the building's large tap area and zooms with the map; everything
// else lies in its anchored container (same id), which the owner attaches to the map's zoom view
// at a fixed size. The widget reads the player's state only through its callbacks, so a friend's
// town can show the same houses over the friend's save.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/rules/tutorial/control_place.h"
#include "game/ui/dialogs/house_icon_container.h"

namespace qm {

// Every question the house widgets ask about houses and locations (the town map passes the
// player profile's readers, a friend's town readers over the friend's save).
struct HouseCallbacks {
  struct House {
    std::function<bool(std::string_view house_id)> is_locked;
    std::function<bool(std::string_view house_id)> is_hidden;
    std::function<bool(std::string_view house_id)> is_fully_upgraded;
    std::function<int64_t(std::string_view house_id)> get_badge_level;
    // A tap on a released house: its dialog; on a house this game version does not release
    // yet: the not-available notice.
    std::function<void(std::string_view house_id)> open_dialog;
    std::function<void()> open_not_available;
  } house;
  struct ProgressBar {
    std::function<bool(std::string_view house_id)> is_full;
    std::function<double(std::string_view house_id)> get_value;
  } progressbar;
  struct Location {
    std::function<int64_t(std::string_view location_id)> get_mastering_level;
    std::function<LocationLockState(std::string_view location_id)> get_state;
  } location;

  // The player's own readers; the taps as given.
  static HouseCallbacks User(std::function<void(std::string_view house_id)> open_dialog,
                             std::function<void()> open_not_available);
};

// A location's medal above its house.
class SelectorHouseMedal : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/selector_house_medal_desc";

  // The location's medal, built from its layout.
  static std::shared_ptr<SelectorHouseMedal> Make(std::string_view location_id);
  // The unlock-now sprite while the location can be bought open (coins, items), else the level's
  // medal; half opacity while the location waits for a game update.
  void Update(int64_t mastering_lvl, LocationLockState state);
  void StartEffect();
  engine::Image* image() const { return image_; }

 protected:
  explicit SelectorHouseMedal(std::string_view location_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }

  std::string location_id_;
  engine::Image* image_ = nullptr;
  engine::ParticleEmitter* effect_ = nullptr;
};

class SelectorHouse : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit = "assets/data/scripts/desc/selector_house_desc";
  static constexpr double kFillMs = 1000;
  static constexpr double kFillStepMs = 16;

  // Builds the house and refreshes it once. Both arguments are required.
  static std::shared_ptr<SelectorHouse> Make(std::string_view house_id, HouseCallbacks callbacks);

  // The house's widget id, under which its screen keeps it as a field.
  static std::string FieldName(std::string_view house_id) { return std::string(house_id) + "_cnt"; }
  // The field of the house under which it keeps its anchored container.
  static constexpr const char* kBadgeField = "badge";

  const std::string& house_id() const { return house_id_; }
  // What a tap on a released house opens: its dialog, on the screen that built the house.
  void OpenDialog() { callbacks_.house.open_dialog(house_id_); }
  // Medals, plate, progress bar, then visibility and enabling.
  void Update();
  // The plate only; then the gold-medal effect when the house is fully upgraded.
  void UpdateBadgeOnly();
  // Fills the bar from where it stands to `percent` (all of it with `is_limit`).
  void FillProgressBar(double percent, bool is_limit = false);
  void startLocationUnlockEffect();
  void startMasteringLevelEffect(std::string_view location_id);
  // The anchored container that holds the plate, the bar, the medals and the icon.
  engine::Widget* GetContainer() const { return anchor_.get(); }
  engine::WidgetRef GetContainerRef() const { return anchor_; }
  // The place of one of its buttons, for a hint that lights it; a house without it is an error
  // that names it.
  ControlPlace ButtonPlace(MapHouses::HouseButton button) const;
  // Gives the anchored container a fade in and out over 1 s and calls `listener` when it opened.
  void SetTransform(std::function<void()> listener);

  // ---- what tests and the tutorial look at ----
  const std::map<std::string, SelectorHouseMedal*>& medals() const { return medals_; }
  double bar_value() const { return bar_value_; }
  double bar_full() const { return bar_full_; }
  double bar_target() const { return bar_target_; }
  engine::ProgressBar* progress_bar() const { return bar_; }
  engine::Label* progress_label() const { return label_; }
  engine::Image* nameplate() const { return plate_; }
  engine::Button* name_button() const { return name_btn_; }

 protected:
  SelectorHouse(std::string house_id, HouseCallbacks callbacks);

 private:
  void Construct();
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  // What the plate and the bar show, read once a refresh: whether every location is locked, and
  // (when not) whether the bar has reached its limit.
  struct PlateState {
    bool locked = false;
    bool full = false;
  };
  PlateState ReadPlateState() const;
  void updateMedals();
  void updateHouseButton(const PlateState& plate);
  void updateProgressBar(const PlateState& plate);
  void refreshProgressBar(double value);
  void updateControls();
  void SetPlate(const std::string& sprite);
  void SetBarValue(double value);
  void FillStep();
  bool IsEnabled() const;
  double FullValue() const;
  void onHouseBtnClick();

  std::string house_id_;
  HouseCallbacks callbacks_;
  TableRef desc_;
  engine::Rect house_rect_;
  engine::WidgetRef anchor_;
  std::map<std::string, SelectorHouseMedal*> medals_;
  engine::Button* big_btn_ = nullptr;
  engine::Image* plate_ = nullptr;
  engine::Button* name_btn_ = nullptr;
  engine::ProgressBar* bar_ = nullptr;
  engine::Label* label_ = nullptr;
  SelectorHouseIconContainer* icon_ = nullptr;
  engine::Button* touch_btn_ = nullptr;
  engine::Button* not_avail_btn_ = nullptr;
  engine::ParticleEmitter* unlock_effect_ = nullptr;
  engine::ParticleEmitter* gold_effect_ = nullptr;
  double bar_full_ = 1;
  double bar_value_ = 0;
  double bar_target_ = 0;
  double fill_step_ = 0;
};

// The badge plate of a badge level (0 to 8).
std::string HousePlateSprite(int64_t badge_level);

}  // namespace qm
