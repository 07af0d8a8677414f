// `SupportZoomSettingsDialog` ("support_zoom_settings_dlg"): the tester's tuning of the touch and
// zoom feel of a screen's zoom views (the town map's, a scene's picture, both pictures of a
// differences scene). Eight rows, one per parameter, start from the screen's zoom description,
// read once when the tool is built (0 where a value is missing); the tester steps them and
// "Apply Settings" hands the values, unrounded, to every zoom view of the screen and closes. The
// description and the save stay as they were: the tuning lasts until the view is built anew.
//
// A screen whose zoom view has no description (a friend's town) or that has no zoom view at all
// offers nothing to tune: the tool says so on its note line and "Apply Settings" only closes, so
// no view is ever handed values that were never read from it.
//
// A support strip: neither queued nor saved, modal, above the menus; a tap beside its controls,
// the close button and the back key close it without applying. The screen's support overlay
// builds it on first use and keeps it, so later openings show the rows as the tester left them.
//
// Layout: `support_zoom_settings_dlg_desc` (tablet and phone): support_main_dlg (offset,
// offset_2), back_img, close_btn, apply_btn, note_lbl and setting_containers (key -> pos,
// setting_name, step) with a row for each of the eight keys.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm::engine {
class Button;
class Label;
}  // namespace qm::engine

namespace qm {

class SupportZoomSettingContainer;

class SupportZoomSettingsDialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_zoom_settings_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_zoom_settings_dlg_desc";
  static constexpr int kOrder = 1000;
  static constexpr double kSlideMs = 250;
  // The parameters, in the order they are applied.
  static constexpr std::array<const char*, 8> kKeys = {
      "zoom_speed",  "zoom_distance_threshold", "min_scale",
      "max_scale",   "offset_threshold",        "move_speed",
      "touch_delay", "touch_threshold"};
  // The note line's texts when the screen offers nothing to tune.
  static constexpr const char* kNoDescriptionNote =
      "This screen's zoom view has no description: nothing to apply here";
  static constexpr const char* kNoZoomViewNote =
      "This screen has no zoom view: nothing to apply here";

  // The tool for the zoom views of the screen its overlay stands on, through what that screen
  // offers it (none: a screen without zoom views), built and not opened.
  static std::shared_ptr<SupportZoomSettingsDialog> Make(const TesterView& view);

  // A deep copy of the screen's zoom description, or none when it offers none.
  static TableRef GetZoomDescTable(const TesterView& view);

  // Copies the description's eight values into the rows and rewrites their labels; nothing
  // without a description.
  void LoadZoomSettingsFromDescTable();
  // Applies the rows to every zoom view of the screen; false (and nothing changed) when the
  // screen's view has no description or there is no view.
  bool ApplyCurrentZoomParams();
  void onApplyBtnClick();

  // The row of a key, or none.
  SupportZoomSettingContainer* Row(std::string_view key) const;
  // The rows' values by key.
  std::map<std::string, double> Values() const;
  // What the note line says (empty while the screen can be tuned).
  const std::string& note() const;
  engine::Screen* screen() const { return view_.screen; }

 protected:
  SupportZoomSettingsDialog(std::string id, const TesterView& view);
  TableRef Layout() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetTransforms(const TableRef& desc);

  TesterView view_;
  // Read once, when the tool is built.
  TableRef zoom_desc_;
  bool has_zoom_view_ = false;
  std::map<std::string, SupportZoomSettingContainer*, std::less<>> setting_containers_;
  engine::Label* note_lbl_ = nullptr;
};

}  // namespace qm
