// The dialogs a runner script may open.
#include "app/dialog_openers.h"

#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/base/script_base_screen.h"
#include "game/constants/game_constants.h"
#include "game/dialogs/connection_error_dialog.h"
#include "game/dialogs/exit_game_dialog.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/update_notify_dialog.h"
#include "game/system/sys_menu_options_dialog.h"

namespace qm::app {
namespace {

// Opens the dialog; empty when it went, else why it could not.
using Opener = std::string (*)(engine::Screen& screen);

struct Entry {
  std::string_view id;
  Opener open;
};

std::string OpenPause(engine::Screen& screen) {
  auto* playing = dynamic_cast<ScriptBaseScreen*>(&screen);
  engine::Dialog* pause = playing ? playing->GetPauseDialog() : nullptr;
  if (!pause) return "the screen " + screen.GetId() + " has no pause dialog";
  pause->Open();
  return {};
}

// The options menu as the town map opens it (four buttons).
std::string OpenOptions(engine::Screen& screen) {
  SysMenuOptionsDialog::OpenInstance(&screen, SysMenuOptionsDialog::Modes::FourButtons);
  return {};
}

template <class D>
std::string SampleOpening(engine::Screen& /*screen*/) {
  D::SupportOpenInstance();
  return {};
}

constexpr Entry kTable[] = {
    {"pause_dlg", OpenPause},
    {DialogId::SysMenuOptionsDialog, OpenOptions},
    {DialogId::ExitGameDialog, SampleOpening<ExitGameDialog>},
    {DialogId::ConnectionErrorDialog, SampleOpening<ConnectionErrorDialog>},
    {DialogId::MessageDialog, SampleOpening<MessageDialog>},
    {DialogId::UpdateNotifyDialog, SampleOpening<UpdateNotifyDialog>},
};

}  // namespace

std::string OpenDialogById(std::string_view dialog_id) {
  for (const Entry& entry : kTable) {
    if (entry.id != dialog_id) continue;
    engine::Screen* screen = engine::CurrentScreen();
    if (!screen) return "there is no current screen";
    return entry.open(*screen);
  }
  std::string known;
  for (const std::string& id : OpenableDialogIds()) known += (known.empty() ? "" : ", ") + id;
  return "unknown dialog '" + std::string(dialog_id) + "' (known: " + known + ")";
}

std::vector<std::string> OpenableDialogIds() {
  std::vector<std::string> ids;
  for (const Entry& entry : kTable) ids.emplace_back(entry.id);
  return ids;
}

}  // namespace qm::app
