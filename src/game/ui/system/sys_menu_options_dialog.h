// The game's settings menu: the music and sound volumes, the Facebook login (through the social
// login screen) or logout, the game service's achievements, the credits and, where the store makes
// background downloads wait for the player, the automatic-download switch. The town map opens it
// with four buttons, a friend's town and the support mode with three (no credits button). While it
// is open the game-service button follows the service's sign-in every half second. Closing it
// releases the downloads that no longer wait for confirmation.
//
// One instance per screen (the module pattern); it opens through the screen's dialog queue and is
// never written to the save. The layout is read anew whenever an instance is made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/filled_rect.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/track_bar.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SysMenuOptionsDialog : public ScriptBaseDialog,
                             public UI::Buildable,
                             public DialogInstance<SysMenuOptionsDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::SysMenuOptionsDialog;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/sys_options_desc";
  static constexpr engine::Color kShadingColor = 0x88000000u;
  static constexpr double kRefreshMs = 500;
  static constexpr const char* kRefreshTimer = "update_timer";
  // The content pack the credits need, and who confirms the downloads when the dialog closes.
  static constexpr const char* kCreditsPack = "CommonInterface";
  static constexpr const char* kRequester = "options_dlg";

  enum class Modes { ThreeButtons = 3, FourButtons = 4, FiveButtons = 5 };
  enum class Autoupdate { Disabled = 0, Enabled = 1 };

  // OpenInstance(screen, mode) makes the screen's instance when it has none; only when the
  // instance is closed, sets the mode and the auto-update mode (shown only where download requests
  // exist) and opens it. An instance that is opening, open or closing is left alone. Both
  // arguments are required.
  void SetOpenArguments(std::optional<Modes> mode);
  bool OpenAgain(std::optional<Modes> mode);
  // The support mode's sample: the current screen's instance with three buttons.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetMode(Modes mode) { mode_ = mode; }
  Modes GetMode() const { return mode_; }
  // Enabled shows the auto-update group, Disabled hides it.
  void SetAutoupdateMode(Autoupdate mode);
  Autoupdate GetAutoupdateMode() const { return autoupdate_mode_; }
  bool IsAutoupdateChecked() const { return autoupdate_checked_; }

  // The refresh of every opening: button places for the mode, the Facebook look, the volumes, the
  // game-service button and the checkbox.
  void Update();

  // ---- controls ----
  // The OK button, the round close button and a tap outside the controls.
  void onOkButtonClick();
  void onFacebookButtonClick();
  void onSocialButtonClick();
  void onCreditsButtonClick();
  void onAutoupdateButtonClick();

  engine::Label* title_lbl() const { return title_; }
  engine::TrackBar* music_volume_trb() const { return music_; }
  engine::TrackBar* sound_volume_trb() const { return sound_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Button* fb_btn() const { return fb_btn_; }
  engine::Button* social_btn() const { return social_btn_; }
  engine::Button* credits_btn() const { return credits_btn_; }
  engine::Image* autoupdate_img() const { return autoupdate_img_; }
  engine::Image* autoupdate_chk() const { return autoupdate_chk_; }
  engine::Label* autoupdate_lbl() const { return autoupdate_lbl_; }
  engine::Button* autoupdate_btn() const { return autoupdate_btn_; }

 protected:
  explicit SysMenuOptionsDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateServiceButtons(const TableRef& desc);
  void CreateAutoupdateGroup(const TableRef& desc);

  // The entry's rect for the current auto-update mode and layout mode, or nothing.
  std::optional<engine::Rect> RectByMode(const char* entry) const;
  void PlaceByMode(engine::Button* button, const char* entry);
  void UpdateLayout();
  void UpdateFacebookButton();
  void UpdateVolumes();
  void UpdateSocialButton();
  void UpdateCheckbox();
  void OnRefreshTimer(engine::Timer& timer);

  Modes mode_ = Modes::FourButtons;
  Autoupdate autoupdate_mode_ = Autoupdate::Disabled;
  bool autoupdate_checked_ = false;
  TableRef desc_;

  engine::Label* title_ = nullptr;
  engine::TrackBar* music_ = nullptr;
  engine::TrackBar* sound_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Button* fb_btn_ = nullptr;
  engine::Button* social_btn_ = nullptr;
  engine::Button* credits_btn_ = nullptr;
  engine::Image* autoupdate_img_ = nullptr;
  engine::Image* autoupdate_chk_ = nullptr;
  engine::Label* autoupdate_lbl_ = nullptr;
  engine::Button* autoupdate_btn_ = nullptr;
};

}  // namespace qm
