// `SupportLocationContainer`: a location's cell of the location jump. The location's icon as a
// button (its id the location id), its name below, and a mode button in the corner that steps
// through the six forced scene modes (its icon the chosen one's). A tap on the icon enters the
// location at once in the chosen mode as a support visit.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class ScriptBaseDialog;

class SupportLocationContainer : public engine::Widget {
 public:
  // The icons of the mode entries' looks.
  static constexpr const char* kTextIcon = "icon_text_mode_spr";
  static constexpr const char* kImageIcon = "icon_silhouette_mode_spr";
  static constexpr const char* kNightIcon = "icon_night_mode_spr";
  static constexpr const char* kIceIcon = "icon_ice_mode_spr";
  static constexpr const char* kMirrorIcon = "icon_mirror_mode_spr";
  static constexpr const char* kDiffIcon = "icon_two_differences_mode_spr";

  // The location record (`id`, `text`), the dialog that registers the icon for background
  // loading, and the dialog's layout (`back_btn`, `mode_btn`, `location_title_lbl`). The cell
  // stands at (x, y) of its container.
  static std::shared_ptr<SupportLocationContainer> Make(const TableRef& location_data,
                                                        ScriptBaseDialog* container,
                                                        const TableRef& desc_t, double x, double y);

  const std::string& location_id() const { return location_id_; }
  // `ho_mode_index`: the chosen entry of the forced scene modes, 1 to 6.
  int ho_index_mode() const { return ho_index_mode_; }
  engine::Button* back_btn() const { return back_btn_; }
  engine::Button* mode_btn() const { return mode_btn_; }
  engine::Label* location_title_lbl() const { return location_title_lbl_; }

  void onlocationBtnClick();
  void onChangeModeBtnClick();
  // One entry further, after the last back to the first.
  void ChangeHOMode();
  // The icon of an entry: the text or image regime's, or its first mode's (night, ice, mirror,
  // differences).
  static std::string SelectModeImage(int entry);

 protected:
  explicit SupportLocationContainer(std::string location_id);

 private:
  void Build(const TableRef& location_data, ScriptBaseDialog* container, const TableRef& desc_t);

  std::string location_id_;
  int ho_index_mode_ = 1;
  engine::Button* back_btn_ = nullptr;
  engine::Button* mode_btn_ = nullptr;
  engine::Label* location_title_lbl_ = nullptr;
};

}  // namespace qm
