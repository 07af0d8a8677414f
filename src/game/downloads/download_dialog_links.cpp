// The download dialogs' links and their logging defaults.
#include "game/downloads/download_dialog_links.h"

#include "core/run.h"
#include "engine/html_log.h"
#include "game/downloads/download_dialogs.h"

namespace qm::DownloadDialogLinks {

// Hands out the run's table of dialog links and, on the first call, fills the members that are
// still empty. A link set before that call is kept, and one cleared after it stays empty because
// the ready flag is already up.
Links& Get() {
  State& state = Run().Get<State>();
  if (state.ready) return state.links;
  state.ready = true;
  Links& l = state.links;
  if (!l.OpenNeedContentDownloadDialog)
    l.OpenNeedContentDownloadDialog = [](engine::Screen* screen, const std::string& pack_id,
                                         bool show_progress) {
      // A null screen drops the request without a trace.
      if (screen) DownloadNeedContentDownloadDialog::OpenInstance(screen, pack_id, show_progress);
    };
  if (!l.OpenContentDialog)
    l.OpenContentDialog = [](engine::Screen* screen, const std::string& pack_id) {
      if (screen) DownloadContentDialog::OpenInstance(screen, pack_id);
    };
  return l;
}

}  // namespace qm::DownloadDialogLinks
