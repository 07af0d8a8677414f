// The credits screen: the credits list crawling upwards in a framed column over a full-screen
// picture, a back button and the back key that ask for confirmation before returning to the town
// map. A plain engine screen: no pause dialog, no dialog queue, no focus handling. Its fade-in
// points the save at the town map, so a restart while the credits show opens the map.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/main/exit_step.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CreditsDialog;
class CreditsExitConfirmDialog;

class CreditsScreen : public engine::Screen, public UI::Buildable, public ScreenExitStep {
 public:
  static constexpr std::string_view kScreenId = LocationsId::CreditsScreen;
  static constexpr std::string_view kScreenType = ScreenType::CREDITS;
  // The module the registry row loads to build the screen.
  static constexpr const char* kModule = "assets/data/scripts/screens/credits_screen";
  // The credits list (`CreditsList`) and the screen's layout.
  static constexpr const char* kCreditsUnit = "assets/data/scripts/screens/credits";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/screens/credits_screen_desc";
  static constexpr const char* kBackgroundSprite = "credits_screen_back_atlas_spr";
  // The key of the exit confirmation in the screen's dialog order table.
  static constexpr const char* kExitConfirmOrderKey = "exit_confirm_dlg";

  // Puts the screen class in: loading the credits module defines `CreditsScreen`, which the
  // registry row then builds.
  static void Define();

  // The z-order of a dialog of this screen (its dialog order table); 1 for one it does not name.
  int GetDialogOrder(std::string_view key) const;

  CreditsDialog* credits_dialog() const { return credits_dlg_; }
  // The exit confirmation, once made.
  CreditsExitConfirmDialog* exit_confirm() const;
  engine::Button* back_btn() const { return back_btn_; }
  engine::Image* background() const { return background_; }

  // The back button: a click and the confirmation opened (made first when needed).
  void onBackBtnClick();
  // The back key: closes the confirmation when it is open, else opens it (made first).
  void onBackPressed();
  // Every key goes to the developer keys.
  void onKeyPressed(const std::string& key);

  // Leaving the application while the credits show: the window closes at once, unsaved.
  void Exit() override;

 protected:
  explicit CreditsScreen(std::string id);

  void Create() override;
  void OnFadeIn() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void AddBackground();
  engine::Image* AddPicture(const std::string& id, const std::string& sprite,
                            const engine::Rect& rect);
  CreditsExitConfirmDialog* EnsureExitConfirm();
  static TableRef LoadCreditsList();

  std::map<std::string, int, std::less<>> dialogs_order_;
  engine::Image* background_ = nullptr;
  engine::Button* back_btn_ = nullptr;
  CreditsDialog* credits_dlg_ = nullptr;
};

}  // namespace qm
