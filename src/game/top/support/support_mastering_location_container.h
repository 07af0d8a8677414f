// `SupportMasteringLocationContainer`: a location's cell in the map control dialog: its icon as a
// button, its name and the medal of its mastery level. Each tap raises the location by one medal
// as a visit would (Unlocked to Paper opens and buys it quietly; every later medal opens the medal
// notice) and lets the town map follow: the house dialog's card, the totems and the seasonal
// events. The dialog closes when the tap reaches Gold; a location at Taaffeite takes no more.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SupportMapControl;

class SupportMasteringLocationContainer : public engine::Widget {
 public:
  // The entry of the house's location list (`id`, `text`), the dialog it lives in and the
  // dialog's layout (`back_btn`, `location_title_lbl`, `mastering_ico`). Built at the origin; the
  // dialog moves it into place. Its icon joins the dialog's background-load list.
  static std::shared_ptr<SupportMasteringLocationContainer> Make(const TableRef& location_data,
                                                                 SupportMapControl* container,
                                                                 const TableRef& desc_t);

  // What a tap made of the level: nothing, opened at Paper, or one medal up.
  enum class Step { None, Opened, Raised };
  // The save's part of a tap: the level as it is, one medal up (Unlocked to Paper also bought
  // with the house's findable items rebuilt). Nothing at Taaffeite or above.
  static Step RaiseLevel(const std::string& location_id);

  const std::string& location_id() const { return location_id_; }
  engine::Button* location_btn() const { return location_btn_; }
  engine::Label* location_title_lbl() const { return location_title_lbl_; }
  engine::Image* mastering_ico() const { return mastering_ico_; }

  // The medal image from the save's level.
  void SetMasteringState();
  // The tap on the icon; on a screen other than the town map it only says so.
  void OnLocationBtnClick();

 protected:
  SupportMasteringLocationContainer(std::string location_id, SupportMapControl* owner);

 private:
  void Build(const TableRef& location_data, const TableRef& desc_t);

  std::string location_id_;
  SupportMapControl* owner_ = nullptr;
  engine::Button* location_btn_ = nullptr;
  engine::Label* location_title_lbl_ = nullptr;
  engine::Image* mastering_ico_ = nullptr;
};

}  // namespace qm
