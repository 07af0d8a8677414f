// The dialogs a runner script may open.
#include "app/dialog_openers.h"

#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/base/dialog_creation_links.h"
#include "game/base/script_base_screen.h"
#include "game/dialogs/game_dialogs.h"
#include "game/dialogs/pause_dialog.h"

namespace qm::app {
namespace {

std::string OpenPause(engine::Screen& screen) {
  auto* playing = dynamic_cast<ScriptBaseScreen*>(&screen);
  engine::Dialog* pause = playing ? playing->GetPauseDialog() : nullptr;
  if (!pause) return "the screen " + screen.GetId() + " has no pause dialog";
  pause->Open();
  return {};
}

}  // namespace

std::string OpenDialogById(std::string_view dialog_id) {
  RegisterGameDialogs();
  const bool pause = dialog_id == PauseDialog::kId;
  DialogCreationLinks::SampleOpening sample;
  if (!pause && !dialog_id.empty()) sample = DialogCreationLinks::GetSampleOpening(dialog_id);
  if (pause || sample) {
    engine::Screen* screen = engine::CurrentScreen();
    if (!screen) return "there is no current screen";
    if (pause) return OpenPause(*screen);
    sample();
    return {};
  }
  std::string known;
  for (const std::string& id : OpenableDialogIds()) known += (known.empty() ? "" : ", ") + id;
  return "unknown dialog '" + std::string(dialog_id) + "' (known: " + known + ")";
}

std::vector<std::string> OpenableDialogIds() {
  RegisterGameDialogs();
  std::vector<std::string> ids = {PauseDialog::kId};
  for (const std::string& id : DialogCreationLinks::LinkedIds())
    if (DialogCreationLinks::GetSampleOpening(id)) ids.push_back(id);
  return ids;
}

}  // namespace qm::app
