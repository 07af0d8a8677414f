// The daily award dialog of the daily award manager.
#include "game/ui/daily_award/daily_award_dialog_creation.h"

#include <memory>
#include <string>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/serializable_queue.h"
#include "game/profile/user/user_daily_award.h"
#include "game/ui/daily_award/daily_award_dialog.h"

namespace qm::DailyAwardManager {

namespace {

// A daily award dialog waiting or shown in the screen's queue.
bool IsQueued(DialogHostScreen& host) {
  for (const DialogPtr& dialog : host.GetDialogQueue().Items())
    if (dialog && dialog->id() == DailyAwardDialog::kDialogId) return true;
  return false;
}

}  // namespace

void ShowAward(engine::Screen& screen, bool fail_mode) {
  auto* host = dynamic_cast<DialogHostScreen*>(&screen);
  if (!host) {
    engine::LogWarning("[daily award] the screen has no dialog queue: no award shown");
    return;
  }
  // The award is one object per screen, so the queue is checked before that object is fetched. A
  // second call while the award waits or is shown therefore leaves the mode it was queued with
  // alone.
  if (IsQueued(*host)) return;
  DailyAwardDialog* dialog = createDailyAwardDialog(&screen);
  dialog->SetFailModeValue(fail_mode);
  dialog->Open();
}

DailyAwardDialog* createDailyAwardDialog(engine::Screen* screen) {
  if (screen == nullptr) [[unlikely]]
    FailAssertion();
  // The field named by the dialog id keeps the screen to one award dialog. A later call gets the
  // same object back, still in its last mode, so a caller sets the mode before opening it.
  if (auto* dialog = screen->GetField<DailyAwardDialog>(DailyAwardDialog::kDialogId)) return dialog;
  std::shared_ptr<DailyAwardDialog> dialog =
      engine::MakeDialog<DailyAwardDialog>(std::string(DailyAwardDialog::kDialogId));
  dialog->SetOrder(DialogOrderOn(screen, DailyAwardDialog::kDialogId));
  screen->AttachDialog(dialog);
  // The local shared pointer ends with this function, so the raw pointer returned below relies on
  // the screen holding the dialog.
  screen->SetField(std::string(DailyAwardDialog::kDialogId), dialog);
  return dialog.get();
}

void RegisterCreationLink() {
  DialogCreationLinks::AddLink(
      DailyAwardDialog::kDialogId, [](engine::Screen* screen) { createDailyAwardDialog(screen); },
      [](engine::Screen& screen) {
        // Unlike `ShowAward`, this opener is given no mode and reads it from the user's profile
        // when it runs.
        DailyAwardDialog* dialog = createDailyAwardDialog(&screen);
        dialog->SetFailModeValue(User::GetDailyAwardFailMode());
        dialog->Open();
      });
}

}  // namespace qm::DailyAwardManager
