// A location's card of information: its picture, its house's icon, its name and a short text (what
// a mini-game asks, or where the location lies). It opens at once over the level-up dialog that
// lists the newly opened locations.
#pragma once

#include <string>
#include <string_view>

#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class LocationInfoDialog : public BaseInfoDialog, public DialogInstance<LocationInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::LocationInfoDialog;
  static constexpr const char* kInfoLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_location_info_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // The porch on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  // What OpenInstance hands over: the location (required).
  void SetOpenArguments(const std::string& location_id);
  const std::string& location_id() const { return location_id_; }
  // The text of the location: a mini-game's hint, else where it lies.
  static std::string InfoText(const std::string& location_id);

  void onOkButtonClick() override;
  void onCloseRoundButtonClick() override;
  void onTouchOutside() override;

  engine::Image* location_img() const { return location_img_; }
  engine::Image* house_icon() const { return house_icon_; }

 protected:
  // Opens at once over the dialog shown (the level-up's), outside the queue; it is never saved.
  explicit LocationInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  TableRef getUIDescTable() override;
  std::string BackgroundId() const override { return "location_info_back"; }

 private:
  std::string location_id_;
  std::string loaded_sprite_;  // the picture loading in the background while the dialog is open
  engine::Image* location_img_ = nullptr;
  engine::Image* house_icon_ = nullptr;
};

}  // namespace qm
