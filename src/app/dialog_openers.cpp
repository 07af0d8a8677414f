// The dialogs a runner script may open.
#include "app/dialog_openers.h"

#include <functional>

#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_support.h"
#include "game/top/screens/game_dialogs.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_dialogs_provider_dialog.h"
#include "game/top/support/support_facebook_dialog.h"
#include "game/top/support/support_loading_screen_dialog.h"
#include "game/top/support/support_monetization_dialog.h"
#include "game/top/support/support_quests_view_dialog.h"
#include "game/top/support/support_zoom_settings_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/system/sys_menu_options_dialog.h"

namespace qm::app {
namespace {

// What the screen hands the support mode's tools: its own view on a game screen.
TesterView ViewOf(engine::Screen& screen) {
  if (auto* game = dynamic_cast<ScriptBaseScreen*>(&screen)) return game->SupportView();
  return TesterView::Of(&screen);
}

std::string OpenPause(engine::Screen& screen) {
  auto* playing = dynamic_cast<ScriptBaseScreen*>(&screen);
  engine::Dialog* pause = playing ? playing->GetPauseDialog() : nullptr;
  if (!pause) return "the screen " + screen.GetId() + " has no pause dialog";
  pause->Open();
  return {};
}

// The zoom tool and the resource editor as the screen's overlay opens them: from the general
// overlay through its own operations, elsewhere (a scene, a mini-game) kept on the screen under
// the tool's id, built on first use and reused.
std::string OpenOverlayTool(engine::Screen& screen, const std::string& id) {
  const bool zoom = id == SupportZoomSettingsDialog::kDialogId;
  if (auto* overlay = screen.GetField<SupportContainer>("support_cnt")) {
    if (zoom)
      overlay->OpenTool(SupportTool::ZoomSettings);
    else
      overlay->OpenTool(SupportTool::Bank);
    return {};
  }
  auto* tool = screen.GetField<engine::Dialog>(id);
  if (!tool) {
    engine::DialogRef made;
    if (zoom)
      made = SupportZoomSettingsDialog::Make(ViewOf(screen));
    else
      made = SupportMonetizationDialog::Make();
    tool = made.get();
    screen.Attach(made);
    screen.SetField(id, std::move(made));
  }
  tool->Open();
  return {};
}

// The support tools a tester opens from the support menu, opened as it opens them: the dialog list
// on the screen, the service test panel on the screen's overlay and the loading preview on the
// menu (each on the screen itself while it has no overlay or menu). For the super user only.
std::function<std::string(engine::Screen&)> SupportToolOpener(std::string_view dialog_id) {
  const bool known = dialog_id == SupportDialogsProviderDialog::kDialogId ||
                     dialog_id == SupportFacebookDialog::kDialogId ||
                     dialog_id == SupportLoadingScreenDialog::kId ||
                     dialog_id == SupportZoomSettingsDialog::kDialogId ||
                     dialog_id == SupportMonetizationDialog::kDialogId ||
                     dialog_id == SupportQuestsViewDialog::kDialogId;
  if (!known) return nullptr;
  return [id = std::string(dialog_id)](engine::Screen& screen) -> std::string {
    if (!User::isSuperUser()) return "the support mode is off for this player";
    if (id == SupportZoomSettingsDialog::kDialogId || id == SupportMonetizationDialog::kDialogId)
      return OpenOverlayTool(screen, id);
    if (id == SupportQuestsViewDialog::kDialogId) {
      auto* tools = screen.GetField<SupportContainer>("support_cnt");
      if (!tools) return "the quest tree stands on the support overlay, which the screen has not";
      tools->OpenTool(SupportTool::QuestsView);
      return {};
    }
    engine::Widget* overlay = screen.GetField("support_cnt");
    if (!overlay) overlay = &screen;
    if (id == SupportDialogsProviderDialog::kDialogId) {
      SupportDialogsProviderDialog::OpenInstance(&screen);
    } else if (id == SupportFacebookDialog::kDialogId) {
      SupportFacebookDialog::Open(overlay);
    } else {
      engine::Widget* menu = overlay->GetField("support_main_dlg");
      SupportLoadingScreenDialog::Open(menu ? menu : overlay);
    }
    return {};
  };
}

// How the runner opens a dialog on the screen: empty when it went, else why it could not. None
// for an id the runner does not know.
std::function<std::string(engine::Screen&)> OpenerOf(std::string_view dialog_id) {
  if (dialog_id == PauseDialog::kId) return OpenPause;
  // The options menu as the town map opens it (four buttons), so that every button can be tapped.
  if (dialog_id == SysMenuOptionsDialog::kDialogId) {
    return [](engine::Screen& screen) {
      SysMenuOptionsDialog::OpenInstance(&screen, SysMenuOptionsDialog::Modes::FourButtons);
      return std::string();
    };
  }
  if (dialog_id.empty()) return nullptr;
  if (auto support = SupportToolOpener(dialog_id)) return support;
  DialogCreationLinks::SampleOpening sample = DialogCreationLinks::GetSampleOpening(dialog_id);
  if (!sample) return nullptr;
  return [sample](engine::Screen& screen) {
    sample(screen);
    return std::string();
  };
}

}  // namespace

std::string OpenDialogById(std::string_view dialog_id) {
  RegisterGameDialogs();
  if (auto open = OpenerOf(dialog_id)) {
    engine::Screen* screen = engine::CurrentScreen();
    if (!screen) return "there is no current screen";
    // What a sample's opening changes of the player's amounts (the level-up dialog's experience)
    // is the support mode's doing, as in its dialog list.
    const User::ChangeCause support(KalvoLogCause::SUPPORT);
    return open(*screen);
  }
  std::string known;
  for (const std::string& id : OpenableDialogIds()) known += (known.empty() ? "" : ", ") + id;
  return "unknown dialog '" + std::string(dialog_id) + "' (known: " + known + ")";
}

std::vector<std::string> OpenableDialogIds() {
  RegisterGameDialogs();
  std::vector<std::string> ids = {PauseDialog::kId};
  if (User::isSuperUser())
    ids.insert(
        ids.end(),
        {std::string(SupportDialogsProviderDialog::kDialogId), SupportFacebookDialog::kDialogId,
         SupportLoadingScreenDialog::kId, SupportZoomSettingsDialog::kDialogId,
         SupportMonetizationDialog::kDialogId, SupportQuestsViewDialog::kDialogId});
  for (const std::string& id : DialogCreationLinks::LinkedIds())
    if (DialogCreationLinks::GetSampleOpening(id)) ids.push_back(id);
  return ids;
}

}  // namespace qm::app
