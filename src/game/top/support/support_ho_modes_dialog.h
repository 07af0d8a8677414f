// `SupportHoModesDialog` ("support_ho_modes_dlg"): the tester's band of switches for how the next
// scenes are played, opened from the main support menu, which stays open beneath it. It flips god
// mode (`QuickLocationComplete`), steps the forced scene mode of the next scene through "Default"
// and the six entries of `HOModes`, flips the download lock (`LoadingLocation`), opens the content
// download dialogs, freezes the town map into a still picture and back ("Close Selector"), and
// opens the collections dialog ahead of the waiting ones ("Close Quests"). The switches are the
// support state's; the band only flips and shows them, and shows them anew at every opening.
// Neither queued nor saved; a tap beside the controls, the close button and the back key close it.
//
// Layout: `support_ho_modes_dialog_desc` (tablet and phone): support_main_dlg (offset, offset_2),
// back_img, god_mode_btn, ho_mode_btn, override_ho_mode_image, download_lock_enable_btn,
// download_dialog_btn, close_selector_btn, close_quest_pnl and close_btn.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_hub_dialog.h"

namespace qm {

class SupportOwner;

class SupportHoModesDialog : public SupportHubDialog {
 public:
  static constexpr const char* kDialogId = "support_ho_modes_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_ho_modes_dialog_desc";
  static constexpr int kOrder = 1000;
  // The screen field of the still picture that stands for the town map while it is closed.
  static constexpr const char* kStillMapField = "support_still_map";

  struct Texts {
    static constexpr const char* ON = "God mode on";
    static constexpr const char* OFF = "God mode off";
  };

  // The editor of the overlay (required), built closed.
  static std::shared_ptr<SupportHoModesDialog> Make(SupportOwner& owner);

  // The labels the state gives now.
  static std::string GodModeText();
  static std::string HOModeText();
  static std::string DownloadLockText();
  // The icon of the forced scene mode; empty while none is forced.
  static std::string HOOverrideSprite();
  // Whether the screen is a town map frozen into its still picture.
  static bool IsSelectorClosed(engine::Screen* screen);

  // ---- the handlers
  void onGoodModeClick();
  void onHOModeBtnClick();
  void onDownloadLockBtnClick();
  void onDownloadDialogBtnClick();
  void onCloseSelectorBtnClick();
  void onOpenCollectionsBtnClick();

  engine::Button* Button(const std::string& id) const { return GetField<engine::Button>(id); }
  engine::Image* override_ho_mode_image() const { return override_image_; }
  // What the last tap that could not act said (empty when it acted).
  const std::string& notice() const { return notice_; }

 protected:
  SupportHoModesDialog(std::string id, SupportOwner* owner);
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Screen* Scene() const;
  void Say(std::string notice);
  void updateGodModeButtonText();
  void updateHOModeBtnText();
  void updateHOOverrideImage();
  void updateDownloadLockBtnText();

  SupportOwner* owner_ = nullptr;
  engine::Image* override_image_ = nullptr;
  std::string notice_;
};

}  // namespace qm
